/*
 * Checks how the products tab loads the built-in general base and the user's own base into two
 * grids, and how the user's base is saved again. Apart from the test of headers and columns, each
 * test prepares files, packed bases, settings or state, calls loadbase() and compares the grids,
 * the lists in AppState or the progress bar. The preparation must come before that call, which
 * reads the sources anew. Products that are deleted or cannot be shown still matter, because a
 * save has to keep them.
 */
#include "nutrition/ProductsPage.h"

#include "app/TForm35.h"
#include "app/core/StringGrid.h"
#include "app/format/BasePacker.h"
#include "app/format/BuiltInBases.h"
#include "app/widgets/StringGridView.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Builds the exact byte form the page saves: a UTF-8 byte order mark, then CR LF after each line
// including the last. It serves both for input files and for expected contents; an empty list
// gives the mark alone.
QByteArray crlfFile(const QStringList &lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &l : lines)
        bytes += l.toUtf8() + "\r\n";
    return bytes;
}

// A file that cannot be opened gives an empty array, just as an empty file does, so it should be
// compared with bytes that are not empty.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ProductsTab : public ::testing::Test
{
protected:
    // The fixed date keeps the tests independent of the day they run on.
    void SetUp() override { h.openProfile(QStringLiteral("Анна"), QDate(2024, 3, 7)); }

    ProductsPage *page() const { return h.form1()->products; }
    StringGrid &general() const { return *page()->StringGrid1; }
    StringGrid &user() const { return *page()->StringGrid4; }
    // Returns the live settings, so a change takes effect with the next loadbase() or
    // applyExtraColumn().
    ProfileSettings &settings() const { return h.form1()->state().settings; }

    // The packed bases tests load in place of the shipped ones.
    void setBases(const QStringList &russian, const QStringList &english = {})
    {
        const QByteArray ru = BasePacker::pack(russian.join(u'\n').toUtf8(), 9).packed;
        // Without a second argument this packs an empty text, which makes an English base with no
        // records.
        const QByteArray en = BasePacker::pack(english.join(u'\n').toUtf8(), 9).packed;
        // The arrays are captured by value because the function outlives this call. A name other
        // than the two bases gets an empty array.
        BuiltInBases::setSource([ru, en](const QString &name) {
            return name == BuiltInBases::russian()   ? ru
                   : name == BuiltInBases::english() ? en
                                                     : QByteArray();
        });
    }

    void writeFile(const QString &relative, const QStringList &lines)
    {
        const QString path = h.dataRoot() + relative;
        // Opening a file for writing does not create its folders, so those of paths such as
        // recipes/ are made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper,
        // not the calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(crlfFile(lines));
    }

    Harness h;
};

} // namespace

TEST_F(ProductsTab, TabShowsBothGridsWithTheirHeadersAndHiddenColumns)
{
    EXPECT_EQ(h.form1()->sPageControl1->widget(3), page());
    EXPECT_EQ(h.form1()->sPageControl1->tabText(3), QStringLiteral("Продукты"));
    EXPECT_EQ(general().ColCount(), 11);
    EXPECT_EQ(user().ColCount(), 14);
    EXPECT_EQ(
        general().row(0).mid(0, 6),
        QStringList({QStringLiteral("Название"), QStringLiteral("Белки"), QStringLiteral("Жиры"),
                     QStringLiteral("Углеводы"), QStringLiteral("ккал"), QStringLiteral("ГИ")}));
    // The two grids share their first six captions; after those the column numbers differ.
    EXPECT_EQ(user().row(0).mid(0, 6), general().row(0).mid(0, 6));
    EXPECT_EQ(
        user().row(0).mid(8, 3),
        QStringList({QStringLiteral("Микс"), QStringLiteral("Уварка"), QStringLiteral("Коммент")}));
    for (int c = 0; c < 11; ++c) {
        SCOPED_TRACE(c);
        // Columns 0 to 5 are shown and 6 to 10 hidden, including the extra column 10.
        EXPECT_EQ(page()->StringGrid1View->isColumnHidden(c), c >= 6);
    }
    for (int c = 0; c < 14; ++c) {
        SCOPED_TRACE(c);
        // Columns 0 to 6 and 12 are shown. The captions checked above for 8 to 10 therefore belong
        // to hidden columns that only carry data.
        EXPECT_EQ(page()->StringGrid4View->isColumnHidden(c), (c >= 7 && c <= 11) || c == 13);
    }
}

