// The Debian package of this build, as `cpack -G DEB` makes it in the build folder: made once by
// the test fixture in a shell with no locale set, then read here as dpkg, lintian and a software
// centre read it.
#include "app/core/ProgramVersion.h"
#include "app/platform/ServerEndpoints.h"
#include "tests/support/InstalledFiles.h"
#include "tests/support/Printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

/** The names a relation field lists, alternatives and versions aside. */
QStringList relationNames(const QString &field)
{
    // Each item is cut at its first space, so "libssl3 (>= 3.0) | libssl3t64, libqt6widgets6"
    // gives libssl3, libssl3t64 and libqt6widgets6. Duplicates are kept, because the Depends test
    // counts them.
    QStringList names;
    for (const QString &alternatives : field.split(u',', Qt::SkipEmptyParts)) {
        // Trimming has to come before section(): the blank after a comma or a bar would otherwise
        // make the first section empty.
        for (const QString &one : alternatives.split(u'|'))
            names << one.trimmed().section(u' ', 0, 0);
    }
    return names;
}

// googletest makes a new fixture object for each test, so each one has its own temporary folder
// and unpacks for itself. The package file is shared between the tests and is only read.
class Package : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QDir made(QStringLiteral(DORV_PACKAGE_DIR));
        // Exactly one match is required: with an older package left beside the new one it would be
        // open which of them is tested. A fatal failure in SetUp keeps the test body from running.
        const QStringList debs = made.entryList({QStringLiteral("dorv_*.deb")});
        ASSERT_EQ(debs.size(), 1) << "the fixture's package is missing in " DORV_PACKAGE_DIR;
        deb = made.filePath(debs.at(0));
        ASSERT_TRUE(out.isValid());
    }

    /** A field of the package's control file, as dpkg gives it. */
    QString field(const char *name) const
    {
        // dpkg-deb prints the bare value and a newline. Trimming takes the newline off, so callers
        // can compare for equality or anchor a pattern at the end.
        const Outcome f =
            run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QLatin1String(name)});
        EXPECT_EQ(f.exitCode, 0) << f.output.toStdString();
        return f.output.trimmed();
    }

    /** The package's files, unpacked into the test's folder. */
    QString unpacked()
    {
        const QString root = out.filePath(QStringLiteral("root"));
        // dpkg-deb creates the folder itself, so its existence marks the work as done and a test
        // may call this repeatedly. The check is an EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        if (!QFileInfo::exists(root)) {
            const Outcome x = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root});
            EXPECT_EQ(x.exitCode, 0) << x.output.toStdString();
        }
        return root;
    }

    QString deb;
    QTemporaryDir out;
};

TEST_F(Package, HoldsEveryInstalledFileUnderUsr)
{
    // The reference is a real install into the test's own folder, so nothing is written to the
    // system and the expected list needs no upkeep when a file is added to the install rules.
    const QString prefix = out.filePath(QStringLiteral("prefix"));
    const Outcome install = run(QStringLiteral(DORV_CMAKE),
                                {QStringLiteral("--install"), QStringLiteral(DORV_BUILD_DIR),
                                 QStringLiteral("--prefix"), prefix});
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    QStringList installed;
    for (const QString &file : filesBelow(prefix))
        installed << QStringLiteral("usr/") + file;

    const QString root = unpacked();
    // This compares order as well as content. A file that only the package or only the install has
    // fails here, and the common "usr/" in front leaves the order of the names as it was.
    EXPECT_EQ(filesBelow(root), installed);
    const QString usr = root + QStringLiteral("/usr/");
    // symLinkTarget() gives an absolute path, resolved from where the link lies. A relative link
    // therefore ends inside the unpacked tree and passes, while one to /usr/lib/dorv/dorv would
    // point out of it and fail.
    EXPECT_EQ(QFile::symLinkTarget(usr + QStringLiteral("bin/dorv")),
              usr + QStringLiteral("lib/dorv/dorv"));
    // The entry must name the path after installation, quotes included, not a path in the build or
    // unpack folder.
    EXPECT_EQ(desktopEntry(usr + QStringLiteral("share/applications/dorv.desktop"))
                  .value(QStringLiteral("Exec")),
              u"\"/usr/bin/dorv\"");
}

