/*
 * Edits a profile's protein, fat and carbohydrate norms in two linked ways and keeps a table of
 * norms per weekday. A change to a ratio part or to the limit runs sEdit1Change, which writes the
 * norms to the shared state and puts the grams in the three gram edits; their textChanged signals
 * then refresh the energies and the total. In manual mode the flow turns round: the grams are
 * typed and the limit is derived from their energy on saving. sButton1Click passes the result to
 * the main window's pages and writes the table to the profile's file. The setup methods must run
 * before anything else, as the handlers use the widgets unchecked.
 */
#include "nutrition/TForm7.h"

#include "app/core/AppState.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/KeyFilter.h"
#include "app/widgets/LiveEditDelegate.h"
#include "app/widgets/Named.h"
#include "app/widgets/StandardIcons.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/MealsPage.h"
#include "nutrition/core/WeekdayNorms.h"
#include "shell/DayNorms.h"
#include "shell/DaySwitch.h"
#include "shell/ProfilePage.h"
#include "shell/TForm1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString fileFilter = QStringLiteral("Excel CSV (*.csv);;All Files (*.*)");

} // namespace

TForm7::TForm7(TForm1 *owner)
    : QDialog(owner)
    , m_form1(owner)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Установить свою норму БЖУ"));
    // The first three calls create the widgets that setupLayout places, and showManualState
    // touches edits from both setupRatio and setupManual, so the order matters.
    setupRatio();
    setupManual();
    setupWeekdays();
    setupLayout();
    showManualState();
}

void TForm7::setupRatio()
{
    sComboBox1 = named(new QComboBox(this), "sComboBox1");
    for (const MacroNorms::Preset &preset : MacroNorms::presets())
        sComboBox1->addItem(preset.item);
    // No preset is chosen until the user picks one, so opening keeps the stored parts.
    sComboBox1->setCurrentIndex(-1);
    // QComboBox emits activated only for a choice made by the user, so setting the index from code
    // does not start a computation.
    connect(sComboBox1, &QComboBox::activated, this, &TForm7::sComboBox1Change);

    auto *partKeys = new KeyFilter(QStringLiteral("0123456789,"), this);
    const MacroNorms::Preset parts = MacroNorms::defaultParts();
    // The lambdas below keep pointers into this settings object, so it has to stay at the same
    // address for as long as the edits can change.
    ProfileSettings &s = m_form1->state().settings;
    // The first field is a reference to the member pointer, so assigning r.edit in the loop sets
    // sEdit1, sEdit2 and sEdit3 themselves.
    const struct {
        QLineEdit *&edit;
        const char *name;
        QString text;
        QString *setting;
    } ratio[] = {{sEdit1, "sEdit1", parts.protein, &s.ratioProteinPart},
                 {sEdit2, "sEdit2", parts.fat, &s.ratioFatPart},
                 {sEdit3, "sEdit3", parts.carbs, &s.ratioCarbsPart}};
    for (const auto &r : ratio) {
        // The default text goes in through the constructor, before the signals are connected.
        // Otherwise it would overwrite the stored part and run sEdit1Change while sEdit5 is still
        // null.
        r.edit = named(new QLineEdit(r.text, this), r.name);
        partKeys->attachTo(r.edit);
        QString *setting = r.setting;
        // Each text is stored as typed, even when it is empty or the computation after it fails.
        connect(r.edit, &QLineEdit::textChanged, this,
                [setting](const QString &text) { *setting = text; });
        connect(r.edit, &QLineEdit::textChanged, this, &TForm7::sEdit1Change);
    }
    sEdit5 = named(new QLineEdit(QStringLiteral("1500"), this), "sEdit5");
    (new KeyFilter(QStringLiteral("0123456789"), sEdit5))->attachTo(sEdit5);
    connect(sEdit5, &QLineEdit::textChanged, this, &TForm7::sEdit5Change);
}

