/*
 * Checks how a skin gets from the shipped sheets to the screen: which name is stored in the
 * program's key, which sheet the application carries and how the result draws. The fixture copies
 * the sheets into a program folder of its own and leaves the program unstarted, so a test can
 * store a skin or change the environment before it calls start(). A skin is then picked through
 * choose(), and the outcome is read back from three separate places: storedSkin(), appliedSheet()
 * and skinInUse(). The later tests grab widgets into images and measure fills, text contrast and
 * gauge colours under the shipped skins.
 */
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GaugeColor.h"
#include "app/widgets/SkinManager.h"
#include "app/widgets/StringGridView.h"
#include "app/widgets/TextContrast.h"
#include "fitness/BurnerPage.h"
#include "fitness/TrainingPage.h"
#include "fitness/TrainingStatsPage.h"
#include "fitness/core/ActivityTotals.h"
#include "fitness/core/TrainingRows.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "nutrition/TForm30.h"
#include "nutrition/core/MealTotals.h"
#include "shell/ProfilePage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "tests/support/DefaultSettingsLines.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// What skinInUse() answers while no sheet is on; the tests that expect it also expect an empty
// application style sheet.
const QString builtIn = u"Beijing Ext (internal)"_s;

// Lives outside the fixture because a Qt message handler is a plain function and cannot capture a
// test's state. Whoever installs keepWarnings() has to clear the list first, or complaints about
// the previous skin count against the next one.
QStringList warnings;

// What the style sheet parser and the sheet's polish complain about; the platform's own
// notes ("This plugin does not support ...") are no business of a skin.
void keepWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // The case-insensitive "sheet" matches both "style sheet" and "stylesheet" in a message, while
    // the other two strings catch property and parser notes that lack that word.
    const bool aboutSheets = text.contains(u"sheet"_s, Qt::CaseInsensitive) ||
                             text.contains(u"Unknown property"_s) || text.contains(u"QCss"_s);
    if (type != QtDebugMsg && type != QtInfoMsg && aboutSheets)
        warnings << text;
}

// Joins the lines with a bare newline and no final one, so the comparison with appliedSheet()
// holds as long as the program joins the file the same way. A missing file gives an empty string,
// which would equal the sheet of a program without a skin; a test that relies on the text should
// first make sure it is not empty.
QString shippedSheet(const QString &name)
{
    return TextFile::loadReadOnly(QStringLiteral(DORV_SKINS "/") + name + u".qss"_s)
        .value_or(QStringList())
        .join(u'\n');
}

// Asks a new ProgramKey at each call, so a test sees what is stored at that moment. An unset value
// comes back as an empty optional, which compares unequal to every string, the empty one included.
std::optional<QString> storedSkin()
{
    return ProgramKey().readString(u"skin"_s);
}

// The program as it starts beside the shipped skins.
class Skins : public ::testing::Test
{
protected:
    // Also called by hand when one test needs a second run of the program; it replaces h with a
    // harness that has not started yet.
    void SetUp() override
    {
        h = Harness::startLater();
        // The closing slash matters, since the folder and file names below are simply appended to
        // this string.
        const QString programDir = h->root() + u"/prog/"_s;
        QDir().mkpath(programDir + u"skins"_s);
        for (const QString &file : QDir(QStringLiteral(DORV_SKINS)).entryList(QDir::Files))
            QFile::copy(QStringLiteral(DORV_SKINS "/") + file, programDir + u"skins/"_s + file);
        // Has to be set before start(), because the stored skin is looked up and applied during
        // the start.
        h->environment().programDir = programDir;
    }

    // Goes through the form at each call, so it stays right after h is replaced. The profile page
    // must exist: with restAfterStartDialog set it is null until completeStart() has run.
    QComboBox *list() const { return h->form1()->profile->sComboBox2; }

    // Plays a user's pick from the list. setCurrentIndex() alone does not emit activated(), which
    // Qt keeps for choices made by the user, so the signal is sent by hand. A failed assertion
    // leaves this helper but not the test that called it.
    void choose(const QString &name) const
    {
        const int index = list()->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        list()->setCurrentIndex(index);
        Q_EMIT list()->activated(index);
    }

    // The cast is needed because the sheet belongs to QApplication, while instance() here returns
    // the base class. What comes back is the sheet of the whole application, not that of one
    // window.
    static QString appliedSheet()
    {
        return qobject_cast<QApplication *>(QCoreApplication::instance())->styleSheet();
    }

