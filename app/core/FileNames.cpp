#include "app/core/FileNames.h"

namespace {
const QString forbidden = QStringLiteral("\"*/:<>?\\|");
}

QString safeFileName(const QString &text)
{
    QString name;
    name.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c))
            continue;
        name.append(c);
    }
    // Windows drops trailing dots and blanks; leading dots would hide the folder here.
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end &&
           (name.at(begin) == QLatin1Char(' ') || name.at(begin) == QLatin1Char('.')))
        ++begin;
    while (end > begin &&
           (name.at(end - 1) == QLatin1Char(' ') || name.at(end - 1) == QLatin1Char('.')))
        --end;
    return name.mid(begin, end - begin);
}

bool isSafeFileName(const QString &text)
{
    return !text.isEmpty() && safeFileName(text) == text;
}

QString refusedInName()
{
    return QStringLiteral("\"*/:<>?\\`|");
}
