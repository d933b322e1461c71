/*
 * Checks the import of a synchronization document into an open profile: what it takes over, what
 * it leaves alone and how it stops. Helpers build a document from a profile block and a piece of
 * content and hand it to parseSyncXML as a file; the tests then read the controls, the product
 * grid and the files on disk. A failed write has to end the import at that point, with one error
 * dialog. The last test exports a filled profile, imports the document into a fresh one and
 * exports again, expecting the same document and the same files.
 */
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/TForm32.h"
#include "nutrition/TForm7.h"
#include "online/TForm18.h"
#include "online/TForm34.h"
#include "online/core/SyncXmlExport.h"
#include "shell/ProfilePage.h"
#include "shell/SyncProfileAdapter.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QDate today(2026, 12, 16); // the harness's today

// Builds a profile block that is complete by default. A change replaces the value of a listed name
// and has no effect for other names; skip leaves one element out, which is enough for the import
// to refuse the document. Values go in as they are, so they must not hold characters that XML
// reserves.
QString profileInfo(const QList<std::pair<QString, QString>> &changes = {},
                    const QString &skip = {})
{
    QList<std::pair<QString, QString>> values = {{u"name"_s, u"Анна"_s},
                                                 {u"sex"_s, u"female"_s},
                                                 {u"age"_s, u"30"_s},
                                                 {u"height"_s, u"170"_s},
                                                 {u"weight"_s, u"70.5"_s},
                                                 {u"activity"_s, u"normal"_s},
                                                 {u"target"_s, u"60"_s},
                                                 {u"targetType"_s, u"satisfied"_s},
                                                 {u"waist"_s, u"80"_s},
                                                 {u"neck"_s, u"35"_s},
                                                 {u"thigh"_s, u"55"_s},
                                                 {u"proteins"_s, u"80"_s},
                                                 {u"fats"_s, u"60"_s},
                                                 {u"carbohydrates"_s, u"250"_s},
                                                 {u"caloriesLimit"_s, u"1800"_s},
                                                 {u"waterNorm"_s, u"2000"_s},
                                                 {u"proteinsPart"_s, u"30"_s},
                                                 {u"fatsPart"_s, u"20"_s},
                                                 {u"carbohydratesPart"_s, u"50"_s},
                                                 {u"customPFC"_s, u"false"_s},
                                                 {u"splitMeals"_s, u"false"_s},
                                                 {u"mealsGap"_s, u"30"_s},
                                                 {u"caloriesLimitAuto"_s, u"false"_s},
                                                 {u"waterNormAuto"_s, u"false"_s}};
    QString xml = u"<profile_info>"_s;
    for (auto &[name, value] : values) {
        for (const auto &change : changes) {
            if (change.first == name)
                value = change.second;
        }
        // The two-argument arg fills all places in one pass, so a percent sign inside a value
        // stays as it is.
        if (name != skip)
            xml += u"<%1>%2</%1>"_s.arg(name, value);
    }
    return xml + u"</profile_info>"_s;
}

// The profile block comes before the content. The profile named here is not the one that is open,
// Анна, and the tests expect the data to land in the open one. The content is inserted without
// escaping and may be empty.
QByteArray document(const QString &content, const QString &info = profileInfo())
{
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<package version=\"460\">"
            u"<profile name=\"Другой\">"_s +
            info + content + u"</profile></package>"_s)
        .toUtf8();
}

// The time is kept along with the bytes, so that a file rewritten with the same content counts as
// changed too.
struct FileState {
    QByteArray bytes;
    QDateTime modified;
    bool operator==(const FileState &) const = default;
};

// Takes in hidden files and all subfolders, keyed by path, so comparing two results shows a file
// added, removed or changed. Folders without files do not show.
QMap<QString, FileState> tree(const QString &root)
{
    QMap<QString, FileState> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, {readBytes(path), QFileInfo(path).lastModified()});
    }
    return files;
}

