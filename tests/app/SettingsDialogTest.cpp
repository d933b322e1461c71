/*
 * Drives the settings window through its real controls and checks the effect elsewhere: in the
 * profile's settings object, the program key, the grids, gauges and tabs of the main window and
 * the labels of the macro norms window. Controls are found by object name, so those names are part
 * of what is tested. Data runs both ways: a change in a control is stored and applied at once,
 * while loadFromSettings and showing the window bring outside values into the controls. A test
 * that opens a file or colour dialog queues the answer first, since the click consumes it.
 */
#include "app/core/StringGrid.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/ColorSelect.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GaugeColor.h"
#include "app/widgets/SkinManager.h"
#include "fitness/TrainingPage.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/MealsPage.h"
#include "nutrition/TForm7.h"
#include "nutrition/WeightSpinEdit.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The accessors hand out the live objects, not copies. A test can thus change a setting behind the
// window's back, or read what a click has just stored, without saving or reloading the profile.
class SettingsDialog : public ::testing::Test
{
protected:
    void SetUp() override { h.openProfile(QStringLiteral("Анна"), QDate(2024, 3, 7)); }

    TForm21 &form21() const { return *h.forms().form21; }
    TForm1 &form1() const { return *h.form1(); }
    ProfileSettings &settings() const { return h.form1()->state().settings; }
    StringGrid &sg() const { return *h.form1()->meals->sg; }
    // The lookup matches both name and type, so a control of another class counts as missing. A
    // miss is recorded as a failure and gives a null pointer without ending the test, which is why
    // loops over many names assert the pointer before using it.
    template <typename T> T *control(const QString &name) const
    {
        T *found = form21().findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QCheckBox *box(const QString &name) const { return control<QCheckBox>(name); }
    QStringList items(const QString &combo) const
    {
        QStringList list;
        const QComboBox *c = control<QComboBox>(combo);
        for (int i = 0; i < c->count(); ++i)
            list << c->itemText(i);
        return list;
    }

    Harness h;
};

// Counts the tooltip events that reach a widget.
class ToolTipCounter : public QObject
{
public:
    int count = 0;

protected:
    // Returning false lets the event travel on to the widget, so counting does not change what the
    // program does with it.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip)
            ++count;
        return false;
    }
};

} // namespace

TEST_F(SettingsDialog, PagesInOrderAndTheFirstActive)
{
    // The index of a page in this order is the page number that the check box table of the next
    // test relies on.
    const QTabWidget *pages = control<QTabWidget>(QStringLiteral("sPageControl1"));
    QStringList captions;
    for (int i = 0; i < pages->count(); ++i)
        captions << pages->tabText(i);
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("Общие"), QStringLiteral("Приемы пищи"),
                           QStringLiteral("Сжигатель калорий"),
                           QStringLiteral("Показания / измерения"), QStringLiteral("Цвет"),
                           QStringLiteral("Тренировки"), QStringLiteral("Базы продуктов")}));
    EXPECT_EQ(pages->currentIndex(), 0);
}

