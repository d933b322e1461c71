#pragma once

#include "app/platform/ServerEndpoints.h"
#include "online/core/ServerReplies.h"

#include <QDate>
#include <QString>

#include <optional>

/** The decisions of the version check, kept apart from the windows that apply them. */
namespace UpdateCheck {

/**
 * A dotted version as a whole number: every "." removed, then an optional sign and digits that
 * fit 32 bits; nothing for anything else (an empty text too).
 */
std::optional<int> versionNumber(const QString &dotted);

/** The check's query: id, base, ver, prof, anti, in this order. */
ServerEndpoints::Query query(const QString &profile, const QString &stamp);
/** The check's address on the main server; invalid when the main base is refused. */
QUrl address(const QString &profile, const QString &stamp);

struct Inputs {
    ServerReplies::UpdateCheck reply;
    QString ownVersion; // dotted; empty when the program has none
    QString declinedOn; // "xupd": the day the offer was last declined
    QDate today;
    bool notifyNewVersions = true;
    QString lastInfoId;   // "info": the news page last shown
    QString hiddenTopics; // topics the user does not want to see
};

struct Decision {
    bool offer = false;    // ask whether to update now
    bool forced = false;   // the version is below the minimum: update and end
    bool showNews = false; // hand the news page to its window
};

Decision decide(const Inputs &inputs);

/** The date text of "xupd" and of the backup's name. */
QString dayText(const QDate &day);

} // namespace UpdateCheck
