#include "app/ProfilePage.h"
#include "app/TForm1.h"
#include "app/TForm21.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GaugeColor.h"
#include "app/widgets/SkinManager.h"
#include "nutrition/MealsPage.h"
#include "tests/support/DefaultSettingsLines.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString builtIn = u"Beijing Ext (internal)"_s;

QStringList warnings;

// What the style sheet parser and the sheet's polish complain about; the platform's own
// notes ("This plugin does not support ...") are no business of a skin.
void keepWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    const bool aboutSheets = text.contains(u"sheet"_s, Qt::CaseInsensitive) ||
                             text.contains(u"Unknown property"_s) || text.contains(u"QCss"_s);
    if (type != QtDebugMsg && type != QtInfoMsg && aboutSheets)
        warnings << text;
}

QString shippedSheet(const QString &name)
{
    return TextFile::load(QStringLiteral(DORV_SKINS "/") + name + u".qss"_s)
        .value_or(QStringList())
        .join(u'\n');
}

std::optional<QString> storedSkin()
{
    return ProgramKey().readString(u"skin"_s);
}

// The program as it starts beside the shipped skins.
class Skins : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h = Harness::startLater();
        const QString programDir = h->root() + u"/prog/"_s;
        QDir().mkpath(programDir + u"skins"_s);
        for (const QString &file : QDir(QStringLiteral(DORV_SKINS)).entryList(QDir::Files))
            QFile::copy(QStringLiteral(DORV_SKINS "/") + file, programDir + u"skins/"_s + file);
        h->environment().programDir = programDir;
    }

    QComboBox *list() const { return h->form1()->profile->sComboBox2; }

    void choose(const QString &name) const
    {
        const int index = list()->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        list()->setCurrentIndex(index);
        Q_EMIT list()->activated(index);
    }

    static QString appliedSheet()
    {
        return qobject_cast<QApplication *>(QCoreApplication::instance())->styleSheet();
    }

    std::unique_ptr<Harness> h;
};

} // namespace

TEST_F(Skins, ThreeSkinsAreShippedAndNoneIsAppliedAtAFirstStart)
{
    h->start();
    QStringList names;
    for (int i = 0; i < list()->count(); ++i)
        names << list()->itemText(i);
    EXPECT_EQ(names, (QStringList{u"Светлая"_s, u"Стандартная"_s, u"Тёмная"_s}));
    EXPECT_EQ(list()->currentText(), QString()) << "listing chooses nothing";
    EXPECT_EQ(h->form1()->skinInUse(), builtIn);
    EXPECT_EQ(appliedSheet(), QString());
    EXPECT_TRUE(SkinManager::active());
}

TEST_F(Skins, AChosenSkinIsStoredAndAppliedAndATypedNameOnlyStored)
{
    h->start();
    choose(u"Тёмная"_s);
    EXPECT_EQ(storedSkin(), u"Тёмная"_s);
    EXPECT_EQ(h->form1()->skinInUse(), u"Тёмная"_s);
    const QString dark = shippedSheet(u"Тёмная"_s);
    ASSERT_FALSE(dark.isEmpty());
    EXPECT_EQ(appliedSheet(), dark);

    list()->lineEdit()->selectAll();
    typeText(list()->lineEdit(), u"Нет"_s);
    EXPECT_EQ(storedSkin(), u"Нет"_s);
    EXPECT_EQ(appliedSheet(), dark) << "a name without its file changes no look";
    EXPECT_EQ(h->form1()->skinInUse(), u"Тёмная"_s);

    choose(u"Стандартная"_s);
    EXPECT_EQ(h->form1()->skinInUse(), u"Стандартная"_s);
    EXPECT_EQ(appliedSheet(), shippedSheet(u"Стандартная"_s));
}

TEST_F(Skins, TurningTheLookOffDisablesTheListAndTakesTheSheetAway)
{
    h->start();
    choose(u"Тёмная"_s);
    QCheckBox *off = h->forms().form21->n33;
    off->setChecked(true);
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_EQ(appliedSheet(), QString());
    // A disabled list changes nothing, whatever happens to its text.
    list()->setCurrentIndex(list()->findText(u"Светлая"_s));
    h->form1()->sComboBox2Change();
    EXPECT_EQ(storedSkin(), u"Тёмная"_s);

    off->setChecked(false);
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_EQ(appliedSheet(), shippedSheet(u"Тёмная"_s));
}

TEST_F(Skins, TheStoredSkinIsAppliedAtStartAndAWindowsSkinOnlyShown)
{
    ASSERT_EQ(ProgramKey().writeString(u"skin"_s, u"Светлая"_s), QString());
    h->start();
    EXPECT_EQ(list()->currentText(), u"Светлая"_s);
    EXPECT_EQ(appliedSheet(), shippedSheet(u"Светлая"_s));
    h.reset();

    SetUp();
    ASSERT_EQ(ProgramKey().writeString(u"skin"_s, u"Topaz (Windows)"_s), QString());
    h->start();
    EXPECT_EQ(list()->currentText(), u"Topaz (Windows)"_s);
    EXPECT_EQ(appliedSheet(), QString());
    EXPECT_EQ(h->form1()->skinInUse(), builtIn);
    EXPECT_EQ(storedSkin(), u"Topaz (Windows)"_s);
}

