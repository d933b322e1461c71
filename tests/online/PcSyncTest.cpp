/*
 * Tests the tab that moves a whole profile between computers, through the server or through a
 * file. Both ways share one text format: a first line with date and profile, then blocks, each
 * with a header naming the target file. generateSinFile() writes it and parseSinFile() reads it
 * back. Bringing data in follows a fixed order: fetch or choose, back up the present state, ask,
 * write, then log in again or switch to the start dialog. Most checks compare all file bytes below
 * a folder before and after, so a step that should change nothing is caught wherever it writes.
 */
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/BasePacker.h"
#include "app/format/BuiltInBases.h"
#include "app/platform/PasswordHash.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DialogService.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "online/TForm18.h"
#include "online/core/ProfileTransfer.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/DefaultSettingsLines.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/WhileModal.h"
#include "tests/support/net/StandIn.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

using S = ServerEndpoints::Server;
using Kind = DialogService::Kind;

// The harness clock stands at noon of this day, so the day file, the import backup and the offered
// export name below all carry 07.03.2024.
const QDate today(2024, 3, 7);
const QString uploadPath = u"users/upload2.php"_s;
// Exactly 14 characters, the shortest key an upload accepts.
const QString key14 = u"abcdefghijklmn"_s;
const QString success =
    u"Данные успешно получены! Резервная копия сохранена в папке data\\<имя профиля>.bak"_s;

// A day file as the program writes it, with one meal.
QStringList dayWith(const QString &meal)
{
    return {QString(), meal,     u"1%%"_s, u"0"_s, QString(), u"0"_s,   u"0"_s,  u"0"_s,
            u"2%%"_s,  u"3%%"_s, u"0"_s,   u"0"_s, u"4%%"_s,  u"5%%"_s, u"6%%"_s};
}

// Tea is what the profile holds at the start and the omelette is what comes in from outside, so
// finding one or the other tells which state a file or the grid is in.
const QString tea = u"Чай;200;0;0;0;0;;0;;08:00;;0;;;;;;"_s;
const QString omelette = u"Омлет;120;10;12;2;180;;0;;09:00;;0;;;;;;"_s;

// A transfer file: line 0 for profile, then each block's header and lines.
QByteArray transfer(const QString &profile, const QList<std::pair<QString, QStringList>> &blocks)
{
    // The profile name is put in as given, which lets a test use another letter case or a name
    // that must be refused.
    QStringList lines = {u"[DATE=07.03.2024. Профиль: "_s + profile + u']'};
    for (const auto &[header, content] : blocks)
        lines << header << content;
    return crlfText(lines);
}

// Each test starts with the profile Анна logged in, one tea in today's saved file, and the
// synchronisation tab open in form18().
class PcSync : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StandIn::clearProxyVariables();
        const QByteArray ru =
            BasePacker::pack(u"Гречка отварная;4,2;1,1;18,6;101;40;Крупы;1;"_s.toUtf8(), 9).packed;
        // One packed product is enough for the Russian base, and other bases come back empty. The
        // bytes are captured by copy because the source is still called after SetUp has returned.
        BuiltInBases::setSource([ru](const QString &name) {
            return name == BuiltInBases::russian() ? ru : QByteArray();
        });
        // The folder and the day file have to exist before the login, which loads them into the
        // grid.
        QDir().mkpath(profileDir());
        // writeLines() reports a failure as text, so an empty string means success.
        ASSERT_EQ(TextFile::writeLines(h.dataRoot() + u"Анна/07.03.2024.txt"_s, dayWith(tea)),
                  QString());
        ASSERT_TRUE(h.logIn(u"Анна"_s));
        // No version check may cut into the requests of a test.
        form3()->Timer5->stop();
        form1()->show();
        ProgramKey key;
        server.configure(key);
        QDir().mkpath(data());
        form18()->sPageControl1->setCurrentWidget(form18()->sTabSheet2);
        form18()->show();
    }

    TForm1 *form1() const { return h.form1(); }
    TForm3 *form3() const { return h.forms().form3; }
    TForm18 *form18() const { return h.forms().form18; }
    QString data() const { return h.dataRoot() + u"data/"_s; }
    QString profileDir() const { return h.dataRoot() + u"Анна/"_s; }
    // Column 1 of the meal grid holds the names, so this tells what the open day shows, whatever
    // its file says.
    QStringList meals() const { return column(*form1()->meals->sg, 1); }

    // The transfer file of the open profile as it stands now.
    QByteArray currentTransfer() const
    {
        // The file is written to root(), outside dataRoot(), so it does not appear in the folder
        // comparisons.
        const QString path = h.root() + u"/now.txt"_s;
        EXPECT_EQ(form18()->generateSinFile(path), QString());
        return readBytes(path);
    }

    // Holds the dialogs of the whole test so far, the newest last, so last() is the message of the
    // latest step.
    QStringList dialogTexts() const
    {
        QStringList texts;
        for (const DialogService::Request &r : DialogService::requests())
            texts << r.text;
        return texts;
    }

    // Imports bytes through "Импорт из файла", answering the question with ok.
    void import(const QByteArray &bytes, bool ok = true)
    {
        const QString path = h.root() + u"/import.txt"_s;
        writeBytes(path, bytes);
        // The answers are taken in the order in which the dialogs open: the file choice, the
        // question, and the closing message, which comes only after a yes. They must be queued
        // before the click.
        DialogService::queue(DialogService::Answer::file(path));
        DialogService::queue(ok ? DialogService::Answer::ok() : DialogService::Answer::cancel());
        if (ok)
            DialogService::queue(DialogService::Answer::ok());
        form18()->sBitBtn4->click();
    }

    Harness h{QDateTime(today, QTime(12, 0))};
    StandIn server;
};

} // namespace