// A row of the user's products with 14 cells. Fat and carbohydrates are fixed at 1 and 2, cell 8
// marks a dish made from a recipe, and cell 13 holds the word deleted for a removed product. Cells
// that are not set stay empty.
QStringList userRow(const QString &name, const QString &p, const QString &kcal,
                    const QString &mix = {}, const QString &deleted = {})
{
    QStringList row(14);
    row[0] = name;
    row[1] = p;
    row[2] = u"1"_s;
    row[3] = u"2"_s;
    row[4] = kcal;
    row[8] = mix;
    row[13] = deleted;
    return row;
}

// Each test starts with the profile Анна open on a fixed day and imports into it.
class SyncImportWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { h.openProfile(u"Анна"_s, today); }

    TForm1 *form1() const { return h.form1(); }
    QString profileDir() const { return h.dataRoot() + u"Анна/"_s; }
    // Writes the document into the data folder and returns what parseSyncXML returns: false when
    // the document was refused or a write stopped the import.
    bool import(const QByteArray &bytes) const
    {
        const QString path = h.dataRoot() + u"data/sync.xml"_s;
        writeBytes(path, bytes);
        return form1()->parseSyncXML(path);
    }

    Harness h;
};

} // namespace

// A refused document must leave the disk and the form as they were, down to the file times. The
// files and the weight set up first are ones the content below would touch, so a partial import
// would show.
TEST_F(SyncImportWindowTest, RefusedDocumentsChangeNothing)
{
    writeBytes(h.dataRoot() + u"userbase.csv"_s, "Омлет;9,6;15,4;1,9;184;;1;;;;;;\r\n");
    writeBytes(profileDir() + u"08.03.2024.txt"_s, "old day");
    writeBytes(h.dataRoot() + u"meri.csv"_s, "Ложка;15\r\n");
    form1()->profile->ves->setText(u"64,5"_s);
    // Read back from the control, so the comparison does not depend on how it shows the number.
    const QString before = form1()->profile->ves->text();
    // The weight is among the first values and the content comes last. Cut in half, the document
    // still holds the whole weight element, so an import that applied values while reading would
    // turn 64,5 into 80.
    const QByteArray whole =
        document(u"<products><product n=\"Сыр\" p=\"1\" f=\"1\" c=\"1\" ca=\"1\"/></products>"
                 u"<measuries><measure n=\"Ложка\" w=\"18\"/></measuries><days>"
                 u"<day date=\"08.03.2024\" c0=\"\"><eating_item n=\"Чай\"/></day></days>"_s,
                 profileInfo({{u"weight"_s, u"80"_s}}));
    // The last case is well formed and lacks a single profile value. That alone refuses all of it,
    // the measure included.
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"a page", u"<html><body>Ошибка</body></html>"_s.toUtf8()},
        {"cut in half", whole.left(whole.size() / 2)},
        {"no waterNormAuto", document(u"<measuries><measure n=\"Ложка\" w=\"18\"/></measuries>"_s,
                                      profileInfo({{u"weight"_s, u"80"_s}}, u"waterNormAuto"_s))},
    };
    for (const auto &c : cases) {
        // Lies outside the data folder, so that writing the document does not itself show up
        // between the two trees.
        const QString path = h.root() + u"/sync.xml"_s;
        writeBytes(path, c.bytes);
        const QMap<QString, FileState> files = tree(h.dataRoot());
        DialogService::queue(DialogService::Answer::ok());
        EXPECT_FALSE(form1()->parseSyncXML(path)) << c.what;
        // The list grows from case to case, so the last entry is the one that belongs to this
        // document.
        const QList<DialogService::Request> requests = DialogService::requests();
        ASSERT_FALSE(requests.isEmpty()) << c.what;
        EXPECT_EQ(requests.last().kind, DialogService::Kind::Information) << c.what;
        EXPECT_EQ(requests.last().text, u"Документ пуст. Действие отменено."_s) << c.what;
        EXPECT_EQ(tree(h.dataRoot()), files) << c.what;
        EXPECT_EQ(form1()->profile->ves->text(), before) << c.what;
    }
}

