#include "app/core/AppState.h"
#include "app/core/Clock.h"
#include "app/platform/ProgramKey.h"
#include "app/platform/SiteLinks.h"
#include "app/widgets/ClickLabel.h"
#include "app/widgets/ShellOpen.h"
#include "fitness/MeasurementsPage.h"
#include "nutrition/TForm10.h"
#include "online/ForumPage.h"
#include "online/InfoPage.h"
#include "online/TForm26.h"
#include "online/WebPane.h"
#include "online/core/NewsPage.h"
#include "online/core/UpdateCheck.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TabSteps.h"
#include "tests/support/net/StandIn.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using S = ServerEndpoints::Server;

// An upper bound for a wait, not a delay: qWaitFor returns as soon as its condition holds, so only
// a failing wait spends the full 20 seconds.
constexpr int pageLimitMs = 20000;

// Two links high enough to be hit by a click at a known place.
const QByteArray linksPage = "<html><head><style>a{display:block;height:100px;font-size:40px}"
                             "body{margin:0}</style></head><body>"
                             "<a href=\"https://elsewhere.test/p\">out</a>"
                             "<a href=\"/t/1\">in</a></body></html>";

/** The real program with its panes on the engine, the servers on plain-HTTP loopback. */
class WebPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A proxy set on the machine could come between the panes and the loopback servers. Both
        // spellings are cleared because environment names are case-sensitive on Unix.
        for (const char *name :
             {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            qunsetenv(name);
        // Gives a harness that is not running yet. The engine, the clock and the server addresses
        // are put in place between this call and start().
        h = Harness::startLater();
        Harness::useWebEngine();
        // The single-digit day, month and time show up padded in the news page's address further
        // down: 07032024090503.
        Clock::setFixed(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)));
        ProgramKey key;
        server.configure(key);
        // Passing false asks for the plain-HTTP base. Only the main and forum addresses are
        // written here; a test that needs another server asks for its base directly.
        for (S s : {S::Main, S::Forum})
            key.writeString(ServerEndpoints::baseValueName(s), server.base(s, false));
        h->start();
        form1()->show();
        // Clicks need a window that is really on screen. A fatal failure in SetUp makes GoogleTest
        // skip the test body, so no test runs against a hidden window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form1()));
    }

    TForm1 *form1() const { return h->form1(); }
    ForumPage *forum() const { return form1()->forum; }
    TForm26 *news() const { return h->forms().form26; }

    // Keeps the order of the log, so lists built from it can be compared for sequence as well as
    // content.
    QList<StandIn::Request> requestsTo(S s) const
    {
        QList<StandIn::Request> found;
        for (const StandIn::Request &r : server.requests()) {
            if (r.server == s)
                found.append(r);
        }
        return found;
    }
    // A target is the path with its query, as the server received it. Comparing the whole list
    // catches a missing, repeated or extra request in one check.
    QStringList targetsAt(S s) const
    {
        QStringList targets;
        for (const StandIn::Request &r : requestsTo(s))
            targets.append(QString::fromLatin1(r.target));
        return targets;
    }

    // Clicks the tab bar instead of setting the index, so the page change takes the same way as a
    // user's. The ASSERT leaves only this helper; the calling test goes on after a failure.
    void clickTab(int index)
    {
        QTabBar *bar = form1()->sPageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(form1()->sPageControl1->currentIndex(), index);
    }

    // Compares the pane's address only. A test that goes on to click into the page or run script
    // also calls waitForDocument.
    static bool waitForUrl(WebPane *pane, const QString &url)
    {
        return QTest::qWaitFor([&] { return pane->url() == QUrl(url); }, pageLimitMs);
    }

    /** Clicks into the pane's page at a point, once the page has drawn. */
    static void clickPage(WebPane *pane, const QPoint &at)
    {
        // The engine's view takes mouse and key input through a child widget, which is its focus
        // proxy. Events sent to the view itself would not reach the page.
        QWidget *target = pane->view()->focusProxy();
        ASSERT_NE(target, nullptr);
        QTest::mouseMove(target, at);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
    }

    /** The page is complete when its script runs and finds the document loaded. */
    static bool waitForDocument(WebPane *pane)
    {
        // The script's answer arrives later through a callback, so each round asks again and lets
        // the event loop run for 50 ms to deliver it. Once a "complete" has come in, a later
        // answer cannot turn the flag back.
        bool done = false;
        return QTest::qWaitFor(
            [&] {
                pane->runJavaScript(
                    QStringLiteral("document.readyState"),
                    [&done](const QVariant &v) { done = done || v.toString() == u"complete"; });
                QTest::qWait(50);
                return done;
            },
            pageLimitMs);
    }

    // The bases carry no trailing slash, which is why the tests append u'/' or a path that starts
    // with one.
    QString mainBase() const { return server.base(S::Main, false); }
    QString forumBase() const { return server.base(S::Forum, false); }

    // Declared before the harness and therefore destroyed after it: the program goes down while
    // its servers still exist.
    StandIn server;
    std::unique_ptr<Harness> h;
};

