/*
 * Checks how a server document is taken apart and stored in the local grids and files. The path
 * has three steps: read() parses the bytes or gives nothing, mergeProducts() updates the user base
 * and returns the dishes, and writeFiles() takes the document and those dishes to write the files.
 * The fixture's write() runs them in this order below a temporary folder. Helpers wrap the content
 * of a test in a complete profile, since a document that lacks a profile value is refused, and
 * many results are compared as bytes, byte order mark and line ends included.
 */
#include "online/core/SyncXmlImport.h"

#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/core/UnreadFiles.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds a complete profile block. Naming a value in skip leaves that one out, which turns a good
// document into one that must be refused.
QString profileInfo(const QString &skip = {})
{
    static const QList<std::pair<QString, QString>> values = {{u"name"_s, u"Анна"_s},
                                                              {u"sex"_s, u"female"_s},
                                                              {u"age"_s, u"30"_s},
                                                              {u"height"_s, u"170"_s},
                                                              {u"weight"_s, u"70.5"_s},
                                                              {u"activity"_s, u"normal"_s},
                                                              {u"target"_s, u"60"_s},
                                                              {u"targetType"_s, u"toGainWeight"_s},
                                                              {u"waist"_s, u"80.5"_s},
                                                              {u"neck"_s, u"35"_s},
                                                              {u"thigh"_s, u"55.5"_s},
                                                              {u"proteins"_s, u"80.5"_s},
                                                              {u"fats"_s, u"60"_s},
                                                              {u"carbohydrates"_s, u"250.5"_s},
                                                              {u"caloriesLimit"_s, u"1800"_s},
                                                              {u"waterNorm"_s, u"2000"_s},
                                                              {u"proteinsPart"_s, u"30"_s},
                                                              {u"fatsPart"_s, u"20"_s},
                                                              {u"carbohydratesPart"_s, u"50"_s},
                                                              {u"customPFC"_s, u"true"_s},
                                                              {u"splitMeals"_s, u"false"_s},
                                                              {u"mealsGap"_s, u"30"_s},
                                                              {u"caloriesLimitAuto"_s, u"false"_s},
                                                              {u"waterNormAuto"_s, u"true"_s}};
    QString xml = u"<profile_info>"_s;
    for (const auto &[name, value] : values) {
        // The two-argument arg() fills the markers in one pass, so a percent sign inside a value
        // is not taken for a marker.
        if (name != skip)
            xml += u"<%1>%2</%1>"_s.arg(name, value);
    }
    return xml + u"</profile_info>"_s;
}

// The name attribute says Другой while the name value inside the block says Анна, so a test can
// tell which of the two is read.
QByteArray document(const QString &content, const QString &info = profileInfo())
{
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<package version=\"460\">"
            u"<profile name=\"Другой\">"_s +
            info + content + u"</profile></package>"_s)
        .toUtf8();
}

// After a failed read the test gets a blank Document and goes on to its own checks, instead of
// reaching into an empty optional.
SyncXmlImport::Document read(const QString &content)
{
    const std::optional<SyncXmlImport::Document> doc = SyncXmlImport::read(document(content));
    EXPECT_TRUE(doc.has_value());
    return doc.value_or(SyncXmlImport::Document());
}

// A complete meal with the reminder on and the animal mark present. Tests vary it by replacing
// attributes as text, and a replacement that finds no match changes nothing without a warning, so
// the spelling here and there must agree.
const QString cashaItem =
    u"<eating_item t=\"08:00\" n=\"Каша\" w=\"200\" p=\"6.2\" f=\"2\" c=\"30.1\" ca=\"170\" "
    u"gn=\"\" xe=\"2.5\" gi=\"\" c0=\"\" r=\"true\" c1=\"\" c2=\"\" c3=\"\" a=\"\"/>"_s;

// The sums are fixed and do not fit the children: 1200 kcal against the 170 of the meal. Finding
// 1200 in the file shows that it comes from the attribute and is not added up.
QString day(const QString &date, const QString &children, const QString &c0 = u"X"_s)
{
    return u"<day date=\"%1\" c0=\"%2\" casum=\"1200\" w=\"70.5\" psum=\"50.5\" fsum=\"40\" "
           u"csum=\"100.25\" burn=\"300\" wasum=\"500\">%3</day>"_s.arg(date, c0, children);
}