TEST_F(PcSync, TheTabHoldsTheKeyAndItsFourButtons)
{
    const struct {
        QPushButton *button;
        const char16_t *caption;
    } buttons[] = {{form18()->sBitBtn1, u"Закачать все данные на сервер"},
                   {form18()->sBitBtn2, u"Скачать данные в программу"},
                   {form18()->sBitBtn3, u"Экспорт в файл"},
                   {form18()->sBitBtn4, u"Импорт из файла"}};
    for (const auto &b : buttons) {
        EXPECT_EQ(b.button->text(), QString::fromUtf16(b.caption));
        // A default button would be pressed by Enter in the key field, and could start a transfer
        // unasked.
        EXPECT_FALSE(b.button->autoDefault());
        EXPECT_TRUE(form18()->sTabSheet2->isAncestorOf(b.button));
    }

    QLineEdit *edit = form18()->sMaskEdit2;
    // The key is hidden at first and again after the box is cleared, so showing it lasts only
    // while the box is ticked.
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    form18()->sCheckBox1->setChecked(true);
    EXPECT_EQ(form18()->sCheckBox1->text(), u"Показать ключ"_s);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
    form18()->sCheckBox1->setChecked(false);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);

    // The key filter of the phone tab; Enter starts nothing.
    edit->setFocus();
    QTest::keyClicks(edit, u"ab/c:d*e\"f?g"_s);
    // Of the 12 typed characters, the five that Windows forbids in file names are dropped. The key
    // becomes part of a file name, as in key + ".txt".
    EXPECT_EQ(edit->text(), u"abcdefg"_s);
    edit->setText(key14);
    // The key is valid for an upload at this point, so the silence comes from Enter doing nothing
    // and not from a refused key.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(DialogService::requests().isEmpty());
    EXPECT_TRUE(form18()->isVisible());
}

