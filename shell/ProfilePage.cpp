/*
 * Builds the profile page and turns its inputs into the day's norms. Changes to the age, height,
 * weight, sex, activity, goal choice and measures all end in sButton1Click, which hands the raw
 * texts to BodyCalculation::compute and spreads the result over the labels, the limit edits and
 * AppState. The main window is looked up through Program at each use, and the handlers do nothing
 * while it is absent. Leaving the page's tab saves the settings, and the switch button saves the
 * open profile, empties the window and logs in to another.
 */
#include "shell/ProfilePage.h"

#include "app/core/AppState.h"
#include "app/core/BodyCalculation.h"
#include "app/widgets/BodyPicture.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/KeyFilter.h"
#include "app/widgets/Named.h"
#include "app/widgets/StandardIcons.h"
#include "fitness/BurnerPage.h"
#include "nutrition/MealsPage.h"
#include "nutrition/TForm7.h"
#include "shell/DayNorms.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm28.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Serves both as the combo's item and as the text it is compared with, so the caption and the test
// for a man stay the same string.
const QString manText = QStringLiteral("Мужчина");

QLabel *caption(const char16_t *text, QWidget *parent, const char *name)
{
    return named(new QLabel(QString::fromUtf16(text), parent), name);
}

QLineEdit *numberEdit(QWidget *parent, const char *name, int maximumWidth = 80)
{
    auto *edit = named(new QLineEdit(parent), name);
    edit->setMaximumWidth(maximumWidth);
    return edit;
}

// Typed keys neither edit nor pick an item by its first letter.
void refuseTyping(QComboBox *combo)
{
    (new KeyFilter(QString(), combo))->attachTo(combo);
}

void digitsOnly(QLineEdit *edit)
{
    (new KeyFilter(QStringLiteral("0123456789"), edit))->attachTo(edit);
}

} // namespace

ProfilePage::ProfilePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ProfilePage"));
    motivatorLabel = named(new QLabel(this), "motivatorLabel");
    motivatorLabel->setWordWrap(true);
    // A typed name stays, as the stored skin may not be beside this copy of the program; the
    // caption is the combo's own bound label.
    sComboBox2 = named(new QComboBox(this), "sComboBox2");
    sComboBox2->setEditable(true);

    sComboBox30 = named(new QComboBox(this), "sComboBox30");
    sComboBox30->setEditable(true);
    // Room for a name beside the switch button.
    sComboBox30->setMinimumWidth(160);
    sBitBtn76 =
        named(new QPushButton(QStringLiteral("Загрузить другой профиль"), this), "sBitBtn76");
    connect(sBitBtn76, &QPushButton::clicked, this, &ProfilePage::sBitBtn76Click);
    sSpeedButton2 = named(new QToolButton(this), "sSpeedButton2");
    sSpeedButton2->setIcon(standardIcon(this, QStyle::SP_FileDialogDetailedView));
    sSpeedButton2->setToolTip(QStringLiteral("Анкета клиента"));
    connect(sSpeedButton2, &QToolButton::clicked, this, &ProfilePage::sSpeedButton2Click);
    sBitBtn54 = named(new QPushButton(QStringLiteral("Обучение"), this), "sBitBtn54");

    setupPerson();
    setupGoal();
    setupMeasures();
    setupResults();
    setupNorms();
    // Follows the other setup steps, since it places the widgets they create. showSexView comes
    // last, as it needs the combo, the hip edit and both pictures.
    setupLayout();
    showSexView();
}