TEST_F(Skins, AProfileWithTheLookOffAppliesNoSkinAtLogIn)
{
    h->start();
    QStringList lines = defaultSettingsLines();
    lines[6] = u"Тёмная"_s;
    lines[30] = u"1"_s;
    QDir().mkpath(h->dataRoot() + u"Анна"_s);
    ASSERT_EQ(TextFile::writeLines(h->dataRoot() + u"Анна/settings.ini"_s, lines), QString());
    const std::optional<QString> before = storedSkin();
    ASSERT_TRUE(h->logIn(u"Анна"_s));
    EXPECT_EQ(list()->currentText(), u"Тёмная"_s);
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_EQ(appliedSheet(), QString());
    EXPECT_EQ(storedSkin(), before);

    // The first show ticks the option through its box, with its effect.
    h->form1()->show();
    EXPECT_TRUE(h->forms().form21->n33->isChecked());
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_FALSE(SkinManager::active());
}

TEST_F(Skins, AProfileSkinIsAppliedAtLogIn)
{
    h->start();
    QStringList lines = defaultSettingsLines();
    lines[6] = u"Тёмная"_s;
    QDir().mkpath(h->dataRoot() + u"Анна"_s);
    ASSERT_EQ(TextFile::writeLines(h->dataRoot() + u"Анна/settings.ini"_s, lines), QString());
    ASSERT_TRUE(h->logIn(u"Анна"_s));
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_EQ(appliedSheet(), shippedSheet(u"Тёмная"_s));
    EXPECT_EQ(storedSkin(), u"Тёмная"_s);
}

TEST_F(Skins, EveryShippedSkinParsesKeepsTheGaugeColoursAndFits)
{
    h->start();
    TForm1 *f = h->form1();
    QProgressBar *gauge = f->meals->sGauge2;
    GaugeColor::set(gauge, QColor(0x40, 0x80, 0x80));
    gauge->setRange(0, 100);
    gauge->setValue(50);
    f->show();
    f->resize(1024, 700);
    for (const QString &skin : {u"Светлая"_s, u"Стандартная"_s, u"Тёмная"_s}) {
        SCOPED_TRACE(skin.toStdString());
        const QString sheet = shippedSheet(skin);
        EXPECT_FALSE(sheet.contains(u"url("_s)) << "no image files";
        EXPECT_FALSE(sheet.contains(u"::chunk"_s));
        EXPECT_FALSE(sheet.contains(u"::item"_s) && sheet.contains(u"QTableView"_s));
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
        choose(skin);
        for (int i = 0; i < f->sPageControl1->count(); ++i) {
            f->sPageControl1->setCurrentIndex(i);
            f->grab();
            EXPECT_LE(f->minimumSizeHint().width(), 1024) << "tab " << i;
        }
        f->sPageControl1->setCurrentWidget(f->meals);
        const QImage bar = gauge->grab().toImage();
        qInstallMessageHandler(previous);
        warnings.removeDuplicates();
        EXPECT_EQ(warnings, QStringList());
        EXPECT_EQ(QColor(bar.pixel(bar.width() / 5, bar.height() / 2)), QColor(0x40, 0x80, 0x80));
    }
}

TEST_F(Skins, ColouredLabelsKeepTheirColourAndTheirPlainTextTheSkins)
{
    h->start();
    h->openProfile(u"Анна"_s, QDate(2024, 3, 7));
    TForm1 *f = h->form1();
    f->profile->sEdit3->setText(u"2000"_s);
    choose(u"Тёмная"_s);
    MealsPage *meals = f->meals;
    const auto eat = [meals](const QString &protein, const QString &kcal) {
        QStringList row(20);
        row[0] = u"13:00"_s;
        row[1] = u"Мясо"_s;
        row[2] = u"400"_s;
        row[3] = protein;
        row[4] = u"0"_s;
        row[5] = u"0"_s;
        row[6] = kcal;
        meals->sg->setDataRows({row});
        meals->peresch1();
    };
    const auto colour = [](const QLabel *label) {
        return label->palette().color(QPalette::WindowText);
    };
    eat(u"300"_s, u"2500"_s);
    ASSERT_TRUE(meals->Label300->text().startsWith(u'+'));
    EXPECT_EQ(colour(meals->Label300), QColor(Qt::red));
    EXPECT_EQ(colour(meals->Label100), QColor(Qt::red));
    eat(u"10"_s, u"500"_s);
    EXPECT_EQ(meals->Label300->text(), u"25%"_s);
    EXPECT_EQ(colour(meals->Label300), QColor(0xe4, 0xe4, 0xe4)) << "readable on the dark skin";
}
