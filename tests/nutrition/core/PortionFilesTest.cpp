/*
 * Checks how household measures and the portions of one product are kept on disk: the measures in
 * meri.csv in the root folder, the portions in a file named after the product in porcii. Saving
 * takes both grids and a list of files that could not be read earlier, and reports whether the
 * product's file was dealt with and which files were held back. An empty portion grid deletes the
 * product's file, so many tests are about what must survive a save. The rest cover file names,
 * weights, the product list and the reading of lines.
 */
#include "nutrition/core/PortionFiles.h"

#include "app/core/StringGrid.h"
#include "app/core/UnreadFiles.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Printers.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives each test an empty folder of its own, removed with the fixture, two empty grids and an
// empty list of unread files. A test that fills no portions therefore asks for the product's file
// to be deleted.
class PortionFilesTest : public ::testing::Test
{
protected:
    // The slash at the end is part of the root, since file names are added to it directly.
    QString root() const { return dir.path() + QLatin1Char('/'); }
    QString porcii(const QString &file) const { return root() + QStringLiteral("porcii/") + file; }
    static void fill(StringGrid &grid, const QList<QStringList> &rows) { grid.setDataRows(rows); }

    QTemporaryDir dir;
    StringGrid measures{3};
    StringGrid portions{3};
    UnreadFiles unread;
};

} // namespace

TEST(PortionFileName, QuotesAndPathPartsNeverLeaveTheFolder)
{
    // Quotes, slashes, backslashes and colons are dropped, and so are the dots that lead to a
    // parent folder: ../userbase becomes userbase.csv. When nothing is left of the name, the
    // result is empty instead of a bare .csv.
    const struct {
        QString product;
        QString file;
    } cases[] = {
        {QStringLiteral("Хлеб"), QStringLiteral("Хлеб.csv")},
        {QStringLiteral("Сыр \"Российский\""), QStringLiteral("Сыр Российский.csv")},
        {QStringLiteral("../userbase"), QStringLiteral("userbase.csv")},
        {QStringLiteral("a/b\\c:d"), QStringLiteral("abcd.csv")},
        {QStringLiteral("\"\""), QString()},
        {QStringLiteral(".."), QString()},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PortionFiles::fileName(c.product), c.file) << c.product.toStdString();
}

TEST(PortionWeight, OnlyANumberOtherThanZeroIsAWeight)
{
    // A decimal comma and outer spaces are accepted.
    for (const QString &text :
         {QStringLiteral("200"), QStringLiteral("0,5"), QStringLiteral(" 5 ")})
        EXPECT_TRUE(PortionFiles::hasWeight(text)) << text.toStdString();
    for (const QString &text :
         {QString(), QStringLiteral("0"), QStringLiteral("0,0"), QStringLiteral("abc")})
        EXPECT_FALSE(PortionFiles::hasWeight(text)) << text.toStdString();
}

TEST_F(PortionFilesTest, SaveWritesMeasuresAndPortionsWithFieldSafeNames)
{
    // The second row has a weight but no name, so it gets no line in the file.
    fill(measures, {{QStringLiteral("стакан"), QStringLiteral("200")},
                    {QString(), QStringLiteral("5")},
                    {QStringLiteral("ложка; столовая"), QStringLiteral("15")}});
    fill(portions, {{QStringLiteral("ломтик"), QStringLiteral("30")}});
    const PortionFiles::SaveResult r =
        PortionFiles::save(root(), measures, QStringLiteral("Хлеб"), portions, unread);
    EXPECT_EQ(r.error, QString());
    EXPECT_TRUE(r.productSaved);
    EXPECT_EQ(readBytes(root() + QStringLiteral("meri.csv")),
              crlfText({QStringLiteral("стакан;200"), QStringLiteral("ложка, столовая;15")}));
    EXPECT_EQ(readBytes(porcii(QStringLiteral("Хлеб.csv"))),
              crlfText({QStringLiteral("ломтик;30")}));
}

