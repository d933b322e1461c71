#pragma once

#include <QString>

#include <optional>

/** The training techniques a row may name, each with the background its cells take. */
class TrainingTechniques
{
public:
    struct Rgb {
        int red;
        int green;
        int blue;
    };

    /** The colour of a cell whose whole text is a technique name; absent for any other text. */
    static std::optional<Rgb> colour(const QString &text);
};