// The controls are first set to other values than the expected ones where the document should
// change them. FEMALE in capitals still selects index 0, and an unknown activity leaves the choice
// at 4. The weight 70.5 is shown with a decimal comma but is the number 70.5 in the state.
TEST_F(SyncImportWindowTest, ProfileValuesGoThroughTheirControls)
{
    ProfilePage *page = form1()->profile;
    page->sComboBox1->setCurrentIndex(1);
    page->sComboBox4->setCurrentIndex(4);
    page->sRadioButton1->setChecked(true);
    import(document({}, profileInfo({{u"sex"_s, u"FEMALE"_s},
                                     {u"activity"_s, u"unknown"_s},
                                     {u"targetType"_s, u"toGainWeight"_s},
                                     {u"weight"_s, u"70.5"_s},
                                     { u"customPFC"_s,
                                       u"true"_s }})));
    EXPECT_EQ(page->sComboBox1->currentIndex(), 0);
    EXPECT_EQ(page->sComboBox4->currentIndex(), 4);
    EXPECT_TRUE(page->sRadioButton3->isChecked());
    EXPECT_FALSE(page->sRadioButton1->isChecked());
    EXPECT_EQ(page->ves->text(), u"70,5"_s);
    EXPECT_DOUBLE_EQ(form1()->state().bodyWeight, 70.5);
    // One value, customPFC, has to reach both the state and the check box in the other window.
    EXPECT_TRUE(form1()->state().customNorms);
    EXPECT_TRUE(h.forms().form7->sCheckBox2->isChecked());
    // The goal weight is not taken.
    EXPECT_NE(page->sEdit10->text(), u"60"_s);
}

// Both options start switched on and the document switches them off; the limit of 1800 then stands
// in the edit and is the maximum of the gauge. Two of the six meal times differ from the file
// written first: the third goes from 13:00 to 12:30, the sixth from 20:30 to 21:00.
TEST_F(SyncImportWindowTest, LimitOptionsAndMealTimesShowAtOnce)
{
    form1()->profile->sCheckBox6->setChecked(true);
    h.forms().form21->sCheckBox15->setChecked(true);
    TextFile::writeLines(profileDir() + u"times.ini"_s,
                         {u"07:00"_s, u"10:00"_s, u"13:00"_s, u"16:00"_s, u"19:00"_s, u"20:30"_s});
    import(document(u"<time_template time1=\"07:00\" time2=\"10:00\" time3=\"12:30\" "
                    u"time4=\"16:00\" time5=\"19:00\" time6=\"21:00\"/>"_s));
    EXPECT_EQ(form1()->profile->sEdit3->text(), u"1800"_s);
    EXPECT_EQ(form1()->meals->sGauge1->maximum(), 1800);
    EXPECT_FALSE(form1()->profile->sCheckBox6->isChecked());
    EXPECT_FALSE(h.forms().form21->sCheckBox15->isChecked());
    TForm32 *form32 = h.forms().form32;
    EXPECT_EQ(form32->findChild<QTimeEdit *>(u"sTimePicker3"_s)->time(), QTime(12, 30));
    // A file that cannot be read gives an empty list, and the size check then ends the test before
    // a line is taken by index.
    const QStringList times =
        TextFile::loadReadOnly(profileDir() + u"times.ini"_s).value_or(QStringList());
    ASSERT_EQ(times.size(), 6);
    EXPECT_EQ(times.at(2), u"12:30"_s);
    EXPECT_EQ(times.at(5), u"21:00"_s);
    // Shown again, the window reads its file: the imported times stay.
    form32->show();
    EXPECT_EQ(form32->pickers.at(2)->time(), QTime(12, 30));
    form32->close();
}

