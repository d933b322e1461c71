/*
 * Checks the windows around the main form: the help and the question asked when it closes, the
 * about window, the tutorial, and the icon on the top-level windows. Modal windows are driven
 * through whileShown, which sets a timer before the blocking call and does its work from inside
 * the window's event loop. Answers to questions are queued in DialogService beforehand, and opened
 * addresses are read back from the record in ShellOpen. The tutorial tests also watch the main
 * form, because tutorial steps switch its tabs.
 */
#include "app/TForm12.h"
#include "app/TForm24.h"
#include "app/TForm6.h"
#include "app/core/StringGrid.h"
#include "app/pictures/ProgramIcon.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/ShellOpen.h"
#include "nutrition/StatisticsPage.h"
#include "shell/ProfilePage.h"
#include "shell/TForm1.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// SetUp stores the two addresses that later checks expect: the about window shows both, and the
// tutorial's video button opens a page under siteurl. The harness is a member, so it already
// exists when they are written.
class ShellWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(ProgramKey().writeString(u"siteurl"_s, u"https://vomo.test/"_s), QString());
        ASSERT_EQ(ProgramKey().writeString(u"contactmail"_s, u"mail@vomo.test"_s), QString());
    }

    TForm1 *form1() const { return h.form1(); }
    TForm24 *tutorial() const { return h.forms().form24; }

    /** Opens a modal window through open and runs code while it is up. */
    static void whileShown(QDialog *window, const std::function<void()> &open,
                           const std::function<void()> &code)
    {
        // The timer's code refers to this local variable, so open has to block until the window is
        // closed and must not return while the timer is still waiting.
        bool ran = false;
        // A zero timer fires only when an event loop runs, here the one that open starts. It has
        // to be set first, because nothing after open runs until the window is gone.
        QTimer::singleShot(0, window, [&] {
            ran = true;
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(window->isModal());
            code();
            // The code may have closed the window itself. If it has not, reject ends the modal
            // loop, without which open would not return.
            if (window->isVisible())
                window->reject();
        });
        open();
        // Fails if open came back without running the loop, in which case none of the checks in
        // code took place.
        EXPECT_TRUE(ran);
    }

    Harness h;
};

} // namespace

TEST_F(ShellWindows, HelpHoldsTheDescriptionAndTheGuide)
{
    TForm6 *help = h.forms().form6;
    EXPECT_EQ(help->windowTitle(), u"Справка"_s);
    ASSERT_EQ(help->sPageControl1->count(), 2);
    EXPECT_EQ(help->sPageControl1->tabText(0), u"Описание"_s);
    EXPECT_EQ(help->sPageControl1->tabText(1), u"Краткое руководство"_s);
    EXPECT_EQ(help->sBitBtn1->text(), u"\u041E\u041A"_s) << "OK in Cyrillic letters";

    const QString description = help->sMemo1->toPlainText();
    // For n = 3 the pattern wants a line that starts with "3. " and ends with a question mark. The
    // multiline option lets ^ and $ match at each line, and the dot does not cross a line break,
    // so both ends must be on the same line.
    for (int n = 1; n <= 8; ++n) {
        const QRegularExpression question(u"^%1\\. .+\\?$"_s.arg(n),
                                          QRegularExpression::MultilineOption);
        EXPECT_TRUE(question.match(description).hasMatch()) << "question " << n;
    }
    // Together with the loop this fixes the number of questions at eight.
    EXPECT_FALSE(description.contains(u"\n9. "_s));
    // The figures are the ones the program computes with.
    for (const char16_t *figure : {u"Миффлина",
                                   u"9,99 × вес",
                                   u"6,25 × рост",
                                   u"4,92 × возраст",
                                   u"+ 5",
                                   u"− 161",
                                   u"1 — без учета",
                                   u"1,2",
                                   u"1,38",
                                   u"1,55",
                                   u"1,73",
                                   u"1,9",
                                   u"минус 20 %",
                                   u"плюс 20 %",
                                   u"1200 ккал для женщин",
                                   u"1500 ккал для мужчин",
                                   u"35 мл",
                                   u"60 %",
                                   u"меньше 16",
                                   u"до 18,5",
                                   u"до 24,99",
                                   u"до 30",
                                   u"до 35",
                                   u"до 40",
                                   u"40 и больше",
                                   u"1 ХЕ равна 12 г",
                                   u"60 минут",
                                   u"20/30/50",
                                   u"4/9/4"}) {
        // The figure is added to the message because the failed condition alone would not tell
        // which one is missing.
        EXPECT_TRUE(description.contains(QString::fromUtf16(figure)))
            << QString::fromUtf16(figure).toStdString();
    }
    const QString guide = help->sMemo2->toPlainText();
    for (const char16_t *topic :
         {u"Как пользоваться программой", u"Как добавить продукты в прием пищи",
          u"Проценты в приемах пищи и статистике"})
        EXPECT_TRUE(guide.contains(QString::fromUtf16(topic)));
}