TEST_F(Package, ItsControlFieldsSayWhatItIsAndWhatItNeeds)
{
    // The program version is escaped so that its dots match only dots. After it comes a Debian
    // revision that starts at 1: for version 1.2, "1.2-1" and "1.2-10" match, "1.2-0" and plain
    // "1.2" do not.
    EXPECT_TRUE(field("Version").contains(QRegularExpression(
        u'^' + QRegularExpression::escape(programVersion()) + QStringLiteral("-[1-9]\\d*$"))))
        << field("Version").toStdString();
    // The field is the main server's default base with one slash added, so a change of that base
    // has to reach the package too.
    EXPECT_EQ(field("Homepage"),
              ServerEndpoints::defaultBase(ServerEndpoints::Server::Main) + u'/');
    EXPECT_EQ(field("Recommends"), u"xdg-utils");

    // The summary and every line of the long description within 80 columns.
    const QStringList description = field("Description").split(u'\n');
    // That is the summary and at least three more lines. dpkg-deb leaves the leading space on
    // continuation lines, and it counts towards the 80 columns.
    EXPECT_GE(description.size(), 4);
    for (const QString &line : description) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_LE(line.size(), 80);
    }

    // The Qt modules the programs link, what they load at run time, and OpenSSL, each once.
    const QStringList names = relationNames(field("Depends"));
    // A count of 1 rules out both a missing and a repeated dependency. Whole names are compared,
    // so libssl3t64 does not count as libssl3.
    for (const char *package : {"libqt6widgets6", "libqt6network6", "libqt6printsupport6",
                                "libqt6charts6", "libqt6multimedia6", "libqt6webenginewidgets6",
                                "libqt6webenginecore6-bin", "gstreamer1.0-plugins-base",
                                "gstreamer1.0-plugins-good", "qt6-translations-l10n", "libssl3"}) {
        SCOPED_TRACE(package);
        EXPECT_EQ(names.count(QLatin1String(package)), 1);
    }

    // Its changelog's newest entry is this version.
    const Outcome changelog =
        run(QStringLiteral("gzip"),
            {QStringLiteral("-dc"),
             unpacked() + QStringLiteral("/usr/share/doc/dorv/changelog.Debian.gz")});
    // The header must carry the full Version field with its revision, so a new revision needs its
    // own changelog entry. If gzip fails, its output lacks this beginning and the test fails here
    // too.
    EXPECT_TRUE(changelog.output.startsWith(QStringLiteral("dorv (%1) ").arg(field("Version"))))
        << changelog.output.toStdString();
}

TEST_F(Package, LintianFindsNoErrorAndNoWarning)
{
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    // A missing lintian fails the test instead of skipping it, so a machine without the tool
    // cannot pass unnoticed.
    ASSERT_FALSE(lintian.isEmpty()) << "lintian is not installed";
    // --pedantic makes lintian print its finest findings as well, but --fail-on ties the exit code
    // to errors and warnings alone.
    const Outcome check = run(lintian, {QStringLiteral("--pedantic"), QStringLiteral("--fail-on"),
                                        QStringLiteral("error,warning"), deb});
    // The exit code means something only if the run came to its end.
    ASSERT_TRUE(check.finished);
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

TEST_F(Package, ASoftwareCentreListsItUnderItsMenuEntry)
{
    const QString root = unpacked();
    const QString metainfo =
        root + QStringLiteral("/usr/share/metainfo/example.vomo_soft.dorv.metainfo.xml");
    const QString entry = root + QStringLiteral("/usr/share/applications/dorv.desktop");

    const QString appstream = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    ASSERT_FALSE(appstream.isEmpty()) << "appstream is not installed";
    // Without network access the result does not depend on whether the addresses in the file can
    // be reached.
    const Outcome valid =
        run(appstream, {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    EXPECT_EQ(valid.exitCode, 0) << valid.output.toStdString();
    // desktop-file-validate can print hints and still exit with 0, hence the second check that it
    // printed nothing.
    const Outcome entryValid = run(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(entryValid.exitCode, 0);
    EXPECT_EQ(entryValid.output, QString()) << "not even a hint";

    // It names the menu entry of the package and, as its newest release, this version.
    QFile file(metainfo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString launchable;
    QStringList releases;
    // readElementText() moves the reader on to the end tag of launchable, and the loop goes on
    // from there. Releases are collected in document order.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"launchable")
            launchable = xml.readElementText();
        else if (xml.name() == u"release")
            releases << xml.attributes().value(QStringLiteral("version")).toString();
    }
    // atEnd() is also true after a parse error, so the loop ends on broken XML as well and only
    // this check tells the two apart.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(launchable, u"dorv.desktop");
    ASSERT_FALSE(releases.isEmpty());
    // The first release element counts as the newest, so a new one has to be put on top of the
    // list.
    EXPECT_EQ(releases.first(), programVersion());
}

} // namespace
