// Every file of the fuzz corpus goes through its parser in the ordinary build, so a finding
// that was fixed stays fixed on machines without the fuzz build.
#include "tests/fuzz/FuzzTargets.h"
#include "tests/support/Printers.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Replays a folder tree in which each folder is named after a fuzz target and holds its input
// files. One test matches folders and targets both ways; the other feeds each file's bytes to its
// target, where a broken rule aborts the whole process instead of failing an expectation.
const QString corpusRoot = QStringLiteral(DORV_FUZZ_CORPUS);

QStringList corpusFolders()
{
    return QDir(corpusRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(FuzzCorpus, EveryTargetHasItsSeedsAndEveryFolderItsTarget)
{
    QSet<QString> names;
    for (const FuzzTarget &target : fuzzTargets()) {
        const QString name = QString::fromLatin1(target.name);
        // fuzzTarget() returns the first match, so a second target of the same name would never
        // run here.
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
        EXPECT_FALSE(QDir(corpusRoot + u'/' + name).isEmpty(QDir::Files))
            << "no seed for " << name.toStdString();
    }
    for (const QString &folder : corpusFolders())
        EXPECT_TRUE(names.contains(folder))
            << "no target for the corpus folder " << folder.toStdString();
}

TEST(FuzzCorpus, EveryFileGoesThroughItsParser)
{
    int files = 0;
    for (const QString &folder : corpusFolders()) {
        const FuzzTarget *target = fuzzTarget(folder);
        // The test above already fails for such a folder.
        if (!target)
            continue;
        const QDir dir(corpusRoot + u'/' + folder);
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            SCOPED_TRACE((folder + u'/' + name).toStdString());
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            target->run(file.readAll());
            ++files;
        }
    }
    // A missing or empty corpus root lists no folders, and the loops would pass without running
    // anything.
    EXPECT_GT(files, 0);
}
