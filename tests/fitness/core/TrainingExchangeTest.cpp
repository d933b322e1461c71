/*
 * Checks the text forms in which a training grid is exchanged: semicolon lines for export and
 * import, and a table in square-bracket tags for a forum. TrainingGrid prepares a grid of 11
 * columns with the diary titles in row 0, and static functions of TrainingExchange turn it into
 * text that is compared with fixed strings. Program and diary share one forum function, and the
 * Grid value decides which rows are filled in.
 */
#include "fitness/core/TrainingExchange.h"

#include "app/core/StringGrid.h"
#include "tests/support/Printers.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

namespace {

// The position of the titles matters: index 8 has none, the comment is at 9 and the technique at
// 10.
const QStringList diaryHeader =
    utf8({"№", "Упражнение", "1 подход", "2 подход", "3 подход", "4 подход", "5 подход", "6 подход",
          "", "Комментарий", "PRO тренинг"});

// A training grid with its header row and the given data rows.
class TrainingGrid
{
public:
    // Data rows may be shorter than 11 fields. The titles go into row 0, which setDataRows does
    // not count as data.
    explicit TrainingGrid(const QList<QStringList> &rows)
        : grid(11)
    {
        grid.setDataRows(rows);
        for (int c = 0; c < diaryHeader.size(); ++c)
            grid.setCell(c, 0, diaryHeader.at(c));
    }
    StringGrid grid;
};

// Starts with the closing table tag, so it can be appended directly to the last row. The link and
// the number in it must match the arguments that forum() passes.
const QString footer = QStringLiteral("[/table]Тренировка составлена в программе "
                                      "[URL=https://main.example/]Virozedoror eduvoza Вомо "
                                      "[4.60][/URL]");

QString forum(const StringGrid &grid, TrainingExchange::Grid kind, bool commentsOff = false)
{
    return TrainingExchange::forumText(
        grid, kind, commentsOff, QStringLiteral("https://main.example/"), QStringLiteral("4.60"));
}

} // namespace

TEST(TrainingExchange, DiaryCsvHoldsTheHeaderAndEveryRow)
{
    TrainingGrid diary(
        {utf8({"1", "Жим лёжа", "50x10", "52,5x8", "", "", "", "", "", "", "DS Дроп-сеты"}),
         utf8({"2", "Планка", "1 мин"}), utf8({"", "", "", "", "", "", "", "", "", "a;b\nc"})});
    // Each line has eleven closed fields however short the row was. In the last one the semicolon
    // and the line break inside the comment become a comma and a blank, so it remains one line
    // with the same number of fields.
    EXPECT_EQ(TrainingExchange::diaryCsvLines(diary.grid),
              utf8({"№;Упражнение;1 подход;2 подход;3 подход;4 подход;5 подход;6 подход;;"
                    "Комментарий;PRO тренинг;",
                    "1;Жим лёжа;50x10;52,5x8;;;;;;;DS Дроп-сеты;", "2;Планка;1 мин;;;;;;;;;",
                    ";;;;;;;;;a,b c;;"}))
        << "a row without an exercise is written too, its cells kept in their fields";
}

