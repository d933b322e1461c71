/*
 * Creates the main window, its tabs and the dialogs, connects them and runs the event loop. The
 * constructor makes the main window and the start dialog; completeStart() adds the rest, at once
 * or later if the environment asks for that. Its order matters: the tabs come first because
 * dialogs take references to them, then the dialogs, then the wiring that needs both sides.
 * Several pages share the same dialogs, and option changes travel as control names through a
 * signal of form21. A file-wide pointer makes the instance reachable while its forms are still
 * being built.
 */
#include "shell/Program.h"

#include "app/TForm12.h"
#include "app/TForm15.h"
#include "app/TForm16.h"
#include "app/TForm19.h"
#include "app/TForm24.h"
#include "app/TForm29.h"
#include "app/TForm31.h"
#include "app/TForm33.h"
#include "app/TForm35.h"
#include "app/TForm6.h"
#include "app/core/StringGrid.h"
#include "app/pictures/ProgramIcon.h"
#include "app/platform/ProgramKey.h"
#include "app/platform/QtTranslations.h"
#include "app/platform/ServerEndpoints.h"
#include "app/widgets/StringGridView.h"
#include "app/widgets/WholeText.h"
#include "fitness/BurnerPage.h"
#include "fitness/ExerciseCatalogue.h"
#include "fitness/PhotoPage.h"
#include "fitness/ReadingsPage.h"
#include "fitness/RemindersPanel.h"
#include "fitness/TForm14.h"
#include "fitness/TForm2.h"
#include "fitness/TForm22.h"
#include "fitness/TrainingEdits.h"
#include "fitness/TrainingPage.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/MealCellEdits.h"
#include "nutrition/MealClipboard.h"
#include "nutrition/MealExports.h"
#include "nutrition/MealGridMouse.h"
#include "nutrition/MealTemplates.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/StatisticsPage.h"
#include "nutrition/TForm10.h"
#include "nutrition/TForm17.h"
#include "nutrition/TForm30.h"
#include "nutrition/TForm32.h"
#include "nutrition/TForm5.h"
#include "nutrition/TForm7.h"
#include "online/InfoPage.h"
#include "online/ReportShare.h"
#include "online/TForm18.h"
#include "online/TForm26.h"
#include "online/TForm34.h"
#include "shell/CommentEdits.h"
#include "shell/MealTabControls.h"
#include "shell/ProfilePage.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "shell/TForm28.h"
#include "shell/TForm3.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {
// Set before the first form is built and cleared after the last is destroyed; it does not own the
// Program.
Program *current = nullptr;
}

Program::Program(const StartEnvironment &environment)
{
    // Q_ASSERT is compiled out of ordinary release builds, where a second Program would simply
    // take over the pointer.
    Q_ASSERT(!current);
    // Published before any form exists, so a form that calls instance() during its own
    // construction gets this object, though forms() may still lack the form it looks for.
    current = this;
    // Before the first window, so even the message of a start that stops wears the apple.
    QApplication::setWindowIcon(ProgramIcon::icon());
    QtTranslations::install();
    m_main = std::make_unique<TForm1>(environment);
    // value(0) gives an empty string when there are no arguments. It is stored after TForm1's
    // constructor has returned, so that constructor cannot read it from the state.
    m_main->state().commandLineProfile = environment.arguments.value(0);
    TForm1 *owner = m_main.get();
    m_forms.form1 = owner;
    // The program ends at once; nothing more is built.
    if (owner->startStopped())
        return;
    // Built ahead of the tabs because completeStart() uses form3 without a null check.
    m_forms.form3 = new TForm3(owner);
    if (!environment.restAfterStartDialog)
        completeStart();
}

// An early end gives 0 when the ending report is empty and 1 when it holds text; otherwise the
// code is the one the event loop was ended with.
int Program::run()
{
    TForm1 *form1 = m_main.get();
    form1->show();
    // The start dialog ended the program, or a take-over came while it was open: exit() ended
    // loops that ran then, and this one has not begun.
    if (form1->exitRequested())
        return form1->endingReport().isEmpty() ? 0 : 1;
    return QApplication::exec();
}

