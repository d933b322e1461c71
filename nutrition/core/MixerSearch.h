#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class StringGrid;

/**
 * The name search of the products mixer and of the costs dialog over both food bases: the
 * names to list, each with its base, and the base rows whose name equals the typed text.
 * Keeps the lower-cased names of both bases until invalidate().
 */
class MixerSearch
{
public:
    /** A base row: true for the user base. */
    struct Row {
        bool user = false;
        int row = 0;
    };

    struct Result {
        /** False for a text of one or two characters: the list and choice stay as they were. */
        bool searched = false;
        QStringList names;
        QList<bool> fromUser;
        /** Rows named exactly like the text (ignoring case): user rows first, then general ones. */
        QList<Row> matches;
    };

    /** The names of the bases changed: they are lower-cased again at the next search. */
    void invalidate();

    /**
     * An empty text lists every user name, then every general name. Otherwise, with "ё" read
     * as "е" in the text and the names: general names starting with the text, user names containing
     * it, then the other general names containing it, each name once. With generalOff the general
     * base is left out.
     */
    Result search(const StringGrid &user, const StringGrid &general, const QString &text,
                  bool generalOff);

private:
    void refresh(const StringGrid &user, const StringGrid &general);

    QList<QString> m_userLower;
    QList<QString> m_generalLower;
    QList<QString> m_userFolded; // "ё" read as "е"
    QList<QString> m_generalFolded;
    bool m_valid = false;
};
