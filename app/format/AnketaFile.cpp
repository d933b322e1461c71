#include "app/format/AnketaFile.h"

#include "app/core/DateTimeText.h"
#include "app/core/Fields.h"

namespace {

QString dateLine(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QDate lineDate(const QString &line)
{
    // Older files hold the blank mask of an empty date edit here.
    return parseDateText(line).value_or(QDate());
}

} // namespace

QString AnketaFile::joinMemo(const QStringList &lines)
{
    QString joined;
    for (const QString &line : lines)
        joined += QLatin1Char('~') + toLine(line);
    return joined;
}

QStringList AnketaFile::splitMemo(const QString &line)
{
    // A "~" typed inside a memo line splits it here too; Windows files rely on this format.
    return line.split(QLatin1Char('~'), Qt::SkipEmptyParts);
}

QStringList AnketaFile::build(const AnketaFields &f)
{
    return {toLine(f.fullName),  toLine(f.address),   toLine(f.phone),  toLine(f.email),
            toLine(f.illnesses), toLine(f.sport),     toLine(f.phone2), toLine(f.startWeight),
            toLine(f.weightNow), toLine(f.age),       dateLine(f.date), dateLine(f.date2),
            joinMemo(f.memo),    toLine(f.printTitle)};
}

AnketaFields AnketaFile::parse(const QStringList &lines)
{
    AnketaFields f;
    f.fullName = lines.value(0);
    f.address = lines.value(1);
    f.phone = lines.value(2);
    f.email = lines.value(3);
    f.illnesses = lines.value(4);
    f.sport = lines.value(5);
    f.phone2 = lines.value(6);
    f.startWeight = lines.value(7);
    f.weightNow = lines.value(8);
    f.age = lines.value(9);
    f.date = lineDate(lines.value(10));
    f.date2 = lineDate(lines.value(11));
    f.memo = splitMemo(lines.value(12));
    // Older files end after the memo: their print title stays empty.
    f.printTitle = lines.value(13);
    return f;
}
