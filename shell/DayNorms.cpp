/*
 * Keeps the calorie limit, macro norms, body weight and water amounts in step between the profile,
 * meals and burner pages, the norms and water windows and the shared AppState. Edits arrive as
 * textChanged signals, focus changes and clicks through one event filter. A new calorie limit
 * takes the longest path: settings, calorie gauges, kcalNorm, the norms window and last the macro
 * gauges. Timer8Timer() stands apart and puts the time since the last meal on the status label.
 */
#include "shell/DayNorms.h"

#include "app/core/AppState.h"
#include "app/core/Clock.h"
#include "app/core/Numbers.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/KeyFilter.h"
#include "fitness/BurnerPage.h"
#include "nutrition/MealsPage.h"
#include "nutrition/TForm5.h"
#include "nutrition/TForm7.h"
#include "nutrition/core/MacroNorms.h"
#include "nutrition/core/MealTimer.h"
#include "shell/ProfilePage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTabWidget>

#include <climits>

namespace {

// Casting a double outside the int range is undefined, so the value is clamped first: 3e9 gives
// 2147483647.
int roundedInt(double value)
{
    return static_cast<int>(qBound(double(INT_MIN), roundHalfEven(value), double(INT_MAX)));
}

// An empty range would turn the bar into a busy indicator.
void showRange(QProgressBar *gauge, int maximum, int value)
{
    gauge->setRange(0, qMax(1, maximum));
    // QProgressBar ignores a value outside its range, so 2500 against 2000 is cut to 2000 and
    // fills the bar. The range is set first because the clamp reads maximum().
    gauge->setValue(qBound(0, value, gauge->maximum()));
}

// Null while there is no Program or no such window; callers must test it.
TForm7 *form7()
{
    return Program::instance() ? Program::instance()->forms().form7.data() : nullptr;
}

} // namespace

// The form's three pages must exist already, since they are used below. As a QObject child of the
// form, this object is deleted with it.
DayNorms::DayNorms(TForm1 &form)
    : QObject(&form)
    , m_form(form)
{
    ProfilePage *profile = form.profile;
    MealsPage *meals = form.meals;
    connect(profile->sEdit3, &QLineEdit::textChanged, this, &DayNorms::sEdit3Change);
    connect(profile->waterLimitEdit, &QLineEdit::textChanged, this,
            &DayNorms::waterLimitEditChange);
    // The settings follow the edits at once, so a handler run while they are read sees them.
    connect(profile->ves, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_form.state().settings.weight = text; });
    connect(profile->sCheckBox6, &QCheckBox::toggled, this,
            [this](bool on) { m_form.state().settings.autoKcalLimit = on; });
    for (QWidget *edit :
         {static_cast<QWidget *>(profile->sEdit3), static_cast<QWidget *>(profile->waterLimitEdit),
          static_cast<QWidget *>(meals->sEdit6), static_cast<QWidget *>(form.burner->sEdit13)})
        KeyFilter::decimal(edit);
    for (QObject *watched :
         {static_cast<QObject *>(profile->sEdit3), static_cast<QObject *>(meals->sEdit6),
          static_cast<QObject *>(form.burner->sEdit13), static_cast<QObject *>(meals->waterGauge),
          static_cast<QObject *>(meals->sLabel6)})
        watched->installEventFilter(this);
}

// The limit edit is tested first, so leaving it does nothing here. The weight edits act when they
// lose focus, the water gauge and its label on release of the left button. Events go on to the
// base class, so the widgets still handle them.
bool DayNorms::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_form.profile->sEdit3) {
        if (type == QEvent::FocusIn)
            sEdit3Enter();
        else if (type == QEvent::KeyRelease)
            sEdit3KeyUp();
    } else if (type == QEvent::FocusOut) {
        if (watched == m_form.meals->sEdit6)
            sEdit6Exit();
        else if (watched == m_form.burner->sEdit13)
            sEdit13Exit();
    } else if (type == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
               (watched == m_form.meals->waterGauge || watched == m_form.meals->sLabel6)) {
        waterGaugeClick();
    }
    return QObject::eventFilter(watched, event);
}