// Gives the bytes expected of a written file: the UTF-8 byte order mark, then the lines with CR LF
// after each, the last one included.
QByteArray utf8Lines(const QStringList &lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

class SyncXmlImportFiles : public ::testing::Test
{
protected:
    SyncXmlImportFiles()
    {
        // The root is a folder below the temporary one and does not exist yet, so writing has to
        // create it. The targets only point at the unread files, measures and activities; the
        // fixture owns them, and a test can fill them before the write and look at them after it.
        targets.dataRoot = dir.path() + u"/root/"_s;
        targets.profileDir = targets.dataRoot + u"Анна/"_s;
        targets.templateDir = targets.profileDir;
        targets.unreadFiles = &unread;
        targets.measureList = &measures;
        targets.userActivities = &activities;
    }
    // Returns the error text, which is empty on success. Products are merged into the fixture's
    // own userBase, so a second call in the same test starts from the result of the first.
    QString write(const QString &content)
    {
        const SyncXmlImport::Document doc = read(content);
        const QList<SyncXmlImport::Dish> dishes = SyncXmlImport::mergeProducts(doc, userBase);
        return SyncXmlImport::writeFiles(doc, dishes, targets);
    }
    QByteArray bytes(const QString &relative) const
    {
        return readBytes(targets.dataRoot + relative);
    }

    QTemporaryDir dir;
    UnreadFiles unread;
    SyncXmlImport::Targets targets;
    QStringList measures;
    QStringList activities;
    StringGrid userBase{14};
};

} // namespace

TEST(SyncXmlImportRead, RefusesWhatIsNoCompleteDocument)
{
    // The cut cases are made from this document, and reading it whole at the end shows that they
    // are refused for the damage and not for their content. chopped(10) takes off exactly the ten
    // bytes of the closing package tag.
    const QByteArray whole = document(day(u"08.03.2024"_s, cashaItem));
    // The DTD case declares an entity that it never uses and is still refused, so the declaration
    // alone is enough.
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"blanks", "  \r\n"},
        {"a page", u"<html><body>Ошибка</body></html>"_s.toUtf8()},
        {"cut in half", whole.left(whole.size() / 2)},
        {"cut before its end tag", whole.chopped(10)},
        {"a value missing", document({}, profileInfo(u"waterNormAuto"_s))},
        {"no profile_info", document({}, QString())},
        {"junk after the root", whole + "<x/>"},
        {"a DTD", "<?xml version=\"1.0\"?><!DOCTYPE package [<!ENTITY e \"x\">]>" +
                      whole.sliced(whole.indexOf("<package"))},
        {"an external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE package [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
         "<package><profile>" +
             profileInfo().replace(u"Анна"_s, u"&e;"_s).toUtf8() + "</profile></package>"},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(SyncXmlImport::read(c.bytes).has_value()) << c.what;
    EXPECT_TRUE(SyncXmlImport::read(whole).has_value());
}

TEST(SyncXmlImportRead, ProfileValuesMatchTheirControls)
{
    SyncXmlImport::Document doc = read({});
    EXPECT_EQ(doc.profile.userName, u"Анна"_s);
    EXPECT_EQ(doc.profile.sexIndex, 1);
    EXPECT_EQ(doc.profile.activity, 3);
    EXPECT_EQ(doc.profile.goal, 2);
    // The edits take a decimal comma.
    EXPECT_EQ(doc.profile.weight, u"70,5"_s);
    EXPECT_EQ(doc.profile.waist, u"80,5"_s);
    // The value is called thigh in the document and hip in the profile.
    EXPECT_EQ(doc.profile.hip, u"55,5"_s);
    EXPECT_EQ(doc.profile.proteins, u"80,5"_s);
    EXPECT_EQ(doc.profile.carbs, u"250,5"_s);
    EXPECT_EQ(doc.profile.kcalLimit, u"1800"_s);
    EXPECT_TRUE(doc.profile.customNorms);
    EXPECT_FALSE(doc.profile.splitMeals);
    EXPECT_TRUE(doc.profile.autoWaterNorm);
    EXPECT_FALSE(doc.mealTimes.has_value());

    // Only "female" in its exact letters; unknown lists and goals name no choice.
    QString info = profileInfo();
    // The replacements rely on the default texts in profileInfo. The line break put into the name
    // comes back as a single space.
    info.replace(u"female"_s, u"FEMALE"_s)
        .replace(u"normal"_s, u"unknown"_s)
        .replace(u"toGainWeight"_s, u"gain"_s)
        .replace(u"<name>Анна</name>"_s, u"<name>А\nБ</name>"_s);
    doc =
        *SyncXmlImport::read(document(u"<time_template time1=\"07:30\" time3=\"12:30\"/>"_s, info));
    // Index 0 is what the export sends as male. Import thus falls back to male for a text it does
    // not know, while the export writes female for an index outside its list.
    EXPECT_EQ(doc.profile.sexIndex, 0);
    EXPECT_EQ(doc.profile.activity, -1);
    EXPECT_EQ(doc.profile.goal, -1);
    EXPECT_EQ(doc.profile.userName, u"А Б"_s);
    // Has to be fatal, because the next lines look into the optional. The missing time2 leaves its
    // slot empty and does not pull time3 forward.
    ASSERT_TRUE(doc.mealTimes.has_value());
    EXPECT_EQ(doc.mealTimes->at(0), u"07:30"_s);
    EXPECT_EQ(doc.mealTimes->at(1), QString());
    EXPECT_EQ(doc.mealTimes->at(2), u"12:30"_s);
}

