/*
 * Covers the exercise records, whose fields are name, muscles, picture, description and link, each
 * closed by ";". Loading joins the sorted built-in records with the user's, and search, exact and
 * group then work on that joined list. The static helpers turn single fields into what is
 * displayed: muscle gauges, a hint, a link that may be opened and picture paths. Muscles are
 * written as a degree and a name, such as "1.Грудь", and degree 1 is the main load that searches
 * and groups rely on.
 */
#include "fitness/core/ExerciseBase.h"

#include "tests/support/Printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The records are out of order and differ in the case of their first letter, so the tests have to
// pass them through sorted() before relying on positions.
const QStringList fixture{
    QStringLiteral("Отжимания на брусьях;1.Трицепс,2.Грудь;;;;"),
    QStringLiteral("жим лежа;1.Грудь,2.Трицепс,3.Плечи;zhim.png;Опустить штангу к груди и "
                   "выжать.;https://example.org/v;"),
    QStringLiteral("Грудной мост;1.Ягодицы;;;;"),
};

// The leading true marks the gauge as shown; a default-constructed MuscleGauge is the hidden one.
MuscleGauge gauge(int percent, const char *color, const char *text)
{
    return {true, percent, QString::fromLatin1(color), QString::fromUtf8(text)};
}

} // namespace

TEST(ExerciseBase, SortsTheBuiltInRecordsAndAppendsTheUsersInFileOrder)
{
    ExerciseBase base;
    base.load(ExerciseBase::sorted(fixture),
              {QStringLiteral("Я-упражнение;;;;;"), QStringLiteral(";1.Грудь;;;;"),
               QStringLiteral("Армейский жим;1.Плечи;;;;")});
    // A record without a name is not listed; the user's own keep their order.
    EXPECT_EQ(base.names(),
              QStringList({QStringLiteral("Грудной мост"), QStringLiteral("жим лежа"),
                           QStringLiteral("Отжимания на брусьях"), QStringLiteral("Я-упражнение"),
                           QStringLiteral("Армейский жим")}));
    // Three built-in and two user records; the nameless one is missing from the size as well.
    EXPECT_EQ(base.size(), 5);
}

TEST(ExerciseBase, SearchesNamesAndMainOrAnyLoads)
{
    ExerciseBase base;
    base.load(ExerciseBase::sorted(fixture), {});
    const QStringList mainLoad = {QStringLiteral("Грудной мост"), QStringLiteral("жим лежа")};
    // "Грудной мост" matches by its name and "жим лежа" by its main load "1.Грудь". The dips have
    // "2.Грудь" and are found only when any load may match, as in the next check.
    EXPECT_EQ(base.search(QStringLiteral("груд"), false), mainLoad);
    EXPECT_EQ(base.search(QStringLiteral("ГРУД"), true), base.names());
    EXPECT_EQ(base.search(QStringLiteral("брусьях"), false),
              QStringList{QStringLiteral("Отжимания на брусьях")});
    EXPECT_TRUE(base.search(QStringLiteral("нет такого"), true).isEmpty());

    // The position counts from 0 in the sorted list, and -1 means that no whole name is equal; a
    // part such as "жим" is not enough.
    EXPECT_EQ(base.exact(QStringLiteral("ЖИМ ЛЕЖА")), 1);
    EXPECT_EQ(base.exact(QStringLiteral("жим")), -1);

    // The group lists compare exactly, and only the main load.
    EXPECT_EQ(base.group(QStringLiteral("Трицепс")),
              QStringList{QStringLiteral("Отжимания на брусьях")});
    EXPECT_TRUE(base.group(QStringLiteral("трицепс")).isEmpty());
    EXPECT_TRUE(base.group(QStringLiteral("Плечи")).isEmpty());
}

