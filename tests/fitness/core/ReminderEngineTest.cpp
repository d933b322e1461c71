/*
 * Checks the reminder list, with its grouping, file lines and loading, and the engine that looks
 * for something due when the clock ticks. Reminders and meals sit in two separate grids, and
 * tick() gets both along with the time, so the tests supply the times themselves. One
 * ReminderEngine remembers between calls that a minute has fired, which is why each case starts
 * with a new one. The last test covers how a melody setting is turned into a path.
 */
#include "fitness/core/ReminderEngine.h"

#include "app/core/StringGrid.h"
#include "fitness/core/ReminderList.h"
#include "tests/support/GridCells.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A fixed date keeps the results independent of the day on which the tests run.
const QDate today(2026, 3, 9);

QDateTime at(int h, int m, int s, int ms = 0)
{
    return QDateTime(today, QTime(h, m, s, ms));
}

std::unique_ptr<StringGrid> grid(int columns, const QList<QStringList> &rows)
{
    auto g = std::make_unique<StringGrid>(columns);
    g->setDataRows(rows);
    return g;
}

// Grouping comes after filling, because it works on the Time cells already in the grid.
std::unique_ptr<StringGrid> reminders(const QList<QStringList> &rows)
{
    auto g = grid(ReminderList::columns, rows);
    ReminderList::group(*g);
    return g;
}

// A meal row as the meal grid holds it: time, name, ..., comment (11), reminder flag (13).
QStringList meal(const QString &time, const QString &name, const QString &comment,
                 const QString &flag)
{
    // The other fields stay empty strings; the row needs the full 19 because fields 11 and 13 are
    // set by index.
    QStringList row(19);
    row[0] = time;
    row[1] = name;
    row[11] = comment;
    row[13] = flag;
    return row;
}

// Such a grid still has one blank row, so the engine meets a first row without a time.
std::unique_ptr<StringGrid> noMeals()
{
    return grid(19, {});
}

} // namespace

