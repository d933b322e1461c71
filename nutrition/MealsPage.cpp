/*
 * Builds the meals tab and keeps its gauges, labels and stars in step with the meal grid. The
 * constructor creates the widgets group by group, lays them out and then adds the helpers for
 * clipboard, templates and exports. A day arrives through takeDay and dayLoaded and leaves through
 * giveDay. peresch1 is the recount that follows a change: it passes the grid's totals through
 * applyTotals into AppState and the widgets, and then has the day scored for the stars. Other
 * pages are reached through the top window when that is a TForm1, and are skipped otherwise.
 */
#include "nutrition/MealsPage.h"

#include "fitness/TrainingPage.h"
#include "nutrition/DayStars.h"
#include "nutrition/core/DayScore.h"

#include "app/MainActions.h"
#include "app/core/AppState.h"
#include "app/core/Clock.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/format/DayFile.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DayStepButton.h"
#include "app/widgets/Named.h"
#include "app/widgets/PlainText.h"
#include "app/widgets/StandardIcons.h"
#include "app/widgets/StringGridView.h"
#include "fitness/BurnerPage.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealCellDelegate.h"
#include "nutrition/MealClipboard.h"
#include "nutrition/MealExports.h"
#include "nutrition/MealGridHeader.h"
#include "nutrition/MealGridMouse.h"
#include "nutrition/MealTemplates.h"
#include "nutrition/TForm32.h"
#include "nutrition/TForm5.h"
#include "nutrition/WeightSpinEdit.h"
#include "nutrition/core/MealTotals.h"
#include "shell/ProfilePage.h"
#include "shell/TForm1.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <array>

namespace {

// The position of an entry in the table below is its grid column number, so entries must not be
// reordered on their own.
struct ColumnSetup {
    const char16_t *caption;
    int width;
};

// Captions and widths at creation; the settings and the stored widths change them later.
const std::array<ColumnSetup, MealsPage::mealColumns> mealGridColumns = {{
    {u"Время", 51}, {u"Название (выделять через Ctrl + Лкм)", 264},
    {u"Грамм", 47}, {u"Белки", 50},
    {u"Жиры", 46},  {u"Углеводы", 58},
    {u"Ккал", 53},  {u"ГИ", 0},
    {u"ХЕ", 37},    {u"ГН", 0},
    {u"", 23},      {u"Комментарий", 85},
    {u"", -1},      {u"", 26},
    {u"1", -1},     {u"2", -1},
    {u"3", -1},     {u"", -1},
    {u"", -1},      {u"", -1},
}};

// A label's own sheet wins over the skin's, where a palette would be overwritten by it; black
// stands for the skin's own text colour, which is black in the platform's look.
void setTextColor(QLabel *label, const QColor &color)
{
    // Red, for example, becomes "QLabel { color: #ff0000; }", while black clears the sheet.
    // Polishing at once prepares a label that has not been shown yet.
    label->setStyleSheet(
        color == Qt::black ? QString() : QStringLiteral("QLabel { color: %1; }").arg(color.name()));
    label->ensurePolished();
}

QLabel *excessLabel(QWidget *parent, const char *name, const QString &hint)
{
    QLabel *label = named(new QLabel(parent), name);
    label->setToolTip(hint);
    setTextColor(label, Qt::red);
    return label;
}

// The limit handling sets the ranges; a value outside one would be ignored by the bar.
void showOnGauge(QProgressBar *gauge, int value)
{
    gauge->setValue(qBound(gauge->minimum(), value, gauge->maximum()));
}

// The gauge says the percentage its label says, rounded the program's way; without one, its own.
void showPercent(QProgressBar *gauge, bool shown, int percent)
{
    // The number is fixed text, so 130% can be read on a bar that is already full; with %p Qt
    // works the figure out from the bar's value and range.
    gauge->setFormat(shown ? QString::number(percent) + u'%' : QStringLiteral("%p%"));
}

void showExcess(QLabel *label, const QString &text)
{
    // An empty text blanks the label and leaves its visibility alone, while any other text also
    // shows a label hidden before.
    label->setText(text);
    if (!text.isEmpty())
        label->setVisible(true);
}

} // namespace

