/*
 * Runs the sync export and the profile adapter against a whole program started by the harness and
 * compares the outcome with expected text. The fixture opens one profile on a fixed date before
 * each test. A test then fills widgets, grids or profile files, and exportDocument saves the XML
 * and hands it back as a string. The export reads live form state, so the input must be in place
 * before the call. Some tests also look at what the export changes in the program itself, such as
 * the numbers in the product grid and the progress bar.
 */
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "nutrition/ProductsPage.h"
#include "online/TForm18.h"
#include "online/TForm34.h"
#include "shell/ProfilePage.h"
#include "shell/SyncProfileAdapter.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "shell/TForm3.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QDate day(2026, 12, 16); // the harness's today

// One press and release per character, as a user types.
void type(QWidget *widget, const QString &text)
{
    // The character travels as the event's text, which is what a line edit inserts, so Key_unknown
    // is enough. sendEvent delivers at once: when the function returns, the handlers for each
    // press and release have run.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}

class SyncXmlWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { h.openProfile(u"Анна"_s, day); }

    TForm1 *form1() const { return h.form1(); }
    QString profileDir() const { return h.dataRoot() + u"Анна/"_s; }
    // writeLines returns an error text, empty on success. The ASSERT leaves only this helper, so
    // after a failed write the calling test still runs on.
    void write(const QString &path, const QStringList &lines) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(TextFile::writeLines(path, lines).isEmpty());
    }
    // Creates the data folder first, because the export does not create a missing one. A failure
    // is recorded with EXPECT, so the caller still gets whatever could be read. The default
    // dayCount of 0 does not mean "no days": a day file dated 01.12.2026 is exported with it.
    QString exportDocument(int dayCount = 0) const
    {
        const QString path = h.dataRoot() + u"data/sync.xml"_s;
        QDir().mkpath(h.dataRoot() + u"data"_s);
        const QString error = form1()->genSyncXML(path, dayCount);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return QString::fromUtf8(readBytes(path));
    }

    Harness h;
};

} // namespace

TEST_F(SyncXmlWindowTest, ExportsWhatTheProfileTabShows)
{
    // The typed weight has a decimal comma and the document must have a point: 62,5 becomes 62.5.
    // The field is cleared first so that the typed characters are its whole content. List index 4
    // must come out as "high".
    ProfilePage *page = form1()->profile;
    page->ves->setFocus();
    page->ves->clear();
    type(page->ves, u"62,5"_s);
    page->sComboBox4->setCurrentIndex(4);
    page->sRadioButton3->setChecked(true);

    const QString doc = exportDocument();
    EXPECT_TRUE(doc.contains(u"<weight>62.5</weight>"_s));
    EXPECT_TRUE(doc.contains(u"<activity>high</activity>"_s));
    EXPECT_TRUE(doc.contains(u"<targetType>toGainWeight</targetType>"_s));
    EXPECT_TRUE(doc.contains(u"<profile name=\"Анна\">"_s));
    EXPECT_TRUE(doc.contains(u"time1=\"07:00\""_s));
}

TEST_F(SyncXmlWindowTest, NumbersUserProductsAndActivitiesAndMovesTheProgressBar)
{
    // cell takes the column, then the row, and data rows start at 1. Both products begin with 55
    // in column 7, and the export must overwrite that with 1 and 2.
    StringGrid *user = form1()->products->StringGrid4;
    QStringList row(14);
    row[0] = u"Сырник"_s;
    row[1] = u"10"_s;
    row[2] = u"8"_s;
    row[3] = u"20"_s;
    row[4] = u"200"_s;
    row[7] = u"55"_s;
    QStringList second = row;
    second[0] = u"Оладьи"_s;
    user->setDataRows({row, second});
    // The third part is the activity's number. It starts as 7 and becomes 0, so activities are
    // counted from 0 while products are counted from 1.
    form1()->state().userActivities = {u"Йога;3,5;7"_s};
    // Three day files against a limit of 2: exactly two day elements may appear, and the progress
    // bar must end at 2 of 2.
    for (const QString &date : {u"01.12.2026"_s, u"02.12.2026"_s, u"03.12.2026"_s})
        write(profileDir() + date + u".txt"_s,
              {QString(), u"Чай;200;0;0;0;0;;0;;08:00;;0;;;;;;"_s});

    const QString doc = exportDocument(2);
    EXPECT_EQ(user->cell(7, 1), u"1"_s);
    EXPECT_EQ(user->cell(7, 2), u"2"_s);
    EXPECT_EQ(form1()->state().userActivities, QStringList{u"Йога;3,5;0"_s});
    EXPECT_TRUE(doc.contains(u"<product id=\"2\" n=\"Оладьи\""_s));
    EXPECT_EQ(doc.count(u"<day "_s), 2);

    TForm34 *form34 = h.forms().form34;
    EXPECT_EQ(form34->sProgressBar1->maximum(), 2);
    EXPECT_EQ(form34->sProgressBar1->value(), 2);
    EXPECT_EQ(form34->height(), 90);
    EXPECT_EQ(form34->windowTitle(), u"Обмен с сервером"_s);
    EXPECT_NE(form34->findChild<QLabel *>(u"sLabel1"_s), nullptr);
}