TEST(TrainingExchange, ImportSkipsOnlyTheDiaryHeaderLine)
{
    struct Case {
        const char *what;
        QStringList lines;
        QList<QStringList> rows;
    };
    // The same eleven fields must come out of the diary export and of the program file.
    const QStringList press = utf8({"1", "Жим", "50x10", "", "", "", "", "", "", "", ""});
    // A first line is skipped only when "№" is followed by "Упражнение"; "№" next to another name
    // is a normal row. Rows always come out with eleven fields: short lines are filled up, and the
    // piece after a closing eleventh semicolon is dropped. The last program line has no closing
    // semicolon and reads just as well. A field with a lone blank becomes empty.
    const Case cases[] = {
        {"diary export",
         utf8({"№;Упражнение;1 подход;2 подход;3 подход;4 подход;5 подход;6 подход;;"
               "Комментарий;PRO тренинг;",
               "1;Жим;50x10;;;;;;;;;"}),
         {press}},
        {"program file: its first line is a row",
         utf8({"1;Жим;50x10;;;;;;;;;", "5;Присед;60x10;;;;;;X;коммент;SS Суперсеты"}),
         {press,
          utf8({"5", "Присед", "60x10", "", "", "", "", "", "X", "коммент", "SS Суперсеты"})}},
        {"header alone", utf8({"№;Упражнение;"}), {}},
        {"empty line kept as a row",
         utf8({";;;;;;;;;;", " ;Жим"}),
         {QStringList(11, QString()), utf8({"", "Жим", "", "", "", "", "", "", "", "", ""})}},
        {"№ without the exercise header is a row",
         utf8({"№;Жим;"}),
         {utf8({"№", "Жим", "", "", "", "", "", "", "", "", ""})}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TrainingExchange::importRows(c.lines), c.rows) << c.what;
}

TEST(TrainingExchange, ProgramForumTextExactly)
{
    TrainingGrid program({utf8({"1", "Жим лёжа", "50x10", "", "", "", "", "", "", "коммент"})});
    // Nine columns are written: number, exercise, six sets and comment. The untitled column and
    // the technique are left out. Empty sets still get their cell, otherwise the comment would
    // move under the title of a set.
    EXPECT_EQ(forum(program.grid, TrainingExchange::Grid::Program),
              QStringLiteral("[table][tr][td][b]№[/b][/td][td][b]Упражнение[/b][/td][td][b]1 "
                             "подход[/b][/td][td][b]2 подход[/b][/td][td][b]3 "
                             "подход[/b][/td][td][b]4 подход[/b][/td][td][b]5 "
                             "подход[/b][/td][td][b]6 подход[/b][/td][td][b]Комментарий[/b][/"
                             "td][/tr][tr][td]1[/td][td]Жим "
                             "лёжа[/td][td]50x10[/td][td][/td][td][/td][td][/td][td][/td][td][/"
                             "td][td]коммент[/td][/tr]") +
                  footer);

    const QString off = forum(program.grid, TrainingExchange::Grid::Program, true);
    EXPECT_FALSE(off.contains(QStringLiteral("Комментарий")));
    EXPECT_FALSE(off.contains(QStringLiteral("коммент")));
    // Counting the opening tag alone gives one per cell: number, exercise and six sets are 8, for
    // the title row and one data row 16.
    EXPECT_EQ(off.count(QStringLiteral("[td]")), 16) << "eight cells in each of two rows";
}

TEST(TrainingExchange, WhichRowsTheForumTextFills)
{
    // Row 2 has an exercise but no first set, and row 3 a first set but no exercise, so each kind
    // of grid fills in just one of them.
    TrainingGrid grid(
        {utf8({"1", "Жим", "50x10"}), utf8({"2", "Планка", "", "1 мин"}), utf8({"", "", "5x5"})});
    const QString program = forum(grid.grid, TrainingExchange::Grid::Program);
    const QString diary = forum(grid.grid, TrainingExchange::Grid::Diary);
    // Program rows need an exercise, diary rows a first set.
    EXPECT_TRUE(program.contains(QStringLiteral("[td]Планка[/td]")));
    // A row that is not filled in leaves an empty pair of row tags behind.
    EXPECT_TRUE(program.contains(QStringLiteral("[/tr][tr][/tr][/table]")));
    EXPECT_FALSE(diary.contains(QStringLiteral("Планка")));
    EXPECT_TRUE(diary.contains(QStringLiteral("[td]Жим[/td]")));
    // In the diary row 2 is the empty pair, and row 3 keeps blank cells for number and exercise so
    // that 5x5 stays under the first set.
    EXPECT_TRUE(diary.contains(QStringLiteral("[tr][/tr][tr][td][/td][td][/td][td]5x5[/td]")));
}

TEST(TrainingExchange, NoExerciseGivesNoText)
{
    TrainingGrid empty({});
    // The titles are in the grid, but a table of titles alone is not produced.
    EXPECT_EQ(forum(empty.grid, TrainingExchange::Grid::Program), QString());
    TrainingGrid laterRow({QStringList(), utf8({"2", "Жим", "50x10"})});
    EXPECT_NE(forum(laterRow.grid, TrainingExchange::Grid::Diary), QString())
        << "an empty first row does not hide the exercises below it";
}