TEST_F(PcSync, UploadTakesKeysOf14To16CharactersAndPostsTheSavedProfile)
{
    // 13 and 17 characters, one below and one above the accepted range. The loop further down
    // takes 14 and 16, the two ends of it.
    for (const QString &key : {u"abcdefghijklm"_s, u"abcdefghijklmnopq"_s}) {
        SCOPED_TRACE(key.toStdString());
        form18()->sMaskEdit2->setText(key);
        DialogService::queue(DialogService::Answer::ok());
        form18()->sBitBtn1->click();
        EXPECT_EQ(dialogTexts().last(), u"Заполните аккаунт."_s);
        // A refusal must leave the button usable, so that the user can correct the key and try
        // again.
        EXPECT_TRUE(form18()->sBitBtn1->isEnabled());
    }
    EXPECT_TRUE(server.requests().isEmpty());

    // The upload needs a file of the profile on its way to the server. Comparing the data folder
    // before and after shows that it is removed.
    const QMap<QString, QByteArray> dataBefore = fileBytesBelow(data());
    for (const QString &key : {key14, u"abcdefghijklmnop"_s}) {
        SCOPED_TRACE(key.toStdString());
        server.clearRequests();
        form18()->show();
        // A successful upload hides the dialog and disables the button until Timer1 fires, so both
        // are reset for the second key.
        form18()->sBitBtn1->setEnabled(true);
        // Typed into the grid but not yet saved to the day file.
        form1()->meals->sg->setCell(1, 1, u"Кофе"_s);
        form18()->sMaskEdit2->setText(key);
        DialogService::queue(DialogService::Answer::ok());
        form18()->sBitBtn1->click();
        EXPECT_EQ(dialogTexts().last(), u"Данные успешно сохранены на сервере."_s);

        const QList<StandIn::Request> posts = server.requestsTo(uploadPath);
        ASSERT_EQ(posts.size(), 1);
        EXPECT_EQ(posts.first().part(u"KEY"_s)->data, key.toUtf8());
        // The profile Анна goes out in Latin letters. The same spelling starts the name of the
        // stored file and of the download backup.
        EXPECT_EQ(posts.first().part(u"PROF"_s)->data, "anna");
        const StandIn::Part *file = posts.first().part(u"DF2SOW"_s);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->fileName, key + u".txt"_s);
        // Generated after the upload, from the files as they are now. Equality therefore means
        // that the upload sent the saved state and that no change came after it.
        EXPECT_EQ(file->data, currentTransfer());
        EXPECT_TRUE(file->data.contains(u"Кофе"_s.toUtf8())) << "the day is saved first";
        EXPECT_FALSE(form18()->isVisible());
        EXPECT_FALSE(form18()->sBitBtn1->isEnabled());
        // The timer is what enables the button again, so a running timer shows that the button
        // will not stay blocked.
        EXPECT_TRUE(form18()->Timer1->isActive());
    }
    // Calls the handler directly instead of waiting for the timer. It is stopped first, so it
    // cannot fire a second time.
    form18()->Timer1->stop();
    form18()->Timer1Timer();
    EXPECT_TRUE(form18()->sBitBtn1->isEnabled());
    EXPECT_EQ(fileBytesBelow(data()), dataBefore) << "the upload leaves no file behind";

    // The key is kept sealed with the profile's settings.
    const QStringList settings = TextFile::decode(readBytes(profileDir() + u"settings.ini"_s));
    ASSERT_GT(settings.size(), 41);
    EXPECT_TRUE(settings.at(41).startsWith(u"enc1:"_s));
    EXPECT_FALSE(settings.join(u'\n').contains(u"abcdefghijklmnop"_s));
}

TEST_F(PcSync, AnOddReplyIsShownAndAFailedUploadKeepsTheDialogOpen)
{
    form18()->sMaskEdit2->setText(key14);
    StandIn::Reply odd;
    // Not the reply of a normal upload, but the request itself succeeded. So the text is shown as
    // it came and the dialog closes.
    odd.body = "OK;1";
    server.queueReply(S::Main, uploadPath, odd);
    DialogService::queue(DialogService::Answer::ok());
    form18()->sBitBtn1->click();
    EXPECT_EQ(dialogTexts().last(), u"OK;1"_s);
    EXPECT_FALSE(form18()->isVisible());

    // The first upload closed the dialog and disabled the button, so both are restored before the
    // failing one.
    form18()->show();
    form18()->sBitBtn1->setEnabled(true);
    const QMap<QString, QByteArray> dataBefore = fileBytesBelow(data());
    StandIn::Reply down;
    down.status = 500;
    down.body = "down";
    server.queueReply(S::Main, uploadPath, down);
    DialogService::queue(DialogService::Answer::ok());
    form18()->sBitBtn1->click();
    ASSERT_EQ(DialogService::requests().last().kind, Kind::Error);
    // The message gives the status and its standard text, while the body "down" is left out.
    EXPECT_EQ(dialogTexts().last(), u"Ошибка сервера: 500 Internal Server Error"_s);
    // The dialog stays, so the upload can be repeated without typing the key again.
    EXPECT_TRUE(form18()->isVisible());
    EXPECT_EQ(fileBytesBelow(data()), dataBefore);
}

TEST_F(PcSync, AFailedDownloadChangesNothing)
{
    // An empty key is refused before anything is sent.
    form18()->sMaskEdit2->clear();
    DialogService::queue(DialogService::Answer::ok());
    form18()->sBitBtn2->click();
    EXPECT_EQ(dialogTexts().last(), u"Не заполнен аккаунт!"_s);
    EXPECT_TRUE(server.requests().isEmpty());

    // 13 characters are refused for an upload, not for a download.
    form18()->sMaskEdit2->setText(u"abcdefghijklm"_s);
    // Taken over the whole data root, so it would also show a backup or a temporary download left
    // behind.
    const QMap<QString, QByteArray> before = fileBytesBelow(h.dataRoot());
    DialogService::queue(DialogService::Answer::ok());
    form18()->sBitBtn2->click();
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().method, "GET");
    // The name is made of the Latin profile name, the key and ".txt". Nothing is stored under it,
    // so the server answers that there is no such file.
    EXPECT_EQ(server.requests().first().target, "/users/annaabcdefghijklm.txt");
    EXPECT_EQ(dialogTexts().last(),
              u"На сервере не хранится таких данных! Проверьте имя профиля или аккаунт."_s);
    EXPECT_TRUE(form18()->sBitBtn2->isEnabled());
    EXPECT_EQ(fileBytesBelow(h.dataRoot()), before);
    EXPECT_TRUE(form18()->isVisible());
}

