/*
 * Drives the export, import, forum-text and print commands of a training page through clicks and
 * menu actions, then checks the bytes, clipboard text, dialogs and opened files that result. The
 * fixture opens a profile on a fixed day, shows the window and records shell opens instead of
 * judging them by eye. A test queues dialog answers before the action, in the order the dialogs
 * will ask for them. Two grids are involved: trenka, the diary of the day, and TrenPlan, the named
 * program, on separate pages of sPageControl2.
 */
#include "fitness/TrainingExports.h"

#include "app/core/AppState.h"
#include "app/core/Codec1251.h"
#include "app/core/StringGrid.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/ShellOpen.h"
#include "app/widgets/StringGridView.h"
#include "fitness/TrainingEdits.h"
#include "fitness/TrainingPage.h"
#include "shell/TForm1.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// dayFile() spells this date as 05.03.2024.txt, so the two must change together.
const QDate day(2024, 3, 5);

// Eleven columns, numbered 0 to 10, with a semicolon after the last one too. Column 8 has no
// title, which gives the two semicolons in a row.
const QByteArray diaryHeaderLine =
    "№;Упражнение;1 подход;2 подход;3 подход;4 подход;5 подход;6 подход;;Комментарий;PRO "
    "тренинг;";

class TrainingExporting : public ::testing::Test
{
protected:
    // Clicks need an exposed window, so recording starts after the wait; if the wait fails, the
    // test body is skipped but TearDown still runs.
    void SetUp() override
    {
        h.openProfile(QStringLiteral("Анна"), day);
        f()->show();
        f()->sPageControl1->setCurrentWidget(t());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f()));
        ShellOpen::startRecording();
    }

    // The recorder and the clipboard outlive the fixture, so both are reset here to keep one
    // test's results out of the next.
    void TearDown() override
    {
        ShellOpen::stopRecording();
        QGuiApplication::clipboard()->clear();
    }

    TForm1 *f() const { return h.form1(); }
    TrainingPage *t() const { return h.form1()->training; }
    TrainingExports *x() const { return t()->exports; }
    ProfileSettings &settings() const { return h.form1()->state().settings; }
    QString dir() const { return h.dataRoot() + QStringLiteral("Анна/training2/"); }
    QString dayFile() const { return dir() + QStringLiteral("05.03.2024.txt"); }
    QString target(const char *name) const { return h.root() + u'/' + QString::fromUtf8(name); }

    // Setting the edit text alone does not load a program, so the change handler is called by
    // hand.
    void choose(const QString &name)
    {
        t()->sComboBox7->setEditText(name);
        t()->sComboBox7Change();
    }

    // The first row fills all eleven columns and the second stops after three. Files made from it
    // must pad the short row: "2;Планка;1 мин" is followed by nine semicolons, eight for the empty
    // cells and one to close the line.
    void diaryRows()
    {
        t()->trenka->setDataRows(
            {utf8({"1", "Жим лёжа", "50x10", "52,5x8", "", "", "", "", "", "", "DS Дроп-сеты"}),
             utf8({"2", "Планка", "1 мин"})});
    }

    static QStringList texts(const QList<DialogService::Request> &requests)
    {
        QStringList list;
        for (const DialogService::Request &r : requests)
            list << r.text;
        return list;
    }

    Harness h;
};

} // namespace