    // Held by pointer so that a test can end one run with reset() and begin another with SetUp().
    std::unique_ptr<Harness> h;
};

} // namespace

TEST_F(Skins, ThreeSkinsAreShippedAndNoneIsAppliedAtAFirstStart)
{
    h->start();
    QStringList names;
    for (int i = 0; i < list()->count(); ++i)
        names << list()->itemText(i);
    // The entries are the file names without ".qss", in this order; adding a skin to the shipped
    // folder means adding it here.
    EXPECT_EQ(names, (QStringList{u"Светлая"_s, u"Стандартная"_s, u"Тёмная"_s}));
    EXPECT_EQ(list()->currentText(), QString()) << "listing chooses nothing";
    EXPECT_EQ(h->form1()->skinInUse(), builtIn);
    EXPECT_EQ(appliedSheet(), QString());
    // An active look does not imply an applied sheet: at a first start the look is on while the
    // sheet is still empty.
    EXPECT_TRUE(SkinManager::active());
}

TEST_F(Skins, AChosenSkinIsStoredAndAppliedAndATypedNameOnlyStored)
{
    h->start();
    choose(u"Тёмная"_s);
    EXPECT_EQ(storedSkin(), u"Тёмная"_s);
    EXPECT_EQ(h->form1()->skinInUse(), u"Тёмная"_s);
    const QString dark = shippedSheet(u"Тёмная"_s);
    // Without this check a missing dark sheet would make the comparisons below pass with two empty
    // strings.
    ASSERT_FALSE(dark.isEmpty());
    EXPECT_EQ(appliedSheet(), dark);

    // Selects the old name so that the typed letters replace it instead of being added to it.
    list()->lineEdit()->selectAll();
    typeText(list()->lineEdit(), u"Нет"_s);
    EXPECT_EQ(storedSkin(), u"Нет"_s);
    EXPECT_EQ(appliedSheet(), dark) << "a name without its file changes no look";
    // From here the stored name and the skin in use differ: the key holds the typed text, the look
    // stays with the last name that had a file.
    EXPECT_EQ(h->form1()->skinInUse(), u"Тёмная"_s);

    choose(u"Стандартная"_s);
    EXPECT_EQ(h->form1()->skinInUse(), u"Стандартная"_s);
    EXPECT_EQ(appliedSheet(), shippedSheet(u"Стандартная"_s));
}

TEST_F(Skins, TurningTheLookOffDisablesTheListAndTakesTheSheetAway)
{
    h->start();
    choose(u"Тёмная"_s);
    // The box works in reverse: ticked means that the look is off.
    QCheckBox *off = h->forms().form21->n33;
    off->setChecked(true);
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_EQ(appliedSheet(), QString());
    // A disabled list changes nothing, whatever happens to its text.
    list()->setCurrentIndex(list()->findText(u"Светлая"_s));
    // Calls the handler directly, past the disabled widget, so the handler itself must check
    // whether the list is enabled.
    h->form1()->sComboBox2Change();
    EXPECT_EQ(storedSkin(), u"Тёмная"_s);

    off->setChecked(false);
    EXPECT_TRUE(list()->isEnabled());
    // The list was moved to another entry in the meantime, yet the dark sheet returns: what counts
    // is the last choice made while the list was enabled.
    EXPECT_EQ(appliedSheet(), shippedSheet(u"Тёмная"_s));
}

TEST_F(Skins, TheStoredSkinIsAppliedAtStartAndAWindowsSkinOnlyShown)
{
    // writeString() returns an error text, so the empty string means that the value was written.
    // It has to be there before start(), which reads it.
    ASSERT_EQ(ProgramKey().writeString(u"skin"_s, u"Светлая"_s), QString());
    h->start();
    EXPECT_EQ(list()->currentText(), u"Светлая"_s);
    EXPECT_EQ(appliedSheet(), shippedSheet(u"Светлая"_s));
    // Ends the first program before SetUp() builds the second one, so two of them do not share the
    // application and the key at the same time.
    h.reset();

    SetUp();
    ASSERT_EQ(ProgramKey().writeString(u"skin"_s, u"Topaz (Windows)"_s), QString());
    h->start();
    // A stored name without a sheet is still shown in the list and stays in the key unchanged;
    // just the look falls back to the built-in one.
    EXPECT_EQ(list()->currentText(), u"Topaz (Windows)"_s);
    EXPECT_EQ(appliedSheet(), QString());
    EXPECT_EQ(h->form1()->skinInUse(), builtIn);
    EXPECT_EQ(storedSkin(), u"Topaz (Windows)"_s);
}