TEST_F(PcSync, DownloadBacksUpThenTakesTheOtherPcsUpload)
{
    // The other PC uploads its state: the same day with another meal.
    form18()->sMaskEdit2->setText(key14);
    form1()->meals->sg->setCell(1, 1, u"Омлет"_s);
    DialogService::queue(DialogService::Answer::ok());
    form18()->sBitBtn1->click();
    const QByteArray uploaded = server.stored(u"users/annaabcdefghijklmn.txt"_s);
    ASSERT_TRUE(uploaded.contains(u"Омлет"_s.toUtf8()));

    // Here the day still has its tea.
    form18()->show();
    form1()->meals->sg->setCell(1, 1, u"Чай"_s);
    // Saves the tea to the day file. Without this the file would still hold the uploaded omelette,
    // and the download would have nothing to change.
    form1()->C1Click();
    const QByteArray before = currentTransfer();
    ASSERT_TRUE(before.contains(u"Чай"_s.toUtf8()));

    server.clearRequests();
    // One answer for the question and one for the success message.
    DialogService::queue(DialogService::Answer::ok());
    DialogService::queue(DialogService::Answer::ok());
    form18()->sBitBtn2->click();
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().target, "/users/annaabcdefghijklmn.txt");
    EXPECT_EQ(dialogTexts().mid(dialogTexts().size() - 2),
              QStringList({u"[ Дата: 07.03.2024. Профиль: Анна ]  Синхронизировать?"_s, success}));
    // Written from the profile as it was, so before any of its files changed.
    EXPECT_EQ(readBytes(data() + u"anna.bak"_s), before);
    // A full round trip: the profile generates byte for byte what was uploaded, so no block was
    // lost or altered on the way.
    EXPECT_EQ(currentTransfer(), uploaded);
    EXPECT_TRUE(meals().contains(u"Омлет"_s));
    EXPECT_FALSE(meals().contains(u"Чай"_s));
    // The temporary file of the download is removed once it has been read.
    EXPECT_FALSE(QFile::exists(data() + u"sinh.txt"_s));
    EXPECT_FALSE(form18()->isVisible());
    EXPECT_FALSE(form1()->state().noProfileLoaded);
}

