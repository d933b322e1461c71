/*
 * Checks reading and writing of a 98-line settings file in which the position of a line, counted
 * from 0, decides which value it holds. Most tests take the default lines, replace a few, read
 * them into an AppState and compare its fields, the handlers run or the lines written back. The
 * fixture keeps one state and one handler list for a whole test, so a second read starts from what
 * the first left. The last two tests cover the column width lines and the photo list, which have
 * formats of their own.
 */
#include "app/format/SettingsIni.h"

#include "app/core/AppState.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/ProgramKey.h"
#include "app/platform/ProtectedText.h"
#include "tests/support/DefaultSettingsLines.h"
#include "tests/support/Printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Handler = SettingsIni::Handler;

// Handlers are recorded here, not carried out, so a test sees which ones a read asked for and in
// what order. The list grows with each call of the helper below, so a test that reads twice and
// then inspects the list has to clear it in between.
class SettingsIniTest : public ::testing::Test
{
protected:
    // Reads lines into state, recording the handlers run.
    QStringList read(const QStringList &lines, bool resetWidths = false)
    {
        SettingsIni::ReadContext context;
        context.resetColumnWidths = resetWidths;
        context.secrets = &secrets;
        context.runHandler = [this](Handler h) { handlers << h; };
        return SettingsIni::read(lines, state, context);
    }

    // n counts from 0 and has to lie inside the default list, because the index operator of
    // QStringList replaces a line but does not append one.
    static QStringList withLine(int n, const QString &text)
    {
        QStringList lines = defaultSettingsLines();
        lines[n] = text;
        return lines;
    }

    // The folder must stay declared before the secrets: members are initialised in order of
    // declaration, and the key file's path is built from it. Destruction runs the other way round,
    // so the folder is removed last.
    QTemporaryDir dir;
    ProtectedText secrets{ProgramKey(dir.filePath(QStringLiteral("vomo zr.json")))};
    AppState state;
    QList<Handler> handlers;
};

} // namespace

// Nothing is read first, so this compares the initial values of a fresh AppState with the list
// that most other tests start from. If the two drift apart, a test that replaces one line no
// longer changes just that one value.
TEST_F(SettingsIniTest, DefaultProfileWritesTheDesignValuesOnNinetyEightLines)
{
    EXPECT_EQ(SettingsIni::write(state, &secrets), defaultSettingsLines());
}

