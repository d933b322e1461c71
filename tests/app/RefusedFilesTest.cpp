// A file of the profile that exists but cannot be read: one message names it, and neither the
// automatic saves nor the user's changes write over it.
#include "app/core/AppState.h"
#include "app/core/StringGrid.h"
#include "app/core/UnreadFiles.h"
#include "app/widgets/DialogService.h"
#include "nutrition/Favourites.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/MealsPage.h"
#include "nutrition/TForm17.h"
#include "nutrition/TForm30.h"
#include "nutrition/TForm7.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm28.h"
#include "shell/TForm3.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

using namespace Qt::Literals::StringLiterals;

const QByteArray kept = crlfFile({"содержимое, которое нельзя потерять"});

struct Save {
    const char *name;
    std::function<void(TForm1 *)> run;
};

const Save saves[] = {
    {"close", [](TForm1 *f) { f->close(); }},
    {"take-over", [](TForm1 *f) { f->WMCopyData(1); }},
    {"session end", [](TForm1 *f) { f->endSession(); }},
};

class RefusedFiles : public ::testing::TestWithParam<const char *>
{
protected:
    // A file the user cannot read: a folder in its place when the tests run as root, for whom
    // no file is unreadable.
    bool makeUnreadable(const QString &path)
    {
        writeBytes(path, kept);
        QFile::setPermissions(path, QFile::Permissions());
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly))
            return false;
        probe.close();
        QFile::remove(path);
        QDir().mkpath(path);
        return true;
    }

    // The folder stood in for the file only while it was read: the file is back before the
    // saves, so a save that ignored the refusal would write over it.
    static void restoreAfterReading(const QString &path, bool folder)
    {
        if (!folder)
            return;
        ASSERT_TRUE(QDir(path).removeRecursively());
        writeBytes(path, kept);
    }

    static void expectKept(const QString &path)
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(readBytes(path), kept);
    }

    void logIn(Harness &h)
    {
        TForm3 *form3 = h.forms().form3;
        form3->FormShow();
        form3->sComboBox1->setEditText(u"Анна"_s);
        form3->sButton1Click();
    }
};

} // namespace

TEST_P(RefusedFiles, OneMessageNamesTheFileAndNoAutomaticSaveWritesOverIt)
{
    for (const Save &save : saves) {
        SCOPED_TRACE(save.name);
        std::unique_ptr<Harness> h = Harness::startLater();
        QDir().mkpath(h->dataRoot() + u"Анна"_s);
        const QString path = h->dataRoot() + QString::fromUtf8(GetParam());
        const bool folder = makeUnreadable(path);
        // The shared lists are read at the start, the profile's files at the log-in.
        DialogService::queue(DialogService::Answer::ok());
        h->start();
        logIn(*h);
        EXPECT_EQ(DialogService::requests().size(), 1) << "one message";
        const DialogService::Request message = DialogService::requests().value(0);
        EXPECT_EQ(message.kind, DialogService::Kind::Error);
        EXPECT_TRUE(message.text.contains(QDir::toNativeSeparators(path)))
            << message.text.toStdString();
        EXPECT_TRUE(message.text.endsWith(u"При сохранении этот файл не будет перезаписан."_s))
            << message.text.toStdString();

        restoreAfterReading(path, folder);
        // A change of the day, so that every save has something to write.
        h->form1()->C1Click();
        save.run(h->form1());
        EXPECT_EQ(DialogService::requests().size(), 1) << "no further message at the saves";
        expectKept(path);
    }
}

INSTANTIATE_TEST_SUITE_P(ProfileFiles, RefusedFiles,
                         ::testing::Values("Анна/16.12.2026.txt", "Анна/med/16.12.2026.txt",
                                           "Анна/settings.ini", "Анна/ColWidths2.ini",
                                           "data/redact.csv", "data/fats.ini", "userbase.csv"));