// Closes the help in three ways: by its button, by Esc and by accept(). The list of requests keeps
// growing through the test, so the expected counts are 1, then 2, then still 2.
TEST_F(ShellWindows, ClosingTheHelpOffersTheTutorialUntilADayIsRecorded)
{
    TForm6 *help = h.forms().form6;
    DialogService::queue(DialogService::Answer::ok()); // Yes
    whileShown(
        help, [this] { form1()->N5->trigger(); }, [help] { help->sBitBtn1->click(); });
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().last().kind, DialogService::Kind::YesNo);
    EXPECT_EQ(DialogService::requests().last().text, u"Хотите пройти обучение?"_s);
    EXPECT_TRUE(tutorial()->isVisible());
    EXPECT_EQ(tutorial()->page(), 0);
    // Hidden again so that the check after the second closing shows what that closing did, not
    // what was left from the first.
    tutorial()->hide();

    DialogService::queue(DialogService::Answer::cancel()); // No, after Esc
    whileShown(
        help, [help] { help->exec(); }, [help] { QTest::keyClick(help, Qt::Key_Escape); });
    EXPECT_EQ(DialogService::requests().size(), 2);
    EXPECT_FALSE(tutorial()->isVisible());

    // One filled cell in the statistics grid is enough to count as a recorded day. No answer is
    // queued for the closing below, since no question may come.
    form1()->statistics->StringGrid2->setCell(0, 1, u"07.03.2024"_s);
    whileShown(
        help, [help] { help->exec(); }, [help] { help->accept(); });
    EXPECT_EQ(DialogService::requests().size(), 2) << "a recorded day asks nothing";
}

TEST_F(ShellWindows, EveryWindowWearsTheApple)
{
    // Both sides are brought to the same format, because QImage equality also takes the format
    // into account.
    const QImage apple = ProgramIcon::picture(32).convertToFormat(QImage::Format_ARGB32);
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Makes sure the list holds the known windows; with an empty list the loop would pass without
    // checking anything.
    ASSERT_TRUE(windows.contains(form1()));
    ASSERT_TRUE(windows.contains(h.forms().form12));
    for (const QWidget *window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_TRUE(window->windowIcon().pixmap(32, 32).toImage().convertToFormat(
                        QImage::Format_ARGB32) == apple);
    }
}

TEST_F(ShellWindows, TheIconTheBuildPaintedIsTheDrawingAtEverySize)
{
    for (const int size : ProgramIcon::sizes()) {
        SCOPED_TRACE(size);
        const QPixmap shipped = ProgramIcon::icon().pixmap(size, size);
        // QIcon may return a smaller pixmap than the one asked for, so the size is settled before
        // the pixels are compared.
        ASSERT_EQ(shipped.size(), QSize(size, size));
        EXPECT_TRUE(shipped.toImage().convertToFormat(QImage::Format_ARGB32) ==
                    ProgramIcon::picture(size).convertToFormat(QImage::Format_ARGB32));
    }
}

TEST_F(ShellWindows, AboutShowsTheVersionAndTheMakersAddresses)
{
    TForm12 *about = h.forms().form12;
    whileShown(
        about, [this] { form1()->N22->trigger(); },
        [about] {
            EXPECT_EQ(about->windowTitle(), u"О программе"_s);
            EXPECT_EQ(about->label19->text(), u"Virozedoror eduvoza Вомо 4.60"_s);
            EXPECT_EQ(about->sEdit1->text(), u"mail@vomo.test"_s);
            EXPECT_EQ(about->sEdit2->text(), u"https://vomo.test/"_s);
            EXPECT_TRUE(about->sEdit1->isReadOnly());
            EXPECT_TRUE(about->sEdit2->isReadOnly());
            EXPECT_FALSE(about->sBitBtn1->isEnabled()) << "until the server has answered";
            about->sBitBtn2->click();
            // click() does nothing on a disabled button, so the test enables it by hand in place
            // of the server's answer.
            about->sBitBtn1->setEnabled(true);
            about->sBitBtn1->click();
            // Esc closes the window here, so whileShown finds it hidden and skips its own reject.
            QTest::keyClick(about, Qt::Key_Escape);
            EXPECT_FALSE(about->isVisible());
        });
    // The record keeps the order of the clicks: sBitBtn2 opened the mail address first, then
    // sBitBtn1 the site.
    EXPECT_EQ(ShellOpen::recorded(),
              (QList<QUrl>{QUrl(u"mailto:mail@vomo.test"_s), QUrl(u"https://vomo.test/"_s)}));
}