TEST_F(TrainingExporting, DiaryExportInEitherEncoding)
{
    t()->sPageControl2->setCurrentIndex(1);
    diaryRows();
    // The comma in 52,5x8 stays as it is because the fields are parted by semicolons.
    const QByteArray expected =
        crlfFile({diaryHeaderLine, "1;Жим лёжа;50x10;52,5x8;;;;;;;DS Дроп-сеты;",
                  "2;Планка;1 мин;;;;;;;;;"});

    settings().exportEncoding = 1;
    // Two dialogs follow the click: the file choice and the question whether to open the result.
    // Ok to the second must lead to a recorded open.
    DialogService::queue(DialogService::Answer::file(target("diary.csv")));
    DialogService::queue(DialogService::Answer::ok());
    QTest::mouseClick(x()->sBitBtn68, Qt::LeftButton);
    EXPECT_EQ(readBytes(target("diary.csv")), expected);
    EXPECT_EQ(texts(DialogService::requests()).last(),
              QStringLiteral("Экспорт завершен, открыть файл?"));
    EXPECT_EQ(ShellOpen::recorded(), QList<QUrl>{QUrl::fromLocalFile(target("diary.csv"))});
    EXPECT_TRUE(QFile::exists(dayFile())) << "the training is saved first";

    settings().exportEncoding = 0;
    // This name has no extension, yet the result is read from diary.csv. It also replaces the
    // first export, so the bytes checked next can come from the second click alone.
    DialogService::queue(DialogService::Answer::file(target("diary")));
    DialogService::queue(DialogService::Answer::cancel());
    QTest::mouseClick(x()->sBitBtn68, Qt::LeftButton);
    const QByteArray ansi = readBytes(target("diary.csv"));
    // In UTF-8 this sign takes three bytes, E2 84 96, so a single B9 at the very start shows both
    // the encoding and that nothing precedes the header.
    EXPECT_TRUE(ansi.startsWith("\xB9;")) << "no byte-order mark, \"№\" in Windows-1251";
    EXPECT_TRUE(ansi.contains("\xC6\xE8\xEC \xEB\xB8\xE6\xE0")) << "Жим лёжа";
    // The one entry is left over from the first export; a second would mean that Cancel had opened
    // the file.
    EXPECT_EQ(ShellOpen::recorded().size(), 1) << "Cancel opens nothing";
}

TEST_F(TrainingExporting, ProgramExportIsTheProgramsOwnFile)
{
    choose(QStringLiteral("Сила"));
    t()->TrenPlan->setDataRows({utf8({"1", "Жим лёжа", "50x10"}), utf8({"2", "Присед", "60x8"})});
    // The old content is longer than the two-row program, so a write that did not cut the file
    // short would leave a tail of x bytes.
    writeBytes(target("old.csv"), QByteArray(5000, 'x'));
    // The encoding setting must make no difference here: under both values the exported copy
    // equals the program's own file byte for byte.
    for (int encoding : {0, 1}) {
        settings().exportEncoding = encoding;
        DialogService::queue(DialogService::Answer::file(target("old.csv")));
        DialogService::queue(DialogService::Answer::cancel());
        QTest::mouseClick(x()->sBitBtn52, Qt::LeftButton);
        const QByteArray program = readBytes(dir() + QStringLiteral("Сила.csv"));
        // Without this stop, two empty results would compare as equal and the test would pass for
        // nothing.
        ASSERT_FALSE(program.isEmpty());
        EXPECT_EQ(readBytes(target("old.csv")), program) << "encoding " << encoding;
    }

    // Requests pile up over the whole test, so the count taken here lets mid() pick out those of
    // the next click.
    const qsizetype before = DialogService::requests().size();
    // The folder does not exist, so the write fails. The two requests are then the file choice and
    // the error, and the queued Ok closes the error rather than agreeing to open a file.
    DialogService::queue(DialogService::Answer::file(target("no/such/folder/p.csv")));
    DialogService::queue(DialogService::Answer::ok());
    QTest::mouseClick(x()->sBitBtn52, Qt::LeftButton);
    const QList<DialogService::Request> shown = DialogService::requests().mid(before);
    ASSERT_EQ(shown.size(), 2) << "a failed write asks nothing";
    EXPECT_EQ(shown.at(1).kind, DialogService::Kind::Error);
}

TEST_F(TrainingExporting, WithoutAProgramNameOnlyAHint)
{
    choose(QString());
    for (QPushButton *button : {x()->sBitBtn52, x()->sBitBtn56}) {
        // A hint left by the first button would satisfy the check for the second, so it is hidden
        // before the click.
        QToolTip::hideText();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(QToolTip::text(), QStringLiteral("Введите название тренировки"))
            << button->objectName().toStdString();
    }
    EXPECT_TRUE(DialogService::requests().isEmpty()) << "no file dialog";
}