TEST_F(SettingsDialog, CheckBoxesStartWithTheirCaptionsAndDefaults)
{
    // The last two fields default to true, so a row names them only for a box that is hidden or
    // greyed out.
    struct Case {
        QString name;
        int page;
        QString caption;
        bool checked;
        bool shown = true;
        bool enabled = true;
    };
    // Three rows leave the defaults: sCheckBox1 is shown but disabled, while N15 and sCheckBox21
    // are hidden and keep their state all the same.
    const Case cases[] = {
        {QStringLiteral("tray1"), 0,
         QStringLiteral("Сворачивать программу в трэй (рядом с часами)"), false},
        {QStringLiteral("n33"), 0, QStringLiteral("Отключить оформление"), false},
        {QStringLiteral("sCheckBox1"), 0, QStringLiteral("Отключить расширенные края"), true, true,
         false},
        {QStringLiteral("sCheckBox6"), 0, QStringLiteral("Округлить калорийность БЖУ (4/9/4 ккал)"),
         true},
        {QStringLiteral("sCheckBox8"), 0, QStringLiteral("Вкладки сверху окна"), false},
        {QStringLiteral("sCheckBox10"), 0,
         QStringLiteral("Отключить анимацию (снижает нагрузку на CPU)"), true},
        {QStringLiteral("sCheckBox11"), 0, QStringLiteral("Отключить всплывающие подсказки"),
         false},
        {QStringLiteral("sCheckBox17"), 0, QStringLiteral("Разрешить запуск 2х копий программы"),
         false},
        {QStringLiteral("N15"), 0,
         QStringLiteral("Показывать список ранее использованых (история в поиске)"), false, false},
        {QStringLiteral("sCheckBox20"), 0, QStringLiteral("Вкладки без подписей"), false},
        {QStringLiteral("sCheckBox21"), 0,
         QStringLiteral("Уведомлять о выходе новых версий при входе"), true, false},
        {QStringLiteral("D3"), 1, QStringLiteral("Отключить Комментарии в приемах пищи"), false},
        {QStringLiteral("n28"), 1, QStringLiteral("Отключить Хлебные Единицы"), false},
        {QStringLiteral("n29"), 1, QStringLiteral("Отключить Гликемический Индекс"), true},
        {QStringLiteral("sCheckBox2"), 1,
         QStringLiteral("Сортировать приемы по времени от Раннего к Позднему"), false},
        {QStringLiteral("sCheckBox3"), 1,
         QStringLiteral("Отображать время добавления каждого продукта"), false},
        {QStringLiteral("sCheckBox5"), 1, QStringLiteral("Не использовать общую базу продуктов"),
         false},
        {QStringLiteral("sCheckBox7"), 1, QStringLiteral("Отключить Гликемическую Нагрузку"), true},
        {QStringLiteral("sCheckBox12"), 1,
         QStringLiteral("Старый способ выбора веса продукта (комбобокс)"), false},
        {QStringLiteral("sCheckBox13"), 1,
         QStringLiteral("Загружать шаблоны выбранным временем, а не сохраненным"), false},
        {QStringLiteral("sCheckBox14"), 1, QStringLiteral("Включить Порции продуктов и Меры веса"),
         false},
        {QStringLiteral("sCheckBox16"), 1, QStringLiteral("Отключить мотивирующие Звездочки"),
         false},
        {QStringLiteral("sCheckBox18"), 1, QStringLiteral("Добавить 3 дополнительных поля"), false},
        {QStringLiteral("sCheckBox19"), 1,
         QStringLiteral("Отключить Напоминания у продуктов (часики)"), false},
        {QStringLiteral("sCheckBox22"), 1, QStringLiteral("Шкалы БЖУК внизу окна"), false},
        {QStringLiteral("sCheckBox23"), 1,
         QStringLiteral("Использовать общую папку для хранения Шаблонов"), false},
        {QStringLiteral("sCheckBox15"), 1, QStringLiteral("Разделять приемы пищи"), true},
        {QStringLiteral("animalfats"), 1,
         QStringLiteral("Колонка для выделения и расчета Животных жиров и белков"), false},
        {QStringLiteral("C2"), 2,
         QStringLiteral("Показывать не весь список, а только те, которые ранее использовались"),
         false},
        {QStringLiteral("sCheckBox4"), 3,
         QStringLiteral("Отображать время добавления каждого показания"), false},
        {QStringLiteral("sCheckBox9"), 5, QStringLiteral("Отключить Комментарии к упражнению"),
         false},
        {QStringLiteral("base_ru"), 6, QStringLiteral("Русскоязычная (RU)"), true},
        {QStringLiteral("base_usda"), 6, QStringLiteral("USDA Food (EN)"), false},
        {QStringLiteral("sCheckBox24"), 6,
         QStringLiteral("Добавить в базу продуктов и приемы пищи доп. столбец"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QCheckBox *b = box(c.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), c.caption);
        EXPECT_EQ(b->isChecked(), c.checked);
        // The window is not shown in this test, so isVisible() would be false for every box.
        // isHidden() tells only whether the box itself was hidden.
        EXPECT_EQ(!b->isHidden(), c.shown);
        EXPECT_EQ(b->isEnabled(), c.enabled);
        // indexOf gives -1 for a widget that is not a page, so this also demands that the box lies
        // directly on its page and not in a group inside it.
        EXPECT_EQ(form21().sPageControl1->indexOf(b->parentWidget()), c.page);
    }
}

TEST_F(SettingsDialog, ListsEditsHintsAndColoursStartWithTheirDefaults)
{
    // The comparison covers the order as well as the items, since the user sees the list in this
    // order and the code page lists are checked by index.
    EXPECT_EQ(items(QStringLiteral("sComboBox2")),
              (QStringList{QStringLiteral("12"), QStringLiteral("10")}));
    EXPECT_EQ(control<QComboBox>(QStringLiteral("sComboBox2"))->currentText(),
              QStringLiteral("12"));
    EXPECT_EQ(items(QStringLiteral("sComboBox25")),
              (QStringList{QStringLiteral("60"), QStringLiteral("45"), QStringLiteral("30"),
                           QStringLiteral("15"), QStringLiteral("5"), QStringLiteral("1")}));
    EXPECT_EQ(control<QComboBox>(QStringLiteral("sComboBox25"))->currentText(),
              QStringLiteral("60"));
    EXPECT_EQ(items(QStringLiteral("settingsCodePageBox")),
              (QStringList{QStringLiteral("Default"), QStringLiteral("UTF8")}));
    EXPECT_EQ(control<QComboBox>(QStringLiteral("settingsCodePageBox"))->currentIndex(), 0);
    EXPECT_EQ(items(QStringLiteral("settingsCodePageUse")),
              (QStringList{QStringLiteral("Windows-1251"), QStringLiteral("Default")}));
    EXPECT_EQ(control<QComboBox>(QStringLiteral("settingsCodePageUse"))->currentIndex(), 0);
    // The default keeps its Windows backslash; the edit shows the stored text and does not convert
    // the separator.
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("sEdit1"))->text(),
              QStringLiteral("data\\eat.mp3"));
    EXPECT_EQ(control<QPushButton>(QStringLiteral("sButton1"))->text(), QStringLiteral(".."));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("sEdit2"))->text(), QString());
    EXPECT_EQ(control<QPushButton>(QStringLiteral("sBitBtn1"))->text(),
              QStringLiteral("Установить пароль на профиль"));

    const std::pair<QString, QString> hints[] = {
        {QStringLiteral("sCheckBox17"),
         QStringLiteral("Избегайте запуск 2х одинаковых профилей, сохранятся данные того который "
                        "будет закрыт последним. Чтобы легче было различать 2 разных профиля можно "
                        "поставить им разное оформление")},
        {QStringLiteral("sComboBox25"),
         QStringLiteral("По прошествии какого времени считается новый прием пищи")},
        {QStringLiteral("sCheckBox18"),
         QStringLiteral(
             "В них можно отмечать, к примеру, уровень сахара до еды, количество инсулина "
             "перед едой, уровень сахара через 2 часа после еды.")},
        {QStringLiteral("sCheckBox15"),
         QStringLiteral(
             "Если включено то будут промежуточные итоги между приемами пищи в таблице")},
        {QStringLiteral("animalfats"),
         QStringLiteral("Отмечайте продукты содержащие Животные жиры и белки кликом по ячейке в "
                        "специальном столбце")},
    };
    for (const auto &[name, hint] : hints) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(control<QWidget>(name)->toolTip(), hint);
    }

    // Colours are written the Delphi way, either by name or as $00BBGGRR with blue first.
    // $00AAAAFF is therefore red 255, green 170, blue 170, a light red.
    const std::tuple<QString, QString, QString> colours[] = {
        {QStringLiteral("sColorSelect1"), QStringLiteral("Белки"), QStringLiteral("$00808040")},
        {QStringLiteral("sColorSelect2"), QStringLiteral("Жиры"), QStringLiteral("clBlack")},
        {QStringLiteral("sColorSelect3"), QStringLiteral("Углеводы"), QStringLiteral("clBlack")},
        {QStringLiteral("sColorSelect4"), QStringLiteral("Калории"), QStringLiteral("clBlack")},
        {QStringLiteral("sColorSelect5"), QStringLiteral("ГИ < 30"), QStringLiteral("clLime")},
        {QStringLiteral("sColorSelect6"), QStringLiteral("ГИ < 60"), QStringLiteral("clYellow")},
        {QStringLiteral("sColorSelect7"), QStringLiteral("ГИ > 60"), QStringLiteral("$00AAAAFF")},
        {QStringLiteral("sColorSelect8"), QStringLiteral("Итого за день"),
         QStringLiteral("clYellow")},
    };
    for (const auto &[name, caption, colour] : colours) {
        SCOPED_TRACE(name.toStdString());
        const ColorSelect *select = control<ColorSelect>(name);
        EXPECT_EQ(select->text(), caption);
        EXPECT_EQ(select->colorText(), colour);
    }
}