TEST_F(WebPages, TheForumLoadsOnceAndTypedTextWaitsForTheButton)
{
    // The view is created on demand. Before the tab's first show the address box is already
    // filled, but there is neither a view nor a request.
    EXPECT_EQ(forum()->WebBrowser1->view(), nullptr) << "the pane is empty before its tab";
    EXPECT_EQ(forum()->url_text->currentText(), forumBase() + u'/');
    clickTab(9);
    ASSERT_TRUE(waitForUrl(forum()->WebBrowser1, forumBase() + u'/'));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return forum()->url_text->currentText() == forumBase() + u'/'; }, pageLimitMs));
    EXPECT_EQ(targetsAt(S::Forum), QStringList{QStringLiteral("/")});

    clickTab(0);
    clickTab(9);
    // Nothing signals that a reload did not happen, so a wrong one gets 200 ms to reach the server
    // before the log is compared again.
    QTest::qWait(200);
    EXPECT_EQ(targetsAt(S::Forum), QStringList{QStringLiteral("/")}) << "shown again: no reload";

    // What is typed goes nowhere until "Перейти"; any address the user asks for shows inside.
    server.clearRequests();
    // Another server's address, so that no item's text comes up while typing.
    const QString typed = server.base(S::Product, false) + QStringLiteral("/x");
    // The box already holds the forum's address; selecting it all makes the typed text replace it
    // instead of being added to it.
    QLineEdit *edit = forum()->url_text->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::qWait(200);
    // Looks at the whole log, not one server's part, so a load started by typing would be seen
    // wherever it went.
    EXPECT_TRUE(server.requests().isEmpty());
    QTest::mouseClick(forum()->sBitBtn27, Qt::LeftButton);
    ASSERT_TRUE(server.waitForRequests(1, pageLimitMs));
    EXPECT_EQ(targetsAt(S::Product), QStringList{QStringLiteral("/x")});
    ASSERT_TRUE(waitForUrl(forum()->WebBrowser1, typed));

    // An item chosen from the list loads at once.
    server.clearRequests();
    // The Down key picks an item without opening the list. The item reached is the site's own
    // address, which the main server sees as a request for "/", and no button is pressed.
    forum()->url_text->setFocus();
    QTest::keyClick(forum()->url_text, Qt::Key_Down);
    EXPECT_EQ(forum()->url_text->currentText(), SiteLinks::url(SiteLinks::Link::Site));
    ASSERT_TRUE(server.waitForRequests(1, pageLimitMs));
    EXPECT_EQ(targetsAt(S::Main), QStringList{QStringLiteral("/")});
}

TEST_F(WebPages, APageLinkElsewhereGoesToTheDesktopAndTheMakersLinksStayInside)
{
    StandIn::Reply page;
    page.body = linksPage;
    // Reply paths are given without their leading slash, so the empty path is the forum's start
    // page and "t/1" below answers the link to /t/1.
    server.setReply(S::Forum, QString(), page);
    // A page that fails (404) completes no document; this one arrives.
    page.body = "<html><body>t1</body></html>";
    server.setReply(S::Forum, QStringLiteral("t/1"), page);
    clickTab(9);
    WebPane *pane = forum()->WebBrowser1;
    ASSERT_TRUE(waitForUrl(pane, forumBase() + u'/'));
    ASSERT_TRUE(waitForDocument(pane));

    // The page has no margin and each link is 100 pixels high, so y = 50 falls in the middle of
    // the first link and y = 150 in the middle of the second.
    clickPage(pane, QPoint(50, 50));
    ASSERT_TRUE(QTest::qWaitFor([] { return !ShellOpen::recorded().isEmpty(); }, pageLimitMs));
    EXPECT_EQ(ShellOpen::recorded(), QList<QUrl>{QUrl(QStringLiteral("https://elsewhere.test/p"))});
    // Leaves time for a wrong navigation to show itself; the pane's address and the address box
    // must both still name the forum.
    QTest::qWait(200);
    EXPECT_EQ(pane->url(), QUrl(forumBase() + u'/')) << "the pane stays on its page";
    EXPECT_EQ(forum()->url_text->currentText(), forumBase() + u'/');

    clickPage(pane, QPoint(50, 150));
    ASSERT_TRUE(waitForUrl(pane, forumBase() + QStringLiteral("/t/1")));
    EXPECT_TRUE(targetsAt(S::Forum).contains(QStringLiteral("/t/1")));
    // The address box follows the page after a link inside it was clicked, so it is waited for
    // separately from the pane's own address.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return forum()->url_text->currentText() == forumBase() + QStringLiteral("/t/1"); },
        pageLimitMs));

    // Brings the pane back from /t/1 to the start page. The count of one below shows that neither
    // the inner link nor this button went to the desktop.
    QTest::mouseClick(forum()->sBitBtn29, Qt::LeftButton);
    ASSERT_TRUE(waitForUrl(pane, forumBase() + u'/'));
    EXPECT_EQ(ShellOpen::recorded().size(), 1);
}

