/*
 * Checks the XML document that is built from the base grids and from the day, recipe, portion,
 * measure and template files. The fixture points one input at a temporary data root; tests fill
 * the grids and files through its helpers, and document() numbers the user rows and activities
 * before it builds, because the ids in the output come from those numbers. Many expectations are
 * literal fragments, so attribute order and indentation are part of the check. Building can also
 * write: readings inside old day files move to files of their own.
 */
#include "online/core/SyncXmlExport.h"

#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "online/core/ProductIds.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Printers.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Serves both as the profile's name and as its folder below the data root, so the paths contain
// Cyrillic letters too.
const QString profile = QStringLiteral("Анна");

// The literals hold UTF-8 bytes. Decoding them as Latin-1 would turn one Cyrillic letter into two
// characters, and no comparison would match.
QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

class SyncXmlExportTest : public ::testing::Test
{
protected:
    // Row 0 of both grids is the header, so the first product sits in row 1. The input keeps the
    // addresses of the grids, which means that rows a test sets later are seen by the next build
    // without touching the input again.
    SyncXmlExportTest()
    {
        general.setRow(0, {s("Наименование")});
        user.setRow(0, {s("Наименование")});
        input.profileName = profile;
        input.profile.userName = profile;
        input.mealTimes = {s("07:00"), s("10:00"), s("13:00"), s("16:00"), s("19:00"), s("20:30")};
        input.generalBase = &general;
        input.userBase = &user;
        // The folder paths end in a slash because file paths are made by plain concatenation, as
        // in write().
        input.dataRoot = dir.path() + QStringLiteral("/");
        input.profileDir = input.dataRoot + profile + QStringLiteral("/");
        // Template files are found in the template folder below this path. By default that is the
        // profile's own folder; one test points it elsewhere.
        input.templateDir = input.profileDir;
    }

    // Takes a path relative to the data root and creates missing folders first. A failed ASSERT
    // leaves only this helper, so the calling test runs on and reports its own failures as well.
    void write(const QString &relative, const QStringList &lines)
    {
        const QString path = input.dataRoot + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        // writeLines answers with an error text, so an empty answer means that the file was
        // written.
        ASSERT_TRUE(TextFile::writeLines(path, lines).isEmpty());
    }
    void writeDay(const QString &date, const QStringList &lines)
    {
        write(profile + QLatin1Char('/') + date + QStringLiteral(".txt"), lines);
    }
    // Replaces the rows below the header; row 0 keeps its text.
    void setRows(StringGrid &grid, const QList<QStringList> &rows) { grid.setDataRows(rows); }

    /** Builds the document the way the main window does: numbering first. */
    QString document()
    {
        // Both calls change their argument in place. If they came after build, the ids in the
        // document would be the ones left from an earlier order of the rows, or empty for new
        // rows.
        SyncXmlExport::numberUserProducts(user);
        SyncXmlExport::numberUserActivities(input.userActivities);
        const SyncXmlExport::Result result = SyncXmlExport::build(input);
        // EXPECT is needed here, because a fatal ASSERT can only be used in a function that
        // returns nothing.
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        return QString::fromUtf8(result.document);
    }

    // Collects the dates in document order, so comparing the list checks the sorting as well as
    // the choice of days.
    static QStringList dates(const QString &doc)
    {
        static const QRegularExpression day(QStringLiteral("<day date=\"([^\"]*)\""));
        QStringList out;
        for (const QRegularExpressionMatch &m : day.globalMatch(doc))
            out.append(m.captured(1));
        return out;
    }

    QTemporaryDir dir;
    // The general base has 11 columns with the id in column 7. The user base has 14, with the row
    // number in column 7 and the deleted mark in column 13.
    StringGrid general{11};
    StringGrid user{14};
    SyncXmlExport::Input input;
};

// Fills the columns that matter to the export: name, proteins, fats, carbohydrates, kcal and GI in
// 0 to 5, the dish flag in 8, the change in 9, the comment in 10 and the deleted mark in 13.
// Column 7 stays empty, since numbering the products fills it.
QStringList userRow(const QString &name, const QString &p, const QString &f, const QString &c,
                    const QString &kcal, const QString &gi = {}, const QString &mix = {},
                    const QString &change = {}, const QString &comment = {},
                    const QString &deleted = {})
{
    QStringList row(14);
    row[0] = name;
    row[1] = p;
    row[2] = f;
    row[3] = c;
    row[4] = kcal;
    row[5] = gi;
    row[8] = mix;
    row[9] = change;
    row[10] = comment;
    row[13] = deleted;
    return row;
}

