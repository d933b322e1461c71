#include "app/core/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>

#include <langinfo.h>

namespace {

const QByteArray kWindows1251("windows-1251");

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes, bool *bad)
{
    // The caller has taken the one mark off; a second one is text. Stateless, so a sequence
    // cut off at the end reads as U+FFFD instead of vanishing.
    QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom |
                                         QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    *bad = decoder.hasError();
    return text;
}

// NUL is in no text of the program's files (a scrambled password is never stored with one); a
// byte the 8-bit code page has no character for reads as a C1 control.
bool holdsNoText(QStringView text, bool eightBit)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0 || (eightBit && u == 0x98))
            return true;
    }
    return false;
}

bool isWindows1251(const QByteArray &upperName)
{
    return upperName == "CP1251" || upperName == "WINDOWS-1251" || upperName == "MS-CYRL";
}

QString decodeEightBit(const QByteArray &bytes, int codePageMode, bool *bad)
{
    *bad = false;
    if (codePageMode == 1) {
        const QByteArray charset = TextFile::eightBitCharset(nl_langinfo(CODESET));
        if (charset != kWindows1251) {
            QStringDecoder decoder(charset.constData(), QStringConverter::Flag::Stateless);
            if (decoder.isValid()) {
                QString text = decoder.decode(bytes);
                *bad = decoder.hasError();
                return text;
            }
        }
    }
    return Codec1251::decode(bytes);
}

QString openError(const QString &path, const QString &reason)
{
    return QStringLiteral("Не удалось открыть файл %1: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

constexpr QFile::Permissions ownerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;

std::optional<qint64> &spaceLeft()
{
    static std::optional<qint64> left;
    return left;
}

QString noSpace()
{
    return qt_error_string(ENOSPC);
}

// The reasons a user can act on, in the program's language; others as the system words them.
QString readable(const QString &reason)
{
    if (reason == noSpace())
        return QStringLiteral("Нет места на диске");
    if (reason == qt_error_string(EDQUOT))
        return QStringLiteral("Превышена дисковая квота");
    return reason;
}

QString writeError(const QString &path, const QString &reason)
{
    return QStringLiteral("Не удалось записать файл %1: %2")
        .arg(QDir::toNativeSeparators(path), readable(reason));
}

// A write that runs out of room part-way returns what it wrote and no error; the write of the
// rest fails with the reason.
QString writeAll(QFileDevice &file, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qint64 n = file.write(bytes.data(), bytes.size());
        if (n <= 0)
            return file.error() == QFileDevice::NoError ? noSpace() : file.errorString();
        bytes = bytes.sliced(n);
    }
    return {};
}

constexpr qint64 chunk = 1 << 20;

bool sameBytes(QFile &source, const QString &otherPath)
{
    QFile other(otherPath);
    if (!other.open(QIODevice::ReadOnly) || other.size() != source.size() || !source.seek(0))
        return false;
    while (!source.atEnd()) {
        const QByteArray a = source.read(chunk);
        if (a.isEmpty() || a != other.read(chunk))
            return false;
    }
    return other.atEnd();
}

// Streamed, so a file of any size is kept without being held in memory.
QString copyInto(QFile &source, const QString &target)
{
    if (std::optional<qint64> &left = spaceLeft()) {
        if (source.size() > *left)
            return noSpace();
        *left -= source.size();
    }
    if (!source.seek(0))
        return source.errorString();
    QSaveFile copy(target);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return copy.errorString();
    copy.setPermissions(ownerOnlyFile);
    while (!source.atEnd()) {
        const QByteArray bytes = source.read(chunk);
        const QString reason = bytes.isEmpty() ? source.errorString() : writeAll(copy, bytes);
        if (!reason.isEmpty()) {
            copy.cancelWriting();
            return reason;
        }
    }
    if (!copy.commit())
        return copy.errorString();
    return {};
}

} // namespace