TEST_F(PortionFilesTest, NoMeasureLeftGivesTheMarkAloneAndNoProductTouchesNoPortionFile)
{
    // The portion grid is empty too. With a product name this save would delete the file; without
    // one it must leave it alone.
    writeBytes(porcii(QStringLiteral("Хлеб.csv")), crlfText({QStringLiteral("ломтик;30")}));
    const PortionFiles::SaveResult r =
        PortionFiles::save(root(), measures, QString(), portions, unread);
    EXPECT_FALSE(r.productSaved);
    // With no measures the file is still written and holds just the byte order mark; it is not
    // deleted as a portion file would be.
    EXPECT_EQ(readBytes(root() + QStringLiteral("meri.csv")), QByteArray("\xEF\xBB\xBF"));
    EXPECT_EQ(readBytes(porcii(QStringLiteral("Хлеб.csv"))),
              crlfText({QStringLiteral("ломтик;30")}));
}

TEST_F(PortionFilesTest, TheLastPortionGoneDeletesTheFileFoundIgnoringCase)
{
    writeBytes(porcii(QStringLiteral("хлеб.csv")), crlfText({QStringLiteral("ломтик;30")}));
    EXPECT_EQ(PortionFiles::existingPortionFile(root(), QStringLiteral("ХЛЕБ")),
              porcii(QStringLiteral("хлеб.csv")));
    // The product is given as Хлеб while the file is хлеб.csv. A deletion counts as saved, and
    // neither spelling may be there afterwards.
    EXPECT_TRUE(PortionFiles::save(root(), measures, QStringLiteral("Хлеб"), portions, unread)
                    .productSaved);
    EXPECT_FALSE(QFileInfo::exists(porcii(QStringLiteral("хлеб.csv"))));
    EXPECT_FALSE(QFileInfo::exists(porcii(QStringLiteral("Хлеб.csv"))));
}

TEST_F(PortionFilesTest, AnExistingFileOfOtherCaseIsWrittenInPlace)
{
    writeBytes(porcii(QStringLiteral("хлеб.csv")), crlfText({QStringLiteral("ломтик;30")}));
    fill(portions, {{QStringLiteral("горбушка"), QStringLiteral("50")}});
    PortionFiles::save(root(), measures, QStringLiteral("Хлеб"), portions, unread);
    EXPECT_EQ(readBytes(porcii(QStringLiteral("хлеб.csv"))),
              crlfText({QStringLiteral("горбушка;50")}));
    // One product in the list proves that no second file Хлеб.csv was made beside the old one.
    EXPECT_EQ(PortionFiles::products(root()), QStringList{QStringLiteral("хлеб")});
}

TEST_F(PortionFilesTest, APathInTheProductNameStaysInsideThePortionFolder)
{
    writeBytes(root() + QStringLiteral("userbase.csv"), "\xEF\xBB\xBFмой;1;2;3;4\r\n");
    // The portion grid is still empty, so this save takes the deleting path; if the name could
    // lead out of porcii, the user's base would be gone.
    PortionFiles::save(root(), measures, QStringLiteral("../userbase"), portions, unread);
    EXPECT_EQ(readBytes(root() + QStringLiteral("userbase.csv")),
              QByteArray("\xEF\xBB\xBFмой;1;2;3;4\r\n"));
    // Now the writing path, with the same name: the portions must land in porcii and the base must
    // keep its bytes.
    fill(portions, {{QStringLiteral("ломтик"), QStringLiteral("30")}});
    PortionFiles::save(root(), measures, QStringLiteral("../userbase"), portions, unread);
    EXPECT_EQ(readBytes(root() + QStringLiteral("userbase.csv")),
              QByteArray("\xEF\xBB\xBFмой;1;2;3;4\r\n"));
    EXPECT_TRUE(QFileInfo::exists(porcii(QStringLiteral("userbase.csv"))));
}