namespace {

// A list the log-in or a pick reads and only the user's changes write.
struct ListFile {
    const char *id;
    const char *path;                    // below the data folder
    const char *name;                    // as the not-saved message names it
    std::function<void(Harness &)> read; // the pick that reads it, where the log-in does not
    std::function<void(Harness &)> open; // what the change reads before it saves
    std::function<void(Harness &)> save; // the change that would write it
};

const ListFile listFiles[] = {
    {"Favourites", "Анна/favorit.ini", "favorit.ini", nullptr, nullptr,
     [](Harness &h) { Favourites::add(h.form1(), h.form1()->state(), u"Яблоко"_s); }},
    {"Prices", "data/prices.ini", "prices.ini", nullptr, nullptr,
     [](Harness &h) {
         TForm30 *form30 = h.forms().form30;
         form30->StringGrid1->setDataRows({{u"Яблоко"_s, u"120"_s}});
         form30->sBitBtn3Click();
     }},
    {"WeekdayNorms", "Анна/chered.ini", "chered.ini", nullptr, nullptr,
     [](Harness &h) {
         h.forms().form7->sg->setCell(1, 1, u"50"_s);
         h.forms().form7->sButton1Click();
     }},
    {"Questionnaire", "Анна/anketa.ini", "anketa.ini", nullptr, nullptr,
     [](Harness &h) {
         h.forms().form28->sEdit1->setText(u"Анна"_s);
         h.forms().form28->sBitBtn3Click();
     }},
    // Read at each pick of a product: told the first time only.
    {"Measures", "meri.csv", "meri.csv",
     [](Harness &h) { h.form1()->meals->entry->loadmeri(u"Хлеб"_s); }, nullptr,
     [](Harness &h) {
         h.forms().form17->sg->setDataRows({{u"стакан"_s, u"200"_s}});
         h.forms().form17->Button1Click();
     }},
    {"Portions", "porcii/Хлеб.csv", "Хлеб.csv",
     [](Harness &h) {
         h.form1()->meals->entry->loadmeri(u"Хлеб"_s);
         h.form1()->meals->entry->loadmeri(u"Хлеб"_s);
     },
     [](Harness &h) { h.forms().form17->sComboBox1->setEditText(u"Хлеб"_s); },
     [](Harness &h) {
         h.forms().form17->sg2->setDataRows({{u"ломтик"_s, u"30"_s}});
         h.forms().form17->Button1Click();
     }},
};

void PrintTo(const ListFile &file, std::ostream *os)
{
    *os << file.path;
}

class RefusedListFiles : public ::testing::TestWithParam<ListFile>
{
};

} // namespace

TEST_P(RefusedListFiles, OneMessageNamesTheFileAndNoChangeWritesOverIt)
{
    const ListFile &file = GetParam();
    std::unique_ptr<Harness> h = Harness::startLater();
    QDir().mkpath(h->dataRoot() + u"Анна"_s);
    const QString path = h->dataRoot() + QString::fromUtf8(file.path);
    // A folder in its place: the tests run as root, who can read any file.
    ASSERT_TRUE(QDir().mkpath(path));
    DialogService::queue(DialogService::Answer::ok());
    h->start();
    TForm3 *form3 = h->forms().form3;
    form3->FormShow();
    form3->sComboBox1->setEditText(u"Анна"_s);
    form3->sButton1Click();
    if (file.read)
        file.read(*h);
    ASSERT_EQ(DialogService::requests().size(), 1) << "one message";
    const DialogService::Request message = DialogService::requests().at(0);
    EXPECT_EQ(message.kind, DialogService::Kind::Error);
    EXPECT_TRUE(message.text.contains(QDir::toNativeSeparators(path)))
        << message.text.toStdString();
    EXPECT_TRUE(message.text.endsWith(u"При сохранении этот файл не будет перезаписан."_s))
        << message.text.toStdString();

    if (file.open)
        file.open(*h);
    // Readable again behind the program's back: what it never read must still not be replaced.
    ASSERT_TRUE(QDir().rmdir(path));
    writeBytes(path, kept);
    DialogService::queue(DialogService::Answer::ok());
    file.save(*h);
    ASSERT_EQ(DialogService::requests().size(), 2);
    EXPECT_EQ(DialogService::requests().at(1).text,
              UnreadFiles::notSavedMessage(QString::fromUtf8(file.name)));
    EXPECT_EQ(readBytes(path), kept);

    h->form1()->close();
    EXPECT_EQ(DialogService::requests().size(), 2) << "no further message at the close";
    EXPECT_EQ(readBytes(path), kept);
}

INSTANTIATE_TEST_SUITE_P(ListFiles, RefusedListFiles, ::testing::ValuesIn(listFiles),
                         [](const ::testing::TestParamInfo<ListFile> &info) {
                             return std::string(info.param.id);
                         });