TEST_F(WebPages, TheNewsOfTheUpdateCheckShowsAndItsLinkOpensOnTheDesktop)
{
    StandIn::Reply reply;
    // Two of the fields return at the end of the test: 17 is stored under "info" when the window
    // closes, and promo is the topic that the tick hides.
    reply.body = ";TKN1;;;;;;Сервер на связи;17;0;;;test;promo";
    server.setReply(S::Main, QStringLiteral("base/update3.php"), reply);
    // The page opens with a comment that holds an address, and newsLink is expected to take
    // exactly that. The body is a single block 100 pixels high without margin, which fixes the
    // content height used in the placement check.
    StandIn::Reply page;
    page.body = "<!-- " + mainBase().toUtf8() +
                "/news/5 -->\n<!DOCTYPE html><html><body style=\"margin:0\">"
                "<div style=\"height:100px\">Новость</div></body></html>";
    server.setReply(S::Main, QStringLiteral("info.html"), page);
    // Fills in the address of the update check by hand, with a Cyrillic user name that
    // FullyEncoded turns into plain ASCII.
    form1()->state().updateCheckUrl =
        UpdateCheck::address(QStringLiteral("Анна"), TForm1::AntiCache())
            .toString(QUrl::FullyEncoded);
    // Calls the timer's handler directly, so the test does not wait for the interval. The check,
    // the page fetch and the window all follow from this call.
    h->forms().form3->Timer5Timer();

    ASSERT_TRUE(QTest::qWaitFor([&] { return news()->isVisible(); }, pageLimitMs));
    EXPECT_FALSE(news()->isModal());
    EXPECT_TRUE(
        waitForUrl(news()->WebBrowser1, mainBase() + QStringLiteral("/info.html?07032024090503")));
    EXPECT_EQ(news()->newsLink, mainBase() + QStringLiteral("/news/5"));
    EXPECT_EQ(targetsAt(S::Main).count(QStringLiteral("/info.html?07032024090503")), 1)
        << "the page is fetched once, then shown from its text";
    // A short page gives the least height, the window placed on the main window's screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return news()->height() == 350; }, pageLimitMs))
        << news()->height();
    // The expected top is relative to the screen, so the screen's own top is added. y() counts
    // from the window frame while height() leaves the frame out; the difference goes in as
    // frameExtra.
    const QRect screen = form1()->screen()->geometry();
    const int frameExtra = news()->frameGeometry().height() - news()->height();
    EXPECT_EQ(news()->y(),
              screen.top() + NewsPage::newsGeometry(100, screen.height(), frameExtra).top);

    QTest::mouseClick(news()->sBitBtn1, Qt::LeftButton);
    EXPECT_EQ(ShellOpen::recorded(), QList<QUrl>{QUrl(mainBase() + QStringLiteral("/news/5"))});

    news()->sCheckBox1->setChecked(true);
    // Starting from an empty list makes the result exactly ";promo", with nothing left from
    // settings loaded earlier.
    form1()->state().settings.hiddenInfoTopics.clear();
    // Esc typed while the page has the focus, as after a click into it.
    QApplication::setActiveWindow(news());
    // Waits until the page can take a click; the click then has to bring the focus into the
    // engine's widget before Esc is sent.
    ASSERT_TRUE(waitForDocument(news()->WebBrowser1));
    clickPage(news()->WebBrowser1, QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::focusWidget() == news()->WebBrowser1->view()->focusProxy(); },
        pageLimitMs));
    // Sent to the engine's own widget, not to the window, so the window closes only if Esc gets
    // out of the page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !news()->isVisible(); }, pageLimitMs));
    EXPECT_EQ(ProgramKey().readString(QStringLiteral("info")), QStringLiteral("17"));
    EXPECT_EQ(form1()->state().settings.hiddenInfoTopics, u";promo");
    // The pane is emptied on closing, so the old news does not stay loaded behind a hidden window.
    EXPECT_TRUE(waitForUrl(news()->WebBrowser1, QStringLiteral("about:blank")));
    EXPECT_TRUE(news()->sCheckBox1->isChecked()) << "the box keeps its state";
}