namespace {

// The option's width, or wider where the header's text needs more at this font.
void expectOptionWidth(const StringGrid &grid, int col, int width)
{
    // A width of -1 hides the column, so its header text needs no room and the width must match
    // exactly.
    if (width <= 0) {
        EXPECT_EQ(grid.colWidth(col), width);
        return;
    }
    // A header built here supplies the font and margins to measure with, so the expected width
    // follows the style and fonts of the machine running the tests.
    QHeaderView header(Qt::Horizontal);
    // Text width plus a margin on both sides. With an option width of 30, a text of 20 and margins
    // of 4, 28 is needed and the column must be exactly 30; a text of 26 needs 34, and the column
    // may then be 34 or wider.
    const int needed = QFontMetrics(header.font()).horizontalAdvance(grid.cell(col, 0)) +
                       2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    if (needed < width)
        EXPECT_EQ(grid.colWidth(col), width);
    else
        EXPECT_GE(grid.colWidth(col), needed)
            << "the header \"" << grid.cell(col, 0).toStdString() << "\" is cut";
}

} // namespace

TEST_F(SettingsDialog, ColumnOptionsShowAndHideTheirColumns)
{
    // One row is one column that an option acts on; an option that moves several columns has
    // several rows. The widths are those with the box ticked and unticked, and many options are
    // worded as "switch off", so ticking them gives -1.
    struct Case {
        QString box;
        std::function<StringGrid *()> grid;
        int col;
        int onWidth;
        int offWidth;
    };
    // The grids are fetched through functions, so that one table can name columns of the meal grid
    // and of both training grids.
    const auto meals = [this] { return &sg(); };
    const auto plan = [this] { return form1().training->TrenPlan; };
    const auto diary = [this] { return form1().training->trenka; };
    // n28 appears twice because it hides column 8 and gives the room to the name column, which
    // grows from 223 to 265. sCheckBox9 appears twice because it acts on the plan and on the
    // diary.
    const Case cases[] = {
        {QStringLiteral("D3"), meals, 11, -1, 85},
        {QStringLiteral("n28"), meals, 8, -1, 40},
        {QStringLiteral("n28"), meals, 1, 265, 223},
        {QStringLiteral("n29"), meals, 7, -1, 30},
        {QStringLiteral("sCheckBox7"), meals, 9, -1, 30},
        {QStringLiteral("sCheckBox18"), meals, 14, 30, -1},
        {QStringLiteral("sCheckBox18"), meals, 15, 30, -1},
        {QStringLiteral("sCheckBox18"), meals, 16, 30, -1},
        {QStringLiteral("sCheckBox19"), meals, 13, -1, 25},
        {QStringLiteral("animalfats"), meals, 18, 25, -1},
        {QStringLiteral("sCheckBox24"), meals, 19, 50, -1},
        {QStringLiteral("sCheckBox9"), plan, 9, -1, 60},
        {QStringLiteral("sCheckBox9"), diary, 9, -1, 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box.toStdString() + " column " + std::to_string(c.col));
        QCheckBox *b = box(c.box);
        ASSERT_NE(b, nullptr);
        StringGrid *grid = c.grid();
        // The program starts with the design widths; the options act when they change.
        b->setChecked(!b->isChecked());
        // setChecked signals only a real change. A box that starts ticked is unticked by the flip
        // above and applied here; one that starts unticked was already ticked by the flip, and
        // this call does nothing. Either way the ticked state has been applied once before the
        // width is read.
        b->setChecked(true);
        expectOptionWidth(*grid, c.col, c.onWidth);
        b->setChecked(false);
        expectOptionWidth(*grid, c.col, c.offWidth);
    }
}

