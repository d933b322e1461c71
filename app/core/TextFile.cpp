#include "app/core/TextFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <langinfo.h>

namespace {

const QByteArray kWindows1251("windows-1251");

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    // The caller has taken the one mark off; a second one is text.
    QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

bool isWindows1251(const QByteArray &upperName)
{
    return upperName == "CP1251" || upperName == "WINDOWS-1251" || upperName == "MS-CYRL";
}

QString decodeEightBit(const QByteArray &bytes, int codePageMode)
{
    if (codePageMode == 1) {
        const QByteArray charset = TextFile::eightBitCharset(nl_langinfo(CODESET));
        if (charset != kWindows1251) {
            QStringDecoder decoder(charset.constData());
            if (decoder.isValid())
                return decoder.decode(bytes);
        }
    }
    return Codec1251::decode(bytes);
}

QString openError(const QString &path, const QString &reason)
{
    return QStringLiteral("Не удалось открыть файл %1: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

std::optional<qint64> &spaceLeft()
{
    static std::optional<qint64> left;
    return left;
}

QString writeError(const QString &path, const QString &reason)
{
    return QStringLiteral("Не удалось записать файл %1: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

std::optional<QStringList> TextFile::load(const QString &path, int codePageMode, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = openError(path, file.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Не удалось прочитать файл %1: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return std::nullopt;
    }
    if (error)
        error->clear();
    return decode(bytes, codePageMode);
}

QStringList TextFile::decode(const QByteArray &bytes, int codePageMode)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return splitLines(decodeWith(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3)));
    if (bytes.startsWith("\xFF\xFE"))
        return splitLines(decodeWith(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2)));
    if (bytes.startsWith("\xFE\xFF"))
        return splitLines(decodeWith(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2)));

    // Stateless, so a sequence cut off at the end is an error too.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return splitLines(text);
    return splitLines(decodeEightBit(bytes, codePageMode));
}

QString TextFile::writeLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return writeBytes(path, bytes);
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

QString TextFile::writeBytes(const QString &path, const QByteArray &bytes)
{
    if (std::optional<qint64> &left = spaceLeft()) {
        if (bytes.size() > *left)
            return writeError(path, QStringLiteral("No space left on device"));
        *left -= bytes.size();
    }
    QSaveFile file(path);
    // Unbuffered, so a full disk fails the write itself: a commit whose buffered bytes cannot be
    // written reports success and leaves an empty file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return writeError(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return writeError(path, reason);
    }
    if (!file.commit())
        return writeError(path, file.errorString());
    return {};
}

void TextFile::setSpaceLeft(std::optional<qint64> bytes)
{
    spaceLeft() = bytes;
}

QStringList TextFile::splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start).toString());
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start).toString());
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
