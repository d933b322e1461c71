/*
 * Builds the settings window and applies its options to the profile and the main window. A
 * control's change is stored in ProfileSettings, then a handler may act on it, and optionChanged
 * tells the rest of the program. The handlers read the option from the settings rather than from
 * the control, so applyOptions can run the same ones after construction and after a profile load.
 * While it runs, flags turn many recounts into one and hold back column fitting. The m_checks and
 * m_colors tables filled during setup drive both loading and applying.
 */
#include "shell/TForm21.h"

#include "app/GridDesign.h"
#include "app/TForm31.h"
#include "app/core/StringGrid.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/ColorSelect.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GaugeColor.h"
#include "app/widgets/KeyFilter.h"
#include "app/widgets/Named.h"
#include "app/widgets/SideTabStyle.h"
#include "app/widgets/SkinManager.h"
#include "app/widgets/StringGridView.h"
#include "fitness/TrainingPage.h"
#include "nutrition/MealsPage.h"
#include "nutrition/TForm7.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The cast is unchecked, so the page must come from newPage(); the colour page has a grid layout
// and must not be passed.
QFormLayout *formOf(QWidget *page)
{
    return static_cast<QFormLayout *>(page->layout());
}

} // namespace

// The main window must already have its tabs, meals page and training page, because the options
// are applied to them before the constructor ends. The setup methods come first since they fill
// the tables that applyOptions() walks through.
TForm21::TForm21(TForm1 *owner)
    : QDialog(owner)
    , m_form1(owner)
{
    setObjectName(QStringLiteral("Form21"));
    setWindowTitle(QStringLiteral("Настройки"));
    setMinimumWidth(820);
    sPageControl1 = named(new QTabWidget(this), "sPageControl1");
    setupGeneralPage();
    setupMealsPage();
    setupOtherPages();
    setupColorPage();
    setupTrainingPage();
    setupBasesPage();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sPageControl1);
    sPageControl1->setCurrentIndex(0);

    // The main window's tabs are sized by the tab options.
    QTabBar *tabs = m_form1->sPageControl1->tabBar();
    m_tabStyle = new SideTabStyle;
    // setStyle() does not take ownership of a style, so the tab bar is made its parent and deletes
    // it.
    m_tabStyle->setParent(tabs);
    tabs->setStyle(m_tabStyle);

    // The program starts in the state its default options give.
    applyOptions(Phase::Start);
}

// A live reference into the main window's state, so a write through it changes the profile's
// settings directly. The slots fetch it again on each change instead of keeping it.
ProfileSettings &TForm21::settings() const
{
    return m_form1->state().settings;
}

QWidget *TForm21::newPage(const QString &caption)
{
    auto *page = new QWidget(sPageControl1);
    new QFormLayout(page);
    sPageControl1->addTab(page, caption);
    return page;
}

// Ties one box to one bool of the settings. A handler may be null, and then the option is just
// stored and announced. With atLoad false, applyOptions() neither runs the handler nor announces
// the option, though loadFromSettings() still ticks the box.
QCheckBox *TForm21::addCheck(QWidget *page, const char *name, const QString &caption,
                             bool ProfileSettings::*member, Handler handler, bool atLoad)
{
    auto *box = named(new QCheckBox(caption, page), name);
    // Set before the signal is connected, so building the window runs no handler.
    box->setChecked(settings().*member);
    formOf(page)->addRow(box);
    m_checks.append({box, member, handler, atLoad});
    // The order matters: the handler and the listeners of optionChanged() read the setting, so it
    // has to be stored first.
    connect(box, &QCheckBox::toggled, this, [this, box, member, handler](bool on) {
        settings().*member = on;
        if (handler)
            (this->*handler)();
        Q_EMIT optionChanged(box->objectName());
    });
    return box;
}