TEST_F(SettingsDialog, ExtraColumnNameBecomesTheMealGridHeader)
{
    // Setting the text is enough, with no Enter and no loss of focus. Column 19 is the one that
    // sCheckBox24 shows, and its header is renamed even while the column is hidden.
    control<QLineEdit>(QStringLiteral("sEdit2"))->setText(QStringLiteral("Сахар"));
    EXPECT_EQ(settings().extraColumnName, QStringLiteral("Сахар"));
    EXPECT_EQ(sg().cell(19, 0), QStringLiteral("Сахар"));
}

TEST_F(SettingsDialog, AtLeastOneFoodBaseStaysTicked)
{
    // The Russian base starts ticked and the other one not, so the first click tries to remove the
    // only base and must be undone in the box and in the setting.
    QCheckBox *ru = box(QStringLiteral("base_ru"));
    QCheckBox *usda = box(QStringLiteral("base_usda"));
    ru->click();
    EXPECT_TRUE(ru->isChecked());
    EXPECT_TRUE(settings().base_ru);

    // With the second base ticked first, the same click on the Russian base is allowed to stand.
    usda->click();
    ru->click();
    EXPECT_FALSE(ru->isChecked());
    EXPECT_FALSE(settings().base_ru);

    // With the Russian base off, dropping the other one brings the Russian base back.
    usda->click();
    EXPECT_FALSE(usda->isChecked());
    EXPECT_TRUE(ru->isChecked());
    EXPECT_TRUE(settings().base_ru);
}

TEST_F(SettingsDialog, TwoCopiesOptionWritesTheProgramKeyAtOnce)
{
    QCheckBox *copies = box(QStringLiteral("sCheckBox17"));
    // Until the option is first used the value is absent, which differs from a stored 0.
    EXPECT_FALSE(ProgramKey().contains(QStringLiteral("RunCopy")));
    copies->click();
    // The name is read in lower case here and in mixed case below: value names in the program key
    // do not depend on case, as in the Windows registry.
    EXPECT_EQ(ProgramKey().readInt(QStringLiteral("runcopy")), std::optional<int>(1));
    // The click itself must write the key; no settings file of the profile has been saved by this
    // point.
    EXPECT_FALSE(QFileInfo::exists(h.dataRoot() + QStringLiteral("Анна/settings.ini")));
    // Unticking stores 0 and does not remove the value.
    copies->click();
    EXPECT_EQ(ProgramKey().readInt(QStringLiteral("RunCopy")), std::optional<int>(0));
}