std::optional<QStringList> TextFile::load(const QString &path, int codePageMode, QString *error,
                                          bool *damaged, qint64 maxBytes)
{
    QFile file(path);
    // Read whole in one call: a buffer of the device's own would only be copied out again.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = openError(path, file.errorString());
        return std::nullopt;
    }
    // One size query serves the bound and the read; readAll would ask for the size again.
    const qint64 size = file.size();
    if (maxBytes > 0 && size > maxBytes) {
        if (error)
            *error =
                QStringLiteral("Файл %1 слишком велик (%2 МБ) и не загружен: похоже, он "
                               "повреждён.")
                    .arg(QDir::toNativeSeparators(path), QString::number((size + (1 << 19)) >> 20));
        return std::nullopt;
    }
    // A file that tells no size (a pipe, a file of /proc) is read to its end.
    const QByteArray bytes = size > 0 ? file.read(size) : file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Не удалось прочитать файл %1: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return std::nullopt;
    }
    if (error)
        error->clear();
    return decode(bytes, codePageMode, damaged);
}

std::optional<QStringList> TextFile::loadReadOnly(const QString &path, int codePageMode,
                                                  QString *error, qint64 maxBytes)
{
    return load(path, codePageMode, error, nullptr, maxBytes);
}

QStringList TextFile::decode(const QByteArray &bytes, int codePageMode, bool *damaged)
{
    const struct {
        const char *mark;
        qsizetype size;
        QStringConverter::Encoding encoding;
    } marks[] = {{"\xEF\xBB\xBF", 3, QStringConverter::Utf8},
                 {"\xFF\xFE", 2, QStringConverter::Utf16LE},
                 {"\xFE\xFF", 2, QStringConverter::Utf16BE}};
    QString text;
    bool bad = false;
    bool eightBit = false;
    bool marked = false;
    for (const auto &m : marks) {
        if (bytes.startsWith(QByteArrayView(m.mark, m.size))) {
            text = decodeWith(m.encoding, QByteArrayView(bytes).sliced(m.size), &bad);
            marked = true;
            break;
        }
    }
    if (!marked) {
        // Stateless, so a sequence cut off at the end is an error too.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        text = utf8.decode(bytes);
        if (utf8.hasError()) {
            text = decodeEightBit(bytes, codePageMode, &bad);
            eightBit = true;
        }
    }
    // The UTF-16 decoder lets a lone surrogate through, which no save can write back.
    if (damaged)
        *damaged = bad || holdsNoText(text, eightBit) || !QStringView(text).isValidUtf16();
    return splitLines(text);
}

QString TextFile::writeLines(const QString &path, const QStringList &lines, Target target)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return writeBytes(path, bytes, target);
}

QString TextFile::writeExportLines(const QString &path, const QStringList &lines,
                                   int exportEncoding)
{
    if (exportEncoding == 1)
        return writeLines(path, lines);
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += Codec1251::encode(line);
        bytes += "\r\n";
    }
    return writeBytes(path, bytes);
}

QString TextFile::writeBytes(const QString &path, const QByteArray &bytes, Target target)
{
    if (std::optional<qint64> &left = spaceLeft()) {
        if (bytes.size() > *left)
            return writeError(path, noSpace());
        *left -= bytes.size();
    }
    const bool created =
        target == Target::Unknown ? !QFileInfo::exists(path) : target == Target::New;
    QSaveFile file(path);
    // Unbuffered, so a full disk fails the write itself: a commit whose buffered bytes cannot be
    // written reports success and leaves an empty file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return writeError(path, file.errorString());
    // A diary is private; the save file keeps the mode of a file it replaces, but would give a
    // new one what the umask leaves. A file system without modes refuses, and that is all.
    if (created)
        file.setPermissions(ownerOnlyFile);
    if (const QString reason = writeAll(file, bytes); !reason.isEmpty()) {
        file.cancelWriting();
        return writeError(path, reason);
    }
    if (!file.commit())
        return writeError(path, file.errorString());
    return {};
}

