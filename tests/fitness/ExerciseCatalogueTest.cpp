/*
 * Runs the exercise catalogue, its editor and the training page against a small made-up base
 * inside a temporary program and profile folder. The fixture starts the application, supplies the
 * packed base and opens a profile. A test then writes the user's own files if it needs them and
 * calls load(), so those files have to exist before that call. Dialog answers are queued ahead of
 * the step that asks, because the question is answered inside that step. What the user would see
 * is read back from the lists, gauges, tooltips and grids, and what is kept is read back from the
 * files.
 */
#include "fitness/ExerciseCatalogue.h"

#include "app/core/AppState.h"
#include "app/core/StringGrid.h"
#include "app/format/BasePacker.h"
#include "app/format/BuiltInBases.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/ClickLabel.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GaugeColor.h"
#include "app/widgets/ShellOpen.h"
#include "app/widgets/StringGridView.h"
#include "fitness/TForm14.h"
#include "fitness/TrainingPage.h"
#include "shell/TForm1.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/TypeText.h"
#include "tests/support/Utf8.h"
#include "tests/support/net/StandIn.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Six fields to a line, split by semicolons: name, muscles, picture, description, link and a last
// one left empty here. Muscles are comma-separated, each as degree, dot, name. The lines are not
// in alphabetical order, so sorting shows in the result. "Грудной мост" has the chest in its name
// but loads "Ягодицы", while "Жим лежа" has the chest only among its muscles, which lets a search
// test tell a hit on the name from a hit on a muscle.
const QByteArray fixtureBase = "Отжимания на брусьях;1.Трицепс,2.Грудь;;;;\n"
                               "Жим лежа;1.Грудь,2.Трицепс,3.Плечи;zhim.png;Опустить штангу к "
                               "груди и выжать.;https://example.org/v;\n"
                               "Грудной мост;1.Ягодицы;;;;\n";

// Keeps the order from top to bottom, so comparing the result checks sorting, count and content at
// once.
QStringList texts(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// GoogleTest builds a new fixture object for each test, so every test begins with its own harness,
// folders and profile and nothing carries over in the members.
class ExerciseCatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *name :
             {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            qunsetenv(name);
        // The harness is created first because its root folder is needed for the paths. The group
        // list and the program folder are then in place before start() runs.
        h = Harness::startLater();
        programDir = h->root() + QStringLiteral("/program/");
        writeBytes(programDir + QStringLiteral("data/cats.txt"),
                   crlfFile({"Трапеция", "Грудь", "Трицепс", "Ягодицы"}));
        h->environment().programDir = programDir;
        h->start();
        // An empty result would look the same to the application as a base that does not exist,
        // since the source below answers other names with an empty array. The assertion stops the
        // test here instead of letting later checks fail for an unclear reason.
        const QByteArray packed = BasePacker::pack(fixtureBase, 6).packed;
        ASSERT_FALSE(packed.isEmpty());
        // The bytes are captured by value because the source is called after SetUp has returned,
        // when the local variable is gone.
        BuiltInBases::setSource([packed](const QString &name) {
            return name == BuiltInBases::exercises() ? packed : QByteArray();
        });
        h->openProfile(QStringLiteral("Анна"), QDate(2024, 3, 5));
    }

    TForm1 *f() const { return h->form1(); }
    TrainingPage *t() const { return h->form1()->training; }
    ExerciseCatalogue *c() const { return t()->catalogue; }
    TForm14 *editor() const { return h->forms().form14; }
    QString userFile() const { return h->dataRoot() + QStringLiteral("userex2.csv"); }

    void load() { t()->loadexe(false); }

    // Looks the exercise up by its whole name and shows it by its index in the base, without going
    // through the search edits. A failed assertion leaves only this helper, not the calling test,
    // so the checks after it still run, against whatever was shown before.
    void show(const char *name)
    {
        const qsizetype at = c()->base().exact(QString::fromUtf8(name));
        ASSERT_GE(at, 0) << name;
        c()->ShowExe(at);
    }

    // Slot k counts from zero, in the order of the muscles in the exercise's line. Visibility is
    // asked relative to the panel, because isVisible() would be false as long as the main window
    // itself has not been shown. A null color skips the color check.
    void expectGauge(int k, int percent, const char *color, const char *text)
    {
        SCOPED_TRACE(k);
        QProgressBar *gauge = c()->gauges.at(static_cast<size_t>(k));
        EXPECT_TRUE(gauge->isVisibleTo(c()->sPanel1));
        EXPECT_EQ(gauge->value(), percent);
        if (color) {
            EXPECT_EQ(GaugeColor::get(gauge), QColor(QString::fromLatin1(color)));
        }
        EXPECT_TRUE(c()->labels.at(static_cast<size_t>(k))->isVisibleTo(c()->sPanel1));
        EXPECT_EQ(c()->labels.at(static_cast<size_t>(k))->text(), QString::fromUtf8(text));
    }

    bool gaugeShown(int k) const
    {
        return c()->gauges.at(static_cast<size_t>(k))->isVisibleTo(c()->sPanel1);
    }

    // Sets the edit text instead of picking an entry, so a muscle or degree missing from the
    // drop-down can be tried too. Empty strings clear the pair.
    void choosePair(QComboBox *muscle, QComboBox *degree, const char *m, const char *d)
    {
        muscle->setEditText(QString::fromUtf8(m));
        degree->setEditText(QString::fromLatin1(d));
    }

    std::unique_ptr<Harness> h;
    QString programDir;
};

} // namespace

