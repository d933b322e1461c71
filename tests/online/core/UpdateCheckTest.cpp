/*
 * Checks how the update check turns version texts into numbers, which keys its request carries and
 * what it decides from a server reply. The decision tests share one fixture: its SetUp parses a
 * valid reply and sets the local side, then each table row overwrites the inputs it varies and
 * calls decide(). The decision has three separate flags, for the offer, the forced update and the
 * news.
 */
#include "online/core/UpdateCheck.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(UpdateCheckVersion, DotsAreDroppedAndTheRestMustBeAWholeNumber)
{
    // Dropping the dots makes the number depend on how many parts the text has: 4.61 gives 461,
    // far below the 46000 of 4.60.0.0. A leading sign is accepted, but a space, a letter or a
    // non-ASCII digit rejects the whole text.
    const struct {
        const char *text;
        // Empty when the text is no number or does not fit an int: 2147483647 is still accepted,
        // 2147483648 is not.
        std::optional<int> number;
    } cases[] = {
        {"4.60.0.0", 46000},
        {"4.61.0.0", 46100},
        {"4.61", 461},
        {"4.100.0.0", 410000},
        {"+4.6", 46},
        {"-1", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"4.6a", std::nullopt},
        {"", std::nullopt},
        {"...", std::nullopt},
        {"-", std::nullopt},
        {" 4.6", std::nullopt},
        {"4 .6", std::nullopt},
        {"0x10", std::nullopt},
        {"٤.٦", std::nullopt}, // digits of another script
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UpdateCheck::versionNumber(QString::fromUtf8(c.text)), c.number);
    }
}

TEST(UpdateCheckQuery, KeysComeInTheirOrderWithTheProfileAsTyped)
{
    // The space and the ampersand must come back unescaped. The values of id, base and ver are not
    // arguments: query() supplies them itself.
    const ServerEndpoints::Query query =
        UpdateCheck::query(QStringLiteral("Анна & Co"), QStringLiteral("07032024090503"));
    const ServerEndpoints::Query expected = {
        {QStringLiteral("id"), QStringLiteral("1")},
        {QStringLiteral("base"), QStringLiteral("1")},
        {QStringLiteral("ver"), QStringLiteral("460")},
        {QStringLiteral("prof"), QStringLiteral("Анна & Co")},
        {QStringLiteral("anti"), QStringLiteral("07032024090503")},
    };
    EXPECT_EQ(query, expected);
}

class UpdateDecision : public ::testing::Test
{
protected:
    void SetUp() override
    {
        in.reply = ServerReplies::updateCheck(
            QStringLiteral(";TKN1;4.61.0.0;4.50.0.0;;;;Сервер на связи;17;0;;;test;promo"));
        // A fatal failure here skips the test body; otherwise the rows that expect false could
        // pass on a reply that was never read.
        ASSERT_TRUE(in.reply.valid);
        in.ownVersion = QStringLiteral("4.60.0.0");
        in.today = QDate(2024, 3, 7);
        in.lastInfoId = QStringLiteral("16");
    }

    UpdateCheck::Inputs in;
};

TEST_F(UpdateDecision, OfferAndForcedUpdateFollowTheNumbers)
{
    const struct {
        const char *own;
        const char *newest;
        const char *minimum;
        // Written as dd.MM.yyyy and compared with the fixture's day, 7 March 2024: declining
        // silences the offer for that day, while 06.03.2024 no longer does.
        const char *declinedOn;
        bool notify;
        bool offer;
        bool forced;
    } cases[] = {
        {"4.60.0.0", "4.61.0.0", "4.50.0.0", "", true, true, false},
        {"4.60.0.0", "4.60.0.0", "4.50.0.0", "", true, false, false},
        {"4.60.0.0", "4.61", "4.50.0.0", "", true, false, false},
        {"4.60.0.0", "4.100.0.0", "4.50.0.0", "", true, true, false},
        {"4.60.0.0", "4.6a", "4.6a", "", true, false, false},
        {"4.60.0.0", "", "", "", true, false, false},
        {"", "4.61.0.0", "4.61.0.0", "", true, false, false},
        {"4.60.0.0", "4.61.0.0", "4.50.0.0", "07.03.2024", true, false, false},
        {"4.60.0.0", "4.61.0.0", "4.50.0.0", "06.03.2024", true, true, false},
        {"4.60.0.0", "4.61.0.0", "4.50.0.0", "", false, false, false},
        // The forced update depends neither on the declined day nor on the option.
        {"4.60.0.0", "4.61.0.0", "4.61.0.0", "07.03.2024", false, false, true},
        {"4.60.0.0", "4.61.0.0", "4.61.0.0", "", true, true, true},
        {"4.60.0.0", "4.61.0.0", "4.60.0.0", "", true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.own) + " / " + c.newest + " / " + c.minimum + " / " +
                     c.declinedOn);
        // Every input the table varies is set again in each row, so no row depends on the one
        // before it.
        in.ownVersion = QString::fromUtf8(c.own);
        in.reply.newestVersion = QString::fromUtf8(c.newest);
        in.reply.minimumVersion = QString::fromUtf8(c.minimum);
        in.declinedOn = QString::fromUtf8(c.declinedOn);
        in.notifyNewVersions = c.notify;
        const UpdateCheck::Decision decision = UpdateCheck::decide(in);
        EXPECT_EQ(decision.offer, c.offer);
        EXPECT_EQ(decision.forced, c.forced);
    }
}

TEST_F(UpdateDecision, NewsNeedsAnIdTheAudienceAVisibleTopicAndANewPage)
{
    // Audiences 0 and 2 see the news, 1 does not. The page must also differ from the last one
    // shown: 17 after 16 is shown, 17 after 17 is not.
    const struct {
        const char *lastInfoId;
        const char *hidden;
        const char *id;
        const char *audience;
        const char *topic;
        bool show;
    } cases[] = {
        {"16", "", "17", "0", "promo", true},         {"16", "", "17", "2", "promo", true},
        {"", "", "17", "0", "promo", true},           {"17", "", "17", "0", "promo", false},
        {"16", "", "17", "1", "promo", false},        {"16", "", "17", "", "promo", false},
        {"16", ";promo2", "17", "0", "promo", false}, // a text search: "promo" is in "promo2"
        {"16", ";promo", "17", "0", "promo", false},  {"16", ";other", "17", "0", "promo", true},
        {"16", ";other", "17", "0", "", true}, // an empty topic is never hidden
        {"16", "", "", "0", "promo", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.lastInfoId) + " / " + c.hidden + " / " + c.id + " / " +
                     c.audience + " / " + c.topic);
        in.lastInfoId = QString::fromUtf8(c.lastInfoId);
        in.hiddenTopics = QString::fromUtf8(c.hidden);
        in.reply.newsId = QString::fromUtf8(c.id);
        in.reply.newsAudience = QString::fromUtf8(c.audience);
        in.reply.newsTopic = QString::fromUtf8(c.topic);
        EXPECT_EQ(UpdateCheck::decide(in).showNews, c.show);
    }
}

TEST_F(UpdateDecision, AnInvalidReplyDecidesNothing)
{
    in.reply = ServerReplies::updateCheck(
        QStringLiteral(";TKN1;4.61.0.0;4.61.0.0;;;;x;17;0;;;TEST;promo"));
    const UpdateCheck::Decision decision = UpdateCheck::decide(in);
    EXPECT_FALSE(decision.offer);
    EXPECT_FALSE(decision.forced);
    EXPECT_FALSE(decision.showNews);
}

} // namespace