bool TextFile::makeFolder(const QString &path)
{
    QStringList missing;
    for (QFileInfo d(path); !d.exists(); d.setFile(d.absolutePath())) {
        missing.prepend(d.absoluteFilePath());
        if (d.isRoot())
            break;
    }
    for (const QString &d : std::as_const(missing)) {
        // Another copy may have made it meanwhile.
        if (!QDir().mkdir(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
            !QFileInfo(d).isDir())
            return false;
    }
    return QFileInfo(path).isDir();
}

QString TextFile::copyFile(const QString &source, const QString &target)
{
    const QFileInfo taken(target);
    if (taken.exists() || taken.isSymLink())
        return writeError(target, QStringLiteral("File exists"));
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return openError(source, from.errorString());
    if (const QString reason = copyInto(from, target); !reason.isEmpty())
        return writeError(target, reason);
    return {};
}

QString TextFile::keepDamagedCopy(const QString &path, QString *error, bool *earlier)
{
    if (earlier)
        *earlier = false;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = source.errorString();
        return {};
    }
    const QString first = path + QStringLiteral(".damaged");
    for (int n = 1; n < 1000; ++n) {
        const QString candidate = n == 1 ? first : first + u'.' + QString::number(n);
        const QFileInfo taken(candidate);
        if (taken.exists() || taken.isSymLink()) {
            if (taken.isFile() && !taken.isSymLink() && sameBytes(source, candidate)) {
                if (earlier)
                    *earlier = true;
                return candidate;
            }
            continue;
        }
        *error = readable(copyInto(source, candidate));
        return error->isEmpty() ? candidate : QString();
    }
    *error = QStringLiteral("слишком много копий");
    return {};
}

void TextFile::setSpaceLeft(std::optional<qint64> bytes)
{
    spaceLeft() = bytes;
}

QStringList TextFile::splitLines(QStringView text)
{
    // Searches for the breaks rather than testing every character: a line at a time, up to its
    // LF, then the CRs inside that stretch only.
    QStringList lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start < size) {
        qsizetype lf = text.indexOf(u'\n', start);
        const bool hasLf = lf >= 0;
        if (!hasLf)
            lf = size;
        const QStringView stretch = text.sliced(start, lf - start);
        qsizetype from = 0;
        for (qsizetype cr = stretch.indexOf(u'\r'); cr >= 0; cr = stretch.indexOf(u'\r', from)) {
            lines.append(stretch.sliced(from, cr - from).toString());
            from = cr + 1;
        }
        // A CR right before the LF ended the line already; an end without a break adds none.
        const bool crLf = from > 0 && from == stretch.size();
        if (hasLf ? !crLf : from < stretch.size())
            lines.append(stretch.sliced(from).toString());
        start = lf + 1;
    }
    return lines;
}

QByteArray TextFile::eightBitCharset(const QByteArray &localeCodeset)
{
    const QByteArray name = localeCodeset.trimmed().toUpper();
    if (name.isEmpty() || isWindows1251(name))
        return kWindows1251;
    // Not 8-bit code pages: Unicode forms, plain ASCII and the East Asian multi-byte sets.
    static const char *const notEightBit[] = {
        "UTF",      "UCS",   "ANSI_X3.4", "ASCII", "US-ASCII", "646",       "ISO646",
        "ISO-2022", "EUC",   "GB",        "BIG5",  "SJIS",     "SHIFT_JIS", "CP932",
        "CP936",    "CP949", "CP950",     "JOHAB", "UHC",
    };
    for (const char *prefix : notEightBit) {
        if (name.startsWith(prefix))
            return kWindows1251;
    }
    if (!QStringDecoder(localeCodeset.trimmed().constData()).isValid())
        return kWindows1251;
    return localeCodeset.trimmed();
}