void TForm7::setupManual()
{
    sCheckBox2 =
        named(new QCheckBox(QStringLiteral("Использовать введеные вручную нормы БЖУ"), this),
              "sCheckBox2");
    // The toggled signal also fires when code changes the box, which lets sCheckBox1Click switch
    // manual mode off and have the edits follow.
    connect(sCheckBox2, &QCheckBox::toggled, this, &TForm7::sCheckBox2Click);
    auto *gramKeys = new KeyFilter(QStringLiteral("0123456789,"), this);
    bel2 = named(new QLineEdit(this), "bel2");
    jir2 = named(new QLineEdit(this), "jir2");
    ugl2 = named(new QLineEdit(this), "ugl2");
    for (QLineEdit *edit : {bel2, jir2, ugl2})
        gramKeys->attachTo(edit);
    // These fire for typed grams and for those put in by sEdit1Change, so one path keeps the
    // energies and labels current in both modes.
    connect(bel2, &QLineEdit::textChanged, this, &TForm7::bel2Change);
    connect(jir2, &QLineEdit::textChanged, this, &TForm7::jir2Change);
    connect(ugl2, &QLineEdit::textChanged, this, &TForm7::ugl2Change);
    Label5 = named(new QLabel(QStringLiteral("х 4 ="), this), "Label5");
    Label6 = named(new QLabel(QStringLiteral("х 9 ="), this), "Label6");
    Label7 = named(new QLabel(QStringLiteral("х 4 ="), this), "Label7");
    Label8 = named(new QLabel(QStringLiteral("Суммарно:"), this), "Label8");
}

void TForm7::setupWeekdays()
{
    sCheckBox1 =
        named(new QCheckBox(QStringLiteral("Включить чередование КБЖУ по дням недели"), this),
              "sCheckBox1");
    connect(sCheckBox1, &QCheckBox::toggled, this, &TForm7::sCheckBox1Click);

    sg = named(new StringGrid(WeekdayNorms::columns, this), "sg");
    WeekdayNorms::setUpTable(*sg);
    sg->setColWidth(0, 100);
    sg->setEditableFrom(1);
    sg->setCurrent(1, 1);
    sgView = named(new StringGridView(this), "sgView");
    sgView->setGrid(sg);
    sgView->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed);
    auto *delegate = new LiveEditDelegate(sgView);
    sgView->setItemDelegate(delegate);
    m_cellKeys = new KeyFilter(QStringLiteral("0123456789"), this);
    connect(delegate, &LiveEditDelegate::editorCreated, this,
            [this](QLineEdit *editor) { m_cellKeys->attachTo(editor); });
    // Keys released inside a cell editor arrive through the delegate; those released on the view
    // itself arrive through eventFilter. Both lead to sgKeyUp.
    connect(delegate, &LiveEditDelegate::keyReleased, this, &TForm7::sgKeyUp);
    sgView->installEventFilter(this);
    // The first key that opens an editor reaches the view first.
    m_cellKeys->attachTo(sgView);

    sBitBtn3 =
        named(new QPushButton(QStringLiteral("Очистить все дни одним кликом"), this), "sBitBtn3");
    connect(sBitBtn3, &QPushButton::clicked, this, &TForm7::sBitBtn3Click);
    sBitBtn23 = named(new QPushButton(this), "sBitBtn23");
    sBitBtn23->setToolTip(QStringLiteral("Экспортировать"));
    sBitBtn23->setIcon(standardIcon(this, QStyle::SP_DialogSaveButton));
    connect(sBitBtn23, &QPushButton::clicked, this, &TForm7::sBitBtn23Click);
    sBitBtn24 = named(new QPushButton(this), "sBitBtn24");
    sBitBtn24->setToolTip(QStringLiteral("Импортировать"));
    sBitBtn24->setIcon(standardIcon(this, QStyle::SP_DialogOpenButton));
    connect(sBitBtn24, &QPushButton::clicked, this, &TForm7::sBitBtn24Click);
    sButton1 = named(new QPushButton(QStringLiteral("Сохранить!"), this), "sButton1");
    connect(sButton1, &QPushButton::clicked, this, &TForm7::sButton1Click);
}