// Products are matched by name. Сырник stands in the grid twice, once marked deleted, and both
// rows take the new values and lose the mark. Омлет is not in the document and stays deleted, Блин
// is updated in place, and Плов is new and goes to the end.
TEST_F(SyncImportWindowTest, ProductsMergeIntoTheSavedUserBase)
{
    // The base as it was before the import; it has to turn up unchanged in copy_userbase.csv.
    const QByteArray old = "Сырник;1;1;2;100;;0;;;;;;\r\n";
    writeBytes(h.dataRoot() + u"userbase.csv"_s, old);
    StringGrid *user = form1()->products->StringGrid4;
    user->setDataRows({userRow(u"Сырник"_s, u"1"_s, u"100"_s, u"0"_s),
                       userRow(u"Омлет"_s, u"9"_s, u"184"_s, {}, u"deleted"_s),
                       userRow(u"Сырник"_s, u"1"_s, u"100"_s, u"0"_s, u"deleted"_s),
                       userRow(u"Блин"_s, u"6"_s, u"230"_s, u"0"_s)});
    // Just the word true makes a dish: mix="yes" leaves Блин at 0, mix="true" gives Плов a 1. The
    // del value is not taken over, so Плов arrives without the deleted mark although its del is
    // true.
    EXPECT_TRUE(import(document(
        u"<products>"
        u"<product id=\"1\" n=\"Сырник\" p=\"11\" f=\"8\" c=\"20\" ca=\"205\" gi=\"\" c0=\"\" "
        u"bar=\"\" del=\"false\"/>"
        u"<product id=\"4\" n=\"Блин\" p=\"6\" f=\"1\" c=\"2\" ca=\"230\" mix=\"yes\"/>"
        u"<product id=\"5\" n=\"Плов\" p=\"5\" f=\"6\" c=\"20\" ca=\"150\" gi=\"40\" mix=\"true\" "
        u"uv=\"-50\" c0=\"дом\" bar=\"\" del=\"true\"/>"
        u"</products><mixs>"
        u"<mix_item mid=\"5\" pid=\"101\" cb=\"false\" n=\"Рис\" w=\"100\" p=\"7\" f=\"1\" "
        u"c=\"78\" "
        u"ca=\"350\" gi=\"\" xe=\"6.5\" gn=\"\" c0=\"\"/></mixs>"_s)));

    // The header, the four rows from before and Плов make 6.
    ASSERT_EQ(user->RowCount(), 6);
    for (const int r : {1, 3}) {
        EXPECT_EQ(user->row(r).mid(1, 4), (QStringList{u"11"_s, u"8"_s, u"20"_s, u"205"_s})) << r;
        EXPECT_EQ(user->cell(13, r), QString()) << r;
    }
    EXPECT_EQ(user->cell(13, 2), u"deleted"_s);
    EXPECT_EQ(user->cell(8, 4), u"0"_s);
    EXPECT_EQ(user->cell(0, 5), u"Плов"_s);
    EXPECT_EQ(user->cell(8, 5), u"1"_s);
    EXPECT_EQ(user->cell(9, 5), u"-50"_s);
    EXPECT_EQ(user->cell(10, 5), u"дом"_s);
    EXPECT_EQ(user->cell(13, 5), QString());

    EXPECT_EQ(readBytes(h.dataRoot() + u"copy_userbase.csv"_s), old);
    const QStringList saved =
        TextFile::loadReadOnly(h.dataRoot() + u"userbase.csv"_s).value_or(QStringList());
    // The header is not saved but the row marked deleted is, which makes five lines in the order
    // of the grid.
    ASSERT_EQ(saved.size(), 5);
    EXPECT_TRUE(saved.at(0).startsWith(u"Сырник;11;8;20;205;"_s)) << saved.at(0).toStdString();
    EXPECT_TRUE(saved.at(4).startsWith(u"Плов;5;6;20;150;40;"_s)) << saved.at(4).toStdString();
    EXPECT_FALSE(form1()->state().userBaseModified);
    // The ingredient finds its dish through mid 5, the id of Плов in the document, and the file is
    // named after the dish. The 6.5 gets a decimal comma, and the product's comment goes into the
    // section after 1%%.
    EXPECT_EQ(readBytes(h.dataRoot() + u"recipes/Плов.txt"_s),
              "\xEF\xBB\xBF"
              "Рис;100;7;1;78;350;;;6,5;;;5\r\n1%%\r\nдом\r\n2%%\r\n");
    // Блин did not count as a dish, so no recipe is written for it.
    EXPECT_FALSE(QFileInfo::exists(h.dataRoot() + u"recipes/Блин.txt"_s));
}

