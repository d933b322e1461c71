/*
 * Exercises the questionnaire window, form28, from the log-in that fills its fields to a switch to
 * another client. The fixture supplies a one-product built-in base and two empty profile folders;
 * each test then writes its files, logs in, opens the window and works its buttons. Files meant to
 * be read must be on disk before the log-in or switch that loads them. Several tests delete or
 * replace files after the log-in, so that what is found later can only come from the step under
 * test. The last part covers switches that stop at the start dialog.
 */
#include "app/core/Clock.h"
#include "app/core/Codec1251.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/BuiltInBases.h"
#include "app/platform/PasswordHash.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "fitness/PhotoImage.h"
#include "fitness/PhotoPage.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "shell/ProfilePage.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "shell/TForm28.h"
#include "shell/TForm3.h"
#include "tests/support/BuiltInBase.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/HideCounter.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

const QString fullFile[] = {
    u"Анна Петрова"_s, u"Москва"_s,     u"+7 900 000-00-00"_s, u"anna@example.ru"_s,
    u"нет"_s,          u"бег"_s,        u"доб. 12"_s,          u"82,55"_s,
    u"79,5"_s,         u"35"_s,         u"01.02.2024"_s,       QString(),
    u"~a~b"_s,         u"Рацион Анны"_s};

// Gives each caller its own list to cut or change; mid(0, 5) of it, for example, ends at the line
// "нет".
QStringList fullLines()
{
    return QStringList(std::begin(fullFile), std::end(fullFile));
}

class Questionnaire : public ::testing::Test
{
protected:
    // Runs once h is built but does not log in, so a test can still put files into the two folders
    // first.
    void SetUp() override
    {
        useBuiltInBase(BuiltInBases::russian(),
                       u"Гречка отварная;4,2;1,1;18,6;101;40;Крупы;1;"_s.toUtf8(), 9);
        for (const QString &name : {u"Анна"_s, u"Борис"_s})
            QDir().mkpath(h.dataRoot() + name);
    }

    // A failed ASSERT leaves only this helper, not the test that called it. The same holds for
    // open().
    void logInAnna()
    {
        ASSERT_TRUE(h.logIn(u"Анна"_s));
        form1()->show();
    }

    TForm1 *form1() const { return h.form1(); }
    TForm28 *form28() const { return h.forms().form28; }
    TForm3 *form3() const { return h.forms().form3; }
    AppState &state() const { return form1()->state(); }
    QString file(const QString &profile, const QString &name) const
    {
        return h.dataRoot() + profile + u'/' + name;
    }
    QString anketa(const QString &profile = u"Анна"_s) const
    {
        return file(profile, u"anketa.ini"_s);
    }

    // Goes through the button on the profile page, so the program's own opening steps run, such as
    // choosing the photo.
    void open()
    {
        form1()->profile->sSpeedButton2->click();
        ASSERT_TRUE(form28()->isVisible());
    }

    // Types the name instead of picking it from the list, so names that are not listed can be
    // tried too.
    void switchTo(const QString &name)
    {
        form28()->sComboBox1->setEditText(name);
        form28()->sBitBtn2->click();
    }

    // The spin edits are line edits as well, so one loop can check them together with the rest.
    // The memo and the dates are of other types and are checked separately.
    QList<QLineEdit *> lineEdits() const
    {
        TForm28 *f = form28();
        return {f->sEdit1, f->sEdit2,     f->sEdit3,     f->sEdit4,     f->sEdit5, f->sEdit6,
                f->sEdit7, f->sSpinEdit1, f->sSpinEdit2, f->sSpinEdit3, f->sEdit8};
    }

    void expectAllEmpty() const
    {
        for (QLineEdit *edit : lineEdits()) {
            // Names the field in a failure message, which would otherwise point at the same line
            // for all of them.
            SCOPED_TRACE(edit->objectName().toStdString());
            EXPECT_EQ(edit->text(), QString());
        }
        EXPECT_EQ(form28()->sMemo1->toPlainText(), QString());
        EXPECT_TRUE(form28()->sDateEdit1->isEmpty());
        EXPECT_TRUE(form28()->sDateEdit2->isEmpty());
    }

