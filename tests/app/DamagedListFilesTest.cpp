// A list file of the profile or the data folder that could be read only in part: it is kept
// beside itself before anything writes over it, and one message names the file and the copy.
#include "app/core/AppState.h"
#include "app/core/StringGrid.h"
#include "app/widgets/DialogService.h"
#include "fitness/BurnerLists.h"
#include "fitness/BurnerPage.h"
#include "fitness/MeasurementsPage.h"
#include "fitness/ReadingsPage.h"
#include "fitness/RemindersPanel.h"
#include "fitness/TForm14.h"
#include "fitness/TForm2.h"
#include "fitness/TrainingPage.h"
#include "nutrition/MealClipboard.h"
#include "nutrition/MealTemplates.h"
#include "nutrition/MealsPage.h"
#include "nutrition/StatisticsPage.h"
#include "nutrition/TForm10.h"
#include "nutrition/TForm32.h"
#include "shell/CommentEdits.h"
#include "shell/TForm1.h"
#include "tests/support/DefaultSettingsLines.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/WhileModal.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using namespace Qt::Literals::StringLiterals;

// A byte that ends no UTF-8 sequence, after the mark that says the file is UTF-8.
QByteArray withBadByte(const QByteArray &good, const QByteArray &bad)
{
    // The good part must end with its own line break, while the bad part must not: the stray byte
    // is attached to the bad row and the line break follows it. "Магний" thus becomes the damaged
    // last line after a sound "Аспирин".
    return "\xEF\xBB\xBF" + good + bad + "\xD1\r\n";
}

// Cuts the default settings to count lines or fills them up to it. No byte is damaged: 5 gives a
// file that stops early, and 100 one with lines of text after the defaults.
QByteArray settingsOf(qsizetype count)
{
    QStringList lines = defaultSettingsLines();
    lines[0] = u"Анна"_s;
    while (lines.size() < count)
        lines << u"строка новой версии"_s;
    return crlfText(lines.mid(0, count));
}

// One row of the table below. The test writes bytes to path, logs in, calls read if there is one,
// checks the copy, and then calls save, which must be set.
struct DamagedList {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char *id;
    const char *path; // below the data folder
    QByteArray bytes;
    std::function<void(Harness &)>
        read; // what reads it after the log-in, where the log-in does not
    std::function<void(Harness &)> save; // what writes it, or the day it went into, again
};

const DamagedList damagedLists[] = {
    {"TrainingProgram", "Анна/training2/Сила.csv",
     withBadByte("1;Жим лёжа;50x10;;;;;;;;;\r\n", "2;Присед;60x8;;;;;;;;;"), nullptr,
     [](Harness &h) {
         // Changes a cell first, so the save carries an edit made after the damaged file was read.
         h.form1()->training->TrenPlan->setCell(3, 1, u"55x8"_s);
         h.form1()->savetrenka();
     }},
    {"Measurements", "Анна/zamer.ini",
     withBadByte("01.12.2026;80;;;;;;;;;;;;;;;\r\n", "02.12.2026;79"),
     [](Harness &h) { h.form1()->measurements->sTabSheet2Show(); },
     [](Harness &h) { h.form1()->measurements->sBitBtn50Click(); }},
    {"UserMedicines", "usermed.csv", withBadByte("Аспирин\r\n", "Магний"), nullptr,
     [](Harness &h) { h.form1()->readings->saveUserMedicines({u"Аспирин"_s}); }},
    {"Reminders", "Анна/memo.ini", withBadByte("08:00;Таблетка;;1;1;\r\n", "09:00;Витамины;;1;1;"),
     nullptr, [](Harness &h) { h.form1()->readings->reminders->SaveReminder(); }},
    {"UserExercises", "userex2.csv", withBadByte("Мостик;1.Ягодицы;;;;\r\n", "Планка;1.Пресс;;;;"),
     nullptr, [](Harness &h) { h.forms().form14->sSpeedButton2Click(); }},
    {"UserActivities", "userburn.csv", withBadByte("Йога;3,5\r\n", "Бокс;9"), nullptr,
     [](Harness &h) {
         TForm2 *editor = h.forms().form2;
         DialogService::queue(DialogService::Answer::ok());
         // The editor is modal and opens from the click below, so both its handling and the queued
         // answer have to be ready beforehand.
         whileModal(editor, [editor] { editor->sButton2Click(); });
         h.form1()->burner->sBitBtn16Click();
     }},
    // The bad line comes after the six times, so the window reads every time and says nothing.
    {"MealTimes", "Анна/times.ini",
     withBadByte("07:00\r\n10:00\r\n13:00\r\n16:00\r\n19:00\r\n20:30\r\n", "21:"), nullptr,
     [](Harness &h) {
         h.forms().form32->show();
         h.forms().form32->sBitBtn7->click();
     }},
    {"PhotoList", "Анна/photo/list.txt", withBadByte("a.png;пляж;\r\n", "b.png;горы;"), nullptr,
     [](Harness &h) { h.form1()->savesettings(); }},
    {"SettingsOfFiveLines", "Анна/settings.ini", settingsOf(5), nullptr,
     [](Harness &h) { h.form1()->savesettings(); }},
    {"SettingsBeyondTheLast", "Анна/settings.ini", settingsOf(100), nullptr,
     [](Harness &h) { h.form1()->savesettings(); }},
    {"Recipe", "recipes/Компот.txt",
     withBadByte("Сок;200;0;0;40;160;50;0;3,3;20;\r\n", "Вода;100;0;0;0;0;0;0;0;0;"),
     [](Harness &h) { h.forms().form10->openRecipe(u"Компот"_s); },
     [](Harness &h) {
         // Saves the recipe from the window that openRecipe filled, then hides the window so that
         // it is not left open when the main window closes.
         h.forms().form10->sBitBtn6Click();
         h.forms().form10->hide();
     }},
    // Read into the day only: the template itself stays as it is.
    {"ActivityTemplate", "Анна/template2/Утро.csv",
     withBadByte("Бег;30;300;;1\r\n", "Йога;20;100;;"),
     [](Harness &h) {
         BurnerLists *lists = h.form1()->burner->lists;
         // The template's name is chosen before the button's handler runs, since the handler has
         // to find out from the lists which template to load.
         lists->sComboBox32->setCurrentText(u"Утро"_s);
         lists->sBitBtn43Click();
     },
     [](Harness &h) { h.form1()->C1Click(); }},
    {"MealTemplate", "Анна/template/Завтрак.csv",
     withBadByte("08:00;Каша;200;6;2;30;170;;;;;;0;;;;;\r\n", "08:10;Чай;200;;;;;;;;;;0;;;;;"),
     [](Harness &h) {
         h.form1()->meals->sComboBox8->setEditText(u"Завтрак"_s);
         // This case raises a further dialog while it reads, so it queues an answer besides the
         // one the test gives for the log-in.
         DialogService::queue(DialogService::Answer::ok());
         h.form1()->meals->templates->sBitBtn71Click();
     },
     [](Harness &h) { h.form1()->C1Click(); }},
    {"AnotherDayFilledFrom", "Анна/01.12.2026.txt",
     withBadByte("\r\nКаша;200;6;2;30;170;;;;08:00;;;;;;;;\r\n", "1%%"),
     [](Harness &h) {
         DialogService::queue(DialogService::Answer::ok());
         h.form1()->meals->clipboard->fillFromDay(h.dataRoot() + u"Анна/01.12.2026.txt"_s);
     },
     [](Harness &h) { h.form1()->C1Click(); }},
    // The statistics' comment of a day rewrites that day's file.
    {"AnotherDaysComment", "Анна/01.12.2026.txt",
     withBadByte("старый\r\nКаша;200;6;2;30;170;;;;08:00;;;;;;;;\r\n", "1%%"),
     [](Harness &h) {
         StringGrid &days = *h.form1()->statistics->StringGrid2;
         QStringList row(StatisticsPage::dayColumns);
         row[0] = u"01.12.2026"_s;
         days.setDataRows({row});
         // The statistics grid is filled with a single row for the damaged day. The current cell
         // is then put on that row's comment, so that the edit below applies to 1 December.
         days.setCurrent(StatisticsPage::commentColumn, 1);
         EXPECT_TRUE(CommentEdits::setStatisticsComment(
             EditContext(EditCode::StatisticsComment, &days), u"новый"_s));
     },
     [](Harness &h) { h.form1()->C1Click(); }},
};