void TForm21::setupGeneralPage()
{
    QWidget *page = newPage(QStringLiteral("Общие"));
    using S = ProfileSettings;
    tray1 = addCheck(page, "tray1", QStringLiteral("Сворачивать программу в трэй (рядом с часами)"),
                     &S::tray1);
    n33 =
        addCheck(page, "n33", QStringLiteral("Отключить оформление"), &S::n33, &TForm21::n33Click);
    // The extended borders have no look of their own here; the option is only kept.
    sCheckBox1 =
        addCheck(page, "sCheckBox1", QStringLiteral("Отключить расширенные края"), &S::sCheckBox1);
    // The user cannot change the box, but it is still in m_checks, so its value is loaded and
    // announced like the others.
    sCheckBox1->setEnabled(false);
    sCheckBox6 =
        addCheck(page, "sCheckBox6", QStringLiteral("Округлить калорийность БЖУ (4/9/4 ккал)"),
                 &S::sCheckBox6, &TForm21::sCheckBox6Click);
    sCheckBox8 = addCheck(page, "sCheckBox8", QStringLiteral("Вкладки сверху окна"), &S::sCheckBox8,
                          &TForm21::sCheckBox8Click);
    // Applied at load by the tab position's handler, which runs it.
    sCheckBox20 = addCheck(page, "sCheckBox20", QStringLiteral("Вкладки без подписей"),
                           &S::sCheckBox20, &TForm21::sCheckBox20Click, false);
    sCheckBox10 =
        addCheck(page, "sCheckBox10",
                 QStringLiteral("Отключить анимацию (снижает нагрузку на CPU)"), &S::sCheckBox10);
    sCheckBox11 = addCheck(page, "sCheckBox11", QStringLiteral("Отключить всплывающие подсказки"),
                           &S::sCheckBox11, &TForm21::sCheckBox11Click);
    // Kept in the program key; the log-in ticks it from there.
    sCheckBox17 =
        addCheck(page, "sCheckBox17", QStringLiteral("Разрешить запуск 2х копий программы"),
                 &S::sCheckBox17, &TForm21::sCheckBox17Click, false);
    sCheckBox17->setToolTip(QStringLiteral(
        "Избегайте запуск 2х одинаковых профилей, сохранятся данные того который будет закрыт "
        "последним. Чтобы легче было различать 2 разных профиля можно поставить им разное "
        "оформление"));
    N15 = addCheck(page, "N15",
                   QStringLiteral("Показывать список ранее использованых (история в поиске)"),
                   &S::N15);
    // Hidden boxes stay in the option table, so the stored value keeps being loaded and announced
    // although the user cannot see it.
    N15->hide();
    sCheckBox21 =
        addCheck(page, "sCheckBox21", QStringLiteral("Уведомлять о выходе новых версий при входе"),
                 &S::sCheckBox21);
    sCheckBox21->hide();
    sBitBtn1 =
        named(new QPushButton(QStringLiteral("Установить пароль на профиль"), page), "sBitBtn1");
    formOf(page)->addRow(sBitBtn1);
    connect(sBitBtn1, &QPushButton::clicked, this, &TForm21::sBitBtn1Click);
    setupGeneralInputs(page);
}

void TForm21::setupGeneralInputs(QWidget *page)
{
    QFormLayout *form = formOf(page);
    const ProfileSettings &s = settings();

    sComboBox2 = named(new QComboBox(page), "sComboBox2");
    sComboBox2->setEditable(true);
    sComboBox2->addItems({QStringLiteral("12"), QStringLiteral("10")});
    sComboBox2->setCurrentText(s.breadUnitGrams);
    auto *breadKeys = new KeyFilter(QStringLiteral("0123456789,"), sComboBox2);
    // A typed point becomes a comma, the one separator the filter lets through: 12.5 is entered as
    // 12,5.
    breadKeys->replace(QLatin1Char('.'), QLatin1Char(','));
    breadKeys->attachTo(sComboBox2);
    form->addRow(QStringLiteral("1 ХЕ равна (грамм)"), sComboBox2);
    connect(sComboBox2, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        settings().breadUnitGrams = text;
        Q_EMIT optionChanged(sComboBox2->objectName());
    });

    sEdit1 = named(new QLineEdit(s.melody, page), "sEdit1");
    sButton1 = named(new QPushButton(QStringLiteral(".."), page), "sButton1");
    auto *melodyRow = new QHBoxLayout;
    melodyRow->addWidget(sEdit1, 1);
    melodyRow->addWidget(sButton1);
    form->addRow(QStringLiteral("Мелодия для оповещений"), melodyRow);
    connect(sEdit1, &QLineEdit::textChanged, this, [this](const QString &text) {
        settings().melody = text;
        Q_EMIT optionChanged(sEdit1->objectName());
    });
    connect(sButton1, &QPushButton::clicked, this, &TForm21::sButton1Click);

    settingsCodePageBox = named(new QComboBox(page), "settingsCodePageBox");
    settingsCodePageBox->addItems({QStringLiteral("Default"), QStringLiteral("UTF8")});
    // The setting is the position in the list, 0 for Default and 1 for UTF8, so the entries must
    // keep their order.
    settingsCodePageBox->setCurrentIndex(s.exportEncoding);
    form->addRow(QStringLiteral("Кодировка экспорта CSV"), settingsCodePageBox);
    connect(settingsCodePageBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        settings().exportEncoding = index;
        Q_EMIT optionChanged(settingsCodePageBox->objectName());
    });

    settingsCodePageUse = named(new QComboBox(page), "settingsCodePageUse");
    settingsCodePageUse->addItems({QStringLiteral("Windows-1251"), QStringLiteral("Default")});
    settingsCodePageUse->setCurrentIndex(s.readCodePage);
    (new KeyFilter(QString(), settingsCodePageUse))->attachTo(settingsCodePageUse);
    form->addRow(QStringLiteral("Кодировка чтения не юникод файлов"), settingsCodePageUse);
    connect(settingsCodePageUse, &QComboBox::currentIndexChanged, this,
            [this](int index) { settings().readCodePage = index; });
    // A combo box's change handler runs on the user's choice only.
    connect(settingsCodePageUse, &QComboBox::activated, this, [this] {
        // currentIndexChanged comes before activated, so readCodePage already holds the new choice
        // when the handler reads it.
        settingsCodePageUseChange();
        Q_EMIT optionChanged(settingsCodePageUse->objectName());
    });
}