TEST_F(ShellWindows, TutorialSitsAtTheLowerRightCornerOfTheWindow)
{
    form1()->show();
    const int menuBar = form1()->menuBar()->height();
    // Narrower than the tabs need, for the round figures.
    form1()->layout()->setSizeConstraint(QLayout::SetNoConstraint);
    form1()->setMinimumSize(0, 0);
    // The menu bar's height is added on top so that 680 pixels remain below it, whatever height
    // the style gives it.
    form1()->resize(1000, 680 + menuBar);
    form1()->move(100, 50);
    // The corner expected at the end is worked out from these figures, so the test stops if the
    // platform did not apply them.
    ASSERT_EQ(form1()->frameGeometry().topLeft(), QPoint(100, 50));
    ASSERT_EQ(form1()->size(), QSize(1000, 680 + menuBar));
    tutorial()->resize(420, 300);
    ASSERT_EQ(tutorial()->size(), QSize(420, 300));
    // Page 3 here and tab 9 below are starting points away from zero, so that the button's return
    // to page 0 and tab 0 shows as a change.
    tutorial()->showPage(3);

    form1()->sPageControl1->setCurrentIndex(9);
    form1()->profile->sBitBtn54->click();
    EXPECT_TRUE(tutorial()->isVisible());
    EXPECT_FALSE(tutorial()->isModal());
    EXPECT_TRUE(tutorial()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(tutorial()->page(), 0);
    EXPECT_EQ(form1()->sPageControl1->currentIndex(), 0);
    // From the left, 100 + 1000 - 420 = 680, which brings the right edges level. From the top, 450
    // + 300 puts the lower edge at 750, which is 700 below the top of the form.
    EXPECT_EQ(tutorial()->frameGeometry().topLeft(), QPoint(680, 450));
}

TEST_F(ShellWindows, TutorialStepsThroughItsPagesAndTheTabsTheyTalkAbout)
{
    // Listed in page order, so an index here is the same number that page() returns and showPage()
    // takes.
    const struct {
        const char16_t *title;
        const char16_t *heading;
    } pages[] = {
        {u"Шаг 1", u"Шаг 1. Заполнение профиля"},
        {u"Шаг 1.1", u"Шаг 1.1 Изменение лимита калорий"},
        {u"Шаг 2", u"Шаг 2. Приемы пищи"},
        {u"Шаг 2.1", u"Шаг 2.1 Приемы пищи"},
        {u"Шаг 2.2", u"Шаг 2.2. Приемы пищи"},
        {u"Шаг 3.", u"Шаг 3. Добавление новых продуктов в базу"},
        {u"Шаг 4.", u"Шаг 4. Сжигатель калорий"},
        {u"Заключение", u"Заключение"},
    };
    ASSERT_EQ(tutorial()->Notebook1->count(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        QWidget *page = tutorial()->Notebook1->widget(i);
        EXPECT_EQ(page->windowTitle(), QString::fromUtf16(pages[i].title));
        EXPECT_EQ(page->findChild<QLabel *>(u"heading"_s)->text(),
                  QString::fromUtf16(pages[i].heading));
        EXPECT_GT(page->findChild<QLabel *>(u"text"_s)->text().size(), 100);
    }
    EXPECT_EQ(tutorial()->sBitBtn1->text(), u"Следующий шаг >>"_s);
    EXPECT_EQ(tutorial()->sBitBtn2->text(), u"Назад"_s);
    EXPECT_EQ(tutorial()->sBitBtn3->text(), u"Видео на сайте"_s);

    form1()->sBitBtn54Click();
    // The tab expected after each step, indexed by the page being left: leaving page 4 shows page
    // 5 and tab 3. The last entry repeats 4 because page 7 switches no tab and the one from page 6
    // stays.
    const int tabs[] = {0, 1, 1, 1, 3, 4, 4};
    for (int from = 0; from < 7; ++from) {
        SCOPED_TRACE(from);
        ASSERT_EQ(tutorial()->page(), from);
        tutorial()->sBitBtn1->click();
        EXPECT_EQ(tutorial()->page(), from + 1);
        EXPECT_EQ(tutorial()->sLabel1->text(), QString::fromUtf16(pages[from + 1].title));
        EXPECT_EQ(form1()->sPageControl1->currentIndex(), tabs[from]);
    }
    tutorial()->sBitBtn1->click();
    EXPECT_FALSE(tutorial()->isVisible()) << "the last page closes";

    // Tab 9 is one that no step selects, so any switch made by the conclusion would be noticed.
    form1()->sPageControl1->setCurrentIndex(9);
    tutorial()->showPage(7);
    EXPECT_EQ(form1()->sPageControl1->currentIndex(), 9) << "the conclusion shows no tab";
    tutorial()->sBitBtn2->click();
    EXPECT_EQ(tutorial()->page(), 6);
    tutorial()->showPage(0);
    EXPECT_FALSE(tutorial()->sBitBtn2->isEnabled());
    // Calling the handler directly gets past the disabled button, which click() would not. The
    // handler itself has to stop at page 0 and not step to -1.
    tutorial()->sBitBtn2Click();
    EXPECT_EQ(tutorial()->page(), 0);

    tutorial()->sBitBtn3->click();
    // The expected address is the siteurl from SetUp with the page name added after its final
    // slash.
    EXPECT_EQ(ShellOpen::recorded(), QList<QUrl>{QUrl(u"https://vomo.test/video"_s)});

    form1()->N25->trigger();
    EXPECT_TRUE(tutorial()->isVisible());
}
