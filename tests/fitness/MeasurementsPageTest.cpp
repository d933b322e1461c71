/*
 * Drives the measurements page of the main window and compares the bytes of zamer.ini, the grid,
 * the chart and the recorded dialogs with expected values. The usual path is to write the file,
 * let the tab's show handler load it into the grid, act through handlers or mouse and key events,
 * and check the file or grid again. Answers are queued before the action that asks for them. The
 * hover value and the URL opener are static state, so the fixture resets them for its tests.
 */
#include "fitness/MeasurementsPage.h"

#include "app/core/StringGrid.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/ChartHover.h"
#include "app/widgets/ClickLabel.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DecimalSpinEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/ShellOpen.h"
#include "app/widgets/StringGridView.h"
#include "online/WebPane.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/AxisLabels.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/SmallScreen.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace {

const QDate today(2024, 1, 10);

// Grid positions in the helpers count as in StringGrid: row 0 is the header, column 0 the date, 1
// to 16 the values, 17 the deletion cell.
class MeasurementsPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.openProfile(QStringLiteral("Анна"), today);
        // NaN equals no number, so a value left by an earlier test cannot satisfy the hover check.
        ChartHover::lastValue() = std::numeric_limits<double>::quiet_NaN();
        ShellOpen::setOpener([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
    }
    // The lambda holds a pointer to the fixture, so it is replaced before the fixture is
    // destroyed.
    void TearDown() override { ShellOpen::setOpener({}); }

    MeasurementsPage *page() const { return h.form1()->measurements; }
    StringGrid *grid() const { return page()->StringGrid6; }
    QString zamer() const { return h.dataRoot() + QStringLiteral("Анна/zamer.ini"); }

    // Calling the show handler reads the new file into the grid, which would otherwise keep its
    // earlier rows.
    void writeZamer(const QList<QByteArray> &lines)
    {
        writeBytes(zamer(), crlfFile(lines));
        page()->sTabSheet2Show();
    }

    // Takes the grid column, counted from 1: edit(15) is valueEdits[14].
    DecimalSpinEdit *edit(int column) const { return page()->valueEdits[column - 1]; }

    // If the date is already in the grid the page asks first, so the answer has to be queued
    // before this call.
    void saveMeasurement(const QDate &date, std::initializer_list<std::pair<int, double>> values)
    {
        page()->sDateEdit2->setDate(date);
        // Edits keep their values after a save, so they are zeroed first. A zero is stored as an
        // empty field.
        for (DecimalSpinEdit *e : page()->valueEdits)
            e->setValue(0);
        for (const auto &[column, value] : values)
            edit(column)->setValue(value);
        page()->sBitBtn50Click();
    }

    // Presses the mouse on a data cell of the grid as a user does.
    void pressCell(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        StringGridView *view = page()->StringGrid6View;
        // The model has no header row: grid row 1 is model row 0.
        const QRect rect = view->visualRect(grid()->index(row - 1, col));
        QTest::mouseClick(view->viewport(), button, {}, rect.center());
    }

    // Needed before cell geometry or focus is used. The ASSERT inside leaves this helper, not the
    // calling test.
    void showPage()
    {
        h.form1()->show();
        h.form1()->sPageControl1->setCurrentWidget(page());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(h.form1()));
    }

    Harness h;
    QList<QUrl> opened;
};

} // namespace

TEST_F(MeasurementsPageTest, SavePutsTheNewDateOnTopOrAtTheEnd)
{
    for (bool top : {true, false}) {
        SCOPED_TRACE(top);
        // Written again on each pass, so the row of the first pass is gone and its date raises no
        // replace question.
        writeZamer({"05.01.2024;81;;;;;;;;;;;;;;;"});
        page()->sCheckBox4->setChecked(top);
        saveMeasurement(QDate(2024, 1, 10), {{1, 80.5}, {15, 72.3}});
        // Date plus 16 values, 17 fields: 80,5 is column 1, 72,3 is column 15 after 14 separators,
        // and the last separator leaves column 16 empty.
        const QByteArray added = "10.01.2024;80,5;;;;;;;;;;;;;;72,3;";
        const QByteArray old = "05.01.2024;81;;;;;;;;;;;;;;;";
        EXPECT_EQ(readBytes(zamer()), top ? crlfFile({added, old}) : crlfFile({old, added}));
        EXPECT_EQ(edit(1)->edit()->text(), QStringLiteral("80,5")) << "the edits keep their values";
    }
}