TEST_F(SyncXmlImportFiles, WritesADayLineByLine)
{
    ASSERT_EQ(write(u"<days>"_s +
                    day(u"08.03.2024"_s,
                        cashaItem + u"<burner_item n=\"Бег\" d=\"30\" ca=\"250\" c0=\"утро\"/>"
                                    u"<water_unit t=\"09:00\" v=\"250\"/>"_s) +
                    u"</days>"_s),
              QString());
    // Decimal points become commas, and the attributes go to fixed fields: counted from 0, the
    // time to 9, the reminder to 11 and the animal mark to 16. After 1%% come casum, w, psum, fsum
    // and csum, after 3%% burn and wasum. The section after 4%%, where old day files had readings,
    // stays empty.
    EXPECT_EQ(
        bytes(u"Анна/08.03.2024.txt"_s),
        utf8Lines({u"X"_s, u"Каша;200;6,2;2;30,1;170;;2,5;;08:00;;1;;;;;1;"_s, u"1%%"_s, u"1200"_s,
                   u"70,5"_s, u"50,5"_s, u"40"_s, u"100,25"_s, u"2%%"_s, u"Бег;30;250;утро"_s,
                   u"3%%"_s, u"300"_s, u"500"_s, u"4%%"_s, u"5%%"_s, u"09:00;250"_s, u"6%%"_s}));
}

TEST_F(SyncXmlImportFiles, ServerTextCannotShiftFieldsOrAddLines)
{
    QString item = cashaItem;
    // A semicolon separates fields and a line break ends a record, so either one inside a text
    // would change how the file is read back. The semicolon becomes a comma, and CR LF becomes one
    // space.
    item.replace(u"n=\"Каша\""_s, u"n=\"Суп; с хлебом\""_s)
        .replace(u"r=\"true\""_s, u"r=\"1\""_s)
        .replace(u" a=\"\""_s, QString())
        .replace(u"c1=\"\""_s, u"c1=\"x&#13;&#10;y\""_s);
    // The day's comment brings a line break followed by 1%%, which on a line of its own would end
    // the meals before the first one.
    ASSERT_EQ(write(u"<days>"_s + day(u"08.03.2024"_s, item, u"a&#13;&#10;1%%"_s) + u"</days>"_s),
              QString());
    const QStringList lines =
        TextFile::loadReadOnly(targets.profileDir + u"08.03.2024.txt"_s).value_or(QStringList());
    // Fifteen is the comment, one meal, 1%%, five sums, 2%%, 3%%, burn and water, 4%%, 5%% and
    // 6%%. One more would mean that a line break got through, and fewer would make the at() calls
    // run past the end.
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines.at(0), u"a 1%%"_s);
    // No reminder for "1", no animal mark without the attribute.
    EXPECT_EQ(lines.at(1), u"Суп, с хлебом;200;6,2;2;30,1;170;;2,5;;08:00;;0;x y;;;;;"_s);
    EXPECT_EQ(lines.at(2), u"1%%"_s);
}