TEST_F(ExerciseCatalogueTest, LoadsTheBaseSortedWithTheGroupsAndTheUsersOwn)
{
    // The second line has a muscle but no name, and the third has a name but no muscles. Only the
    // nameless one is left out of the lists. The user's exercises follow the sorted base in the
    // order of their file, so "Я сам" stays ahead of "Армейский жим".
    writeBytes(userFile(), crlfFile({"Я сам;1.Пресс;;;;", ";1.Грудь;;;;", "Армейский жим;;;;;"}));
    // Taken before loading, so that the copy made during the load can be compared with the file
    // byte for byte.
    const QByteArray bytes = readBytes(userFile());
    DialogService::queue(DialogService::Answer::ok());
    load();
    const QStringList names =
        utf8({"Грудной мост", "Жим лежа", "Отжимания на брусьях", "Я сам", "Армейский жим"});
    EXPECT_EQ(texts(c()->sListBox1), names);
    EXPECT_EQ(texts(c()->sListBox3), names);
    const QStringList groups = utf8({"Все упражнения", "Трапеция", "Грудь", "Трицепс", "Ягодицы"});
    EXPECT_EQ(texts(c()->sListView1), groups);
    EXPECT_EQ(texts(c()->sListView2), groups);
    // The editor lists the user's lines; a line without a name gives its row to the next one.
    EXPECT_EQ(editor()->StringGrid5->RowCount(), 3);
    // Cells are addressed by column, then row. Exercises start at row 1, so two kept lines give a
    // row count of 3.
    EXPECT_EQ(editor()->StringGrid5->cell(0, 1), QStringLiteral("Я сам"));
    EXPECT_EQ(editor()->StringGrid5->cell(1, 1), QStringLiteral("1.Пресс"));
    EXPECT_EQ(editor()->StringGrid5->cell(0, 2), QStringLiteral("Армейский жим"));
    EXPECT_FALSE(editor()->userExercisesModified);
    // The editor's save would drop that group: the file is kept beside itself first.
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_TRUE(
        DialogService::requests().first().text.contains(userFile() + QStringLiteral(".damaged")));
    EXPECT_EQ(readBytes(userFile() + QStringLiteral(".damaged")), bytes);
}