TEST_F(PcSync, ImportOfTheOpenProfileLogsInAgainWithoutItsPassword)
{
    QStringList settings = defaultSettingsLines();
    // The incoming settings carry a password. The program has to open the profile again after the
    // import without asking for it, since the user is already logged in.
    settings[57] = PasswordHash::hash(u"секрет"_s);
    // Sealed on the other PC: it cannot be opened here.
    settings[41] = u"enc1:AAAA"_s;
    form18()->sMaskEdit2->setText(key14);
    // The import replaces the user base. This flag would normally lead to an offer to save the old
    // one, so the test shows that it is dropped without another dialog.
    form1()->state().userBaseModified = true;
    import(transfer(u"анна"_s, {{u"[FILE=07.03.2024.txt]"_s, dayWith(omelette)},
                                {u"[FILE=settings.ini]"_s, settings},
                                { u"[DATA=userbase.csv]"_s,
                                  { u"Сырник;10,5;8;20;200;;;;;;;;"_s } }}));

    const QList<DialogService::Request> asked = DialogService::requests();
    // File choice, question and closing message. A fourth dialog would mean a password prompt or
    // an offer to save the old base.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked.at(0).kind, Kind::OpenFile);
    EXPECT_EQ(asked.at(0).filter, u"Text (*.txt *.bak)"_s);
    // The question shows the name as the file spells it, with a small letter, although it is
    // matched with the open profile Анна.
    EXPECT_EQ(asked.at(1).text, u"[ Дата: 07.03.2024. Профиль: анна ]  Синхронизировать?"_s);
    EXPECT_EQ(asked.at(2).text, success);

    // The backup holds the profile before the import.
    EXPECT_TRUE(readBytes(data() + u"07.03.2024.bak"_s).contains(u"Чай"_s.toUtf8()));
    // An exact match shows that the login which follows the import did not save the old grid over
    // the new day.
    EXPECT_EQ(readBytes(h.dayFile(today)), crlfText(dayWith(omelette)));
    EXPECT_TRUE(meals().contains(u"Омлет"_s));
    EXPECT_NE(form3()->hintLabel->text(), u"Пароль не совпал"_s);
    EXPECT_FALSE(form1()->state().noProfileLoaded);
    EXPECT_TRUE(form1()->isVisible());
    EXPECT_TRUE(column(*form1()->products->StringGrid4, 0).contains(u"Сырник"_s));
    EXPECT_FALSE(form1()->state().userBaseModified);
    // The incoming key cannot be opened on this computer, so the key already in the field stays
    // instead of being emptied.
    EXPECT_EQ(form18()->sMaskEdit2->text(), key14);

    // A save keeps what came in: the password too.
    form1()->C1Click();
    form1()->savesettings();
    const QByteArray day = readBytes(h.dayFile(today));
    // Saving writes what the forms hold in memory. If they still held the old state, the tea and
    // the old password would return to the files here.
    EXPECT_TRUE(day.contains(u"Омлет"_s.toUtf8()));
    EXPECT_FALSE(day.contains(u"Чай"_s.toUtf8()));
    EXPECT_EQ(TextFile::decode(readBytes(profileDir() + u"settings.ini"_s)).value(57),
              settings[57]);
    // The lines of the data block become the whole user base, so products that were there before
    // are not merged in.
    EXPECT_EQ(readBytes(h.dataRoot() + u"userbase.csv"_s),
              crlfText({u"Сырник;10,5;8;20;200;;;;;;;;"_s}));
}

TEST_F(PcSync, ImportOfAnotherProfileMakesItsFolderAndShowsTheStartDialog)
{
    const QStringList breakfast = {u"08:00;Борисова каша"_s};
    // One block of each kind, to follow each to its place: the day and settings to the profile
    // folder, the others to training2, template and the data root.
    const QByteArray file = transfer(
        u"Борис"_s, {{u"[FILE=07.03.2024.txt]"_s,
                      dayWith(u"Борисов омлет;120;10;12;2;180;;0;;09:00;;0;;;;;;"_s)},
                     {u"[FILE=settings.ini]"_s, defaultSettingsLines()},
                     {u"[TRN2CSV=Борисова программа.csv]"_s, {u"1;Жим;;;;;;;;;;"_s}},
                     {u"[TEMPCSV=Завтрак.csv]"_s, breakfast},
                     {u"[DATA=userbase.csv]"_s, {u"Борисов сырник;10;8;20;200;;;;;;;;"_s}}});
    // The state of the old profile, compared at the end to show that no incoming block was written
    // into the wrong folder.
    const QMap<QString, QByteArray> annaBefore = fileBytesBelow(profileDir());
    // Unsaved edits of the old base would be offered for saving by the switch.
    form1()->state().userBaseModified = true;
    // Opened from the menu, as the user does; the switch must not leave it over the start dialog.
    form18()->hide();
    bool leftOpen = true;
    // The import has to run while the dialog's modal loop is active, because the switch closes
    // that dialog from within. C3Click() below opens the dialog and so starts this code.
    whileModal(form18(), [&] {
        import(file);
        // Noted inside the loop. If the dialog is still open, reject() ends the loop, so the test
        // reports a failure instead of hanging.
        leftOpen = form18()->isVisible();
        if (leftOpen)
            form18()->reject();
    });
    form1()->C3Click();

    EXPECT_EQ(dialogTexts().last(), success);
    const QString boris = h.dataRoot() + u"Борис/"_s;
    EXPECT_EQ(readBytes(boris + u"07.03.2024.txt"_s).contains(u"Борисов омлет"_s.toUtf8()), true);
    EXPECT_EQ(readBytes(boris + u"settings.ini"_s), crlfText(defaultSettingsLines()));
    EXPECT_EQ(readBytes(boris + u"training2/Борисова программа.csv"_s),
              crlfText({u"1;Жим;;;;;;;;;;"_s}));
    EXPECT_EQ(readBytes(boris + u"template/Завтрак.csv"_s), crlfText(breakfast));
    // The user base lies in the data root and not in a profile folder, so importing another
    // profile replaces it as well.
    EXPECT_EQ(readBytes(h.dataRoot() + u"userbase.csv"_s),
              crlfText({u"Борисов сырник;10;8;20;200;;;;;;;;"_s}));

    // A profile that is not open is not logged in to. The main window closes, and the start dialog
    // offers the new name in its list.
    EXPECT_TRUE(form1()->state().noProfileLoaded);
    EXPECT_FALSE(form1()->isVisible());
    EXPECT_TRUE(form3()->isVisible());
    EXPECT_TRUE(form3()->sComboBox1->findText(u"Борис"_s) >= 0);
    EXPECT_FALSE(leftOpen);

    // Only the switch's own save wrote into "Анна": nothing of Борис is there.
    const QMap<QString, QByteArray> annaAfter = fileBytesBelow(profileDir());
    for (auto it = annaAfter.begin(); it != annaAfter.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_FALSE(it.value().contains(u"Борис"_s.toUtf8()));
        // The settings and today's file may be rewritten by the save that goes with the switch.
        // Other files must be the same, and a new one fails too, because value() gives empty bytes
        // for a name that was not there before.
        if (!it.key().endsWith(u".ini"_s) && !it.key().endsWith(u"07.03.2024.txt"_s)) {
            EXPECT_EQ(it.value(), annaBefore.value(it.key()));
        }
    }
    EXPECT_FALSE(QFile::exists(profileDir() + u"template/Завтрак.csv"_s));
}

