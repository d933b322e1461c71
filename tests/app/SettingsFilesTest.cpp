/*
 * Checks that a profile's settings survive the trip between the main window's controls and two
 * files in the profile folder, settings.ini and ColWidths2.ini. A test puts lines on disk or
 * changes live controls, calls loadsettings or savesettings on the form, and compares bytes,
 * decoded lines or controls afterwards. Indexes into the settings lines count from zero; of the 98
 * lines, 33 and 34 hold column widths and 41 holds the sync key. Expected widths come partly from
 * the live grids, because they depend on the font.
 */
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DialogService.h"
#include "fitness/BurnerPage.h"
#include "nutrition/MealsPage.h"
#include "online/TForm18.h"
#include "shell/ProfilePage.h"
#include "shell/TForm1.h"
#include "tests/support/DefaultSettingsLines.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FirstWidths.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

const QDate day(2024, 3, 7);

// Gives 0 to count - 1, for grids whose widths are saved in plain column order.
QList<int> firstColumns(int count)
{
    QList<int> columns;
    for (int c = 0; c < count; ++c)
        columns << c;
    return columns;
}

const QList<int> mealColumns = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 13};

// The width fields of the grid's columns as it holds them, each followed by ";"; fails the test
// where a width is not the design width or, where this font needs more, a wider one.
QString firstWidthLine(const QObject *root, const char *name, const QList<int> &columns,
                       const char *design)
{
    SCOPED_TRACE(name);
    const auto *grid = root->findChild<StringGrid *>(QString::fromLatin1(name));
    EXPECT_TRUE(grid);
    // An ASSERT cannot be used in a function that returns a value, so EXPECT records the failure
    // and this return keeps the null grid from being used below.
    if (!grid)
        return {};
    QList<int> designed;
    // The design text ends with ";", which would give a last empty field that toInt turns into 0.
    // Skipping empty parts makes "64;64;" two widths, not three.
    for (const QString &field :
         QString::fromLatin1(design).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        designed << field.toInt();
    QList<int> widths;
    QString line;
    for (int c : columns) {
        widths << grid->colWidth(c);
        line += QString::number(widths.last()) + QLatin1Char(';');
    }
    EXPECT_TRUE(areFirstWidths(widths, designed));
    return line;
}

// A fixture that cannot be read gives an empty list, so callers assert the size of 98 before they
// index into it.
QStringList fixtureLines()
{
    return TextFile::loadReadOnly(QStringLiteral(DORV_FIXTURES "/settings/windows/settings.ini"))
        .value_or(QStringList());
}

// GoogleTest builds a new object of this class, and with it a new Harness, for each test. The file
// helper is tied to the folder of the profile opened in SetUp; a test that opens another profile
// has to build its own paths.
class SettingsFiles : public ::testing::Test
{
protected:
    void SetUp() override { h.openProfile(QStringLiteral("Анна"), day); }

    TForm1 *form1() const { return h.form1(); }
    QString file(const QString &name) const
    {
        return h.dataRoot() + QStringLiteral("Анна/") + name;
    }
    // TextFile::writeLines returns an empty string on success. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void writeLines(const QString &name, const QStringList &lines) const
    {
        ASSERT_EQ(TextFile::writeLines(file(name), lines), QString());
    }

    Harness h;
};

} // namespace

TEST_F(SettingsFiles, DefaultProfileWritesTheDesignFilesByteForByte)
{
    // Each grid's first widths: the design widths, wider where this font needs more.
    const QStringList live = {
        firstWidthLine(form1(), "StringGrid2", firstColumns(14),
                       "64;64;64;40;64;40;64;40;64;60;64;64;-1;24;"),
        firstWidthLine(form1(), "sg", mealColumns,
                       "51;264;47;50;46;58;53;0;37;0;23;85;-1;-1;-1;26;"),
        firstWidthLine(form1(), "poisk", firstColumns(7), "268;47;50;47;51;-1;-1;").chopped(1),
        firstWidthLine(form1(), "poisk2", firstColumns(7), "268;47;50;47;51;40;26;"),
        firstWidthLine(form1(), "StringGrid3", firstColumns(4), "64;64;64;64;"),
        firstWidthLine(form1(), "trentable", firstColumns(9), "70;64;64;64;64;64;64;105;154;"),
        firstWidthLine(form1(), "StringGrid4", firstColumns(14),
                       "260;55;55;70;55;40;20;-1;-1;-1;-1;-1;120;-1;"),
    };
    form1()->savesettings();
    QStringList settings = defaultSettingsLines();
    settings[33] = live.at(0);
    settings[34] = live.at(1);
    EXPECT_EQ(readBytes(file(QStringLiteral("settings.ini"))), crlfText(settings));
    EXPECT_EQ(readBytes(file(QStringLiteral("ColWidths2.ini"))),
              crlfText(live.mid(2) + QStringList{QStringLiteral("500")}));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("photo/list.txt"))));
}

