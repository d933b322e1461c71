/*
 * Checks the lines of training day and program files, and how program files are listed and found
 * by name. A day file is a header line followed by one line for each row with an exercise; a
 * program file has the same row lines without the header. programRows goes the other way, from
 * lines to rows of eleven fields. Names are compared without regard to case, and the spelling
 * returned is the one in the list.
 */
#include "fitness/core/TrainingFiles.h"

#include "app/core/StringGrid.h"
#include "tests/support/Printers.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

namespace {

const QStringList pressRow =
    utf8({"1", "Жим лёжа", "50x10", "52,5x8", "", "", "", "", "", "", "DS Дроп-сеты"});
// Deliberately short, so that writing it has to add the missing fields.
const QStringList plankRow = utf8({"2", "Планка", "1 мин"});

} // namespace

TEST(TrainingFiles, DayLinesAreTheHeaderAndTheRowsWithAnExercise)
{
    StringGrid diary(TrainingFiles::columns);
    TrainingDayHeader header{QStringLiteral("Сила"), QStringLiteral("18:30"),
                             QStringLiteral("19:45"), QStringLiteral("8"), QString()};
    // The filled header is not enough: the empty list tells the caller that there is nothing to
    // store.
    EXPECT_EQ(TrainingFiles::dayLines(header, diary), QStringList()) << "no exercise, no file";

    // The middle row has a set but no exercise, so both kinds of file leave it out.
    diary.setDataRows({pressRow, utf8({"", "", "60x8"}), plankRow});
    EXPECT_EQ(TrainingFiles::dayLines(header, diary),
              (QStringList{QStringLiteral("Сила;18:30;19:45;8;;"),
                           QStringLiteral("1;Жим лёжа;50x10;52,5x8;;;;;;;DS Дроп-сеты;"),
                           QStringLiteral("2;Планка;1 мин;;;;;;;;;")}));
    EXPECT_EQ(TrainingFiles::programLines(diary),
              (QStringList{QStringLiteral("1;Жим лёжа;50x10;52,5x8;;;;;;;DS Дроп-сеты;"),
                           QStringLiteral("2;Планка;1 мин;;;;;;;;;")}));

    diary.setDataRows({{}, plankRow});
    // The two lines are the header and the plank row.
    EXPECT_EQ(TrainingFiles::dayLines(header, diary).size(), 2)
        << "an empty first row does not lose the day";
}

TEST(TrainingFiles, UserTextStaysInItsField)
{
    TrainingDayHeader header{QStringLiteral("Сила;2"), QStringLiteral("18:30"),
                             QStringLiteral("19:45"), QString(),
                             QStringLiteral("первая строка\nвторая; и третья\r\nконец")};
    // Semicolons become commas, and "\n" and "\r\n" each become a single blank, so the note stays
    // in the fifth field of a one-line header.
    EXPECT_EQ(TrainingFiles::headerLine(header),
              QStringLiteral("Сила,2;18:30;19:45;;первая строка вторая, и третья конец;"));
    // The row has ten fields; the second semicolon at the end closes the added empty technique.
    EXPECT_EQ(TrainingFiles::rowLine(utf8({"1", "Жим", "", "", "", "", "", "", "", "мой;\nтекст"})),
              QStringLiteral("1;Жим;;;;;;;;мой, текст;;"));
}

TEST(TrainingFiles, ProgramRowsTakeTheirFields)
{
    const QStringList lines{QStringLiteral("1;Присед;60x10;;;;;;;коммент;SS Суперсеты;"),
                            QStringLiteral("2;Планка;1 мин")};
    const QList<QStringList> own = TrainingFiles::programRows(lines);
    ASSERT_EQ(own.size(), 2);
    EXPECT_EQ(own.at(0),
              utf8({"1", "Присед", "60x10", "", "", "", "", "", "", "коммент", "SS Суперсеты"}));
    EXPECT_EQ(own.at(1), utf8({"2", "Планка", "1 мин", "", "", "", "", "", "", "", ""}));

    // With the field limit for built-in programs the comment at index 9 is still read, but what
    // stands at index 10 is dropped. The row keeps its eleven entries, so index 10 can be read.
    const QList<QStringList> builtIn =
        TrainingFiles::programRows(lines, TrainingFiles::builtInFields);
    EXPECT_EQ(builtIn.at(0).at(9), QStringLiteral("коммент"));
    EXPECT_EQ(builtIn.at(0).at(10), QString()) << "a built-in program brings no technique";
    EXPECT_EQ(TrainingFiles::programRows({QStringLiteral("1; ;12;")}).at(0).at(1), QString())
        << "a lone blank reads as empty";
}

TEST(TrainingFiles, ProgramListPutsTheProfileFirstAndListsANameOnce)
{
    const QStringList profile{QStringLiteral("1 Базовая.csv"), QStringLiteral("Сила.csv"),
                              QStringLiteral("сила.csv")};
    const QStringList builtIn{QStringLiteral("1 базовая.csv"), QStringLiteral("Кардио.CSV"),
                              QStringLiteral(".csv")};
    // The first spelling met wins, so "1 Базовая" from the profile hides "1 базовая" from the
    // built-in list. The extension is removed in either case of letters, and ".csv" is dropped
    // because no name is left.
    EXPECT_EQ(TrainingFiles::programNames(profile, builtIn),
              (QStringList{QStringLiteral("1 Базовая"), QStringLiteral("Сила"),
                           QStringLiteral("Кардио")}));
    EXPECT_EQ(TrainingFiles::programNames({}, {}), QStringList());
}

TEST(TrainingFiles, FilesAreFoundIgnoringCaseButAnExactNameWins)
{
    // Two names differing only in case can stand side by side, as on a file system that tells them
    // apart.
    const QStringList files{QStringLiteral("Сила.csv"), QStringLiteral("сила.csv"),
                            QStringLiteral("Кардио.csv")};
    // The exact name wins although another match stands before it in the list.
    EXPECT_EQ(TrainingFiles::findFile(files, QStringLiteral("сила.csv")),
              QStringLiteral("сила.csv"));
    // Without an exact match, the first one in the list is taken.
    EXPECT_EQ(TrainingFiles::findFile(files, QStringLiteral("СИЛА.csv")),
              QStringLiteral("Сила.csv"));
    EXPECT_EQ(TrainingFiles::findFile(files, QStringLiteral("кардио.csv")),
              QStringLiteral("Кардио.csv"));
    EXPECT_EQ(TrainingFiles::findFile(files, QStringLiteral("Бег.csv")), QString());
    EXPECT_EQ(TrainingFiles::listedName({QStringLiteral("Сила")}, QStringLiteral("сила")),
              QStringLiteral("Сила"));
}