void TForm21::setupMealsPage()
{
    QWidget *page = newPage(QStringLiteral("Приемы пищи"));
    QFormLayout *form = formOf(page);
    using S = ProfileSettings;

    // The list offers common gaps, but the box is editable and other whole numbers can be typed.
    // The setting keeps the text itself, which may be empty for a moment while the user types.
    sComboBox25 = named(new QComboBox(page), "sComboBox25");
    sComboBox25->setEditable(true);
    sComboBox25->addItems({QStringLiteral("60"), QStringLiteral("45"), QStringLiteral("30"),
                           QStringLiteral("15"), QStringLiteral("5"), QStringLiteral("1")});
    sComboBox25->setCurrentText(settings().mealGap);
    sComboBox25->setToolTip(
        QStringLiteral("По прошествии какого времени считается новый прием пищи"));
    (new KeyFilter(QStringLiteral("0123456789"), sComboBox25))->attachTo(sComboBox25);
    form->addRow(QStringLiteral("Новый прием пищи при разнице (мин)"), sComboBox25);
    connect(sComboBox25, &QComboBox::currentTextChanged, this,
            [this](const QString &text) { settings().mealGap = text; });
    // Used for a choice from the list and for typing. Neither signal comes when code sets the
    // text, so loading a profile does not set off a recount from here.
    const auto gapChosen = [this] {
        sComboBox25Change();
        Q_EMIT optionChanged(sComboBox25->objectName());
    };
    connect(sComboBox25, &QComboBox::activated, this, gapChosen);
    connect(sComboBox25->lineEdit(), &QLineEdit::textEdited, this, gapChosen);

    D3 = addCheck(page, "D3", QStringLiteral("Отключить Комментарии в приемах пищи"), &S::D3,
                  &TForm21::D3Click);
    n28 = addCheck(page, "n28", QStringLiteral("Отключить Хлебные Единицы"), &S::n28,
                   &TForm21::n28Click);
    n29 = addCheck(page, "n29", QStringLiteral("Отключить Гликемический Индекс"), &S::n29,
                   &TForm21::n29Click);
    sCheckBox2 = addCheck(page, "sCheckBox2",
                          QStringLiteral("Сортировать приемы по времени от Раннего к Позднему"),
                          &S::sCheckBox2, &TForm21::sCheckBox2Click);
    sCheckBox3 =
        addCheck(page, "sCheckBox3", QStringLiteral("Отображать время добавления каждого продукта"),
                 &S::sCheckBox3, &TForm21::sCheckBox2Click);
    sCheckBox5 = addCheck(page, "sCheckBox5",
                          QStringLiteral("Не использовать общую базу продуктов"), &S::sCheckBox5);
    sCheckBox7 = addCheck(page, "sCheckBox7", QStringLiteral("Отключить Гликемическую Нагрузку"),
                          &S::sCheckBox7, &TForm21::sCheckBox7Click);
    sCheckBox12 = addCheck(page, "sCheckBox12",
                           QStringLiteral("Старый способ выбора веса продукта (комбобокс)"),
                           &S::sCheckBox12, &TForm21::sCheckBox12Click);
    // The same grams choice as sCheckBox12, which applies it at load.
    sCheckBox13 = addCheck(page, "sCheckBox13",
                           QStringLiteral("Загружать шаблоны выбранным временем, а не сохраненным"),
                           &S::sCheckBox13, &TForm21::sCheckBox12Click, false);
    sCheckBox14 =
        addCheck(page, "sCheckBox14", QStringLiteral("Включить Порции продуктов и Меры веса"),
                 &S::sCheckBox14);
    sCheckBox16 = addCheck(page, "sCheckBox16", QStringLiteral("Отключить мотивирующие Звездочки"),
                           &S::sCheckBox16);
    sCheckBox18 = addCheck(page, "sCheckBox18", QStringLiteral("Добавить 3 дополнительных поля"),
                           &S::sCheckBox18, &TForm21::sCheckBox18Click);
    sCheckBox18->setToolTip(QStringLiteral(
        "В них можно отмечать, к примеру, уровень сахара до еды, количество инсулина перед едой, "
        "уровень сахара через 2 часа после еды."));
    sCheckBox19 =
        addCheck(page, "sCheckBox19", QStringLiteral("Отключить Напоминания у продуктов (часики)"),
                 &S::sCheckBox19, &TForm21::sCheckBox19Click);
    sCheckBox22 =
        addCheck(page, "sCheckBox22", QStringLiteral("Шкалы БЖУК внизу окна"), &S::sCheckBox22);
    sCheckBox23 =
        addCheck(page, "sCheckBox23",
                 QStringLiteral("Использовать общую папку для хранения Шаблонов"), &S::sCheckBox23);
    sCheckBox15 = addCheck(page, "sCheckBox15", QStringLiteral("Разделять приемы пищи"),
                           &S::sCheckBox15, &TForm21::sCheckBox2Click);
    sCheckBox15->setToolTip(
        QStringLiteral("Если включено то будут промежуточные итоги между приемами пищи в таблице"));
    animalfats = addCheck(page, "animalfats",
                          QStringLiteral("Колонка для выделения и расчета Животных жиров и белков"),
                          &S::animalfats, &TForm21::animalfatsClick);
    animalfats->setToolTip(QStringLiteral("Отмечайте продукты содержащие Животные жиры и белки "
                                          "кликом по ячейке в специальном столбце"));
}

