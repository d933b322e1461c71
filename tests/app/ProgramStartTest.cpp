/*
 * Drives the whole program through Harness, first its start and then what a take-over saves or
 * reports. Tests that declare a Harness directly find the forms and tabs already built. Those that
 * use Harness::startLater prepare the environment and the disk first and call start themselves, so
 * they can look at the state in between. Answers are queued in DialogService before the step that
 * asks, and its list of requests is read afterwards.
 */
#include "app/widgets/DialogService.h"
#include "nutrition/MealsPage.h"
#include "shell/ProfilePage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "shell/TForm28.h"
#include "shell/TForm3.h"
#include "tests/support/ComboItems.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"
#include "tests/support/WhileModal.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

/** Runs seen once, at the first paint event the widget is sent, before it paints. */
class FirstPaint : public QObject
{
public:
    // Installing the filter gives the widget no ownership of this object. It has to live until the
    // paint it waits for, and so does whatever the callback captures by reference.
    FirstPaint(QWidget *widget, std::function<void()> seen)
        : m_seen(std::move(seen))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // The callback is taken out of m_seen before it runs, so a paint event delivered while it
        // is running cannot start it a second time.
        if (event->type() == QEvent::Paint && m_seen)
            std::exchange(m_seen, nullptr)();
        // False passes the event on, so the widget still paints as usual.
        return false;
    }

private:
    std::function<void()> m_seen;
};

} // namespace

TEST(ProgramStart, CreatesEveryFormOnceInItsOrderHidden)
{
    Harness h;
    // The start dialog comes first: the program's own start shows it before the rest is built.
    const QStringList expected = {
        QStringLiteral("Form3"),  QStringLiteral("Form2"),  QStringLiteral("Form5"),
        QStringLiteral("Form18"), QStringLiteral("Form19"), QStringLiteral("Form6"),
        QStringLiteral("Form10"), QStringLiteral("Form14"), QStringLiteral("Form12"),
        QStringLiteral("Form15"), QStringLiteral("Form16"), QStringLiteral("Form17"),
        QStringLiteral("Form22"), QStringLiteral("Form7"),  QStringLiteral("Form24"),
        QStringLiteral("Form26"), QStringLiteral("Form28"), QStringLiteral("Form29"),
        QStringLiteral("Form30"), QStringLiteral("Form31"), QStringLiteral("Form32"),
        QStringLiteral("Form33"), QStringLiteral("Form35"), QStringLiteral("Form34"),
        QStringLiteral("Form21")};
    QStringList created;
    // Qt keeps children in the order they were added, so the direct children come out in order of
    // creation. Dialogs nested deeper are left out.
    for (QDialog *d : h.form1()->findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
        created << d->objectName();
        EXPECT_FALSE(d->isVisible()) << d->objectName().toStdString();
    }
    // Comparing the whole lists catches a missing, doubled, additional or misplaced form at once.
    EXPECT_EQ(created, expected);
}

TEST(ProgramStart, MainWindowHasElevenTabsInOrder)
{
    Harness h;
    auto *tabs = h.form1()->findChild<QTabWidget *>(QStringLiteral("sPageControl1"));
    // Stops here if the lookup failed, because the loop below dereferences the pointer.
    ASSERT_NE(tabs, nullptr);
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Профиль"), QStringLiteral("Приемы пищи"),
                                     QStringLiteral("Статистика"), QStringLiteral("Продукты"),
                                     QStringLiteral("Сжигатель"), QStringLiteral("Тренировки"),
                                     QStringLiteral("Замеры"), QStringLiteral("Фотоотчеты"),
                                     QStringLiteral("Показания"), QStringLiteral("Форум"),
                                     QStringLiteral("Информация")}));
}

TEST(ProgramStart, DialogCaptions)
{
    Harness h;
    EXPECT_EQ(h.forms().form3->windowTitle(), QStringLiteral("Virozedoror eduvoza Вомо - 4.60"));
    EXPECT_EQ(h.forms().form21->windowTitle(), QStringLiteral("Настройки"));
}

