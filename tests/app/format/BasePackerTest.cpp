/*
 * Checks the packer that turns semicolon-separated UTF-8 text into a scrambled base, both as a
 * library call and as a command-line tool. pack() takes the text and the expected number of
 * fields, and returns packed bytes, a record count and a list of problems. unpackBase() serves as
 * the inverse, so good input is judged by the records that come back. The tool test runs the
 * program itself to check its exit code, error text and output file.
 */
#include "app/format/BasePacker.h"

#include "app/format/UnpackBase.h"
#include "tests/support/Printers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// line counts from 1 and includes comment lines; messageStart is UTF-8 and need match only the
// beginning of the message.
struct Expected {
    int line;
    const char *messageStart;
};

void expectProblems(const BasePacker::Result &result, const QList<Expected> &expected)
{
    // Leaves the helper when the counts differ, because the loop indexes both lists with the same
    // i.
    ASSERT_EQ(result.problems.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(result.problems.at(i).message.toStdString());
        EXPECT_EQ(result.problems.at(i).line, expected.at(i).line);
        EXPECT_TRUE(result.problems.at(i).message.startsWith(
            QString::fromUtf8(expected.at(i).messageStart)));
    }
}

} // namespace

TEST(BasePacker, CommentsEmptyLinesAndByteOrderMarkAreNoRecords)
{
    // The byte order mark has to be skipped before the first # is looked for, or that comment
    // would be taken for a record. The last record has no line end and still counts.
    const BasePacker::Result result =
        BasePacker::pack("\xEF\xBB\xBF# name;protein\r\n\r\nСыр;25\r\n# more\nХлеб;8", 2);
    EXPECT_TRUE(result.problems.isEmpty());
    EXPECT_EQ(result.records, 2);
    EXPECT_EQ(unpackBase(result.packed),
              QStringList({QStringLiteral("Сыр;25"), QStringLiteral("Хлеб;8")}));
}

TEST(BasePacker, ReportsEveryBadRecordWithItsLine)
{
    // "!$'" scrambles to the separator itself, "\x0f" to a line feed.
    const BasePacker::Result result = BasePacker::pack("# header\n"
                                                       "Сыр;25;30\n"
                                                       "Хлеб;8\n"
                                                       "Суп;1;2;3\n"
                                                       "Ёж 中;1;2\n"
                                                       "Bad \xff;1;2\n"
                                                       "!$';1;2\n"
                                                       "\x0fx;1;2\n"
                                                       "Сок;1;2\n",
                                                       3);
    expectProblems(result, {{3, "2 fields, expected 3"},
                            {4, "4 fields, expected 3"},
                            {5, "\"中\" (U+4E2D) has no Windows-1251 form"},
                            {6, "not valid UTF-8"},
                            {7, "the scrambled record holds the separator"},
                            {8, "the scrambled record holds the separator"}});
    EXPECT_EQ(result.records, 2);
}

TEST(BasePacker, ToolFailsTheBuildWithFileAndLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("good.txt"));
    const QString bad = dir.filePath(QStringLiteral("bad.txt"));
    const QString output = dir.filePath(QStringLiteral("out"));
    {
        // Both files are closed, and so flushed, at the end of this block, before the packer reads
        // them.
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("# name;kcal\nВода;0\nЧай;1\n");
        QFile g(bad);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write("Вода;0\nЧай;1\nКофе\n");
    }

    QProcess packer;
    // DORV_PACKER must expand to a string literal with the program's path, as QStringLiteral
    // accepts no variable.
    packer.start(QStringLiteral(DORV_PACKER),
                 {QStringLiteral("--fields"), QStringLiteral("2"), good, output});
    ASSERT_TRUE(packer.waitForFinished(30000));
    EXPECT_EQ(packer.exitCode(), 0);
    QFile packed(output);
    ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
    EXPECT_EQ(unpackBase(packed.readAll()),
              QStringList({QStringLiteral("Вода;0"), QStringLiteral("Чай;1")}));
    packed.close();

    // The first run's output has to go, or the last check could not show that a failed run leaves
    // no file.
    QFile::remove(output);
    packer.start(QStringLiteral(DORV_PACKER),
                 {QStringLiteral("--fields"), QStringLiteral("2"), bad, output});
    ASSERT_TRUE(packer.waitForFinished(30000));
    EXPECT_EQ(packer.exitCode(), 1);
    // The third line, "Кофе", has one field where two are expected.
    EXPECT_TRUE(QString::fromLocal8Bit(packer.readAllStandardError())
                    .contains(bad + QStringLiteral(":3: error: 1 fields, expected 2")));
    EXPECT_FALSE(QFile::exists(output));
}