void TForm21::setupOtherPages()
{
    using S = ProfileSettings;
    C2 = addCheck(
        newPage(QStringLiteral("Сжигатель калорий")), "C2",
        QStringLiteral("Показывать не весь список, а только те, которые ранее использовались"),
        &S::C2);
    sCheckBox4 = addCheck(newPage(QStringLiteral("Показания / измерения")), "sCheckBox4",
                          QStringLiteral("Отображать время добавления каждого показания"),
                          &S::sCheckBox4, &TForm21::sCheckBox2Click);
}

// Ties a colour picker to a text setting and, if given, to a gauge of the meals page. The gauge is
// null for colours that belong to no gauge; every loop over m_colors that touches gauges has to
// test for it.
ColorSelect *TForm21::addColor(const char *name, const QString &caption,
                               QString ProfileSettings::*member, QProgressBar *MealsPage::*gauge)
{
    auto *select = named(new ColorSelect(caption, this), name);
    m_colors.append({select, member, gauge});
    // The colour is stored first because sColorSelectChange() takes all colours from the settings,
    // not from the pickers.
    connect(select, &ColorSelect::colorChanged, this, [this, select, member] {
        settings().*member = select->colorText();
        sColorSelectChange();
        Q_EMIT optionChanged(select->objectName());
    });
    return select;
}