TEST_F(ExerciseCatalogueTest, SearchesDifferOnTheTwoPages)
{
    load();
    // The programs page matches the name or the main load, degree 1. "Отжимания на брусьях" has
    // the chest at degree 2 and is found only by the diary page's search below.
    t()->sEdit8->setText(QStringLiteral("груд"));
    EXPECT_EQ(texts(c()->sListBox1), utf8({"Грудной мост", "Жим лежа"}));
    t()->sEdit12->setText(QStringLiteral("груд"));
    EXPECT_EQ(texts(c()->sListBox3), utf8({"Грудной мост", "Жим лежа", "Отжимания на брусьях"}));

    // An exact name shows the exercise on the programs page and leaves the list as it was.
    t()->sEdit8->setText(QStringLiteral("ЖИМ ЛЕЖА"));
    EXPECT_EQ(texts(c()->sListBox1), utf8({"Грудной мост", "Жим лежа"}));
    // Degrees turn into percentages: "1.Грудь" gives 100, "2.Трицепс" 70 and "3.Плечи" 30. The
    // slots after the third stay hidden.
    expectGauge(0, 100, "#C40000", "Грудь");
    expectGauge(1, 70, "#9B9B00", "Трицепс");
    expectGauge(2, 30, "#39BF94", "Плечи");
    for (int k = 3; k < ExerciseBase::gaugeCount; ++k)
        EXPECT_FALSE(gaugeShown(k)) << k;
    EXPECT_EQ(c()->sBitBtn39->toolTip(),
              QStringLiteral("<u>Жим лежа</u><br>Опустить штангу к груди и выжать."));
    EXPECT_EQ(c()->sBitBtn40->toolTip(), QStringLiteral("https://example.org/v"));

    // On the diary page it stops: the list stays, nothing is shown.
    t()->sEdit8->setText(QStringLiteral("Грудной мост"));
    t()->sEdit12->setText(QStringLiteral("ЖИМ ЛЕЖА"));
    EXPECT_EQ(texts(c()->sListBox3), utf8({"Грудной мост", "Жим лежа", "Отжимания на брусьях"}));
    EXPECT_FALSE(gaugeShown(1));
    expectGauge(0, 100, "#C40000", "Ягодицы");

    // A group lists its main loads only; "Все упражнения" lists all again.
    c()->groupClick(true, QStringLiteral("Трицепс"));
    EXPECT_EQ(texts(c()->sListBox1), utf8({"Отжимания на брусьях"}));
    c()->groupClick(false, QStringLiteral("Грудь"));
    EXPECT_EQ(texts(c()->sListBox3), utf8({"Жим лежа"}));
    // Both lists were narrowed to one entry above, and this single call for the programs page
    // fills both of them again.
    c()->groupClick(true, ExerciseBase::allExercises());
    EXPECT_EQ(c()->sListBox1->count(), 3);
    EXPECT_EQ(c()->sListBox3->count(), 3);

    // A muscle label searches by it.
    show("Жим лежа");
    // Slot 1 of "Жим лежа" is "Трицепс". The click puts that text into the search edit, which
    // lists only exercises with it as main load, so "Жим лежа" itself drops out.
    c()->labels.at(1)->clicked();
    EXPECT_EQ(t()->sEdit8->text(), QStringLiteral("Трицепс"));
    EXPECT_EQ(texts(c()->sListBox1), utf8({"Отжимания на брусьях"}));
    EXPECT_TRUE(t()->sPanel7->isVisibleTo(t()));
}

TEST_F(ExerciseCatalogueTest, ShowsMusclesHintsAndPicturesSafely)
{
    writeBytes(userFile(),
               crlfFile({"Второй;,2.Трицепс;;;;", "Без степени;Грудь,Спина;;;;",
                         "Имя;1.Грудь;;<b>x</b>;file:///x.sh;", "Обход;1.Грудь;../zhim.png;;;",
                         "Нет файла;1.Грудь;no.png;;;"}));
    // The same file name exists in red among the user's data and in blue in the program folder, so
    // the color tells which one was loaded. QImage::save() does not create folders, hence the
    // mkpath() calls.
    QImage own(160, 160, QImage::Format_RGB32);
    own.fill(Qt::red);
    QImage shippedPicture(80, 80, QImage::Format_RGB32);
    shippedPicture.fill(Qt::blue);
    QDir().mkpath(h->dataRoot() + QStringLiteral("data/ex"));
    QDir().mkpath(programDir + QStringLiteral("data/ex"));
    ASSERT_TRUE(own.save(h->dataRoot() + QStringLiteral("data/ex/zhim.png")));
    ASSERT_TRUE(shippedPicture.save(programDir + QStringLiteral("data/ex/zhim.png")));
    // Lies exactly where "../zhim.png" leads from the picture folder. The picture of "Обход"
    // therefore stays hidden although the file exists, not because nothing was found.
    ASSERT_TRUE(own.save(h->dataRoot() + QStringLiteral("data/zhim.png")));
    load();

    show("Второй");
    // An empty entry keeps its place: slot 0 is hidden and the second muscle still appears in slot
    // 1.
    EXPECT_FALSE(gaugeShown(0));
    expectGauge(1, 70, "#9B9B00", "Трицепс");
    show("Без степени");
    expectGauge(0, 100, "#C40000", "Грудь");
    // The second entry has no degree, so its gauge stands at 0 and no color is expected.
    expectGauge(1, 0, nullptr, "ина");
    EXPECT_TRUE(c()->sBitBtn39->toolTip().isEmpty());
    c()->sBitBtn39Click();
    EXPECT_TRUE(c()->lastHint().isEmpty());

    show("Имя");
    // Markup in a description is escaped and appears as plain text, while the underline and the
    // line break around it come from the application.
    EXPECT_EQ(c()->sBitBtn39->toolTip(), QStringLiteral("<u>Имя</u><br>&lt;b&gt;x&lt;/b&gt;"));
    c()->sBitBtn39Click();
    EXPECT_EQ(c()->lastHint(), QStringLiteral("<u>Имя</u><br>&lt;b&gt;x&lt;/b&gt;"));
    // The link of this exercise is a file address. Neither the link button nor the picture may
    // hand it to the shell, whereas the https link further down is opened.
    c()->sBitBtn40Click();
    c()->Image10->clicked();
    EXPECT_TRUE(ShellOpen::recorded().isEmpty());

    show("Жим лежа");
    ASSERT_TRUE(c()->Image10->isVisibleTo(c()->sPanel1));
    const QImage shown = c()->Image10->pixmap().toImage();
    EXPECT_EQ(shown.size(), QSize(160, 160));
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::red));
    c()->sBitBtn40Click();
    EXPECT_EQ(ShellOpen::recorded(), QList<QUrl>{QUrl(QStringLiteral("https://example.org/v"))});

    for (const char *name : {"Обход", "Нет файла", "Грудной мост"}) {
        // Brings a picture on screen before each case, so the check proves that it is taken away
        // and not merely that none was ever shown.
        show("Жим лежа");
        show(name);
        EXPECT_FALSE(c()->Image10->isVisibleTo(c()->sPanel1)) << name;
    }
}

