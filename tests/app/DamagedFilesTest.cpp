// Very damaged files load through the program's own paths without a crash and stay as they are.
#include "app/Program.h"
#include "app/TForm1.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "online/core/SyncXmlImport.h"
#include "tests/support/DamagedInputs.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QDirIterator>
#include <QMap>

#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

class DamagedFiles : public ::testing::Test
{
protected:
    void SetUp() override { h.openProfile(u"Анна"_s, QDate(2026, 12, 16)); }

    QString profileDir() const { return h.dataRoot() + u"Анна/"_s; }

    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> found;
        QDirIterator it(h.dataRoot(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            found.insert(path, readBytes(path));
        }
        return found;
    }

    // Compared whole, so that a difference does not print a megabyte.
    bool unchanged(const QMap<QString, QByteArray> &before) const { return files() == before; }

    Harness h;
};

} // namespace

TEST_F(DamagedFiles, AMegabyteOfRandomBytesAsTheDayFile)
{
    const QString day = h.dayFile(QDate(2026, 12, 16));
    writeBytes(day, randomBytes(1 << 20));
    const QMap<QString, QByteArray> before = files();
    h.form1()->loaddata(day);
    // It reads as Windows-1251 text: what the day makes of it, row after row.
    EXPECT_GT(h.form1()->meals->sg->RowCount(), 1);
    EXPECT_TRUE(unchanged(before));
}

TEST_F(DamagedFiles, SettingsOfTenThousandLines)
{
    QStringList lines;
    for (int i = 0; i < 10000; ++i)
        lines << QString::number(i % 7);
    lines[0] = u"Анна Петровна"_s;
    writeBytes(profileDir() + u"settings.ini"_s, crlfText(lines));
    const QMap<QString, QByteArray> before = files();
    h.form1()->loadsettings();
    EXPECT_EQ(h.form1()->state().settings.userName, u"Анна Петровна"_s);
    EXPECT_TRUE(unchanged(before));
}

TEST_F(DamagedFiles, AUserBaseFieldOfAHundredThousandCharacters)
{
    const QString name(100000, u'ж');
    writeBytes(h.dataRoot() + u"userbase.csv"_s,
               crlfText({name + u";1;2;3;40;;0;;;;;;"_s, u"Сырник;1;1;2;100;;0;;;;;;"_s}));
    const QMap<QString, QByteArray> before = files();
    h.form1()->products->loadbase();
    const StringGrid &user = *h.form1()->products->StringGrid4;
    ASSERT_EQ(user.RowCount(), 3);
    EXPECT_TRUE(user.cell(0, 1) == name);
    EXPECT_TRUE(unchanged(before));
}

TEST_F(DamagedFiles, ASyncDocumentNestedTenThousandDeep)
{
    const QString path = h.root() + u"/sync.xml"_s;
    writeBytes(path, deepSyncDocument(10000));
    const QMap<QString, QByteArray> before = files();
    DialogService::queue(DialogService::Answer::ok());
    h.form1()->parseSyncXML(path);
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, SyncXmlImport::refusedMessage());
    EXPECT_TRUE(unchanged(before));
}
