/*
 * Packs the files of a profile into one text file and unpacks such a file again. For the way out,
 * lines collects a date line and one block per file, and write saves the result. For the way back,
 * parse checks the date line and splits the rest into blocks, and writeBlocks puts each block over
 * its target file. Both directions share the marker table, so a change there alters the format for
 * writing and reading alike. Contents that are not valid carry no blocks.
 */
#include "online/core/ProfileTransfer.h"

#include "app/core/FileNames.h"
#include "app/core/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace ProfileTransfer {

namespace {

const QString dateMarker = QStringLiteral("[DATE=");
const QString userBase = QStringLiteral("userbase.csv");
const QString userExercises = QStringLiteral("userex2.csv");

struct Marker {
    BlockKind kind;
    QString text;
};

// In the order the writer emits the groups, the data files last.
const Marker markers[] = {
    {BlockKind::File, QStringLiteral("[FILE=")},
    {BlockKind::TrainingDay, QStringLiteral("[TRN2TXT=")},
    {BlockKind::TrainingProgram, QStringLiteral("[TRN2CSV=")},
    {BlockKind::Template, QStringLiteral("[TEMPCSV=")},
    {BlockKind::Data, QStringLiteral("[DATA=")},
};

// Every BlockKind needs an entry in markers: a kind without one would run into Q_UNREACHABLE,
// which is undefined behaviour.
const QString &markerOf(BlockKind kind)
{
    for (const Marker &marker : markers) {
        if (marker.kind == kind)
            return marker.text;
    }
    Q_UNREACHABLE();
}

QString header(BlockKind kind, const QString &name)
{
    return markerOf(kind) + name + QLatin1Char(']');
}

// The files of folder ending in suffix (ignoring case), in name order ignoring case.
QStringList filesEndingIn(const QString &folder, const QString &suffix)
{
    QStringList names;
    // Hidden files are listed as well, so a file with that attribute still travels with the
    // profile.
    const QStringList all =
        QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : all) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

// The block a header line starts, or nothing when the line is content.
std::optional<Block> headerOf(const QString &line)
{
    if (!line.endsWith(QLatin1Char(']')))
        return std::nullopt;
    for (const Marker &marker : markers) {
        // The marker must match exactly, letter case included. For "[FILE=day.txt]" the line has
        // 14 characters and the marker 6, so the name is the 14 - 6 - 1 = 7 characters "day.txt".
        // "[FILE=]" is still a header; its empty name is turned down later by fits.
        if (line.size() > marker.text.size() && line.startsWith(marker.text)) {
            Block block;
            block.kind = marker.kind;
            block.name = line.mid(marker.text.size(), line.size() - marker.text.size() - 1);
            return block;
        }
    }
    return std::nullopt;
}

// A name from the file may only name a file of the block's own folder and kind.
bool fits(const Block &block)
{
    const auto endsIn = [&block](const char16_t *suffix) {
        return block.name.endsWith(QString::fromUtf16(suffix), Qt::CaseInsensitive);
    };
    switch (block.kind) {
    case BlockKind::File:
        return isSafeFileName(block.name) && (endsIn(u".txt") || endsIn(u".ini"));
    case BlockKind::TrainingDay:
        return isSafeFileName(block.name) && endsIn(u".txt");
    case BlockKind::TrainingProgram:
    case BlockKind::Template:
        return isSafeFileName(block.name) && endsIn(u".csv");
    case BlockKind::Data:
        // Compared with letter case, because pathIn joins this name to the data folder without
        // searching for another spelling. It also keeps a block from reaching any other file of
        // that folder.
        return block.name == userBase || block.name == userExercises;
    }
    return false;
}

} // namespace