TEST_F(SettingsIniTest, FlagAndTextRules)
{
    // Each rule on one line of its kind, from both states it can start in.
    struct Case {
        int line;
        // A pointer to member lets one table reach different flags of ProfileSettings; the loop
        // applies it to the settings of a fresh state.
        bool ProfileSettings::*flag;
        const char16_t *text;
        // The two results together tell setting from leaving. For tray1 the text "0" gives false
        // from off and true from on, so the line changed nothing; for n28 it gives false from
        // both, so the line cleared the flag.
        bool fromOff;
        bool fromOn;
    };
    const Case cases[] = {
        // A: "1" ticks, anything else unticks (n28).
        {25, &ProfileSettings::n28, u"1", true, true},
        {25, &ProfileSettings::n28, u"0", false, false},
        {25, &ProfileSettings::n28, u"", false, false},
        {25, &ProfileSettings::n28, u"x", false, false},
        // B: "0" unticks, anything else ticks (n29).
        {26, &ProfileSettings::n29, u"1", true, true},
        {26, &ProfileSettings::n29, u"0", false, false},
        {26, &ProfileSettings::n29, u"", true, true},
        {26, &ProfileSettings::n29, u"x", true, true},
        // C: "1" ticks, anything else leaves (tray1).
        {8, &ProfileSettings::tray1, u"1", true, true},
        {8, &ProfileSettings::tray1, u"0", false, true},
        {8, &ProfileSettings::tray1, u"", false, true},
        {8, &ProfileSettings::tray1, u"x", false, true},
        // D: "0" unticks, anything else leaves (sCheckBox6).
        {47, &ProfileSettings::sCheckBox6, u"1", false, true},
        {47, &ProfileSettings::sCheckBox6, u"0", false, false},
        {47, &ProfileSettings::sCheckBox6, u"", false, true},
        {47, &ProfileSettings::sCheckBox6, u"x", false, true},
        // A chart series: "1" shows, "0" hides, anything else leaves.
        {60, &ProfileSettings::chartSeries1Shown, u"1", true, true},
        {60, &ProfileSettings::chartSeries1Shown, u"0", false, false},
        {60, &ProfileSettings::chartSeries1Shown, u"x", false, true},
    };
    for (const Case &c : cases) {
        for (const bool start : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "line " << c.line << " \"" << QString::fromUtf16(c.text).toStdString()
                         << "\" from " << start);
            // A new state for each start value keeps one case from leaking into the next. The flag
            // is set before the read, since a line that leaves it alone can be recognised only by
            // the value it had.
            AppState fresh;
            fresh.settings.*(c.flag) = start;
            // The context is left empty: these flags have to be read without a handler callback or
            // secrets being supplied.
            SettingsIni::read(withLine(c.line, QString::fromUtf16(c.text)), fresh, {});
            EXPECT_EQ(fresh.settings.*(c.flag), start ? c.fromOn : c.fromOff);
        }
    }

    // Four kinds of value react differently to the same text. An empty line gives 20 for the
    // ratio, leaves the tab number at 3, turns the hip size into "0" and clears the weight. The
    // text "x" is taken over as it stands by the three text values, while the tab number ignores
    // it.
    struct TextCase {
        const char16_t *text;
        QString ratio;  // T on line 22
        int tab;        // I on line 5
        QString hip;    // line 40
        QString weight; // line 3, also when empty
    };
    const TextCase texts[] = {
        {u"1", QStringLiteral("1"), 1, QStringLiteral("1"), QStringLiteral("1")},
        {u"0", QStringLiteral("0"), 0, QStringLiteral("0"), QStringLiteral("0")},
        {u"", QStringLiteral("20"), 3, QStringLiteral("0"), QString()},
        {u"x", QStringLiteral("x"), 3, QStringLiteral("x"), QStringLiteral("x")},
    };
    for (const TextCase &c : texts) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        AppState fresh;
        // These starting values occur in none of the four texts, so a value that was kept cannot
        // be mistaken for one that was read.
        fresh.settings.mainTab = 3;
        fresh.settings.hip = QStringLiteral("99");
        fresh.settings.weight = QStringLiteral("70");
        QStringList lines = defaultSettingsLines();
        lines[22] = lines[5] = lines[40] = lines[3] = text;
        SettingsIni::read(lines, fresh, {});
        EXPECT_EQ(fresh.settings.ratioProteinPart, c.ratio);
        EXPECT_EQ(fresh.settings.mainTab, c.tab);
        EXPECT_EQ(fresh.settings.hip, c.hip);
        EXPECT_EQ(fresh.settings.weight, c.weight);
    }
}

