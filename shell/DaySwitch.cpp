/*
 * Keeps the date edits of several tabs on one shown day and loads that day's file. A changed edit
 * runs its handler, which stores the new day in AppState::shownDate, moves the other edits through
 * follow and then calls loadShownDay. Moving an edit fires its own handler, but that finds the day
 * already stored and returns, so one change leads to one load. The stored date text is thus both
 * the shared state and the guard against endless signals between the tabs.
 */
#include "shell/DaySwitch.h"

#include "app/core/AppState.h"
#include "app/widgets/DateEdit.h"
#include "fitness/BurnerPage.h"
#include "fitness/MeasurementsPage.h"
#include "fitness/PhotoPage.h"
#include "fitness/ReadingsPage.h"
#include "fitness/TrainingPage.h"
#include "nutrition/MealsPage.h"
#include "nutrition/StatisticsPage.h"
#include "nutrition/TForm7.h"
#include "nutrition/core/WeekdayNorms.h"
#include "shell/DayNorms.h"
#include "shell/ProfilePage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QCheckBox>
#include <QLineEdit>

DaySwitch::DaySwitch(TForm1 &form)
    : QObject(&form)
    , m_form(form)
{
    connect(form.meals->sDateEdit1, &QDateEdit::dateChanged, this, &DaySwitch::sDateEdit1Change);
    connect(form.burner->sDateEdit4, &QDateEdit::dateChanged, this, &DaySwitch::sDateEdit4Change);
    connect(form.training->sDateEdit8, &QDateEdit::dateChanged, this, &DaySwitch::sDateEdit8Change);
    connect(form.readings->sDateEdit5, &QDateEdit::dateChanged, this, &DaySwitch::sDateEdit5Change);
    for (DateEdit *edit :
         {form.meals->sDateEdit1, form.burner->sDateEdit4, form.readings->sDateEdit5})
        connect(edit, &DateEdit::pressed, this, &DaySwitch::sDateEdit1MouseDown);
    connect(form.training->sDateEdit8, &DateEdit::pressed, this, &DaySwitch::sDateEdit8MouseDown);
}

// The day is stored here, before the caller moves any other edit. Were it stored later, the nested
// dateChanged handlers would take the same day as new and load it again.
bool DaySwitch::takeDate(const DateEdit *edit)
{
    AppState &state = m_form.state();
    const QString day = edit->dateText();
    if (day == state.shownDate)
        return false;
    state.shownDate = day;
    return true;
}

void DaySwitch::follow(const QDate &day, std::initializer_list<DateEdit *> edits)
{
    // Each one's own switch then finds the day already shown.
    for (DateEdit *edit : edits)
        edit->setDate(day);
}

void DaySwitch::loadShownDay()
{
    AppState &state = m_form.state();
    // Before a log-in there is no profile whose day could be shown.
    if (state.noProfileLoaded || state.profileName.isEmpty())
        return;
    // The path also stays in the state, because ProfilePage::sButton1Click does nothing while
    // dayFile is empty.
    state.dayFile = m_form.profileDir() + state.shownDate + QStringLiteral(".txt");
    m_form.loaddata(state.dayFile);
}

// Runs before loadShownDay, so shownDate is already the new day while dayFile still names the
// previous one.
void DaySwitch::applyWeekdayNorms(const QDate &day)
{
    TForm7 *form7 = Program::instance() ? Program::instance()->forms().form7.data() : nullptr;
    if (!form7 || !form7->sCheckBox1->isChecked())
        return;
    if (const std::optional<WeekdayNorms::DayNorm> norm = WeekdayNorms::normFor(*form7->sg, day)) {
        AppState &state = m_form.state();
        // Setting the text runs the limit edit's handler, which derives kcal and macro norms from
        // the limit. The weekday's own figures are therefore assigned after it; assigned earlier,
        // they would be overwritten.
        m_form.profile->sEdit3->setText(norm->limitText);
        state.kcalNorm = norm->limit;
        state.proteinNorm = norm->grams.protein;
        state.fatNorm = norm->grams.fat;
        state.carbsNorm = norm->grams.carbs;
        // The limit's handling showed the ratio's norms; the day's own are shown at once.
        m_form.norms->showMacroNorms();
    }
    // Reached also when the weekday has no norm of its own.
    m_form.profile->sButton1Click();
    m_form.statistics->sTabSheet0Show();
    m_form.meals->peresch1();
}

void DaySwitch::sDateEdit1Change()
{
    DateEdit *edit = m_form.meals->sDateEdit1;
    if (!takeDate(edit))
        return;
    const QDate day = edit->date();
    applyWeekdayNorms(day);
    follow(day, {m_form.photos->sDateEdit3, m_form.burner->sDateEdit4, m_form.readings->sDateEdit5,
                 m_form.training->sDateEdit8});
    loadShownDay();
    // Refreshed again after the load, as the call in applyWeekdayNorms depends on its check box
    // and comes before the day's data.
    m_form.statistics->sTabSheet0Show();
}

void DaySwitch::sDateEdit4Change()
{
    DateEdit *edit = m_form.burner->sDateEdit4;
    if (!takeDate(edit))
        return;
    // The readings and trainings are those of the diary's date: it moves before the load.
    follow(edit->date(),
           {m_form.measurements->sDateEdit2, m_form.photos->sDateEdit3, m_form.meals->sDateEdit1,
            m_form.readings->sDateEdit5, m_form.training->sDateEdit8});
    // The nested meals handler has returned early, so a switch from here applies no weekday norms.
    loadShownDay();
}

void DaySwitch::sDateEdit8Change()
{
    DateEdit *edit = m_form.training->sDateEdit8;
    if (!takeDate(edit))
        return;
    follow(edit->date(),
           {m_form.measurements->sDateEdit2, m_form.photos->sDateEdit3, m_form.meals->sDateEdit1,
            m_form.readings->sDateEdit5, m_form.burner->sDateEdit4});
    loadShownDay();
}

void DaySwitch::sDateEdit5Change()
{
    // If the meals tab already shows this date, setDate emits nothing and the chain ends here.
    m_form.meals->sDateEdit1->setDate(m_form.readings->sDateEdit5->date());
}

void DaySwitch::sDateEdit1MouseDown()
{
    m_form.C1Click();
}

void DaySwitch::sDateEdit8MouseDown()
{
    m_form.C1Click();
    m_form.savetrenka();
}
