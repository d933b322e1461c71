/*
 * Carries the user's profile values between the program and the sync record, in both directions.
 * read() prefers the live control and falls back to the settings member when the control or its
 * window does not exist, and write() chooses its target the same way. The two must stay mirrored,
 * or a value would be read from one place and put back into another. Both look the windows up
 * again on each call, so they may be made or destroyed in between.
 */
#include "shell/SyncProfileAdapter.h"

#include "nutrition/TForm7.h"
#include "shell/Forms.h"
#include "shell/ProfilePage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// The text is returned by value, so a caller may pass a temporary such as QString() for an edit
// that has no settings member.
QString textOf(const QLineEdit *edit, const QString &member)
{
    return edit ? edit->text() : member;
}

// With an edit present the member is left alone here; the edit's own change signal is what tells
// the rest of the program.
void setText(QLineEdit *edit, QString &member, const QString &text)
{
    if (edit)
        edit->setText(text);
    else
        member = text;
}

// Null while no Program exists, so callers test the result before they reach for a window.
const Forms *forms()
{
    const Program *program = Program::instance();
    return program ? &program->forms() : nullptr;
}

} // namespace

SyncProfileInfo SyncProfileAdapter::read() const
{
    const AppState &state = m_form1.state();
    const ProfileSettings &settings = state.settings;
    const ProfilePage *page = m_form1.profile;
    SyncProfileInfo v;
    v.userName = textOf(page->sEdit4, settings.userName);
    v.sexIndex = page->sComboBox1 ? page->sComboBox1->currentIndex() : settings.sexIndex;
    // An index of 2 or more is sent as -1, and write() then leaves the sex as it is.
    if (v.sexIndex >= 2)
        v.sexIndex = -1;
    v.age = textOf(page->sEdit2, settings.age);
    v.height = textOf(page->rost, settings.height);
    v.weight = textOf(page->ves, settings.weight);
    v.activity = page->sComboBox4 ? page->sComboBox4->currentIndex() : settings.activityLevel;
    v.goalWeight = textOf(page->sEdit10, settings.goalWeight);
    // The first button stands for the whole group: the other two are used untested, so the three
    // must be made together. With none checked the goal is -1, which write() skips.
    if (page->sRadioButton1) {
        v.goal = page->sRadioButton1->isChecked()   ? 0
                 : page->sRadioButton2->isChecked() ? 1
                 : page->sRadioButton3->isChecked() ? 2
                                                    : -1;
    } else {
        v.goal = settings.goal;
    }
    v.waist = textOf(page->tal1, settings.waist);
    v.neck = textOf(page->she1, settings.neck);
    v.hip = textOf(page->bed1, settings.hip);
    v.proteins = textOf(page->sEdit27, QString());
    v.fats = textOf(page->sEdit28, QString());
    v.carbs = textOf(page->sEdit29, QString());
    v.kcalLimit = textOf(page->sEdit3, settings.kcalLimit);
    v.waterNorm = textOf(page->waterLimitEdit, settings.waterLimit);
    const TForm7 *form7 = forms() ? forms()->form7.data() : nullptr;
    v.proteinPart = textOf(form7 ? form7->sEdit1 : nullptr, settings.ratioProteinPart);
    v.fatPart = textOf(form7 ? form7->sEdit2 : nullptr, settings.ratioFatPart);
    v.carbsPart = textOf(form7 ? form7->sEdit3 : nullptr, settings.ratioCarbsPart);
    v.customNorms = state.customNorms;
    const TForm21 *form21 = forms() ? forms()->form21.data() : nullptr;
    v.splitMeals = form21 ? form21->sCheckBox15->isChecked() : settings.sCheckBox15;
    v.mealsGap = form21 ? form21->sComboBox25->currentText() : settings.mealGap;
    v.autoKcalLimit = page->sCheckBox6 ? page->sCheckBox6->isChecked() : settings.autoKcalLimit;
    v.autoWaterNorm = page->sCheckBox7 ? page->sCheckBox7->isChecked() : settings.autoWaterNorm;
    return v;
}

void SyncProfileAdapter::write(const SyncProfileInfo &v) const
{
    AppState &state = m_form1.state();
    ProfileSettings &settings = state.settings;
    ProfilePage *page = m_form1.profile;
    // Takes the protein, fat and carbohydrate texts when their edits are missing: they have no
    // settings member, so they are dropped.
    QString unused;
    setText(page->sEdit4, settings.userName, v.userName);
    if (v.sexIndex == 0 || v.sexIndex == 1) {
        if (page->sComboBox1)
            page->sComboBox1->setCurrentIndex(v.sexIndex);
        else
            settings.sexIndex = v.sexIndex;
    }
    setText(page->sEdit2, settings.age, v.age);
    setText(page->rost, settings.height, v.height);
    if (v.activity >= 0 && v.activity <= 5) {
        if (page->sComboBox4)
            page->sComboBox4->setCurrentIndex(v.activity);
        else
            settings.activityLevel = v.activity;
    }
    // The range test also protects the array index below: goal 1 ticks sRadioButton2, while -1 or
    // 3 touches nothing.
    if (v.goal >= 0 && v.goal <= 2) {
        QRadioButton *buttons[] = {page->sRadioButton1, page->sRadioButton2, page->sRadioButton3};
        if (buttons[v.goal])
            buttons[v.goal]->setChecked(true);
        else
            settings.goal = v.goal;
    }
    // The weight goes in after the goal, unlike in read(). Change handlers run as each text lands,
    // so moving a line changes which values they find.
    setText(page->ves, settings.weight, v.weight);
    setText(page->tal1, settings.waist, v.waist);
    setText(page->she1, settings.neck, v.neck);
    setText(page->bed1, settings.hip, v.hip);
    setText(page->sEdit27, unused, v.proteins);
    setText(page->sEdit28, unused, v.fats);
    setText(page->sEdit29, unused, v.carbs);
    setText(page->sEdit3, settings.kcalLimit, v.kcalLimit);
    setText(page->waterLimitEdit, settings.waterLimit, v.waterNorm);
    TForm7 *form7 = forms() ? forms()->form7.data() : nullptr;
    setText(form7 ? form7->sEdit1 : nullptr, settings.ratioProteinPart, v.proteinPart);
    setText(form7 ? form7->sEdit2 : nullptr, settings.ratioFatPart, v.fatPart);
    setText(form7 ? form7->sEdit3 : nullptr, settings.ratioCarbsPart, v.carbsPart);
    state.customNorms = v.customNorms;
    if (form7) {
        // The flag is already in the state, so the box is ticked with its signals blocked and no
        // handler takes it for a click.
        const QSignalBlocker blocker(form7->sCheckBox2);
        form7->sCheckBox2->setChecked(v.customNorms);
    }
    TForm21 *form21 = forms() ? forms()->form21.data() : nullptr;
    if (form21) {
        form21->sCheckBox15->setChecked(v.splitMeals);
        form21->sComboBox25->setCurrentText(v.mealsGap);
    } else {
        settings.sCheckBox15 = v.splitMeals;
        settings.mealGap = v.mealsGap;
    }
    if (page->sCheckBox6)
        page->sCheckBox6->setChecked(v.autoKcalLimit);
    else
        settings.autoKcalLimit = v.autoKcalLimit;
    if (page->sCheckBox7)
        page->sCheckBox7->setChecked(v.autoWaterNorm);
    else
        settings.autoWaterNorm = v.autoWaterNorm;
}