TEST_F(SettingsDialog, ReadingCodePageChosenGoesToTheProgramKeyAndTheLoader)
{
    QComboBox *codePage = control<QComboBox>(QStringLiteral("settingsCodePageUse"));
    // The list starts on its first item, so one step down lands on index 1, and that index is the
    // number stored in the key, the state and the settings.
    QTest::keyClick(codePage, Qt::Key_Down);
    EXPECT_EQ(codePage->currentText(), QStringLiteral("Default"));
    EXPECT_EQ(ProgramKey().readInt(QStringLiteral("codepage")), std::optional<int>(1));
    EXPECT_EQ(form1().state().codePageMode, 1);
    EXPECT_EQ(settings().readCodePage, 1);

    // Typed letters do not pick an item.
    QTest::keyClicks(codePage, QStringLiteral("W"));
    // An ordinary list would jump to "Windows-1251", index 0, on the letter W. Staying on 1 shows
    // that the key press was ignored, and the stored value must not move either.
    EXPECT_EQ(codePage->currentIndex(), 1);
    EXPECT_EQ(ProgramKey().readInt(QStringLiteral("codepage")), std::optional<int>(1));
}

TEST_F(SettingsDialog, NumberListsAcceptOnlyTheirCharacters)
{
    struct Case {
        QString combo;
        QString typed;
        QString shown;
    };
    // In sComboBox2 a typed dot turns into a comma and letters are dropped, so "1.5a" gives "1,5".
    // sComboBox25 takes digits only: from "3x,0" both the x and the comma go, leaving "30".
    const Case cases[] = {
        {QStringLiteral("sComboBox2"), QStringLiteral("1.5a"), QStringLiteral("1,5")},
        {QStringLiteral("sComboBox2"), QStringLiteral("10,x"), QStringLiteral("10,")},
        {QStringLiteral("sComboBox25"), QStringLiteral("3x,0"), QStringLiteral("30")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.combo.toStdString() + " " + c.typed.toStdString());
        QComboBox *combo = control<QComboBox>(c.combo);
        // The edit already holds the chosen item, and typing would otherwise add to it.
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), c.typed);
        EXPECT_EQ(combo->currentText(), c.shown);
    }
    // The settings keep the text as typed, here "10," from the last case of that list.
    // breadUnitSize() has to make a number of it despite the dangling comma.
    EXPECT_EQ(settings().breadUnitGrams, QStringLiteral("10,"));
    EXPECT_EQ(settings().breadUnitSize(), 10);
    EXPECT_EQ(settings().mealGap, QStringLiteral("30"));
}

TEST_F(SettingsDialog, RoundingOptionSwitchesTheFactorLabels)
{
    const TForm7 *form7 = h.forms().form7;
    QCheckBox *rounded = box(QStringLiteral("sCheckBox6"));
    // The texts are read afresh on each call, as the labels belong to another window and change
    // under the test.
    const auto labels = [form7] {
        return QStringList{form7->Label5->text(), form7->Label6->text(), form7->Label7->text()};
    };
    EXPECT_EQ(labels(), (QStringList{QStringLiteral("х 4 ="), QStringLiteral("х 9 ="),
                                     QStringLiteral("х 4 =")}));
    // The box starts ticked, so this click turns rounding off and brings in the finer factors 4.1,
    // 9.3 and 4.1, in the labels and in the settings' own calculation alike.
    rounded->click();
    EXPECT_EQ(labels(), (QStringList{QStringLiteral("х 4.1 ="), QStringLiteral("х 9.3 ="),
                                     QStringLiteral("х 4.1 =")}));
    EXPECT_EQ(settings().kcalPerGramProtein(), 4.1);
    rounded->click();
    EXPECT_EQ(labels(), (QStringList{QStringLiteral("х 4 ="), QStringLiteral("х 9 ="),
                                     QStringLiteral("х 4 =")}));
    EXPECT_EQ(form7->Label6->objectName(), QStringLiteral("Label6"));
}

TEST_F(SettingsDialog, TabOptionsPlaceAndSizeTheMainTabs)
{
    QTabWidget *tabs = form1().sPageControl1;
    // A height of 0 in the expected size means that the height is not checked in that step; the
    // width always is.
    struct Case {
        bool top;
        bool noCaptions;
        QTabWidget::TabPosition position;
        QSize tab;
    };
    // Each step starts from the one before, as the width and height rules do.
    const Case steps[] = {
        {true, false, QTabWidget::North, {150, 0}},
        {true, true, QTabWidget::North, {45, 0}},
        {false, true, QTabWidget::West, {45, 0}},
        {false, false, QTabWidget::West, {150, 40}},
    };
    // The starting point of the steps: tabs on the left with captions. The last step must come
    // back to exactly this.
    EXPECT_EQ(tabs->tabPosition(), QTabWidget::West);
    EXPECT_EQ(tabs->tabBar()->tabRect(0).size(), QSize(150, 40));
    for (const Case &c : steps) {
        SCOPED_TRACE(std::to_string(c.top) + std::to_string(c.noCaptions));
        box(QStringLiteral("sCheckBox8"))->setChecked(c.top);
        // In most steps only one of the two boxes really changes, and setChecked on the other is
        // silent. The size must therefore come out right whichever option was applied last.
        box(QStringLiteral("sCheckBox20"))->setChecked(c.noCaptions);
        EXPECT_EQ(tabs->tabPosition(), c.position);
        const QSize size = tabs->tabBar()->tabRect(0).size();
        EXPECT_EQ(size.width(), c.tab.width());
        if (c.tab.height()) {
            EXPECT_EQ(size.height(), c.tab.height());
        }
    }
}