// The id may be empty, which is a case of its own: the lookup then goes on to the user base.
QStringList generalRow(const QString &name, const QString &id)
{
    QStringList row(11);
    row[0] = name;
    row[1] = QStringLiteral("1");
    row[7] = id;
    return row;
}

} // namespace

TEST_F(SyncXmlExportTest, ExportsADayWithItsSumsActivitiesAndWater)
{
    setRows(general, {generalRow(s("Творог 5%"), QStringLiteral("9012"))});
    setRows(user, {userRow(s("Яблоко"), s("0,4"), s("0,4"), s("9,8"), s("47"))});
    // The last field is the activity's id. The day line below ends in 3, yet the document carries
    // 5, so the id is looked up by name in this list and not copied from the day.
    input.builtInActivities = {s("Бег;8;5")};
    writeDay(QStringLiteral("07.03.2024"),
             {s("Комментарий дня"), s("Творог 5%;150,5;25,9;7,5;2,7;182;;0,2;;08:30;;0;;;;;1;"),
              s("Яблоко;200;0,8;0,8;19,6;94;6,86;1,6;35;08:40;сладкое;1;x;;;;;"), s("1%%"),
              s("276"), s("70,5"), s("26,7"), s("8,3"), s("22,3"), s("2%%"),
              s("Бег;30;250,5;утро;3"), s("3%%"), s("250,5"), s("750"), s("4%%"), s("5%%"),
              s("09:00;250;"), s("10:00;500;"), s("6%%")});

    const QString doc = document();
    // The file has no line for xesum, gnsum and wsum; they are added up from the meals: 0.2 + 1.6
    // = 1.8, 6.86 alone, and 150 + 200 = 350, the grams 150,5 having lost their fraction first.
    // The activity's 250,5 kcal become 250, but the burn total 250,5 is expected as 0.
    for (const char *expected : {
             "<day date=\"07.03.2024\" c0=\"Комментарий дня\" xesum=\"1.8\" gnsum=\"6.86\" "
             "wasum=\"750\" casum=\"276\" w=\"70.5\" psum=\"26.7\" fsum=\"8.3\" csum=\"22.3\" "
             "burn=\"0\" wsum=\"350\">",
             "<eating_item t=\"08:30\" n=\"Творог 5%\" id=\"9012\" cb=\"false\" w=\"150\" "
             "p=\"25.9\" f=\"7.5\" c=\"2.7\" ca=\"182\" xe=\"0.2\" gn=\"\" gi=\"\" c0=\"\" "
             "c1=\"\" c2=\"\" c3=\"\" r=\"false\" a=\"\"/>",
             "<eating_item t=\"08:40\" n=\"Яблоко\" id=\"1\" cb=\"true\" w=\"200\" p=\"0.8\" "
             "f=\"0.8\" c=\"19.6\" ca=\"94\" xe=\"1.6\" gn=\"6.86\" gi=\"35\" c0=\"сладкое\" "
             "c1=\"x\" c2=\"\" c3=\"\" r=\"true\"/>",
             "<burner_item n=\"Бег\" id=\"5\" cb=\"false\" d=\"30\" ca=\"250\" c0=\"утро\"/>",
             "<water_unit t=\"09:00\" v=\"250\"/>\n"
             "                <water_unit t=\"10:00\" v=\"500\"/>\n"
             "            </day>",
         }) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(doc.contains(s(expected)));
    }
    // Children in their order: meals, then activities, then water.
    EXPECT_LT(doc.indexOf(QStringLiteral("<eating_item")), doc.indexOf(QStringLiteral("<burner")));
    // indexOf gives -1 for missing text, so these comparisons say something about order only
    // because the loop above has looked for the elements already.
    EXPECT_LT(doc.indexOf(QStringLiteral("<burner")), doc.indexOf(QStringLiteral("<water_unit")));
}