void ProfilePage::setupPerson()
{
    sEdit4 = named(new QLineEdit(this), "sEdit4");
    sEdit2 = numberEdit(this, "sEdit2");
    digitsOnly(sEdit2);
    sComboBox1 = named(new QComboBox(this), "sComboBox1");
    sComboBox1->addItems({manText, QStringLiteral("Женщина")});
    refuseTyping(sComboBox1);
    rost = numberEdit(this, "rost");
    digitsOnly(rost);
    ves = numberEdit(this, "ves");
    KeyFilter::decimal(ves);
    ves->installEventFilter(this);

    sComboBox4 = named(new QComboBox(this), "sComboBox4");
    // The captions are long: the list shows their start and the whole one as a hint.
    sComboBox4->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    sComboBox4->setMinimumContentsLength(32);
    for (const QString &item : BodyCalculation::activityCaptions()) {
        sComboBox4->addItem(item);
        sComboBox4->setItemData(sComboBox4->count() - 1, item, Qt::ToolTipRole);
    }
    refuseTyping(sComboBox4);

    // textChanged also fires when code sets the text, so filling these edits from a stored profile
    // recalculates just as typing does.
    for (QLineEdit *edit : {sEdit2, rost, ves})
        connect(edit, &QLineEdit::textChanged, this, &ProfilePage::sButton1Click);
    // activated fires only on the user's choice. Code that sets the sex by index or text has to
    // call showSexView itself.
    connect(sComboBox1, &QComboBox::activated, this, &ProfilePage::sComboBox1Change);
    connect(sComboBox4, &QComboBox::activated, this, &ProfilePage::sButton1Click);
}

void ProfilePage::setupGoal()
{
    sRadioButton1 =
        named(new QRadioButton(QStringLiteral("Хочу снизить вес"), this), "sRadioButton1");
    sRadioButton2 =
        named(new QRadioButton(QStringLiteral("Мой вес меня устраивает"), this), "sRadioButton2");
    sRadioButton3 =
        named(new QRadioButton(QStringLiteral("Хочу набрать вес"), this), "sRadioButton3");
    // Checked before the signals are connected, so the default goal starts no calculation.
    sRadioButton1->setChecked(true);
    for (QRadioButton *button : {sRadioButton1, sRadioButton2, sRadioButton3}) {
        // Once per change: the newly checked button, not the one that lost its check.
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                sButton1Click();
        });
    }
    sEdit10 = numberEdit(this, "sEdit10");
    KeyFilter::decimal(sEdit10);
    connect(sEdit10, &QLineEdit::textChanged, this, &ProfilePage::sEdit10Change);
}

void ProfilePage::setupMeasures()
{
    tal1 = numberEdit(this, "tal1");
    she1 = numberEdit(this, "she1");
    bed1 = numberEdit(this, "bed1");
    // Set before the connection below, so the default starts no calculation. It is the same value
    // sComboBox1Change gives a man whose hip is empty.
    bed1->setText(QStringLiteral("0"));
    bed1Label = caption(u"Бедра (см) ", this, "bed1Label");
    for (QLineEdit *edit : {tal1, she1, bed1}) {
        KeyFilter::decimal(edit);
        connect(edit, &QLineEdit::textChanged, this, &ProfilePage::sButton1Click);
    }
    const QColor ink = palette().color(QPalette::WindowText);
    Image2 = named(new QLabel(this), "Image2");
    // The first argument selects the figure: true draws the one showSexView shows for a woman,
    // false the one for a man. The pixel ratio keeps the drawing sharp on scaled screens.
    Image2->setPixmap(bodyPicture(true, ink, devicePixelRatioF()));
    Image14 = named(new QLabel(this), "Image14");
    Image14->setPixmap(bodyPicture(false, ink, devicePixelRatioF()));
    for (QLabel *image : {Image2, Image14})
        image->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    sButton1 = named(new QPushButton(QStringLiteral("Посчитать"), this), "sButton1");
    // Stays hidden: the inputs connected to the same slot recalculate by themselves.
    sButton1->hide();
    connect(sButton1, &QPushButton::clicked, this, &ProfilePage::sButton1Click);
}