MealsPage::MealsPage(AppState &state, MainActions &main, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_main(main)
{
    setObjectName(QStringLiteral("sTabSheet1"));
    // The order matters: setupLayout places widgets that the steps before it have created, and
    // setupMenus follows setupTemplates because MealTemplates connects to the template buttons in
    // its constructor.
    setupGrid();
    setupEntryBar();
    setupGauges();
    setupTemplates();
    setupExportButtons();
    setupLayout();
    setupMenus();
}

void MealsPage::setupGrid()
{
    sg = named(new StringGrid(mealColumns, this), "sg");
    for (int c = 0; c < mealColumns; ++c) {
        sg->setCell(c, 0, QString::fromUtf16(mealGridColumns[c].caption));
        sg->setColWidth(c, mealGridColumns[c].width);
    }
    sg->setCell(MealColumn::ExtraValue, 0, m_state.settings.extraColumnName);
    sgView = named(new StringGridView(this), "sgView");
    // The header has to be in place before MealGridMouse is made at the end, since that puts its
    // event filter on this header.
    sgView->setHorizontalHeader(new MealGridHeader(sgView));
    sgView->setItemDelegate(new MealCellDelegate(m_state.settings, sgView));
    sgView->setGrid(sg);
    PopupMenu1 = named(new QMenu(sgView), "PopupMenu1");
    // Each entry names the member that receives its action, so one loop fills them all. An empty
    // QKeySequence means no shortcut.
    const struct {
        QAction *MealsPage::*action;
        const char *name;
        const char16_t *caption;
        QKeySequence keys;
    } items[] = {
        {&MealsPage::R1, "R1", u"Копировать", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {&MealsPage::N60, "N60", u"Копировать прием пищи", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {&MealsPage::R4, "R4", u"Копировать все", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {&MealsPage::D5, "D5", u"Вырезать", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {&MealsPage::D3, "D3", u"Вставить", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {&MealsPage::N61, "N61", u"Вставить в прием пищи", QKeySequence(Qt::Key_Insert)},
        {&MealsPage::N62, "N62", u"Вставить выбранным временем",
         QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {&MealsPage::E1, "E1", u"Удалить", QKeySequence(Qt::Key_Delete)},
        {&MealsPage::J2, "J2", u"Удалить все", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {&MealsPage::N15, "N15", u"Копировать для форума", QKeySequence()},
        {&MealsPage::N17, "N17", u"Копировать HTML", QKeySequence()},
        {&MealsPage::N58, "N58", u"Сохранить как картинку", QKeySequence()},
        {&MealsPage::N63, "N63", u"Отменить", QKeySequence(Qt::CTRL | Qt::Key_Z)},
    };
    for (const auto &item : items) {
        QAction *action = named(PopupMenu1->addAction(QString::fromUtf16(item.caption)), item.name);
        action->setShortcut(item.keys);
        this->*item.action = action;
    }
    sgMouse = new MealGridMouse(m_state, *this, m_main);
}

void MealsPage::setupMenus()
{
    clipboard = new MealClipboard(m_state, *this, m_main);
    PopupMenu5 = named(new QMenu(this), "PopupMenu5");
    N16 = named(PopupMenu5->addAction(QStringLiteral("Очистить всё")), "N16");
    connect(N16, &QAction::triggered, clipboard, &MealClipboard::J2Click);
    N31 = named(PopupMenu5->addAction(QStringLiteral("Экспортировать приемы пищи (*.csv)")), "N31");
    N32 = named(PopupMenu5->addAction(QStringLiteral("Импортировать приемы пищи (*.csv)")), "N32");
    R6 = named(PopupMenu5->addAction(QStringLiteral("Копировать рацион для форума")), "R6");
    templates = new MealTemplates(m_state, *this, m_main);
    exports = new MealExports(m_state, *this, m_main);
}

void MealsPage::setupTemplates()
{
    sPanel36 = named(new QFrame(this), "sPanel36");
    sComboBox8 = named(new QComboBox(sPanel36), "sComboBox8");
    sComboBox8->setEditable(true);
    sComboBox8->setMinimumWidth(160);
    const auto button = [this](const char *name, const QString &caption, const QString &hint) {
        auto *b = named(new QPushButton(caption, sPanel36), name);
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        return b;
    };
    sBitBtn71 = button("sBitBtn71", QStringLiteral("Загрузить"),
                       QStringLiteral("Загрузить выбранный шаблон"));
    sBitBtn72 = button("sBitBtn72", QStringLiteral("Сохранить"),
                       QStringLiteral("Сохранить текущие приемы пищи как новый шаблон"));
    sBitBtn73 =
        button("sBitBtn73", QStringLiteral("Удалить"), QStringLiteral("Удалить выбранный шаблон"));
    sBitBtn89 = button("sBitBtn89", QStringLiteral("Переименовать"),
                       QStringLiteral("Переименовать шаблон"));
    auto *strip = new QHBoxLayout(sPanel36);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(named(new QLabel(QStringLiteral("Шаблоны"), sPanel36), "sPanel36Label"));
    strip->addWidget(sComboBox8, 1);
    for (QPushButton *b : {sBitBtn71, sBitBtn72, sBitBtn73, sBitBtn89})
        strip->addWidget(b);

    // The day step buttons are not part of the template strip; setupLayout puts them on either
    // side of the date edit.
    sBitBtn30 = dayStepButton(this, "sBitBtn30", -1);
    sBitBtn45 = dayStepButton(this, "sBitBtn45", 1);
    connect(sBitBtn30, &QPushButton::clicked, this, [this] { stepDay(-1); });
    connect(sBitBtn45, &QPushButton::clicked, this, [this] { stepDay(1); });
}

void MealsPage::setupExportButtons()
{
    // SP_CustomBase stands for no standard icon here; sBitBtn11 passes it too and gets its picture
    // from the resources afterwards.
    const auto button = [this](const char *name, const QString &caption, const QString &hint,
                               QStyle::StandardPixmap icon) {
        auto *b = named(new QPushButton(caption, this), name);
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        if (icon != QStyle::SP_CustomBase)
            b->setIcon(standardIcon(b, icon));
        return b;
    };
    // Export and import are pictures only: the strip must fit a small screen.
    sBitBtn74 =
        button("sBitBtn74", QString(), QStringLiteral("Экспортировать приемы пищи в Excel (*.csv)"),
               QStyle::SP_DialogSaveButton);
    sBitBtn75 =
        button("sBitBtn75", QString(), QStringLiteral("Импортировать приемы пищи из Excel (*.csv)"),
               QStyle::SP_DialogOpenButton);
    sBitBtn12 = button("sBitBtn12", QStringLiteral("Печать"), QStringLiteral("Печать"),
                       QStyle::SP_CustomBase);
    sBitBtn44 = button("sBitBtn44", QStringLiteral("Для форума"),
                       QStringLiteral("Копировать для форума [bbcode]"), QStyle::SP_CustomBase);
    sBitBtn11 = button("sBitBtn11", QString(), QStringLiteral("Выложить рацион и получить ссылку"),
                       QStyle::SP_CustomBase);
    sBitBtn11->setIcon(QIcon(QStringLiteral(":/images/share.png")));
}

void MealsPage::sBitBtn1Click()
{
    search->Edit2->clear();
    search->Edit2->setFocus();
    search->pc2->show();
    search->pc2->raise();
}

// Takes the calorie limit from the profile page when the tab is opened; text that is no number
// leaves the old norm. Events from the window system, such as restoring a minimised window, are
// skipped. The norm is only stored, and the gauges follow at the next recount.
void MealsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    auto *form = qobject_cast<TForm1 *>(window());
    if (!form || !form->profile)
        return;
    if (const std::optional<double> limit = parseNumber(form->profile->sEdit3->text()))
        m_state.kcalNorm = roundHalfEven(*limit);
}

// Minimising the window is a spontaneous hide and leaves the popups open; changing the tab is not.
void MealsPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Another tab: a popup opened here must not write into a grid no longer shown.
    if (!event->spontaneous())
        m_main.closeEditPopups();
}

void MealsPage::mousePressEvent(QMouseEvent *event)
{
    // Presses on the background and on the panels (which take no presses) land here.
    search->pc2->hide();
    // There is no such window until installMealTimes has run.
    if (m_mealTimes && m_mealTimes->isVisible())
        m_mealTimes->close();
    QWidget::mousePressEvent(event);
}

void MealsPage::contextMenuEvent(QContextMenuEvent *event)
{
    // The tab's own menu, for its background and for every control without a menu of its own;
    // a grid that opened its menu on the press keeps it.
    if (!QApplication::activePopupWidget())
        PopupMenu5->popup(event->globalPos());
    // Accepted even when no menu was opened, so the event does not go on to the parent widget.
    event->accept();
}

void MealsPage::keepGridRows()
{
    constexpr int rows = 5;
    // With a 24 pixel header, 20 pixel rows and a frame of 1 this is 24 + 100 + 2 = 126. The sizes
    // are read now, so a later change of font or row height needs another call.
    const int height = sgView->horizontalHeader()->sizeHint().height() +
                       rows * sgView->verticalHeader()->defaultSectionSize() +
                       2 * sgView->frameWidth();
    sgView->setMinimumHeight(height);
}

void MealsPage::stepDay(int days)
{
    if (search->pc2->isVisible())
        search->pc2->hide();
    // Nothing is saved or loaded in this method; it only moves the date. addDays carries over
    // month ends, so a step of 1 from 31 January gives 1 February.
    sDateEdit1->setDate(sDateEdit1->date().addDays(days));
}

void MealsPage::setupEntryBar()
{
    sDateEdit1 = named(new DateEdit(this), "sDateEdit1");
    sEdit6 = named(new QLineEdit(this), "sEdit6");
    // The entry needs the search and the search needs the entry, so the search is made first and
    // told of the entry afterwards.
    search = new FoodSearch(m_state, this);
    entry = new FoodEntry(m_state, search, *this, m_main);
    search->setEntry(entry);
    gram1 = entry->gram1->edit();
    sBitBtn85 = named(new QPushButton(QStringLiteral("К"), this), "sBitBtn85");
    sBitBtn1 = named(new QPushButton(QStringLiteral("Очистить"), this), "sBitBtn1");
    connect(sBitBtn1, &QPushButton::clicked, this, &MealsPage::sBitBtn1Click);
}

void MealsPage::setupGauges()
{
    sGauge1 = named(new QProgressBar(this), "sGauge1");
    sGauge2 = named(new QProgressBar(this), "sGauge2");
    sGauge4 = named(new QProgressBar(this), "sGauge4");
    sGauge5 = named(new QProgressBar(this), "sGauge5");
    // A placeholder range until the real limits are set. Qt shows a range of 0 to 0 as a busy
    // indicator, so the maximum is 1.
    for (QProgressBar *gauge : {sGauge1, sGauge2, sGauge4, sGauge5}) {
        gauge->setRange(0, 1);
        gauge->setValue(0);
    }
    waterGauge = named(new QProgressBar(this), "waterGauge");
    waterGauge->setOrientation(Qt::Vertical);
    waterGauge->setRange(0, 1500);
    waterGauge->setValue(0);
    // A short gauge reads as well as a tall one; the height goes to the meal grid.
    waterGauge->setMinimumHeight(40);
    sLabel6 = named(new QLabel(QStringLiteral("H2O"), this), "sLabel6");

    Label42 = named(new QLabel(QStringLiteral("Калории"), this), "Label42");
    slabel13 = named(new QLabel(this), "slabel13");
    slabel14 = named(new QLabel(this), "slabel14");
    slabel19 = named(new QLabel(this), "slabel19");
    slabel27 = named(new QLabel(this), "slabel27");
    label200 = named(new QLabel(this), "label200");
    Label201 = named(new QLabel(this), "Label201");
    label202 = named(new QLabel(this), "label202");
    Label100 = excessLabel(this, "Label100", QStringLiteral("Превышение по Белкам (грамм)"));
    Label101 = excessLabel(this, "Label101", QStringLiteral("Превышение по Жирам (грамм)"));
    Label102 = excessLabel(this, "Label102", QStringLiteral("Превышение по Углеводам (грамм)"));
    Label300 = named(new QLabel(this), "Label300");
    Label300->setToolTip(QStringLiteral("Превышение по Калориям (ккал)"));
    slabel12 = named(new QLabel(this), "slabel12");
    GNlabel = named(new QLabel(this), "GNlabel");
    sLabel18 = named(new QLabel(this), "sLabel18");
    sLabel18->hide();
}

// Frames one nutrient: caption on top, gauge below it, and a bottom row with the amount against
// the norm, the percentage and the excess. The widgets come in as children of the page, and the
// layout moves them to the panel. excess may be null, which leaves the right corner empty.
QWidget *MealsPage::gaugePanel(QLabel *caption, QProgressBar *gauge, QLabel *ofNorm,
                               QLabel *percent, QLabel *excess, const char *name)
{
    auto *panel = named(new QFrame(this), name);
    panel->setFrameShape(QFrame::StyledPanel);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    grid->addWidget(caption, 0, 0, 1, 3);
    grid->addWidget(gauge, 1, 0, 1, 3);
    grid->addWidget(ofNorm, 2, 0, Qt::AlignLeft);
    grid->addWidget(percent, 2, 1, Qt::AlignHCenter);
    if (excess)
        grid->addWidget(excess, 2, 2, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    return panel;
}

void MealsPage::setupLayout()
{
    auto *bar = new QHBoxLayout;
    bar->addWidget(sBitBtn30);
    bar->addWidget(sDateEdit1);
    bar->addWidget(sBitBtn45);
    bar->addWidget(named(new QLabel(QStringLiteral("Сегодня мой Вес"), this), "sEdit6Label"));
    sEdit6->setMaximumWidth(70);
    bar->addWidget(sEdit6);
    search->Edit2->setMinimumWidth(240);
    bar->addWidget(search->Edit2, 1);
    bar->addWidget(sBitBtn1);
    bar->addWidget(sBitBtn85);

    auto *gauges = new QHBoxLayout;
    gauges->addWidget(gaugePanel(named(new QLabel(QStringLiteral("Белки"), this), "proteinCaption"),
                                 sGauge2, slabel14, label200, Label100, "proteinPanel"),
                      1);
    gauges->addWidget(gaugePanel(named(new QLabel(QStringLiteral("Жиры"), this), "fatCaption"),
                                 sGauge4, slabel19, Label201, Label101, "fatPanel"),
                      1);
    gauges->addWidget(
        gaugePanel(named(new QLabel(QStringLiteral("Углеводы"), this), "carbsCaption"), sGauge5,
                   slabel27, label202, Label102, "carbsPanel"),
        1);
    // Calories have no excess label among the panel's widgets: Label300 shows the percentage and
    // is turned red by applyTotals when the result says the norm is exceeded.
    gauges->addWidget(gaugePanel(Label42, sGauge1, slabel13, Label300, nullptr, "kcalPanel"), 1);

    auto *more = named(new QFrame(this), "dayPanel");
    more->setFrameShape(QFrame::StyledPanel);
    auto *moreLayout = new QVBoxLayout(more);
    moreLayout->setContentsMargins(6, 4, 6, 4);
    auto *water = new QVBoxLayout;
    water->addWidget(waterGauge, 1, Qt::AlignHCenter);
    water->addWidget(sLabel6, 0, Qt::AlignHCenter);
    auto *dayValues = new QHBoxLayout;
    dayValues->addLayout(water);
    auto *units = new QVBoxLayout;
    units->addWidget(slabel12);
    units->addWidget(GNlabel);
    units->addStretch(1);
    dayValues->addLayout(units);
    moreLayout->addLayout(dayValues);
    gauges->addWidget(more);

    stars = new DayStars(this);
    bar->addWidget(stars);

    // The food strip has a row of its own, so the tab fits a small screen with every edit shown.
    auto *entryRow = new QHBoxLayout;
    entryRow->addWidget(entry);
    entryRow->addStretch(1);
    // The template strip has no room left at the smallest width.
    entryRow->addWidget(sBitBtn11);
    auto *templateRow = new QHBoxLayout;
    templateRow->addWidget(sPanel36, 1);
    for (QPushButton *b : {sBitBtn74, sBitBtn75, sBitBtn12, sBitBtn44})
        templateRow->addWidget(b);

    auto *page = new QVBoxLayout(this);
    page->addLayout(bar);
    page->addLayout(entryRow);
    page->addLayout(gauges);
    page->addLayout(templateRow);
    // A hidden widget takes no room in a layout, so pc2 pushes the grid down only while it is
    // open.
    page->addWidget(search->pc2);
    // The only row with a stretch factor: spare height goes to the meals.
    page->addWidget(sgView, 1);
    page->addWidget(sLabel18);
}

// The recount to run after a change of the meals. applyTotals has to come before check_stars,
// which reads the eaten amounts back from the state. Nothing is saved here: deleteRow and the
// template load, for example, call saveDayNow afterwards.
void MealsPage::peresch1()
{
    // An empty gap choice reads as the default; a plain value, so nothing runs again.
    if (m_state.settings.mealGap.trimmed().isEmpty())
        m_state.settings.mealGap = QStringLiteral("60");
    applyTotals(MealTotals::recalculate(*sg, MealTotals::inputFrom(m_state)));
    check_stars();
}

void MealsPage::applyTotals(const MealTotalsResult &r)
{
    // The state keeps the numbers for later readers, check_stars among them; the widgets below
    // take theirs straight from the result.
    m_state.eatenKcal = r.eatenKcal;
    m_state.eatenProtein = r.eatenProtein;
    m_state.eatenFat = r.eatenFat;
    m_state.eatenCarbs = r.eatenCarbs;
    m_state.kcalPercent = r.kcalPercent;
    m_state.proteinPercent = r.proteinPercent;
    m_state.fatPercent = r.fatPercent;
    m_state.carbsPercent = r.carbsPercent;

    showOnGauge(sGauge2, r.proteinGauge);
    showOnGauge(sGauge4, r.fatGauge);
    showOnGauge(sGauge5, r.carbsGauge);
    showOnGauge(sGauge1, r.kcalGauge);
    // For protein, fat and carbohydrates an empty label text means there is no percentage to show,
    // and the gauge falls back to its own.
    showPercent(sGauge2, !r.proteinPercentText.isEmpty(), r.proteinPercent);
    showPercent(sGauge4, !r.fatPercentText.isEmpty(), r.fatPercent);
    showPercent(sGauge5, !r.carbsPercentText.isEmpty(), r.carbsPercent);
    // Calories go by a test of their own: the result must not be empty and the norm must not be 0,
    // as nothing is a percentage of zero.
    showPercent(sGauge1, !r.empty && m_state.kcalNorm != 0, r.kcalPercent);
    slabel14->setText(r.proteinOfNorm);
    slabel19->setText(r.fatOfNorm);
    slabel27->setText(r.carbsOfNorm);
    label200->setText(r.proteinPercentText);
    Label201->setText(r.fatPercentText);
    label202->setText(r.carbsPercentText);
    showExcess(Label100, r.proteinExcess);
    showExcess(Label101, r.fatExcess);
    showExcess(Label102, r.carbsExcess);
    slabel12->setText(r.breadUnits);
    waterGauge->setToolTip(r.waterHint);
    slabel13->setText(r.kcalOfNorm);
    slabel13->setToolTip(r.kcalOfNormHint);
    Label42->setToolTip(r.macroKcalHint);
    Label300->setText(r.kcalPercentText);
    // For an empty result the colour stays as the last count left it. Black means the skin's own
    // text colour here, see setTextColor.
    if (!r.empty)
        setTextColor(Label300, r.kcalOver ? Qt::red : Qt::black);
    GNlabel->setText(r.glycaemicLoad);
    sLabel18->setText(r.animalText);
    sLabel18->setVisible(r.animalShown);

    // The balance is shown on another page, found through the top window; without a TForm1, or
    // before its burner page exists, this part is left out.
    auto *form = qobject_cast<TForm1 *>(window());
    if (form && form->burner) {
        showOnGauge(form->burner->Gauge10, r.balanceGauge);
        form->burner->Label59->setText(r.balance);
        form->burner->Label59->setToolTip(r.balanceHint);
    }
}

// Scores the day from the norms and eaten amounts in the state, not from the grid, so after a
// change of meals it must follow applyTotals.
void MealsPage::check_stars()
{
    // While the stars are off, the last score and hints stay as they were.
    if (m_state.settings.sCheckBox16)
        return;
    auto *form = qobject_cast<TForm1 *>(window());
    DayScoreInput in;
    in.kcalNorm = m_state.kcalNorm;
    in.proteinNorm = m_state.proteinNorm;
    in.fatNorm = m_state.fatNorm;
    in.carbsNorm = m_state.carbsNorm;
    in.eatenKcal = m_state.eatenKcal;
    in.eatenProtein = m_state.eatenProtein;
    in.eatenFat = m_state.eatenFat;
    in.eatenCarbs = m_state.eatenCarbs;
    in.waterMl = m_state.waterMl;
    // Outside a TForm1 both training pointers are passed as null. Inside one, the training page
    // has to be built before the first recount.
    in.training = form ? form->training->trenka : nullptr;
    const DayScoreResult result = DayScore::compute(in);
    m_state.dayScore = result.score;
    stars->showScore(result, form ? form->training->star7 : nullptr);
}

// Switching the stars back on scores at once, because check_stars did nothing while they were off
// and the meals may have changed since.
void MealsPage::starsOptionChanged()
{
    stars->setSwitchedOff(m_state.settings.sCheckBox16);
    if (!m_state.settings.sCheckBox16)
        check_stars();
}

// An empty comment brings back the invitation to write one, so resetDay passes an empty string to
// drop the old day's text.
void MealsPage::showDayComment(const QString &comment)
{
    sBitBtn85->setToolTip(
        comment.isEmpty()
            ? QStringLiteral("Нажмите чтобы ввести комментарий к дню (отображается в статистике)")
            : plainHint(comment));
}

// Clears what takeDay would not overwrite for a day without weight or water. The eaten amounts in
// the state, the percentage labels and Memo3 are left alone; peresch1 and dayLoaded renew them.
void MealsPage::resetDay()
{
    sg->setDataRows({});
    sEdit6->clear();
    showDayComment(QString());
    for (QProgressBar *gauge : {sGauge1, sGauge2, sGauge4, sGauge5, waterGauge})
        gauge->setValue(gauge->minimum());
    slabel13->setText(QStringLiteral("0/") + generalText(roundHalfEven(m_state.kcalNorm)));
}

// Weight and water are optional: a day without them leaves the edit and the gauge as they are, so
// resetDay has to come first. dayLoaded must follow, as no totals are counted here.
void MealsPage::takeDay(const DayContent &day)
{
    showDayComment(day.comment);
    sg->setDataRows(day.meals);
    if (day.weight)
        sEdit6->setText(*day.weight);
    // The day's water is already in the state.
    if (day.waterMl) {
        // The bar is capped but the hint is not: with a maximum of 1500, 2000 ml fills the bar and
        // is still passed to gaugeHint as 2000.
        waterGauge->setValue(qBound(waterGauge->minimum(), m_state.waterMl, waterGauge->maximum()));
        waterGauge->setToolTip(TForm5::gaugeHint(m_state.waterMl, waterGauge->maximum()));
    }
}

void MealsPage::dayLoaded()
{
    // This starts Memo3 afresh from the rows as loaded, so it is taken before the recount is run
    // on the grid; giveDay later appends to it.
    Memo3 = DayFile::loadSnapshot(*sg);
    peresch1();
    sgView->viewport()->update();
}

// parts.meals refers to the live grid and not to a copy, so the parts must be used while the page
// exists. The weight goes out as typed, without being parsed. Each call adds another snapshot to
// Memo3.
void MealsPage::giveDay(DayParts &parts)
{
    Memo3 += DayFile::saveSnapshot(*sg);
    parts.meals = sg;
    parts.weight = sEdit6->text();
}

void MealsPage::installMealTimes(TForm32 *mealTimes)
{
    m_mealTimes = mealTimes;
}

// Like stepDay, this only moves the date edit; the day's content is not touched here.
void MealsPage::showToday()
{
    sDateEdit1->setDate(Clock::today());
}