TEST_F(SyncXmlExportTest, SendsValidUserProductsNumberedByRow)
{
    // Row 1 is no dish, so it gets neither mix nor uv. Row 2 is a dish marked deleted: it is still
    // sent, with del set to true, and its GI 40,5 is cut to 40. Row 3 has a GI and row 4 a fat
    // value that is no number, and either keeps the whole row out. An empty GI, as in row 1, is
    // accepted.
    setRows(user, {userRow(s("Сырник"), s("10,5"), s("8"), s("20"), s("200"), {}, s("0")),
                   userRow(s("Плов"), s("5"), s("6"), s("20"), s("150"), s("40,5"), s("1"),
                           s("-50"), s("дом"), s("deleted")),
                   userRow(s("Суп"), s("1"), s("1"), s("1"), s("30"), s("abc")),
                   userRow(s("Каша"), s("1"), s("x"), s("1"), s("30"))});

    const QString doc = document();
    EXPECT_TRUE(doc.contains(s("<product id=\"1\" n=\"Сырник\" p=\"10.5\" f=\"8\" c=\"20\" "
                               "ca=\"200\" gi=\"\" c0=\"\" bar=\"\" del=\"false\"/>")));
    EXPECT_TRUE(doc.contains(s("<product id=\"2\" n=\"Плов\" p=\"5\" f=\"6\" c=\"20\" ca=\"150\" "
                               "gi=\"40\" mix=\"true\" uv=\"-50\" c0=\"дом\" bar=\"\" "
                               "del=\"true\"/>")));
    EXPECT_FALSE(doc.contains(s("n=\"Суп\"")));
    EXPECT_FALSE(doc.contains(s("n=\"Каша\"")));
    // Every row keeps its number in the grid, sent or not.
    EXPECT_EQ(user.cell(7, 3), QStringLiteral("3"));
    // cell takes the column first and the row second: this is the number in column 7 of row 4, the
    // product refused for its fat value.
    EXPECT_EQ(user.cell(7, 4), QStringLiteral("4"));
}

TEST_F(SyncXmlExportTest, NoProductsElementWithoutAFirstProduct)
{
    // The second row is a valid product, yet a blank first row is enough to leave out the whole
    // element.
    setRows(user, {userRow({}, {}, {}, {}, {}),
                   userRow(s("Сырник"), s("10,5"), s("8"), s("20"), s("200"))});
    EXPECT_FALSE(document().contains(QStringLiteral("<products")));
}