void ProfilePage::setupResults()
{
    // Each row holds a reference to the member pointer, so assigning l.label in the loop sets the
    // page's own field. The value flag marks the labels shown in bold.
    const struct {
        QLabel *&label;
        const char *name;
        const char16_t *text;
        bool value;
    } labels[] = {
        {sLabel49, "sLabel49", u"", false},
        {Label24, "Label24", u"", true},
        {Label11, "Label11", u"ИМТ", true},
        {sLabel48, "sLabel48", u"", false},
        {sLabel51, "sLabel51", u"", false},
        {Label2, "Label2", u"Лимит калорий", true},
        {sLabel50, "sLabel50", u"", false},
        {Label43, "Label43", u"Норма воды", true},
        {Label68, "Label68", u"Приблизительная оценка", false},
    };
    QFont bold = font();
    bold.setBold(true);
    for (const auto &l : labels) {
        l.label = caption(l.text, this, l.name);
        // Keeps result texts literal; with the automatic format a text that looks like markup
        // would be rendered as rich text.
        l.label->setTextFormat(Qt::PlainText);
        if (l.value)
            l.label->setFont(bold);
    }
    Label68->setWordWrap(true);
}

void ProfilePage::setupNorms()
{
    sEdit3 = numberEdit(this, "sEdit3");
    sEdit3->setText(QStringLiteral("1500"));
    sCheckBox6 = named(new QCheckBox(this), "sCheckBox6");
    sCheckBox6->setToolTip(QStringLiteral("Автоматически устанавливать рекомендуемый лимит "
                                          "(ручная настройка БЖУ будет отменена)"));
    // Fires for switching on and off alike. Switching on lets the next result overwrite the limit
    // edit; switching off leaves the last limit standing.
    connect(sCheckBox6, &QCheckBox::toggled, this, &ProfilePage::sButton1Click);
    waterLimitEdit = numberEdit(this, "waterLimitEdit");
    sCheckBox7 = named(new QCheckBox(this), "sCheckBox7");
    sCheckBox7->setToolTip(QStringLiteral("Автоматически устанавливать рекомендуемую норму воды"));
    connect(sCheckBox7, &QCheckBox::toggled, this, &ProfilePage::sButton1Click);

    const struct {
        QLineEdit *&edit;
        const char *name;
        const char16_t *hint;
    } norms[] = {{sEdit27, "sEdit27", u"Текущий лимит белков"},
                 {sEdit28, "sEdit28", u"Текущий лимит жиров"},
                 {sEdit29, "sEdit29", u"Текущий лимит углеводов"}};
    for (const auto &n : norms) {
        n.edit = numberEdit(this, n.name, 60);
        // These edits only display the norms; a user changes them through the window that
        // sBitBtn41 opens.
        n.edit->setReadOnly(true);
        n.edit->setToolTip(QString::fromUtf16(n.hint));
    }
    sBitBtn41 = named(new QPushButton(QStringLiteral("Задать лимит БЖУ"), this), "sBitBtn41");
    connect(sBitBtn41, &QPushButton::clicked, this, &ProfilePage::sBitBtn41Click);
}