TEST_F(ProductsTab, ExtraColumnFollowsTheSettings)
{
    settings().extraColumnName = QStringLiteral("Клетчатка");
    settings().sCheckBox24 = true;
    page()->loadbase();
    // The extra column is number 10 in the general grid but 11 in the user's grid.
    EXPECT_EQ(general().cell(10, 0), QStringLiteral("Клетчатка"));
    EXPECT_EQ(user().cell(11, 0), QStringLiteral("Клетчатка"));
    EXPECT_EQ(general().colWidth(10), 50);
    EXPECT_EQ(user().colWidth(11), 50);
    EXPECT_FALSE(page()->StringGrid1View->isColumnHidden(10));

    settings().sCheckBox24 = false;
    // Enough to hide the column without loading the bases again. A width of -1 goes with a hidden
    // column, 50 with a shown one.
    page()->applyExtraColumn();
    EXPECT_EQ(general().colWidth(10), -1);
    EXPECT_EQ(user().colWidth(11), -1);
    EXPECT_TRUE(page()->StringGrid4View->isColumnHidden(11));
}

TEST_F(ProductsTab, UserBaseChecksLinesSetsMixFromRecipesAndKeepsWhatItCannotShow)
{
    writeFile(QStringLiteral("recipes/Борщ.txt"), {QStringLiteral("Свекла;100")});
    // Each line tests one rule. Борщ has a recipe but the mark 0, and Кефир the mark 1 without a
    // recipe. Сыр writes 25.5 with a point and is not accepted for the grid. Тофу has "deleted" in
    // its twelfth field.
    writeFile(QStringLiteral("userbase.csv"),
              {QStringLiteral("Борщ;1,1;2,2;5,4;44;;0;-200;мамин;;;;"),
               QStringLiteral("Сыр;25.5;30;0;370;;0;;;;;;"),
               QStringLiteral("Кефир;3;2,5;4;53;15;1;;;;;;"),
               QStringLiteral("Тофу;8;4,8;1,9;76;15;0;;;;;deleted;")});
    page()->loadbase();

    EXPECT_EQ(column(user(), 0), QStringList({QStringLiteral("Борщ"), QStringLiteral("Кефир"),
                                              QStringLiteral("Тофу")}));
    EXPECT_EQ(column(user(), 8),
              QStringList({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")}));
    // The first six fields keep their positions. From the seventh field on the grid is two columns
    // further: the mark goes from field index 6 to column 8, -200 from 7 to 9, and the comment
    // from 8 to 10. Columns 6 and 7 stay empty.
    EXPECT_EQ(user().row(1),
              QStringList({QStringLiteral("Борщ"), QStringLiteral("1,1"), QStringLiteral("2,2"),
                           QStringLiteral("5,4"), QStringLiteral("44"), QString(), QString(),
                           QString(), QStringLiteral("1"), QStringLiteral("-200"),
                           QStringLiteral("мамин"), QString(), QString(), QString()}));
    EXPECT_FALSE(page()->StringGrid4View->isRowHidden(0));
    EXPECT_FALSE(page()->StringGrid4View->isRowHidden(1));
    // The deleted product remains a row of the grid and is only hidden in the view, whose row 2 is
    // grid row 3.
    EXPECT_TRUE(page()->StringGrid4View->isRowHidden(2));
    const AppState &s = h.form1()->state();
    EXPECT_EQ(s.userBaseNames, QStringList({QStringLiteral("Борщ"), QStringLiteral("Кефир"),
                                            QStringLiteral("Тофу")}));
    EXPECT_EQ(s.recipeNames, QStringList({QStringLiteral("Борщ")}));
    // Four lines against three names: the line that was not accepted is kept here.
    EXPECT_EQ(s.userBaseLines.size(), 4);

    // A reset of the grid (a sort, a refill) keeps the deleted row out of sight.
    user().setDataRows({user().row(3), user().row(1), user().row(2)});
    EXPECT_TRUE(page()->StringGrid4View->isRowHidden(0));
    EXPECT_FALSE(page()->StringGrid4View->isRowHidden(1));
    // Restores the order Борщ, Кефир, Тофу that the saved file is compared with.
    user().setDataRows({user().row(2), user().row(3), user().row(1)});

    EXPECT_EQ(page()->saveUserBase(), QString());
    // The marks are saved as the recipes gave them, 1 for Борщ and 0 for Кефир. The line that was
    // not accepted goes unchanged to the end.
    const QStringList saved = {QStringLiteral("Борщ;1,1;2,2;5,4;44;;1;-200;мамин;;;;"),
                               QStringLiteral("Кефир;3;2,5;4;53;15;0;;;;;;"),
                               QStringLiteral("Тофу;8;4,8;1,9;76;15;0;;;;;deleted;"),
                               QStringLiteral("Сыр;25.5;30;0;370;;0;;;;;;")};
    EXPECT_EQ(readBytes(h.dataRoot() + QStringLiteral("userbase.csv")), crlfFile(saved));
    EXPECT_EQ(s.userBaseLines, saved);

    // The kept line survives every later load and save.
    page()->loadbase();
    EXPECT_EQ(page()->saveUserBase(), QString());
    EXPECT_EQ(readBytes(h.dataRoot() + QStringLiteral("userbase.csv")), crlfFile(saved));
}

TEST_F(ProductsTab, MixMarkDependsOnlyOnTheRecipeFiles)
{
    // The file is empty and its name starts with a small letter, yet it marks "Плов": only its
    // existence counts, and case is ignored.
    writeFile(QStringLiteral("recipes/плов.txt"), {});
    // "Соль" has no values and gets no row, while "Вода" with only five fields does. The marks in
    // the file are the reverse of what the recipes give for "Салат" and "Плов".
    writeFile(QStringLiteral("userbase.csv"),
              {QStringLiteral("Салат;1;2;3;34;;1;;;;;;"), QStringLiteral("Соль;;;;;;1;;;;;;"),
               QStringLiteral("Плов;6;7;20;170;;0;;;;;;"),
               QStringLiteral("Хлеб;8;1;48;240;70;0;;;;;;;лишнее;поле"),
               QStringLiteral("Вода;0;0;0;0")});
    page()->loadbase();
    EXPECT_EQ(column(user(), 0), QStringList({QStringLiteral("Салат"), QStringLiteral("Плов"),
                                              QStringLiteral("Хлеб"), QStringLiteral("Вода")}));
    EXPECT_EQ(column(user(), 8), QStringList({QStringLiteral("0"), QStringLiteral("1"),
                                              QStringLiteral("0"), QStringLiteral("0")}));
    // More than twelve fields: the rest is dropped; fewer: the missing cells are empty.
    EXPECT_EQ(user().cell(12, 3), QString());
    EXPECT_EQ(user().cell(13, 3), QString());
    // The user grid has 14 columns, so columns 9 to 13 make five empty cells.
    EXPECT_EQ(user().row(4).mid(9), QStringList(5, QString()));
}

TEST_F(ProductsTab, GeneralBaseIsSortedAndCarriesTheUsersCorrections)
{
    setBases({QStringLiteral("Яблоко;0,4;0,4;9,8;47;30;Фрукты;101;"),
              QStringLiteral("абрикос;0,9;0,1;9;41;20;Фрукты;102;")});
    // The correction finds its product although the case differs.
    writeFile(QStringLiteral("data/redact.csv"), {QStringLiteral("ЯБЛОКО;1;1;10;55;35;7;")});
    page()->loadbase();

    ASSERT_EQ(general().RowCount(), 3);
    // The sort ignores case: by character code the capital Я would come before the small а.
    EXPECT_EQ(general().row(1),
              QStringList({QStringLiteral("абрикос"), QStringLiteral("0,9"), QStringLiteral("0,1"),
                           QStringLiteral("9"), QStringLiteral("41"), QStringLiteral("20"),
                           QStringLiteral("Фрукты"), QStringLiteral("102"), QString(), QString(),
                           QString()}));
    // The correction replaces columns 1 to 5, sets 1 in column 8 and puts its seventh field, 7,
    // into the extra column 10. Name, category and number stay those of the base.
    EXPECT_EQ(general().row(2),
              QStringList({QStringLiteral("Яблоко"), QStringLiteral("1"), QStringLiteral("1"),
                           QStringLiteral("10"), QStringLiteral("55"), QStringLiteral("35"),
                           QStringLiteral("Фрукты"), QStringLiteral("101"), QStringLiteral("1"),
                           QString(), QStringLiteral("7")}));
    const AppState &s = h.form1()->state();
    EXPECT_EQ(s.generalBaseNames,
              QStringList({QStringLiteral("абрикос"), QStringLiteral("Яблоко")}));
    // The list in the state keeps the spelling of the correction file, not that of the base.
    EXPECT_EQ(s.baseEdits, QStringList({QStringLiteral("ЯБЛОКО;1;1;10;55;35;7;")}));
    EXPECT_EQ(s.baseEditsAtLoad, 1);
    EXPECT_TRUE(s.generalBaseLoaded);
}

TEST_F(ProductsTab, BaseChoiceDecidesTheRecordsAndTheCategories)
{
    // "Соль" has no values, so neither the product nor its category may appear in the cases below.
    setBases({QStringLiteral("Хлеб ржаной;6,6;1,2;34,2;181;50;Хлеб;1;"),
              QStringLiteral("Соль;;;;;;Приправы;2;"),
              QStringLiteral("Гречка (крупа);12,6;3,3;57,1;308;50;Крупы;3;")},
             {QStringLiteral("Bread, rye;8,5;3,3;43,4;259;;Baked goods;100001;")});
    const QStringList fixed = {QStringLiteral("Избранное"), QStringLiteral("Мои продукты"),
                               QStringLiteral("Мои с рецептом"), QStringLiteral("Мои без рецепта"),
                               QStringLiteral("Все продукты")};
    struct Case {
        const char *name;
        bool ru;
        bool en;
        QStringList names;
        QStringList categories;
    };
    // With both bases the English records and categories follow the Russian ones. The last case
    // expects one empty name, the blank row of an empty grid. It must stay last, since the checks
    // after the loop look at what it leaves behind.
    const Case cases[] = {
        {"russian",
         true,
         false,
         {QStringLiteral("Гречка (крупа)"), QStringLiteral("Хлеб ржаной")},
         {QStringLiteral("Крупы"), QStringLiteral("Хлеб")}},
        {"english", false, true, {QStringLiteral("Bread, rye")}, {QStringLiteral("Baked goods")}},
        {"both",
         true,
         true,
         {QStringLiteral("Гречка (крупа)"), QStringLiteral("Хлеб ржаной"),
          QStringLiteral("Bread, rye")},
         {QStringLiteral("Крупы"), QStringLiteral("Хлеб"), QStringLiteral("Baked goods")}},
        {"none", false, false, {QString()}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings().base_ru = c.ru;
        settings().base_usda = c.en;
        // The same page is loaded again for each case, so the records and categories of the case
        // before must be fully replaced.
        page()->loadbase();
        EXPECT_EQ(column(general(), 0), c.names);
        EXPECT_EQ(column(*page()->ctg, 0), fixed + c.categories);
    }
    // With no base the grid keeps its header and one empty row.
    EXPECT_EQ(general().RowCount(), 2);
    EXPECT_EQ(general().row(1), QStringList(11, QString()));
    EXPECT_EQ(general().cell(0, 0), QStringLiteral("Название"));
}

TEST_F(ProductsTab, MissingFilesKeepTheListsAndReportNothing)
{
    AppState &s = h.form1()->state();
    // Neither the correction file nor the user base file is written in this test, so these values
    // can only come from the state.
    s.baseEdits = {QStringLiteral("Сыр;1;1;1;17;;;")};
    s.baseEditsAtLoad = 5;
    s.userBaseLines = {QStringLiteral("Квас;0,2;0;5,2;27;;0;;;;;;")};
    page()->loadbase();
    EXPECT_EQ(s.baseEdits, QStringList({QStringLiteral("Сыр;1;1;1;17;;;")}));
    // The corrections themselves stay, but the count at load drops from 5 to 0 because no file
    // supplied any.
    EXPECT_EQ(s.baseEditsAtLoad, 0);
    // Without a file the grid is filled from the lines already held in the state.
    EXPECT_EQ(column(user(), 0), QStringList({QStringLiteral("Квас")}));
    EXPECT_TRUE(s.recipeNames.isEmpty());
}

TEST_F(ProductsTab, LoadingWindowMovesInChunksUpToTheEnd)
{
    QStringList records;
    // arg() replaces both places of %1, so each record has its own name and a matching number.
    for (int i = 1; i <= 1000; ++i)
        records.append(QStringLiteral("Продукт %1;1;1;1;17;;;%1;").arg(i));
    setBases(records);
    QProgressBar *gauge = h.forms().form35->sGauge1;
    // Connected before the load so that no step is missed. valueChanged is sent only when the
    // value really changes.
    QList<int> values;
    QObject::connect(gauge, &QProgressBar::valueChanged, gauge,
                     [&](int value) { values.append(value); });
    page()->loadbase();

    // The range is one more than the 1000 records, and the bar must end at its maximum. The 1001
    // rows below are the header plus the records.
    EXPECT_EQ(gauge->maximum(), 1001);
    EXPECT_EQ(gauge->value(), 1001);
    EXPECT_EQ(general().RowCount(), 1001);
    // A few steps, rising, not one per record.
    ASSERT_GE(values.size(), 3);
    // The limit of 12 fails if the bar is moved for each record, which would give about a thousand
    // values.
    EXPECT_LE(values.size(), 12);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}