// A date identifies a row: after the confirmation the row is replaced in place, 80 becoming 79,
// and no second row appears. After a cancel the file and the grid stay.
TEST_F(MeasurementsPageTest, SavingADateAgainAsksBeforeReplacing)
{
    writeZamer({"10.01.2024;80;;;;;;;;;;;;;;;", "05.01.2024;81;;;;;;;;;;;;;;;"});
    const QByteArray before = readBytes(zamer());
    DialogService::queue(DialogService::Answer::cancel());
    saveMeasurement(QDate(2024, 1, 10), {{1, 79}});
    EXPECT_EQ(DialogService::requests().back().text,
              QStringLiteral("Замер за 10.01.2024 уже добавлен, заменить?"));
    EXPECT_EQ(readBytes(zamer()), before);
    EXPECT_EQ(grid()->cell(1, 1), QStringLiteral("80"));

    DialogService::queue(DialogService::Answer::ok());
    saveMeasurement(QDate(2024, 1, 10), {{1, 79}});
    EXPECT_EQ(readBytes(zamer()),
              crlfFile({"10.01.2024;79;;;;;;;;;;;;;;;", "05.01.2024;81;;;;;;;;;;;;;;;"}));
}

// The stored order differs from the grid's: the fourteenth name, N, heads column 15 and the
// fifteenth, O, heads column 14.
TEST_F(MeasurementsPageTest, NamesFromTheSettingsLineBecomeHeadersInColumnOrder)
{
    QStringList lines(98, QString());
    lines[31] = QStringLiteral("A;B;C;D;E;F;G;H;I;J;K;L;M;N;O;P;");
    writeBytes(h.dataRoot() + QStringLiteral("Анна/settings.ini"), crlfText(lines));
    h.form1()->loadsettings();
    QStringList headers;
    for (int c = 1; c <= 16; ++c)
        headers << grid()->cell(c, 0);
    EXPECT_EQ(headers.join(QString()), QStringLiteral("ABCDEFGHIJKLMONP"));
    EXPECT_GT(grid()->colWidth(14), 0);

    // nameCombos counts from 0 and nameChanged takes the column, so 13 and 14 mean the same
    // column.
    page()->nameCombos[13]->setEditText(QString());
    page()->nameChanged(14);
    EXPECT_EQ(grid()->colWidth(14), -1) << "an empty name hides its column";
}

// Hiding follows the name, not the data: columns 14 and 16 hold 1 and 3 here and are hidden all
// the same.
TEST_F(MeasurementsPageTest, DefaultNamesHideColumnsFourteenAndSixteenAndTheirLegend)
{
    writeZamer({"05.01.2024;;;;;;;;;;;;;;1;2;3"});
    showPage();
    page()->runNameHandlers();
    EXPECT_EQ(grid()->colWidth(14), -1);
    EXPECT_EQ(grid()->colWidth(16), -1);
    EXPECT_EQ(grid()->cell(15, 0), QStringLiteral("Мой вес"));
    EXPECT_GT(grid()->colWidth(15), 0);
    page()->loadZamerChart();
    const QList<QAbstractSeries *> series = page()->zamerChart->chart()->series();
    // Hidden columns have a series too, so the series index is the column minus 1: 13 and 15 are
    // hidden, 14 is the visible column 15.
    ASSERT_EQ(series.size(), 16);
    QLegend *legend = page()->zamerChart->chart()->legend();
    EXPECT_FALSE(legend->markers(series[13]).front()->isVisible());
    EXPECT_FALSE(legend->markers(series[15]).front()->isVisible());
    EXPECT_TRUE(legend->markers(series[14]).front()->isVisible());
}

