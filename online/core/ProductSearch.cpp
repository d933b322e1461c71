/*
 * Turns a typed product name into a request to the product server, and the encrypted reply into
 * rows for the result grid. search runs the whole chain of query, address, HTTP call, decryption,
 * distinct lines and rows, and stops at the first step that fails, naming it in the Outcome.
 * Filling the grid, copying a product to the user base and building the other addresses are
 * separate calls for the window to make. Nothing here keeps state between calls.
 */
#include "online/core/ProductSearch.h"

#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/platform/HttpClient.h"
#include "app/platform/ServerEndpoints.h"
#include "app/platform/SiteLinks.h"

#include <QSet>

#include <openssl/evp.h>

#include <memory>

namespace ProductSearch {

namespace {

constexpr int blockSize = 16;

// Only the upper bound is checked, so a reply line with too few fields gives empty cells instead
// of an out-of-range access.
QString field(const QStringList &fields, int index)
{
    return index < fields.size() ? fields.at(index) : QString();
}

QString commaNumber(const QString &text)
{
    QString copy = text;
    return copy.replace(u'.', u',');
}

// Padding as the server writes it (PKCS#7) is cut whole; otherwise the old rule: the code of
// the second-to-last byte, above 16 meaning one.
QByteArray cutPadding(const QByteArray &plain)
{
    if (plain.isEmpty())
        return plain;
    // Read as unsigned, since a byte above 127 could otherwise come out negative and slip under
    // the limits below. With 32 bytes ending in five bytes of value 5, last is 5, all five match
    // and 27 bytes remain.
    const int last = static_cast<unsigned char>(plain.back());
    if (last >= 1 && last <= blockSize && last <= plain.size()) {
        bool all = true;
        for (qsizetype i = plain.size() - last; i < plain.size(); ++i)
            all = all && static_cast<unsigned char>(plain.at(i)) == last;
        if (all)
            return plain.left(plain.size() - last);
    }
    if (plain.size() < 2)
        return plain;
    // Reached when the tail is not uniform padding. Text ending in the bytes 3, 0 loses three
    // bytes; text ending in 'a' (97), 0 loses one; a second-to-last byte of 0 cuts nothing.
    int count = static_cast<unsigned char>(plain.at(plain.size() - 2));
    if (count > blockSize)
        count = 1;
    if (count > plain.size())
        return plain;
    return plain.left(plain.size() - count);
}

} // namespace

bool queryLengthAllowed(const QString &text)
{
    return text.size() >= 3 && text.size() <= 60;
}

QString searchQuery(const QString &typed)
{
    QString query = typed.trimmed();
    query.remove(u'*');
    if (!query.contains(u' '))
        return query;
    // Words after the second are dropped when both leading words are long enough: "Молоко Топленое
    // 4%" becomes "молоко топленое". "сыр Российский" goes out unchanged, because its first word
    // has just 3 characters.
    const QStringList words = query.split(u' ', Qt::SkipEmptyParts);
    if (words.size() >= 2 && words.at(0).size() > 3 && words.at(1).size() > 3)
        return words.at(0).toLower() + u' ' + words.at(1).toLower();
    return query;
}

QUrl searchUrl(const QString &query, const QString &token)
{
    return ServerEndpoints::url(ServerEndpoints::Endpoint::ProductSearch,
                                {{QStringLiteral("produkt"), query},
                                 {QStringLiteral("hash"), token},
                                 {QStringLiteral("id"), QStringLiteral("1")}});
}

QUrl rateUrl(const QString &rate)
{
    return ServerEndpoints::url(
        ServerEndpoints::Endpoint::ProductRate,
        {{QStringLiteral("id"), QStringLiteral("1")}, {QStringLiteral("rate"), rate}});
}

QUrl webSearchUrl(const QString &typed)
{
    // The query is appended as text below, so a base that already has a query or fragment is
    // refused: a second "?" or anything after "#" would not reach the search as its parameters.
    const QUrl base(SiteLinks::url(SiteLinks::Link::WebSearch), QUrl::StrictMode);
    if (!base.isValid() || base.scheme() != u"https" || base.host().isEmpty() || base.hasQuery() ||
        base.hasFragment())
        return {};
    // The pieces are percent-encoded before they are joined, and fromEncoded takes them as they
    // are, so an "&" or "#" in the typed text cannot end the q value. The "+" is the blank between
    // the two search words.
    return QUrl::fromEncoded(base.toEncoded() + "?newwindow=1&q=" + ServerEndpoints::encode(typed) +
                                 '+' + ServerEndpoints::encode(QStringLiteral("калорийность")),
                             QUrl::StrictMode);
}

std::optional<QByteArray> DecryptAnswer(const QByteArray &reply, const QByteArray &key)
{
    // OpenSSL takes the key as a bare pointer and reads 16 bytes for AES-128, so a shorter key
    // would be read past its end.
    if (key.size() != blockSize)
        return std::nullopt;
    // The strict decoder rejects white space too, so a line break after the reply has to be
    // trimmed off first.
    const auto decoded =
        QByteArray::fromBase64Encoding(reply.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QByteArray &bytes = *decoded;
    // The smallest reply is 32 bytes, the IV and one block; 40 bytes would be refused as a broken
    // block. This also guarantees that the IV pointer and the cipher size below are valid.
    if (bytes.size() < 2 * blockSize || bytes.size() % blockSize != 0)
        return std::nullopt;

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                              &EVP_CIPHER_CTX_free);
    if (!ctx)
        return std::nullopt;
    const auto *raw = reinterpret_cast<const unsigned char *>(bytes.constData());
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr,
                           reinterpret_cast<const unsigned char *>(key.constData()), raw) != 1)
        return std::nullopt;
    // With its own padding check on, OpenSSL would fail the final step for replies padded in the
    // older way; cutPadding deals with both kinds afterwards.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    const int cipherSize = static_cast<int>(bytes.size() - blockSize);
    // One block larger than the ciphertext, the room OpenSSL asks for in a decrypting update; the
    // buffer is cut to the bytes really written once both calls succeed.
    QByteArray plain(cipherSize + blockSize, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    if (EVP_DecryptUpdate(ctx.get(), out, &written, raw + blockSize, cipherSize) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out + written, &last) != 1)
        return std::nullopt;
    plain.truncate(written + last);
    return cutPadding(plain);
}

