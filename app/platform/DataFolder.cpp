/*
 * Decides where the program keeps its data and expands environment references in paths. Drive
 * kind, write access and the application-data folder come from the probes, while the existence and
 * creation of folders are checked on the real file system. chooseDataRoot stops on an unsuitable
 * drive first, then picks a folder, and only at the end tests whether that folder can be created.
 */
#include "app/platform/DataFolder.h"

#include "app/core/TextFile.h"
#include "app/platform/ProgramKey.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString folderName = QStringLiteral("qm/");

// The slash lets names be appended directly and makes prefix tests exact: "/usr" matches "/usr/",
// but "/usrdata/" does not.
QString withSlash(const QString &dir)
{
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

QString appDataFolder(const DataFolderProbes &probes, const QString &maker)
{
    // Trailing slashes are dropped so the joined path has a single one: "/home/u/share//" gives
    // "/home/u/share/", then the maker's folder.
    QString base = probes.appDataDir;
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1Char('/') + maker + QLatin1Char('/') + folderName;
}

// An empty path is no folder, so an empty "userdata" leads to the standard folder.
bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool makeFolder(const QString &path)
{
    return TextFile::makeFolder(path) && isFolder(path);
}

} // namespace

bool installedSystemWide(const QString &programDir, const DataFolderProbes &probes)
{
    // The write probe runs only when neither prefix matches.
    const QString dir = withSlash(programDir);
    return dir.startsWith(QStringLiteral("/usr/")) || dir.startsWith(QStringLiteral("/opt/")) ||
           !probes.isWritable(dir);
}

DataFolderProbes DataFolderProbes::system()
{
    DataFolderProbes probes;
    probes.driveKind = [](const QString &path) { return driveKindOfPath(path); };
    probes.appDataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    probes.isWritable = [](const QString &dir) { return QFileInfo(dir).isWritable(); };
    return probes;
}

QString standardDataRoot(const QString &programDir, const DataFolderProbes &probes)
{
    const QString dir = withSlash(programDir);
    const QString beside = dir + folderName;
    // A folder already beside the program wins even under /opt/. Nothing is created here.
    if (isFolder(beside) || !installedSystemWide(dir, probes))
        return beside;
    return appDataFolder(probes, QStringLiteral("Vomo-Soft"));
}

DataFolderChoice chooseDataRoot(const QString &programDir, ProgramKey &key,
                                const DataFolderProbes &probes)
{
    DataFolderChoice choice;
    const QString dir = withSlash(programDir);
    const DriveKind drive = probes.driveKind(dir);
    // Returns before the key is touched, with dataRoot left empty.
    if (drive == DriveKind::CdRom || drive == DriveKind::RamDisk || drive == DriveKind::Network) {
        choice.stop = true;
        choice.message =
            QStringLiteral("Ошибка! Установите программу на компьютер, съемный жесткий "
                           "диск или флеш карту.");
        return choice;
    }

    const std::optional<QString> userData = key.readString(QStringLiteral("userdata"));
    // A missing folder is ignored but stays stored: the drive may only be unplugged.
    if (userData && isFolder(*userData))
        choice.dataRoot = *userData;
    else
        choice.dataRoot = standardDataRoot(dir, probes);

    // The data travels with a program on a stick, whatever was chosen.
    if (drive == DriveKind::Removable) {
        // Replaces the choice made above, even a valid "userdata".
        choice.dataRoot = dir + folderName;
        TextFile::makeFolder(choice.dataRoot);
    }

    // Only an empty value is deleted; an absent one has nothing to remove.
    if (userData && userData->isEmpty())
        key.remove(QStringLiteral("userdata"));
    choice.trainingPage = key.readInt(QStringLiteral("trenpage"));

    // The first save creates the fallback; a failure there reaches the user then.
    if (!makeFolder(choice.dataRoot))
        choice.dataRoot = appDataFolder(probes, QStringLiteral("Vomo Soft"));
    return choice;
}

QString ExpandEnvPath(const QString &text)
{
    QString result;
    result.reserve(text.size());
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('%'), pos);
        // No percent sign and a lone one both give -1, and the rest is copied unchanged. With HOME
        // set to /home/u, "%HOME%/x%" becomes "/home/u/x%".
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('%'), open + 1);
        if (close < 0) {
            result += QStringView(text).mid(pos);
            break;
        }
        result += QStringView(text).mid(pos, open - pos);
        const QByteArray name = text.mid(open + 1, close - open - 1).toLocal8Bit();
        if (!name.isEmpty() && qEnvironmentVariableIsSet(name.constData()))
            result += qEnvironmentVariable(name.constData());
        else
            result += QStringView(text).mid(open, close - open + 1);
        // Continues behind the closing sign, so inserted values are not expanded again. That sign
        // cannot open another reference either: with A unset, "%A%HOME%" stays as written.
        pos = close + 1;
    }
    return result;
}