// GoogleTest finds this by argument-dependent lookup and shows the path; without it a failure
// would print the raw bytes of the structure.
void PrintTo(const DamagedList &file, std::ostream *os)
{
    *os << file.path;
}

class DamagedListFiles : public ::testing::TestWithParam<DamagedList>
{
protected:
    // Keeps the error messages and drops other requests, such as questions, so the counts below
    // stand for messages about damage.
    static QList<DialogService::Request> errors()
    {
        QList<DialogService::Request> told;
        for (const DialogService::Request &request : DialogService::requests()) {
            if (request.kind == DialogService::Kind::Error)
                told.append(request);
        }
        return told;
    }
};

} // namespace

TEST_P(DamagedListFiles, IsKeptBesideItselfAndToldOnceBeforeAnySave)
{
    const DamagedList &file = GetParam();
    Harness h;
    const QString path = h.dataRoot() + QString::fromUtf8(file.path);
    // The photo folder and its two pictures are made for every case, though it is the photo list
    // that names them. Making the folder also creates the profile's folder above it.
    QDir().mkpath(h.dataRoot() + u"Анна/photo"_s);
    for (const char *photo : {"a.png", "b.png"})
        writeBytes(h.dataRoot() + u"Анна/photo/"_s + QString::fromUtf8(photo), "png");
    writeBytes(path, file.bytes);
    DialogService::queue(DialogService::Answer::ok());
    ASSERT_TRUE(h.logIn(u"Анна"_s));
    // Cases without a read function rely on the log-in having read the file already.
    if (file.read)
        file.read(h);
    // Stops the test if the count is wrong, since first() on an empty list is not allowed.
    ASSERT_EQ(errors().size(), 1) << "one message";
    EXPECT_EQ(errors().first().text,
              u"Файл %1 прочитан не полностью: часть его данных повреждена.\nФайл в "
              "прежнем виде сохранён как %1.damaged."_s.arg(path));
    // Checked before the first save, because the copy must already exist when something writes
    // over the original.
    EXPECT_EQ(readBytes(path + u".damaged"_s), file.bytes);

    file.save(h);
    // Closing gives the program one more chance to write its files, so the checks that follow
    // cover both the direct save and the one at exit.
    h.form1()->close();
    EXPECT_EQ(errors().size(), 1) << "no further message";
    EXPECT_EQ(readBytes(path + u".damaged"_s), file.bytes);
    // The rewritten file must not be taken for new damage, which would leave a second copy beside
    // the first.
    EXPECT_FALSE(QFileInfo::exists(path + u".damaged.2"_s));
}

INSTANTIATE_TEST_SUITE_P(ListFiles, DamagedListFiles, ::testing::ValuesIn(damagedLists),
                         [](const ::testing::TestParamInfo<DamagedList> &info) {
                             // Names each case by its id, so a failure reads as MealTimes or
                             // Recipe and not as a position in the table.
                             return std::string(info.param.id);
                         });
