/*
 * Turns UTF-8 source lines into one block of scrambled Windows-1251 records, each preceded by the
 * separator. pack() checks a line for encoding, field count and characters before scramble()
 * shifts its bytes, then checks the scrambled result as well. A line that fails is reported with
 * its number and left out, while the lines after it are still packed.
 */
#include "app/format/BasePacker.h"

#include "app/core/Codec1251.h"
#include "app/format/BaseScheme.h"

#include <QStringDecoder>

#include <cstdint>

namespace {

QString firstUnencodable(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested and reported as one character, since half of it means nothing
        // alone.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        // A character the code page lacks does not survive the round trip unchanged.
        if (Codec1251::decode(Codec1251::encode(character)) != character)
            return character;
        i += length - 1;
    }
    return {};
}

QString codePoint(const QString &character)
{
    const auto value = static_cast<uint>(character.toUcs4().value(0));
    // Padded to at least four digits: 0xE9 gives U+00E9, while 0x1F600 keeps its five.
    return QStringLiteral("U+") + QString::number(value, 16).toUpper().rightJustified(4, u'0');
}

} // namespace

QByteArray BasePacker::scramble(QByteArrayView record)
{
    QByteArray out(record.size(), Qt::Uninitialized);
    char *p = out.data();
    std::uint8_t position = 0;
    for (const char byte : record) {
        // Advanced before use, so the first byte is already shifted by nextPosition(0). The
        // position depends only on the byte's place in the record and starts afresh with each one.
        position = BaseScheme::nextPosition(position);
        *p++ =
            static_cast<char>(static_cast<std::uint8_t>(byte) - BaseScheme::baseAddend - position);
    }
    return out;
}

BasePacker::Result BasePacker::pack(QByteArrayView source, int fieldCount)
{
    Result result;
    if (source.startsWith("\xEF\xBB\xBF"))
        source = source.sliced(3);
    qsizetype start = 0;
    int lineNumber = 0;
    while (start < source.size()) {
        qsizetype end = source.indexOf('\n', start);
        if (end < 0)
            end = source.size();
        QByteArrayView line = source.sliced(start, end - start);
        // Without a final line feed this lands past the end, which ends the loop.
        start = end + 1;
        // Counted before blank and "#" lines are skipped, so reported numbers match the source
        // file.
        ++lineNumber;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;

        auto problem = [&](const QString &message) {
            result.problems.append({lineNumber, message});
        };
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(line);
        if (utf8.hasError()) {
            problem(QStringLiteral("not valid UTF-8"));
            continue;
        }
        // Empty fields count: "a;;" has three.
        const int fields = static_cast<int>(text.count(u';')) + 1;
        if (fields != fieldCount) {
            problem(QStringLiteral("%1 fields, expected %2").arg(fields).arg(fieldCount));
            continue;
        }
        const QString bad = firstUnencodable(text);
        if (!bad.isEmpty()) {
            problem(
                QStringLiteral("\"%1\" (%2) has no Windows-1251 form").arg(bad, codePoint(bad)));
            continue;
        }
        const QByteArray scrambled = scramble(Codec1251::encode(text));
        // Also a separator made of the record's tail and the next separator's head.
        const QByteArray framed = scrambled + BaseScheme::separator.toByteArray();
        // Were the separator "XYX", a record ending in "XY" would give "XYXYX", where the first
        // match starts two bytes early.
        if (framed.indexOf(BaseScheme::separator) != scrambled.size() || scrambled.contains('\r') ||
            scrambled.contains('\n')) {
            problem(QStringLiteral("the scrambled record holds the separator, CR or LF"));
            continue;
        }
        result.packed.append(BaseScheme::separator);
        result.packed += scrambled;
        ++result.records;
    }
    return result;
}