void ProfilePage::setupLayout()
{
    auto *person = new QFormLayout;
    auto *profileRow = new QHBoxLayout;
    profileRow->addWidget(sComboBox30, 1);
    profileRow->addWidget(sBitBtn76);
    profileRow->addWidget(sSpeedButton2);
    person->addRow(caption(u"Профиль", this, "sComboBox30Label"), profileRow);
    person->addRow(caption(u"Внешний вид программы", this, "sComboBox2Label"), sComboBox2);
    person->addRow(caption(u"Имя ", this, "sEdit4Label"), sEdit4);
    person->addRow(caption(u"Возраст (лет) ", this, "sEdit2Label"), sEdit2);
    person->addRow(caption(u"Пол ", this, "sComboBox1Label"), sComboBox1);
    person->addRow(caption(u"Рост (см) ", this, "rostLabel"), rost);
    person->addRow(caption(u"Вес (кг) ", this, "vesLabel"), ves);
    person->addRow(caption(u"Активность ", this, "sComboBox4Label"), sComboBox4);

    // The goal and the measures beside the picture of where to measure.
    auto *measures = new QFormLayout;
    measures->addRow(sRadioButton1);
    measures->addRow(sRadioButton2);
    measures->addRow(sRadioButton3);
    measures->addRow(caption(u"Цель (кг)", this, "sEdit10Label"), sEdit10);
    measures->addRow(caption(u"Талия (см) ", this, "tal1Label"), tal1);
    measures->addRow(caption(u"Шея (см) ", this, "she1Label"), she1);
    measures->addRow(bed1Label, bed1);
    auto *measureRow = new QHBoxLayout;
    measureRow->addLayout(measures);
    measureRow->addSpacing(12);
    // Both pictures share the row. showSexView hides one of them, and a hidden widget takes no
    // room in a layout, so the visible one always stands next to the measures.
    measureRow->addWidget(Image2, 0, Qt::AlignTop);
    measureRow->addWidget(Image14, 0, Qt::AlignTop);
    measureRow->addStretch(1);

    auto *left = new QVBoxLayout;
    left->addLayout(person);
    left->addLayout(measureRow);
    left->addStretch(1);

    auto *results = new QVBoxLayout;
    for (QLabel *label :
         {sLabel49, Label24, Label11, sLabel48, sLabel51, Label2, sLabel50, Label43, Label68})
        results->addWidget(label);
    results->addStretch(1);

    auto *norms = new QFormLayout;
    auto *limit = new QHBoxLayout;
    limit->addWidget(sEdit3);
    limit->addWidget(sCheckBox6);
    limit->addStretch(1);
    norms->addRow(caption(u"Установлен лимит ", this, "sEdit3Label"), limit);
    auto *water = new QHBoxLayout;
    water->addWidget(waterLimitEdit);
    water->addWidget(sCheckBox7);
    water->addStretch(1);
    norms->addRow(caption(u"Установлена норма ", this, "waterLimitEditLabel"), water);
    auto *macros = new QHBoxLayout;
    macros->addWidget(sEdit27);
    macros->addWidget(sEdit28);
    macros->addWidget(sEdit29);
    macros->addWidget(sBitBtn41);
    macros->addStretch(1);
    norms->addRow(macros);
    results->addLayout(norms);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addSpacing(16);
    columns->addLayout(results, 2);
    auto *foot = new QHBoxLayout;
    foot->addWidget(motivatorLabel, 1);
    foot->addWidget(sBitBtn54, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(foot);
}

// Null while the program object or its main window doesn't exist, so every caller tests the
// result.
TForm1 *ProfilePage::form1() const
{
    return Program::instance() ? Program::instance()->form1() : nullptr;
}

// Gives 0 for losing, 1 for keeping and 2 for gaining weight. sButton1Click casts the number
// straight to BodyCalculation::Goal and setGoal reads it back, so all three places must agree on
// the numbering.
int ProfilePage::goal() const
{
    if (sRadioButton2->isChecked())
        return 1;
    if (sRadioButton3->isChecked())
        return 2;
    return 0;
}

// Sets the goal without a recalculation. All three buttons are blocked, because checking one also
// unchecks another and both would emit toggled. A number other than 1 or 2 selects losing weight,
// so 0 and 7 both check sRadioButton1.
void ProfilePage::setGoal(int goal)
{
    const QSignalBlocker lose(sRadioButton1);
    const QSignalBlocker keep(sRadioButton2);
    const QSignalBlocker gain(sRadioButton3);
    (goal == 1 ? sRadioButton2 : goal == 2 ? sRadioButton3 : sRadioButton1)->setChecked(true);
}

// Key releases are watched instead of textChanged so that only typing copies the weight to the
// day's edits. A weight set by code, as on loading a profile, leaves them alone.
bool ProfilePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ves && event->type() == QEvent::KeyRelease)
        vesKeyUp();
    return QWidget::eventFilter(watched, event);
}