// The direction alternates: the first click puts the newest date on top, the second the oldest.
// The rows start in neither order.
TEST_F(MeasurementsPageTest, HeaderClicksSortByDateAndTheDeleteColumnAsks)
{
    writeZamer({"05.01.2024;81;;;;;;;;;;;;;;;", "10.01.2024;80;;;;;;;;;;;;;;;",
                "01.12.2023;82;;;;;;;;;;;;;;;"});
    showPage();
    QHeaderView *header = page()->StringGrid6View->horizontalHeader();
    const QPoint dateHeader(header->sectionViewportPosition(0) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, dateHeader);
    EXPECT_EQ(column(*grid(), 0),
              (QStringList{QStringLiteral("10.01.2024"), QStringLiteral("05.01.2024"),
                           QStringLiteral("01.12.2023")}));
    // The order is saved at once. The literal is split because the hex escape would otherwise
    // swallow the digits of the date.
    EXPECT_TRUE(readBytes(zamer()).startsWith("\xEF\xBB\xBF"
                                              "10.01.2024;80;"));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, dateHeader);
    EXPECT_EQ(column(*grid(), 0).front(), QStringLiteral("01.12.2023"));

    DialogService::queue(DialogService::Answer::cancel());
    // Column 17 asks for deletion; after the second sort row 2 is the date with 81.
    pressCell(17, 2);
    EXPECT_EQ(DialogService::requests().back().text,
              QStringLiteral("Удалить замер от \"05.01.2024\"?"));
    EXPECT_EQ(grid()->RowCount(), 4);
    EXPECT_EQ(edit(1)->edit()->text(), QStringLiteral("81")) << "a cancelled deletion copies";

    DialogService::queue(DialogService::Answer::ok());
    pressCell(17, 2);
    EXPECT_EQ(column(*grid(), 0),
              (QStringList{QStringLiteral("01.12.2023"), QStringLiteral("10.01.2024")}));
    EXPECT_EQ(readBytes(zamer()),
              crlfFile({"01.12.2023;82;;;;;;;;;;;;;;;", "10.01.2024;80;;;;;;;;;;;;;;;"}));
}

// One unreadable date stops the sort with an error before the file or the toggle changes, so the
// next click keeps its direction.
TEST_F(MeasurementsPageTest, DateSortOverANonDateChangesNothing)
{
    writeZamer({"05.01.2024;81;;;;;;;;;;;;;;;", "вчера;80;;;;;;;;;;;;;;;"});
    const QByteArray before = readBytes(zamer());
    DialogService::queue(DialogService::Answer::ok());
    showPage();
    QHeaderView *header = page()->StringGrid6View->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    EXPECT_EQ(DialogService::requests().back().kind, DialogService::Kind::Error);
    EXPECT_EQ(readBytes(zamer()), before);
    EXPECT_FALSE(h.form1()->state().sortToggle);
}

TEST_F(MeasurementsPageTest, ExportThenImportRestoresTheFile)
{
    writeZamer({"10.01.2024;80,5;;;;;;;;;;;;;;72,3;", "05.01.2024;81;;;;;;;;;;;;;;;"});
    // Fills the header row, which the export writes as its first line.
    page()->runNameHandlers();
    const QByteArray original = readBytes(zamer());
    const QString csv = h.root() + QStringLiteral("/out.csv");
    // Answers are used in order: first the file to write, then the question whether to open it.
    DialogService::queue(DialogService::Answer::file(csv));
    DialogService::queue(DialogService::Answer::ok());
    page()->sBitBtn26Click();
    EXPECT_EQ(DialogService::requests().back().text,
              QStringLiteral("Экспорт завершен, открыть файл?"));
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(csv)});
    // Hidden columns 14 and 16 keep their places as empty names, so the values below do not shift.
    EXPECT_TRUE(readBytes(csv).startsWith(
        QStringLiteral("\uFEFFДата;Талия;Грудь;Живот;Шея;Ягодицы;Плечи;П. бицепс;Л. бицепс;П. "
                       "бедро;Л. бедро;П. голень;Л. голень;% жира;;Мой вес;;\r\n")
            .toUtf8()));

    // Other content shows that the import really brings the exported rows back, byte for byte.
    writeZamer({"01.01.2020;1;;;;;;;;;;;;;;;"});
    DialogService::queue(DialogService::Answer::file(csv));
    page()->sBitBtn31Click();
    EXPECT_EQ(readBytes(zamer()), original);
    EXPECT_EQ(grid()->cell(15, 0), QStringLiteral("Мой вес"));
}