void TForm7::setupLayout()
{
    auto *ratioBox = named(new QGroupBox(this), "sGroupBox1");
    auto *ratio = new QGridLayout(ratioBox);
    ratio->addWidget(sComboBox1, 0, 0, 1, 4);
    ratio->addWidget(new QLabel(QStringLiteral("Белки"), ratioBox), 1, 0);
    ratio->addWidget(new QLabel(QStringLiteral("Жиры"), ratioBox), 1, 1);
    ratio->addWidget(new QLabel(QStringLiteral("Углеводы"), ratioBox), 1, 2);
    ratio->addWidget(new QLabel(QStringLiteral("Лимит"), ratioBox), 1, 3);
    ratio->addWidget(sEdit1, 2, 0);
    ratio->addWidget(sEdit2, 2, 1);
    ratio->addWidget(sEdit3, 2, 2);
    ratio->addWidget(sEdit5, 2, 3);
    ratio->setRowStretch(3, 1);
    for (int column = 0; column < 4; ++column)
        ratio->setColumnStretch(column, 1);

    auto *manualBox = named(new QGroupBox(this), "sGroupBox2");
    auto *manual = new QGridLayout(manualBox);
    manual->addWidget(sCheckBox2, 0, 0, 1, 3);
    const struct {
        const char16_t *caption;
        QLineEdit *edit;
        QLabel *label;
    } grams[] = {{u"Белки", bel2, Label5}, {u"Жиры", jir2, Label6}, {u"Углеводы", ugl2, Label7}};
    int row = 1;
    for (const auto &g : grams) {
        manual->addWidget(new QLabel(QString::fromUtf16(g.caption), manualBox), row, 0);
        manual->addWidget(g.edit, row, 1);
        manual->addWidget(g.label, row, 2);
        ++row;
    }
    // The loop has used rows 1 to 3, so row is 4 here and the total lands below the grams.
    manual->addWidget(Label8, row, 0, 1, 3);

    auto *weekdayBox = named(new QGroupBox(this), "sGroupBox3");
    auto *weekdays = new QVBoxLayout(weekdayBox);
    weekdays->addWidget(sCheckBox1);
    weekdays->addWidget(sgView, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sBitBtn3);
    buttons->addStretch(1);
    buttons->addWidget(sBitBtn23);
    buttons->addWidget(sBitBtn24);
    weekdays->addLayout(buttons);

    // The two ways to set the norms side by side keep the window low enough for a small screen.
    auto *ways = new QHBoxLayout;
    ways->addWidget(ratioBox);
    ways->addWidget(manualBox);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(ways);
    layout->addWidget(weekdayBox, 1);
    layout->addWidget(sButton1, 0, Qt::AlignRight);
    // The grid is as tall as its seven days, so the window is no taller than it needs to be
    // and, centred on the main window, leaves the main window's menu bar in sight.
    sgView->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // The size is taken last, when the contents and the adjust policy already count in the hints.
    // The width is at least 520: a minimum hint of 480 gives 520, one of 610 gives 610.
    resize(qMax(520, minimumSizeHint().width()), sizeHint().height());
}

// Read from the settings at each call and not cached, so a changed setting counts from the next
// computation on.
EnergyFactors TForm7::factors() const
{
    const ProfileSettings &s = m_form1->state().settings;
    return {s.kcalPerGramProtein(), s.kcalPerGramFat(), s.kcalPerGramCarb()};
}

QString TForm7::weekdayFile() const
{
    // No separator is added here, so profileDir() has to end with one. The same path is also the
    // key looked up in unreadFiles when saving.
    return m_form1->profileDir() + QStringLiteral("chered.ini");
}

