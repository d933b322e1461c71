/*
 * Checks the shipped exercise base against the files it depends on: the muscle group list, the
 * picture folder and the built-in programs. The first test walks the records, gathering names and
 * main loads per group, and needs both complete before its closing loops compare them with the
 * groups and the programs. The second opens the pictures themselves and checks format, size and
 * the lookup of the double-size file.
 */
#include "app/core/Fields.h"
#include "app/core/TextFile.h"
#include "app/format/BuiltInBases.h"
#include "fitness/core/ExerciseBase.h"
#include "tests/support/Printers.h"

#include <QDir>
#include <QImageReader>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

const QString shipped = QStringLiteral(DORV_FIXTURES "/../../resources/data/");

QStringList lines(const QString &path)
{
    // An unreadable file gives an empty list, so a missing cats.txt fails the group count instead
    // of crashing.
    return TextFile::loadReadOnly(path).value_or(QStringList());
}

} // namespace

// Reads every shipped exercise and checks the rules its data was written to: what the search,
// the group lists and the display rely on.
TEST(BuiltInExercisesContent, RecordsFollowTheBaseRules)
{
    BuiltInBases::reset();
    const QStringList records = BuiltInBases::records(BuiltInBases::exercises());
    ASSERT_GE(records.size(), 100);
    const QStringList groups = lines(shipped + QStringLiteral("cats.txt"));
    ASSERT_EQ(groups.size(), 13);
    // A set of the file names, read once, so that each record costs a lookup and not a folder
    // scan.
    const QSet<QString> pictures = [] {
        const QStringList files = QDir(shipped + QStringLiteral("ex")).entryList(QDir::Files);
        return QSet<QString>(files.begin(), files.end());
    }();
    // One muscle entry is a load level from 1 to 3, a group and a detail: "1.Спина : низ" captures
    // "1", "Спина" and "низ". Level 1 is the main load.
    const QRegularExpression item(QStringLiteral("^([123])\\.(.+) : (.+)$"));
    const QRegularExpression markup(QStringLiteral("[<>&]"));
    QSet<QString> names;
    QMap<QString, int> mainLoads;
    for (const QString &record : records) {
        SCOPED_TRACE(record.toStdString());
        const QStringList f = record.split(u';');
        ASSERT_EQ(f.size(), 6);
        EXPECT_TRUE(f.at(5).isEmpty());
        const QString name = f.at(0);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_EQ(name, name.trimmed());
        EXPECT_FALSE(name.contains(u'ё') || name.contains(u'Ё')) << "the search folds nothing";
        // Names are compared in lower case, and the program check at the end looks them up the
        // same way.
        EXPECT_FALSE(names.contains(name.toLower())) << "name repeated";
        names.insert(name.toLower());

        const QStringList muscles = f.at(1).split(u',');
        EXPECT_GE(muscles.size(), 1);
        EXPECT_LE(muscles.size(), 4);
        bool main = false;
        for (const QString &muscle : muscles) {
            const QRegularExpressionMatch m = item.match(muscle);
            ASSERT_TRUE(m.hasMatch()) << muscle.toStdString();
            EXPECT_TRUE(groups.contains(m.captured(2))) << muscle.toStdString();
            if (m.captured(1) == u"1") {
                main = true;
                // Counts entries, not exercises: two level 1 entries of one group in a record add
                // two.
                ++mainLoads[m.captured(2)];
            }
        }
        EXPECT_TRUE(main) << "no main load";

        EXPECT_TRUE(pictures.contains(f.at(2))) << "picture not shipped";
        const QString description = f.at(3);
        EXPECT_FALSE(description.isEmpty());
        EXPECT_FALSE(description.contains(markup));
        // Each full stop counts as a sentence end, so one inside an abbreviation or a number uses
        // up part of the limit of three.
        const qsizetype sentences = description.count(u'.');
        EXPECT_GE(sentences, 1);
        EXPECT_LE(sentences, 3);
        EXPECT_TRUE(description.endsWith(u'.'));
        EXPECT_TRUE(f.at(4).isEmpty());
    }
    // A group that no record loads at level 1 has no map entry; value() gives 0 and the check
    // fails.
    for (const QString &group : groups)
        EXPECT_GE(mainLoads.value(group), 5) << group.toStdString();

    // What the built-in programs name is in the base.
    const QString programs = shipped + QStringLiteral("training2/");
    const QStringList files = QDir(programs).entryList({QStringLiteral("*.csv")}, QDir::Files);
    EXPECT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        for (const QString &line : lines(programs + file)) {
            // Field 1 of a program line holds the exercise name, counted from 0.
            const QString exercise = getparam(line, 1);
            EXPECT_TRUE(names.contains(exercise.toLower()))
                << file.toStdString() << ": " << exercise.toStdString();
        }
    }
}

TEST(BuiltInExercisesContent, PicturesAreSmallDrawingsTheDisplayCanRead)
{
    const QDir dir(shipped + QStringLiteral("ex"));
    const QStringList files = dir.entryList(QDir::Files);
    // Thirteen drawings, each as a plain file and an @2x file.
    ASSERT_EQ(files.size(), 2 * 13);
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        QImageReader reader(dir.filePath(file));
        EXPECT_EQ(reader.format(), "png");
        if (file.endsWith(u"@2x.png")) {
            EXPECT_EQ(reader.size(), QSize(320, 320));
            // The double-size file has no larger partner to look up.
            continue;
        }
        EXPECT_EQ(reader.size(), QSize(160, 160));
        // A screen of twice the pixels gets the same drawing at twice the size.
        const QString twice = ExerciseBase::doublePicturePath(dir.filePath(file));
        EXPECT_FALSE(twice.isEmpty());
    }
}
