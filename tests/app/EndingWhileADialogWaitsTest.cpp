// A take-over or the session's end while a message or dialog of the program waits for its user.
#include "app/core/Codec1251.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/ColorSelect.h"
#include "app/widgets/DialogService.h"
#include "fitness/PhotoPage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "shell/TForm28.h"
#include "shell/TForm3.h"
#include "tests/support/DamagedInputs.h"
#include "tests/support/DefaultSettingsLines.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"
#include "tests/support/WhileModal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

namespace {

using namespace Qt::Literals::StringLiterals;
using Files = QMap<QString, QByteArray>;

struct Ending {
    const char *name;
    void (*end)(TForm1 *);
};

void PrintTo(const Ending &ending, std::ostream *os)
{
    *os << ending.name;
}

const Ending endings[] = {
    {"TakeOver", [](TForm1 *f) { f->WMCopyData(1); }},
    {"SessionEnd", [](TForm1 *f) { f->endSession(); }},
};

// Lines as the Windows program kept them, so that any save of the program shows in the bytes.
void write1251(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += Codec1251::encode(line) + "\r\n";
    writeBytes(path, bytes);
}

// A profile of one day with every file a save of the day, the training and the settings writes.
void writeProfile(const QString &root, const QString &name)
{
    const QString dir = root + name + u'/';
    QStringList settings = defaultSettingsLines();
    settings[0] = name + u" Петровна"_s;
    settings[3] = u"64"_s;
    write1251(dir + u"settings.ini"_s, settings);
    write1251(dir + u"16.12.2026.txt"_s,
              {u"день"_s, u"Каша;250;7;3;40;220;;3;50;08:00;;0;;;;;0;"_s, u"1%%"_s, u"220"_s,
               u"64"_s, u"7"_s, u"3"_s, u"40"_s, u"2%%"_s, u"3%%"_s, u"0"_s, u"500"_s, u"4%%"_s,
               u"5%%"_s, u"09:00;500;"_s, u"6%%"_s});
    write1251(dir + u"med/16.12.2026.txt"_s, {u"08:00;Пульс;64;;"_s});
    write1251(dir + u"training2/16.12.2026.txt"_s,
              {u"Сила;18:30;19:45;8;легко;"_s, u"1;Присед;50x10;;;;;;;;;"_s});
    write1251(dir + u"training2/Сила.csv"_s, {u"1;Присед;50x10;;;;;;;;;"_s});
    write1251(dir + u"chered.ini"_s, QStringList(7, u"120;60;200;1900;"_s));
    ASSERT_EQ(ProgramKey().writeString(u"tren"_s, u"Сила"_s), QString());
}

// Names the files that differ, so that a failure does not print their bytes.
QStringList differences(const Files &expected, const Files &actual)
{
    QStringList paths;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (actual.value(it.key()) != it.value())
            paths << (actual.contains(it.key()) ? u"changed "_s : u"missing "_s) + it.key();
    }
    for (auto it = actual.begin(); it != actual.end(); ++it) {
        if (!expected.contains(it.key()))
            paths << u"new "_s + it.key();
    }
    return paths;
}

struct Damage {
    const char *name;
    QString file; // below the profile's folder
};

void PrintTo(const Damage &damage, std::ostream *os)
{
    *os << damage.name;
}

const Damage damages[] = {
    {"WeekdayNorms", u"chered.ini"_s},
    {"Settings", u"settings.ini"_s},
    {"DayFile", u"16.12.2026.txt"_s},
};

class EndDuringLogIn : public ::testing::TestWithParam<std::tuple<Damage, Ending>>
{
};

} // namespace

