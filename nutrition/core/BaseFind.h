#pragma once

#include <QString>

class StringGrid;

/**
 * The find box of the general base: the names that begin with the typed text (or contain it)
 * are its hits, counted from the top; the hit numbered by the index is the one to show.
 */
class BaseFind
{
public:
    struct Hit {
        int row = -1;      // the row to make current and top; -1: none
        int nextIndex = 0; // the index the next search starts from
    };

    /**
     * The hit numbered hitIndex (from 0). When the hits run out first, the last one and index
     * 0; an empty text gives row 1 and leaves the index. "ё" in the text reads as "е".
     */
    static Hit find(const StringGrid &grid, const QString &text, bool substring, int hitIndex);
};
