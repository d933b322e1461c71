#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class HttpClient;
class StringGrid;

/** The widget-free half of the online product search: query, addresses, reply, rows. */
namespace ProductSearch {

/** Columns of the result grid. */
inline constexpr int colCount = 7;
inline constexpr int colName = 0;
inline constexpr int colKcal = 4;
inline constexpr int colRate = 6;

/** The search button is enabled for queries of this many characters. */
bool queryLengthAllowed(const QString &text);

/**
 * Trimmed, "*" dropped; two first words lower-cased when both are longer than 3 characters,
 * otherwise the text as typed.
 */
QString searchQuery(const QString &typed);

/** The product server's search address; each value percent-encoded. */
QUrl searchUrl(const QString &query, const QString &token);
/** The product server's rating address for a found product's rating value. */
QUrl rateUrl(const QString &rate);
/**
 * The public web search for the typed text and "калорийность", at the "websearchurl"
 * address; invalid when that address is not https with a host.
 */
QUrl webSearchUrl(const QString &typed);

/**
 * A reply: strict Base64 of a 16-byte IV and AES-128-CBC blocks. The plaintext with its
 * padding cut, or nothing when the reply is not Base64, too short or not whole blocks.
 */
std::optional<QByteArray> DecryptAnswer(const QByteArray &reply, const QByteArray &key);

/** Lines as a string list splits them, exact duplicates dropped (the first kept). */
QStringList uniqueLines(const QString &text);

/** The grid rows of reply lines, in order. */
QList<QStringList> foundRows(const QStringList &lines);
/** Replaces the result grid's rows in one step, row 1 current, and names the count. */
void fillResults(StringGrid &grid, const QList<QStringList> &rows);
/**
 * Appends a found product (name, protein, fat, carbohydrate, kcal, glycaemic index) to the
 * user base, into its last row when that is empty; returns the row.
 */
int addToUserBase(StringGrid &userBase, const QStringList &found);

/** What one search came to. */
struct Outcome {
    enum class Kind {
        NotSent,      // no token: nothing asked
        Silent,       // the server answered with an error status
        NoConnection, // "Ошибка обращения к онлайн базе"
        BadReply,     // not a reply that can be read
        Found,        // rows, possibly none
    };
    Kind kind = Kind::NotSent;
    QList<QStringList> rows;
};

/** Asks the product server for the typed text and reads its reply. */
Outcome search(HttpClient &client, const QString &typed, const QString &token,
               const QByteArray &key);

inline const QString noConnectionText = QStringLiteral("Ошибка обращения к онлайн базе");
inline const QString badReplyText = QStringLiteral("Не удалось прочитать ответ онлайн базы.");
inline const QString nothingFoundText =
    QStringLiteral("Ничего не найдено, попробуйте изменить поисковой запрос.");

/** The header of the name column for the grid's first row name. */
QString nameHeader(const QString &firstName, int found);

} // namespace ProductSearch