TEST_F(SettingsDialog, HintsOffSwallowsEveryToolTipOfTheProgram)
{
    QWidget *target = form1().meals->sBitBtn85;
    ToolTipCounter counter;
    // Qt runs filters on the application object before those on the widget. An event swallowed for
    // the whole program thus never reaches this counter, which is how the test tells swallowed
    // from delivered.
    target->installEventFilter(&counter);
    // The event is made by hand, so no hovering or delay is involved. sendEvent delivers it before
    // returning and passes through the application's filters, so the count can be read straight
    // away.
    const auto askForHint = [target] {
        QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), target->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(target, &event);
    };
    askForHint();
    EXPECT_EQ(counter.count, 1);
    box(QStringLiteral("sCheckBox11"))->click();
    askForHint();
    // Still 1: the event was sent but stopped before the widget.
    EXPECT_EQ(counter.count, 1);
    box(QStringLiteral("sCheckBox11"))->click();
    askForHint();
    EXPECT_EQ(counter.count, 2);
}

TEST_F(SettingsDialog, SkinsOffRemovesTheChosenStyleSheet)
{
    const QString sheet = QStringLiteral("QPushButton { color: #123456; }");
    // The sheet takes effect at once while skins are on, and the manager has to remember it,
    // because switching skins off and on again must bring back the same text.
    SkinManager::setSkinSheet(sheet);
    EXPECT_EQ(qApp->styleSheet(), sheet);
    box(QStringLiteral("n33"))->click();
    EXPECT_EQ(qApp->styleSheet(), QString());
    box(QStringLiteral("n33"))->click();
    EXPECT_EQ(qApp->styleSheet(), sheet);
    // The style sheet belongs to the application object, not to the fixture, so it would stay on
    // for later tests in the same process.
    SkinManager::setSkinSheet({});
}

TEST_F(SettingsDialog, OldGramsChoiceSwapsTheGramsEditForTheGramsList)
{
    QWidget *grams = form1().meals->entry->gram1;
    QWidget *list = form1().meals->entry->sComboBox31;
    // Both widgets share one place in the product entry, so exactly one of them may be unhidden at
    // a time.
    box(QStringLiteral("sCheckBox12"))->click();
    EXPECT_TRUE(grams->isHidden());
    EXPECT_FALSE(list->isHidden());
    // The edit is shown by force, against the option in effect. Only then does its being hidden
    // again below prove that the other option reapplied the choice.
    grams->show();
    // The templates option applies the same grams choice again.
    box(QStringLiteral("sCheckBox13"))->click();
    EXPECT_TRUE(grams->isHidden());
    box(QStringLiteral("sCheckBox12"))->click();
    EXPECT_FALSE(grams->isHidden());
    EXPECT_TRUE(list->isHidden());
}

TEST_F(SettingsDialog, ColourPickerColoursItsGaugeThroughTheColourDialog)
{
    ColorSelect *kcal = control<ColorSelect>(QStringLiteral("sColorSelect4"));
    QProgressBar *gauge = form1().meals->sGauge1;
    // The gauge is aqua although its picker still says clBlack: the picker takes the gauge's
    // colour only when the settings window is shown, which has not happened here.
    EXPECT_EQ(GaugeColor::get(gauge), QColor(0, 255, 255)); // clAqua

    DialogService::queue(DialogService::Answer::color(QStringLiteral("#ffaaaa")));
    kcal->click();
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Color);
    // The colour dialog opens on the picker's own colour, clBlack, and not on that of the gauge.
    EXPECT_EQ(DialogService::requests().at(0).text, QStringLiteral("#000000"));
    // The dialog speaks #RRGGBB and the settings $00BBGGRR, so the outer bytes change places:
    // #ffaaaa becomes $00AAAAFF. The gauge below must still end up as red 255, green 170, blue
    // 170.
    EXPECT_EQ(kcal->colorText(), QStringLiteral("$00AAAAFF"));
    EXPECT_EQ(settings().kcalGaugeColor, QStringLiteral("$00AAAAFF"));
    EXPECT_EQ(GaugeColor::get(gauge), QColor(255, 170, 170));

    // A cancelled dialog must leave the stored colour as it was and not replace it with an empty
    // or black one.
    DialogService::queue(DialogService::Answer::cancel());
    kcal->click();
    EXPECT_EQ(settings().kcalGaugeColor, QStringLiteral("$00AAAAFF"));

    DialogService::queue(DialogService::Answer::color(QStringLiteral("#ff0000")));
    control<ColorSelect>(QStringLiteral("sColorSelect7"))->click();
    // A colour that has a Delphi name is stored by that name, not as $000000FF.
    EXPECT_EQ(settings().giHighColor, QStringLiteral("clRed"));
}

