#include <QLocale>
#include <QtGlobal>

#ifdef DORV_TEST_CORE_ONLY
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#else
#include "app/widgets/MediaAlarmPlayer.h"

#include <QApplication>
using TestApplication = QApplication;
#endif

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // An offscreen platform given with its own screens (tests/fixtures/screens) is kept.
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Results must not depend on the machine's language.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    TestApplication app(argc, argv);
#ifndef DORV_TEST_CORE_ONLY
    MediaAlarmPlayer::setHelperPath(QStringLiteral(DORV_MELODY));
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