// A header line alone holds no rows. Importing it must not replace the existing rows with nothing.
TEST_F(MeasurementsPageTest, ImportOfAFileWithoutMeasurementsChangesNothing)
{
    writeZamer({"05.01.2024;81;;;;;;;;;;;;;;;"});
    const QByteArray before = readBytes(zamer());
    const QString csv = h.root() + QStringLiteral("/one.csv");
    writeBytes(csv, crlfFile({"Дата;Талия;"}));
    DialogService::queue(DialogService::Answer::file(csv));
    DialogService::queue(DialogService::Answer::ok());
    page()->sBitBtn31Click();
    EXPECT_EQ(DialogService::requests().back().text, QStringLiteral("В файле нет замеров."));
    EXPECT_EQ(readBytes(zamer()), before);
    EXPECT_EQ(grid()->cell(0, 1), QStringLiteral("05.01.2024"));
}

// A cell that is empty or no number gives no point: column 1 has three points, column 2, with abc
// and two empty cells, none.
TEST_F(MeasurementsPageTest, ChartSkipsNonNumbersAndHoverShowsValueAndDate)
{
    writeZamer({"10.01.2024;80,5;;;;;;;;;;;;;;;", "05.01.2024;81;abc;;;;;;;;;;;;;;",
                "01.01.2024;80,56;;;;;;;;;;;;;;;"});
    showPage();
    page()->sPageControl5->setCurrentWidget(page()->sTabSheet21);
    QChart *chart = page()->zamerChart->chart();
    auto *waist = qobject_cast<QLineSeries *>(chart->series().at(0));
    auto *chest = qobject_cast<QLineSeries *>(chart->series().at(1));
    ASSERT_EQ(waist->count(), 3);
    EXPECT_EQ(waist->at(0).y(), 80.5);
    EXPECT_EQ(waist->at(1).y(), 81.0);
    EXPECT_EQ(chest->count(), 0);
    // The chart needs its layout before series values can be mapped to positions.
    QApplication::processEvents();

    // Maps the point from series to chart, scene and view, then sends a mouse move there and
    // returns the text shown.
    const auto hoverAt = [&](int index) {
        const QPointF inChart = chart->mapToPosition(waist->at(index), waist);
        const QPoint pos = page()->zamerChart->mapFromScene(chart->mapToScene(inChart));
        QMouseEvent move(QEvent::MouseMove, QPointF(pos),
                         page()->zamerChart->viewport()->mapToGlobal(QPointF(pos)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(page()->zamerChart->viewport(), &move);
        return page()->zamerChartHover->shownText();
    };
    EXPECT_EQ(hoverAt(0), QStringLiteral("80,5 (10.01.2024)"));
    // Cut, not rounded: 80,56 is shown as 80,5, while lastValue keeps the full number.
    EXPECT_EQ(hoverAt(2), QStringLiteral("80,5 (01.01.2024)"));
    EXPECT_EQ(ChartHover::lastValue(), 80.56);
}

TEST_F(MeasurementsPageTest, TheChartNamesTheMeasuredValuesOnlyAndReadsWhole)
{
    QList<QByteArray> lines;
    // Thirty weekly rows, the oldest 29 * 7 = 203 days back. Columns 1, 13 and 15 are filled,
    // which gives the three legend names; the other series must stay out of the legend.
    for (int i = 0; i < 30; ++i) {
        QStringList fields(17);
        fields[0] = today.addDays(-7 * i).toString(QStringLiteral("dd.MM.yyyy"));
        fields[1] = QStringLiteral("80,5");
        fields[13] = QStringLiteral("21,3");
        fields[15] = QStringLiteral("75,2");
        lines << fields.join(u';').toUtf8();
    }
    writeZamer(lines);
    ASSERT_TRUE(showOnSmallScreen(h.form1()));
    showPage();
    page()->runNameHandlers();
    QTabBar *tabs = page()->sPageControl5->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(page()->sPageControl5->currentWidget(), page()->sTabSheet21);
    const QChartView &chart = *page()->zamerChart;
    settle(chart);
    EXPECT_EQ(legendLabels(chart), (QStringList{QStringLiteral("Талия"), QStringLiteral("% жира"),
                                                QStringLiteral("Мой вес")}));
    EXPECT_EQ(elidedTexts(drawnTexts(chart)), QStringList());
    EXPECT_GE(axisLabels(chart, Qt::AlignBottom).size(), 3);
    EXPECT_GE(axisLabels(chart, Qt::AlignLeft).size(), 3);
}

// The editor is still open at the close, so its text has to be committed before the file is
// written. The typed 9;5 is stored as 9,5, because a semicolon would split the field.
TEST_F(MeasurementsPageTest, AnInPlaceEditIsWrittenWhenTheWindowCloses)
{
    writeZamer({"05.01.2024;81;;;;;;;;;;;;;;;"});
    showPage();
    StringGridView *view = page()->StringGrid6View;
    const QModelIndex cell = grid()->index(0, 2);
    view->setFocus();
    view->setCurrentIndex(cell);
    view->edit(cell);
    auto *editor = view->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("9;5"));
    h.form1()->close();
    EXPECT_EQ(readBytes(zamer()), crlfFile({"05.01.2024;81;9,5;;;;;;;;;;;;;;"}));
}

// A QLineEdit takes 32767 characters by default, so a cell of 40000 would be cut when its editor
// commits unless the limit is raised.
TEST_F(MeasurementsPageTest, ACellEditorHoldsAValueLongerThanAnEditDoesByDefault)
{
    const QString note(40000, u'ж');
    writeZamer({"05.01.2024;" + note.toUtf8() + ";;;;;;;;;;;;;;;"});
    showPage();
    QApplication::setActiveWindow(h.form1());
    StringGridView *view = page()->StringGrid6View;
    const QRect cell = view->visualRect(grid()->index(0, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, cell.center());
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit *>(editor));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !qobject_cast<QLineEdit *>(QApplication::focusWidget()); }, 2000));
    EXPECT_EQ(grid()->cell(1, 1).size(), note.size());
    h.form1()->close();
    EXPECT_EQ(readBytes(zamer()), crlfFile({"05.01.2024;" + note.toUtf8() + ";;;;;;;;;;;;;;;"}));
}

