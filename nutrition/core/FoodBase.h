#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class RecipeNameSet;

/**
 * The two product bases as plain data: the rows of the general base (built-in records with the
 * user's corrections of "data/redact.csv") and of the user's base ("userbase.csv"), and the
 * lists the loading makes. Names are looked up ignoring case.
 */
class FoodBase
{
public:
    /** Columns of the general base's grid and of the user base's grid. */
    static constexpr int generalColumns = 11;
    static constexpr int userColumns = 14;
    /** Fields of a "userbase.csv" line, each followed by ";". */
    static constexpr int userFileFields = 12;
    /** Fields a base line is split into when read. */
    static constexpr int splitFields = 15;

    // General-base columns.
    static constexpr int categoryColumn = 6;
    static constexpr int idColumn = 7;
    static constexpr int editedColumn = 8;
    static constexpr int furtherColumn = 9;
    static constexpr int extraColumn = 10;
    // User-base columns.
    static constexpr int mixColumn = 8;
    static constexpr int userExtraColumn = 11;
    static constexpr int deletedColumn = 13;

    /** Built-in records in display order: by name, ignoring case, in the Russian collation. */
    static void sortRecords(QStringList &records);

    /**
     * The general-base rows of sorted records, with progress(done) called every `chunk`
     * records and at the end. A record whose protein field is empty is left out. Names go to
     * `names` in row order and the distinct categories, sorted ignoring case, to `categories`.
     */
    static QList<QStringList> generalRows(const QStringList &records, QStringList *names,
                                          QStringList *categories,
                                          const std::function<void(int done)> &progress = {},
                                          int chunk = 250);

    /**
     * Corrects general rows with the lines of "data/redact.csv" (name;protein;fat;carbohydrate;
     * kcal;GI;extra;): the first line of a name counts, and only when its four numbers parse.
     */
    static void applyEdits(QList<QStringList> &rows, const QStringList &edits);

    /**
     * The user-base row of a "userbase.csv" line; absent when its protein is empty or its
     * protein, fat, carbohydrate or kcal is not a number. The mix mark says whether the dish
     * has a recipe file, whatever the line says.
     */
    static std::optional<QStringList> userRow(const QString &line, bool hasRecipe);
    /** The same, with the mix mark from whether the line's name is one of the recipes. */
    static std::optional<QStringList> userRow(const QString &line, const RecipeNameSet &recipes);

    /**
     * The "userbase.csv" line of a user-base row: twelve fields, each followed by ";"; a ";" or
     * line break in a cell becomes "," or a blank.
     */
    static QString userLine(const QStringList &row);

    /**
     * The lines "userbase.csv" gets: one for every row with a name, in row order, then the
     * kept lines that did not load, unchanged.
     */
    static QStringList userFileLines(const QList<QStringList> &rows, const QStringList &kept);

    /** The dishes with a recipe: the ".txt" files in "recipes" of the data folder, without ".txt".
     */
    static QStringList recipeNames(const QString &dataRoot);

    /**
     * The path of a product's recipe file in "recipes" of the data folder, found by its safe
     * file name, then by that name without « and », ignoring case; empty when there is none.
     */
    static QString recipeFile(const QString &dataRoot, const QString &productName);

    /**
     * Whether a product has a recipe file among the given names (ignoring case), by the rule of
     * recipeFile.
     */
    static bool hasRecipe(const QString &productName, const QStringList &recipeNames);

    /** The first items of the category list, before the base's own categories. */
    static QStringList fixedCategories();
};