// Numbers other than 0, among them 7 and -1, and unknown words all end as index 1 and still run
// the handler. An empty line is different: it keeps the index and runs no handler.
TEST_F(SettingsIniTest, SexLineTakesTheWordsAnIndexOrFallsBackToWoman)
{
    struct Case {
        const char16_t *text;
        int sex;
        bool handlerRuns;
    };
    const Case cases[] = {
        {u"Мужчина", 0, true}, {u"Женщина", 1, true}, {u"0", 0, true}, {u"1", 1, true},
        {u"7", 1, true},       {u"-1", 1, true},      {u"x", 1, true}, {u"", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        // Starting from 0 makes both outcomes visible: the fallback moves the index to 1, while an
        // empty line leaves it at 0.
        state.settings.sexIndex = 0;
        handlers.clear();
        read(withLine(1, QString::fromUtf16(c.text)));
        EXPECT_EQ(state.settings.sexIndex, c.sex);
        // The other default lines may run handlers too, so the test asks only whether this one is
        // in the list.
        EXPECT_EQ(handlers.contains(Handler::SexChanged), c.handlerRuns);
    }
}

// The number takes a decimal comma and is rounded for the norm, while the setting keeps the text
// as typed. So "1850,5" gives a norm of 1850 beside the unchanged text "1850,5".
TEST_F(SettingsIniTest, KcalLimitIsRoundedHalfToEven)
{
    struct Case {
        const char16_t *text;
        double norm;
    };
    // Two halves are needed to tell the rule apart from its neighbours: 1850,5 goes down to 1850
    // and 1851,5 goes up to 1852. Rounding halves up would give 1851 for the first, and cutting
    // off the fraction would give 1851 for the second.
    const Case cases[] = {{u"1850,5", 1850}, {u"1851,5", 1852}, {u"1500", 1500}, {u"", 0}};
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        // The 7 shows that an empty line sets the norm to 0 rather than leaving it alone.
        state.kcalNorm = 7;
        read(withLine(4, text));
        EXPECT_EQ(state.kcalNorm, c.norm);
        EXPECT_EQ(state.settings.kcalLimit, text);
    }
}