TEST_F(SyncXmlExportTest, LooksNamesUpInTheGeneralBaseFirst)
{
    // Хлеб stands in both bases and must get the general id 77, not its user row number 1.
    setRows(general, {generalRow(s("Хлеб"), QStringLiteral("77")), generalRow(s("Соль"), {})});
    setRows(user, {userRow(s("Хлеб"), s("8"), s("1"), s("50"), s("250")),
                   userRow(s("Соль"), s("0"), s("0"), s("0"), s("0"))});
    writeDay(QStringLiteral("01.02.2024"),
             {QString(), s("Хлеб;50;4;0,5;25;125;;2;;08:00;;0;;;;;;"),
              s("Соль;1;0;0;0;0;;0;;08:00;;0;;;;;;"), s("Чипсы;30;2;10;15;160;;1;;09:00;;0;;;;;;"),
              s("1%%")});
    // Чипсы is in neither base, so it has the id -1 in the day and in the template. Its portions
    // file exists but gives no portprod, while the empty portions element is still written.
    write(QStringLiteral("porcii/Чипсы.csv"), {s("Пачка;100")});
    write(profile + QStringLiteral("/template/Обед.csv"),
          {s("12:00;Чипсы;30;2;10;15;160;;1;;1;;0;;;;;")});
    input.templateNames = {s("Обед")};

    const QString doc = document();
    EXPECT_TRUE(doc.contains(s("n=\"Хлеб\" id=\"77\" cb=\"false\"")));
    // A general row without an id falls through to the user base.
    EXPECT_TRUE(doc.contains(s("n=\"Соль\" id=\"2\" cb=\"true\"")));
    EXPECT_TRUE(doc.contains(s("<eating_item t=\"09:00\" n=\"Чипсы\" id=\"-1\" cb=\"true\"")));
    EXPECT_TRUE(doc.contains(s("<row t=\"12:00\" n=\"Чипсы\" id=\"-1\" cb=\"true\"")));
    EXPECT_FALSE(doc.contains(QStringLiteral("<portprod")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<portions/>")));
}

TEST(ProductIds, FirstRowCountsHeaderIncludedAndCaseMatters)
{
    StringGrid general(11);
    StringGrid user(14);
    // The header is searched like the other rows, so the name Name finds the id 0 here.
    general.setRow(0, generalRow(QStringLiteral("Name"), QStringLiteral("0")));
    // Of two rows with the same name the first one wins: Сыр gives 10, not 11.
    general.setDataRows({generalRow(s("Сыр"), QStringLiteral("10")),
                         generalRow(s("Сыр"), QStringLiteral("11")),
                         generalRow(s("Мёд"), QString())});
    // Differs from the general Мёд only in the case of its first letter, so a lookup that ignored
    // case would mix the two up.
    QStringList row(14);
    row[0] = s("мёд");
    row[7] = QStringLiteral("3");
    user.setDataRows({row});
    const ProductIds ids(general, user);
    // custombase is false after a general match that no user row takes over, even if the id stays
    // empty, and true for a name found in neither base, such as сыр in lower case.
    const struct {
        QString name;
        QString id;
        bool custombase;
    } cases[] = {
        {QStringLiteral("Name"), QStringLiteral("0"), false},
        {s("Сыр"), QStringLiteral("10"), false},
        {s("Мёд"), QString(), false}, // a general match without an id, none in the user base
        {s("мёд"), QStringLiteral("3"), true},
        {s("сыр"), QString(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const ProductIds::Id id = ids.getProdId(c.name);
        EXPECT_EQ(id.id, c.id);
        EXPECT_EQ(id.custombase, c.custombase);
    }
}

TEST_F(SyncXmlExportTest, DayCountTakesTheNewestDaysNewestFirst)
{
    // As text, 31.01.2024 sorts above 29.02.2024. The expected lists have them the other way
    // round, so the calendar date has to decide the order.
    for (const char *date : {"15.01.2024", "31.01.2024", "01.02.2024", "29.02.2024", "01.03.2024"})
        writeDay(QString::fromLatin1(date), {QString(), s("Чай;200;0;0;0;0;;0;;08:00;;0;;;;;;")});
    writeDay(QStringLiteral("31.02.2024"), {QString(), s("1%%")}); // no calendar date
    write(profile + QStringLiteral("/заметки.txt"), {s("x")});
    // A count larger than the number of days takes them all, and 0 means no limit.
    const struct {
        int dayCount;
        QStringList dates;
    } cases[] = {
        {3, {s("01.03.2024"), s("29.02.2024"), s("01.02.2024")}},
        {10, {s("01.03.2024"), s("29.02.2024"), s("01.02.2024"), s("31.01.2024"), s("15.01.2024")}},
        {0, {s("01.03.2024"), s("29.02.2024"), s("01.02.2024"), s("31.01.2024"), s("15.01.2024")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dayCount);
        input.dayCount = c.dayCount;
        // daysListed reports the valid days before the limit is applied, while fileHandled runs
        // once for a day that is taken: with a count of 3, listed is 5 and handled is 3. The notes
        // file and 31.02.2024 enter neither number. Starting at -1 shows up a callback that never
        // ran.
        int listed = -1;
        int handled = 0;
        // Both callbacks refer to locals of this pass of the loop, so they have to be set anew
        // before the next build.
        input.daysListed = [&listed](int count) { listed = count; };
        input.fileHandled = [&handled] { ++handled; };
        EXPECT_EQ(dates(document()), c.dates);
        EXPECT_EQ(listed, 5);
        EXPECT_EQ(handled, c.dates.size());
    }
}

TEST_F(SyncXmlExportTest, EmptyDaysOptionLooksAtLineOneOnly)
{
    writeDay(QStringLiteral("01.02.2024"), {s("пусто"), s("1%%"), s("0")});
    writeDay(QStringLiteral("02.02.2024"),
             {QString(), s("Плохо;abc;1;1;1;1;;0;;08:00;;0;;;;;;"),
              s("Без времени;10;1;1;1;1;;0;;8.00;;0;;;;;;"), s("1%%"), s("x")});
    writeDay(QStringLiteral("03.02.2024"), {}); // an empty file is never sent

    input.skipEmptyDays = true;
    QString doc = document();
    EXPECT_EQ(dates(doc), QStringList{s("02.02.2024")});
    EXPECT_TRUE(doc.contains(s("<day date=\"02.02.2024\" c0=\"\" xesum=\"0\" gnsum=\"0\" "
                               "wasum=\"0\" casum=\"0\" w=\"\" psum=\"0\" fsum=\"0\" csum=\"0\" "
                               "burn=\"0\" wsum=\"0\"/>")));
    EXPECT_FALSE(doc.contains(QStringLiteral("<eating_item")));

    // With the option off, the day without meals comes back, but the file without any lines still
    // does not.
    input.skipEmptyDays = false;
    doc = document();
    EXPECT_EQ(dates(doc), (QStringList{s("02.02.2024"), s("01.02.2024")}));
}

TEST_F(SyncXmlExportTest, SendsOnlyTemplateRowsThatPassTheirChecks)
{
    // Unlike a meal line, a template row begins with the time, and GI, XE and load follow the kcal
    // in fields 7 to 9; the reminder is field 12, counted from 0. The four refused lines below
    // differ from this one in a single field, so a missing row can be put down to that field.
    const QString good = s("08:00;Каша;200;6,2;2;30,1;170;;2,5;6;1;;0;;;;;");
    const struct {
        QString line;
        bool sent;
    } cases[] = {
        {good, true},
        {s("08:00;Каша;200;6,2;2;30,1;170;;2,5;6,25;1;;0;;;;;"), false}, // load not whole
        {s("08:00;Каша;200,5;6,2;2;30,1;170;;2,5;6;1;;0;;;;;"), false},  // grams not whole
        {s("08:00;Каша;200;6,2;2;30,1;170;ГИ;2,5;6;1;;0;;;;;"), false},  // GI not a number
        {s(";Каша;200;6,2;2;30,1;170;;2,5;6;1;;0;;;;;"), false},         // no time
        {s("08:00;Каша;200;6,2;2;30,1;;;;;1;;1;a;b;c;;"), true},         // empty numbers are 0
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        write(profile + QStringLiteral("/template/Завтрак.csv"), {c.line});
        input.templateNames = {s("Завтрак")};
        const QString doc = document();
        // Refusing the only row does not remove the template: its element is written for a file
        // that was found, even with nothing in it.
        EXPECT_TRUE(doc.contains(s("<template n=\"Завтрак\"")));
        EXPECT_EQ(doc.contains(QStringLiteral("<row ")), c.sent);
    }
    // The loop left its last line in the file, so the good one has to be written back before its
    // attributes are compared.
    write(profile + QStringLiteral("/template/Завтрак.csv"), {good});
    EXPECT_TRUE(document().contains(
        s("<row t=\"08:00\" n=\"Каша\" id=\"-1\" cb=\"true\" w=\"200\" p=\"6.2\" f=\"2\" "
          "c=\"30.1\" ca=\"170\" xe=\"2.5\" gn=\"6\" gi=\"\" c0=\"\" c1=\"\" c2=\"\" c3=\"\" "
          "r=\"false\"/>")));
}

TEST_F(SyncXmlExportTest, TemplatesComeFromTheTemplateFolderByListedName)
{
    // Moves the templates out of the profile folder, so a lookup that still used profileDir would
    // find nothing.
    input.templateDir = input.dataRoot + QStringLiteral("data/");
    // The file on disk carries the listed name unchanged, colon and quotes included, and only the
    // n attribute is stripped. The test therefore needs a file system that allows these
    // characters.
    write(QStringLiteral("data/template/Обед: \"дома\".csv"),
          {s("13:00;Суп;300;1;1;1;30;;0;;1;;1;;;;;")});
    input.templateNames = {s("Обед: \"дома\""), s("Нет такого")};
    const QString doc = document();
    // The name loses the characters a file name cannot hold; a missing file gives nothing.
    EXPECT_TRUE(doc.contains(s("<template n=\"Обед дома\">")));
    EXPECT_TRUE(doc.contains(s("r=\"true\"/>")));
    EXPECT_EQ(doc.count(QStringLiteral("<template ")), 1);
}

TEST_F(SyncXmlExportTest, UserActivitiesAreRenumberedFromZero)
{
    // The last fields 1, 2, 3 become 0, 1, 2, whereas user products count from 1. Танцы has a rate
    // that is no number: it keeps its place and its number in the list but is not sent.
    input.userActivities = {s("Йога;3,5;1"), s("Плавание;7;2"), s("Танцы;много;3")};
    // One of the three activity lines is sent. Неизвестно is in no list, and abc is no duration.
    // Йога gets the new id 0, not the 1 at the end of its line.
    writeDay(QStringLiteral("07.03.2024"),
             {QString(), s("1%%"), s("0"), s("70"), s("0"), s("0"), s("0"), s("2%%"),
              s("Йога;60;200;;1"), s("Неизвестно;60;200;;9"), s("Плавание;abc;200;;2"), s("3%%"),
              s("200"), s("0")});
    input.skipEmptyDays = false;
    const QString doc = document();
    EXPECT_EQ(input.userActivities,
              (QStringList{s("Йога;3,5;0"), s("Плавание;7;1"), s("Танцы;много;2")}));
    EXPECT_TRUE(doc.contains(s("<burn id=\"0\" n=\"Йога\" kgchas=\"3.5\"/>\n"
                               "            <burn id=\"1\" n=\"Плавание\" kgchas=\"7\"/>\n"
                               "        </user_burns>")));
    EXPECT_TRUE(doc.contains(
        s("<burner_item n=\"Йога\" id=\"0\" cb=\"true\" d=\"60\" ca=\"200\" c0=\"\"/>")));
    EXPECT_EQ(doc.count(QStringLiteral("<burner_item")), 1);
    EXPECT_TRUE(doc.contains(QStringLiteral("burn=\"200\"")));
}

TEST_F(SyncXmlExportTest, MovesReadingsOfOldDayFilesWithoutOverwriting)
{
    // In this older layout the readings stand between 4%% and 5%%. Building the document moves
    // them to a file of the same date in the med folder; the second day already has such a file,
    // which must win over the readings in the day.
    const QStringList oldDay = {QString(),
                                s("Чай;200;0;0;0;0;;0;;08:00;;0;;;;;;"),
                                s("1%%"),
                                s("4%%"),
                                s("08:00;Пульс;70;;"),
                                s("5%%")};
    writeDay(QStringLiteral("07.03.2024"), oldDay);
    writeDay(QStringLiteral("08.03.2024"), oldDay);
    write(profile + QStringLiteral("/med/08.03.2024.txt"), {s("09:00;Давление;120/80;;")});
    // Comparing bytes rather than lines also reveals a rewrite that changed nothing but the line
    // ends or the encoding.
    const QByteArray kept = readBytes(input.profileDir + QStringLiteral("med/08.03.2024.txt"));

    // Called for its effect on the files; the returned text is not needed.
    document();
    EXPECT_EQ(readBytes(input.profileDir + QStringLiteral("med/07.03.2024.txt")),
              crlfText({s("08:00;Пульс;70;;")}));
    EXPECT_EQ(readBytes(input.profileDir + QStringLiteral("med/08.03.2024.txt")), kept);
}

TEST_F(SyncXmlExportTest, DocumentStartsWithTheProfileAndRepeatsByteForByte)
{
    // The indexes pick from lists counted from 0: 1 is female, activity 3 is normal and goal 2 is
    // toGainWeight. Age 31,7 is cut to 31, while the weight 62,5 keeps its fraction and goes out
    // as 62.5.
    input.profile.sexIndex = 1;
    input.profile.weight = s("62,5");
    input.profile.activity = 3;
    input.profile.goal = 2;
    input.profile.age = s("31,7");
    input.profile.customNorms = true;
    // U+0001 may not appear in XML 1.0, so it has to be dropped from the comment, or the reader at
    // the end of this test would stop with an error.
    writeDay(QStringLiteral("07.03.2024"),
             {s("Ком\x01ментарий"), s("Чай;200;0;0;0;0;;0;;08:00;;0;;;;;;"), s("1%%")});

    const QString doc = document();
    EXPECT_TRUE(doc.startsWith(s("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<package "
                                 "version=\"460\">\n    <profile name=\"Анна\">\n        "
                                 "<profile_info>\n            <name>")));
    // The children of profile_info are indented by exactly twelve spaces. With the multiline
    // option the anchor matches at the start of a line, so deeper or shallower elements are not
    // picked up.
    static const QRegularExpression child(QStringLiteral("^            <(\\w+)>"),
                                          QRegularExpression::MultilineOption);
    const qsizetype infoEnd = doc.indexOf(QStringLiteral("</profile_info>"));
    QStringList children;
    for (const QRegularExpressionMatch &m : child.globalMatch(doc.left(infoEnd)))
        children.append(m.captured(1));
    EXPECT_EQ(children,
              s("name sex age height weight activity target targetType waist neck thigh "
                "proteins fats carbohydrates caloriesLimit waterNorm proteinsPart fatsPart "
                "carbohydratesPart customPFC splitMeals mealsGap caloriesLimitAuto waterNormAuto")
                  .split(u' '));
    for (const char *expected :
         {"<sex>female</sex>", "<weight>62.5</weight>", "<activity>normal</activity>",
          "<targetType>toGainWeight</targetType>", "<age>31</age>", "<customPFC>true</customPFC>",
          "<time_template time1=\"07:00\" time2=\"10:00\" time3=\"13:00\" time4=\"16:00\" "
          "time5=\"19:00\" time6=\"20:30\"/>",
          "c0=\"Комментарий\""}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(doc.contains(s(expected)));
    }
    // document() numbers the bases again before it builds, so this also shows that numbering twice
    // changes nothing.
    EXPECT_EQ(document(), doc);

    // Searching for fragments cannot tell whether the document is well formed; a full pass of the
    // reader can. atEnd() is true after an error as well, so the loop ends either way and
    // hasError() has to be asked afterwards.
    QXmlStreamReader reader(doc);
    int days = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"day")
            ++days;
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(days, 1);
}

TEST_F(SyncXmlExportTest, ProfileChoicesOutsideTheirListsReadAsNoChoice)
{
    // Tries both ends of the lists and one step beyond: activity runs from 0 to 5 and goal from 0
    // to 2, so 6 and 3 are the first values outside. For sex, 0 alone is expected as male; -1, 1
    // and 5 all give female.
    const struct {
        int sex, activity, goal;
        const char *expected[3];
    } cases[] = {
        {0,
         0,
         0,
         {"<sex>male</sex>", "<activity>ignoring</activity>", "<targetType>toLooseWeight"}},
        {-1, -1, -1, {"<sex>female</sex>", "<activity>no</activity>", "<targetType></targetType>"}},
        {5, 6, 3, {"<sex>female</sex>", "<activity>no</activity>", "<targetType></targetType>"}},
        {1, 5, 1, {"<sex>female</sex>", "<activity>extra</activity>", "<targetType>satisfied"}},
    };
    for (const auto &c : cases) {
        input.profile.sexIndex = c.sex;
        input.profile.activity = c.activity;
        input.profile.goal = c.goal;
        const QString doc = document();
        for (const char *expected : c.expected) {
            SCOPED_TRACE(expected);
            EXPECT_TRUE(doc.contains(s(expected)));
        }
    }
}

TEST_F(SyncXmlExportTest, RecipesPortionsAndMeasures)
{
    setRows(general, {generalRow(s("Рис"), QStringLiteral("500"))});
    setRows(user, {userRow(s("Плов"), s("5"), s("6"), s("20"), s("150"), {}, s("1")),
                   userRow(s("Морковь"), s("1"), s("0"), s("7"), s("35")),
                   userRow(s("Салат"), s("1"), s("1"), s("5"), s("40"), {}, s("1"))});
    // Плов is row 1 of the user base, hence mid 1, and its ingredients take their ids from both
    // bases: Рис the general 500, Морковь its user row 2. Counted from 0, GI is field 6, XE 8, the
    // load 9 and the comment 10. The grams 200,5 are sent as 200.
    write(QStringLiteral("recipes/Плов.txt"),
          {s("Рис;200,5;14;1,2;150;690;70;;12,5;105;варить"), s("Морковь;50;0,5;0;3,5;17,5;;;;;"),
           s("Изюм;20;1;0;13;52;;;;;"), s("1%%"), s("Рис;100;1;1;1;1;;;;;"), s("2%%")});
    write(QStringLiteral("recipes/Салат.txt"), {s("Морковь;50;0,5;0;3,5;17,5;;;;;")});
    // A portion needs a name and whole grams, so of these three only 80 passes. When no portion is
    // left, as for Рис with its абв, the portprod of that product is left out too.
    write(QStringLiteral("porcii/Морковь.csv"), {s("Штука;80"), s("Тёртая;30,5"), s(";10")});
    write(QStringLiteral("porcii/Рис.csv"), {s("Чашка;абв")});
    // Measures, unlike portions, may have a fraction: 0,5 is sent as 0.5. A weight that is no
    // number drops its line.
    write(QStringLiteral("meri.csv"), {s("Ложка;15"), s("Щепотка;0,5"), s("Стакан;много")});

    const QString doc = document();
    EXPECT_TRUE(doc.contains(s("<mix_item mid=\"1\" pid=\"500\" cb=\"false\" n=\"Рис\" w=\"200\" "
                               "p=\"14\" f=\"1.2\" c=\"150\" ca=\"690\" gi=\"70\" xe=\"12.5\" "
                               "gn=\"105\" c0=\"варить\"/>\n            <mix_item mid=\"1\" "
                               "pid=\"2\" cb=\"true\" n=\"Морковь\" w=\"50\"")));
    // Ingredients without an id, lines after "1%%" and a recipe without "1%%" give nothing.
    EXPECT_EQ(doc.count(QStringLiteral("<mix_item")), 2);
    EXPECT_TRUE(doc.contains(s("<portprod n=\"Морковь\" id=\"2\" cb=\"true\">\n"
                               "                <portion n=\"Штука\" w=\"80\"/>\n"
                               "            </portprod>")));
    EXPECT_FALSE(doc.contains(s("<portprod n=\"Рис\"")));
    EXPECT_TRUE(doc.contains(s("<measuries>\n            <measure n=\"Ложка\" w=\"15\"/>\n"
                               "            <measure n=\"Щепотка\" w=\"0.5\"/>\n"
                               "        </measuries>")));
}

TEST_F(SyncXmlExportTest, ElementsFollowTheirOrderAndConditions)
{
    // The first build has empty bases and no files, which shows what each element depends on.
    QString doc = document();
    for (const char *element :
         {"<products", "<mixs", "<user_burns", "<measuries", "<templates", "<days"}) {
        SCOPED_TRACE(element);
        EXPECT_FALSE(doc.contains(QString::fromLatin1(element)));
    }
    EXPECT_TRUE(doc.contains(QStringLiteral("<portions/>")));

    // Meets the conditions one by one, some of them barely: the recipe has no ingredients and the
    // listed template has no file, yet the elements around them are expected. Their names are
    // searched without the closing bracket, so an empty element matches too.
    setRows(user, {userRow(s("Плов"), s("5"), s("6"), s("20"), s("150"), {}, s("1"))});
    write(QStringLiteral("recipes/Плов.txt"), {s("1%%")});
    input.userActivities = {s("Йога;3;1")};
    write(QStringLiteral("meri.csv"), {s("Ложка;15")});
    input.templateNames = {s("Нет")};
    writeDay(QStringLiteral("01.01.2024"), {QString(), s("Чай;1;0;0;0;0;;0;;08:00;;0;;;;;;")});
    doc = document();
    // A missing element gives -1, which is never greater than last, so the loop catches absence as
    // well as a wrong order.
    qsizetype last = -1;
    for (const char *element :
         {"<profile_info>", "<time_template", "<products>", "<mixs", "<user_burns>", "<portions",
          "<measuries>", "<templates", "<days>"}) {
        SCOPED_TRACE(element);
        const qsizetype at = doc.indexOf(QString::fromLatin1(element));
        EXPECT_GT(at, last);
        last = at;
    }
}

TEST_F(SyncXmlExportTest, RecipeFilesAreFoundByTheirSafeNameIgnoringCase)
{
    setRows(user, {userRow(s("Суп \"Дом\""), s("1"), s("1"), s("5"), s("40"), {}, s("1")),
                   userRow(s("Морковь"), s("1"), s("0"), s("7"), s("35"))});
    // The product's name loses its quotes and then matches this file in spite of the capital
    // letters. Where the file system tells cases apart, opening the exact name would not find it.
    write(QStringLiteral("recipes/суп дом.txt"), {s("Морковь;50;0,5;0;3,5;17,5;;;;;"), s("1%%")});
    EXPECT_TRUE(document().contains(s("<mix_item mid=\"1\" pid=\"2\" cb=\"true\" n=\"Морковь\"")));
}