TEST_F(Skins, TheStoredSkinIsOnBeforeTheStartDialogShowsAndTheListShowsItOnceBuilt)
{
    ASSERT_EQ(ProgramKey().writeString(u"skin"_s, u"Светлая"_s), QString());
    // Stops the start at the point where the start dialog would appear, before the main window's
    // pages are built. The sheet must already be on then, which is why applying it cannot depend
    // on the list.
    h->environment().restAfterStartDialog = true;
    h->start();
    EXPECT_EQ(h->form1()->profile, nullptr);
    EXPECT_EQ(appliedSheet(), shippedSheet(u"Светлая"_s));

    Program::instance()->completeStart();
    EXPECT_EQ(list()->currentText(), u"Светлая"_s);
    EXPECT_GE(list()->findText(u"Тёмная"_s), 0);
    choose(u"Тёмная"_s);
    EXPECT_EQ(appliedSheet(), shippedSheet(u"Тёмная"_s));
}

TEST_F(Skins, AProfileWithTheLookOffAppliesNoSkinAtLogIn)
{
    h->start();
    // The settings file is read by position: index 6 holds the skin's name, and "1" at index 30
    // turns the look off.
    QStringList lines = defaultSettingsLines();
    lines[6] = u"Тёмная"_s;
    lines[30] = u"1"_s;
    QDir().mkpath(h->dataRoot() + u"Анна"_s);
    ASSERT_EQ(TextFile::writeLines(h->dataRoot() + u"Анна/settings.ini"_s, lines), QString());
    // Remembered rather than spelled out, since the value may also be absent; comparing the
    // optionals covers both cases.
    const std::optional<QString> before = storedSkin();
    ASSERT_TRUE(h->logIn(u"Анна"_s));
    EXPECT_EQ(list()->currentText(), u"Тёмная"_s);
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_EQ(appliedSheet(), QString());
    EXPECT_EQ(storedSkin(), before);

    // The first show ticks the option through its box, with its effect.
    h->form1()->show();
    EXPECT_TRUE(h->forms().form21->n33->isChecked());
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_FALSE(SkinManager::active());
}

TEST_F(Skins, AProfileSkinIsAppliedAtLogIn)
{
    h->start();
    QStringList lines = defaultSettingsLines();
    lines[6] = u"Тёмная"_s;
    QDir().mkpath(h->dataRoot() + u"Анна"_s);
    ASSERT_EQ(TextFile::writeLines(h->dataRoot() + u"Анна/settings.ini"_s, lines), QString());
    ASSERT_TRUE(h->logIn(u"Анна"_s));
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_EQ(appliedSheet(), shippedSheet(u"Тёмная"_s));
    // Logging in with the look on copies the profile's skin into the program's key, whereas the
    // profile with the look off above leaves the key as it was.
    EXPECT_EQ(storedSkin(), u"Тёмная"_s);
}

TEST_F(Skins, EveryShippedSkinParsesKeepsTheGaugeColoursAndFits)
{
    h->start();
    TForm1 *f = h->form1();
    // The gauge gets a colour of its own through GaugeColor, and the test ends by checking that no
    // sheet paints over it.
    QProgressBar *gauge = f->meals->sGauge2;
    GaugeColor::set(gauge, QColor(0x40, 0x80, 0x80));
    gauge->setRange(0, 100);
    gauge->setValue(50);
    f->show();
    f->resize(1024, 700);
    for (const QString &skin : {u"Светлая"_s, u"Стандартная"_s, u"Тёмная"_s}) {
        SCOPED_TRACE(skin.toStdString());
        const QString sheet = shippedSheet(skin);
        EXPECT_FALSE(sheet.contains(u"url("_s)) << "no image files";
        EXPECT_FALSE(sheet.contains(u"::chunk"_s));
        // Looks at the whole text, not at single selectors: a sheet may contain either of the two
        // strings, but not both.
        EXPECT_FALSE(sheet.contains(u"::item"_s) && sheet.contains(u"QTableView"_s));
        warnings.clear();
        // Installed before the choice because parsing complaints arise when the sheet is set, and
        // kept through the grabs because others arise when a page is first polished. It is put
        // back before the expectations run.
        const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
        choose(skin);
        for (int i = 0; i < f->sPageControl1->count(); ++i) {
            f->sPageControl1->setCurrentIndex(i);
            f->grab();
            // Matches the width given to the window above: a skin with wider paddings or fonts
            // must not force the window beyond it.
            EXPECT_LE(f->minimumSizeHint().width(), 1024) << "tab " << i;
        }
        // The loop leaves the last tab in front, so the page with the gauge is brought back before
        // the grab.
        f->sPageControl1->setCurrentWidget(f->meals);
        const QImage bar = gauge->grab().toImage();
        qInstallMessageHandler(previous);
        // The same complaint can come once for each polished widget; one copy keeps a failure
        // message readable.
        warnings.removeDuplicates();
        EXPECT_EQ(warnings, QStringList());
        // At 50 of 100 the left half of the bar is filled, so a point one fifth across, such as
        // pixel 20 of 100, lies well inside the filled part at mid-height.
        EXPECT_EQ(QColor(bar.pixel(bar.width() / 5, bar.height() / 2)), QColor(0x40, 0x80, 0x80));
    }
}

