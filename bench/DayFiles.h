/*
 * Writes a folder of made-up day files, one per calendar day counting back from a fixed last day.
 * The content depends only on the day's index, so each run gets the same files.
 */
#pragma once

#include "app/core/TextFile.h"
#include "bench/ProductNames.h"

#include <QDate>
#include <QDir>
#include <QString>
#include <QStringList>

// A day of 20 foods, 3 activities and 8 glasses of water; the foods vary over a year.
inline QStringList benchDayLines(int d)
{
    QStringList lines{QStringLiteral("день %1").arg(d)};
    // The start moves by 7 names a day and wraps at 400: day 0 uses names 0 to 19, day 1 uses 7 to
    // 26, so neighbouring days share 13 foods.
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("%1;150;6,3;1,2;30,9;165;15,45;2,5;50;%2:%3;;;;;;%4;;")
                     .arg(generatedProductName((d * 7 + i) % 400))
                     .arg(7 + i / 2, 2, 10, QLatin1Char('0'))
                     .arg(i % 2 * 30, 2, 10, QLatin1Char('0'))
                     .arg(1000 + i);
    lines << QStringLiteral("1%%") << QStringLiteral("2100") << QStringLiteral("72,5")
          << QStringLiteral("120") << QStringLiteral("70,25") << QStringLiteral("250,5");
    lines << QStringLiteral("2%%") << QStringLiteral("Бег;30;300;;1")
          << QStringLiteral("Ходьба;60;240;;2") << QStringLiteral("Плавание;45;400;;3");
    lines << QStringLiteral("3%%") << QStringLiteral("940") << QStringLiteral("1600")
          << QStringLiteral("4%%") << QStringLiteral("5%%");
    for (int i = 0; i < 8; ++i)
        lines << QStringLiteral("%1:00;200;").arg(8 + i, 2, 10, QLatin1Char('0'));
    lines << QStringLiteral("6%%");
    return lines;
}

inline const QDate benchLastDay(2026, 12, 16);

// The day files of the given number of days up to benchLastDay in a profile folder.
inline void writeBenchDays(const QString &profile, int days)
{
    // The file name is appended straight to profile, so profile must end with a slash.
    QDir().mkpath(profile);
    // Index 0 is benchLastDay itself and index 1 is 15.12.2026. With days at 0 the folder is made
    // but stays empty.
    for (int d = 0; d < days; ++d)
        TextFile::writeLines(profile +
                                 benchLastDay.addDays(-d).toString(QStringLiteral("dd.MM.yyyy")) +
                                 QStringLiteral(".txt"),
                             benchDayLines(d));
}