TEST_F(WebPages, ANewsPageThatDoesNotArriveShowsNoWindow)
{
    // A marker value: finding it unchanged afterwards shows that a failed fetch does not touch the
    // link of the news shown before.
    news()->newsLink = QStringLiteral("https://old.test/");
    news()->showNews(mainBase() + QStringLiteral("/missing.html"));
    // Checked without any wait, as showNews has made its request by the time it returns. The 200
    // ms style pause that follows is for the window, which must not appear.
    ASSERT_EQ(targetsAt(S::Main), QStringList{QStringLiteral("/missing.html")});
    QTest::qWait(100);
    EXPECT_FALSE(news()->isVisible());
    EXPECT_EQ(news()->newsLink, u"https://old.test/");
    EXPECT_EQ(news()->WebBrowser1->view(), nullptr);
}

TEST_F(WebPages, TheWeightMeasuresLabelOpensItsPageOnTheInformationTab)
{
    // The label sits in a window of its own, while the page has to open in the main window's
    // information tab.
    TForm10 *mixer = h->forms().form10;
    mixer->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mixer));
    QTest::mouseClick(mixer->lbl1, Qt::LeftButton);
    EXPECT_EQ(form1()->sPageControl1->currentWidget(), form1()->info);
    ASSERT_TRUE(
        waitForUrl(form1()->info->sWebBrowser1, mainBase() + QStringLiteral("/info/3.html")));
    // Opening the tab through the label loads only the label's page. The tab's usual start page,
    // /info/, must not be requested first.
    EXPECT_EQ(targetsAt(S::Main), QStringList{QStringLiteral("/info/3.html")});
    mixer->hide();
}

TEST_F(WebPages, TheMeasurementsHelpAndTheInformationPageLoadAtTheirFirstShow)
{
    clickTab(6);
    WebPane *help = form1()->measurements->sWebBrowser2;
    ASSERT_TRUE(waitForUrl(help, mainBase() + QStringLiteral("/info/zamer.html")));
    clickTab(10);
    ASSERT_TRUE(waitForUrl(form1()->info->sWebBrowser1, mainBase() + QStringLiteral("/info/")));
    // Each tab is shown a second time. The exact list below then proves one request per page, in
    // the order of the first shows.
    clickTab(6);
    clickTab(10);
    QTest::qWait(200);
    EXPECT_EQ(targetsAt(S::Main),
              (QStringList{QStringLiteral("/info/zamer.html"), QStringLiteral("/info/")}));
}

TEST_F(WebPages, CtrlTabStepsFromTheMeasurementsHelpPageThroughEveryTab)
{
    clickTab(6);
    WebPane *help = form1()->measurements->sWebBrowser2;
    ASSERT_TRUE(waitForUrl(help, mainBase() + QStringLiteral("/info/zamer.html")));
    ASSERT_TRUE(waitForDocument(help));
    // Puts the keyboard focus inside the page, where the engine could keep Ctrl+Tab for itself
    // instead of letting the tab widget have it.
    clickPage(help, QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::focusWidget() == help->view()->focusProxy(); }, pageLimitMs));

    QTabWidget *tabs = form1()->sPageControl1;
    // The expected steps begin at tab 6, the one in front, and use the real tab count instead of a
    // written number.
    EXPECT_EQ(TabSteps::press(tabs, Qt::Key_Tab, Qt::ControlModifier),
              TabSteps::expected(6, 1, tabs->count()));
}