TEST_F(SettingsDialog, ShowingTakesTheGaugeColoursAndTheCodePage)
{
    // Both values are changed past the settings window, so that only showing it can bring them
    // into the controls.
    GaugeColor::set(form1().meals->sGauge2, QColor(0, 0, 255));
    form1().state().codePageMode = 1;
    form21().show();
    EXPECT_EQ(control<ColorSelect>(QStringLiteral("sColorSelect1"))->colorText(),
              QStringLiteral("clBlue"));
    // Nothing set this gauge in the test: the picker leaves its initial clBlack and takes the
    // yellow that the gauge already had.
    EXPECT_EQ(control<ColorSelect>(QStringLiteral("sColorSelect2"))->colorText(),
              QStringLiteral("clYellow"));
    EXPECT_EQ(control<QComboBox>(QStringLiteral("settingsCodePageUse"))->currentIndex(), 1);
    // Showing the window also writes the gauge's colour into the settings, so it is not a pure
    // display step.
    EXPECT_EQ(settings().proteinGaugeColor, QStringLiteral("clBlue"));

    QTest::keyClick(&form21(), Qt::Key_Escape);
    EXPECT_FALSE(form21().isVisible());
}

TEST_F(SettingsDialog, MelodyButtonPutsTheChosenFileIntoTheEdit)
{
    // The name has letters outside Latin to show that the path reaches the edit and the settings
    // unchanged. The file itself is not created; only the path matters.
    const QString file = h.root() + QStringLiteral("/звук.mp3");
    DialogService::queue(DialogService::Answer::file(file));
    control<QPushButton>(QStringLiteral("sButton1"))->click();
    ASSERT_EQ(DialogService::requests().size(), 1);
    const DialogService::Request request = DialogService::requests().at(0);
    EXPECT_EQ(request.kind, DialogService::Kind::OpenFile);
    EXPECT_TRUE(request.filter.contains(QStringLiteral("(*.mp3)"))) << request.filter.toStdString();
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("sEdit1"))->text(), file);
    EXPECT_EQ(settings().melody, file);

    // Cancelling gives no file, and the melody chosen before must survive that.
    DialogService::queue(DialogService::Answer::cancel());
    control<QPushButton>(QStringLiteral("sButton1"))->click();
    EXPECT_EQ(settings().melody, file);
}

