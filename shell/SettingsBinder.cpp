/*
 * Carries a profile's settings between its files, the application state and the controls. load()
 * reads settings.ini into the state; during the read, runHandler() shows the state in the controls
 * and runs a page's handler on it. The options, the stored column widths and a final fit follow.
 * save() goes the other way, from controls to state to files. Many controls are filled with their
 * signals blocked, so that their handlers run when the reading asks for them. m_loading keeps a
 * save from writing a half-read profile.
 */
#include "shell/SettingsBinder.h"

#include "app/GridDesign.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "fitness/MeasurementsPage.h"
#include "fitness/core/MeasurementsCore.h"
#include "nutrition/StatisticsPage.h"
#include "nutrition/TForm5.h"
#include "nutrition/TForm7.h"
#include "online/TForm18.h"
#include "shell/DayNorms.h"
#include "shell/ProfilePage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// Ties a grid, found by name, to the settings list that keeps its column widths. In unstored, bit
// c stands for column c, so columns from 32 up cannot be marked.
struct GridWidths {
    const char16_t *grid;
    QList<int> ProfileSettings::*widths;
    // Columns the files do not store: their widths belong to the design and the options.
    quint32 unstored = 0;
};

// For sg the mask is 4096 + 131072 + 262144 + 524288 = 921600, which marks columns 12, 17, 18 and
// 19. It applies when widths go to the grid; controlsToState() copies marked columns too.
constexpr GridWidths gridWidths[] = {
    {u"StringGrid2", &ProfileSettings::statWidths},
    {u"sg", &ProfileSettings::mealWidths, (1u << 12) | (1u << 17) | (1u << 18) | (1u << 19)},
    {u"poisk", &ProfileSettings::poiskWidths},
    {u"poisk2", &ProfileSettings::poisk2Widths},
    {u"StringGrid3", &ProfileSettings::activityWidths},
    {u"trentable", &ProfileSettings::trentableWidths},
    {u"StringGrid4", &ProfileSettings::userBaseWidths},
};

} // namespace

// The tabs must already exist, as bindBodyFields() dereferences m_form.profile. The form is held
// by reference and has to outlive this object.
SettingsBinder::SettingsBinder(TForm1 &form)
    : m_form(form)
    , m_secrets(ProgramKey())
{
    bindBodyFields();
}

// The weight, the calorie and water limits and sCheckBox6 are not bound here; controlsToState()
// collects them.
void SettingsBinder::bindBodyFields()
{
    // Each control gives its value at once, so a handler run while the file is read keeps what
    // it changed when the next step pushes the settings to the controls.
    ProfilePage *profile = m_form.profile;
    // The lambdas keep this raw pointer, so the settings object must stay at the same address as
    // long as the connections last.
    ProfileSettings *s = &m_form.state().settings;
    const struct {
        QLineEdit *edit;
        QString ProfileSettings::*member;
    } texts[] = {{profile->sEdit4, &ProfileSettings::userName},
                 {profile->sEdit2, &ProfileSettings::age},
                 {profile->rost, &ProfileSettings::height},
                 {profile->sEdit10, &ProfileSettings::goalWeight},
                 {profile->tal1, &ProfileSettings::waist},
                 {profile->she1, &ProfileSettings::neck},
                 {profile->bed1, &ProfileSettings::hip}};
    for (const auto &t : texts) {
        // The member pointer is copied because t ends with the loop. With m_form as context the
        // connection lasts as long as the main window, whatever happens to this object.
        QObject::connect(t.edit, &QLineEdit::textChanged, &m_form,
                         [s, member = t.member](const QString &text) { s->*member = text; });
    }
    QObject::connect(profile->sComboBox1, &QComboBox::currentIndexChanged, &m_form,
                     [s](int index) { s->sexIndex = index; });
    QObject::connect(profile->sComboBox4, &QComboBox::currentIndexChanged, &m_form,
                     [s](int index) { s->activityLevel = index; });
    for (QRadioButton *goal :
         {profile->sRadioButton1, profile->sRadioButton2, profile->sRadioButton3}) {
        // Changing the goal fires toggled for the button that goes off and for the one that goes
        // on, so the goal is read from the page instead of from the signal's value.
        QObject::connect(goal, &QRadioButton::toggled, &m_form,
                         [s, profile] { s->goal = profile->goal(); });
    }
    QObject::connect(profile->sCheckBox7, &QCheckBox::toggled, &m_form,
                     [s](bool on) { s->autoWaterNorm = on; });
}