// Saving takes two steps: Return commits the cell and sets measurementsModified, the file is
// written when focus leaves the grid, and that clears the flag.
TEST_F(MeasurementsPageTest, LeavingTheGridAfterAnEditSaves)
{
    writeZamer({"05.01.2024;81;;;;;;;;;;;;;;;"});
    showPage();
    StringGridView *view = page()->StringGrid6View;
    view->setFocus();
    const QModelIndex cell = grid()->index(0, 1);
    view->setCurrentIndex(cell);
    view->edit(cell);
    auto *editor = view->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("82"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits from the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.form1()->state().measurementsModified; }, 2000));
    EXPECT_EQ(readBytes(zamer()), crlfFile({"05.01.2024;81;;;;;;;;;;;;;;;"}));
    page()->sBitBtn50->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !h.form1()->state().measurementsModified; }, 2000));
    EXPECT_EQ(readBytes(zamer()), crlfFile({"05.01.2024;82;;;;;;;;;;;;;;;"}));
}

// Until the tab is shown the grid does not hold the file's rows, so a save would wipe them. Both
// ways of saving then return an empty text and write nothing.
TEST_F(MeasurementsPageTest, TheFileIsNeverWrittenBeforeItWasRead)
{
    writeBytes(zamer(), crlfFile({"05.01.2024;81;;;;;;;;;;;;;;;", ";skipped;", "06.01.2024;1;"}));
    const QByteArray before = readBytes(zamer());
    EXPECT_EQ(page()->savezamer(), QString());
    // Set by hand so that an edit looks pending; the flush still must not write.
    h.form1()->state().measurementsModified = true;
    EXPECT_EQ(page()->flushPendingEdit(), QString());
    EXPECT_EQ(readBytes(zamer()), before);

    DialogService::queue(DialogService::Answer::ok());
    page()->sTabSheet2Show();
    EXPECT_EQ(column(*grid(), 0),
              (QStringList{QStringLiteral("05.01.2024"), QStringLiteral("06.01.2024")}))
        << "a line without a date is skipped";
    // The next save would drop that line: the file is kept as it was, and told.
    EXPECT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(readBytes(zamer() + QStringLiteral(".damaged")), before);
}