void TForm21::setupColorPage()
{
    auto *page = new QWidget(sPageControl1);
    auto *grid = new QGridLayout(page);
    using S = ProfileSettings;
    sColorSelect1 = addColor("sColorSelect1", QStringLiteral("Белки"), &S::proteinGaugeColor,
                             &MealsPage::sGauge2);
    sColorSelect2 =
        addColor("sColorSelect2", QStringLiteral("Жиры"), &S::fatGaugeColor, &MealsPage::sGauge4);
    sColorSelect3 = addColor("sColorSelect3", QStringLiteral("Углеводы"), &S::carbsGaugeColor,
                             &MealsPage::sGauge5);
    sColorSelect4 = addColor("sColorSelect4", QStringLiteral("Калории"), &S::kcalGaugeColor,
                             &MealsPage::sGauge1);
    sColorSelect5 = addColor("sColorSelect5", QStringLiteral("ГИ < 30"), &S::giLowColor, nullptr);
    sColorSelect6 =
        addColor("sColorSelect6", QStringLiteral("ГИ < 60"), &S::giMiddleColor, nullptr);
    sColorSelect7 = addColor("sColorSelect7", QStringLiteral("ГИ > 60"), &S::giHighColor, nullptr);
    sColorSelect8 =
        addColor("sColorSelect8", QStringLiteral("Итого за день"), &S::dayTotalColor, nullptr);
    // The gauge pickers start with their design colours; showing the window gives them the
    // gauges' own.
    sColorSelect1->setColorText(QStringLiteral("8421440"));
    for (const ColorOption &c : std::as_const(m_colors)) {
        if (!c.gauge)
            c.select->setColorText(settings().*c.member);
    }
    // Fills the grid column by column, four pickers in each: the sixth has index 5 and lands in
    // row 1, column 1. The stretch given to row 4 below pushes the pickers to the top. Adding them
    // to the grid also makes the page their parent.
    for (int i = 0; i < m_colors.size(); ++i)
        grid->addWidget(m_colors.at(i).select, i % 4, i / 4);
    grid->setRowStretch(4, 1);
    sPageControl1->addTab(page, QStringLiteral("Цвет"));
}

void TForm21::setupTrainingPage()
{
    sCheckBox9 = addCheck(newPage(QStringLiteral("Тренировки")), "sCheckBox9",
                          QStringLiteral("Отключить Комментарии к упражнению"),
                          &ProfileSettings::sCheckBox9, &TForm21::sCheckBox9Click);
}

void TForm21::setupBasesPage()
{
    QWidget *page = newPage(QStringLiteral("Базы продуктов"));
    QFormLayout *form = formOf(page);
    using S = ProfileSettings;
    // The food base options are stored at once but, as the label tells the user, take effect after
    // a restart.
    form->addRow(new QLabel(QStringLiteral("Для вступления в силу изменений этих настроек "
                                           "требуется перезапуск\nВыберите хотя бы одну базу"),
                            page));
    base_ru = addCheck(page, "base_ru", QStringLiteral("Русскоязычная (RU)"), &S::base_ru,
                       &TForm21::base_ruClick);
    base_usda = addCheck(page, "base_usda", QStringLiteral("USDA Food (EN)"), &S::base_usda,
                         &TForm21::base_ruClick);
    sCheckBox24 = addCheck(page, "sCheckBox24",
                           QStringLiteral("Добавить в базу продуктов и приемы пищи доп. столбец"),
                           &S::sCheckBox24, &TForm21::sCheckBox24Click);
    sEdit2 = named(new QLineEdit(settings().extraColumnName, page), "sEdit2");
    form->addRow(QStringLiteral("Название"), sEdit2);
    // An edit's change handler runs also when code sets its text.
    connect(sEdit2, &QLineEdit::textChanged, this, [this](const QString &text) {
        settings().extraColumnName = text;
        sEdit2Change();
        Q_EMIT optionChanged(sEdit2->objectName());
    });
    auto *hint = new QLabel(
        QStringLiteral("Подсказка: столбец в базе продуктов нужно будет заполнять самостоятельно. "
                       "И если у продукта окажется заполнено значение этого столбца, в приемах "
                       "пищи оно будет суммировано. Целые и дробные числа (разделитель запятая)."),
        page);
    hint->setWordWrap(true);
    form->addRow(hint);
    form->addRow(new QLabel(
        QStringLiteral("Функция экспериментальная, синхронизация для столбца еще не сделана."),
        page));
}