TEST(ExerciseBase, GaugesFollowTheDegreeOfEachItem)
{
    const MuscleGauge hidden;
    // Only the leading gauges are given for a case; the rest of the list is not compared.
    const struct {
        const char *muscles;
        QList<MuscleGauge> first;
    } cases[] = {
        {"1.Грудь,2.Трицепс,3.Плечи",
         {gauge(100, "#C40000", "Грудь"), gauge(70, "#9B9B00", "Трицепс"),
          gauge(30, "#39BF94", "Плечи"), hidden}},
        {",2.Трицепс", {hidden, gauge(70, "#9B9B00", "Трицепс"), hidden}},
        {"Грудь,Спина", {gauge(100, "#C40000", "Грудь"), gauge(0, "", "ина"), hidden}},
        {"", {hidden}},
        {"1.А : Б,,3.В", {gauge(100, "#C40000", "А : Б"), hidden, gauge(30, "#39BF94", "В")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.muscles);
        const QList<MuscleGauge> gauges = ExerciseBase::gauges(QString::fromUtf8(c.muscles));
        // The list has a fixed length whatever the input, and the loop below reads it by position,
        // so a wrong size has to end the test first.
        ASSERT_EQ(gauges.size(), ExerciseBase::gaugeCount);
        for (qsizetype k = 0; k < c.first.size(); ++k)
            EXPECT_EQ(gauges.at(k), c.first.at(k)) << k;
    }
    // Items after the ninth are not shown.
    const QList<MuscleGauge> ten =
        ExerciseBase::gauges(QStringLiteral("1.a,1.b,1.c,1.d,1.e,1.f,1.g,1.h,2.i,3.j"));
    EXPECT_EQ(ten.size(), 9);
    // The eight items of degree 1 fill places 0 to 7, so "2.i" is the last one shown and "3.j" is
    // cut off.
    EXPECT_EQ(ten.at(8), gauge(70, "#9B9B00", "i"));
}

TEST(ExerciseBase, HintsEscapeAndLinksMustBeWebAddresses)
{
    // The description is escaped, so its tags appear as text while the markup around the name
    // stays active.
    EXPECT_EQ(ExerciseBase::descriptionHint(QStringLiteral("Имя"), QStringLiteral("<b>x</b>")),
              QStringLiteral("<u>Имя</u><br>&lt;b&gt;x&lt;/b&gt;"));
    EXPECT_TRUE(ExerciseBase::descriptionHint(QStringLiteral("Имя"), QString()).isEmpty());

    for (const char *link : {"https://example.org/v", "HTTP://example.org/a?b=c"})
        EXPECT_TRUE(ExerciseBase::openableLink(QString::fromLatin1(link))) << link;
    for (const char *link : {"", "file:///x.sh", "/bin/sh", "calc.exe", "javascript:alert(1)",
                             "https://", "ftp://example.org/"})
        EXPECT_FALSE(ExerciseBase::openableLink(QString::fromLatin1(link))) << link;
}

TEST(ExerciseBase, PicturesComeFromTheDataRootFirst)
{
    QTemporaryDir dir;
    const QString dataRoot = dir.path() + QStringLiteral("/data root/");
    const QString programDir = dir.path() + QStringLiteral("/program/");
    for (const QString &root : {dataRoot, programDir})
        QDir().mkpath(root + QStringLiteral("data/ex"));
    // "zhim.png" lies under both roots to show which one wins, and "only.png" just in the second.
    // The file directly in data is what "../zhim.png" would reach, so that name must be refused
    // for its form and not because nothing is there.
    for (const QString &path : {dataRoot + QStringLiteral("data/ex/zhim.png"),
                                programDir + QStringLiteral("data/ex/zhim.png"),
                                programDir + QStringLiteral("data/ex/only.png"),
                                dir.path() + QStringLiteral("/data root/data/zhim.png")}) {
        QFile file(path);
        // Opening for writing creates the empty file, and the destructor closes it at the end of
        // each turn.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    auto path = [&](const char *picture) {
        return ExerciseBase::picturePath(dataRoot, programDir, QString::fromLatin1(picture));
    };
    EXPECT_EQ(path("zhim.png"), dataRoot + QStringLiteral("data/ex/zhim.png"));
    EXPECT_EQ(path("only.png"), programDir + QStringLiteral("data/ex/only.png"));
    // A picture must be a plain file name; the answer for a bad or missing one is an empty path.
    for (const char *bad : {"", "missing.png", "../zhim.png", "..", "sub/zhim.png"})
        EXPECT_TRUE(path(bad).isEmpty()) << bad;
}

TEST(ExerciseBase, ThePictureAtTwiceThePixelsLiesBesideItsPicture)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/data/ex/");
    QDir().mkpath(folder);
    for (const char *name :
         {"grud.png", "grud@2x.png", "spina.jpg", "press.v2.png", "press.v2@2x.png"}) {
        QFile file(folder + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct {
        const char *picture;
        const char *expected;
    } cases[] = {{"grud.png", "grud@2x.png"},
                 {"press.v2.png", "press.v2@2x.png"},
                 {"spina.jpg", nullptr},
                 {"missing.png", nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(ExerciseBase::doublePicturePath(folder + QString::fromLatin1(c.picture)),
                  c.expected ? folder + QString::fromLatin1(c.expected) : QString());
    }
    EXPECT_TRUE(ExerciseBase::doublePicturePath(QString()).isEmpty());
}

TEST(ExerciseBase, RecordLinesKeepEveryFieldInPlace)
{
    // Empty fields keep their separators, so five fields always give five of them. The ";" and the
    // line break inside the description are replaced, or they would shift the fields after it.
    EXPECT_EQ(ExerciseBase::recordLine({QStringLiteral("Мостик"), QStringLiteral("1.Ягодицы"),
                                        QString(), QStringLiteral("раз; два\r\nтри"), QString()}),
              QStringLiteral("Мостик;1.Ягодицы;;раз, два три;;"));
}
