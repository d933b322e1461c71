/*
 * Logs in to a profile, shows the main form at 1024 by 700 and measures whether headers, cell
 * texts and whole columns fit. The free functions measure and walk the tabs by mouse clicks; the
 * fixture's logIn must run before the walk and the search, which both need the shown form. Cut
 * headers are gathered as text lines, so comparing with an empty list prints each offender. The
 * tests cover the widths of a fresh profile, widths kept in ColWidths2.ini, and content that needs
 * more room than its header.
 */
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/BuiltInBases.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "fitness/BurnerPage.h"
#include "fitness/ExerciseCatalogue.h"
#include "fitness/MeasurementsPage.h"
#include "fitness/PhotoPage.h"
#include "fitness/TForm14.h"
#include "fitness/TrainingPage.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "nutrition/StatisticsPage.h"
#include "online/WebPane.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/HeaderText.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"
#include "tests/support/WhileModal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Adds the style's margin on both sides: a text 60 px wide with a margin of 3 needs 66.
int textWidth(const QWidget *widget, const QString &text, QStyle::PixelMetric margin)
{
    return QFontMetrics(widget->font()).horizontalAdvance(text) +
           2 * widget->style()->pixelMetric(margin, nullptr, widget);
}

// Every shown column of every visible grid whose header text a person sees cut.
QStringList cutHeaders(const QWidget *root, const QString &where)
{
    QStringList cut;
    for (const QTableView *view : root->findChildren<QTableView *>()) {
        const QHeaderView *header = view->horizontalHeader();
        // Views on pages not opened yet are invisible and skipped, so a caller has to open each
        // page before checking it.
        if (!view->isVisible() || !view->model() || header->isHidden())
            continue;
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            // A width of 0 or less counts as hidden too, so such a column is not reported as cut.
            if (view->isColumnHidden(c) || view->columnWidth(c) <= 0)
                continue;
            const QString text = headerText(*view, c);
            if (!text.isEmpty() && !headerTextWhole(*view, c))
                cut << QStringLiteral("%1: %2 column %3 \"%4\" is %5 px, needs %6")
                           .arg(where, view->objectName())
                           .arg(c)
                           .arg(text)
                           .arg(view->columnWidth(c))
                           .arg(headerTextWidth(*view, c));
        }
    }
    return cut;
}

// Every column of the view lies inside it: none waits behind a horizontal scroll.
void expectAllColumnsInView(const QTableView *view)
{
    SCOPED_TRACE(view->objectName().toStdString());
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    int last = -1;
    // Finds the rightmost shown column by index, which holds as long as the columns stand in their
    // model order.
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (!view->isColumnHidden(c) && view->columnWidth(c) > 0)
            last = c;
    }
    // With no shown column at all the width check below would have nothing to measure.
    ASSERT_GE(last, 0);
    // The position counts from the viewport's left edge: a last column at 480 px and 120 px wide
    // needs a viewport of at least 600.
    EXPECT_LE(view->columnViewportPosition(last) + view->columnWidth(last),
              view->viewport()->width())
        << "column " << last << " \""
        << view->model()->headerData(last, Qt::Horizontal).toString().toStdString()
        << "\" is cut off";
}

// The page control nearest above widget.
const QTabWidget *ownerTabs(const QWidget *widget)
{
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (const auto *tabs = qobject_cast<const QTabWidget *>(w))
            return tabs;
    }
    return nullptr;
}

// Clicks every tab of tabs and of the page controls on its pages, as a person opens them.
void visitPages(QTabWidget *tabs, const QString &where,
                const std::function<void(const QString &)> &visit)
{
    for (int i = 0; i < tabs->count(); ++i) {
        // A hidden or disabled tab cannot be clicked by a person, so it is passed over rather than
        // failing the index check.
        if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i))
            continue;
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        QCoreApplication::processEvents();
        // Confirms that the click really changed the page; otherwise the visit would measure
        // another page under this name.
        EXPECT_EQ(tabs->currentIndex(), i) << where.toStdString();
        const QString page = where + QStringLiteral(" / ") + tabs->tabText(i);
        visit(page);
        for (QTabWidget *inner : tabs->currentWidget()->findChildren<QTabWidget *>()) {
            // findChildren also returns page controls nested deeper. Taking just those whose
            // nearest owner is tabs leaves the deeper ones to the recursion, so they are visited
            // once and with their full path.
            if (inner->isVisible() && ownerTabs(inner) == tabs)
                visitPages(inner, page, visit);
        }
    }
}