// Shows freshly loaded settings in the controls. They are filled with their signals blocked, so no
// handler runs while the window is half old and half new; applyOptions() then applies the whole
// set. The settings must be filled before this is called.
void TForm21::loadFromSettings()
{
    const ProfileSettings &s = settings();
    for (const CheckOption &o : std::as_const(m_checks)) {
        const QSignalBlocker blocker(o.box);
        o.box->setChecked(s.*o.member);
    }
    const auto setIndex = [](QComboBox *box, int index) {
        const QSignalBlocker blocker(box);
        // A stored index outside the list leaves the box without a choice: with two entries, 5
        // gives -1. As the signals are blocked, the setting itself keeps the 5.
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    };
    setIndex(settingsCodePageBox, s.exportEncoding);
    setIndex(settingsCodePageUse, s.readCodePage);
    for (QComboBox *box : {sComboBox2, sComboBox25}) {
        const QSignalBlocker blocker(box);
        box->setCurrentText(box == sComboBox2 ? s.breadUnitGrams : s.mealGap);
    }
    for (QLineEdit *edit : {sEdit1, sEdit2}) {
        const QSignalBlocker blocker(edit);
        edit->setText(edit == sEdit1 ? s.melody : s.extraColumnName);
    }
    for (const ColorOption &c : std::as_const(m_colors))
        c.select->setColorText(s.*c.member);
    applyOptions(Phase::Load);
}

// A width of -1 stands for a column that is not shown, so an option can bring the column back by
// giving its design width again.
void TForm21::showColumn(StringGrid *grid, int col, bool shown, int width)
{
    setWidth(grid, col, shown ? width : -1);
}

// All width changes of the options go through here, so that the two flags of applyOptions() are
// respected. A click by the user sets the width and fits it at once, a profile load sets it
// without fitting, and the start leaves it alone.
void TForm21::setWidth(StringGrid *grid, int col, int width)
{
    // The grids keep their design widths until an option changes or a profile's options load.
    if (m_keepDesignWidths)
        return;
    grid->setColWidth(col, width);
    // A profile's load fits every grid once its stored widths are in.
    if (!m_applying)
        GridDesign::fitColumnWidth(m_form1, grid, col);
}

// Runs the handlers in the order the boxes were added. Start is for the constructor: column widths
// stay, the code page is not written and a wanted recount is dropped. Load is for a profile:
// widths are set, the code page is stored and at most one recount follows at the end.
void TForm21::applyOptions(Phase phase)
{
    m_applying = true;
    m_keepDesignWidths = phase == Phase::Start;
    m_recountPending = false;
    for (const CheckOption &o : std::as_const(m_checks)) {
        // Options left out here are applied by another option's handler or belong to the program
        // key.
        if (!o.atLoad)
            continue;
        if (o.handler)
            (this->*o.handler)();
        Q_EMIT optionChanged(o.box->objectName());
    }
    sComboBox25Change();
    // The program key keeps the code page of the last log-in; the start leaves it alone.
    if (phase == Phase::Load)
        settingsCodePageUseChange();
    sEdit2Change();
    sColorSelectChange();
    for (QWidget *w : std::initializer_list<QWidget *>{sComboBox2, sComboBox25, sEdit1, sEdit2,
                                                       settingsCodePageBox, settingsCodePageUse})
        Q_EMIT optionChanged(w->objectName());
    for (const ColorOption &c : std::as_const(m_colors))
        Q_EMIT optionChanged(c.select->objectName());
    // Cleared before the recount below: with the flag still set, recount() would only note the
    // request again and return.
    m_applying = false;
    m_keepDesignWidths = false;
    // The start has no day to recount yet.
    if (m_recountPending && phase == Phase::Load)
        recount();
    // Drops the request noted during the start, so it cannot outlive this run.
    m_recountPending = false;
}

// Takes over values that may have changed outside this window, the gauges' colours and the code
// page in use, each time the window shows. Here data flows from the main window into the settings,
// the reverse of the handlers.
void TForm21::FormActivate()
{
    for (const ColorOption &c : std::as_const(m_colors)) {
        if (!c.gauge)
            continue;
        const QColor shown = GaugeColor::get(m_form1->meals->*c.gauge);
        // A gauge without a valid colour leaves both the picker and the stored setting untouched.
        if (shown.isValid()) {
            c.select->setColor(shown);
            settings().*c.member = c.select->colorText();
        }
    }
    // With the signal blocked, the slot that stores the index does not run, so the setting is
    // written by hand below. A mode other than 1 shows as the first entry.
    const QSignalBlocker blocker(settingsCodePageUse);
    settingsCodePageUse->setCurrentIndex(m_form1->state().codePageMode == 1 ? 1 : 0);
    settings().readCodePage = settingsCodePageUse->currentIndex();
}

void TForm21::showEvent(QShowEvent *event)
{
    FormActivate();
    QDialog::showEvent(event);
}

bool TForm21::eventFilter(QObject *watched, QEvent *event)
{
    // Installed on the application only while hints are off.
    if (event->type() == QEvent::ToolTip)
        return true;
    return QDialog::eventFilter(watched, event);
}

