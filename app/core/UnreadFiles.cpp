/*
 * Loads text files through TextFile::load and decides what the user is told and whether a later
 * save must leave the file alone. The list m_paths carries that decision: load() takes a path off
 * before reading, and the shared read() puts it back when the file cannot be read. A file read
 * only in part goes to keep(), which lists it only when no copy of it could be made. peek() skips
 * the taking off, so an earlier listing survives a good read.
 */
#include "app/core/UnreadFiles.h"

#include "app/core/Fields.h"
#include "app/core/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString notRewritten = QStringLiteral("\nПри сохранении этот файл не будет перезаписан.");

} // namespace

UnreadFileFormat UnreadFileFormat::keyedBy(int field)
{
    UnreadFileFormat format;
    // A single line with a blank key field is enough; wholly blank lines do not count. The field
    // number is captured by value because the function outlives this call.
    format.losesLines = [field](const QStringList &lines) {
        return std::any_of(lines.cbegin(), lines.cend(), [field](const QString &line) {
            return !line.trimmed().isEmpty() && getparam(line, field).trimmed().isEmpty();
        });
    };
    return format;
}

std::optional<QStringList> UnreadFiles::load(const QString &path, int codePageMode,
                                             QString *message, const Format &format)
{
    m_paths.removeAll(path);
    return read(path, codePageMode, message, format);
}

std::optional<QStringList> UnreadFiles::peek(const QString &path, int codePageMode,
                                             QString *message, const Format &format)
{
    return read(path, codePageMode, message, format);
}

std::optional<QStringList> UnreadFiles::read(const QString &path, int codePageMode,
                                             QString *message, const Format &format)
{
    // An empty message afterwards means there is nothing to tell. A missing file ends that way too
    // and is not listed here.
    message->clear();
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    QString error;
    bool damaged = false;
    std::optional<QStringList> lines =
        TextFile::load(path, codePageMode, &error, &damaged, format.maxBytes);
    // Read whole it would hold the program up; no file of the format grows this large.
    if (!lines && format.maxBytes > 0 && info.isFile() && info.size() > format.maxBytes) {
        *message = keep(path, error);
        return lines;
    }
    // The bytes could not be read, so no copy is tried and the listing alone protects the file.
    if (!lines) {
        if (!m_paths.contains(path))
            m_paths.append(path);
        *message = error + notRewritten;
        return lines;
    }
    // An empty losesLines must be tested before the call, as calling an empty std::function
    // throws. The lines that could be read are still returned.
    if (damaged || (format.losesLines && format.losesLines(*lines)))
        *message = keep(path, QStringLiteral("Файл %1 прочитан не полностью: часть его данных "
                                             "повреждена.")
                                  .arg(QDir::toNativeSeparators(path)));
    return lines;
}

std::optional<QStringList> UnreadFiles::loadTellingOnce(const QString &path, int codePageMode,
                                                        QString *message, const Format &format)
{
    // Asked before load(), which takes the path off the list and would make the answer false each
    // time.
    const bool told = contains(path);
    std::optional<QStringList> lines = load(path, codePageMode, message, format);
    if (told)
        message->clear();
    return lines;
}

QString UnreadFiles::keep(const QString &path, const QString &damage)
{
    QString error;
    bool earlier = false;
    const QString copy = TextFile::keepDamagedCopy(path, &error, &earlier);
    if (copy.isEmpty()) {
        if (!m_paths.contains(path))
            m_paths.append(path);
        return damage + QStringLiteral("\nСохранить его копию не удалось: %1.").arg(error) +
               notRewritten;
    }
    // The same bytes were copied before, so the empty text keeps repeated loads from reporting the
    // same damage again.
    if (earlier)
        return {};
    return damage + QStringLiteral("\nФайл в прежнем виде сохранён как %1.")
                        .arg(QDir::toNativeSeparators(copy));
}

QString UnreadFiles::notSavedMessage(const QString &fileName)
{
    return QStringLiteral("Файл \"%1\" не удалось прочитать, изменения не сохранены.")
        .arg(fileName);
}