TEST_F(SyncXmlImportFiles, EmptyDaysFollowTheOption)
{
    const QString path = targets.profileDir + u"09.03.2024.txt"_s;
    // The old content shows that a skipped day leaves an existing file as it was, neither emptied
    // nor removed.
    writeBytes(path, "old");
    const QString days = u"<days>"_s + day(u"09.03.2024"_s, {}) + u"</days>"_s;
    ASSERT_EQ(write(days), QString());
    EXPECT_EQ(readBytes(path), QByteArray("old"));

    // The first write relied on the default, which skips. Only this option changes before the
    // second, so the new content is due to it.
    targets.skipEmptyDays = false;
    ASSERT_EQ(write(days), QString());
    EXPECT_EQ(readBytes(path),
              utf8Lines({u"X"_s, u"1%%"_s, u"1200"_s, u"70,5"_s, u"50,5"_s, u"40"_s, u"100,25"_s,
                         u"2%%"_s, u"3%%"_s, u"300"_s, u"500"_s, u"4%%"_s, u"5%%"_s, u"6%%"_s}));
}

TEST_F(SyncXmlImportFiles, CountsEveryDayForTheProgress)
{
    int listed = -1;
    int handled = 0;
    // Progress counts the days in the document, not the files written: 31.02.2024 is no date and
    // the third day has no meals, yet all three are listed and handled.
    targets.daysListed = [&](int count) { listed = count; };
    targets.dayHandled = [&] { ++handled; };
    ASSERT_EQ(write(u"<days>"_s + day(u"08.03.2024"_s, cashaItem) +
                    day(u"31.02.2024"_s, cashaItem) + day(u"10.03.2024"_s, {}) + u"</days>"_s),
              QString());
    EXPECT_EQ(listed, 3);
    EXPECT_EQ(handled, 3);
}

TEST_F(SyncXmlImportFiles, NoPathFromTheServerLeavesItsFolder)
{
    writeBytes(targets.dataRoot + u"keep.txt"_s, "keep");
    // The snapshot covers the folder above the data root too, so a file that landed one level up
    // would show.
    const QMap<QString, QByteArray> before = fileBytesBelow(dir.path());
    // The names fail for different reasons: some contain a slash or backslash, the portion name of
    // two quotes has nothing left without them, 31.02.2024 is not in the calendar, and 8.3.2024
    // lacks its leading zeros.
    const QString bad = u"<products><product id=\"1\" n=\"a/b\" p=\"1\" f=\"1\" c=\"1\" ca=\"1\" "
                        u"mix=\"true\" c0=\"\"/></products>"
                        u"<mixs><mix_item mid=\"1\" n=\"Рис\" w=\"100\"/></mixs>"
                        u"<portions><portprod n=\"../x\"><portion n=\"Штука\" w=\"80\"/></portprod>"
                        u"<portprod n=\"&quot;&quot;\"><portion n=\"Штука\" w=\"80\"/></portprod>"
                        u"</portions>"
                        u"<templates><template n=\"../../evil\"><row t=\"08:00\" n=\"Чай\"/>"
                        u"</template><template n=\"a\\b\"/></templates><days>"_s +
                        day(u"../../x"_s, cashaItem) + day(u"31.02.2024"_s, cashaItem) +
                        day(u"8.3.2024"_s, cashaItem) + u"</days>"_s;
    // Such entries are passed over without an error, so the rest of the document is still handled.
    ASSERT_EQ(write(bad), QString());
    EXPECT_EQ(fileBytesBelow(dir.path()), before);
    // The product itself still merges.
    EXPECT_EQ(userBase.cell(0, 1), u"a/b"_s);
    EXPECT_EQ(userBase.cell(8, 1), u"1"_s);
}