TEST_F(TrainingExporting, ProgramImportBecomesTheCurrentProgram)
{
    // The numbers 5 and 7 and the blank middle row test renumbering. A row's number is its
    // position, so the third row gets 3; the blank row keeps its place in the grid without a
    // number and is left out of the saved file. The lines also lack the closing semicolon, which
    // saving adds.
    const QList<QByteArray> lines = {"5;Присед;60x10;;;;;;X;коммент;SS Суперсеты", ";;;;;;;;;;",
                                     "7;Жим;50x10;;;;;;;;"};
    const QByteArray utf8 = crlfFile(lines);
    const QByteArray expected =
        crlfFile({"1;Присед;60x10;;;;;;X;коммент;SS Суперсеты;", "3;Жим;50x10;;;;;;;;;"});
    // The same lines in Windows-1251. Nothing tells the import which encoding it gets, so it has
    // to find out from the bytes.
    QByteArray ansi;
    for (const QByteArray &l : lines)
        ansi += Codec1251::encode(QString::fromUtf8(l)) + "\r\n";
    for (const QByteArray &bytes : {utf8, ansi}) {
        choose(QStringLiteral("Сила"));
        writeBytes(target("import.csv"), bytes);
        DialogService::queue(DialogService::Answer::file(target("import.csv")));
        QTest::mouseClick(x()->sBitBtn56, Qt::LeftButton);
        EXPECT_EQ(column(*t()->TrenPlan, 0),
                  (QStringList{QStringLiteral("1"), QString(), QStringLiteral("3")}));
        // No save is called in this test: the import click itself writes the program file.
        EXPECT_EQ(readBytes(dir() + QStringLiteral("Сила.csv")), expected);
    }
}

// A diary export begins with a header line and a program file does not. Each is imported on the
// other side, so the header must be dropped in one direction and the first exercise kept in the
// other.
TEST_F(TrainingExporting, DiaryAndProgramFilesCrossOver)
{
    t()->sPageControl2->setCurrentIndex(1);
    diaryRows();
    settings().exportEncoding = 1;
    DialogService::queue(DialogService::Answer::file(target("diary.csv")));
    DialogService::queue(DialogService::Answer::cancel());
    QTest::mouseClick(x()->sBitBtn68, Qt::LeftButton);

    t()->sPageControl2->setCurrentIndex(0);
    // The import is stored under this name, and the second half of the test reads that file back
    // into the diary.
    choose(QStringLiteral("Новая"));
    DialogService::queue(DialogService::Answer::file(target("diary.csv")));
    QTest::mouseClick(x()->sBitBtn56, Qt::LeftButton);
    EXPECT_EQ(column(*t()->TrenPlan, 1),
              (QStringList{QStringLiteral("Жим лёжа"), QStringLiteral("Планка")}))
        << "the diary's header line is no exercise";
    EXPECT_EQ(column(*t()->TrenPlan, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    t()->sPageControl2->setCurrentIndex(1);
    // The diary is emptied so that the exercises found afterwards must have come from the import.
    t()->trenka->setDataRows({});
    DialogService::queue(DialogService::Answer::file(dir() + QStringLiteral("Новая.csv")));
    QTest::mouseClick(x()->sBitBtn69, Qt::LeftButton);
    EXPECT_EQ(column(*t()->trenka, 1),
              (QStringList{QStringLiteral("Жим лёжа"), QStringLiteral("Планка")}))
        << "a program's first exercise is kept";
    // cell() takes the column first and then the row; row 0 is the header, which the import must
    // leave alone.
    EXPECT_EQ(t()->trenka->cell(0, 0), QStringLiteral("№"));
    EXPECT_EQ(t()->trenka->cell(1, 0), QStringLiteral("Упражнение"));
    const QByteArray saved = readBytes(dayFile());
    EXPECT_TRUE(saved.contains("1;Жим лёжа;50x10;52,5x8;;;;;;;DS Дроп-сеты;\r\n"));
    EXPECT_TRUE(saved.contains("2;Планка;1 мин;;;;;;;;;\r\n"));
}

TEST_F(TrainingExporting, AnUnreadableImportChangesNothing)
{
    t()->sPageControl2->setCurrentIndex(1);
    diaryRows();
    DialogService::queue(DialogService::Answer::file(target("missing.csv")));
    // This answers the error message that follows the choice of a file that does not exist.
    DialogService::queue(DialogService::Answer::ok());
    QTest::mouseClick(x()->sBitBtn69, Qt::LeftButton);
    EXPECT_EQ(DialogService::requests().last().kind, DialogService::Kind::Error);
    EXPECT_EQ(t()->trenka->cell(1, 2), QStringLiteral("Планка"));
}

TEST_F(TrainingExporting, ForumTextFromTheProgramMenu)
{
    // The link in the forum text is built from this stored value, with a slash added at the end.
    ProgramKey().writeString(QStringLiteral("mainserver"), QStringLiteral("https://main.example"));
    choose(QStringLiteral("Сила"));
    t()->TrenPlan->setDataRows({utf8({"1", "Жим лёжа", "50x10"})});
    settings().sCheckBox9 = false;

    StringGridView *view = t()->TrenPlanView;
    // Qt's index() takes the row before the column, the reverse of the grid's cell().
    const QRect cell = view->visualRect(view->model()->index(0, 1));
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, cell.center());
    QMenu *menu = t()->edits->PopupMenu4;
    if (!menu->isVisible()) {
        // The offscreen platform sends no context-menu event for a synthetic click.
        QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(),
                                view->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(view->viewport(), &event);
    }
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
    const QList<QAction *> actions = menu->actions();
    const qsizetype at = actions.indexOf(x()->N46);
    // indexOf() gives -1 for an absent action and 0 for the first one; above 0, the neighbour at -
    // 1 exists.
    ASSERT_GT(at, 0);
    EXPECT_EQ(actions.at(at - 1), t()->edits->N37);
    EXPECT_EQ(actions.at(at + 1), t()->edits->N50);
    DialogService::queue(DialogService::Answer::ok());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(x()->N46).center());

    // Nine of the eleven columns appear: the untitled column 8 and the technique column 10 are
    // left out. Empty sets still get a cell, so the columns stay aligned.
    EXPECT_EQ(
        QGuiApplication::clipboard()->text(),
        QStringLiteral(
            "[table][tr][td][b]№[/b][/td][td][b]Упражнение[/b][/td][td][b]1 подход[/b][/td]"
            "[td][b]2 подход[/b][/td][td][b]3 подход[/b][/td][td][b]4 подход[/b][/td]"
            "[td][b]5 подход[/b][/td][td][b]6 подход[/b][/td][td][b]Комментарий[/b][/td][/tr]"
            "[tr][td]1[/td][td]Жим лёжа[/td][td]50x10[/td][td][/td][td][/td][td][/td][td][/td]"
            "[td][/td][td][/td][/tr][/table]Тренировка составлена в программе "
            "[URL=https://main.example/]Virozedoror eduvoza Вомо [4.60][/URL]"));
    EXPECT_EQ(texts(DialogService::requests()).last(),
              QStringLiteral("Тренировка скопирована в буфер обмена (CTRL+V для вставки)."));
}