TEST_F(SettingsDialog, LoadFromSettingsShowsAndAppliesEveryOptionOnce)
{
    // The fields are filled in directly, which applies nothing by itself. What the controls and
    // the main window show afterwards can come only from loadFromSettings.
    ProfileSettings &s = settings();
    s.D3 = true;
    s.n28 = true;
    s.n29 = false;
    s.sCheckBox18 = true;
    s.sCheckBox24 = true;
    s.sCheckBox8 = true;
    s.sCheckBox20 = true;
    s.sCheckBox6 = false;
    // Both bases off is a state the window does not accept, so loading has to correct it by
    // ticking the Russian one, in the box and in the settings.
    s.base_ru = false;
    s.base_usda = false;
    s.sCheckBox17 = true;
    s.extraColumnName = QStringLiteral("Сахар");
    s.breadUnitGrams = QStringLiteral("10");
    s.mealGap = QStringLiteral("30");
    s.melody = QStringLiteral("data\\alarm.mp3");
    s.readCodePage = 1;
    s.kcalGaugeColor = QStringLiteral("clRed");
    // A colour may also be stored as a plain decimal number: 11184895 is 0xAAAAFF, so the picker
    // must show $00AAAAFF.
    s.giLowColor = QStringLiteral("11184895");

    // The spy has to exist before the load, as it records only signals sent from then on.
    QSignalSpy applied(&form21(), &TForm21::optionChanged);
    form21().loadFromSettings();

    EXPECT_TRUE(box(QStringLiteral("D3"))->isChecked());
    EXPECT_FALSE(box(QStringLiteral("n29"))->isChecked());
    EXPECT_TRUE(box(QStringLiteral("base_ru"))->isChecked());
    EXPECT_TRUE(s.base_ru);
    EXPECT_TRUE(box(QStringLiteral("sCheckBox17"))->isChecked());
    EXPECT_EQ(control<QComboBox>(QStringLiteral("sComboBox2"))->currentText(),
              QStringLiteral("10"));
    EXPECT_EQ(control<QComboBox>(QStringLiteral("sComboBox25"))->currentText(),
              QStringLiteral("30"));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("sEdit1"))->text(),
              QStringLiteral("data\\alarm.mp3"));
    EXPECT_EQ(control<QComboBox>(QStringLiteral("settingsCodePageUse"))->currentIndex(), 1);
    EXPECT_EQ(control<ColorSelect>(QStringLiteral("sColorSelect4"))->colorText(),
              QStringLiteral("clRed"));
    EXPECT_EQ(control<ColorSelect>(QStringLiteral("sColorSelect5"))->colorText(),
              QStringLiteral("$00AAAAFF"));

    // D3 and n28 hide columns 11 and 8, and n28 also widens column 1 to 265. n29 is off here,
    // against its default, so column 7 has to be visible at 30.
    EXPECT_EQ(sg().colWidth(11), -1);
    EXPECT_EQ(sg().colWidth(8), -1);
    EXPECT_EQ(sg().colWidth(1), 265);
    EXPECT_EQ(sg().colWidth(7), 30);
    EXPECT_EQ(sg().colWidth(15), 30);
    EXPECT_EQ(sg().colWidth(19), 50);
    EXPECT_EQ(sg().cell(19, 0), QStringLiteral("Сахар"));
    EXPECT_EQ(form1().sPageControl1->tabPosition(), QTabWidget::North);
    // Both tab options are on, so the tabs are at the top and have the narrow width used without
    // captions.
    EXPECT_EQ(form1().sPageControl1->tabBar()->tabRect(0).width(), 45);
    EXPECT_EQ(h.forms().form7->Label6->text(), QStringLiteral("х 9.3 ="));
    EXPECT_EQ(GaugeColor::get(form1().meals->sGauge1), QColor(255, 0, 0));
    EXPECT_EQ(form1().state().codePageMode, 1);
    // Loading a profile also carries its code page into the program key, as choosing it by hand
    // would.
    EXPECT_EQ(ProgramKey().readInt(QStringLiteral("codepage")), std::optional<int>(1));
    // The two-copies option lives in the program key, not in the profile's settings.
    EXPECT_FALSE(ProgramKey().contains(QStringLiteral("RunCopy")));

    // The first argument of the signal is the name of the option. An option applied twice would
    // repeat its work, and one left out would leave the main window on old values, so the signals
    // are counted by name.
    QMap<QString, int> times;
    for (const QList<QVariant> &signal : applied)
        ++times[signal.at(0).toString()];
    // This loop sees only names that were announced, so it finds options applied twice but not
    // those left out.
    for (auto it = times.cbegin(); it != times.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    // For a name that never came, value() gives 0, so this list catches the missing ones. It
    // includes options still at their defaults, which must be applied on loading too.
    for (const char *name :
         {"n33", "sCheckBox10", "sCheckBox12", "sCheckBox14", "sCheckBox16", "sCheckBox22",
          "sCheckBox23", "n28", "animalfats", "sEdit2", "sCheckBox24", "sColorSelect4"})
        EXPECT_EQ(times.value(QLatin1String(name)), 1) << name;
}

TEST_F(SettingsDialog, HookOptionsAnnounceTheirChange)
{
    QSignalSpy applied(&form21(), &TForm21::optionChanged);
    for (const char *name : {"n33", "sCheckBox10", "sCheckBox14", "sCheckBox16", "sCheckBox22",
                             "sCheckBox23", "animalfats"}) {
        SCOPED_TRACE(name);
        // Clearing before each click keeps the signals of one option from being counted for the
        // next.
        applied.clear();
        box(QLatin1String(name))->click();
        // Exactly one signal is required, and the assertion also protects the at(0) below from an
        // empty list.
        ASSERT_EQ(applied.size(), 1);
        EXPECT_EQ(applied.at(0).at(0).toString(), QLatin1String(name));
    }
}

TEST_F(SettingsDialog, RoundingOptionSwitchesTheEnergyOfTheMacros)
{
    // With a norm of 100 the 10 g of protein in the row below make 10%. The energy is the grams
    // times the factor: 10 x 4 = 40 with rounding on, 10 x 4.1 = 41 with it off. The percentage
    // comes from grams and must not move.
    form1().state().proteinNorm = 100;
    sg().setDataRows(
        {{QStringLiteral("08:00"), QStringLiteral("Творог"), QStringLiteral("50"),
          QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("40")}});
    // The rows were put in by code, so the totals are worked out once by hand here. After that the
    // option alone must refresh the label, with no further call.
    form1().meals->peresch1();
    QLabel *protein = form1().meals->label200;
    EXPECT_EQ(protein->text(), QStringLiteral("10% (40 ккал)"));
    box(QStringLiteral("sCheckBox6"))->setChecked(false);
    EXPECT_EQ(protein->text(), QStringLiteral("10% (41 ккал)"));
    box(QStringLiteral("sCheckBox6"))->setChecked(true);
    EXPECT_EQ(protein->text(), QStringLiteral("10% (40 ккал)"));
}
