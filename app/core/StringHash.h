#pragma once

#include <QString>

#include <cstddef>
#include <cstring>

/**
 * A quick hash of a string for sets of names from the user's own files, looked up many times
 * a keystroke or a day: eight bytes a step, no seed, so not for text an outsider chooses.
 */
struct StringHash {
    std::size_t operator()(const QString &text) const noexcept
    {
        const char *p = reinterpret_cast<const char *>(text.constData());
        std::size_t left = static_cast<std::size_t>(text.size()) * sizeof(QChar);
        quint64 h = 0x9E3779B97F4A7C15ULL ^ left;
        for (; left >= 8; left -= 8, p += 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            h = (h ^ word) * 0xFF51AFD7ED558CCDULL;
            h ^= h >> 32;
        }
        quint64 word = 0;
        std::memcpy(&word, p, left);
        h = (h ^ word) * 0xC4CEB9FE1A85EC53ULL;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};
