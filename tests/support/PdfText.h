/*
 * Reads the text back out of a PDF file: pdfTexts() cuts the file into numbered objects, builds a
 * table from glyph codes to characters for the fonts, then replays the text operators of the page
 * streams to get place, font and characters. For the regular expressions the bytes become Latin-1
 * strings, which keep one character per byte, so a match's offsets also index the byte array. A
 * file that can't be opened gives an empty list.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QtEndian>

// The texts Qt's PDF writer put on the pages of a file: where each starts, in what font, what
// it reads. Enough of PDF for the files Qt writes, not for PDF in general.

struct PdfText {
    double x = 0;        // the start of the baseline, in the printer's pixels
    double baseline = 0; // from the top of the page
    double size = 0;     // the font's size in the printer's pixels
    QString font;        // the font's name ("DejaVuSans-Bold")
    QString text;
};

namespace PdfTextDetail {

// Takes the bytes between the stream keyword and endstream, and inflates them when the dictionary
// in front names FlateDecode. An object without a stream gives an empty array.
inline QByteArray streamOf(const QByteArray &object)
{
    static const QRegularExpression start(QStringLiteral("stream\\r?\\n"));
    const QRegularExpressionMatch m = start.match(QString::fromLatin1(object));
    if (!m.hasMatch())
        return {};
    const qsizetype begin = m.capturedEnd();
    // Searched from the end, as packed data could hold the same letters by chance.
    const qsizetype end = object.lastIndexOf("endstream");
    QByteArray data = object.mid(begin, end - begin);
    if (!object.left(begin).contains("/FlateDecode"))
        return data;
    // qUncompress wants the expected size first; it grows past a low guess.
    QByteArray sized(4, '\0');
    // For 100 packed bytes the guess is 800, written as the four big-endian bytes qUncompress
    // reads.
    qToBigEndian<quint32>(quint32(data.size() * 8), sized.data());
    return qUncompress(sized + data);
}

// A ToUnicode map of two-byte codes, in the bfchar and bfrange forms Qt writes.
inline QHash<quint16, QChar> unicodeMap(const QByteArray &cmap)
{
    QHash<quint16, QChar> map;
    const QString text = QString::fromLatin1(cmap);
    static const QRegularExpression range(QStringLiteral(
        "<([0-9A-Fa-f]{4})>\\s*<([0-9A-Fa-f]{4})>\\s*(\\[[^\\]]*\\]|<[0-9A-Fa-f]+>)"));
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
    for (auto it = range.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const quint16 first = m.captured(1).toUShort(nullptr, 16);
        const quint16 last = m.captured(2).toUShort(nullptr, 16);
        const QString target = m.captured(3);
        // The list form gives each code its own character: <0003> <0005> [<0020> <0041> <0042>]
        // maps 3, 4 and 5 to blank, A and B. The loop ends at the shorter of the list and the
        // range.
        if (target.startsWith(u'[')) {
            quint16 code = first;
            for (auto t = hex.globalMatch(target); t.hasNext() && code <= last; ++code)
                map.insert(code, QChar(t.next().captured(1).toUShort(nullptr, 16)));
        } else {
            // The single form counts up from one character: <0010> <0012> <0041> maps 16, 17 and
            // 18 to A, B and C. The angle brackets are cut off before the conversion.
            const ushort base = target.mid(1, target.size() - 2).toUShort(nullptr, 16);
            // The counter is wider than the codes: with last at FFFF a 16-bit one would wrap to 0
            // and never pass the end.
            for (quint32 code = first; code <= last; ++code)
                map.insert(quint16(code), QChar(ushort(base + code - first)));
        }
    }
    static const QRegularExpression chars(QStringLiteral("beginbfchar(.*?)endbfchar"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression pair(
        QStringLiteral("<([0-9A-Fa-f]{4})>\\s*<([0-9A-Fa-f]{4})>"));
    // Read after the ranges because insert() replaces: a code listed in a bfchar block ends with
    // the character given there.
    for (auto it = chars.globalMatch(text); it.hasNext();) {
        const QString block = it.next().captured(1);
        for (auto p = pair.globalMatch(block); p.hasNext();) {
            const QRegularExpressionMatch m = p.next();
            map.insert(m.captured(1).toUShort(nullptr, 16),
                       QChar(m.captured(2).toUShort(nullptr, 16)));
        }
    }
    return map;
}

} // namespace PdfTextDetail

/** Every text object of the file, page by page as the objects are numbered. */
inline QList<PdfText> pdfTexts(const QString &path)
{
    using namespace PdfTextDetail;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = file.readAll();
    // Sorted by object number, which gives the result its page order.
    QMap<int, QByteArray> objects;
    static const QRegularExpression objectStart(QStringLiteral("(?:^|\\n)(\\d+) 0 obj"));
    const QString latin = QString::fromLatin1(pdf);
    for (auto it = objectStart.globalMatch(latin); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype end = pdf.indexOf("endobj", m.capturedEnd());
        objects.insert(m.captured(1).toInt(), pdf.mid(m.capturedEnd(), end - m.capturedEnd()));
    }

    // Fonts by resource name: Qt names a font after its object ("/F7 7 0 R").
    struct Font {
        QString name;
        QHash<quint16, QChar> unicode;
    };
    QHash<QString, Font> fonts;
    static const QRegularExpression fontRef(QStringLiteral("/(F\\d+) (\\d+) 0 R"));
    static const QRegularExpression baseFont(QStringLiteral("/BaseFont /([^\\s/]+)"));
    static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode (\\d+) 0 R"));
    for (auto it = fontRef.globalMatch(latin); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString object = QString::fromLatin1(objects.value(m.captured(2).toInt()));
        Font font;
        font.name = baseFont.match(object).captured(1);
        // A font without a ToUnicode map keeps an empty table, and its codes then read as null
        // characters.
        const QRegularExpressionMatch map = toUnicode.match(object);
        if (map.hasMatch())
            font.unicode = unicodeMap(streamOf(objects.value(map.captured(1).toInt())));
        fonts.insert(m.captured(1), font);
    }

    QList<PdfText> texts;
    static const QRegularExpression textObject(QStringLiteral("BT\\n(.*?)\\nET"),
                                               QRegularExpression::DotMatchesEverythingOption);
    // The groups tell the operators apart: 1 and 2 are Tf (font, size), 3 to 8 the Tm matrix, 9
    // and 10 the Td offset, 11 the hex codes of Tj.
    static const QRegularExpression op(QStringLiteral(
        "/(F\\d+) ([-\\d.]+) Tf|([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+) "
        "Tm|([-\\d.]+) ([-\\d.]+) Td|<([0-9A-Fa-f]*)> Tj"));
    for (const QByteArray &object : std::as_const(objects)) {
        const QString content = QString::fromLatin1(streamOf(object));
        if (!content.contains(QStringLiteral("BT\n")))
            continue;
        for (auto t = textObject.globalMatch(content); t.hasNext();) {
            PdfText text;
            const Font *font = nullptr;
            // The parts of the text matrix used here, starting as the identity: vertical scale d
            // and offsets e and f. Horizontal scale and skew are ignored.
            double d = 1, e = 0, f = 0;
            bool placed = false;
            const QString body = t.next().captured(1);
            for (auto o = op.globalMatch(body); o.hasNext();) {
                const QRegularExpressionMatch m = o.next();
                if (!m.captured(1).isEmpty()) {
                    const auto found = fonts.constFind(m.captured(1));
                    font = found == fonts.cend() ? nullptr : &*found;
                    text.font = font ? font->name : QString();
                    text.size = m.captured(2).toDouble();
                } else if (!m.captured(3).isEmpty()) {
                    d = m.captured(6).toDouble();
                    e = m.captured(7).toDouble();
                    f = m.captured(8).toDouble();
                } else if (!m.captured(9).isEmpty()) {
                    // Only the first Td sets the start; later ones move on within the same text.
                    // With the matrix 1 0 0 -1 0 0 and the offset 100 -200, x is 100 and the
                    // baseline 0 + -1 * -200 = 200.
                    if (!placed) {
                        text.x = e + m.captured(9).toDouble();
                        text.baseline = f + d * m.captured(10).toDouble();
                        placed = true;
                    }
                } else {
                    const QString codes = m.captured(11);
                    // Four hex digits make one glyph code, so 00030004 is the two codes 3 and 4; a
                    // shorter rest is dropped.
                    for (qsizetype i = 0; i + 4 <= codes.size(); i += 4) {
                        const quint16 code = codes.mid(i, 4).toUShort(nullptr, 16);
                        const QChar c = font ? font->unicode.value(code) : QChar();
                        // Qt maps the blank's glyph to a tab.
                        text.text += c == u'\t' ? QChar(u' ') : c;
                    }
                }
            }
            texts.append(text);
        }
    }
    return texts;
}