// Overwrites the state with what the controls show, before a load and before each write. Values of
// a dialog that does not exist yet stay as they were in the state.
void SettingsBinder::controlsToState()
{
    ProfileSettings &s = m_form.state().settings;
    for (const GridWidths &entry : gridWidths) {
        if (const StringGrid *grid = GridDesign::grid(&m_form, QString::fromUtf16(entry.grid))) {
            QList<int> &widths = s.*(entry.widths);
            // The list takes the grid's present size: with 6 columns and 9 stored widths, the last
            // 3 are dropped.
            widths.resize(grid->ColCount());
            for (int c = 0; c < grid->ColCount(); ++c)
                widths[c] = grid->colWidth(c);
        }
    }
    s.mainTab = m_form.sPageControl1->currentIndex();
    m_form.statistics->controlsToSettings(s);
    const ProfilePage *profile = m_form.profile;
    s.skin = profile->sComboBox2->currentText();
    s.weight = profile->ves->text();
    s.kcalLimit = profile->sEdit3->text();
    s.waterLimit = profile->waterLimitEdit->text();
    s.autoKcalLimit = profile->sCheckBox6->isChecked();
    s.userName = profile->sEdit4->text();
    s.sexIndex = profile->sComboBox1->currentIndex();
    s.height = profile->rost->text();
    s.age = profile->sEdit2->text();
    s.goal = profile->goal();
    s.activityLevel = profile->sComboBox4->currentIndex();
    s.goalWeight = profile->sEdit10->text();
    s.waist = profile->tal1->text();
    s.neck = profile->she1->text();
    s.hip = profile->bed1->text();
    s.autoWaterNorm = profile->sCheckBox7->isChecked();
    const MeasurementsPage *measurements = m_form.measurements;
    // The order on the page and the order in the settings may differ; settingsIndex translates
    // between them, here and in stateToControls().
    for (int i = 0; i < MeasurementsCore::valueCount; ++i)
        s.measureNames[MeasurementsCore::columns()[i].settingsIndex] =
            measurements->nameCombos[i]->currentText();
    s.form1CheckBox4 = measurements->sCheckBox4->isChecked();
    if (const TForm7 *form7 = Program::instance() ? Program::instance()->forms().form7 : nullptr) {
        s.ratioProteinPart = form7->sEdit1->text();
        s.ratioFatPart = form7->sEdit2->text();
        s.ratioCarbsPart = form7->sEdit3->text();
        s.form7CheckBox1 = form7->sCheckBox1->isChecked();
    }
    if (const TForm18 *form18 =
            Program::instance() ? Program::instance()->forms().form18 : nullptr) {
        s.partialUploadDays = form18->sSpinEdit1->text();
        s.form18CheckBox3 = form18->sCheckBox3->isChecked();
        s.pcSyncKey = form18->sMaskEdit2->text();
    }
}

// Runs several times in one load, before each handler and after the files are read, so repeating
// it must do no harm.
void SettingsBinder::stateToControls()
{
    const AppState &state = m_form.state();
    const ProfileSettings &s = state.settings;
    for (const GridWidths &entry : gridWidths) {
        if (StringGrid *grid = GridDesign::grid(&m_form, QString::fromUtf16(entry.grid))) {
            const QList<int> &widths = s.*(entry.widths);
            // Stops at the shorter of the two: with 5 stored widths, a grid of 20 columns keeps
            // its own widths from column 5 on.
            for (int c = 0; c < grid->ColCount() && c < widths.size(); ++c) {
                // In sg, column 16 gets its stored width and column 17 is skipped. The test for 32
                // comes first because shifting a 32-bit value that far is undefined.
                if (c >= 32 || !(entry.unstored & (1u << c)))
                    grid->setColWidth(c, widths.at(c));
            }
        }
    }
    {
        // Setting the page or the text from code fires no change handler.
        const QSignalBlocker tabs(m_form.sPageControl1);
        m_form.sPageControl1->setCurrentIndex(s.mainTab);
        const QSignalBlocker skins(m_form.profile->sComboBox2);
        m_form.profile->sComboBox2->setEditText(s.skin);
    }
    // This can switch the list off but not on again; the n33 branch in Program does both.
    if (!state.skinsOnAtLogin)
        m_form.profile->sComboBox2->setEnabled(false);
    bodyToControls();
    MeasurementsPage *measurements = m_form.measurements;
    for (int i = 0; i < MeasurementsCore::valueCount; ++i) {
        // A combo set from code runs no change handler; the reading order runs them.
        QComboBox *combo = measurements->nameCombos[i];
        const QSignalBlocker blocker(combo);
        combo->setEditText(s.measureNames[MeasurementsCore::columns()[i].settingsIndex]);
    }
    measurements->sCheckBox4->setChecked(s.form1CheckBox4);
    m_form.statistics->settingsToControls(s);
    if (TForm5 *form5 = Program::instance() ? Program::instance()->forms().form5.data() : nullptr)
        form5->showGlassSettings(s);
    if (TForm18 *form18 = Program::instance() ? Program::instance()->forms().form18 : nullptr) {
        form18->sSpinEdit1->setText(s.partialUploadDays);
        form18->sCheckBox3->setChecked(s.form18CheckBox3);
        form18->sMaskEdit2->setText(s.pcSyncKey);
    }
    // Comes last because the water norm is set with its signals on, and its handler should find
    // the body fields filled.
    normsToControls();
}