class ColumnWidths : public ::testing::Test
{
protected:
    // Leaves the main form logged in, shown and active. A test that needs files in the profile
    // must write them before this call.
    void logIn()
    {
        BuiltInBases::reset();
        form1()->state().dataRoot = h.dataRoot();
        TForm3 *form3 = h.forms().form3;
        form3->FormShow();
        form3->sComboBox1->setEditText(profileName);
        // The answer has to be queued before the click, because the question comes up inside the
        // log-in. An existing folder raises no question, and the answer would then be left in the
        // queue.
        if (!QDir(profileDir()).exists())
            DialogService::queue(DialogService::Answer::ok()); // create the new profile
        form3->sButton1Click();
        ASSERT_FALSE(form1()->state().noProfileLoaded);
        form1()->resize(1024, 700);
        form1()->show();
        // Keyboard focus belongs to the active window, and openSearch types into whatever has the
        // focus.
        QApplication::setActiveWindow(form1());
        QCoreApplication::processEvents();
    }

    // Searches the whole form after each tab click; the visibility check in cutHeaders narrows
    // that to the grids then on screen.
    QStringList everyPageCut()
    {
        QStringList cut;
        visitPages(form1()->sPageControl1, QStringLiteral("main"),
                   [&](const QString &page) { cut << cutHeaders(form1(), page); });
        return cut;
    }

    // Opens the search results and the category list of the meals tab.
    void openSearch()
    {
        form1()->sPageControl1->setCurrentWidget(form1()->meals);
        FoodSearch *search = form1()->meals->search;
        // The click gives the field the focus for the typing that follows; the results must be
        // showing before a caller measures them.
        QTest::mouseClick(search->Edit2, Qt::LeftButton);
        typeToFocus(QStringLiteral("греч"));
        QCoreApplication::processEvents();
        ASSERT_TRUE(search->pc2->isVisible());
    }

    TForm1 *form1() const { return h.form1(); }
    QString profileDir() const { return h.dataRoot() + profileName + QLatin1Char('/'); }

    const QString profileName = QStringLiteral("Анна");
    Harness h;
};

TEST_F(ColumnWidths, NoHeaderOfAnyTabIsCutOnAFreshProfile)
{
    logIn();
    EXPECT_EQ(everyPageCut(), QStringList());

    openSearch();
    FoodSearch *search = form1()->meals->search;
    EXPECT_EQ(cutHeaders(form1(), QStringLiteral("search")), QStringList());
    EXPECT_TRUE(search->poiskView->isColumnHidden(6)) << "the search shows no glycaemic index";
    const QTableView *categories = search->ctgView;
    // Keeps the loop below from passing over an empty or nearly empty list.
    ASSERT_GT(categories->model()->rowCount(), 3);
    for (int r = 0; r < categories->model()->rowCount(); ++r) {
        const QString text = categories->model()->index(r, 0).data().toString();
        EXPECT_LE(textWidth(categories, text, QStyle::PM_FocusFrameHMargin),
                  categories->columnWidth(0))
            << "category " << text.toStdString() << " is cut";
    }

    // Dates, the averages row and photo names are wider than their headers.
    struct Content {
        const char *grid;
        int col;
        const char16_t *text;
    };
    const Content contents[] = {
        {"StringGrid2", 0, u"17.12.2026"},
        {"StringGrid2", 0, u"В среднем:"},
        {"trentable", 0, u"17.12.2026"},
        {"StringGrid6", 0, u"17.12.2026"},
        {"stat", 0, u"17.12.2026"},
        {"StringGrid7", 2, u"05.03.2024 2.jpg"},
        {"med", 0, u"23:59"},
    };
    // The names belong to the grid models, not to the views, so the view is found as the one that
    // shows that model.
    for (const Content &c : contents) {
        SCOPED_TRACE(c.grid);
        const auto *grid = form1()->findChild<StringGrid *>(QString::fromLatin1(c.grid));
        ASSERT_TRUE(grid);
        const QTableView *view = nullptr;
        for (const QTableView *v : form1()->findChildren<QTableView *>()) {
            if (v->model() == grid)
                view = v;
        }
        ASSERT_TRUE(view);
        // The room a cell gives its text: less the grid line and the style's margins.
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view);
        // Qt insets cell text by the margin plus one pixel on each side. A column of 80 px with a
        // margin of 3 leaves 80 - 1 - 2 * 4 = 71 px for the text.
        const double room = grid->colWidth(c.col) - 1 - 2 * (margin + 1);
        const QString text = QString::fromUtf16(c.text);
        EXPECT_LE(QFontMetricsF(view->font()).horizontalAdvance(text), room) << text.toStdString();
    }

    // A larger font re-fits the grids it scales.
    for (int i = 0; i < 3; ++i)
        form1()->findChild<QAction *>(QStringLiteral("N26"))->trigger();
    EXPECT_EQ(everyPageCut(), QStringList());
}