TEST_P(EndDuringLogIn, SavesNothingOfTheHalfLoadedProfileAndEnds)
{
    const Damage damage = std::get<0>(GetParam());
    const Ending ending = std::get<1>(GetParam());
    Harness h;
    writeProfile(h.dataRoot(), u"Анна"_s);
    const QString damaged = h.dataRoot() + u"Анна/"_s + damage.file;
    const QByteArray noise = randomBytes(4 << 10);
    writeBytes(damaged, noise);
    Files expected = fileBytesBelow(h.dataRoot());
    expected.insert(damaged + u".damaged"_s, noise);

    TForm1 *f = h.form1();
    TForm3 *form3 = h.forms().form3;
    f->showStartDialog = [form3] { form3->exec(); };
    // The message about the damaged file waits; the end comes meanwhile.
    DialogService::queue(
        DialogService::Answer::afterLoop([&] { ending.end(f); }, DialogService::Answer::ok()));
    whileModal(form3, [form3] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(form3));
        pressToFocus(Qt::Key_A, Qt::ControlModifier);
        typeToFocus(u"Анна"_s);
        pressToFocus(Qt::Key_Return);
    });
    // Should the program go on into its loop, the test ends it.
    QTimer stuck;
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    stuck.start(10000);
    EXPECT_EQ(h.program().run(), 0);

    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_TRUE(DialogService::requests().at(0).text.contains(damaged + u".damaged"_s))
        << DialogService::requests().at(0).text.toStdString();
    EXPECT_EQ(differences(expected, fileBytesBelow(h.dataRoot())), QStringList());
    EXPECT_FALSE(form3->isVisible());
    f->hide();
}

INSTANTIATE_TEST_SUITE_P(DamagedFiles, EndDuringLogIn,
                         ::testing::Combine(::testing::ValuesIn(damages),
                                            ::testing::ValuesIn(endings)),
                         [](const ::testing::TestParamInfo<EndDuringLogIn::ParamType> &info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

namespace {

// The start dialog on screen before the program's loop, a profile to choose; the end comes while
// the dialog waits, or while its question after Escape does.
class EndAtTheStartDialog : public ::testing::TestWithParam<Ending>
{
protected:
    void SetUp() override
    {
        writeProfile(h.dataRoot(), u"Анна"_s);
        before = fileBytesBelow(h.dataRoot());
        form3 = h.forms().form3;
        h.form1()->showStartDialog = [this] { form3->exec(); };
    }

    // Runs the program as main() does; it ends with its usual code, nothing written. (Its
    // windows go with the process, right after.)
    void expectTheProgramEnds()
    {
        QTimer stuck;
        QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(2); });
        stuck.start(10000);
        EXPECT_EQ(h.program().run(), 0);
        EXPECT_TRUE(h.form1()->exitRequested());
        EXPECT_EQ(differences(before, fileBytesBelow(h.dataRoot())), QStringList());
        h.form1()->hide();
    }

    Harness h;
    TForm3 *form3 = nullptr;
    Files before;
};

} // namespace

TEST_P(EndAtTheStartDialog, WhileItWaitsForAChoice)
{
    whileModal(form3, [this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(form3));
        GetParam().end(h.form1());
    });
    expectTheProgramEnds();
    EXPECT_EQ(DialogService::requests().size(), 0);
}

TEST_P(EndAtTheStartDialog, WhileItsClosingQuestionWaits)
{
    DialogService::queue(DialogService::Answer::afterLoop([this] { GetParam().end(h.form1()); }));
    whileModal(form3, [this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(form3));
        pressToFocus(Qt::Key_Escape);
    });
    expectTheProgramEnds();
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text,
              u"Не выбран не один профиль, закрыть программу?"_s);
}

INSTANTIATE_TEST_SUITE_P(Endings, EndAtTheStartDialog, ::testing::ValuesIn(endings),
                         [](const ::testing::TestParamInfo<Ending> &info) {
                             return std::string(info.param.name);
                         });