// The one way from the options to the day's totals. While applyOptions() runs, requests are only
// noted, so a dozen options that each want a recount cost a single one.
void TForm21::recount()
{
    if (m_applying) {
        m_recountPending = true;
        return;
    }
    m_form1->meals->peresch1();
}

void TForm21::repaintMeals()
{
    // A scroll area draws its content on the viewport, so updating the view itself would not
    // redraw the cells.
    m_form1->meals->sgView->viewport()->update();
}

void TForm21::n33Click()
{
    // The skin list follows through optionChanged().
    SkinManager::setActive(!settings().n33);
}

void TForm21::sCheckBox6Click()
{
    const bool rounded = settings().sCheckBox6;
    // The window with the labels may not exist yet when the options are first applied; the recount
    // below is asked for either way.
    if (Program *program = Program::instance(); program && program->forms().form7) {
        TForm7 *form7 = program->forms().form7;
        const QString carbsAndProtein =
            rounded ? QStringLiteral("х 4 =") : QStringLiteral("х 4.1 =");
        // Two of the labels share one text because their factor is the same: 4 when rounded, 4.1
        // otherwise. The third changes between 9 and 9.3.
        form7->Label5->setText(carbsAndProtein);
        form7->Label7->setText(carbsAndProtein);
        form7->Label6->setText(rounded ? QStringLiteral("х 9 =") : QStringLiteral("х 9.3 ="));
    }
    recount();
}

void TForm21::sCheckBox8Click()
{
    // The position has to be set first, because the call below reads it back to choose the tab
    // size. This call is also why sCheckBox20 is not applied on its own at load.
    m_form1->sPageControl1->setTabPosition(settings().sCheckBox8 ? QTabWidget::North
                                                                 : QTabWidget::West);
    sCheckBox20Click();
}

// Changes only the measure that matters for the current position and keeps the other from before.
// Tabs at the side with captions get width 40 and height 150; ticking the option then sets the
// height to 45 and leaves the width at 40.
void TForm21::sCheckBox20Click()
{
    const bool top = m_form1->sPageControl1->tabPosition() == QTabWidget::North;
    if (settings().sCheckBox20) {
        if (top)
            m_tabWidth = 45;
        else
            m_tabHeight = 45;
    } else if (top) {
        m_tabWidth = 150;
    } else {
        m_tabHeight = 150;
        m_tabWidth = 40;
    }
    if (!m_tabStyle)
        return;
    m_tabStyle->setTabSize(m_tabWidth, m_tabHeight);
    // The tab bar measures its tabs again only when told its style changed.
    QTabBar *tabs = m_form1->sPageControl1->tabBar();
    QEvent changed(QEvent::StyleChange);
    // sendEvent() delivers at once, so the event can live on the stack.
    QApplication::sendEvent(tabs, &changed);
}

void TForm21::sCheckBox11Click()
{
    if (settings().sCheckBox11) {
        // Repeated calls are harmless: Qt keeps one entry for a filter installed twice, and
        // removing one that is not installed does nothing. hideText() closes a hint that is
        // already open, which the filter could not do.
        qApp->installEventFilter(this);
        QToolTip::hideText();
    } else {
        qApp->removeEventFilter(this);
    }
}

void TForm21::sBitBtn1Click()
{
    if (Program *program = Program::instance(); program && program->forms().form31)
        program->forms().form31->execForProfile();
}

void TForm21::sCheckBox17Click()
{
    // Stored in the program key as 1 or 0. Loading blocks the box's signals and applyOptions()
    // passes this option over, so a profile load does not write the key.
    const QString error =
        ProgramKey().writeInt(QStringLiteral("RunCopy"), settings().sCheckBox17 ? 1 : 0);
    if (!error.isEmpty())
        DialogService::error(this, error);
}

void TForm21::sButton1Click()
{
    // Works on a copy, so the stored text keeps its backslashes. A relative path is resolved
    // against the program folder: "sounds\bell.mp3" opens the dialog in its "sounds" folder. An
    // absolute path is used as it stands.
    QString melody = settings().melody;
    melody.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo current(QDir(m_form1->state().programDir), melody);
    const QString chosen = DialogService::openFile(this, QString(), current.absolutePath(),
                                                   QStringLiteral("MP3 (*.mp3)"));
    // Setting the text runs the edit's own slot, which stores the melody and announces it. A
    // cancelled dialog gives an empty name and changes nothing.
    if (!chosen.isEmpty())
        sEdit1->setText(chosen);
}

