#pragma once

#include "online/core/SyncProfileInfo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class StringGrid;

/**
 * The sync document of a profile, built from plain inputs and the profile's files: body data
 * and norms, meal times, the user's products with their recipes, activities, portions,
 * measures, meal templates and day files, newest day first.
 */
class SyncXmlExport
{
public:
    struct Input {
        QString profileName;
        SyncProfileInfo profile;
        std::array<QString, 6> mealTimes;
        const StringGrid *generalBase = nullptr;   // 11 columns, id in column 7
        const StringGrid *userBase = nullptr;      // 14 columns, numbered by numberUserProducts()
        QStringList builtInActivities;             // "name;rate;id"
        QStringList userActivities;                // numbered by numberUserActivities()
        QStringList templateNames;                 // meal templates, without ".csv"
        QString dataRoot;                          // ending in "/"
        QString profileDir;                        // ending in "/"
        QString templateDir;                       // ending in "/"
        int dayCount = 0;                          // 0: every day, N: the newest N
        bool skipEmptyDays = true;                 // leave out files whose line 1 is "1%%"
        int codePageMode = 0;                      // for the tolerant loader
        std::function<void(int count)> daysListed; // the day files found, before any is read
        std::function<void()> fileHandled;         // once per day file taken in hand
        std::function<void()> dayAdded;            // once per exported day
    };

    struct Result {
        QByteArray document; // empty on error
        QString error;       // empty on success
    };

    /**
     * The document's bytes: UTF-8 with an XML declaration, indented by four blanks, LF line
     * ends. Readings of older day files move to the profile's "med/<date>.txt" when that file
     * does not exist yet; nothing else is written.
     */
    static Result build(const Input &input);

    /** Column 7 of every data row of the user base := its row number (1, 2, ...). */
    static void numberUserProducts(StringGrid &userBase);
    /** Every line := field 0 ";" field 1 ";" its position from 0. */
    static void numberUserActivities(QStringList &userActivities);
    /** The day files of a folder whose name is a date plus ".txt", oldest first. */
    static QStringList dayFiles(const QString &folder);
};