TEST_F(PcSync, ABadFileOrACancelWritesNothing)
{
    const QByteArray good = transfer(u"Анна"_s, {{u"[FILE=07.03.2024.txt]"_s, dayWith(omelette)}});
    // `asks` is true for the one file that is fit to import: it gets as far as the question, which
    // is then cancelled. The others must be refused before any question.
    const struct {
        QByteArray bytes;
        bool asks;
    } cases[] = {
        {transfer(u"../x"_s, {{u"[FILE=07.03.2024.txt]"_s, dayWith(omelette)}}), false},
        {crlfText({u"[FILE=07.03.2024.txt]"_s, omelette}), false},
        // Nothing to write: no block, or only blocks that are skipped.
        {transfer(u"Борис"_s, {}), false},
        {transfer(u"Анна"_s, {}), false},
        {transfer(u"Борис"_s, {{u"[FILE=../../x.txt]"_s, {omelette}},
                               {u"[DATA=settings.ini]"_s, defaultSettingsLines()}}),
         false},
        {good, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.left(40).toStdString());
        // Taken anew for each case, so a change is charged to the file that caused it.
        const QMap<QString, QByteArray> before = fileBytesBelow(h.dataRoot());
        const QString path = h.root() + u"/import.txt"_s;
        writeBytes(path, c.bytes);
        // One dialog opens in either case, the question or the error message, so one answer is
        // enough.
        DialogService::queue(c.asks ? DialogService::Answer::cancel()
                                    : DialogService::Answer::ok());
        EXPECT_FALSE(form18()->parseSinFile(path));
        // After a cancel no error is shown, since the user's own choice is not a failure.
        if (!c.asks) {
            EXPECT_EQ(dialogTexts().last(), u"Что-то пошло не так!"_s);
        }
        EXPECT_EQ(fileBytesBelow(h.dataRoot()), before);
    }
    // A file that does not exist ends in the same message as one that cannot be used.
    DialogService::queue(DialogService::Answer::ok());
    EXPECT_FALSE(form18()->parseSinFile(h.root() + u"/missing.txt"_s));
    EXPECT_EQ(dialogTexts().last(), u"Что-то пошло не так!"_s);
    EXPECT_FALSE(QFileInfo::exists(h.dataRoot() + u"Борис"_s));

    // Through the button, a file with nothing to write makes no backup either.
    const QString path = h.root() + u"/import.txt"_s;
    // The button normally writes a backup before the import. The comparison covers the data
    // folder, so a backup made for nothing would be found.
    writeBytes(path, transfer(u"Борис"_s, {}));
    const QMap<QString, QByteArray> before = fileBytesBelow(h.dataRoot());
    DialogService::queue(DialogService::Answer::file(path));
    DialogService::queue(DialogService::Answer::ok());
    form18()->sBitBtn4->click();
    EXPECT_EQ(dialogTexts().last(), u"Что-то пошло не так!"_s);
    EXPECT_EQ(fileBytesBelow(h.dataRoot()), before);
    EXPECT_FALSE(QFileInfo::exists(h.dataRoot() + u"Борис"_s));

    // The open profile stays open as it was.
    EXPECT_FALSE(form1()->state().noProfileLoaded);
    EXPECT_TRUE(form1()->isVisible());
    EXPECT_TRUE(meals().contains(u"Чай"_s));
}