TEST_F(Skins, ColouredLabelsKeepTheirColourAndTheirPlainTextTheSkins)
{
    h->start();
    h->openProfile(u"Анна"_s, QDate(2024, 3, 7));
    TForm1 *f = h->form1();
    // The reference for the percentages below: 500 kcal eaten against 2000 gives "25%", and 2500
    // is over it, so the text starts with a plus.
    f->profile->sEdit3->setText(u"2000"_s);
    choose(u"Тёмная"_s);
    MealsPage *meals = f->meals;
    // Makes this one meal the whole day and recalculates. The rows are replaced, not added to;
    // otherwise the second call would give 3000 kcal instead of 500.
    const auto eat = [meals](const QString &protein, const QString &kcal) {
        QStringList row(20);
        row[0] = u"13:00"_s;
        row[1] = u"Мясо"_s;
        row[2] = u"400"_s;
        row[3] = protein;
        row[4] = u"0"_s;
        row[5] = u"0"_s;
        row[6] = kcal;
        meals->sg->setDataRows({row});
        meals->peresch1();
    };
    const auto colour = [](const QLabel *label) {
        return label->palette().color(QPalette::WindowText);
    };
    eat(u"300"_s, u"2500"_s);
    ASSERT_TRUE(meals->Label300->text().startsWith(u'+'));
    EXPECT_EQ(colour(meals->Label300), QColor(Qt::red));
    EXPECT_EQ(colour(meals->Label100), QColor(Qt::red));
    // The same label has just been red, so this also shows that falling below the limit hands the
    // colour back to the skin instead of leaving the old one.
    eat(u"10"_s, u"500"_s);
    EXPECT_EQ(meals->Label300->text(), u"25%"_s);
    EXPECT_EQ(colour(meals->Label300), QColor(0xe4, 0xe4, 0xe4)) << "readable on the dark skin";
}

namespace {

// What a drawn cell shows: its fill, the colour most of its pixels have, and the contrast of
// the pixel that stands out most from it, which is the text's colour when the text is drawn
// without smoothing.
struct Drawn {
    QColor fill;
    // One is the ratio of a colour to itself, the lowest there is. A cell in which no text was
    // drawn stays there and fails the minimum.
    double contrast = 1;
};

// Needs two passes over the counted colours, because the contrast can be measured only once the
// fill is known. In a cell of 400 pixels with 350 aqua and 50 black ones, the fill is aqua and the
// contrast is that of black on aqua.
Drawn drawn(QWidget *surface, const QRect &cell)
{
    // Inside the cell, clear of the grid lines and frames at its edges.
    const QImage image = surface->grab(cell.adjusted(2, 2, -2, -2)).toImage();
    // Keys are made opaque, so pixels that differ only in alpha count as one colour.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    }
    Drawn d;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            d.fill = QColor(it.key());
        }
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        d.contrast = std::max(d.contrast, TextContrast::ratio(QColor(it.key()), d.fill));
    return d;
}

// Smoothed letters blend into the fill, and thin strokes may then have no pixel in the full text
// colour, which would make the measured contrast too low.
void withoutSmoothing(QWidget *widget)
{
    QFont font = widget->font();
    font.setStyleStrategy(QFont::NoAntialias);
    widget->setFont(font);
}

