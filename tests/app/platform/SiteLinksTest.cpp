/*
 * Reads a link address before and after a value is stored under its name, in a settings file
 * inside a temporary folder.
 */
#include "app/platform/SiteLinks.h"

#include "app/platform/ProgramKey.h"
#include "tests/support/Printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SiteLinks, AddressesAreSettingsWithDefaults)
{
    QTemporaryDir dir;
    ProgramKey::setDefaultFilePath(dir.filePath(QStringLiteral("key.json")));
    const QString fallback = SiteLinks::url(SiteLinks::Link::Forum);
    EXPECT_TRUE(fallback.startsWith(QStringLiteral("https://")));
    ProgramKey().writeString(QStringLiteral("ForumUrl"), QStringLiteral("https://forum.test/"));
    EXPECT_EQ(SiteLinks::url(SiteLinks::Link::Forum), QStringLiteral("https://forum.test/"));
    EXPECT_NE(SiteLinks::url(SiteLinks::Link::Site), QStringLiteral("https://forum.test/"));
    // The path is process-wide, so it must not keep naming a folder that goes with dir.
    ProgramKey::setDefaultFilePath({});
}
