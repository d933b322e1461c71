/*
 * Carries the profile's settings between the controls, the ProfileSettings in the application
 * state and the files in the profile folder. Loading reads settings.ini into the state, lets the
 * options act, shows the result and then applies the column widths from their own file. Saving
 * goes the other way: controls to state, then state to files. Both directions share the gridWidths
 * table, and m_loading keeps a save from running in the middle of a load.
 */
#include "app/SettingsBinder.h"

#include "app/DayNorms.h"
#include "app/GridDesign.h"
#include "app/ProfilePage.h"
#include "app/Program.h"
#include "app/TForm1.h"
#include "app/TForm21.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "nutrition/StatisticsPage.h"
#include "nutrition/TForm7.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// Ties a grid's object name to the settings member that holds its widths. Bit c of unstored stands
// for column c; a set bit means that a stored width is not put back on that column.
struct GridWidths {
    const char16_t *grid;
    QList<int> ProfileSettings::*widths;
    // Columns the files do not store: their widths belong to the design and the options.
    quint32 unstored = 0;
};

// For sg the mask covers columns 12, 17, 18 and 19. Column 13 has no bit, so its stored width is
// restored.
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

SettingsBinder::SettingsBinder(TForm1 &form)
    : m_form(form)
    , m_secrets(ProgramKey())
{
}

