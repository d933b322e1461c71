#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class HttpClient;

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

/** The program key value holding the reply key; its 16 characters are the key bytes. */
QString keyValueName();
QByteArray defaultKey();
/** The stored key, or the default when none (or one of another length) is stored. */
QByteArray key();

/**
 * A reply: strict Base64 of a 16-byte IV and AES-128-CBC blocks. The plaintext with its
 * padding cut, or nothing when the reply is not Base64, too short or not whole blocks.
 */
std::optional<QByteArray> decryptAnswer(const QByteArray &reply, const QByteArray &key);

/** Lines as a string list splits them, exact duplicates dropped (the first kept). */
QStringList uniqueLines(const QString &text);

/** The grid rows of reply lines, in order. */
QList<QStringList> foundRows(const QStringList &lines);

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