// SetUp has opened a profile, so its path is known; the flag alone has to keep savesettings from
// writing.
TEST_F(SettingsFiles, NothingIsWrittenWithoutAProfile)
{
    form1()->state().noProfileLoaded = true;
    form1()->savesettings();
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("settings.ini"))));
}

TEST_F(SettingsFiles, LiveGridWidthsGoToLine34AndComeBack)
{
    StringGrid &sg = *form1()->meals->sg;
    sg.setColWidth(13, 77);
    sg.setColWidth(2, -1);
    sg.setColWidth(14, 30);
    form1()->savesettings();
    const QStringList lines =
        TextFile::loadReadOnly(file(QStringLiteral("settings.ini"))).value_or(QStringList());
    // Stops here if the file was missing or short, since at(34) needs an index within the list.
    ASSERT_EQ(lines.size(), 98);
    // Columns 5 and 11 hold their first widths at this font.
    EXPECT_EQ(lines.at(34), QStringLiteral("51;264;-1;50;46;%1;53;0;37;0;23;%2;30;-1;-1;77;")
                                .arg(sg.colWidth(5))
                                .arg(sg.colWidth(11)));

    // Different widths are set before loading, so the checks below can hold only if the values
    // came from the file.
    sg.setColWidth(13, 64);
    sg.setColWidth(2, 64);
    sg.setColWidth(14, -1);
    form1()->loadsettings();
    EXPECT_EQ(sg.colWidth(13), 77);
    EXPECT_EQ(sg.colWidth(2), -1) << "a hidden column reads back hidden";
    EXPECT_EQ(sg.colWidth(14), 30);
}

TEST_F(SettingsFiles, ReadingSetsTheControlsThatExist)
{
    QStringList lines = defaultSettingsLines();
    lines[5] = QStringLiteral("3");
    lines[6] = QStringLiteral("Тёмный");
    lines[30] = QStringLiteral("1");
    // The last four fields carry the numbers of their own columns, 14, 15, 16 and 13. A reader
    // that went by position alone would put the 14 into column 12.
    lines[34] = QStringLiteral("40;200;45;45;45;55;50;0;40;0;64;85;14;15;16;13;");
    writeLines(QStringLiteral("settings.ini"), lines);
    // The third line of ColWidths2.ini belongs to StringGrid3, and its fourth field, 110, to
    // column 3. The two empty strings only keep that line in its place.
    writeLines(QStringLiteral("ColWidths2.ini"),
               {QString(), QString(), QStringLiteral("80;90;100;110;")});
    form1()->loadsettings();
    EXPECT_EQ(form1()->sPageControl1->currentIndex(), 3);
    EXPECT_EQ(form1()->profile->sComboBox2->currentText(), QStringLiteral("Тёмный"));
    EXPECT_FALSE(form1()->profile->sComboBox2->isEnabled()) << "skins are off";
    EXPECT_EQ(form1()->meals->sg->colWidth(1), 200);
    EXPECT_EQ(form1()->meals->sg->colWidth(14), 14);
    EXPECT_EQ(form1()->meals->sg->colWidth(13), 13);
    EXPECT_EQ(form1()->burner->StringGrid3->colWidth(3), 110);
}

// Loading with true must pass over the stored widths: column 1 of sg ends at 264, not 200, and
// column 3 of StringGrid3 at its first width, not 110. The save that follows then overwrites the
// old widths in the file.
TEST_F(SettingsFiles, ResetColumnWidthsLeavesTheDesignWidthsAndSavesThem)
{
    QStringList lines = defaultSettingsLines();
    lines[34] = QStringLiteral("40;200;45;45;45;55;50;0;40;0;64;85;14;15;16;13;");
    writeLines(QStringLiteral("settings.ini"), lines);
    writeLines(QStringLiteral("ColWidths2.ini"),
               {QString(), QString(), QStringLiteral("80;90;100;110;")});
    form1()->loadsettings(true);
    EXPECT_EQ(form1()->meals->sg->colWidth(1), 264);
    EXPECT_TRUE(areFirstWidths({form1()->burner->StringGrid3->colWidth(3)}, {64}));

    form1()->savesettings();
    // The statistics option's handler of the reading gave its side columns their widths.
    QStringList expected = defaultSettingsLines();
    expected[33] = firstWidthLine(form1(), "StringGrid2", firstColumns(14),
                                  "64;64;64;40;64;40;64;40;64;60;64;64;-1;24;");
    expected[34] = firstWidthLine(form1(), "sg", mealColumns,
                                  "51;264;47;50;46;58;53;0;37;0;23;85;-1;-1;-1;26;");
    EXPECT_EQ(readBytes(file(QStringLiteral("settings.ini"))), crlfText(expected));
}