namespace {

// A profile open in a shown window; the end comes while one of its dialogs waits.
class EndWhileADialogWaits : public ::testing::TestWithParam<Ending>
{
protected:
    void SetUp() override
    {
        writeProfile(h.dataRoot(), u"Анна"_s);
        ASSERT_TRUE(h.logIn(u"Анна"_s));
        f()->show();
        QApplication::setActiveWindow(f());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f()));
    }

    void TearDown() override { f()->hide(); }

    TForm1 *f() const { return h.form1(); }

    // The answer of the waiting dialog: the end, then the files as the end's save left them.
    DialogService::Answer endThen(const DialogService::Answer &answer)
    {
        return DialogService::Answer::afterLoop(
            [this] {
                opened = fileBytesBelow(h.dataRoot());
                GetParam().end(f());
                saved = fileBytesBelow(h.dataRoot());
            },
            answer);
    }

    // The open profile was saved once, by the end, and nothing was written after it.
    void expectSavedOnlyByTheEnd()
    {
        EXPECT_TRUE(f()->exitRequested());
        EXPECT_EQ(f()->endingReport(), QString());
        EXPECT_NE(saved, opened) << "the end did not save the open profile";
        EXPECT_TRUE(readBytes(h.dataRoot() + u"Анна/settings.ini"_s).startsWith("\xEF\xBB\xBF"));
        EXPECT_EQ(differences(saved, fileBytesBelow(h.dataRoot())), QStringList());
    }

    Harness h;
    Files opened;
    Files saved;
};

} // namespace

TEST_P(EndWhileADialogWaits, TheSettingsDialogsColourChoice)
{
    TForm21 *form21 = h.forms().form21;
    const QColor before = form21->sColorSelect1->color();
    DialogService::queue(endThen(DialogService::Answer::color(u"#ff0000"_s)));
    whileModal(form21, [form21] {
        form21->sPageControl1->setCurrentIndex(4); // "Цвет"
        QTest::mouseClick(form21->sColorSelect1, Qt::LeftButton);
    });
    f()->Y1->trigger();

    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Color);
    // A dialog the end closes was answered by nobody.
    EXPECT_EQ(form21->sColorSelect1->color(), before);
    expectSavedOnlyByTheEnd();
}

TEST_P(EndWhileADialogWaits, AFileDialogOfThePhotos)
{
    const QString picture = h.root() + u"/IMG_0001.JPG"_s;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(picture, "JPG"));
    QTabBar *tabs = f()->sPageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier,
                      tabs->tabRect(f()->sPageControl1->indexOf(f()->photos)).center());
    ASSERT_TRUE(f()->photos->sBitBtn15->isVisible());

    DialogService::queue(endThen(DialogService::Answer::file(picture)));
    QTest::mouseClick(f()->photos->sBitBtn15, Qt::LeftButton);

    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::OpenFile);
    expectSavedOnlyByTheEnd();
    EXPECT_EQ(QDir(h.dataRoot() + u"Анна/photo"_s).entryList(QDir::Files), QStringList())
        << "the photo was added";
}

TEST_P(EndWhileADialogWaits, TheQuestionnairesSwitchToAProfileWhoseLogInAsks)
{
    writeProfile(h.dataRoot(), u"Борис"_s);
    const QString damaged = h.dataRoot() + u"Борис/chered.ini"_s;
    const QByteArray noise = randomBytes(4 << 10);
    writeBytes(damaged, noise);
    TForm28 *form28 = h.forms().form28;
    f()->F2->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form28));
    h.forms().form3->FormShow();
    form28->sComboBox1->setCurrentIndex(form28->sComboBox1->findText(u"Борис"_s));

    // The end comes while the other profile's log-in tells of its damaged file.
    Files atEnd;
    DialogService::queue(DialogService::Answer::afterLoop([&] {
        atEnd = fileBytesBelow(h.dataRoot());
        GetParam().end(f());
    }));
    QTest::mouseClick(form28->sBitBtn2, Qt::LeftButton);

    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_TRUE(DialogService::requests().at(0).text.contains(damaged + u".damaged"_s));
    EXPECT_TRUE(f()->exitRequested());
    // The switch saved the open profile before it; after that nothing of either is written.
    EXPECT_EQ(differences(atEnd, fileBytesBelow(h.dataRoot())), QStringList());
    EXPECT_EQ(atEnd.value(damaged), noise);
    EXPECT_FALSE(h.forms().form3->isVisible()) << "an ending program asks for no log-in";
    form28->close();
}

INSTANTIATE_TEST_SUITE_P(Endings, EndWhileADialogWaits, ::testing::ValuesIn(endings),
                         [](const ::testing::TestParamInfo<Ending> &info) {
                             return std::string(info.param.name);
                         });