    // gtest makes a new fixture object for each test, so no program state is carried from one to
    // the next through this member.
    Harness h;
};

} // namespace

TEST_F(Questionnaire, TheLogInEmptiesEveryFieldAndReadsFilesOfAnyLength)
{
    // The files get shorter from case to case within one program, so a field whose line is missing
    // must lose the value the previous case left. With 13 lines the print title goes, and with 5
    // also the age, the memo and the first date.
    const struct {
        const char *name;
        QByteArray bytes;
        QString printTitle;
        QString age;
        QStringList memo;
    } cases[] = {
        {"full", crlfText(fullLines()), u"Рацион Анны"_s, u"35"_s, {u"a"_s, u"b"_s}},
        {"13 lines in Windows-1251",
         Codec1251::encode(fullLines().mid(0, 13).join(u"\r\n"_s)),
         QString(),
         u"35"_s,
         {u"a"_s, u"b"_s}},
        {"5 lines", crlfText(fullLines().mid(0, 5)), QString(), QString(), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(anketa(), c.bytes);
        ASSERT_TRUE(h.logIn(u"Анна"_s));
        EXPECT_EQ(form1()->windowTitle(), u"Virozedoror eduvoza Вомо - Анна"_s);
        EXPECT_EQ(form28()->sEdit1->text(), u"Анна Петрова"_s);
        EXPECT_EQ(form28()->sEdit5->text(), u"нет"_s);
        EXPECT_EQ(form28()->sSpinEdit3->text(), c.age);
        EXPECT_EQ(form28()->sMemo1->toPlainText(), c.memo.join(u'\n'));
        EXPECT_EQ(form28()->sEdit8->text(), c.printTitle);
        EXPECT_EQ(form28()->sDateEdit1->isEmpty(), c.age.isEmpty());
    }
}

TEST_F(Questionnaire, AFileReadAtTheLogInIsSavedBackByteForByte)
{
    const QByteArray bytes = crlfText(fullLines());
    writeBytes(anketa(), bytes);
    logInAnna();
    EXPECT_EQ(form28()->sSpinEdit1->text(), u"82,55"_s);
    EXPECT_EQ(form28()->sDateEdit1->dateText(), u"01.02.2024"_s);
    EXPECT_TRUE(form28()->sDateEdit2->isEmpty());
    // With the file gone, matching bytes can only come from the fields of the window and not from
    // an untouched original.
    QFile::remove(anketa());
    open();
    form28()->sBitBtn3->click();
    EXPECT_EQ(readBytes(anketa()), bytes);
    EXPECT_TRUE(form28()->isVisible()) << "the window stays open";
}

TEST_F(Questionnaire, SavingWritesFourteenLinesWithTheMemoJoinedAfterTildes)
{
    logInAnna();
    open();
    form28()->sEdit1->setText(u"Анна"_s);
    // Each memo line is written with a tilde before it, so the empty middle line leaves two in a
    // row: ~a~~c. The line break at the end adds no further tilde.
    form28()->sMemo1->setPlainText(u"a\n\nc\n"_s);
    form28()->sBitBtn3->click();
    // The UTF-8 byte order mark, the name, eleven empty lines, the memo and an empty print title:
    // 1 + 11 + 1 + 1 = 14 lines.
    EXPECT_EQ(readBytes(anketa()), "\xEF\xBB\xBF"
                                   "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0\r\n"
                                   "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
                                   "~a~~c\r\n"
                                   "\r\n");
}

TEST_F(Questionnaire, AFailedWriteShowsItsTextAndCancelSavesNothing)
{
    logInAnna();
    open();
    QDir().mkpath(anketa()); // a folder where the file should go
    DialogService::queue(DialogService::Answer::ok());
    form28()->sBitBtn3->click();
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_FALSE(DialogService::requests().at(0).text.isEmpty());
    EXPECT_TRUE(form28()->isVisible());
    // The folder has to go before a file can be written under the same name.
    QDir().rmdir(anketa());

    // Written behind the open window, so a save on cancel would show as changed bytes.
    writeBytes(anketa(), crlfText(fullLines()));
    form28()->sEdit1->setText(u"Другое имя"_s);
    form28()->sBitBtn1->click();
    EXPECT_FALSE(form28()->isVisible());
    EXPECT_EQ(readBytes(anketa()), crlfText(fullLines()));
}

TEST_F(Questionnaire, UpdateDatePutsTodayIntoTheSecondDate)
{
    logInAnna();
    // Fixed only after the log-in, so the button must ask the clock when it is clicked.
    Clock::setFixed(QDateTime(QDate(2024, 3, 7), QTime(9, 0)));
    EXPECT_EQ(form28()->sSpeedButton1->toolTip(), u"Обновить дату"_s);
    form28()->sSpeedButton1->click();
    EXPECT_EQ(form28()->sDateEdit2->dateText(), u"07.03.2024"_s);
    EXPECT_TRUE(form28()->sDateEdit1->isEmpty());
}

TEST_F(Questionnaire, ThroughTheWindowsTypedDataReachesTheFile)
{
    logInAnna();
    QTest::mouseClick(form1()->profile->sSpeedButton2, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form28()));
    EXPECT_FALSE(form28()->isModal());
    EXPECT_LE(form28()->width(), 1024);
    EXPECT_LE(form28()->height(), 700);
    EXPECT_EQ(form28()->sEdit7->placeholderText(), u"второй номер"_s);
    // Typed keys need a focused widget, and a widget gets the keyboard focus only in the active
    // window.
    QApplication::setActiveWindow(form28());
    form28()->sEdit1->setFocus();
    typeText(form28()->sEdit1, u"Петрова Мария"_s);
    // Reaches the file as 82,54: the point becomes a comma, and the second comma and the letter
    // are dropped.
    typeText(form28()->sSpinEdit1, u"82.5,4x"_s);
    // Reaches the file as 35, without the letter and the comma.
    typeText(form28()->sSpinEdit3, u"3a5,"_s);
    QTest::mouseClick(form28()->sBitBtn3, Qt::LeftButton);
    // A file that cannot be loaded becomes an empty list, which the size check reports before any
    // line is accessed.
    const QStringList lines = TextFile::loadReadOnly(anketa()).value_or(QStringList());
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines.at(0), u"Петрова Мария"_s);
    EXPECT_EQ(lines.at(7), u"82,54"_s);
    EXPECT_EQ(lines.at(9), u"35"_s);
}