// Reads the inputs, computes and shows the result. Without a main window or a day file it stops
// early, so edits filled before a day is loaded cost nothing. Setting sEdit3 or waterLimitEdit
// below runs their own handlers before the next line here, so the order of the writes matters.
void ProfilePage::sButton1Click()
{
    // The automatic limit and hand-set macro norms exclude each other.
    if (sCheckBox6 && sCheckBox6->isChecked()) {
        if (TForm7 *form7 = Program::instance() ? Program::instance()->forms().form7 : nullptr)
            form7->sCheckBox2->setChecked(false);
    }
    TForm1 *form = form1();
    if (!form || form->state().dayFile.isEmpty())
        return;
    AppState &state = form->state();
    // Cleared at once because the later returns skip the code that fills it; an estimate from the
    // previous inputs would otherwise stay beside the new ones.
    Label68->clear();
    // The distance to the goal depends on the weight too, so it is refreshed here even if the
    // calculation below stops.
    sEdit10Change();

    // The texts go in as typed. Parsing and range checks belong to compute, which reports a bad
    // input through the outcome.
    BodyCalculation::Input in;
    in.age = sEdit2->text();
    in.height = rost->text();
    in.weight = ves->text();
    in.sex = sComboBox1->currentText();
    in.activity = sComboBox4->currentIndex();
    in.goal = static_cast<BodyCalculation::Goal>(goal());
    in.waist = tal1->text();
    in.neck = she1->text();
    in.hip = bed1->text();
    // While autoFillNorms is "1", both norms are filled in whatever the two check boxes say. With
    // any other value each box decides for its own norm.
    const bool newProfile = state.autoFillNorms == u"1";
    in.autoKcalLimit = newProfile || sCheckBox6->isChecked();
    in.autoWaterNorm = newProfile || sCheckBox7->isChecked();
    const BodyCalculation::Result r = BodyCalculation::compute(in);
    // Stored before the outcome is looked at, so a usable weight is kept even if another input
    // stops the calculation. Without one the former weight remains.
    if (r.bodyWeight)
        state.bodyWeight = *r.bodyWeight;

    using Outcome = BodyCalculation::Outcome;
    switch (r.outcome) {
    case Outcome::AgeTooHigh:
        DialogService::information(this, QStringLiteral("Введите правильный возраст."));
        sEdit2->setFocus();
        // The labels and norms keep the values of the last successful run.
        return;
    case Outcome::HeightTooHigh:
        DialogService::information(this, QStringLiteral("Введите правильный рост."));
        rost->setFocus();
        return;
    case Outcome::Incomplete:
    case Outcome::NotANumber:
    case Outcome::WeightTooHigh:
        // The result carries the texts for these cases too. The explanatory labels are emptied,
        // while the daily expenditure and the limits stay as they were.
        Label24->setText(r.label24);
        for (QLabel *label : {sLabel49, sLabel48, sLabel50, sLabel51})
            label->clear();
        Label2->setText(r.label2);
        Label11->setText(r.label11);
        Label43->setText(r.label43);
        return;
    case Outcome::Done:
        break;
    }

    Label11->setVisible(r.bmiShown);
    Label11->setText(r.label11);
    sLabel48->setText(r.sLabel48);
    // A missing figure is stored as 0, so the expenditure of earlier inputs doesn't linger.
    state.dailyExpenditure = r.dailyExpenditure.value_or(0);
    Label24->setText(r.label24);
    sLabel49->setText(r.sLabel49);
    sLabel51->setText(r.sLabel51);
    Label2->setText(r.label2);
    // The limit edit's own change handler sets the energy and macro norms.
    if (r.kcalLimit)
        sEdit3->setText(*r.kcalLimit);
    // Empty unless the norm is to be set automatically, in which case a norm typed by hand is
    // replaced.
    if (r.waterNorm)
        waterLimitEdit->setText(*r.waterNorm);
    Label43->setText(r.label43);
    sLabel50->setText(r.sLabel50);
    if (form->norms)
        form->norms->showMacroNorms();
    if (!r.label68.isEmpty()) {
        Label68->setText(r.label68);
        Label68->setToolTip(r.label68Hint);
    }
}

void ProfilePage::showSexView()
{
    const bool man = sComboBox1->currentText() == manText;
    bed1->setVisible(!man);
    bed1Label->setVisible(!man);
    Image14->setVisible(man);
    Image2->setVisible(!man);
}

// Changing the hip text already recalculates through textChanged. The call at the end covers the
// case where the text stays: a switch to a man with a hip of 95 keeps the 95 and emits nothing.
void ProfilePage::sComboBox1Change()
{
    if (sComboBox1->currentText() == manText) {
        if (bed1->text().isEmpty())
            bed1->setText(QStringLiteral("0"));
    } else {
        // A hip taken for a man means nothing for a woman: it is asked for afresh.
        bed1->clear();
    }
    showSexView();
    sButton1Click();
}