// The document holds a day with food, an empty day and a date that does not exist. With the option
// on, the empty day leaves the file that is there alone; with it off, the file is replaced. The
// impossible date gives no file, and the import still succeeds.
TEST_F(SyncImportWindowTest, DaysMoveTheProgressBarAndFollowTheEmptyDaysOption)
{
    const QString emptyDay = profileDir() + u"09.03.2024.txt"_s;
    writeBytes(emptyDay, "old");
    const QByteArray doc = document(
        u"<days><day date=\"08.03.2024\" c0=\"\" casum=\"1\"><eating_item n=\"Чай\" w=\"200\"/>"
        u"</day><day date=\"09.03.2024\" c0=\"\"/><day date=\"31.02.2024\" c0=\"\"/></days>"_s);
    EXPECT_TRUE(import(doc));
    EXPECT_TRUE(QFileInfo::exists(profileDir() + u"08.03.2024.txt"_s));
    EXPECT_EQ(readBytes(emptyDay), QByteArray("old"));
    QProgressBar *bar = h.forms().form34->sProgressBar1;
    // The bar counts the days gone through, not the files written: it reaches 3 although two of
    // the three days wrote nothing.
    EXPECT_EQ(bar->maximum(), 3);
    EXPECT_EQ(bar->value(), 3);

    h.forms().form18->sCheckBox2->setChecked(false);
    import(doc);
    EXPECT_NE(readBytes(emptyDay), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(profileDir() + u"31.02.2024.txt"_s));
}

TEST_F(SyncImportWindowTest, AFailedUserBaseSaveStopsTheImport)
{
    // A folder in the backup's place: the base is not replaced, and nothing after it is written.
    writeBytes(h.dataRoot() + u"userbase.csv"_s, "Омлет;9,6;15,4;1,9;184;;1;;;;;;\r\n");
    QDir().mkpath(h.dataRoot() + u"copy_userbase.csv"_s);
    DialogService::queue(DialogService::Answer::ok());
    EXPECT_FALSE(import(
        document(u"<products><product n=\"Сыр\" p=\"1\" f=\"1\" c=\"1\" ca=\"1\"/></products>"
                 u"<measuries><measure n=\"Ложка\" w=\"18\"/></measuries>"_s)));
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Error);
    // Measures are written after the products, so their missing file shows that the import ended
    // at the failed save.
    EXPECT_FALSE(QFileInfo::exists(h.dataRoot() + u"meri.csv"_s));
    // The backup has to succeed before the base is touched; here it cannot be made, and the old
    // bytes stay.
    EXPECT_EQ(readBytes(h.dataRoot() + u"userbase.csv"_s),
              QByteArray("Омлет;9,6;15,4;1,9;184;;1;;;;;;\r\n"));
}