QStringList mealRow(const QString &time, const QString &name, bool marked)
{
    // Creates all columns as empty strings, so the ones not named below are blank rather than
    // missing.
    QStringList row(MealColumn::Count);
    row[MealColumn::Time] = time;
    row[MealColumn::Name] = name;
    for (int col : {MealColumn::Grams, MealColumn::Protein, MealColumn::Fat, MealColumn::Carbs})
        row[col] = u"10"_s;
    row[MealColumn::Kcal] = u"50"_s;
    row[MealColumn::Selected] = marked ? u"1"_s : QString();
    return row;
}

} // namespace

// Runs ten cases under each of the three skins. A case brings its widget to the front, fills it
// and returns the surface with the cell's rectangle; the loop at the end grabs that cell and
// checks its contrast, and its fill where a fixed one is expected.
TEST_F(Skins, TextsOverFixedFillsAndOverTheBaseReadUnderEveryShippedSkin)
{
    h->start();
    h->openProfile(u"Анна"_s, QDate(2024, 3, 7));
    TForm1 *f = h->form1();
    f->show();
    f->resize(1024, 700);
    MealsPage *meals = f->meals;
    BurnerPage *burner = f->burner;
    TrainingPage *training = f->training;
    TForm30 *costs = h->forms().form30;
    AppState &state = f->state();
    // Set directly in the state so that the costs window finds one product of each kind without
    // base files.
    state.generalBaseNames = {u"Гречка отварная"_s};
    state.userBaseNames = {u"Моя гречка"_s};

    const QColor aqua(0x00, 0xFF, 0xFF);
    struct Case {
        const char *what;
        // A function and not a ready rectangle: the place of a cell is known only after the skin
        // is applied and its page is in front.
        std::function<std::pair<QWidget *, QRect>()> show;
        QColor fill; // invalid: the view's own
    };
    // An empty name stands for the day-total row.
    const auto mealCell = [meals, f](const QString &name) {
        f->sPageControl1->setCurrentWidget(meals);
        // A search case of the previous skin has left this panel open.
        meals->search->pc2->hide();
        StringGridView *view = meals->sgView;
        withoutSmoothing(view);
        meals->sg->setDataRows(
            {mealRow(u"08:00"_s, u"Каша"_s, true), mealRow(u"09:00"_s, u"Чай"_s, false)});
        meals->peresch1();
        // The last row is the day total and serves as the answer when the name is empty. Named
        // meals are looked up instead, so the test does not depend on where peresch1() leaves
        // them.
        int row = meals->sg->RowCount() - 1;
        for (int r = 1; r < meals->sg->RowCount() && !name.isEmpty(); ++r) {
            if (meals->sg->cell(MealColumn::Name, r) == name)
                row = r;
        }
        // The current cell keeps the platform's look, so it is elsewhere.
        meals->sg->setCurrent(MealColumn::Grams, row);
        f->sPageControl1->setFocus();
        // Grid rows count the header and model rows do not, so grid row 1 is model row 0.
        return std::pair<QWidget *, QRect>(
            view->viewport(), view->visualRect(meals->sg->index(row - 1, MealColumn::Name)));
    };
    const auto searchCell = [meals, f](int row) {
        f->sPageControl1->setCurrentWidget(meals);
        FoodSearch *search = meals->search;
        withoutSmoothing(search->poiskView);
        search->poisk->setDataRows({{u"Кефир"_s, u"3"_s, u"1"_s, u"4"_s, u"40"_s, u"2"_s, u"15"_s},
                                    {u"Моя каша"_s, u"1"_s, u"1"_s, u"1"_s, u"90"_s, u"1"_s, {}},
                                    {u"Овсянка"_s, u"1"_s, u"1"_s, u"1"_s, u"90"_s, {}, {}}});
        // Row 3 is there just to be current: the cases measure rows 1 and 2, which therefore keep
        // their ordinary look.
        search->poisk->setCurrent(0, 3);
        search->pc2->show();
        search->pc2->setCurrentIndex(0);
        f->sPageControl1->setFocus();
        StringGridView *view = search->poiskView;
        return std::pair<QWidget *, QRect>(view->viewport(),
                                           view->visualRect(search->poisk->index(row - 1, 0)));
    };
    const auto costsItem = [costs](const QString &name) {
        costs->show();
        withoutSmoothing(costs->ListBox1);
        // On a later call the field already holds the same text, and setting it again would signal
        // no change; clearing it first does.
        costs->Edit2->clear();
        costs->Edit2->setText(u"гре"_s);
        costs->ListBox1->setCurrentItem(nullptr);
        const QList<QListWidgetItem *> found = costs->ListBox1->findItems(name, Qt::MatchExactly);
        // Stays invalid if the product is not listed, and the validity check in the loop then
        // stops the test.
        QRect rect;
        if (!found.isEmpty())
            rect = costs->ListBox1->visualItemRect(found.first());
        return std::pair<QWidget *, QRect>(costs->ListBox1->viewport(), rect);
    };
    const Case cases[] = {
        {"a marked meal", [&] { return mealCell(u"Каша"_s); }, aqua},
        {"a meal", [&] { return mealCell(u"Чай"_s); }, QColor()},
        {"the day total", [&] { return mealCell(QString()); }, QColor(Qt::yellow)},
        {"a marked activity",
         [&] {
             f->sPageControl1->setCurrentWidget(burner);
             StringGridView *view = burner->StringGrid3View;
             withoutSmoothing(view);
             burner->StringGrid3->setDataRows(
                 {{u"Бег"_s, u"30"_s, u"300"_s, QString(), QString(), u"1"_s}});
             burner->StringGrid3->setCurrent(ActivityColumn::Comment, 1);
             f->sPageControl1->setFocus();
             return std::pair<QWidget *, QRect>(
                 view->viewport(),
                 view->visualRect(burner->StringGrid3->index(0, ActivityColumn::Name)));
         },
         aqua},
        {"a training technique",
         [&] {
             f->sPageControl1->setCurrentWidget(training);
             StringGridView *view = training->TrenPlanView;
             // Finds the inner tab by looking for the one that contains the view, so the order of
             // the tabs may change.
             for (int i = 0; i < training->sPageControl2->count(); ++i) {
                 if (training->sPageControl2->widget(i)->isAncestorOf(view))
                     training->sPageControl2->setCurrentIndex(i);
             }
             withoutSmoothing(view);
             QStringList row(TrainingRows::techniqueColumn + 1);
             row[0] = u"1"_s;
             row[TrainingRows::exerciseColumn] = u"Жим лёжа"_s;
             row[TrainingRows::techniqueColumn] = u"DS Дроп-сеты"_s;
             training->TrenPlan->setDataRows({row});
             training->TrenPlan->setCurrent(TrainingRows::exerciseColumn, 1);
             f->sPageControl1->setFocus();
             return std::pair<QWidget *, QRect>(
                 view->viewport(),
                 view->visualRect(training->TrenPlan->index(0, TrainingRows::techniqueColumn)));
         },
         QColor(0xFF, 0xDF, 0xDF)},
        {"a technique in the training statistics",
         [&] {
             f->sPageControl1->setCurrentWidget(training);
             TrainingStatsPage *stats = training->statistics;
             training->sPageControl2->setCurrentWidget(stats);
             StringGridView *view = stats->trentableView;
             withoutSmoothing(view);
             stats->trentable->setDataRows({{u"01.03.2024"_s, u"DS Дроп-сеты"_s}});
             // The grid takes column before row, the model index row before column: this makes
             // column 0 current, while the cell measured below is column 1 of the same row.
             stats->trentable->setCurrent(0, 1);
             f->sPageControl1->setFocus();
             return std::pair<QWidget *, QRect>(view->viewport(),
                                                view->visualRect(stats->trentable->index(0, 1)));
         },
         QColor(0xFF, 0xDF, 0xDF)},
        {"eaten before, among the search results", [&] { return searchCell(1); }, QColor()},
        {"a user product, among the search results", [&] { return searchCell(2); }, QColor()},
        {"a user product in the costs window", [&] { return costsItem(u"Моя гречка"_s); },
         QColor()},
        {"a general product in the costs window", [&] { return costsItem(u"Гречка отварная"_s); },
         QColor()},
    };
    for (const QString &skin : {u"Светлая"_s, u"Стандартная"_s, u"Тёмная"_s}) {
        choose(skin);
        for (const Case &c : cases) {
            SCOPED_TRACE(skin.toStdString() + ": " + c.what);
            const auto [surface, cell] = c.show();
            // Stops the whole test, since grabbing an invalid rectangle would not measure the
            // cell.
            ASSERT_TRUE(cell.isValid());
            const Drawn d = drawn(surface, cell);
            if (c.fill.isValid()) {
                EXPECT_EQ(d.fill, c.fill);
            }
            EXPECT_GE(d.contrast, TextContrast::minimum) << "fill " << d.fill.name().toStdString();
        }
        // Lets the next skin start with the costs window closed; costsItem() opens it again.
        costs->hide();
    }
}