void SettingsBinder::bodyToControls()
{
    const ProfileSettings &s = m_form.state().settings;
    ProfilePage *profile = m_form.profile;
    const struct {
        QLineEdit *edit;
        // A reference into the live settings, not a copy. The blocker below also keeps the bound
        // lambda from assigning to this string while it is being shown.
        const QString &text;
    } texts[] = {{profile->sEdit4, s.userName}, {profile->sEdit2, s.age},
                 {profile->rost, s.height},     {profile->sEdit10, s.goalWeight},
                 {profile->tal1, s.waist},      {profile->she1, s.neck},
                 {profile->bed1, s.hip}};
    for (const auto &t : texts) {
        const QSignalBlocker blocker(t.edit);
        t.edit->setText(t.text);
    }
    for (QComboBox *list : {profile->sComboBox1, profile->sComboBox4}) {
        const QSignalBlocker blocker(list);
        // In a list of 5 items a stored 4 is selected, while 5 or -1 changes nothing. The state
        // keeps such a number until the control's own index replaces it.
        const int index = list == profile->sComboBox1 ? s.sexIndex : s.activityLevel;
        // A stored item the list does not have leaves the list as it is.
        if (index >= 0 && index < list->count())
            list->setCurrentIndex(index);
    }
    profile->setGoal(s.goal);
    const QSignalBlocker water(profile->sCheckBox7);
    profile->sCheckBox7->setChecked(s.autoWaterNorm);
}

void SettingsBinder::normsToControls()
{
    const AppState &state = m_form.state();
    const ProfileSettings &s = state.settings;
    ProfilePage *profile = m_form.profile;
    {
        // The reading order runs the handlers that follow from these.
        const QSignalBlocker weight(profile->ves);
        profile->ves->setText(s.weight);
        const QSignalBlocker limit(profile->sEdit3);
        profile->sEdit3->setText(s.kcalLimit);
        const QSignalBlocker automatic(profile->sCheckBox6);
        profile->sCheckBox6->setChecked(s.autoKcalLimit);
    }
    // An edit's change runs also when code sets it: the water gauge follows the read norm.
    profile->waterLimitEdit->setText(s.waterLimit);

    TForm7 *form7 = Program::instance() ? Program::instance()->forms().form7 : nullptr;
    if (!form7)
        return;
    // These blockers last to the end of the function, so showManualState() runs while the five
    // controls are still silent.
    const QSignalBlocker protein(form7->sEdit1);
    const QSignalBlocker fat(form7->sEdit2);
    const QSignalBlocker carbs(form7->sEdit3);
    const QSignalBlocker manual(form7->sCheckBox2);
    const QSignalBlocker alternation(form7->sCheckBox1);
    form7->sEdit1->setText(s.ratioProteinPart);
    form7->sEdit2->setText(s.ratioFatPart);
    form7->sEdit3->setText(s.ratioCarbsPart);
    form7->sCheckBox2->setChecked(state.customNorms);
    form7->sCheckBox1->setChecked(s.form7CheckBox1);
    // With the signal of sCheckBox2 blocked, the dialog would not learn of the new manual state by
    // itself.
    form7->showManualState();
}

// Called back by SettingsIni::read() in the middle of the file, so a handler works with what has
// been read up to that point. What it changes in a bound control reaches the state at once;
// otherwise the next push would bring the older value back.
void SettingsBinder::runHandler(SettingsIni::Handler handler)
{
    stateToControls();
    switch (handler) {
    case SettingsIni::Handler::ProfileCalculation:
        m_form.profile->sButton1Click();
        break;
    case SettingsIni::Handler::SexChanged:
        m_form.profile->sComboBox1Change();
        break;
    // normsToControls() sets sEdit3 with its signals blocked, so the reaction to the new limit has
    // to be called explicitly.
    case SettingsIni::Handler::KcalLimitChanged:
        m_form.norms->sEdit3Change();
        break;
    case SettingsIni::Handler::MeasureNamesChanged:
        m_form.measurements->runNameHandlers();
        break;
    case SettingsIni::Handler::SkinChanged:
        m_form.sComboBox2Change();
        break;
    case SettingsIni::Handler::StatShowOnlyMainInfoClick:
        m_form.statistics->statShowOnlyMainInfoClick();
        break;
    default:
        // The other handlers belong to pages and dialogs still to come.
        break;
    }
}