void TForm7::openFromMainWindow()
{
    const ProfilePage *profile = m_form1->profile;
    // Setting a text that differs fires its textChanged handler, so the energies are brought up to
    // date along with the edits.
    bel2->setText(profile->sEdit27->text());
    jir2->setText(profile->sEdit28->text());
    ugl2->setText(profile->sEdit29->text());
    sEdit5->setText(profile->sEdit3->text());
    const bool custom = m_form1->state().customNorms;
    {
        // toggled fires only on a real change. Blocking it and calling sCheckBox2Click directly
        // runs the handler exactly once, whether or not the box changed.
        const QSignalBlocker blocker(sCheckBox2);
        sCheckBox2->setChecked(custom);
    }
    sCheckBox2Click();
    // Without custom norms the grams are computed again from the parts and the limit just taken
    // over. Custom grams must not go through this, as the ratio would replace them.
    if (!custom)
        sComboBox1Change();
    open();
}

void TForm7::loadWeekdayFile()
{
    AppState &state = m_form1->state();
    QString message;
    // When no lines come back, the table keeps its present contents. The message is tested
    // separately, and its parent is the main window because this dialog need not be open during
    // the load.
    if (const std::optional<QStringList> lines =
            state.unreadFiles.load(weekdayFile(), state.codePageMode, &message))
        WeekdayNorms::fill(*sg, *lines);
    if (!message.isEmpty())
        DialogService::error(m_form1, message);
}

bool TForm7::sEdit1Change()
{
    // A field is often empty for a moment while it is being retyped, so this counts as no error
    // and the previous norms stay.
    if (sEdit1->text().isEmpty() || sEdit2->text().isEmpty() || sEdit3->text().isEmpty() ||
        sEdit5->text().isEmpty())
        return true;
    QString error;
    const std::optional<MacroGrams> norms = MacroNorms::fromRatio(
        sEdit5->text(), sEdit1->text(), sEdit2->text(), sEdit3->text(), factors(), &error);
    // Stopping here leaves both the state and the gram edits as they were.
    if (!norms) {
        DialogService::error(this, error);
        return false;
    }
    AppState &state = m_form1->state();
    // The norms in the state change with every successful computation, not only when the dialog is
    // saved.
    state.proteinNorm = norms->protein;
    state.fatNorm = norms->fat;
    state.carbsNorm = norms->carbs;
    bel2->setText(generalText(norms->protein));
    jir2->setText(generalText(norms->fat));
    ugl2->setText(generalText(norms->carbs));
    return true;
}

void TForm7::sEdit5Change()
{
    // The limit edit is disabled in manual mode, but setText from code still fires its signal.
    // This test keeps such a change from replacing grams set by hand.
    if (!sCheckBox2->isChecked())
        sEdit1Change();
}

void TForm7::sComboBox1Change()
{
    const int index = sComboBox1->currentIndex();
    // With no preset chosen the index is -1: the parts stay as they are and only the computation
    // runs, which openFromMainWindow relies on.
    if (index >= 0 && index < MacroNorms::presets().size()) {
        setParts(MacroNorms::presets().at(index));
    }
    sEdit1Change();
}

void TForm7::setParts(const MacroNorms::Preset &parts)
{
    // One computation for the three parts follows, not one per part.
    const QSignalBlocker protein(sEdit1);
    const QSignalBlocker fat(sEdit2);
    const QSignalBlocker carbs(sEdit3);
    sEdit1->setText(parts.protein);
    sEdit2->setText(parts.fat);
    sEdit3->setText(parts.carbs);
    // The blocked signals also skip the lambdas that store the parts, so they are stored here.
    ProfileSettings &s = m_form1->state().settings;
    s.ratioProteinPart = parts.protein;
    s.ratioFatPart = parts.fat;
    s.ratioCarbsPart = parts.carbs;
}