TEST(SyncXmlImportProducts, MergesByExactNameAndAppendsTheRest)
{
    StringGrid base(14);
    QStringList cheese(14);
    cheese[0] = u"Сырник"_s;
    cheese[1] = u"1"_s;
    cheese[8] = u"0"_s;
    QStringList deleted = cheese;
    deleted[13] = u"deleted"_s;
    QStringList other(14);
    other[0] = u"сырник"_s;
    other[13] = u"deleted"_s;
    // Rows 1 and 3 have exactly the same name, the latter marked deleted; between them stands one
    // that differs in the case of its first letter.
    base.setDataRows({cheese, other, deleted});

    // The later Плов brings only p and mix. The attributes it lacks empty the cells for fats,
    // carbohydrates, kcal and GI, while the change -50 and the note from the first Плов stay in
    // the row.
    const SyncXmlImport::Document doc =
        read(u"<products>"
             u"<product id=\"1\" n=\"Сырник\" p=\"11\" f=\"8\" c=\"20\" ca=\"205\" gi=\"\" c0=\"\" "
             u"bar=\"\" mix=\"yes\" del=\"false\"/>"
             u"<product id=\"5\" n=\"Плов\" p=\"5\" f=\"6\" c=\"20.5\" ca=\"150\" gi=\"40\" "
             u"mix=\"true\" "
             u"uv=\"-50\" c0=\"дом\" bar=\"\" del=\"true\"/>"
             u"<product id=\"6\" n=\"\" p=\"1\"/>"
             u"<product id=\"7\" n=\"Плов\" p=\"7\" mix=\"true\"/>"
             u"</products>"_s);
    const QList<SyncXmlImport::Dish> dishes = SyncXmlImport::mergeProducts(doc, base);

    // Header, three old rows and one appended for Плов make five. The product with the empty name
    // adds none.
    ASSERT_EQ(base.RowCount(), 5);
    for (const int r : {1, 3}) {
        EXPECT_EQ(base.row(r).mid(0, 5),
                  (QStringList{u"Сырник"_s, u"11"_s, u"8"_s, u"20"_s, u"205"_s}))
            << r;
        EXPECT_EQ(base.cell(13, r), QString()) << r;
        // "yes" is no dish.
        EXPECT_EQ(base.cell(8, r), u"0"_s) << r;
    }
    // Another letter case is another product, and keeps its mark.
    EXPECT_EQ(base.cell(13, 2), u"deleted"_s);
    // The second "Плов" finds the row the first appended.
    EXPECT_EQ(
        base.row(4),
        (QStringList{
            u"Плов"_s, u"7"_s, {}, {}, {}, {}, {}, {}, u"1"_s, u"-50"_s, u"дом"_s, {}, {}, {}}));
    // The two Плов entries give one dish, with the id and note of the first. That id matters
    // later, because ingredients refer to their dish by it.
    ASSERT_EQ(dishes.size(), 1);
    EXPECT_EQ(dishes.at(0).fileName, u"Плов"_s);
    EXPECT_EQ(dishes.at(0).id, u"5"_s);
    EXPECT_EQ(dishes.at(0).note, u"дом"_s);
}

TEST(SyncXmlImportProducts, AnEmptyBaseTakesTheFirstProductInItsFirstRow)
{
    StringGrid base(14);
    // Leaves no products below the header. The merged one has to land in row 1, with no blank row
    // before it, so the row count ends at 2.
    base.setDataRows({});
    const SyncXmlImport::Document doc =
        read(u"<products><product n=\"Плов\" p=\"5.5\" f=\"6\" c=\"20\" ca=\"150\" gi=\"40\" "
             u"del=\"true\"/></products>"_s);
    // The product has no mix attribute, so it is merged but not returned as a dish.
    EXPECT_TRUE(SyncXmlImport::mergeProducts(doc, base).isEmpty());
    ASSERT_EQ(base.RowCount(), 2);
    EXPECT_EQ(base.row(1).mid(0, 6),
              (QStringList{u"Плов"_s, u"5,5"_s, u"6"_s, u"20"_s, u"150"_s, u"40"_s}));
    // A new row is never marked deleted.
    EXPECT_EQ(base.cell(13, 1), QString());
}