QStringList lines(const QString &dataRoot, const QString &profile, const QDate &today,
                  int codePageMode, QString *error)
{
    // The profile name is added directly, so dataRoot has to end in "/".
    const QString folder = dataRoot + profile + QLatin1Char('/');
    const struct {
        BlockKind kind;
        QString folder;
        const char16_t *suffix;
    } groups[] = {
        {BlockKind::File, folder, u".txt"},
        {BlockKind::File, folder, u".ini"},
        {BlockKind::TrainingDay, folder + QStringLiteral("training2/"), u".txt"},
        {BlockKind::TrainingProgram, folder + QStringLiteral("training2/"), u".csv"},
        {BlockKind::Template, folder + QStringLiteral("template/"), u".csv"},
    };

    // Gives, for example, "[DATE=05.03.2024. Профиль: Test]". The date format has no colon, so the
    // first colon in the line is the one before the profile name, which is what parse looks for.
    QStringList out{dateMarker + today.toString(QStringLiteral("dd.MM.yyyy")) +
                    QStringLiteral(". Профиль: ") + profile + QLatin1Char(']')};
    // Reads the file before adding its header, so a failed read leaves no header without content.
    // The error pointer may be null.
    const auto addBlock = [&](const QString &headerLine, const QString &path) {
        QString readError;
        const std::optional<QStringList> content =
            TextFile::loadReadOnly(path, codePageMode, &readError);
        if (!content) {
            if (error)
                *error = readError;
            return false;
        }
        out.append(headerLine);
        out.append(*content);
        return true;
    };
    for (const auto &group : groups) {
        for (const QString &name : filesEndingIn(group.folder, QString::fromUtf16(group.suffix))) {
            // One unreadable file throws away everything collected so far, so a transfer file
            // never lacks a file without notice.
            if (!addBlock(header(group.kind, name), group.folder + name))
                return {};
        }
    }
    for (const QString &name : {userBase, userExercises}) {
        const QString path = dataRoot + name;
        // A missing base is simply left out; one that exists but cannot be read fails the whole
        // call.
        if (QFileInfo::exists(path) && !addBlock(header(BlockKind::Data, name), path))
            return {};
    }
    return out;
}

QString write(const QString &path, const QString &dataRoot, const QString &profile,
              const QDate &today, int codePageMode)
{
    QString error;
    const QStringList content = lines(dataRoot, profile, today, codePageMode, &error);
    // A successful list holds at least the date line, so an empty one can only mean a failed read,
    // and error then has its text.
    if (content.isEmpty())
        return error;
    return TextFile::writeLines(path, content);
}

Contents parse(const QStringList &lines)
{
    Contents contents;
    if (lines.isEmpty())
        return contents;
    const QString &first = lines.first();
    if (first.size() <= dateMarker.size() || !first.startsWith(dateMarker) ||
        !first.endsWith(QLatin1Char(']')))
        return contents;
    // From "[DATE=05.03.2024. Профиль: Test]" this keeps "05.03.2024. Профиль: Test"; what follows
    // the colon becomes the profile name "Test". On the early returns below dateText stays filled
    // while valid stays false.
    contents.dateText = first.mid(dateMarker.size(), first.size() - dateMarker.size() - 1);
    const qsizetype colon = contents.dateText.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return contents;
    QString name = contents.dateText.mid(colon + 1);
    if (name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    name = name.trimmed();
    // The name becomes a folder of the data folder: it must be one the profile box could make.
    if (!isValidProfileName(name))
        return contents;
    contents.profile = name;
    contents.valid = true;

    std::optional<Block> current;
    const auto finish = [&] {
        // Stores the open block, if there is one. The reset is needed because a moved-from
        // optional still counts as holding a value, and the emptied block would be added again at
        // the next header.
        if (current)
            contents.blocks.append(std::move(*current));
        current.reset();
    };
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (std::optional<Block> next = headerOf(line)) {
            finish();
            // After finish no block is open. A rejected header leaves it that way, so its lines
            // are dropped until the next header instead of being joined to the block before.
            if (fits(*next))
                current = std::move(next);
            else
                ++contents.skippedBlocks;
            continue;
        }
        if (current)
            current->lines.append(line);
    }
    // No header follows the last block, so it has to be stored here.
    finish();
    return contents;
}

