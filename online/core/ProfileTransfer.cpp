#include "online/core/ProfileTransfer.h"

#include "app/core/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The files of folder ending in suffix (ignoring case), in name order ignoring case.
QStringList filesEndingIn(const QString &folder, const QString &suffix)
{
    QStringList names;
    const QStringList all =
        QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : all) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

} // namespace

QStringList ProfileTransfer::lines(const QString &dataRoot, const QString &profile,
                                   const QDate &today, int codePageMode, QString *error)
{
    const QString folder = dataRoot + profile + QLatin1Char('/');
    struct Group {
        const char16_t *header;
        QString folder;
        const char16_t *suffix;
    };
    const Group groups[] = {
        {u"FILE", folder, u".txt"},
        {u"FILE", folder, u".ini"},
        {u"TRN2TXT", folder + QStringLiteral("training2/"), u".txt"},
        {u"TRN2CSV", folder + QStringLiteral("training2/"), u".csv"},
        {u"TEMPCSV", folder + QStringLiteral("template/"), u".csv"},
    };

    QStringList out{QStringLiteral("[DATE=") + today.toString(QStringLiteral("dd.MM.yyyy")) +
                    QStringLiteral(". Профиль: ") + profile + QLatin1Char(']')};
    const auto addBlock = [&](const QString &header, const QString &path) {
        QString readError;
        const std::optional<QStringList> content = TextFile::load(path, codePageMode, &readError);
        if (!content) {
            if (error)
                *error = readError;
            return false;
        }
        out.append(header);
        out.append(*content);
        return true;
    };
    for (const Group &group : groups) {
        const QString header =
            QLatin1Char('[') + QString::fromUtf16(group.header) + QLatin1Char('=');
        for (const QString &name : filesEndingIn(group.folder, QString::fromUtf16(group.suffix))) {
            if (!addBlock(header + name + QLatin1Char(']'), group.folder + name))
                return {};
        }
    }
    for (const QString &name : {QStringLiteral("userbase.csv"), QStringLiteral("userex2.csv")}) {
        const QString path = dataRoot + name;
        if (QFileInfo::exists(path) &&
            !addBlock(QStringLiteral("[DATA=") + name + QLatin1Char(']'), path))
            return {};
    }
    return out;
}

QString ProfileTransfer::write(const QString &path, const QString &dataRoot, const QString &profile,
                               const QDate &today, int codePageMode)
{
    QString error;
    const QStringList content = lines(dataRoot, profile, today, codePageMode, &error);
    if (content.isEmpty())
        return error;
    return TextFile::writeLines(path, content);
}
