/*
 * Checks how a program's version is found in its raw bytes, where it stands as digits and dots
 * between a fixed prefix and a NUL. A table of small byte strings covers the search itself, and a
 * last test reads the built programs from disk.
 */
#include "app/core/VersionMarker.h"

#include "app/core/ProgramVersion.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

struct MarkerCase {
    const char *name;
    QByteArray bytes;
    const char *version;
};

class VersionMarkerBytes : public ::testing::TestWithParam<MarkerCase>
{
};

// Where no version is expected the table holds "", which in Qt equals a null string too, so either
// result passes.
TEST_P(VersionMarkerBytes, FindsTheFirstCompleteMarker)
{
    EXPECT_EQ(VersionMarker::find(GetParam().bytes), QString::fromLatin1(GetParam().version));
}

// Adds no closing NUL; each case appends it or leaves it off on purpose.
QByteArray marker(const char *rest)
{
    return QByteArray("VOMO-FILEVERSION:") + rest;
}

// A candidate that fails does not end the search: a bare prefix or "4.60x" is passed over and the
// next marker counts. The literal "\x7f" is kept apart from "ELF" because E is a hex digit and
// would join the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionMarkerBytes,
    ::testing::Values(
        MarkerCase{"Plain",
                   "\x7f"
                   "ELF" +
                       marker("4.60.0.0") + '\0' + "tail",
                   "4.60.0.0"},
        MarkerCase{"BarePrefixSkipped", marker("") + '\0' + marker("1.9.0.0") + '\0', "1.9.0.0"},
        MarkerCase{"FirstOfTwo", marker("4.60.0.0") + '\0' + marker("5.0") + '\0', "4.60.0.0"},
        MarkerCase{"NoNulAfterDigits", marker("4.60.0.0"), ""},
        MarkerCase{"OtherByteBeforeNul", marker("4.60x") + '\0' + marker("2.1") + '\0', "2.1"},
        MarkerCase{"OverlappingPrefix", "VOMO-" + marker("3.2") + '\0', "3.2"},
        MarkerCase{"None", QByteArray("no marker here\0", 15), ""},
        MarkerCase{"Empty", QByteArray(), ""}),
    [](const ::testing::TestParamInfo<MarkerCase> &info) { return std::string(info.param.name); });

// The reader of both programs finds their own versions, and neither the other's.
TEST(VersionMarker, BuiltProgramsCarryTheirVersions)
{
    EXPECT_EQ(VersionMarker::read(QStringLiteral(DORV_BINARY)), QStringLiteral("4.60.0.0"));
    EXPECT_EQ(VersionMarker::read(QStringLiteral(DORV_BINARY)), programFileVersion());
    EXPECT_EQ(VersionMarker::read(QStringLiteral(UPDATE_DORV_BINARY)), QStringLiteral("1.9.0.0"));
    // A file that cannot be read gives an empty version, not an error.
    EXPECT_EQ(VersionMarker::read(QStringLiteral("/nonexistent/dorv")), QString());
}

} // namespace