// Without a profile name nothing is touched. A file that cannot be read gives an error message and
// the load goes on. With resetColumnWidths set, ColWidths2.ini is not read at all.
void SettingsBinder::load(bool resetColumnWidths)
{
    AppState &state = m_form.state();
    if (state.profileName.isEmpty())
        return;
    // A handler run below may ask for a save, and save() writes nothing while this flag is set.
    // The guard restores the former value on every way out.
    const QScopedValueRollback guard(m_loading, true);
    // The key and the password of one profile must never be saved into another.
    state.settings.pcSyncKey.clear();
    state.settings.password.clear();
    // Clearing the state alone is not enough: controlsToState() below copies this edit into
    // pcSyncKey, and the former profile's key would return.
    if (TForm18 *form18 = Program::instance() ? Program::instance()->forms().form18 : nullptr)
        form18->sMaskEdit2->clear();
    // Each handler pushes the whole state to the controls, so the state has to match them before
    // the read starts, or values not yet read would be replaced by stale ones.
    controlsToState();

    const QString dir = m_form.profileDir();
    const QString settingsFile = dir + QStringLiteral("settings.ini");
    QString message;
    const QStringList lines =
        state.unreadFiles
            .load(settingsFile, state.codePageMode, &message, {0, &SettingsIni::losesLines})
            .value_or(QStringList());
    if (!message.isEmpty())
        DialogService::error(&m_form, message);
    // Entries left from the profile loaded before would keep those columns out of the fit at the
    // end.
    state.settings.storedWidthColumns.clear();
    SettingsIni::ReadContext context;
    context.resetColumnWidths = resetColumnWidths;
    context.secrets = &m_secrets;
    context.runHandler = [this](SettingsIni::Handler handler) { runHandler(handler); };
    for (const QString &problem : SettingsIni::read(lines, state, context))
        qWarning("%s: %s", qPrintable(settingsFile), qPrintable(problem));
    // The options act first; the stored widths, read last, win over theirs.
    if (TForm21 *form21 = Program::instance() ? Program::instance()->forms().form21 : nullptr)
        form21->loadFromSettings();
    // Brings in what was read after the last handler ran and what the options changed.
    stateToControls();

    const QString widthsFile = dir + QStringLiteral("ColWidths2.ini");
    if (!resetColumnWidths) {
        if (const std::optional<QStringList> widths =
                state.unreadFiles.load(widthsFile, state.codePageMode, &message)) {
            SettingsIni::readColWidths(*widths, state.settings);
            stateToControls();
        }
        if (!message.isEmpty())
            DialogService::error(&m_form, message);
    }
    // Widths measured for another font cut texts here; a stored width is the user's and stays.
    GridDesign::fitColumnWidths(&m_form, state.settings.storedWidthColumns);
}

// Returns the text of the first error, or an empty string on success and also when there was
// nothing to save. The order is photo list, settings, widths, so a failure leaves the later files
// as they were.
QString SettingsBinder::save()
{
    AppState &state = m_form.state();
    if (m_loading || !state.profileOpen())
        return {};
    controlsToState();
    const QString dir = m_form.profileDir();

    // Until the list is loaded, the photo grid says nothing about the file, and an empty grid
    // would remove it below.
    if (state.photoListLoaded) {
        const StringGrid *photos = GridDesign::grid(&m_form, QStringLiteral("StringGrid7"));
        const QStringList photoLines = photos ? SettingsIni::photoList(*photos) : QStringList();
        const QString photoFile = dir + QStringLiteral("photo/list.txt");
        if (photoLines.isEmpty()) {
            QFile::remove(photoFile);
        } else {
            TextFile::makeFolder(dir + QStringLiteral("photo"));
            if (const QString error = TextFile::writeLines(photoFile, photoLines); !error.isEmpty())
                return error;
        }
    }

    // A sync key that cannot be sealed is logged as a warning; the settings file is still written
    // and the caller gets no error for it.
    QString sealError;
    const QStringList lines = SettingsIni::write(state, &m_secrets, &sealError);
    if (!sealError.isEmpty())
        qWarning("the PC sync key was not stored: %s", qPrintable(sealError));
    // A file that could not be read keeps what it holds.
    const QString settingsFile = dir + QStringLiteral("settings.ini");
    if (!state.unreadFiles.contains(settingsFile)) {
        if (const QString error = TextFile::writeLines(settingsFile, lines); !error.isEmpty())
            return error;
    }
    const QString widthsFile = dir + QStringLiteral("ColWidths2.ini");
    // Leaving an unread widths file alone counts as success for the caller.
    if (state.unreadFiles.contains(widthsFile))
        return {};
    return TextFile::writeLines(widthsFile, SettingsIni::writeColWidths(state.settings));
}