TEST_F(ExerciseCatalogueTest, LongMuscleNamesBesideThePictureReadWhole)
{
    // The adjacent literals form one line of the file. Commas separate the four muscles, and the
    // text after each colon belongs to the name.
    writeBytes(userFile(), crlfFile({"Присед;1.Бедра квадрицепс : Четырехглавая мышца бедра,"
                                     "2.Ягодицы : Большая ягодичная и средняя ягодичная мышцы,"
                                     "3.Спина : Разгибатели спины поясничного отдела,"
                                     "4.Голень : Икроножная и камбаловидная мышцы;;;;"}));
    load();
    // Real geometry is needed here, so the window is shown, the training page is made current and
    // pending events are processed before anything is measured.
    ASSERT_TRUE(showOnSmallScreen(f()));
    f()->sPageControl1->setCurrentWidget(t());
    show("Присед");
    QCoreApplication::processEvents();
    for (int k = 0; k < 4; ++k) {
        const QLabel *label = c()->labels.at(static_cast<size_t>(k));
        SCOPED_TRACE(label->text().toStdString());
        ASSERT_TRUE(label->isVisible());
        // The visible region is clipped by the parent widgets, so it is smaller than the label's
        // own rectangle as soon as the panel or window cuts something off.
        EXPECT_EQ(label->visibleRegion().boundingRect(), label->rect())
            << "the panel or the window hides part of the name";
        const QFontMetrics metrics(label->font());
        const int room = label->contentsRect().width();
        if (!label->wordWrap()) {
            EXPECT_LE(metrics.horizontalAdvance(label->text()), room) << "the name is cut";
            continue;
        }
        // Wrapped at its blanks: every word on one line, and every line inside the label.
        for (const QString &word : label->text().split(u' ', Qt::SkipEmptyParts))
            EXPECT_LE(metrics.horizontalAdvance(word), room) << word.toStdString() << " is cut";
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "a line is cut";
    }
}