TEST_F(ColumnWidths, StoredWidthsWinAndAreWrittenBackUnchanged)
{
    // Narrow widths a user kept: they stay, cut headers and all.
    const QStringList stored = {
        QStringLiteral("120;30;30;30;30;-1;-1"),
        QStringLiteral("121;31;31;31;31;31;31;"),
        QStringLiteral("40;20;21;22;"),
        QStringLiteral("50;30;30;30;30;30;30;40;41;"),
        QStringLiteral("100;30;30;30;30;20;20;-1;-1;-1;-1;-1;60;-1;"),
        QStringLiteral("400"),
    };
    // Creating the folder first also makes logIn treat the profile as an existing one.
    ASSERT_TRUE(QDir().mkpath(profileDir()));
    const QString file = profileDir() + QStringLiteral("ColWidths2.ini");
    ASSERT_EQ(TextFile::writeLines(file, stored), QString());
    // Read back from disk rather than built from the list, so the final comparison includes the
    // encoding and line ends that writeLines chose.
    const QByteArray before = readBytes(file);
    logIn();

    const StringGrid *activities = form1()->burner->StringGrid3;
    // These are the four numbers of the third stored line, "40;20;21;22;".
    EXPECT_EQ((QList<int>{activities->colWidth(0), activities->colWidth(1), activities->colWidth(2),
                          activities->colWidth(3)}),
              (QList<int>{40, 20, 21, 22}));
    const StringGrid *poisk = form1()->meals->search->poiskView->grid();
    EXPECT_EQ(poisk->colWidth(0), 120);
    // The seventh number of the first line is -1, and it must come back as -1, not as a default
    // width.
    EXPECT_EQ(poisk->colWidth(6), -1);
    // Counting from 0, place 7 of the fourth line "50;30;30;30;30;30;30;40;41;" holds 40.
    EXPECT_EQ(form1()->findChild<StringGrid *>(QStringLiteral("trentable"))->colWidth(7), 40);
    form1()->close();
    // Compared after the close, when the widths have been written back. Some stored lines end in a
    // semicolon and some do not, and that must survive as well.
    EXPECT_EQ(readBytes(file), before);
}

TEST_F(ColumnWidths, WideContentGetsItsRoomAt1024By700)
{
    logIn();
    // The statistics show their comment column; the comment takes the rest of the width.
    QTabBar *tabs = form1()->sPageControl1->tabBar();
    // The tab is looked up by its page widget, so the test does not depend on the order of the
    // tabs.
    QTest::mouseClick(tabs, Qt::LeftButton, {},
                      tabs->tabRect(form1()->sPageControl1->indexOf(form1()->statistics)).center());
    QCoreApplication::processEvents();
    const QTableView *statistics = form1()->statistics->StringGrid2View;
    ASSERT_TRUE(statistics->isVisible());
    expectAllColumnsInView(statistics);

    // The photo list is as wide as its columns once they are fitted to the font.
    QTest::mouseClick(tabs, Qt::LeftButton, {},
                      tabs->tabRect(form1()->sPageControl1->indexOf(form1()->photos)).center());
    QCoreApplication::processEvents();
    ASSERT_TRUE(form1()->photos->StringGrid7View->isVisible());
    expectAllColumnsInView(form1()->photos->StringGrid7View);

    // The measurements' help is more than a line behind a scroll bar.
    QTest::mouseClick(
        tabs, Qt::LeftButton, {},
        tabs->tabRect(form1()->sPageControl1->indexOf(form1()->measurements)).center());
    QCoreApplication::processEvents();
    const QWidget *help = form1()->measurements->sWebBrowser2;
    ASSERT_TRUE(help->isVisible());
    // With a line spacing of 16 px the help must be at least 80 px high.
    EXPECT_GE(help->height(), 5 * QFontMetrics(help->font()).lineSpacing());

    // The meal grid keeps five rows in view below the search results.
    openSearch();
    QCoreApplication::processEvents();
    const QTableView *meals = form1()->meals->sgView;
    // The viewport leaves out the header, so this counts data rows alone: at 24 px a row, 120 px
    // are needed.
    EXPECT_GE(meals->viewport()->height(), 5 * meals->verticalHeader()->defaultSectionSize());
    // Qt enlarges a window whose layout needs more than the size asked for, so a height above 700
    // would show that the search results do not fit.
    EXPECT_LE(form1()->height(), 700);
    EXPECT_LE(form1()->minimumSizeHint().height(), 700);

    // The exercise editor shows the link and the delete icon without a scroll.
    TForm14 *editor = h.forms().form14;
    bool seen = false;
    // Set up before the click that opens the editor, since the checks have to run while it is
    // modal. The reject at their end closes it, so the test can go on.
    whileModal(editor, [&] {
        QCoreApplication::processEvents();
        expectAllColumnsInView(editor->StringGrid5View);
        EXPECT_LE(editor->width(), 1024);
        seen = true;
        editor->reject();
    });
    QTest::mouseClick(tabs, Qt::LeftButton, {},
                      tabs->tabRect(form1()->sPageControl1->indexOf(form1()->training)).center());
    QCoreApplication::processEvents();
    QPushButton *create = form1()->training->catalogue->sBitBtn57;
    ASSERT_TRUE(create->isVisible());
    QTest::mouseClick(create, Qt::LeftButton);
    // Without this flag the test would pass even if the editor never opened and none of its checks
    // ran.
    EXPECT_TRUE(seen) << "the exercise editor did not open";
}

} // namespace
