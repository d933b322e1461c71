#pragma once

#include <QString>

/**
 * The program's skin: the chosen skin's style sheet, applied to the whole application while
 * skins are on. With skins off the program has the platform's plain look.
 */
class SkinManager
{
public:
    /** The chosen skin's style sheet; empty for the built-in look. */
    static void setSkinSheet(const QString &sheet);
    static QString skinSheet();

    static void setActive(bool active);
    static bool active();

private:
    static void apply();
};