TEST_F(SyncXmlImportFiles, WritesRecipesOfTheDishesWithEachIngredientOnce)
{
    writeBytes(targets.dataRoot + u"recipes/ПЛОВ.txt"_s, "old");
    // An ingredient belongs to the dish whose product id equals its mid. The one for Суп has no
    // name and is dropped, which leaves a recipe with no ingredients that is written all the same.
    // The quotation marks around Плов do not reach the file name.
    ASSERT_EQ(write(u"<products>"
                    u"<product id=\"5\" n=\"«Плов»\" p=\"5\" f=\"6\" c=\"20\" ca=\"150\" gi=\"40\" "
                    u"mix=\"true\" uv=\"-50\" c0=\"дом\" bar=\"\" del=\"true\"/>"
                    u"<product id=\"6\" n=\"Суп\" p=\"1\" f=\"1\" c=\"1\" ca=\"1\" mix=\"true\"/>"
                    u"</products><mixs>"
                    u"<mix_item mid=\"5\" pid=\"101\" cb=\"false\" n=\"Рис\" w=\"100\" p=\"7\" "
                    u"f=\"1\" c=\"78\" ca=\"350\" gi=\"\" xe=\"6.5\" gn=\"\" c0=\"\"/>"
                    u"<mix_item mid=\"6\" n=\"\" w=\"1\"/>"
                    u"<mix_item mid=\"5\" n=\"Соль; крупная\" w=\"2.5\" c0=\"щепоть\"/>"
                    u"</mixs>"_s),
              QString());
    // The file of another letter case is replaced, not doubled.
    EXPECT_FALSE(QFileInfo::exists(targets.dataRoot + u"recipes/Плов.txt"_s));
    // The last field of an ingredient line is the dish's id 5, not the ingredient's pid 101. The
    // dish's note stands between 1%% and 2%%.
    EXPECT_EQ(bytes(u"recipes/ПЛОВ.txt"_s),
              utf8Lines({u"Рис;100;7;1;78;350;;;6,5;;;5"_s, u"Соль, крупная;2,5;;;;;;;;;щепоть;5"_s,
                         u"1%%"_s, u"дом"_s, u"2%%"_s}));
    EXPECT_EQ(bytes(u"recipes/Суп.txt"_s), utf8Lines({u"1%%"_s, QString(), u"2%%"_s}));
}

TEST_F(SyncXmlImportFiles, DishesWithoutMixsWriteNoRecipe)
{
    ASSERT_EQ(write(u"<products><product id=\"5\" n=\"Плов\" p=\"5\" f=\"6\" c=\"20\" ca=\"150\" "
                    u"mix=\"true\"/></products>"_s),
              QString());
    // Without a mixs element not even the folder is created. In the test above the element is
    // there, and Суп gets a file although it has no ingredients.
    EXPECT_FALSE(QFileInfo::exists(targets.dataRoot + u"recipes"_s));
}

TEST_F(SyncXmlImportFiles, ActivitiesPortionsMeasuresAndTemplates)
{
    // Activities and measures are treated differently. The server's activities replace the old
    // list, so Старое disappears from both the file and the list. Measures are merged by name:
    // Стакан stays, Ложка changes from 15 to 18 in its place, and Чашка is added at the end.
    activities = {u"Старое;1;0"_s};
    writeBytes(targets.dataRoot + u"meri.csv"_s, utf8Lines({u"Стакан;250"_s, u"Ложка;15"_s}));
    writeBytes(targets.dataRoot + u"porcii/ЯБЛОКО.csv"_s, "old");
    int templatesWritten = 0;
    targets.templateWritten = [&] { ++templatesWritten; };
    ASSERT_EQ(
        write(u"<user_burns><burn id=\"0\" n=\"Йога\" kgchas=\"3.5\"/></user_burns>"
              u"<portions><portprod n=\"&quot;Яблоко&quot;\" id=\"3\" cb=\"true\">"
              u"<portion n=\"Штука\" w=\"80\"/><portion n=\"Половина\" w=\"40.5\"/>"
              u"</portprod></portions>"
              u"<measuries><measure n=\"Ложка\" w=\"18\"/><measure n=\"Чашка\" w=\"300.5\"/>"
              u"</measuries><templates><template n=\"Завтрак\">"
              u"<row t=\"08:00\" n=\"Каша\" id=\"-1\" cb=\"true\" w=\"200\" p=\"6.2\" f=\"2\" "
              u"c=\"30.1\" ca=\"170\" xe=\"2.5\" gn=\"6\" gi=\"40.5\" c0=\"к\" c1=\"1\" c2=\"\" "
              u"c3=\"3\" r=\"true\"/>"
              u"<row t=\"09:00\" n=\"Чай\" w=\"200\" r=\"false\"/>"
              u"</template><template n=\"Пусто\"/></templates>"_s),
        QString());
    EXPECT_EQ(bytes(u"userburn.csv"_s), utf8Lines({u"Йога;3,5"_s}));
    EXPECT_EQ(activities, QStringList{u"Йога;3,5"_s});
    EXPECT_EQ(bytes(u"porcii/ЯБЛОКО.csv"_s), utf8Lines({u"Штука;80"_s, u"Половина;40,5"_s}));
    EXPECT_EQ(bytes(u"meri.csv"_s), utf8Lines({u"Стакан;250"_s, u"Ложка;18"_s, u"Чашка;300,5"_s}));
    EXPECT_EQ(measures, (QStringList{u"Стакан;250"_s, u"Ложка;18"_s, u"Чашка;300,5"_s}));
    // The GI 40.5 is expected with its point, the other fractions with a comma. Attributes that
    // the second row lacks leave empty fields, so the later ones keep their positions, and a false
    // reminder becomes 0.
    EXPECT_EQ(bytes(u"Анна/template/Завтрак.csv"_s),
              utf8Lines({u"08:00;Каша;200;6,2;2;30,1;170;40.5;2,5;6;;к;1;1;;3;"_s,
                         u"09:00;Чай;200;;;;;;;;;;0;;;;"_s}));
    // A template without rows still gets a file, holding nothing but the byte order mark, and
    // counts as written.
    EXPECT_EQ(bytes(u"Анна/template/Пусто.csv"_s), QByteArray("\xEF\xBB\xBF"));
    EXPECT_EQ(templatesWritten, 2);
}