TEST(PortionFilesUnread, AFileThatCouldNotBeReadIsKeptAndNamedWhenItsGridHasLines)
{
    const QByteArray kept = crlfText({QStringLiteral("содержимое, которое нельзя потерять")});
    // A file that could not be read is named in notSaved only when its grid has lines, for only
    // then does the user lose typed data. With an empty grid it is kept without a word.
    const struct {
        const char *refused;
        bool measureLines;
        bool portionLines;
        QStringList notSaved;
    } cases[] = {
        {"meri.csv", false, true, {}},
        {"meri.csv", true, true, {QStringLiteral("meri.csv")}},
        // No portion left would delete the file.
        {"porcii/Хлеб.csv", true, false, {}},
        {"porcii/Хлеб.csv", true, true, {QStringLiteral("Хлеб.csv")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.refused << " " << c.measureLines << c.portionLines);
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        const QString refused = root + QString::fromUtf8(c.refused);
        // Unreadable at the load (a folder in its place, as root reads any file); by the save
        // it holds bytes again, which only the list keeps from being written over.
        UnreadFiles unread;
        // Creates porcii as well when the path goes through it; the rmdir below removes just the
        // last folder, so the file can then be written in its place.
        QDir().mkpath(refused);
        QString message;
        // The failed load is what puts the path on the list, so it has to come before the save,
        // with the same list object.
        EXPECT_EQ(unread.load(refused, 0, &message), std::nullopt);
        ASSERT_FALSE(message.isEmpty());
        ASSERT_TRUE(QDir().rmdir(refused));
        writeBytes(refused, kept);

        StringGrid measures{3};
        StringGrid portions{3};
        if (c.measureLines)
            measures.setDataRows({{QStringLiteral("стакан"), QStringLiteral("200")}});
        if (c.portionLines)
            portions.setDataRows({{QStringLiteral("горбушка"), QStringLiteral("50")}});
        const PortionFiles::SaveResult r =
            PortionFiles::save(root, measures, QStringLiteral("Хлеб"), portions, unread);
        // Holding a file back is not an error: it shows in notSaved and productSaved.
        EXPECT_EQ(r.error, QString());
        EXPECT_EQ(r.notSaved, c.notSaved);
        EXPECT_EQ(readBytes(refused), kept);
        // The other file is written as usual, so one unreadable file does not block the whole
        // save. When the portion file is the one held back, productSaved is false even if its grid
        // was empty.
        if (QString::fromUtf8(c.refused) == QStringLiteral("meri.csv")) {
            EXPECT_TRUE(r.productSaved);
            EXPECT_EQ(readBytes(root + QStringLiteral("porcii/Хлеб.csv")),
                      crlfText({QStringLiteral("горбушка;50")}));
        } else {
            EXPECT_FALSE(r.productSaved);
            EXPECT_EQ(readBytes(root + QStringLiteral("meri.csv")),
                      crlfText({QStringLiteral("стакан;200")}));
        }
    }
}

TEST_F(PortionFilesTest, ProductsAreTheFileNamesSortedIgnoringCase)
{
    for (const QString &file :
         {QStringLiteral("сыр.csv"), QStringLiteral("Банан.csv"), QStringLiteral("арбуз.csv"),
          QStringLiteral("Хлеб.csv"), QStringLiteral("заметки.txt")})
        writeBytes(porcii(file), "\xEF\xBB\xBF");
    // Sorting by character code would put the capitals first: Банан, Хлеб, арбуз, сыр. The .txt
    // file is no product, and a missing folder gives an empty list.
    EXPECT_EQ(PortionFiles::products(root()),
              QStringList({QStringLiteral("арбуз"), QStringLiteral("Банан"), QStringLiteral("сыр"),
                           QStringLiteral("Хлеб")}));
    EXPECT_EQ(PortionFiles::products(root() + QStringLiteral("none/")), QStringList());
}

TEST(PortionGridRows, LinesGiveTheirFirstTwoFields)
{
    // Each row gets two cells whatever the line holds: a third field is dropped, a missing one is
    // empty, and a blank name is trimmed to nothing.
    EXPECT_EQ(PortionFiles::gridRows({QStringLiteral("ломтик;30;лишнее"), QStringLiteral("кусок"),
                                      QStringLiteral(" ;5")}),
              (QList<QStringList>{{QStringLiteral("ломтик"), QStringLiteral("30")},
                                  {QStringLiteral("кусок"), QString()},
                                  {QString(), QStringLiteral("5")}}));
}