// The norm and the text of the edit go separate ways here. Text that is no whole number, such as
// "1500,5", sets the norm to 1499 and leaves the edit at "2000"; "1800" sets both; an empty line
// changes neither.
TEST_F(SettingsIniTest, WaterLineThatIsNoWholeNumberGives1499AndKeepsTheEdit)
{
    struct Case {
        const char16_t *text;
        int norm;
        QString edit;
    };
    const Case cases[] = {
        {u"1500,5", 1499, QStringLiteral("2000")},
        {u"литр", 1499, QStringLiteral("2000")},
        {u"1800", 1800, QStringLiteral("1800")},
        {u"", 5, QStringLiteral("2000")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        // Both values are put back for every case, because "1800" overwrites them and the empty
        // line after it is judged by what it leaves.
        state.waterNorm = 5;
        state.settings.waterLimit = QStringLiteral("2000");
        read(withLine(14, QString::fromUtf16(c.text)));
        EXPECT_EQ(state.waterNorm, c.norm);
        EXPECT_EQ(state.settings.waterLimit, c.edit);
    }
}

// Handlers run in the middle of reading, so a handler sees values from lines already taken and not
// those that follow. Moving a handler call inside the reader therefore changes what it works with,
// even when the final state is the same.
TEST_F(SettingsIniTest, HandlersRunInTheReadingOrderAndSeeWhatWasReadBefore)
{
    QStringList lines = defaultSettingsLines();
    lines[1] = QStringLiteral("1");
    lines[4] = QStringLiteral("1700");
    lines[17] = QStringLiteral("1");
    lines[29] = QStringLiteral("1");
    lines[35] = QStringLiteral("45");
    lines[36] = QStringLiteral("1");
    QList<Handler> order;
    QString daysAtSkin;
    // It starts as true, so the false expected below can come only from the skin handler having
    // run and copied the flag.
    bool timeShownAtSkin = true;
    double normAtLimit = 0;
    SettingsIni::ReadContext context;
    // The fixture's helper only records handlers. This callback also looks into the state while
    // the read is still going on, so the test calls the reader directly.
    context.runHandler = [&](Handler h) {
        order << h;
        if (h == Handler::SkinChanged) {
            daysAtSkin = state.settings.statDays;
            timeShownAtSkin = state.settings.sCheckBox3;
        }
        if (h == Handler::KcalLimitChanged && normAtLimit == 0)
            normAtLimit = state.kcalNorm;
    };
    SettingsIni::read(lines, state, context);
    // The whole list is compared, so an extra, missing or repeated call fails as well as a wrong
    // order. Both runs of the limit handler belong to it.
    EXPECT_EQ(order, (QList<Handler>{Handler::SexChanged, Handler::KcalLimitChanged,
                                     Handler::KcalLimitChanged, Handler::D3Click,
                                     Handler::MeasureNamesChanged, Handler::ProfileCalculation,
                                     Handler::SkinChanged, Handler::StatShowOnlyMainInfoClick,
                                     Handler::ExtraFieldsClick, Handler::ProductRemindersClick}));
    EXPECT_EQ(normAtLimit, 1700);
    EXPECT_EQ(daysAtSkin, QStringLiteral("45")) << "line 35 comes before the skin handler";
    EXPECT_FALSE(timeShownAtSkin) << "line 36 comes after it";
    EXPECT_TRUE(state.settings.sCheckBox3);
}

TEST_F(SettingsIniTest, FileOfFewerThanSixLinesOnlyRunsTheLimitHandler)
{
    const QStringList lines = {QStringLiteral("Анна"), QStringLiteral("1"), QStringLiteral("170"),
                               QStringLiteral("60"), QStringLiteral("1200")};
    state.autoFillNorms = QStringLiteral("x");
    read(lines);
    EXPECT_EQ(handlers, QList<Handler>{Handler::KcalLimitChanged});
    EXPECT_EQ(state.settings.userName, QString());
    EXPECT_EQ(state.settings.kcalLimit, QStringLiteral("1500"));
    EXPECT_EQ(state.autoFillNorms, QStringLiteral("x"));

    handlers.clear();
    read({});
    EXPECT_EQ(handlers, QList<Handler>{Handler::KcalLimitChanged}) << "no file at all";
}

// A file may end early: lines up to its end are applied and the settings of the lines after it
// keep their values. The same list is cut at 94 and at 90 lines and then read whole.
TEST_F(SettingsIniTest, OlderShorterFilesAreReadAsFarAsTheyGo)
{
    QStringList lines = defaultSettingsLines();
    lines[89] = QStringLiteral("1");         // animalfats
    lines[90] = QStringLiteral("0");         // base_ru
    lines[91] = QStringLiteral("1");         // base_usda
    lines[92] = QStringLiteral("1");         // sCheckBox24
    lines[93] = QStringLiteral("Клетчатка"); // extra column
    lines[94] = QStringLiteral("0");         // TForm1.sCheckBox4
    lines[95] = QStringLiteral("1");         // export encoding
    lines[96] = QStringLiteral("1");         // reading code page
    lines[97] = QStringLiteral("3;");        // hidden topics
    const auto before = [](AppState &s) {
        s.settings.form1CheckBox4 = true;
        s.settings.exportEncoding = 0;
        s.settings.readCodePage = 0;
        s.settings.hiddenInfoTopics = QStringLiteral("old");
    };

    AppState older;
    before(older);
    SettingsIni::read(lines.mid(0, 94), older, {});
    EXPECT_TRUE(older.settings.animalfats);
    EXPECT_FALSE(older.settings.base_ru);
    EXPECT_TRUE(older.settings.base_usda);
    EXPECT_TRUE(older.settings.sCheckBox24);
    EXPECT_EQ(older.settings.extraColumnName, QStringLiteral("Клетчатка"));
    EXPECT_TRUE(older.settings.form1CheckBox4) << "lines 94 to 97 keep their values";
    EXPECT_EQ(older.settings.exportEncoding, 0);
    EXPECT_EQ(older.settings.readCodePage, 0);
    EXPECT_EQ(older.settings.hiddenInfoTopics, QStringLiteral("old"));

    AppState ninety;
    before(ninety);
    ninety.settings.extraColumnName = QStringLiteral("keep");
    SettingsIni::read(lines.mid(0, 90), ninety, {});
    EXPECT_TRUE(ninety.settings.animalfats);
    EXPECT_TRUE(ninety.settings.base_ru) << "a line the file lacks changes nothing";
    EXPECT_EQ(ninety.settings.extraColumnName, QStringLiteral("keep"));
    EXPECT_TRUE(ninety.settings.form1CheckBox4);

    // The counter-check: the same prepared values are all overwritten once the lines are there, so
    // the cut was the reason they were kept above.
    AppState full;
    before(full);
    SettingsIni::read(lines, full, {});
    EXPECT_FALSE(full.settings.form1CheckBox4);
    EXPECT_EQ(full.settings.exportEncoding, 1);
    EXPECT_EQ(full.settings.readCodePage, 1);
    EXPECT_EQ(full.settings.hiddenInfoTopics, QStringLiteral("3;"));
}

TEST_F(SettingsIniTest, ColumnWidthsApplyOnlyIntegersAndNothingWhileResetIsTicked)
{
    QStringList lines = defaultSettingsLines();
    // Field 12 is -1 and counts as an integer, so it is applied. Field 13 is "x" and leaves its
    // column at 64, as does the fifteenth column, for which the line has no field.
    lines[33] = QStringLiteral("70;45;50;41;45;42;60;43;50;44;60;45;-1;x;");
    lines[34] = QStringLiteral("40;200;45;45;45;55;50;0;40;0;64;;14;15;16;13;");

    const QList<int> statBefore = state.settings.statWidths;
    const QList<int> mealBefore = state.settings.mealWidths;
    // The read with the reset flag has to come first: the widths are still the initial ones, so a
    // field applied in spite of the flag would show.
    read(lines, true);
    EXPECT_EQ(state.settings.statWidths, statBefore);
    EXPECT_EQ(state.settings.mealWidths, mealBefore);

    read(lines);
    EXPECT_EQ(state.settings.statWidths,
              (QList<int>{70, 45, 50, 41, 45, 42, 60, 43, 50, 44, 60, 45, -1, 64, 64}));
    // Field 11 is empty and keeps 85; fields 12 to 15 go to columns 14, 15, 16 and 13.
    EXPECT_EQ(state.settings.mealWidths, (QList<int>{40, 200, 45, 45, 45, 55, 50, 0,  40, 0,
                                                     64, 85,  -1, 13, 14, 15, 16, -1, -1, -1}));
    // Writing puts columns 14, 15, 16 and 13 back in the order of the file. Field 11, empty when
    // read, now carries the 85 its column had kept. Column 12 and those from 17 on have no field.
    EXPECT_EQ(SettingsIni::write(state, nullptr).at(34),
              QStringLiteral("40;200;45;45;45;55;50;0;40;0;64;85;14;15;16;13;"));
}

TEST_F(SettingsIniTest, OnlyMainStatisticsKeepsThePerKilogramWidths)
{
    QStringList lines = defaultSettingsLines();
    lines[50] = QStringLiteral("1");
    lines[33] = QStringLiteral("1;2;3;4;5;6;7;8;9;10;11;12;13;14;");
    read(lines);
    EXPECT_EQ(state.settings.statWidths,
              (QList<int>{1, 2, 3, 64, 5, 64, 7, 64, 9, 64, 11, 12, 13, 14, 64}));
}

// Empty names count and hold their place, so the fourth field stays the fourth name. A gauge
// colour is replaced only by text that is a colour, and it is stored as that text rather than as a
// converted number.
TEST_F(SettingsIniTest, MeasureNamesColoursAndGoal)
{
    QStringList lines = defaultSettingsLines();
    lines[31] = QStringLiteral("А;Б;;Г");
    lines[73] = QStringLiteral("$0000C0FF");
    lines[74] = QStringLiteral("не цвет");
    lines[76] = QString();
    lines[15] = QStringLiteral("2");
    read(lines);
    EXPECT_EQ(state.settings.measureNames[0], QStringLiteral("А"));
    EXPECT_EQ(state.settings.measureNames[2], QString());
    EXPECT_EQ(state.settings.measureNames[3], QStringLiteral("Г"));
    EXPECT_EQ(state.settings.measureNames[15], QString());
    EXPECT_EQ(state.settings.proteinGaugeColor, QStringLiteral("$0000C0FF"));
    EXPECT_EQ(state.settings.fatGaugeColor, QStringLiteral("clYellow")) << "no colour: kept";
    EXPECT_EQ(state.settings.kcalGaugeColor, QStringLiteral("clAqua")) << "empty: kept";
    EXPECT_EQ(state.settings.goal, 2);

    // The state still holds goal 2 from the read before, so this shows that 3 is ignored and
    // neither applied nor turned into a default.
    read(withLine(15, QStringLiteral("3")));
    EXPECT_EQ(state.settings.goal, 2);
}

TEST_F(SettingsIniTest, SkinsOffAndTopTabsWaitForTheNextShow)
{
    QStringList lines = defaultSettingsLines();
    lines[30] = QStringLiteral("1");
    lines[51] = QStringLiteral("1");
    read(lines);
    EXPECT_FALSE(state.skinsOnAtLogin);
    EXPECT_TRUE(state.topTabsAtShow);
    EXPECT_EQ(SettingsIni::write(state, nullptr).mid(30, 1), QStringList{QStringLiteral("1")});
    EXPECT_EQ(SettingsIni::write(state, nullptr).at(51), QStringLiteral("1"));
}

// A line break inside a value would push all later lines to wrong positions. In the user name it
// is dropped, in a measure name it becomes a blank. A semicolon in a measure name becomes a comma,
// because it would otherwise split one name into two.
TEST_F(SettingsIniTest, WrittenValuesCarryNoLineBreak)
{
    state.settings.userName = QStringLiteral("Анна\r\nМария");
    state.settings.measureNames[0] = QStringLiteral("Та;лия\n");
    const QStringList lines = SettingsIni::write(state, nullptr);
    // This one is an assertion because the checks below index into the list.
    ASSERT_EQ(lines.size(), 98);
    EXPECT_EQ(lines.at(0), QStringLiteral("АннаМария"));
    EXPECT_TRUE(lines.at(31).startsWith(QStringLiteral("Та,лия ;Грудь;")));
}

// Reading what was written and writing it again has to reproduce every line, so a value that the
// two directions treat differently shows up here without a check of its own.
TEST_F(SettingsIniTest, WriteReadWriteGivesTheSameLines)
{
    const QStringList first = SettingsIni::write(state, &secrets);
    AppState again;
    SettingsIni::read(first, again, {});
    EXPECT_EQ(SettingsIni::write(again, &secrets), first);
}

TEST_F(SettingsIniTest, FileOfTheWindowsProgramIsWrittenBackUnchangedButForTheSealedKey)
{
    // A fixture that cannot be loaded becomes an empty list, which the size check then reports, so
    // the test stops before any line is indexed.
    const QStringList original =
        TextFile::loadReadOnly(QStringLiteral(DORV_FIXTURES "/settings/windows/settings.ini"))
            .value_or(QStringList());
    ASSERT_EQ(original.size(), 98);
    EXPECT_TRUE(read(original).isEmpty());
    EXPECT_EQ(state.settings.pcSyncKey, QStringLiteral("ABCD-1234"));
    EXPECT_EQ(state.settings.password, QStringLiteral("9gF#kq2"));
    EXPECT_EQ(state.proteinNorm, 95.5);
    EXPECT_EQ(state.waterNorm, 2000);
    EXPECT_TRUE(state.customNorms);

    const QStringList written = SettingsIni::write(state, &secrets);
    ASSERT_EQ(written.size(), 98);
    for (int n = 0; n < 98; ++n) {
        SCOPED_TRACE(n);
        if (n == 41)
            EXPECT_TRUE(ProtectedText::isProtected(written.at(n)));
        else
            EXPECT_EQ(written.at(n), original.at(n));
    }

    // The sealed key opens again on the next log-in, and an unchanged key is not resealed.
    AppState next;
    SettingsIni::ReadContext context;
    context.secrets = &secrets;
    SettingsIni::read(written, next, context);
    EXPECT_EQ(next.settings.pcSyncKey, QStringLiteral("ABCD-1234"));
    EXPECT_EQ(SettingsIni::write(next, &secrets), written);
}

TEST_F(SettingsIniTest, SyncKeyIsNeverWrittenPlainAndABadSealReadsEmpty)
{
    state.settings.pcSyncKey = QStringLiteral("KEY-42");
    EXPECT_EQ(SettingsIni::write(state, nullptr).at(41), QString()) << "no sealing, no key";
    const QString sealed = SettingsIni::write(state, &secrets).at(41);
    EXPECT_TRUE(sealed.startsWith(QStringLiteral("enc1:")));

    QString damaged = sealed;
    const qsizetype middle = sealed.size() / 2;
    // The replacement depends on the character found, so the text is certain to change: an A
    // becomes B and anything else becomes A. It sits in the middle, away from the prefix that
    // marks the value as sealed.
    damaged[middle] = sealed.at(middle) == u'A' ? u'B' : u'A';
    // An earlier key is put in place to show that a seal that does not open clears the key instead
    // of keeping the old one. The failure is reported as one problem.
    state.settings.pcSyncKey = QStringLiteral("previous");
    const QStringList problems = read(withLine(41, damaged));
    EXPECT_EQ(state.settings.pcSyncKey, QString());
    EXPECT_EQ(problems.size(), 1);
}

// Six lines each hold the widths of one table, except the last, which is a single number. Fields
// follow the rule of the settings file: integers are applied, empty or other text leaves the
// column as it was.
TEST_F(SettingsIniTest, ColWidthsLinesAndTheirFormat)
{
    ProfileSettings s;
    EXPECT_EQ(SettingsIni::writeColWidths(s),
              (QStringList{QStringLiteral("64;64;64;64;64;-1;-1"),
                           QStringLiteral("64;64;64;64;64;64;64;"), QStringLiteral("64;64;64;64;"),
                           QStringLiteral("70;64;64;64;64;64;64;105;154;"),
                           QStringLiteral("260;55;55;70;55;40;20;-1;-1;-1;-1;-1;120;-1;"),
                           QStringLiteral("500")}));

    // In the third line "a" and the empty field leave columns 0 and 2 at 64, while 5 and 7 go to
    // columns 1 and 3. The empty second line changes nothing.
    SettingsIni::readColWidths(
        {QStringLiteral("10;20;30;40;50;60;70"), QString(), QStringLiteral("a;5;;7;")}, s);
    EXPECT_EQ(s.poiskWidths, (QList<int>{10, 20, 30, 40, 50, 60, 70}));
    EXPECT_EQ(s.poisk2Widths, (QList<int>{64, 64, 64, 64, 64, 64, 64}));
    EXPECT_EQ(s.activityWidths, (QList<int>{64, 5, 64, 7, 64, -1, -1}));
    EXPECT_EQ(s.poiskWidth, 500) << "a line the file lacks changes nothing";

    SettingsIni::readColWidths(SettingsIni::writeColWidths(s), s);
    EXPECT_EQ(s.poiskWidths, (QList<int>{10, 20, 30, 40, 50, 60, 70}));
}

// A photo is written as file name and caption, taken from columns 2 and 3. Rows without a file
// name are left out, and a semicolon in a caption becomes a comma because it separates the fields.
TEST_F(SettingsIniTest, PhotoListHasTheRowsWithAFileName)
{
    StringGrid photos(4);
    EXPECT_EQ(SettingsIni::photoList(photos), QStringList());
    photos.setDataRows({{QString(), QString(), QStringLiteral("01.jpg"), QStringLiteral("Старт")},
                        {QString(), QString(), QString(), QStringLiteral("без файла")},
                        {QString(), QString(), QStringLiteral("02.jpg"), QStringLiteral("a;b")}});
    EXPECT_EQ(SettingsIni::photoList(photos),
              (QStringList{QStringLiteral("01.jpg;Старт;"), QStringLiteral("02.jpg;a,b;")}));
    // The arguments are column, then row. With no file name in the first data row the list is
    // empty, even though 02.jpg is still in the grid.
    photos.setCell(2, 1, QString());
    EXPECT_EQ(SettingsIni::photoList(photos), QStringList()) << "row 1 decides";
}