TEST_F(TrainingExporting, ForumTextOfTheDiaryAndOfNothing)
{
    t()->sPageControl2->setCurrentIndex(1);
    // The row has a name and a second set but no first set; the table row expected for it has no
    // cells at all.
    t()->trenka->setDataRows({utf8({"1", "Планка", "", "1 мин"})});
    DialogService::queue(DialogService::Answer::ok());
    QTest::mouseClick(x()->sBitBtn64, Qt::LeftButton);
    EXPECT_TRUE(
        QGuiApplication::clipboard()->text().contains(QStringLiteral("[/tr][tr][/tr][/table]")));
    EXPECT_EQ(texts(DialogService::requests()).last(),
              QStringLiteral("Тренировка скопирована в буфер обмена, теперь ее можно вставить "
                             "в сообщение на форуме."));

    // Known text is put on the clipboard so that the refusal for an empty list can be seen to
    // leave it untouched.
    QGuiApplication::clipboard()->setText(QStringLiteral("прежний текст"));
    t()->trenka->setDataRows({});
    DialogService::queue(DialogService::Answer::ok());
    x()->MenuItem11->trigger();
    EXPECT_EQ(texts(DialogService::requests()).last(), QStringLiteral("Список упражнений пуст!"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("прежний текст"));
}

TEST_F(TrainingExporting, ALongProgramPrintsOnSeveralPages)
{
    choose(QStringLiteral("Сила"));
    QList<QStringList> rows;
    // 120 rows are meant to overflow a single sheet, so the page count shows that printing carries
    // on past the first page.
    for (int i = 1; i <= 120; ++i)
        rows << QStringList{QString::number(i), QStringLiteral("Упражнение %1").arg(i)};
    t()->TrenPlan->setDataRows(rows);
    DialogService::queue(DialogService::Answer::printToFile(target("program.pdf")));
    QTest::mouseClick(x()->sBitBtn19, Qt::LeftButton);
    EXPECT_GT(pdfPageCount(target("program.pdf")), 1);
}
