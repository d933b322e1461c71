/*
 * Builds the Latin text in one pass over the lower-cased input, taking letters by code offset from
 * a 32-entry table.
 */
#include "online/core/Translit.h"

namespace {

// Latin forms of "а" .. "я" in alphabet order.
constexpr const char *latin[32] = {"a",  "b",  "v",  "g",    "d", "e", "zh", "z", "i",  "y", "k",
                                   "l",  "m",  "n",  "o",    "p", "r", "s",  "t", "u",  "f", "h",
                                   "ts", "ch", "sh", "shch", "",  "y", "",   "e", "yu", "ya"};

} // namespace

QString translit(const QString &text)
{
    const QString lower = text.toLower();
    QString out;
    out.reserve(lower.size() * 2);
    for (const QChar c : lower) {
        // Unicode puts "ё" after "я", outside the table's run, so it needs its own branch: "Ёж"
        // gives "yozh".
        if (c >= u'а' && c <= u'я')
            out += QLatin1String(latin[c.unicode() - u'а']);
        else if (c == u'ё')
            out += QLatin1String("yo");
        else
            out += c;
    }
    return out;
}