TEST_F(Questionnaire, OpeningShowsTheFirstPhotoOnlyWhenItIsAFileOfThePhotoFolder)
{
    // The picture is in place before the log-in, which fills the photo grid with its name.
    QDir().mkpath(file(u"Анна"_s, u"photo"_s));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(file(u"Анна"_s, u"photo/05.03.2024 1.jpg"_s)));
    logInAnna();
    // Cells are addressed by column and then row, so this is the third column of row 1.
    ASSERT_EQ(form1()->photos->StringGrid7->cell(2, 1), u"05.03.2024 1.jpg"_s);
    PhotoImage *image = form28()->Image1;
    EXPECT_TRUE(image->isHidden()) << "nothing before the window is opened";
    open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form28()));
    EXPECT_TRUE(image->isVisible());
    // Decoding is asked for again on each round until a picture is there.
    EXPECT_TRUE(QTest::qWaitFor([image] {
        image->decodeNow();
        return !image->decoded().isNull();
    }));

    // Борис has no photos yet, so the picture of Анна must disappear at the switch and stay away
    // when the window is opened again.
    switchTo(u"Борис"_s);
    ASSERT_EQ(state().profileName, u"Борис"_s);
    EXPECT_TRUE(image->isHidden());
    form28()->close();
    open();
    EXPECT_TRUE(image->isHidden());
    EXPECT_TRUE(image->path().isEmpty());

    QDir().mkpath(file(u"Борис"_s, u"photo"_s));
    // The file really exists, one level above the photo folder. The image therefore stays hidden
    // because of where the file is, not because it is missing.
    ASSERT_TRUE(picture.save(file(u"Борис"_s, u"x.jpg"_s)));
    form1()->photos->StringGrid7->setCell(2, 1, u"../x.jpg"_s);
    open();
    EXPECT_TRUE(image->isHidden());
    EXPECT_TRUE(image->path().isEmpty());
}

