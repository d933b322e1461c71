/*
 * Turns a server reply and the user's settings into three yes/no answers, and builds the address
 * that asks for the reply. Versions are compared as whole numbers with the dots taken out, and the
 * query sends the program's version without dots too. Nothing is stored here: decide() works from
 * its Inputs alone.
 */
#include "online/core/UpdateCheck.h"

#include "app/core/ProgramVersion.h"

#include <limits>

namespace UpdateCheck {

std::optional<int> versionNumber(const QString &dotted)
{
    QString text = dotted;
    text.remove(QLatin1Char('.'));
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    if (i == text.size())
        return std::nullopt;
    // toLongLong() would skip spaces around the number, so each character after the sign is
    // checked first.
    for (qsizetype j = i; j < text.size(); ++j) {
        if (text.at(j) < u'0' || text.at(j) > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    // Parsing in 64 bits lets a value just past int be seen and refused: "2147483648" gives
    // nothing.
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

ServerEndpoints::Query query(const QString &profile, const QString &stamp)
{
    QString version = programVersion();
    version.remove(QLatin1Char('.'));
    return {{QStringLiteral("id"), QStringLiteral("1")},
            {QStringLiteral("base"), QStringLiteral("1")},
            {QStringLiteral("ver"), version},
            {QStringLiteral("prof"), profile},
            {QStringLiteral("anti"), stamp}};
}

QUrl address(const QString &profile, const QString &stamp)
{
    return ServerEndpoints::url(ServerEndpoints::Endpoint::UpdateCheck, query(profile, stamp));
}

Decision decide(const Inputs &in)
{
    Decision decision;
    if (!in.reply.valid)
        return decision;
    const std::optional<int> own = versionNumber(in.ownVersion);
    const std::optional<int> newest = versionNumber(in.reply.newestVersion);
    const std::optional<int> minimum = versionNumber(in.reply.minimumVersion);
    // A version that gives no number blocks both answers. A declined day or switched-off notices
    // hold back the offer but not forced.
    decision.offer = own && newest && *own < *newest && in.declinedOn != dayText(in.today) &&
                     in.notifyNewVersions;
    decision.forced = own && minimum && *own < *minimum;
    const QString &topic = in.reply.newsTopic;
    // Every text contains the empty one, so without the first test news with no topic would count
    // as hidden.
    const bool topicHidden = !topic.isEmpty() && in.hiddenTopics.contains(topic);
    decision.showNews = !in.reply.newsId.isEmpty() && !topicHidden &&
                        (in.reply.newsAudience == u"0" || in.reply.newsAudience == u"2") &&
                        in.lastInfoId != in.reply.newsId;
    return decision;
}

QString dayText(const QDate &day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace UpdateCheck