Contents parse(const QByteArray &bytes, int codePageMode)
{
    return parse(TextFile::decode(bytes, codePageMode));
}

QString question(const Contents &contents)
{
    return QStringLiteral("[ Дата: ") + contents.dateText + QStringLiteral(" ]  Синхронизировать?");
}

namespace {

// The folder of a block's file; empty for the bases, which go to the data folder by name.
QString folderOf(const Block &block, const Targets &targets)
{
    switch (block.kind) {
    case BlockKind::File:
        return targets.profileDir;
    case BlockKind::TrainingDay:
    case BlockKind::TrainingProgram:
        return targets.profileDir + QStringLiteral("training2/");
    case BlockKind::Template:
        // Templates hang below their own base folder, which need not be the profile folder.
        return targets.templateDir + QStringLiteral("template/");
    case BlockKind::Data:
        break;
    }
    return {};
}

// The other PC may spell a name in other letter case; a second file beside it would never be
// read.
QString pathIn(const QString &folder, const QString &existing, const Block &block,
               const Targets &targets)
{
    // Only these two exact names get here, and the program reads the bases by them.
    if (folder.isEmpty())
        return targets.dataRoot + block.name;
    // If the folder holds "Plan.csv" and the block is called "plan.csv", the result is the path of
    // "Plan.csv", so that file is overwritten.
    return existing.isEmpty() ? folder + block.name : existing;
}

} // namespace

QString targetPath(const Block &block, const Targets &targets)
{
    const QString folder = folderOf(block, targets);
    // Looks the folder up afresh for a single block; writeBlocks follows the same rule through its
    // shared listing. The bases have no folder here, so no search is made for them.
    return pathIn(folder, folder.isEmpty() ? QString() : findFileIgnoringCase(folder, block.name),
                  block, targets);
}

Outcome writeBlocks(const Contents &contents, const Targets &targets)
{
    Outcome outcome;
    QSet<QString> folders;
    // Each folder is listed once for the whole read, not once a block.
    FolderFiles files;
    for (const Block &block : contents.blocks) {
        // Empty for the two bases, and this emptiness steers the steps below: no listing, a path
        // in the data folder, and an Unknown target.
        const QString into = folderOf(block, targets);
        const QString existing = into.isEmpty() ? QString() : files.find(into, block.name);
        const QString path = pathIn(into, existing, block, targets);
        const QString folder = QFileInfo(path).path();
        // Remembers the folders already made, so makeFolder runs once per folder and not once per
        // block.
        if (!folders.contains(folder)) {
            if (!TextFile::makeFolder(folder)) {
                outcome.error = QStringLiteral("Не удалось создать папку ") + folder;
                return outcome;
            }
            folders.insert(folder);
        }
        // The listing already tells whether the file is there; the bases' folder is not listed.
        const TextFile::Target target = into.isEmpty()       ? TextFile::Target::Unknown
                                        : existing.isEmpty() ? TextFile::Target::New
                                                             : TextFile::Target::Existing;
        if (const QString error = TextFile::writeLines(path, block.lines, target);
            !error.isEmpty()) {
            // Stops at the first failure without undoing anything: the blocks counted in written
            // have already replaced their files.
            outcome.error = error;
            return outcome;
        }
        // Keeps the listing in step with the disk. Otherwise a later block of the same name,
        // perhaps in other letter case, would be taken for a new file.
        if (!into.isEmpty())
            files.added(into, QFileInfo(path).fileName());
        ++outcome.written;
        // The kind is tested too, because a training program may also be called "userbase.csv" and
        // goes to "training2/", leaving the user base untouched.
        if (block.kind == BlockKind::Data && block.name == userBase)
            outcome.userBaseWritten = true;
    }
    return outcome;
}

} // namespace ProfileTransfer