// Has three results: no value leaves the status alone, an empty text clears the label, and any
// other text is shown and also stored in the state. The label is tested as well as the form, as it
// may not exist yet.
void ProfilePage::sEdit10Change()
{
    TForm1 *form = form1();
    if (!form || !form->Label44)
        return;
    const std::optional<QString> text = BodyCalculation::goalDistance(ves->text(), sEdit10->text());
    // A text that is no number leaves the status as it was, without a word at every keystroke.
    if (!text)
        return;
    if (text->isEmpty()) {
        form->Label44->clear();
        return;
    }
    form->Label44->setText(*text);
    form->state().statusText = *text;
}

// Carries a typed weight into the two edits of the shown day. Nothing is saved here; DayNorms
// saves the day when one of those edits is left.
void ProfilePage::vesKeyUp()
{
    TForm1 *form = form1();
    if (!form)
        return;
    form->meals->sEdit6->setText(ves->text());
    form->burner->sEdit13->setText(ves->text());
}

void ProfilePage::followTabs(QTabWidget *tabs)
{
    // The tab bar tells also the changes made under a blocker of the tab control, so the page
    // last shown is always known.
    m_lastTab = tabs->currentIndex();
    connect(tabs->tabBar(), &QTabBar::currentChanged, this, [this, tabs](int index) {
        // Decided before m_lastTab is overwritten. If this page is tab 3, going from 3 to 1 saves,
        // while going from 1 to 2 doesn't. m_lastTab is updated before the save, so a tab change
        // made during the save would start from the right page.
        const bool left = tabs->widget(m_lastTab) == this && tabs->widget(index) != this;
        m_lastTab = index;
        if (left)
            sTabSheet4Exit();
    });
}

void ProfilePage::sTabSheet4Exit()
{
    if (TForm1 *form = form1())
        form->savesettings();
}

void ProfilePage::sSpeedButton2Click()
{
    if (TForm28 *form28 =
            Program::instance() ? Program::instance()->forms().form28.data() : nullptr)
        form28->openFromMainWindow();
}

void ProfilePage::sBitBtn76Click()
{
    TForm1 *form = form1();
    if (!form)
        return;
    // Both are read before anything is emptied, so the log-in gets the user's choice whatever the
    // steps between do to the combo. The combo is editable, so a typed name need not match the
    // index, and both are passed on.
    const QString name = sComboBox30->currentText();
    const int index = sComboBox30->currentIndex();
    // Choosing the profile that is already open changes nothing and clears nothing.
    if (form->isOpenProfile(name))
        return;
    // Must come before the edits and grids are emptied: it saves the old profile while its data is
    // still in them. Later it would find only blanks.
    form->saveBeforeSwitch();
    // The log-in builds the update-check address for the new profile.
    form->setFirstShow(true);
    // The times set in the pickers survive the switch.
    form->emptyEdits(true);
    form->clearGrids({QStringLiteral("sg"), QStringLiteral("StringGrid2"),
                      QStringLiteral("StringGrid3"), QStringLiteral("TrenPlan"),
                      QStringLiteral("trenka"), QStringLiteral("StringGrid6"),
                      QStringLiteral("StringGrid7"), QStringLiteral("med"),
                      QStringLiteral("memory"), QStringLiteral("statMed")});
    form->resetEntryValues();
    form->burner->peresch2();
    // Comes last, so the new profile is loaded into an emptied window and no row of the old one is
    // left among its data.
    form->logInOther(index, name);
}

void ProfilePage::sBitBtn41Click()
{
    // The cast gives null when the page stands in some other window; the norms window is opened
    // either way.
    if (auto *form1 = qobject_cast<TForm1 *>(window()))
        form1->setFirstShow(false);
    if (TForm7 *form7 = Program::instance() ? Program::instance()->forms().form7 : nullptr)
        form7->openFromMainWindow();
}