void TForm7::gramChange(QLineEdit *edit, QLabel *label, double factor, double &energy, bool carbs)
{
    // energy refers to the member of the nutrient being changed. It is zeroed first, so an empty
    // field adds nothing to the total.
    energy = 0;
    const QString text = edit->text();
    if (text.isEmpty()) {
        label->setText(MacroNorms::factorLabel(factor, std::nullopt));
    } else {
        const std::optional<double> grams = parseNumber(text);
        if (!grams) {
            DialogService::error(this, MacroNorms::notANumber(text));
            return;
        }
        // For example, 50 grams with a factor of 9 give 450.
        energy = *grams * factor;
        label->setText(MacroNorms::factorLabel(factor, energy));
    }
    // The total uses all three stored energies, though only one has just changed: 400, 450 and 800
    // make 1650. The carbs flag is true only from ugl2Change and serves only this call.
    Label8->setText(MacroNorms::energySum(m_proteinEnergy + m_fatEnergy + m_carbsEnergy, carbs));
}

void TForm7::bel2Change()
{
    gramChange(bel2, Label5, factors().protein, m_proteinEnergy, false);
}

void TForm7::jir2Change()
{
    gramChange(jir2, Label6, factors().fat, m_fatEnergy, false);
}

void TForm7::ugl2Change()
{
    gramChange(ugl2, Label7, factors().carb, m_carbsEnergy, true);
}

// Only enables or disables. A disabled gram edit still accepts setText, so the computed grams stay
// visible in ratio mode.
void TForm7::showManualState()
{
    const bool manual = sCheckBox2->isChecked();
    for (QWidget *w :
         {static_cast<QWidget *>(bel2), static_cast<QWidget *>(jir2), static_cast<QWidget *>(ugl2)})
        w->setEnabled(manual);
    // The casts give the list a single element type, which could not be deduced from a mix of
    // QComboBox and QLineEdit pointers.
    for (QWidget *w : {static_cast<QWidget *>(sComboBox1), static_cast<QWidget *>(sEdit1),
                       static_cast<QWidget *>(sEdit2), static_cast<QWidget *>(sEdit3),
                       static_cast<QWidget *>(sEdit5)})
        w->setEnabled(!manual);
}

void TForm7::sCheckBox2Click()
{
    if (sCheckBox2->isChecked()) {
        m_form1->profile->sCheckBox6->setChecked(false);
        // Checking either box clears the other, while both may be off. The handlers call each
        // other through toggled, but the clearing is done only by a box that is checked, so the
        // chain ends after one step.
        sCheckBox1->setChecked(false);
    }
    showManualState();
}

void TForm7::sCheckBox1Click()
{
    // Stored at once on each toggle, without waiting for the dialog to be saved.
    m_form1->state().settings.form7CheckBox1 = sCheckBox1->isChecked();
    if (sCheckBox1->isChecked())
        sCheckBox2->setChecked(false);
}

void TForm7::sgKeyUp()
{
    WeekdayNorms::recomputeLimits(*sg, factors());
}

bool TForm7::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sgView && event->type() == QEvent::KeyRelease)
        sgKeyUp();
    // The key release is only observed; the base class decides the result, so the view still gets
    // its event.
    return QDialog::eventFilter(watched, event);
}