TEST_F(ExerciseCatalogueTest, TheEditorAddsReportsAndSaves)
{
    StandIn server;
    ProgramKey key;
    // Comes before the first exercise is added, because adding one sends a request.
    server.configure(key);
    load();
    editor()->show();

    // A muscle without its degree: a hint, no row, no report.
    editor()->sEdit1->setText(QStringLiteral("Ошибка"));
    choosePair(editor()->sComboBox3, editor()->sComboBox4, "Спина", "");
    editor()->sSpeedButton3Click();
    EXPECT_EQ(editor()->lastHint(), QStringLiteral("Заполните степень воздействия на мышцу"));
    EXPECT_EQ(editor()->lastHintAt(), editor()->sComboBox4);
    // A degree with a comma adds no row either. The comma separates muscles in the stored line, so
    // "1,5.Спина" would read as two entries.
    choosePair(editor()->sComboBox3, editor()->sComboBox4, "Спина", "1,5");
    editor()->sSpeedButton3Click();
    EXPECT_TRUE(editor()->StringGrid5->cell(0, 1).isEmpty());
    EXPECT_FALSE(editor()->userExercisesModified);
    choosePair(editor()->sComboBox3, editor()->sComboBox4, "", "");
    // Blanks alone do not count as a name. The muscle pair was emptied just before, so only the
    // name is left to complain about.
    editor()->sEdit1->setText(QStringLiteral("   "));
    editor()->sSpeedButton3Click();
    EXPECT_EQ(editor()->lastHint(),
              QStringLiteral("Сперва нужно ввести название создаваемого упражнения"));

    editor()->sEdit1->setText(QStringLiteral("  Мостик  "));
    // The middle pair stays empty and is skipped, so the result is "1.Ягодицы,2.Пресс" without a
    // gap between the commas. The name loses its outer blanks.
    choosePair(editor()->sComboBox1, editor()->sComboBox2, "Ягодицы", "1");
    choosePair(editor()->sComboBox5, editor()->sComboBox6, "Пресс", "2");
    editor()->sSpeedButton3Click();
    EXPECT_TRUE(editor()->userExercisesModified);
    EXPECT_EQ(editor()->StringGrid5->row(1), utf8({"Мостик", "1.Ягодицы,2.Пресс", "", "", "", ""}));
    EXPECT_TRUE(editor()->sEdit1->text().isEmpty());
    EXPECT_TRUE(editor()->sComboBox5->currentText().isEmpty());

    ASSERT_TRUE(server.waitForRequests(1));
    const QList<StandIn::Request> requests = server.requests();
    // Exactly one request also proves that the three refused attempts above sent nothing.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.at(0).method, "GET");
    EXPECT_TRUE(requests.at(0).https);
    EXPECT_EQ(requests.at(0).path, QStringLiteral("base/addex.php"));
    EXPECT_EQ(requests.at(0).queryValue(QStringLiteral("name")),
              QStringLiteral("Мостик;1.Ягодицы,2.Пресс;;;;"));
    // queryValue() gives the decoded text, so only the raw target shows that semicolons and commas
    // travel percent-encoded.
    EXPECT_TRUE(requests.at(0).target.contains("%3B%3B%3B"));
    EXPECT_TRUE(requests.at(0).target.contains("%2C2."));

    editor()->sSpeedButton2Click();
    EXPECT_EQ(readBytes(userFile()), crlfFile({"Мостик;1.Ягодицы,2.Пресс;;;;"}));
    EXPECT_FALSE(editor()->userExercisesModified);
    EXPECT_TRUE(editor()->isVisible());

    // The server gone: still no message, and the row is added.
    server.closeListener(ServerEndpoints::Server::Main, true);
    editor()->sEdit1->setText(QStringLiteral("Ещё одно"));
    editor()->sSpeedButton3Click();
    EXPECT_EQ(editor()->StringGrid5->cell(0, 2), QStringLiteral("Ещё одно"));

    // Closing saves on OK and the lists show the file's content.
    DialogService::queue(DialogService::Answer::ok());
    editor()->close();
    EXPECT_EQ(readBytes(userFile()), crlfFile({"Мостик;1.Ягодицы,2.Пресс;;;;", "Ещё одно;;;;;"}));
    EXPECT_TRUE(texts(c()->sListBox1).contains(QStringLiteral("Ещё одно")));
}