void TForm21::settingsCodePageUseChange()
{
    const int index = settings().readCodePage;
    // Only the two positions of the list are valid modes. Anything else from a profile, such as -1
    // or 5, leaves the mode in use and the key as they were.
    if (index != 0 && index != 1)
        return;
    m_form1->state().codePageMode = index;
    const QString error = ProgramKey().writeInt(QStringLiteral("codepage"), index);
    if (!error.isEmpty())
        DialogService::error(this, error);
}

void TForm21::sComboBox25Change()
{
    // An emptied box, as when the user clears it to type another number, gives no gap to count
    // with, so the table waits for the next change.
    if (!settings().mealGap.isEmpty())
        recount();
}

void TForm21::D3Click()
{
    // The option turns the comments off, so the column is shown while it is not set; 85 is the
    // width it comes back with.
    showColumn(m_form1->meals->sg, 11, !settings().D3, 85);
}

void TForm21::n28Click()
{
    // The bread-unit edits of the meals tab and the mixer follow through optionChanged().
    recount();
    const bool off = settings().n28;
    showColumn(m_form1->meals->sg, 8, !off, 40);
    // Column 1 takes over the room that column 8 gives up: it grows by 42, from 223 to 265, while
    // the hidden column frees 40.
    setWidth(m_form1->meals->sg, 1, off ? 265 : 223);
    repaintMeals();
}

void TForm21::n29Click()
{
    showColumn(m_form1->meals->sg, 7, !settings().n29, 30);
    repaintMeals();
}

// Shared by sCheckBox2, sCheckBox3, sCheckBox4 and sCheckBox15. It does not need to know which one
// changed, as the recount is the same; at load all four requests end in one.
void TForm21::sCheckBox2Click()
{
    recount();
}

void TForm21::sCheckBox7Click()
{
    showColumn(m_form1->meals->sg, 9, !settings().sCheckBox7, 30);
    repaintMeals();
}

void TForm21::sCheckBox12Click()
{
    // The grams control of the meals tab follows through optionChanged().
}

void TForm21::sCheckBox18Click()
{
    // The three extra fields are shown or hidden together. This option adds columns, so its value
    // is used without negation, unlike those that turn a column off.
    for (int col : {14, 15, 16})
        showColumn(m_form1->meals->sg, col, settings().sCheckBox18, 30);
}

void TForm21::sCheckBox19Click()
{
    showColumn(m_form1->meals->sg, 13, !settings().sCheckBox19, 25);
}

void TForm21::animalfatsClick()
{
    showColumn(m_form1->meals->sg, 18, settings().animalfats, 25);
}

void TForm21::sCheckBox9Click()
{
    // The plan and the training grid both hold the comments in column 9, so they must keep the
    // same column order there.
    for (StringGrid *grid : {m_form1->training->TrenPlan, m_form1->training->trenka})
        showColumn(grid, 9, !settings().sCheckBox9, 60);
}

// Serves both base boxes. Clearing the last one ticks base_ru again, even if base_ru is the box
// just cleared; clearing base_usda while base_ru is set changes nothing more.
void TForm21::base_ruClick()
{
    // At least one food base stays chosen; the box is set back silently, as one change.
    if (settings().base_ru || settings().base_usda)
        return;
    const QSignalBlocker blocker(base_ru);
    base_ru->setChecked(true);
    // Written by hand because the blocked signal keeps the box's slot from storing it.
    settings().base_ru = true;
}

void TForm21::sEdit2Change()
{
    // The name goes into row 0 of column 19, the column that sCheckBox24 shows or hides. It is
    // written even while the column is hidden, so the heading is ready when it appears.
    m_form1->meals->sg->setCell(19, 0, settings().extraColumnName);
}

void TForm21::sCheckBox24Click()
{
    showColumn(m_form1->meals->sg, 19, settings().sCheckBox24, 50);
}

// Applies all the colours again, whichever picker changed, so one method serves a user's choice
// and a load alike. Colours without a gauge have no widget to set here; the repaint draws the
// meals table anew with the current settings.
void TForm21::sColorSelectChange()
{
    for (const ColorOption &c : std::as_const(m_colors)) {
        if (c.gauge)
            GaugeColor::set(m_form1->meals->*c.gauge, ColorSelect::toColor(settings().*c.member));
    }
    repaintMeals();
}
