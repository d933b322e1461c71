/*
 * Writes a profile and two shared files into the harness's data folder, logs in, closes the main
 * form and compares the bytes on disk with those written.
 */
#include "app/core/Codec1251.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

QByteArray utf8Bom(const QByteArray &crlfText)
{
    return QByteArray("\xEF\xBB\xBF") + crlfText;
}

// A profile folder as the Windows program leaves it: its files must come through a log-in and
// a close byte for byte, whether or not this program reads them yet.
TEST(BroughtProfile, KeepsEveryFileThroughALogInAndAClose)
{
    Harness h;
    TForm1 *form1 = h.form1();
    TForm3 *form3 = h.forms().form3;
    form1->state().dataRoot = h.dataRoot();
    const QString root = h.dataRoot();
    const QString profile = root + QStringLiteral("Анна/");
    // The table serves twice, as what to write and as what to expect. Its encodings differ on
    // purpose: memo.ini is in code page 1251 without a mark, the other text files are UTF-8 with
    // one.
    const struct {
        QString path;
        QByteArray bytes;
    } files[] = {
        {profile + QStringLiteral("photo/list.txt"),
         utf8Bom("01.12.2026.jpg;Первый день;\r\n15.12.2026.jpg;Минус два;\r\n")},
        {profile + QStringLiteral("photo/01.12.2026.jpg"), QByteArray("\xFF\xD8\xFF\xD9", 4)},
        {profile + QStringLiteral("photo/15.12.2026.jpg"), QByteArray("\xFF\xD8\xFF\xD9", 4)},
        {profile + QStringLiteral("zamer.ini"), utf8Bom("01.12.2026;72,5;95;80;100;;;;;;;;\r\n")},
        {profile + QStringLiteral("memo.ini"),
         Codec1251::encode(QStringLiteral("08:00;Витамины;1;\r\n21:30;Прогулка;1;\r\n"))},
        {profile + QStringLiteral("training2/Сила.csv"),
         utf8Bom("1;Жим лежа;50x8;50x8;52,5x6;;;;;;;\r\n")},
        {profile + QStringLiteral("training2/15.12.2026.txt"),
         utf8Bom("Сила;18:00;19:00;Отлично;\r\n1;Жим лежа;50x8;50x8;;;;;;;;\r\n")},
        {profile + QStringLiteral("med/15.12.2026.txt"), utf8Bom("08:00;Пульс;72;;\r\n")},
        {profile + QStringLiteral("anketa.ini"), utf8Bom("Анна\r\n\r\n")},
        {root + QStringLiteral("userburn.csv"), utf8Bom("Скандинавская ходьба;5,2;\r\n")},
        {root + QStringLiteral("usermed.csv"), utf8Bom("Витамин D;\r\n")},
    };
    // Must precede the log-in: the folder then exists, so no question about creating the profile
    // comes up, and none is answered here.
    for (const auto &f : files)
        writeBytes(f.path, f.bytes);

    form3->FormShow();
    form3->sComboBox1->setEditText(QStringLiteral("Анна"));
    form3->sButton1Click();
    // Had the log-in stopped, the files would be untouched and the comparison below would prove
    // nothing.
    ASSERT_FALSE(form1->state().noProfileLoaded);
    form1->close();

    for (const auto &f : files) {
        // Names the file in a failure, as the loop's line is the same for all.
        SCOPED_TRACE(f.path.toStdString());
        EXPECT_EQ(readBytes(f.path), f.bytes);
    }
}

} // namespace
