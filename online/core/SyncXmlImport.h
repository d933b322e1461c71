#pragma once

#include "online/core/SyncProfileInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class StringGrid;
class UnreadFiles;

/**
 * A downloaded sync document, read whole and checked before anything changes: the profile
 * values, the meal times, the user's products, and every line of the recipe, activity, portion,
 * measure, template and day files it carries. Server text never leaves its folder, shifts a
 * field or adds a line.
 */
class SyncXmlImport
{
public:
    /** The message of a document that cannot be taken. */
    static QString refusedMessage();

    struct Product {
        QString id;
        QString name;
        QString protein, fat, carbs, kcal; // with a decimal comma
        QString gi;
        std::optional<QString> mix, deleted, weightChange, comment, extra;
    };
    /** A dish whose recipe is written: its file name (without ".txt"), id and note. */
    struct Dish {
        QString fileName;
        QString id;
        QString note;
    };
    struct Ingredient {
        QString line; // 12 fields, the dish id last
        QString dishId;
    };
    /** A file of ";" lines under a folder: the name is a safe file name, without extension. */
    struct NamedLines {
        QString name;
        QStringList lines;
    };
    struct Measure {
        QString name;
        QString line;
    };
    struct Day {
        QString date; // "dd.mm.yyyy", a real date
        QStringList lines;
        bool hasMeals = false;
    };

    struct Document {
        SyncProfileInfo profile; // list indexes -1 where the text names no choice
        std::optional<std::array<QString, 6>> mealTimes;
        bool hasProducts = false;
        QList<Product> products;
        bool hasRecipes = false;
        QList<Ingredient> ingredients;
        bool hasUserBurns = false;
        QStringList userBurns; // "name;rate"
        bool hasPortions = false;
        QList<NamedLines> portions;
        bool hasMeasures = false;
        QList<Measure> measures;
        bool hasTemplates = false;
        QList<NamedLines> templates;
        bool hasDays = false;
        int dayElements = 0; // every day element, also those with a date that is skipped
        QList<Day> days;
    };

    /**
     * Reads and checks the document. Absent when it is not well-formed, holds a DTD, lacks
     * package/profile/profile_info or one of the 24 profile values.
     */
    static std::optional<Document> read(const QByteArray &bytes);

    /**
     * Merges the products into the user base (14 columns): every row of the same name is
     * updated, else a row is appended. Returns the dishes whose recipes are to be written, in
     * product order, each file name once.
     */
    static QList<Dish> mergeProducts(const Document &document, StringGrid &userBase);

    /** The recipe files of the dishes: the ingredient lines of their id, each used once. */
    static QList<NamedLines> recipes(const Document &document, const QList<Dish> &dishes);

    /** Replaces the lines of each measure by name, appending those not there yet. */
    static void mergeMeasures(const Document &document, QStringList &measureList);

    struct Targets {
        QString dataRoot;    // ending in "/"
        QString profileDir;  // ending in "/"
        QString templateDir; // ending in "/"
        bool skipEmptyDays = true;
        int codePageMode = 0;               // for reading "meri.csv"
        UnreadFiles *unreadFiles = nullptr; // reads "meri.csv"; one it holds is never written
        std::function<void(const QString &)> tell; // what the reading of "meri.csv" has to say
        QStringList *measureList = nullptr;        // merged, then written to "meri.csv"
        QStringList *userActivities = nullptr;     // replaced when the document has activities
        std::function<void()> templateWritten;
        std::function<void(int count)> daysListed;
        std::function<void()> dayHandled;
    };
    /**
     * Writes the recipe, activity, portion, measure, template and day files in that order.
     * Returns the error text of the first write that failed (nothing after it is written),
     * empty on success.
     */
    static QString writeFiles(const Document &document, const QList<Dish> &dishes,
                              const Targets &targets);
};