void DayNorms::sEdit3Change()
{
    AppState &state = m_form.state();
    MealsPage *meals = m_form.meals;
    ProfilePage *profile = m_form.profile;
    meals->sGauge1->setToolTip(QString());
    const QString text = profile->sEdit3->text();
    state.settings.kcalLimit = text;
    // An empty limit zeroes the norm but leaves the gauges as they are; text that is no number is
    // stored and keeps the old norm.
    if (text.isEmpty()) {
        state.kcalNorm = 0;
        return;
    }
    const std::optional<double> limit = parseNumber(text);
    if (!limit)
        return;
    const int top = MacroNorms::limitGaugeMaximum(text);
    showRange(meals->sGauge1, top, roundedInt(state.eatenKcal));
    // More burned than eaten shows an empty bar: 300 eaten and 500 burned give -200, clamped to 0.
    showRange(m_form.burner->Gauge10, top, roundedInt(state.eatenKcal - state.burnedKcal));
    state.kcalNorm = roundHalfEven(*limit);

    if (TForm7 *norms = form7()) {
        norms->sEdit5->setText(text);
        // Hand-set macro norms stay unless the limit is set automatically.
        if (!state.customNorms || profile->sCheckBox6->isChecked()) {
            if (norms->sEdit1->text().isEmpty())
                norms->setParts(MacroNorms::defaultParts());
            norms->sEdit1Change();
        }
    }
    // Called after the norms window's step, so any norms that step puts into the state are the
    // ones shown.
    showMacroNorms();

    // Limits set while the window is hidden, in its first show or from another page skip this
    // call.
    if (m_form.isVisible() && !m_form.firstShow() &&
        m_form.sPageControl1->currentWidget() == profile)
        meals->peresch1();
    meals->check_stars();
}

void DayNorms::showMacroNorms()
{
    const AppState &state = m_form.state();
    MealsPage *meals = m_form.meals;
    ProfilePage *profile = m_form.profile;
    const struct {
        QProgressBar *gauge;
        QLineEdit *edit;
        double norm;
        double eaten;
    } macros[] = {{meals->sGauge2, profile->sEdit27, state.proteinNorm, state.eatenProtein},
                  {meals->sGauge4, profile->sEdit28, state.fatNorm, state.eatenFat},
                  {meals->sGauge5, profile->sEdit29, state.carbsNorm, state.eatenCarbs}};
    for (const auto &m : macros) {
        showRange(m.gauge, roundedInt(m.norm), roundedInt(m.eaten));
        m.edit->setText(QString::number(roundedInt(m.norm)));
    }
}

// Takes the limit unrounded, where sEdit3Change() rounds it: "2000.6" gives 2000.6 here and 2001
// there.
void DayNorms::sEdit3Enter()
{
    const QString text = m_form.profile->sEdit3->text();
    if (text.isEmpty())
        return;
    if (const std::optional<double> limit = parseNumber(text))
        m_form.state().kcalNorm = *limit;
}

// Text set by the program runs sEdit3Change() but sends no key release, so autoFillNorms is
// cleared by typing alone.
void DayNorms::sEdit3KeyUp()
{
    m_form.state().autoFillNorms.clear();
}

// An empty edit leaves the other weights alone. Setting ves runs the constructor's lambda at once,
// so settings.weight is up to date when C1Click() starts.
void DayNorms::sEdit6Exit()
{
    const QString weight = m_form.meals->sEdit6->text();
    if (weight.isEmpty())
        return;
    m_form.burner->sEdit13->setText(weight);
    // A past day's weight is that day's, not the person's.
    if (m_form.meals->sDateEdit1->date() == Clock::today())
        m_form.profile->ves->setText(weight);
    m_form.C1Click();
}

void DayNorms::sEdit13Exit()
{
    const QString weight = m_form.burner->sEdit13->text();
    if (weight.isEmpty())
        return;
    // setText() causes no focus change, so the two Exit handlers do not set each other off.
    m_form.meals->sEdit6->setText(weight);
    m_form.profile->ves->setText(weight);
    m_form.C1Click();
}

void DayNorms::waterLimitEditChange()
{
    AppState &state = m_form.state();
    const int waterMl = state.waterMl;
    const QString limit = m_form.profile->waterLimitEdit->text();
    state.settings.waterLimit = limit;
    QProgressBar *gauge = m_form.meals->waterGauge;
    showRange(gauge, MacroNorms::waterGaugeMaximum(limit), waterMl);
    // The hint gets the full amount even when the bar is cut off at its maximum.
    gauge->setToolTip(TForm5::gaugeHint(waterMl, gauge->maximum()));
}

void DayNorms::waterGaugeClick()
{
    TForm5 *water = Program::instance() ? Program::instance()->forms().form5.data() : nullptr;
    if (!water)
        return;
    const QProgressBar *gauge = m_form.meals->waterGauge;
    // Range and hint are copied from the page's gauge, so the window agrees with it without
    // working out the limit again.
    showRange(water->sGauge3, gauge->maximum(), m_form.state().waterMl);
    water->sPanel3->setText(gauge->toolTip());
    // Modal to the main window without stopping the caller.
    water->open();
}

// Without a usable last meal time the label keeps its text. Otherwise the hint is set whichever
// page is open, while the text is the elapsed time on the meals page and statusText elsewhere.
void DayNorms::Timer8Timer()
{
    const AppState &state = m_form.state();
    const std::optional<int> elapsed =
        MealTimer::elapsedSeconds(MealTimer::parse(state.settings.lastMealTime), Clock::time());
    if (!elapsed)
        return;
    QLabel *status = m_form.Label44;
    status->setToolTip(MealTimer::hint(*elapsed));
    status->setText(m_form.sPageControl1->currentWidget() == m_form.meals
                        ? MealTimer::label(*elapsed)
                        : state.statusText);
}