// The program's own start: the dialog is on the screen before the tabs are built, and what a
// person does in it finds the whole program.
TEST(ProgramStart, TheStartDialogPaintsBeforeTheTabsAndItsLogInFindsThemBuilt)
{
    auto h = Harness::startLater();
    // With this set, start() returns with the start dialog made but no tabs and no Form21. It must
    // be set before start().
    h->environment().restAfterStartDialog = true;
    // A profile is a folder under the data root. Both exist before the start, so that the lists
    // can show them.
    QDir().mkpath(h->dataRoot() + QStringLiteral("Анна"));
    QDir().mkpath(h->dataRoot() + QStringLiteral("Борис"));
    h->start();
    TForm1 *f = h->form1();
    TForm3 *form3 = h->forms().form3;
    ASSERT_NE(form3, nullptr);
    EXPECT_EQ(f->sPageControl1->count(), 0);
    EXPECT_TRUE(h->forms().form21.isNull());

    // Starts at -1 to tell "never painted" from "painted with no tabs": the check at the end
    // accepts 0 only, and 11 would mean the paint came too late.
    int tabsAtFirstPaint = -1;
    const FirstPaint watch(form3, [&] { tabsAtFirstPaint = f->sPageControl1->count(); });
    f->showStartDialog = [form3] { form3->exec(); };
    // Registered before the window is shown, because exec() blocks inside show() until the dialog
    // is finished.
    whileModal(form3, [&] {
        // qWaitFor keeps processing events, which lets the rest of the program be built while the
        // dialog is open.
        const bool built = QTest::qWaitFor([&] { return f->sPageControl1->count() == 11; });
        const bool focused = QApplication::focusWidget() == form3->sComboBox1;
        if (!built || !focused) {
            ADD_FAILURE() << "tabs built: " << built << ", the profile box focused: " << focused;
            // The dialog must be closed on failure too, or exec() would not return and the test
            // would hang.
            form3->done(QDialog::Rejected);
            return;
        }
        // The lists the dialog fills as it opens are filled once they are built.
        const QStringList both{QStringLiteral("Анна"), QStringLiteral("Борис")};
        EXPECT_EQ(comboItems(h->forms().form28->sComboBox1), both);
        EXPECT_EQ(comboItems(f->profile->sComboBox30), both);
        // Selects the text already in the box, so the typed name replaces it. The keys go to
        // whichever widget has the focus, hence the check above.
        pressToFocus(Qt::Key_A, Qt::ControlModifier);
        typeToFocus(QStringLiteral("Анна"));
        pressToFocus(Qt::Key_Return);
    });
    f->show();

    EXPECT_EQ(tabsAtFirstPaint, 0);
    EXPECT_FALSE(form3->isVisible());
    EXPECT_FALSE(f->state().noProfileLoaded);
    EXPECT_EQ(f->state().profileName, QStringLiteral("Анна"));
    EXPECT_EQ(f->sPageControl1->currentWidget(), f->meals) << "the first show asked for it";
    EXPECT_FALSE(h->forms().form21.isNull());
    f->hide();
}

TEST(ProgramStart, AProfileNamedOnTheCommandLineLogsInEvenBeforeTheDialogPainted)
{
    auto h = Harness::startLater();
    h->environment().restAfterStartDialog = true;
    h->environment().arguments = {QStringLiteral("Анна")};
    // The window is never shown in this test, so the log-in arrives while the tabs are still
    // unbuilt.
    h->start();
    // The dialog never listed the profiles: the name is new to it.
    DialogService::queue(DialogService::Answer::ok());
    TForm1 *f = h->form1();
    EXPECT_EQ(f->sPageControl1->count(), 0);

    // The start dialog's timer logs in on its own a second after it was made.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->state().noProfileLoaded; }, 5000));
    EXPECT_EQ(f->state().profileName, QStringLiteral("Анна"));
    EXPECT_EQ(f->sPageControl1->count(), 11);
    EXPECT_FALSE(h->forms().form21.isNull());
    f->hide();
}

TEST(TakeOver, SavesTheOpenProfileOnlyForTheRequestValueOne)
{
    Harness h;
    const QDate day(2026, 12, 16);
    h.openProfile(QStringLiteral("Анна"), day);
    // One entry is enough for redact.csv to be written. The list behind fats.ini is left empty.
    h.form1()->state().baseEdits = {QStringLiteral("Яблоко;1;1;10;55;35;;")};

    // The refused value goes first: after a save the day file would exist and a refusal could not
    // be seen.
    h.form1()->WMCopyData(2);
    EXPECT_FALSE(QFile::exists(h.dayFile(day)));

    h.form1()->WMCopyData(1);
    EXPECT_TRUE(QFile::exists(h.dayFile(day)));
    EXPECT_TRUE(QFile::exists(h.dataRoot() + QStringLiteral("data/redact.csv")));
    EXPECT_FALSE(QFile::exists(h.dataRoot() + QStringLiteral("data/fats.ini")))
        << "an empty list leaves its file alone";
}

TEST(TakeOver, WritesNothingWhileTheStartDialogWaits)
{
    Harness h;
    h.openProfile(QStringLiteral("Анна"), QDate(2026, 12, 16));
    // Put back by hand while the profile's data is still in memory, so there is something to save
    // and only this flag forbids it.
    h.form1()->state().noProfileLoaded = true;
    h.form1()->state().baseEdits = {QStringLiteral("Яблоко;1;1;10;55;35;;")};
    h.form1()->endSession();
    // Looks at the whole folder, so a settings or questionnaire file would fail the test as well
    // as a day file.
    EXPECT_EQ(QDir(h.dataRoot() + QStringLiteral("Анна")).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(h.dataRoot() + QStringLiteral("data/redact.csv")));
}

TEST(TakeOver, WhatTheEndedCopyCouldNotSaveIsShownBeforeTheLogIn)
{
    const QString error =
        QStringLiteral("Не удалось записать файл /d/Анна/settings.ini: Нет места на диске");
    std::unique_ptr<Harness> h = Harness::startLater();
    h->environment().handedOverError = error;
    h->start();
    // Holds the number of requests at the moment the log-in opens. 1 means the error was already
    // shown, 0 that it came too late, and -1 that the log-in never opened.
    qsizetype shownBeforeLogIn = -1;
    h->form1()->showStartDialog = [&] { shownBeforeLogIn = DialogService::requests().size(); };
    // Queued before show(), since the message is asked for during that call.
    DialogService::queue(DialogService::Answer::ok());
    h->form1()->show();
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Error);
    EXPECT_EQ(DialogService::requests().at(0).text,
              QStringLiteral("Предыдущая копия программы перед выходом не смогла сохранить "
                             "данные:\n") +
                  error);
    EXPECT_EQ(shownBeforeLogIn, 1);

    // Told once: a later showing of the window says nothing.
    h->form1()->hide();
    h->form1()->show();
    EXPECT_EQ(DialogService::requests().size(), 1);
    h->form1()->hide();
}