TEST_F(WebPages, APageThatCannotBeReachedShowsANoteWithItsAddressAsALink)
{
    // A loopback port that nothing listens on: refused at once, nothing leaves the machine.
    QTcpServer probe;
    // With no port given the system picks a free one. Its number is read before the listener
    // closes, as it is needed for an address that refuses connections.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString closed = QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort());
    probe.close();
    // Written after the program has started but before the help pane first loads, so the pane must
    // look the address up when it loads. This base ends in a slash, and the address expected in
    // the note still has only one there.
    ProgramKey().writeString(ServerEndpoints::baseValueName(S::Main), closed);

    clickTab(6);
    WebPane *help = form1()->measurements->sWebBrowser2;
    const QString address = closed + QStringLiteral("info/zamer.html");
    // A pane may have no note at all until a load fails, hence the null check ahead of
    // isVisible().
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return help->note() && help->note()->isVisible(); }, pageLimitMs));
    EXPECT_FALSE(help->view()->isVisible());
    EXPECT_EQ(help->noteLink()->text(), address);
    QTest::mouseClick(help->noteLink(), Qt::LeftButton);
    EXPECT_EQ(ShellOpen::recorded(), QList<QUrl>{QUrl(address)});

    // The same pane shows the next page that loads.
    clickTab(9);
    WebPane *forumPane = forum()->WebBrowser1;
    ASSERT_TRUE(waitForUrl(forumPane, forumBase() + u'/'));
    EXPECT_FALSE(forumPane->note() && forumPane->note()->isVisible());
    // Sends the forum pane, which has just shown a good page, to the closed port, so that the
    // change from page to note and back is tested in one pane.
    forum()->url_text->setEditText(closed);
    QTest::mouseClick(forum()->sBitBtn27, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return forumPane->note() && forumPane->note()->isVisible(); },
                                pageLimitMs));
    EXPECT_EQ(forumPane->noteLink()->text(), closed);
    QTest::mouseClick(forum()->sBitBtn33, Qt::LeftButton); // "Форум программы"
    // No null check is needed here: the failure above has already created the note.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !forumPane->note()->isVisible(); }, pageLimitMs));
    EXPECT_TRUE(forumPane->view()->isVisible());
}

/** The news window's close, on a program whose panes stay links (no engine). */
class NewsClose : public ::testing::Test
{
protected:
    // A member by value, so every test in this fixture starts with a fresh program and the default
    // panes.
    Harness h;
};

TEST_F(NewsClose, TheStoreKeepsTheLastNewsAndATickedTopicIsHidden)
{
    // Every case starts with "16" stored and ";old" hidden. A news id of 17 replaces the stored
    // one whether or not the box is ticked; only the tick adds ";promo"; an empty id leaves 16 in
    // place.
    const struct {
        bool ticked;
        const char *lastInfoId;
        const char *info;
        const char *topics;
    } cases[] = {
        {true, "17", "17", ";old;promo"},
        {false, "17", "17", ";old"},
        {false, "", "16", ";old"},
    };
    TForm26 *form = h.forms().form26;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lastInfoId);
        // The form and the state are shared by all cases, so each round sets every value it
        // depends on instead of relying on the round before.
        ProgramKey().writeString(QStringLiteral("info"), QStringLiteral("16"));
        AppState &state = h.form1()->state();
        state.settings.hiddenInfoTopics = QStringLiteral(";old");
        state.infoTopic = QStringLiteral("promo");
        state.lastInfoId = QString::fromLatin1(c.lastInfoId);
        form->sCheckBox1->setChecked(c.ticked);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        // The stored id and the topics are compared right after this call, so closing has to write
        // both before it returns.
        form->close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(ProgramKey().readString(QStringLiteral("info")), QString::fromLatin1(c.info));
        EXPECT_EQ(state.settings.hiddenInfoTopics, QString::fromLatin1(c.topics));
    }
}

TEST_F(NewsClose, OnlyAWebAddressIsOpened)
{
    TForm26 *form = h.forms().form26;
    // The refused ones are a wrong scheme, a script, an https address without a host, a local file
    // and an address with a space in it. The good one comes last, so the refusals before it must
    // not stop later links.
    for (const char *link : {"ftp://a.test/x", "javascript:alert(1)", "https://", "file:///etc/x",
                             "https://a.test/ b", "https://a.test/n"}) {
        form->newsLink = QString::fromLatin1(link);
        form->sBitBtn1Click();
    }
    EXPECT_EQ(ShellOpen::recorded(), QList<QUrl>{QUrl(QStringLiteral("https://a.test/n"))});
}

} // namespace