TEST_F(ExerciseCatalogueTest, ClosingWithoutSavingAsksAndCancelKeepsTheFile)
{
    writeBytes(userFile(), crlfFile({"Своё;1.Грудь;;;;"}));
    load();
    editor()->show();
    editor()->sEdit1->setText(QStringLiteral("Несохранённое"));
    editor()->StringGrid5->setCell(0, 1, QStringLiteral("Своё"));
    {
        // A delete in the grid asks by name.
        DialogService::queue(DialogService::Answer::ok());
        editor()->StringGrid5MouseDown(Qt::LeftButton, TForm14::deleteColumn, 1);
        EXPECT_EQ(DialogService::requests().last().text, QStringLiteral("Удалить - Своё?"));
        EXPECT_TRUE(editor()->StringGrid5->cell(0, 1).isEmpty());
    }
    // The delete changed the grid only. Refusing to save leaves the file as it was, and the grid
    // is filled from it again, so "Своё" is back and the modified flag is down.
    DialogService::queue(DialogService::Answer::cancel());
    editor()->close();
    EXPECT_EQ(DialogService::requests().last().text,
              QStringLiteral("Вы не сохранили внесенные изменения в базу упражнений, сохранить?"));
    EXPECT_EQ(readBytes(userFile()), crlfFile({"Своё;1.Грудь;;;;"}));
    EXPECT_TRUE(texts(c()->sListBox1).contains(QStringLiteral("Своё")));
    EXPECT_EQ(editor()->StringGrid5->cell(0, 1), QStringLiteral("Своё"));
    EXPECT_FALSE(editor()->userExercisesModified);
}

TEST_F(ExerciseCatalogueTest, AChosenPictureNeverOverwritesOneOfTheSameName)
{
    load();
    const QString existing = h->dataRoot() + QStringLiteral("data/ex/a.png");
    // Not a real picture, just bytes that would be lost if the chosen file of the same name were
    // copied over it.
    writeBytes(existing, "kept");
    const QString chosen = h->root() + QStringLiteral("/pick/a.png");
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::green);
    QDir().mkpath(h->root() + QStringLiteral("/pick"));
    ASSERT_TRUE(image.save(chosen));
    const QString fresh = h->root() + QStringLiteral("/pick/b.png");
    ASSERT_TRUE(image.save(fresh));

    DialogService::queue(DialogService::Answer::file(chosen));
    editor()->sSpeedButton1Click();
    EXPECT_EQ(DialogService::requests().last().filter, QStringLiteral("Картинки (*.png *.jpg)"));
    EXPECT_EQ(DialogService::requests().last().startPath, programDir + QStringLiteral("data/ex/"));
    EXPECT_EQ(readBytes(existing), "kept");
    // The name is entered even though nothing was copied, so the exercise then refers to the
    // picture that was already there.
    EXPECT_EQ(editor()->sEdit12->text(), QStringLiteral("a.png"));

    DialogService::queue(DialogService::Answer::file(fresh));
    editor()->sSpeedButton1Click();
    // With no file of that name present, the picture is copied unchanged into the user's data
    // folder, although the dialog opened in the program's folder.
    EXPECT_EQ(readBytes(h->dataRoot() + QStringLiteral("data/ex/b.png")), readBytes(fresh));
    EXPECT_EQ(editor()->sEdit12->text(), QStringLiteral("b.png"));
}

TEST_F(ExerciseCatalogueTest, DegreeKeysTakeDigitsAndACommaOnly)
{
    // Typed keys reach the focused combo box, which hands them on to its edit.
    typeText(editor()->sComboBox2, QStringLiteral("1a.2 ;"));
    EXPECT_EQ(editor()->sComboBox2->lineEdit()->text(), QStringLiteral("1,2"));
}