// A failed write must return false and show exactly one error dialog. Each document holds just the
// section under test, so the write that fails is the one the folder blocks.
TEST_F(SyncImportWindowTest, AWriteThatFailsStopsTheImportAndSaysItDidNotComplete)
{
    const struct {
        const char *what;
        const char16_t *blocked; // a folder in this file's place, below the profile
        QString content;
    } cases[] = {
        {"meal times", u"times.ini",
         u"<time_template time1=\"07:00\" time2=\"10:00\" time3=\"12:30\" time4=\"16:00\" "
         u"time5=\"19:00\" time6=\"21:00\"/>"_s},
        {"a day", u"09.03.2024.txt",
         u"<days><day date=\"08.03.2024\" c0=\"\"><eating_item n=\"Чай\"/></day>"
         u"<day date=\"09.03.2024\" c0=\"\"><eating_item n=\"Чай\"/></day>"
         u"<day date=\"10.03.2024\" c0=\"\"><eating_item n=\"Чай\"/></day></days>"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString blocked = profileDir() + QString::fromUtf16(c.blocked);
        QDir().mkpath(blocked);
        // Dialogs of the earlier case are still in the record, so new ones are counted from here.
        const qsizetype earlier = DialogService::requests().size();
        DialogService::queue(DialogService::Answer::ok());
        EXPECT_FALSE(import(document(c.content)));
        ASSERT_EQ(DialogService::requests().size(), earlier + 1);
        EXPECT_EQ(DialogService::requests().last().kind, DialogService::Kind::Error);
        QDir(blocked).removeRecursively();
    }
    // Stopped at the day that failed: the one before it is written, the one after is not.
    EXPECT_TRUE(QFileInfo::exists(profileDir() + u"08.03.2024.txt"_s));
    EXPECT_FALSE(QFileInfo::exists(profileDir() + u"10.03.2024.txt"_s));
}

namespace {

// What a round trip compares: the document and the files the import writes.
struct Snapshot {
    QByteArray document;
    // Keyed by the path below the data folder, so that the results of two harnesses can be
    // compared.
    QMap<QString, QByteArray> files;
};

// Exports the open profile and gathers the files to compare. With fill set it first puts data into
// the controls, the grid and the files; without it, it exports the profile as it stands, which
// after an import shows what the import brought. A failed write is reported by the helper but does
// not end the function.
Snapshot exportProfile(Harness &h, bool fill)
{
    TForm1 *form1 = h.form1();
    const QString root = h.dataRoot();
    const QString dir = root + u"Анна/"_s;
    const auto write = [](const QString &path, const QStringList &lines) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_EQ(TextFile::writeLines(path, lines), QString());
    };
    if (fill) {
        // Reads the present values, changes the ones listed and writes the whole set back, so
        // fields not named here keep what they had.
        SyncProfileAdapter adapter(*form1);
        SyncProfileInfo values = adapter.read();
        values.userName = u"Анна"_s;
        values.sexIndex = 1;
        values.age = u"30"_s;
        values.height = u"170"_s;
        values.weight = u"62,5"_s;
        values.activity = 3;
        values.goal = 0;
        values.waist = u"70,5"_s;
        values.neck = u"32"_s;
        values.hip = u"55"_s;
        values.kcalLimit = u"1800"_s;
        values.waterNorm = u"2100"_s;
        values.autoKcalLimit = false;
        values.autoWaterNorm = false;
        values.customNorms = false;
        values.mealsGap = u"45"_s;
        adapter.write(values);
        // The import does not take the goal weight, so a value left here could stand in the first
        // document and be missing from the second.
        form1->profile->sEdit10->clear();

        StringGrid *user = form1->products->StringGrid4;
        // The dish needs two cells that userRow leaves empty, 9 and 10, which the document carries
        // as uv and c0.
        QStringList dish = userRow(u"Плов"_s, u"5,5"_s, u"150"_s, u"1"_s);
        dish[9] = u"-50"_s;
        dish[10] = u"дом"_s;
        user->setDataRows(
            {userRow(u"Яблоко"_s, u"0,4"_s, u"47"_s), dish, userRow(u"Рис"_s, u"7"_s, u"350"_s)});
        // The recipe belongs to the dish by its file name. Плов is the second row of the grid, and
        // its ingredient is expected under mid 2 in the document.
        write(root + u"recipes/Плов.txt"_s,
              {u"Рис;100;7;1;78;350;;;6,5;;;"_s, u"1%%"_s, u"дом"_s, u"2%%"_s});
        write(root + u"userburn.csv"_s, {u"Йога;3,5"_s});
        // The profile is open already, so the list in memory is set along with the file.
        form1->state().userActivities = {u"Йога;3,5"_s};
        write(root + u"porcii/Яблоко.csv"_s, {u"Штука;80"_s, u"Половина;40"_s});
        write(root + u"meri.csv"_s, {u"Стакан;250"_s, u"Ложка;18"_s});
        write(dir + u"template/Завтрак.csv"_s,
              {u"08:00;Каша;200;6,2;2;30,1;170;40;2,5;6;;к;1;1;;3;"_s,
               u"09:00;Яблоко;150;0,6;0,6;14,7;70;;1,2;;;;0;;;;"_s});
        // A full day. The totals after 1%% add up the two foods: 170 + 70 = 240, 6,2 + 0,6 = 6,8,
        // 2 + 0,6 = 2,6 and 30,1 + 14,7 = 44,8. The 62,5 among them equals the body weight set
        // above.
        write(dir + u"08.12.2026.txt"_s,
              {u"Комментарий"_s, u"Каша;200;6,2;2;30,1;170;;2,5;;08:00;;1;;;;;1;"_s,
               u"Яблоко;150;0,6;0,6;14,7;70;3,5;1,2;35;10:00;сладкое;0;a;b;c;;;"_s, u"1%%"_s,
               u"240"_s, u"62,5"_s, u"6,8"_s, u"2,6"_s, u"44,8"_s, u"2%%"_s, u"Йога;30;250;утро"_s,
               u"3%%"_s, u"250"_s, u"250"_s, u"4%%"_s, u"5%%"_s, u"09:00;250"_s, u"6%%"_s});
        // A sparse day: no comment, no activity, no water, and an empty line where the full day
        // has 62,5. Empty values have to survive the trip as well.
        write(dir + u"09.12.2026.txt"_s,
              {QString(), u"Каша;100;3,1;1;15,05;85;;1,25;;08:00;;0;;;;;;"_s, u"1%%"_s, u"85"_s,
               QString(), u"3,1"_s, u"1"_s, u"15,05"_s, u"2%%"_s, u"3%%"_s, u"0"_s, u"0"_s,
               u"4%%"_s, u"5%%"_s, u"6%%"_s});
        // The template file was written after the profile was opened, so it has to be loaded
        // before the export.
        form1->loadTemplate();
    }
    Snapshot snapshot;
    const QString path = root + u"data/sync.xml"_s;
    QDir().mkpath(root + u"data"_s);
    EXPECT_EQ(form1->genSyncXML(path, 0), QString());
    snapshot.document = readBytes(path);
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = file.mid(root.size());
        // A day file lies directly in the profile folder: Анна/08.12.2026.txt has one slash, a
        // file in a subfolder has two. Recipe files are not compared, as the import fills the last
        // cell of an ingredient line that the line written above leaves empty; their content is
        // compared through the document.
        if (relative.startsWith(u"Анна/template/"_s) || relative.startsWith(u"porcii/"_s) ||
            relative == u"meri.csv"_s || relative == u"userburn.csv"_s ||
            (relative.startsWith(u"Анна/"_s) && relative.count(u'/') == 1 &&
             relative.endsWith(u".txt"_s)))
            snapshot.files.insert(relative, readBytes(file));
    }
    return snapshot;
}

} // namespace