void TForm7::sButton1Click()
{
    AppState &state = m_form1->state();
    ProfilePage *profile = m_form1->profile;
    const bool manual = sCheckBox2->isChecked();
    if (manual) {
        if (bel2->text().isEmpty() || jir2->text().isEmpty() || ugl2->text().isEmpty())
            return;
        // The values are collected in a local first, through references to its fields. The state
        // is touched only after all three have parsed, so a bad third number cannot leave two new
        // norms behind.
        MacroGrams grams;
        const struct {
            QLineEdit *edit;
            double &value;
        } edits[] = {{bel2, grams.protein}, {jir2, grams.fat}, {ugl2, grams.carbs}};
        for (const auto &e : edits) {
            const std::optional<double> value = parseNumber(e.edit->text());
            if (!value) {
                DialogService::error(this, MacroNorms::notANumber(e.edit->text()));
                return;
            }
            e.value = *value;
        }
        state.proteinNorm = grams.protein;
        state.fatNorm = grams.fat;
        state.carbsNorm = grams.carbs;
        state.customNorms = true;
        profile->sEdit27->setText(bel2->text());
        profile->sEdit28->setText(jir2->text());
        profile->sEdit29->setText(ugl2->text());
        m_form1->meals->peresch1();
        // placeholder
        m_form1->meals->check_stars();
        // In manual mode the limit follows from the grams, as the rounded sum of the energies that
        // gramChange keeps.
        profile->sEdit3->setText(
            generalText(roundHalfEven(m_proteinEnergy + m_fatEnergy + m_carbsEnergy)));
    } else {
        // placeholder
        state.customNorms = false;
        // A ratio that cannot be computed saves nothing: the dialog stays with its message.
        if (!sEdit1Change())
            return;
        profile->sEdit3->setText(sEdit5->text());
    }
    // Called for both ways, once the profile's limit edit holds its new text.
    m_form1->norms->sEdit3Change();

    // The table's file lies in the profile's directory, so it is written only while a profile is
    // open.
    if (state.profileOpen()) {
        // The table of a file that could not be read is not the file's: the file stays.
        const QString error =
            state.unreadFiles.contains(weekdayFile())
                ? UnreadFiles::notSavedMessage(QStringLiteral("chered.ini"))
                : TextFile::writeLines(weekdayFile(), WeekdayNorms::fileLines(*sg));
        // A failed write is reported but does not hold the dialog open, as the norms have already
        // been applied.
        if (!error.isEmpty())
            DialogService::error(this, error);
    }
    if (sCheckBox1->isChecked()) {
        // The date is emptied first, so sDateEdit1Change starts with no day recorded as shown.
        state.shownDate.clear();
        m_form1->days->sDateEdit1Change();
    }
    accept();
}

void TForm7::sBitBtn3Click()
{
    // Row 0 and column 0 are left alone, and the days occupy rows 1 to days inclusive. Only the
    // table is emptied; the profile's file changes when the dialog is saved.
    for (int row = 1; row <= WeekdayNorms::days; ++row) {
        for (int col = 1; col < WeekdayNorms::columns; ++col)
            sg->setCell(col, row, QString());
    }
}

void TForm7::sBitBtn23Click()
{
    QString path =
        DialogService::saveFile(this, QStringLiteral("Экспортировать"), QString(), fileFilter);
    if (path.isEmpty())
        return;
    // A name without a suffix gets one: "norms" becomes "norms.csv", while "norms.txt" stays as it
    // is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    const QString error = TextFile::writeLines(path, WeekdayNorms::fileLines(*sg));
    if (!error.isEmpty())
        DialogService::error(this, error);
}

void TForm7::sBitBtn24Click()
{
    const QString path =
        DialogService::openFile(this, QStringLiteral("Импортировать"), QString(), fileFilter);
    if (path.isEmpty())
        return;
    QString error;
    // This load does not go through unreadFiles as loadWeekdayFile does, so a failed import does
    // not stop the profile's own table from being saved.
    const std::optional<QStringList> lines =
        TextFile::loadReadOnly(path, m_form1->state().codePageMode, &error);
    if (!lines) {
        DialogService::error(this, error);
        return;
    }
    // Checked before fill, so a rejected file leaves the table as it was.
    if (!WeekdayNorms::readable(*lines)) {
        DialogService::error(this, QStringLiteral("Файл \"%1\" не подходит: нормы по дням "
                                                  "недели должны быть целыми числами")
                                       .arg(path));
        return;
    }
    // The imported norms reach only the table here; sButton1Click writes them to the profile.
    WeekdayNorms::fill(*sg, *lines);
}