TEST_F(SyncXmlWindowTest, EmptyDaysAreLeftOutWhileTheSyncBoxSaysSo)
{
    // A day file whose only entry is this line counts as a day with empty meals. It is exported
    // only once the box is unchecked.
    write(profileDir() + u"01.12.2026.txt"_s, {QString(), u"1%%"_s});
    TForm18 *form18 = h.forms().form18;
    ASSERT_EQ(form18->findChild<QCheckBox *>(u"sCheckBox2"_s), form18->sCheckBox2);
    EXPECT_EQ(form18->sCheckBox2->text(), u"Игнорировать дни с пустыми приемами пищи"_s);
    EXPECT_TRUE(form18->sCheckBox2->isChecked());
    EXPECT_FALSE(exportDocument().contains(u"<day "_s));
    form18->sCheckBox2->setChecked(false);
    EXPECT_TRUE(exportDocument().contains(u"<day date=\"01.12.2026\""_s));
}

TEST_F(SyncXmlWindowTest, AFailedSaveLeavesNoDocument)
{
    // The folder is deliberately not created, so the save fails. genSyncXML is called directly
    // because exportDocument would make its own folder and expect success.
    const QString path = h.dataRoot() + u"нет/sync.xml"_s;
    EXPECT_FALSE(form1()->genSyncXML(path, 0).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(SyncXmlWindowTest, LogInListsTheTemplatesOfTheChosenFolder)
{
    // Meal templates come from template, activity templates from template2, and the names lose
    // their ".csv". The expected order ignores case: by character code the capital in "Обед" would
    // sort before "завтрак".
    write(profileDir() + u"template/Обед.csv"_s, {u"13:00;Суп;300;1;1;1;30;;0;;1;;0;;;;;"_s});
    write(profileDir() + u"template/завтрак.csv"_s, {u"08:00;Каша;200;1;1;1;30;;0;;1;;0;;;;;"_s});
    write(profileDir() + u"template2/Бег.csv"_s, {u"Бег;30;250;;5"_s});
    write(h.dataRoot() + u"data/template/Общий.csv"_s, {u"09:00;Чай;200;0;0;0;0;;0;;1;;0;;;;;"_s});

    TForm3 *form3 = h.forms().form3;
    // The dialog is shown before its date and name are set, and the click then logs in with those
    // values.
    form3->FormShow();
    form3->sMonthCalendar1->setSelectedDate(day);
    form3->sComboBox1->setEditText(u"Анна"_s);
    form3->sButton1Click();
    AppState &state = form1()->state();
    EXPECT_EQ(state.templateDir, profileDir());
    EXPECT_EQ(state.mealTemplates, (QStringList{u"завтрак"_s, u"Обед"_s}));
    EXPECT_EQ(state.activityTemplates, QStringList{u"Бег"_s});
    EXPECT_TRUE(exportDocument().contains(u"<template n=\"завтрак\">"_s));

    // Checking the box must switch the template folder and reread the list at once, with no new
    // log-in. The next export then holds only the shared template.
    h.forms().form21->sCheckBox23->setChecked(true);
    EXPECT_EQ(state.templateDir, h.dataRoot() + u"data/"_s);
    EXPECT_EQ(state.mealTemplates, QStringList{u"Общий"_s});
    const QString doc = exportDocument();
    EXPECT_TRUE(doc.contains(u"<template n=\"Общий\">"_s));
    EXPECT_FALSE(doc.contains(u"<template n=\"Обед\">"_s));
}

TEST_F(SyncXmlWindowTest, AdapterWritesBackWhatItRead)
{
    SyncProfileAdapter adapter(*form1());
    SyncProfileInfo values = adapter.read();
    values.userName = u"Ольга"_s;
    values.sexIndex = 1;
    values.weight = u"58,5"_s;
    values.activity = 2;
    values.goal = 1;
    values.proteinPart = u"25"_s;
    values.mealsGap = u"45"_s;
    // Inverted rather than set to a constant, so the write has to change the value whatever the
    // profile started with.
    values.splitMeals = !values.splitMeals;
    adapter.write(values);
    const SyncProfileInfo back = adapter.read();
    EXPECT_EQ(back.userName, values.userName);
    EXPECT_EQ(back.sexIndex, 1);
    EXPECT_EQ(back.weight, values.weight);
    EXPECT_EQ(back.activity, 2);
    EXPECT_EQ(back.goal, 1);
    EXPECT_EQ(back.proteinPart, u"25"_s);
    EXPECT_EQ(back.mealsGap, u"45"_s);
    EXPECT_EQ(back.splitMeals, values.splitMeals);

    // No choice leaves the lists and the goal as they are.
    values.activity = -1;
    values.goal = -1;
    adapter.write(values);
    EXPECT_EQ(adapter.read().activity, 2);
    EXPECT_EQ(adapter.read().goal, 1);
}