TEST_F(Questionnaire, TheSameProfileInAnyCaseChangesNothing)
{
    logInAnna();
    open();
    // This value and the name below are not saved. If the switch reloaded the profile, they would
    // be lost.
    form1()->meals->sEdit6->setText(u"61,5"_s);
    form28()->sEdit1->setText(u"Анна"_s);
    // Holds the bytes of the files below the data root, so a file that is added, removed or
    // rewritten makes the comparison fail.
    const QMap<QString, QByteArray> before = fileBytesBelow(h.dataRoot());
    switchTo(u"анна"_s);
    EXPECT_EQ(fileBytesBelow(h.dataRoot()), before);
    EXPECT_EQ(state().profileName, u"Анна"_s);
    EXPECT_FALSE(state().noProfileLoaded);
    EXPECT_EQ(form1()->meals->sEdit6->text(), u"61,5"_s);
    EXPECT_EQ(form28()->sEdit1->text(), u"Анна"_s);
}

TEST_F(Questionnaire, ASwitchSavesTheOpenClientFirstThenShowsTheOtherOneWithTheWindowShown)
{
    writeBytes(anketa(), crlfText(fullLines()));
    QStringList boris = fullLines();
    boris[0] = u"Борис Иванов"_s;
    writeBytes(anketa(u"Борис"_s), crlfText(boris));
    const QDate today(2026, 12, 16);
    writeBytes(file(u"Борис"_s, u"16.12.2026.txt"_s),
               crlfText({u"день"_s, u"Гречка отварная;200;8,4;2,2;37,2;202;;;;09:00"_s, u"1%%"_s,
                         u"0"_s, u"80"_s}));
    logInAnna();
    open();
    ASSERT_EQ(form28()->sComboBox1->currentText(), u"Анна"_s);
    // The log-in is over, so if these two files are there again after the switch, the switch has
    // written them.
    QFile::remove(h.dayFile(today));
    QFile::remove(file(u"Анна"_s, u"settings.ini"_s));
    h.forms().form21->sCheckBox3->setChecked(true);
    form1()->meals->sg->setRow(1, {u"08:00"_s, u"Гречка отварная"_s, u"150"_s});
    state().baseEdits = QStringList{u"Гречка отварная;5;1,1;18,6;101;40;;"_s};
    form1()->products->StringGrid4->setRow(1,
                                           {u"Омлет"_s, u"9,6"_s, u"15,4"_s, u"1,9"_s, u"184"_s});
    // This flag brings up the question about the product base. Its answer must be queued before
    // the switch, which asks it.
    state().userBaseModified = true;
    DialogService::queue(DialogService::Answer::ok());
    // Created right before the switch, so it counts only the times the main window is hidden
    // during it.
    HideCounter hidden(form1());

    switchTo(u"Борис"_s);

    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text,
              u"Вы не сохранили внесенные изменения в базу продуктов, сохранить?"_s);
    EXPECT_TRUE(readBytes(h.dataRoot() + u"userbase.csv"_s).contains("Омлет"));
    EXPECT_TRUE(readBytes(file(u"Анна"_s, u"16.12.2026.txt"_s))
                    .contains(u"Гречка отварная;150"_s.toUtf8()));
    // value(36) gives an empty string when the file is missing or too short, so the test fails
    // instead of reading past the end.
    EXPECT_EQ(TextFile::loadReadOnly(file(u"Анна"_s, u"settings.ini"_s))
                  .value_or(QStringList())
                  .value(36),
              u"1"_s);
    EXPECT_EQ(readBytes(h.dataRoot() + u"data/redact.csv"_s),
              crlfText({u"Гречка отварная;5;1,1;18,6;101;40;;"_s}));
    EXPECT_EQ(readBytes(anketa()), crlfText(fullLines())) << "the questionnaire is not saved";

    EXPECT_EQ(state().profileName, u"Борис"_s);
    EXPECT_FALSE(state().noProfileLoaded);
    EXPECT_EQ(form1()->windowTitle(), u"Virozedoror eduvoza Вомо - Борис"_s);
    EXPECT_EQ(hidden.hides, 0);
    EXPECT_TRUE(form1()->isVisible());
    EXPECT_TRUE(form28()->isVisible());
    EXPECT_EQ(form28()->sEdit1->text(), u"Борис Иванов"_s);
    // 200 comes from the day file of Борис; 150 would be the row entered for Анна.
    EXPECT_EQ(form1()->meals->sg->cell(2, 1), u"200"_s);
    // 5 is the edited value; the built-in base has 4,2 there.
    EXPECT_EQ(form1()->products->StringGrid1->cell(1, 1), u"5"_s) << "the base edits are kept";
}