QStringList uniqueLines(const QString &text)
{
    QStringList lines;
    QSet<QString> seen;
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && text.at(end) != u'\n' && text.at(end) != u'\r')
            ++end;
        const QString line = text.mid(start, end - start);
        // Steps over the "\n" of a "\r\n" pair, which would otherwise produce an empty line after
        // each real one. A break at the very end adds no line, while an empty line in the middle
        // is kept once: "a\n\nb\n" gives "a", "" and "b".
        if (end < size && text.at(end) == u'\r' && end + 1 < size && text.at(end + 1) == u'\n')
            ++end;
        start = end + 1;
        if (!seen.contains(line)) {
            seen.insert(line);
            lines.append(line);
        }
    }
    return lines;
}

QList<QStringList> foundRows(const QStringList &lines)
{
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (const QString &line : lines) {
        const QStringList f = line.split(u';');
        // The last two cells swap places: reply field 6 goes to cell 5 and field 5 to cell 6,
        // which is colRate. Each line gives exactly one row, even an empty one, so row order and
        // count follow the input.
        rows.append({field(f, 0), strToStrN(commaNumber(field(f, 1)), 1),
                     strToStrN(commaNumber(field(f, 2)), 1), strToStrN(commaNumber(field(f, 3)), 1),
                     strToStrN(commaNumber(field(f, 4)), 0), commaNumber(field(f, 6)),
                     commaNumber(field(f, 5))});
    }
    return rows;
}

void fillResults(StringGrid &grid, const QList<QStringList> &rows)
{
    // The rows must be in place first, because the header text is built from the grid itself: row
    // 1 gives the first name, and RowCount() less the header row gives the count.
    grid.setDataRows(rows);
    grid.setCurrent(grid.currentCol(), 1);
    grid.setCell(colName, 0, nameHeader(grid.cell(colName, 1), grid.RowCount() - 1));
}

int addToUserBase(StringGrid &userBase, const QStringList &found)
{
    int row = userBase.RowCount() - 1;
    // Column 0 decides whether the last row is free; a row with an empty name is filled even if
    // its other cells hold something.
    if (!userBase.cell(0, row).isEmpty()) {
        userBase.setRowCount(userBase.RowCount() + 1);
        row = userBase.RowCount() - 1;
    }
    // The row is copied, changed and put back, so cells beyond the sixth keep their content.
    // Stopping at index 5 leaves the rating of a found row out of the user base.
    QStringList cells = userBase.row(row);
    for (int c = 0; c <= 5 && c < found.size() && c < cells.size(); ++c)
        cells[c] = found.at(c);
    userBase.setRow(row, cells);
    return row;
}

Outcome search(HttpClient &client, const QString &typed, const QString &token,
               const QByteArray &key)
{
    Outcome outcome;
    // The default kind, NotSent, is the answer here, and no request is made.
    if (token.isEmpty())
        return outcome;
    const HttpClient::Result result = client.getText(searchUrl(searchQuery(typed), token));
    // Tested ahead of the general check, so that a server that answered with an error status is
    // not reported as a lost connection.
    if (result.failure == HttpClient::Failure::Status) {
        outcome.kind = Outcome::Kind::Silent;
        return outcome;
    }
    if (!result.ok()) {
        outcome.kind = Outcome::Kind::NoConnection;
        return outcome;
    }
    const std::optional<QByteArray> plain = DecryptAnswer(result.body, key);
    if (!plain) {
        outcome.kind = Outcome::Kind::BadReply;
        return outcome;
    }
    outcome.kind = Outcome::Kind::Found;
    // An empty plaintext still counts as Found, with no rows; the caller tells "nothing found" by
    // the empty list.
    outcome.rows = foundRows(uniqueLines(QString::fromUtf8(*plain)));
    return outcome;
}

QString nameHeader(const QString &firstName, int found)
{
    if (firstName.isEmpty())
        return QStringLiteral("Найденные продукты");
    return QStringLiteral("Найденные продукты (%1)").arg(found);
}

} // namespace ProductSearch