// Comparing the two documents alone would miss a value that the export leaves out, since it would
// be absent from both. The files catch that: they hold what was written by hand on one side and by
// the import on the other.
TEST(SyncImportRoundTrip, AnImportedProfileExportsTheSameDocument)
{
    Snapshot first;
    {
        // Has a block of its own, so the first program is gone before the second one starts, while
        // the snapshot outlives it.
        Harness a;
        a.openProfile(u"Анна"_s, today);
        first = exportProfile(a, true);
    }
    // Makes sure the first document holds these sections; otherwise two poor documents could match
    // and prove little.
    ASSERT_TRUE(first.document.contains("<template n=\"Завтрак\">"));
    ASSERT_TRUE(first.document.contains("<mix_item mid=\"2\""));
    ASSERT_TRUE(first.document.contains("<burner_item n=\"Йога\""));
    ASSERT_TRUE(first.document.contains("<portprod n=\"Яблоко\""));

    Harness b;
    b.openProfile(u"Анна"_s, today);
    const QString path = b.root() + u"/sync.xml"_s;
    writeBytes(path, first.document);
    b.form1()->parseSyncXML(path);
    // Brings the imported templates in from disk, for the second export to find them.
    b.form1()->loadTemplate();
    const Snapshot second = exportProfile(b, false);

    EXPECT_EQ(QString::fromUtf8(second.document), QString::fromUtf8(first.document));
    // The keys come sorted, so the order in which the folders are walked does not matter. This
    // check also catches surplus files, which the loop below would pass over because it goes
    // through the first set.
    EXPECT_EQ(second.files.keys(), first.files.keys());
    for (auto it = first.files.cbegin(); it != first.files.cend(); ++it)
        EXPECT_EQ(second.files.value(it.key()), it.value()) << it.key().toStdString();
}