// A grid or form that does not exist yet is skipped and its values in the state stay as they were.
// A save therefore does not blank settings whose controls are missing.
void SettingsBinder::controlsToState()
{
    ProfileSettings &s = m_form.state().settings;
    for (const GridWidths &entry : gridWidths) {
        if (const StringGrid *grid = GridDesign::grid(&m_form, QString::fromUtf16(entry.grid))) {
            QList<int> &widths = s.*(entry.widths);
            // The list takes the grid's present column count, so entries beyond it are dropped.
            // Masked columns are recorded too; the mask counts only on the way back.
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
    if (const TForm7 *form7 = Program::instance() ? Program::instance()->forms().form7 : nullptr) {
        s.ratioProteinPart = form7->sEdit1->text();
        s.ratioFatPart = form7->sEdit2->text();
        s.ratioCarbsPart = form7->sEdit3->text();
        s.form7CheckBox1 = form7->sCheckBox1->isChecked();
    }
}

void SettingsBinder::stateToControls()
{
    const AppState &state = m_form.state();
    const ProfileSettings &s = state.settings;
    for (const GridWidths &entry : gridWidths) {
        if (StringGrid *grid = GridDesign::grid(&m_form, QString::fromUtf16(entry.grid))) {
            const QList<int> &widths = s.*(entry.widths);
            // Stops at the shorter of the two, so columns added since the widths were stored keep
            // their current width.
            for (int c = 0; c < grid->ColCount() && c < widths.size(); ++c) {
                // The test for 32 comes first because shifting a 32-bit value by 32 or more is
                // undefined. Columns from 32 on cannot be masked and take their stored width.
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
    if (!state.skinsOnAtLogin)
        m_form.profile->sComboBox2->setEnabled(false);
    m_form.statistics->settingsToControls(s);
    normsToControls();
}

// The signals are blocked because a change of the weight or of the automatic box would call
// sButton1Click(), which can clear the manual box in TForm7 while the values are only half set.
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
    // The blocked boxes ran no handlers, so the window is told to show its state here, after both
    // boxes have their values.
    form7->showManualState();
}

void SettingsBinder::runHandler(SettingsIni::Handler handler)
{
    // The handlers work from the controls, so the state must be shown first: sButton1Click(), for
    // example, tests sCheckBox6 and would otherwise see the value from before the load.
    stateToControls();
    switch (handler) {
    case SettingsIni::Handler::ProfileCalculation:
        m_form.profile->sButton1Click();
        break;
    case SettingsIni::Handler::KcalLimitChanged:
        m_form.norms->sEdit3Change();
        break;
    case SettingsIni::Handler::StatShowOnlyMainInfoClick:
        m_form.statistics->statShowOnlyMainInfoClick();
        break;
    default:
        // The other handlers belong to pages and dialogs still to come.
        break;
    }
}

// Does nothing without a profile name. A missing or unreadable settings file counts as an empty
// list of lines, and the rest of the load still runs.
void SettingsBinder::load(bool resetColumnWidths)
{
    AppState &state = m_form.state();
    if (state.profileName.isEmpty())
        return;
    // save() returns at once while this is set, so a handler run by the load cannot write
    // half-read settings. The old value comes back on leaving the function.
    const QScopedValueRollback guard(m_loading, true);
    // The key of one profile must never be saved into another.
    state.settings.pcSyncKey.clear();
    // Settings that the read leaves alone then hold what the controls show now, not older values
    // from the state.
    controlsToState();

    const QString dir = m_form.profileDir();
    QStringList lines;
    const QString settingsFile = dir + QStringLiteral("settings.ini");
    if (QFileInfo::exists(settingsFile))
        lines = TextFile::load(settingsFile, state.codePageMode).value_or(QStringList());
    SettingsIni::ReadContext context;
    context.resetColumnWidths = resetColumnWidths;
    context.secrets = &m_secrets;
    context.runHandler = [this](SettingsIni::Handler handler) { runHandler(handler); };
    // Each problem is logged and the load goes on.
    for (const QString &problem : SettingsIni::read(lines, state, context))
        qWarning("%s: %s", qPrintable(settingsFile), qPrintable(problem));
    // The options act first; the stored widths, read last, win over theirs.
    if (TForm21 *form21 = Program::instance() ? Program::instance()->forms().form21 : nullptr)
        form21->loadFromSettings();
    stateToControls();

    const QString widthsFile = dir + QStringLiteral("ColWidths2.ini");
    // With a reset of the column widths this file is ignored, since it would bring back the widths
    // just reset.
    if (!resetColumnWidths && QFileInfo::exists(widthsFile)) {
        SettingsIni::readColWidths(
            TextFile::load(widthsFile, state.codePageMode).value_or(QStringList()), state.settings);
        stateToControls();
    }
}

// Returns the text of the first write error and skips the files after it. An empty result means
// either success or that there was nothing to save, because of a running load or no open profile.
QString SettingsBinder::save()
{
    AppState &state = m_form.state();
    if (m_loading || state.noProfileLoaded || state.profileName.isEmpty())
        return {};
    controlsToState();
    const QString dir = m_form.profileDir();

    // Without this test an unfilled photo grid would look like an empty list, and the branch below
    // would delete the stored one.
    if (state.photoListLoaded) {
        const StringGrid *photos = GridDesign::grid(&m_form, QStringLiteral("StringGrid7"));
        const QStringList photoLines = photos ? SettingsIni::photoList(*photos) : QStringList();
        const QString photoFile = dir + QStringLiteral("photo/list.txt");
        if (photoLines.isEmpty()) {
            QFile::remove(photoFile);
        } else {
            QDir().mkpath(dir + QStringLiteral("photo"));
            if (const QString error = TextFile::writeLines(photoFile, photoLines); !error.isEmpty())
                return error;
        }
    }

    // Failing to seal the key does not stop the save; the other settings are still written and the
    // problem is only logged.
    QString sealError;
    const QStringList lines = SettingsIni::write(state, &m_secrets, &sealError);
    if (!sealError.isEmpty())
        qWarning("the PC sync key was not stored: %s", qPrintable(sealError));
    if (const QString error = TextFile::writeLines(dir + QStringLiteral("settings.ini"), lines);
        !error.isEmpty())
        return error;
    return TextFile::writeLines(dir + QStringLiteral("ColWidths2.ini"),
                                SettingsIni::writeColWidths(state.settings));
}
