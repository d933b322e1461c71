// A file of the profile that exists but cannot be read: one message names it, and none of the
// automatic saves writes over it.
#include "app/Program.h"
#include "app/TForm1.h"
#include "app/TForm3.h"
#include "app/widgets/DialogService.h"
#include "nutrition/MealsPage.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

    void expectKept(const QString &path, bool folder)
    {
        if (folder) {
            EXPECT_TRUE(QFileInfo(path).isDir());
            return;
        }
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

        // A change of the day, so that every save has something to write.
        h->form1()->C1Click();
        save.run(h->form1());
        EXPECT_EQ(DialogService::requests().size(), 1) << "no further message at the saves";
        expectKept(path, folder);
    }
}

INSTANTIATE_TEST_SUITE_P(ProfileFiles, RefusedFiles,
                         ::testing::Values("Анна/16.12.2026.txt", "Анна/med/16.12.2026.txt",
                                           "Анна/settings.ini", "Анна/ColWidths2.ini",
                                           "data/redact.csv", "data/fats.ini", "userbase.csv"));