TEST(ReminderList, GroupsOnlyAdjacentEqualTimesAndKeepsTheOrder)
{
    auto memory = grid(ReminderList::columns, {{u"08:00"_s, u"A"_s, {}, u"1"_s, {}},
                                               {u"08:00"_s, u"B"_s, {}, u"1"_s, {}},
                                               {u"9:00"_s, u"C"_s, {}, u"1"_s, {}},
                                               {u"08:00"_s, u"D"_s, {}, u"1"_s, {}}});
    ReminderList::group(*memory);
    EXPECT_EQ(column(*memory, ReminderList::Text), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
    // Groups are numbered from the bottom: D is 1, C is 2, A and B share 3. D has the same time as
    // A and B but is not next to them, so it forms its own group.
    EXPECT_EQ(column(*memory, ReminderList::Group), (QStringList{u"3"_s, u"3"_s, u"2"_s, u"1"_s}));
    QList<bool> drawn;
    for (int r = 1; r <= 4; ++r)
        drawn.append(ReminderList::showsTime(*memory, r));
    // Only B, the second row of its group, leaves its time out.
    EXPECT_EQ(drawn, (QList<bool>{true, false, true, true}));

    // Times are compared as times: "8:00" and "08:00" are one group.
    memory->setCell(ReminderList::Time, 2, u"8:00"_s);
    ReminderList::group(*memory);
    EXPECT_EQ(column(*memory, ReminderList::Group), (QStringList{u"3"_s, u"3"_s, u"2"_s, u"1"_s}));

    auto empty = grid(ReminderList::columns, {});
    ReminderList::group(*empty);
    // The blank row of an empty grid gets no group number.
    EXPECT_EQ(empty->row(1), QStringList(ReminderList::columns));
}

TEST(ReminderList, FileLinesAndLoadingRoundTrip)
{
    auto memory =
        grid(ReminderList::columns, {{u"07:30"_s, u"Витамин D"_s, u"после еды"_s, u"1"_s, u"2"_s},
                                     {}, // a row without a time is not stored
                                     {u"21:00"_s, u"Давление"_s, {}, u"0"_s, u"1"_s}});
    const QStringList lines = ReminderList::fileLines(*memory);
    // Every field is closed by a semicolon, and the group number is stored as the fifth one.
    EXPECT_EQ(lines, (QStringList{u"07:30;Витамин D;после еды;1;2;"_s, u"21:00;Давление;;0;1;"_s}));

    // The old row is there to show that loading replaces the content and does not add to it.
    auto loaded = grid(ReminderList::columns, {{u"x"_s, u"old"_s, {}, {}, {}}});
    // The empty line is skipped, and the line with two fields is filled up with empty ones, so
    // three data rows and the header make a count of 4.
    ReminderList::load(*loaded, lines + QStringList{u""_s, u"06:00;Пульс"_s});
    EXPECT_EQ(loaded->RowCount(), 4);
    EXPECT_EQ(loaded->row(1), memory->row(1));
    // Row 3 of the source comes back as row 2, because the blank row between was not stored.
    EXPECT_EQ(loaded->row(2), memory->row(3));
    EXPECT_EQ(loaded->row(3), (QStringList{u"06:00"_s, u"Пульс"_s, {}, {}, {}}));

    ReminderList::load(*loaded, {});
    // Loading nothing leaves the header and one blank row, and that blank row is not written out
    // again.
    EXPECT_EQ(loaded->RowCount(), 2);
    EXPECT_EQ(ReminderList::fileLines(*loaded), QStringList());
}

TEST(ReminderEngine, ActsOnTheFirstTickOfSecondZeroOnly)
{
    auto memory = reminders({{u"07:30"_s, u"Витамин D"_s, u"после еды"_s, u"1"_s, {}}});
    auto meals = noMeals();
    struct Case {
        const char *what;
        QList<QDateTime> ticks;
        QList<bool> fired;
    };
    // Milliseconds do not matter, only that the tick falls in second 0: at 07:30:00.990 the minute
    // has already fired. When the ticks jump from 07:29:59.990 to 07:30:01.020, the reminder is
    // missed and not made up for. The same time on the next day fires again in the same engine.
    const Case cases[] = {
        {"first tick of the minute fires, later ticks of it do not",
         {at(7, 30, 0, 10), at(7, 30, 0, 990), at(7, 30, 1)},
         {true, false, false}},
        {"ticks around second 00 alone", {at(7, 29, 59, 990), at(7, 30, 1, 20)}, {false, false}},
        {"another minute, then the next day at the same time",
         {at(7, 31, 0), QDateTime(today.addDays(1), QTime(7, 30, 0, 500))},
         {false, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case, since one that had fired before could suppress a later
        // alarm.
        ReminderEngine engine;
        QList<bool> fired;
        for (const QDateTime &tick : c.ticks)
            fired.append(engine.tick(tick, *memory, *meals).has_value());
        EXPECT_EQ(fired, c.fired);
    }

    ReminderEngine engine;
    const std::optional<ReminderAlarm> alarm = engine.tick(at(7, 30, 0, 10), *memory, *meals);
    // Stops the test here when there is no alarm, because the lines below read through the
    // optional.
    ASSERT_TRUE(alarm);
    EXPECT_EQ(alarm->time, u"07:30"_s);
    EXPECT_EQ(alarm->text, u"Витамин D"_s);
    EXPECT_EQ(alarm->comment, u"после еды"_s);
    EXPECT_EQ(alarm->melodies, 1);
}

TEST(ReminderEngine, FiresTheFirstActiveDueReminderAndTheFirstFlaggedMealRow)
{
    const QStringList vitamin{u"07:30"_s, u"Витамин D"_s, u"после еды"_s, u"1"_s, {}};
    const QStringList vitaminOff{u"07:30"_s, u"Витамин D"_s, u"после еды"_s, u"0"_s, {}};
    const QStringList iron{u"07:30"_s, u"Железо"_s, {}, u"1"_s, {}};
    const QStringList other{u"09:00"_s, u"Пульс"_s, {}, u"1"_s, {}};
    const QStringList oats = meal(u"07:30"_s, u"Овсянка"_s, u"с ягодами"_s, u"1"_s);
    const QStringList tea = meal(u"07:30"_s, u"Чай"_s, {}, u"1"_s);
    const QStringList unflagged = meal(u"07:30"_s, u"Хлеб"_s, {}, u"0"_s);
    // Its flag is set but it has no time, so it can show that the flag alone does not fire.
    const QStringList subtotal = meal({}, u"Итого"_s, {}, u"1"_s);
    struct Case {
        const char *what;
        QList<QStringList> reminderRows;
        QList<QStringList> mealRows;
        QString text; // empty: nothing fires
        QString comment;
        int melodies;
    };
    // Each grid gives at most one hit, the topmost row that is due and switched on, and melodies
    // counts the grids with a hit. Oats and tea both match, but count 1. With vitamin and tea
    // there is one hit in each grid, so the count is 2, and text and comment come from the meal
    // row: the comment is empty and not "после еды". In the last case vitamin and oats are due,
    // yet a first row without a time keeps both grids from being searched.
    const Case cases[] = {
        {"bell off", {vitaminOff}, {}, {}, {}, 0},
        {"the upper of two due reminders", {other, iron, vitamin}, {}, u"Железо"_s, {}, 1},
        {"inactive rows are passed over", {vitaminOff, iron}, {}, u"Железо"_s, {}, 1},
        {"a flagged meal row with its comment",
         {},
         {unflagged, oats, tea},
         u"Овсянка"_s,
         u"с ягодами"_s,
         1},
        {"reminder and meal row in one minute", {vitamin}, {tea}, u"Чай"_s, {}, 2},
        {"rows without a time never fire", {}, {subtotal}, {}, {}, 0},
        {"a grid whose first row has no time is not looked at",
         {{{}, u"пусто"_s, {}, u"1"_s, {}}, vitamin},
         {subtotal, oats},
         {},
         {},
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto memory = reminders(c.reminderRows);
        auto meals = grid(19, c.mealRows);
        ReminderEngine engine;
        const std::optional<ReminderAlarm> alarm = engine.tick(at(7, 30, 0), *memory, *meals);
        // Must stop on a mismatch, because the checks after it read the alarm.
        ASSERT_EQ(alarm.has_value(), !c.text.isEmpty());
        if (!alarm)
            continue;
        EXPECT_EQ(alarm->time, u"07:30"_s);
        EXPECT_EQ(alarm->text, c.text);
        EXPECT_EQ(alarm->comment, c.comment);
        EXPECT_EQ(alarm->melodies, c.melodies);
    }
}

TEST(ReminderEngine, MelodySettingRelativeToTheProgramFolderBecomesAbsolute)
{
    const QString dir = u"/opt/dorv/"_s;
    struct Case {
        QString setting;
        QString path;
        QString kept;
    };
    // A relative setting is joined to the folder, with backslashes turned into slashes, and the
    // absolute form replaces the setting. An absolute setting is kept as written: the drive path
    // gets slashes in path only. An empty setting stays empty and does not turn into the program
    // folder.
    const Case cases[] = {
        {u"data\\eat.mp3"_s, u"/opt/dorv/data/eat.mp3"_s, u"/opt/dorv/data/eat.mp3"_s},
        {u"sounds/bell.wav"_s, u"/opt/dorv/sounds/bell.wav"_s, u"/opt/dorv/sounds/bell.wav"_s},
        {u"/home/anna/bell.mp3"_s, u"/home/anna/bell.mp3"_s, u"/home/anna/bell.mp3"_s},
        {u"C:\\x.mp3"_s, u"C:/x.mp3"_s, u"C:\\x.mp3"_s},
        {u""_s, u""_s, u""_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        const MelodyChoice choice = ReminderEngine::melody(c.setting, dir);
        EXPECT_EQ(choice.path, c.path);
        EXPECT_EQ(choice.setting, c.kept);
    }
}