TEST_F(SettingsFiles, FileOfTheWindowsProgramSurvivesALogInAndASave)
{
    const QStringList original = fixtureLines();
    ASSERT_EQ(original.size(), 98);
    writeLines(QStringLiteral("settings.ini"), original);
    // As at the first log-in no day is shown yet, so the automatic limit is not computed.
    form1()->state().dayFile.clear();
    form1()->loadsettings();
    EXPECT_EQ(form1()->sPageControl1->currentIndex(), 2);
    form1()->savesettings();

    const QByteArray bytes = readBytes(file(QStringLiteral("settings.ini")));
    EXPECT_FALSE(bytes.contains("ABCD-1234")) << "the key is never stored as clear text";
    const QStringList written = TextFile::decode(bytes);
    ASSERT_EQ(written.size(), 98);
    for (int n = 0; n < 98; ++n) {
        SCOPED_TRACE(n);
        if (n != 41) {
            EXPECT_EQ(written.at(n), original.at(n));
        }
    }
    EXPECT_TRUE(written.at(41).startsWith(QStringLiteral("enc1:")));
    EXPECT_TRUE(ProgramKey().contains(QStringLiteral("datakey")));

    // The next log-in opens it again.
    form1()->state().settings.pcSyncKey.clear();
    // With both the state's copy and the edit emptied, the key can come back only from the line
    // the save has just written.
    h.forms().form18->sMaskEdit2->clear();
    form1()->loadsettings();
    EXPECT_EQ(form1()->state().settings.pcSyncKey, QStringLiteral("ABCD-1234"));
    EXPECT_EQ(h.forms().form18->sMaskEdit2->text(), QStringLiteral("ABCD-1234"));
}

// A QLineEdit holds 32767 characters unless told otherwise, so 40000 would come back cut if a
// control kept that default.
TEST_F(SettingsFiles, ATextLongerThanAnEditHoldsByDefaultComesBackWhole)
{
    // The name, the skin, the first measurement name, the melody and the extra column's name.
    const struct {
        int line;
        const char *end;
    } texts[] = {{0, ""}, {6, ""}, {31, ";Грудь;Живот;Шея;;;;;;;;;;;;;"}, {69, ""}, {93, ""}};
    QStringList original = fixtureLines();
    ASSERT_EQ(original.size(), 98);
    for (const auto &text : texts)
        original[text.line] =
            QString(40000, QChar(u'ж' + text.line % 7)) + QString::fromUtf8(text.end);
    writeLines(QStringLiteral("settings.ini"), original);
    form1()->loadsettings();
    form1()->savesettings();

    const QStringList written = TextFile::decode(readBytes(file(QStringLiteral("settings.ini"))));
    ASSERT_EQ(written.size(), 98);
    for (const auto &text : texts) {
        SCOPED_TRACE(text.line);
        // The sizes print as two short numbers on failure. The texts are compared inside
        // EXPECT_TRUE so that a mismatch does not print 40000 characters twice.
        EXPECT_EQ(written.at(text.line).size(), original.at(text.line).size());
        EXPECT_TRUE(written.at(text.line) == original.at(text.line));
    }
}

// The first save proves that a key was stored for the first profile. The same form then loads the
// second one, so loading has to clear both the state's key and the edit instead of leaving the old
// value there.
TEST_F(SettingsFiles, SyncKeyNeverCarriesOverIntoAnotherProfile)
{
    h.forms().form18->sMaskEdit2->setText(QStringLiteral("KEY-OF-ANNA"));
    form1()->savesettings();
    ASSERT_TRUE(readBytes(file(QStringLiteral("settings.ini"))).contains("enc1:"));

    h.openProfile(QStringLiteral("Борис"), day);
    QDir().mkpath(h.dataRoot() + QStringLiteral("Борис"));
    ASSERT_EQ(TextFile::writeLines(h.dataRoot() + QStringLiteral("Борис/settings.ini"),
                                   defaultSettingsLines()),
              QString());
    form1()->loadsettings();
    EXPECT_EQ(form1()->state().settings.pcSyncKey, QString());
    EXPECT_EQ(h.forms().form18->sMaskEdit2->text(), QString());
}

TEST_F(SettingsFiles, FirstFileThatFailsIsReportedAndStopsTheSave)
{
    // A folder where the file should be cannot be replaced by it.
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("settings.ini"))));
    // The answer has to be queued before the save, because the error dialog comes up inside that
    // call.
    DialogService::queue(DialogService::Answer::ok());
    form1()->savesettings();
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Error);
    EXPECT_TRUE(DialogService::requests().at(0).text.startsWith(
        QStringLiteral("Не удалось записать файл")));
    EXPECT_TRUE(DialogService::requests().at(0).text.contains(QStringLiteral("settings.ini")));
    // The absence of this file shows the order of the save: settings.ini goes first, and its
    // failure ends the work before the widths are written.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("ColWidths2.ini"))));
}