TEST_F(MeasurementsPageTest, TheHelpAddressIsShownAsALinkWithoutARequest)
{
    // The address is the mainserver value plus a fixed path, so the value is written before the
    // tab is shown.
    ProgramKey().writeString(QStringLiteral("mainserver"),
                             QStringLiteral("https://127.0.0.1:8443"));
    page()->sTabSheet2Show();
    // Without the web engine the pane shows its address as a link.
    ClickLabel *link = page()->sWebBrowser2->link();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), QStringLiteral("https://127.0.0.1:8443/info/zamer.html"));
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://127.0.0.1:8443/info/zamer.html"))});
}

// Press and release on cells of the date column are enough for a drag: the pressed row moves to
// the place of the release and the new order is saved at once.
TEST_F(MeasurementsPageTest, RowsDraggedByTheDateMoveAndAreSaved)
{
    writeZamer({"10.01.2024;80;;;;;;;;;;;;;;;", "05.01.2024;81;;;;;;;;;;;;;;;"});
    showPage();
    StringGridView *view = page()->StringGrid6View;
    const QPoint from = view->visualRect(grid()->index(0, 0)).center();
    const QPoint to = view->visualRect(grid()->index(1, 0)).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    EXPECT_EQ(readBytes(zamer()),
              crlfFile({"05.01.2024;81;;;;;;;;;;;;;;;", "10.01.2024;80;;;;;;;;;;;;;;;"}));
}

// Goes the user's whole way with a harness of its own: the login form opens the profile, whose
// folder has no zamer.ini yet, and the save creates it.
TEST(MeasurementsWindow, LoggedInUserTypesAValueAndSavesIt)
{
    Harness h;
    QDir().mkpath(h.dataRoot() + QStringLiteral("Анна"));
    TForm3 *form3 = h.forms().form3;
    form3->FormShow();
    form3->sComboBox1->setEditText(QStringLiteral("Анна"));
    QTest::mouseClick(form3->sButton1, Qt::LeftButton);
    ASSERT_FALSE(h.form1()->state().noProfileLoaded);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(h.form1()));

    QTabBar *tabs = h.form1()->sPageControl1->tabBar();
    MeasurementsPage *page = h.form1()->measurements;
    QTest::mouseClick(tabs, Qt::LeftButton, {},
                      tabs->tabRect(h.form1()->sPageControl1->indexOf(page)).center());
    ASSERT_TRUE(page->isVisible());
    QLineEdit *waist = page->valueEdits[0]->edit();
    QTest::mouseClick(waist, Qt::LeftButton);
    waist->selectAll();
    // Typed with a dot, stored with a comma. The date edit is left alone, so the saved date is the
    // one the page filled in.
    QTest::keyClicks(waist, QStringLiteral("80.5"));
    QTest::mouseClick(page->sBitBtn50, Qt::LeftButton);
    EXPECT_EQ(readBytes(h.dataRoot() + QStringLiteral("Анна/zamer.ini")),
              crlfFile({"16.12.2026;80,5;;;;;;;;;;;;;;;"}));
    EXPECT_EQ(page->StringGrid6->cell(1, 0), QStringLiteral("Талия"));
    h.form1()->hide();
}

// The new profile's folder has no file, so showing the tab must empty the grid; rows left there
// would be saved into the wrong profile.
TEST_F(MeasurementsPageTest, AnotherProfileNeverGetsTheRowsOfThePrevious)
{
    writeZamer({"05.01.2024;81;;;;;;;;;;;;;;;"});
    h.form1()->state().profileName = QStringLiteral("Борис");
    QDir().mkpath(h.dataRoot() + QStringLiteral("Борис"));
    page()->sTabSheet2Show();
    EXPECT_EQ(grid()->cell(0, 1), QString());
    saveMeasurement(QDate(2024, 1, 10), {{1, 90}});
    EXPECT_EQ(readBytes(h.dataRoot() + QStringLiteral("Борис/zamer.ini")),
              crlfFile({"10.01.2024;90;;;;;;;;;;;;;;;"}));
    EXPECT_EQ(readBytes(zamer()), crlfFile({"05.01.2024;81;;;;;;;;;;;;;;;"}));
}