TEST_F(PcSync, AnImportWhoseFirstWriteFailsLeavesNoEmptyProfileBehind)
{
    // A folder in the user base's place: the first block cannot be written.
    QDir().mkpath(h.dataRoot() + u"userbase.csv"_s);
    const QString path = h.root() + u"/import.txt"_s;
    // The blocked block comes first, so the import fails before the day file is written, and the
    // profile folder is the one thing it could leave behind.
    writeBytes(path, transfer(u"Борис"_s, {{u"[DATA=userbase.csv]"_s, {u"Сырник;10;8;20;200"_s}},
                                           {u"[FILE=07.03.2024.txt]"_s, dayWith(omelette)}}));
    const QString boris = h.dataRoot() + u"Борис"_s;
    // A folder that was there before the import is not the import's to remove.
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "existed" : "new");
        if (existed)
            QDir().mkpath(boris);
        // Two answers: yes to the question, then the error message of the failed write.
        DialogService::queue(DialogService::Answer::ok());
        DialogService::queue(DialogService::Answer::ok());
        EXPECT_FALSE(form18()->parseSinFile(path));
        EXPECT_EQ(DialogService::requests().last().kind, Kind::Error);
        EXPECT_EQ(QFileInfo(boris).isDir(), existed);
        EXPECT_FALSE(QFileInfo::exists(boris + u"/07.03.2024.txt"_s));
        // A failed import must not log the open profile out. The switch belongs after the writes.
        EXPECT_FALSE(form1()->state().noProfileLoaded);
        EXPECT_TRUE(meals().contains(u"Чай"_s));
    }
}