TEST_F(SyncXmlImportFiles, ADamagedMeasuresFileIsKeptBesideItselfBeforeTheMergeWritesIt)
{
    const QString path = targets.dataRoot + u"meri.csv"_s;
    // 0xD1 opens a two-byte UTF-8 character, and the semicolon after it cannot be its second byte,
    // so the file cannot be decoded in full.
    const QByteArray damaged = "\xEF\xBB\xBF" + u"Стакан;250\r\n"_s.toUtf8() + "\xD1;15\r\n";
    writeBytes(path, damaged);
    QStringList told;
    targets.tell = [&told](const QString &message) { told << message; };
    ASSERT_EQ(write(u"<measuries><measure n=\"Чашка\" w=\"300\"/></measuries>"_s), QString());
    // The user is told once, with the path of the file and of the copy, and the write itself still
    // succeeds.
    EXPECT_EQ(told,
              QStringList{u"Файл %1 прочитан не полностью: часть его данных повреждена.\nФайл "
                          "в прежнем виде сохранён как %1.damaged."_s.arg(path)});
    EXPECT_EQ(readBytes(path + u".damaged"_s), damaged);
    EXPECT_TRUE(readBytes(path).contains(u"Чашка;300"_s.toUtf8()));

    // Damaged again, with no room for another copy: the file is never merged into.
    const QByteArray again = damaged + "\xD1\r\n";
    // These bytes differ from the first damaged content, so the copy kept earlier does not hold
    // them.
    writeBytes(path, again);
    told.clear();
    // Makes TextFile act as if the disk were full. The setting is not tied to this fixture, so it
    // is taken back right after the write, before a check can leave the test.
    TextFile::setSpaceLeft(0);
    const QString error = write(u"<measuries><measure n=\"Ложка\" w=\"18\"/></measuries>"_s);
    TextFile::setSpaceLeft(std::nullopt);
    EXPECT_TRUE(error.endsWith(u"При сохранении этот файл не будет перезаписан."_s))
        << error.toStdString();
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(readBytes(path), again);
}

TEST_F(SyncXmlImportFiles, AFailedWriteStopsWhereItFailed)
{
    // A folder where the measures file goes: the measures fail, templates and days never come.
    QDir().mkpath(targets.dataRoot + u"meri.csv"_s);
    const QString error = write(u"<user_burns><burn n=\"Йога\" kgchas=\"3.5\"/></user_burns>"
                                u"<measuries><measure n=\"Ложка\" w=\"18\"/></measuries>"
                                u"<templates><template n=\"Завтрак\"/></templates><days>"_s +
                                day(u"08.03.2024"_s, cashaItem) + u"</days>"_s);
    EXPECT_FALSE(error.isEmpty());
    // Nothing is rolled back: the activities were written before the measures failed, and their
    // file stays.
    EXPECT_TRUE(QFileInfo::exists(targets.dataRoot + u"userburn.csv"_s));
    EXPECT_FALSE(QFileInfo::exists(targets.profileDir + u"template"_s));
    EXPECT_FALSE(QFileInfo::exists(targets.profileDir + u"08.03.2024.txt"_s));
}