// A repeated call does nothing: once the profile page exists, owner->profile marks the work as
// begun, even if the first call is still building.
void Program::completeStart()
{
    TForm1 *owner = m_main.get();
    // The tabs are the first thing it builds.
    if (owner->startStopped() || owner->profile)
        return;
    // Must precede the dialogs: some constructor calls below dereference owner->meals and
    // owner->products at once, while the lambdas look up their page when they are called.
    owner->buildTabs();
    // The settings dialog comes last; nothing before may rely on it.
    m_forms.form2 = new TForm2(owner, {&owner->state(), owner->IdHTTP1,
                                       [owner] { return owner->profile->ves->text(); },
                                       [owner] { return owner->profile->sEdit4->text(); },
                                       [owner] { owner->burner->loadburn(); }});
    m_forms.form5 = new TForm5(owner, *owner, *owner->meals);
    owner->addDayPart(m_forms.form5);
    m_forms.form18 = new TForm18(owner);
    // The account is read at once, before the edits of the other forms are made whole below.
    WholeText::holdBelow(m_forms.form18);
    m_forms.form18->readAccount(ProgramKey());
    m_forms.form19 = new TForm19(owner);
    // The same window serves meal cells, comments, readings, photos and more. Closing it resets
    // the edit code, or the code of a finished edit would still stand when the next caller opens
    // it.
    m_forms.form19->onClose = [owner] { owner->editContext.code = EditCode::None; };
    m_forms.form6 = new TForm6(
        owner, {[owner] { return !owner->statistics->StringGrid2->cell(0, 1).isEmpty(); },
                [owner] { owner->sBitBtn54Click(); }});
    // The last callback opens the weight measures page and then brings its tab forward by number,
    // so index 10 has to follow any change in the order of the tabs.
    m_forms.form10 = new TForm10(owner, {*owner, *owner->meals, *owner->products, [owner] {
                                             owner->info->openPage(ServerEndpoints::url(
                                                 ServerEndpoints::Endpoint::WeightMeasures));
                                             owner->sPageControl1->setCurrentIndex(10);
                                         }});
    m_forms.form14 = new TForm14(
        owner, {&owner->state(), owner->IdHTTP1, [owner] { owner->training->loadexe(true); }});
    m_forms.form12 = new TForm12(owner);
    m_forms.form15 = new TForm15(owner);
    m_forms.form16 = new TForm16(owner);
    m_forms.form17 = new TForm17(owner, *owner, *owner->meals);
    m_forms.form22 = new TForm22(
        owner, [owner](const QStringList &lines) { owner->readings->saveUserMedicines(lines); });
    m_forms.form7 = new TForm7(owner);
    m_forms.form24 = new TForm24(owner);
    // The signal carries a tab index straight to the tab control, so the numbers this dialog sends
    // depend on the tab order too.
    QObject::connect(m_forms.form24, &TForm24::tabWanted, owner->sPageControl1,
                     &QTabWidget::setCurrentIndex);
    m_forms.form26 = new TForm26(owner, {owner, &owner->state(), owner->IdHTTP1});
    m_forms.form28 = new TForm28(owner);
    m_forms.form29 = new TForm29(owner);
    m_forms.form30 = new TForm30(owner, *owner);
    m_forms.form31 = new TForm31(owner, owner->state(), [owner] { return owner->savesettings(); });
    m_forms.form32 = new TForm32(owner, *owner, owner->meals->entry->sTimePicker1);
    m_forms.form33 = new TForm33(owner);
    m_forms.form35 = new TForm35(owner);
    m_forms.form34 = new TForm34(owner);
    // The wiring below takes sCheckBox2 and sEdit1 directly from this dialog, so it has to exist
    // before that part starts.
    m_forms.form21 = new TForm21(owner);
    // The start dialog lists again, now into the lists that were not there as it opened.
    if (m_forms.form3->isVisible())
        m_forms.form3->FormShow();
    m_forms.form18->installForms(
        m_forms.form34, [form3 = m_forms.form3](const QDate &day) { form3->logInAgain(day); });
    // Wiring starts once the forms exist. Forms 15, 16 and 19 are passed to the meal cells here
    // and to other pages further down, so whatever one installer sets up in them has to leave room
    // for the others.
    MealCellEdits::install(m_forms.form15, m_forms.form16, m_forms.form19,
                           {*owner, *owner->meals, *owner->products, *m_forms.form5});
    CommentEdits::install(m_forms.form19);
    owner->readings->installPopups(m_forms.form16, m_forms.form19, m_forms.form22);
    owner->photos->installPopups(m_forms.form19);
    owner->statistics->installPopups(m_forms.form19);
    owner->products->installLoadingWindow(m_forms.form35);
    owner->reportShare->setSortOption(m_forms.form21->sCheckBox2);
    owner->training->catalogue->install(m_forms.form14,
                                        [owner] { owner->readings->loadMedicineLists(); });
    owner->readings->reminders->installAlarm(m_forms.form33, m_forms.form21->sEdit1);
    owner->meals->installMealTimes(m_forms.form32);
    owner->meals->entry->setWaterLog(m_forms.form5->watersg);
    owner->meals->sgMouse->install(m_forms.form15, m_forms.form16, m_forms.form19, m_forms.form29,
                                   m_forms.form5);
    owner->meals->clipboard->install(m_forms.form5,
                                     [owner] { owner->sPageControl1->setCurrentIndex(1); });
    m_forms.form30->installPopup(m_forms.form15);
    QObject::connect(owner->meals->entry->sBitBtn13, &QPushButton::clicked, m_forms.form17,
                     &TForm17::openFromMeals);
    m_forms.form10->installPopup(m_forms.form15);
    // "Стоимость продуктов" prices the dish; its totals follow the prices once the window closes.
    QObject::connect(m_forms.form10->sButton1, &QPushButton::clicked, m_forms.form30,
                     [form10 = m_forms.form10, form30 = m_forms.form30] {
                         // The totals are recomputed as soon as this call returns, so new prices
                         // count only if it blocks until the window is closed.
                         form30->openFromMixer();
                         form10->peresch3();
                     });
    QObject::connect(m_forms.form10->sBitBtn13, &QPushButton::clicked, m_forms.form17,
                     &TForm17::openFromMixer);
    QObject::connect(owner->products, &ProductsPage::newDishRequested, m_forms.form10,
                     &TForm10::openNewDish);
    QObject::connect(owner->products, &ProductsPage::recipeRequested, m_forms.form10,
                     &TForm10::openRecipe);
    // optionChanged carries the name of the changed control and each listener picks its own. n28
    // is handled here for form10 and again in the dispatcher below for the meal entry.
    QObject::connect(m_forms.form21, &TForm21::optionChanged, m_forms.form10,
                     [form10 = m_forms.form10](const QString &control) {
                         if (control == QStringLiteral("n28"))
                             form10->applyOptions();
                     });
    QObject::connect(m_forms.form21, &TForm21::optionChanged, owner->readings,
                     [owner](const QString &control) {
                         if (control == QStringLiteral("sCheckBox4"))
                             owner->readings->medView->viewport()->update();
                     });
    new MealTabControls(*owner, m_forms.form32);
    // The meal grid paints with the options and colours of the settings.
    QObject::connect(m_forms.form21, &TForm21::optionChanged, owner->meals->sgView->viewport(),
                     qOverload<>(&QWidget::update));
    owner->burner->installEdits(m_forms.form15, m_forms.form19, m_forms.form2);
    owner->training->edits->install(m_forms.form19, m_forms.form29);
    owner->meals->templates->install(m_forms.form19);
    // The title is read when the callback is called, not now, so a later edit of sEdit8 still
    // counts.
    owner->meals->exports->setPrintTitle(
        [form28 = m_forms.form28] { return form28->sEdit8->text(); });
    // The first matching name wins: sColorSelect6, for example, reaches giColoursChanged() and
    // nothing after it. The n33 branch reads the setting and not the control, so the setting must
    // be updated before the signal is sent. sCheckBox23 reloads the template only while a profile
    // is loaded.
    QObject::connect(
        m_forms.form21, &TForm21::optionChanged, owner, [owner](const QString &control) {
            if (control == QStringLiteral("sEdit2") || control == QStringLiteral("sCheckBox24"))
                owner->products->applyExtraColumn();
            else if (control == QStringLiteral("sColorSelect5") ||
                     control == QStringLiteral("sColorSelect6") ||
                     control == QStringLiteral("sColorSelect7"))
                owner->products->giColoursChanged();
            else if (control == QStringLiteral("sCheckBox16"))
                owner->meals->starsOptionChanged();
            else if (control == QStringLiteral("n33"))
                owner->profile->sComboBox2->setEnabled(!owner->state().settings.n33);
            else if (control == QStringLiteral("sCheckBox23") && !owner->state().noProfileLoaded)
                owner->loadTemplate();
            else if (control == QStringLiteral("sCheckBox12") ||
                     control == QStringLiteral("sCheckBox13") ||
                     control == QStringLiteral("sCheckBox14") || control == QStringLiteral("n28"))
                owner->meals->entry->applyOptions();
        });
    // Every form is built: none of their edits may cut a long value it is loaded with.
    WholeText::holdBelow(owner);
    WholeText::holdInCellEditors();
}

// The explicit reset keeps instance() valid while the forms are destroyed. Left to the member's
// own destruction, they would go after the pointer was cleared, and a form calling instance() on
// its way out would get null.
Program::~Program()
{
    m_main.reset();
    current = nullptr;
}

// Ownership stays here. The result is null while the main window is being deleted, since reset()
// empties the pointer first.
TForm1 *Program::form1() const
{
    return m_main.get();
}

// Null before a Program is constructed and after it is destroyed, which is why the settings binder
// checks the result.
Program *Program::instance()
{
    return current;
}