TEST_F(Questionnaire, AfterASwitchToAClientWithoutAFileEveryFieldIsEmpty)
{
    writeBytes(anketa(), crlfText(fullLines()));
    logInAnna();
    open();
    // The sample file leaves this date empty, so it is set by hand to have something to lose in
    // the switch.
    form28()->sDateEdit2->setDate(QDate(2024, 3, 7));
    switchTo(u"Борис"_s);
    ASSERT_EQ(state().profileName, u"Борис"_s);
    expectAllEmpty();
    EXPECT_FALSE(QFile::exists(anketa(u"Борис"_s)));
}

namespace {

// A switch that ends at the start dialog. The password flag tells whether the password panel is
// expected there; without it, a question is asked first and gets cancelled.
struct StoppedSwitch {
    const char *name;
    QString target;
    bool password;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StoppedSwitch. Without it, failures would show the raw bytes of the struct.
void PrintTo(const StoppedSwitch &c, std::ostream *os)
{
    *os << c.name;
}

// Борис gets a password in the test body. Вера has no folder, so the program asks about the new
// name.
const StoppedSwitch stoppedSwitches[] = {{"Protected", u"Борис"_s, true},
                                         {"NewNameDeclined", u"Вера"_s, false}};

// One switch a program: the take-over at its end ends the program.
class QuestionnaireStoppedSwitch : public Questionnaire,
                                   public ::testing::WithParamInterface<StoppedSwitch>
{
};

} // namespace

TEST_P(QuestionnaireStoppedSwitch, ClosesTheWindowAndNothingIsWrittenAfterwards)
{
    const StoppedSwitch &c = GetParam();
    // 98 empty lines, of which only the password hash at index 57 is filled.
    QStringList settings(98);
    settings[57] = PasswordHash::hash(u"тайна"_s);
    writeBytes(file(u"Борис"_s, u"settings.ini"_s), crlfText(settings));
    logInAnna();
    // Written after the log-in, so the window's fields are empty while the file is full. Any later
    // save would change its bytes.
    writeBytes(anketa(), crlfText(fullLines()));
    QFile::remove(h.dayFile(QDate(2026, 12, 16)));
    open();
    // Only the new name leads to a question. The protected profile shows its password panel
    // instead, so an answer queued for it would be left over.
    if (!c.password)
        DialogService::queue(DialogService::Answer::cancel());
    switchTo(c.target);

    EXPECT_TRUE(QFile::exists(h.dayFile(QDate(2026, 12, 16)))) << "saved first";
    EXPECT_TRUE(state().noProfileLoaded);
    EXPECT_FALSE(form1()->isVisible());
    EXPECT_TRUE(form3()->isVisible());
    EXPECT_EQ(form3()->sPanel2->isVisible(), c.password);
    EXPECT_FALSE(form28()->isVisible());

    const QMap<QString, QByteArray> before = fileBytesBelow(h.dataRoot());
    form28()->sEdit1->setText(u"Другое имя"_s);
    // The handler is called directly because its window is already closed. The request with value
    // 1 would save an open profile, so both calls have to notice that none is loaded.
    form28()->sBitBtn3Click();
    form1()->WMCopyData(1);
    EXPECT_EQ(fileBytesBelow(h.dataRoot()), before) << "nothing is written now";
    form3()->hide();
}

INSTANTIATE_TEST_SUITE_P(Switches, QuestionnaireStoppedSwitch, ::testing::ValuesIn(stoppedSwitches),
                         [](const ::testing::TestParamInfo<StoppedSwitch> &info) {
                             // gtest accepts only letters, digits and underscores here, so the
                             // names in the table must not contain spaces.
                             return std::string(info.param.name);
                         });