TEST_F(ExerciseCatalogueTest, KeysAndClicksPickAnExerciseIntoTheProgram)
{
    load();
    f()->show();
    f()->sPageControl1->setCurrentWidget(t());
    t()->sPageControl2->setCurrentIndex(0);
    // Focus and key handling depend on the window being active, so the test waits for that before
    // it sends input.
    QApplication::setActiveWindow(f());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f()));
    t()->sComboBox7->setEditText(QStringLiteral("Сила"));
    t()->sComboBox7Change();
    QTest::mouseClick(t()->sEdit8, Qt::LeftButton);
    ASSERT_TRUE(t()->sEdit8->hasFocus());
    // The click has already opened the picker. Hiding it by hand lets the next check show that
    // typing opens it as well.
    t()->sPanel7->hide();

    typeText(t()->sEdit8, QStringLiteral("груд"));
    EXPECT_TRUE(t()->sPanel7->isVisible());
    EXPECT_EQ(texts(c()->sListBox1), utf8({"Грудной мост", "Жим лежа"}));
    QTest::keyClick(t()->sEdit8, Qt::Key_Down);
    QTest::keyClick(t()->sEdit8, Qt::Key_Up);
    EXPECT_EQ(c()->sListBox1->currentRow(), 0);
    // The first Return only takes the highlighted name into the edit and leaves it selected. The
    // second one writes it into the program's first row and empties the edit.
    QTest::keyClick(t()->sEdit8, Qt::Key_Return);
    EXPECT_EQ(t()->sEdit8->text(), QStringLiteral("Грудной мост"));
    EXPECT_FALSE(t()->sPanel7->isVisible());
    EXPECT_EQ(t()->sEdit8->selectedText(), QStringLiteral("Грудной мост"));
    QTest::keyClick(t()->sEdit8, Qt::Key_Return);
    EXPECT_EQ(t()->TrenPlan->cell(1, 1), QStringLiteral("Грудной мост"));
    EXPECT_TRUE(t()->sEdit8->text().isEmpty());

    // Esc hides, a click in the edit shows, a press on the page hides again.
    QTest::mouseClick(t()->sEdit8, Qt::LeftButton);
    EXPECT_TRUE(t()->sPanel7->isVisible());
    QTest::keyClick(t()->sEdit8, Qt::Key_Escape);
    EXPECT_FALSE(t()->sPanel7->isVisible());
    QTest::mouseClick(c()->sBitBtn42, Qt::LeftButton);
    EXPECT_TRUE(t()->sPanel7->isVisible());
    QTest::mouseClick(c()->sEdit8Label, Qt::LeftButton);
    EXPECT_FALSE(t()->sPanel7->isVisible());

    // A click on a listed name takes it into the edit; a double click hides the picker.
    t()->sPageControl2->setCurrentIndex(1);
    QTest::mouseClick(t()->sEdit12, Qt::LeftButton);
    ASSERT_TRUE(t()->sPanel20->isVisible());
    QListWidget *names = c()->sListBox3;
    // visualItemRect() gives viewport coordinates, so the clicks go to the viewport and not to the
    // list. Row 1 is the second name, "Жим лежа". Taking it into the edit leaves the diary list as
    // it was, so the rectangle still fits for the double click.
    const QRect first = names->visualItemRect(names->item(1));
    QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(t()->sEdit12->text(), QStringLiteral("Жим лежа"));
    QTest::mouseDClick(names->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_FALSE(t()->sPanel20->isVisible());
    t()->sPanel20->show();
    QTest::keyClick(t()->sEdit12, Qt::Key_Escape);
    EXPECT_FALSE(t()->sPanel20->isVisible());
    QTest::keyClick(t()->sEdit12, Qt::Key_Enter);
    EXPECT_EQ(t()->trenka->cell(1, 1), QStringLiteral("Жим лежа"));
}

TEST_F(ExerciseCatalogueTest, ReloadsKeepTheShownProgramAfterTheLogIn)
{
    const QString dir = h->dataRoot() + QStringLiteral("Анна/training2/");
    writeBytes(dir + QStringLiteral("Сила.csv"), crlfFile({"1;Жим лежа;;;;;;;;;;"}));
    writeBytes(dir + QStringLiteral("Ноги.csv"), crlfFile({"1;Грудной мост;;;;;;;;;;"}));
    // The stored name decides which program is shown after the log-in. Both program files are
    // written before load(), so both can be chosen.
    ProgramKey().writeString(QStringLiteral("tren"), QStringLiteral("Ноги"));
    load();
    EXPECT_EQ(t()->sComboBox7->currentText(), QStringLiteral("Ноги"));
    // Moves away from the stored choice. Otherwise a reload that fell back to "Ноги" could not be
    // told from one that kept the shown program.
    t()->sComboBox7->setEditText(QStringLiteral("Сила"));
    t()->sComboBox7Change();
    c()->groupClick(true, ExerciseBase::allExercises());
    EXPECT_EQ(t()->sComboBox7->currentText(), QStringLiteral("Сила"));
    EXPECT_EQ(t()->TrenPlan->cell(1, 1), QStringLiteral("Жим лежа"));
    // Closing the editor reloads the lists even when nothing was edited. No answer is queued,
    // because there are no changes to ask about.
    editor()->show();
    editor()->close();
    EXPECT_EQ(t()->sComboBox7->currentText(), QStringLiteral("Сила"));
    // A deleted program is no longer listed: the log-in's choice again.
    DialogService::queue(DialogService::Answer::ok());
    t()->sBitBtn20Click();
    EXPECT_EQ(t()->sComboBox7->currentText(), QStringLiteral("Ноги"));
}