TEST_F(PcSync, ABackupThatCannotBeWrittenStopsTheDownloadAndTheImport)
{
    const QByteArray file = transfer(u"Анна"_s, {{u"[FILE=07.03.2024.txt]"_s, dayWith(omelette)}});
    const QString path = h.root() + u"/import.txt"_s;
    writeBytes(path, file);
    // Gives the download a valid file, so the backup is the one step left that can fail.
    StandIn::Reply stored;
    stored.body = file;
    server.setReply(S::Main, u"users/annaabcdefghijklmn.txt"_s, stored);
    form18()->sMaskEdit2->setText(key14);

    // The two ways name their backups differently: the download after the profile, the import
    // after the day. The expected numbers differ because the import opens a file dialog first: 1
    // for the error alone, 2 with the file choice.
    const struct {
        const char *what;
        const char16_t *backup;
        std::function<void()> start;
        int asked; // the dialogs up to the error
    } cases[] = {
        {"download", u"anna.bak",
         [this] {
             DialogService::queue(DialogService::Answer::ok());
             form18()->sBitBtn2->click();
         },
         1},
        {"import", u"07.03.2024.bak",
         [this, path] {
             DialogService::queue(DialogService::Answer::file(path));
             DialogService::queue(DialogService::Answer::ok());
             form18()->sBitBtn4->click();
         },
         2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A folder in the backup's place.
        const QString backup = data() + QString::fromUtf16(c.backup);
        // A folder of that name cannot be opened for writing as a file, which makes the backup
        // fail on any platform.
        QDir().mkpath(backup);
        const QMap<QString, QByteArray> before = fileBytesBelow(h.dataRoot());
        // The log holds the dialogs of both cases, so the count is taken as a difference.
        const qsizetype earlier = DialogService::requests().size();
        c.start();
        // No question: the error comes first.
        ASSERT_EQ(DialogService::requests().size(), earlier + c.asked);
        EXPECT_EQ(DialogService::requests().last().kind, Kind::Error);
        // Without a backup nothing may be written, since the old state could not be brought back.
        EXPECT_EQ(fileBytesBelow(h.dataRoot()), before);
        EXPECT_TRUE(meals().contains(u"Чай"_s));
        EXPECT_TRUE(form18()->isVisible());
        // Clears the way, so the second case fails because of its own backup and not because of
        // this folder.
        QDir(backup).removeRecursively();
    }
}

TEST_F(PcSync, ImportOfAnotherProfileFindsItsFolderInAnyLetterCase)
{
    const QString boris = h.dataRoot() + u"Борис/"_s;
    // The folder and its settings exist before the import, in the spelling that has to survive it.
    writeBytes(boris + u"settings.ini"_s, crlfText(defaultSettingsLines()));
    QStringList settings = defaultSettingsLines();
    // Makes the incoming settings differ from those already there. Otherwise a file that was not
    // replaced would look the same as one that was.
    settings[86] = u"12"_s;
    import(transfer(u"БОРИС"_s, {{u"[FILE=07.03.2024.txt]"_s, dayWith(omelette)},
                                 { u"[FILE=Settings.INI]"_s,
                                   settings }}));

    EXPECT_EQ(dialogTexts().last(), success);
    QStringList borises;
    for (const QString &folder : QDir(h.dataRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Collects each spelling of the name. Where the file system tells letter cases apart, a
        // second folder "БОРИС" would appear here.
        if (folder.compare(u"Борис"_s, Qt::CaseInsensitive) == 0)
            borises << folder;
    }
    EXPECT_EQ(borises, QStringList{u"Борис"_s});
    // Two files and no more: "Settings.INI" was written into the existing settings.ini and not
    // placed beside it.
    EXPECT_EQ(QDir(boris).entryList(QDir::Files, QDir::Name),
              (QStringList{u"07.03.2024.txt"_s, u"settings.ini"_s}));
    EXPECT_EQ(readBytes(boris + u"07.03.2024.txt"_s), crlfText(dayWith(omelette)));
    EXPECT_EQ(readBytes(boris + u"settings.ini"_s), crlfText(settings));
    EXPECT_TRUE(form1()->state().noProfileLoaded);
    EXPECT_TRUE(form3()->isVisible());
}

TEST_F(PcSync, ExportOffersTheProfileAndDateAndEndsTheNameInTxt)
{
    // Generated once, before the exports, to show that exporting gives the same bytes as the
    // upload and does not change the profile.
    const QByteArray expected = currentTransfer();
    // The ending is added to "x" and not doubled on "y.txt".
    for (const auto &[chosen, written] :
         {std::pair{u"x"_s, u"x.txt"_s}, std::pair{u"y.txt"_s, u"y.txt"_s}}) {
        SCOPED_TRACE(chosen.toStdString());
        DialogService::queue(DialogService::Answer::file(h.root() + u'/' + chosen));
        DialogService::queue(DialogService::Answer::ok());
        form18()->sBitBtn3->click();
        const QList<DialogService::Request> asked = DialogService::requests();
        // The log grows with each round, so the dialogs of the present one are counted back from
        // its end.
        ASSERT_GE(asked.size(), 2);
        EXPECT_EQ(asked.at(asked.size() - 2).kind, Kind::SaveFile);
        EXPECT_EQ(asked.at(asked.size() - 2).startPath, u"Анна_07.03.2024"_s);
        EXPECT_EQ(asked.at(asked.size() - 2).filter, u"*.txt"_s);
        EXPECT_EQ(asked.last().text, u"Экспорт успешно завершен."_s);
        EXPECT_EQ(readBytes(h.root() + u'/' + written), expected);
        EXPECT_FALSE(QFile::exists(h.root() + u'/' + written + u".txt"_s));
    }

    // A write that fails is never reported as done, not even over an older file.
    const QString blocked = h.root() + u"/old.txt"_s;
    // A folder under the chosen name makes the write fail, although something of that name already
    // exists. A mere check for existence would take this for a success.
    QDir().mkpath(blocked);
    DialogService::queue(DialogService::Answer::file(blocked));
    DialogService::queue(DialogService::Answer::ok());
    form18()->sBitBtn3->click();
    EXPECT_EQ(DialogService::requests().last().kind, Kind::Error);
    // Only the beginning is compared, as more text may follow it.
    EXPECT_TRUE(dialogTexts().last().startsWith(u"Ошибка. Что-то пошло не так!"_s));
}

TEST_F(PcSync, ImportingTodaysBackupRestoresIt)
{
    // The backup of an import is named after the day, like the file chosen here.
    const QString backup = data() + u"07.03.2024.bak"_s;
    // The chosen file has the very name under which the import saves its own backup. Its content
    // must be read before that backup is written, or the import would bring back the present
    // state.
    writeBytes(backup, transfer(u"Анна"_s, {{u"[FILE=07.03.2024.txt]"_s, dayWith(omelette)}}));
    DialogService::queue(DialogService::Answer::file(backup));
    DialogService::queue(DialogService::Answer::ok());
    DialogService::queue(DialogService::Answer::ok());
    form18()->sBitBtn4->click();
    EXPECT_EQ(dialogTexts().last(), success);
    EXPECT_TRUE(meals().contains(u"Омлет"_s));
    // The backup has been replaced by the state before the import, so the restore can itself be
    // undone in the same way.
    EXPECT_TRUE(readBytes(backup).contains(u"Чай"_s.toUtf8()));
}
