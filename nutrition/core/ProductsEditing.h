#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/**
 * The rules of the products tab's editing as plain data: the user's corrections of the
 * general base ("data/redact.csv" lines), the display filter and the header sorts of the
 * user base. Product names are matched ignoring case, as the bases' loader matches them.
 */
class ProductsEditing
{
public:
    /** New products a run may correct after each load of the bases. */
    static constexpr int editsPerLoad = 11;

    /** The items of the user base's display filter. */
    enum Filter { ShowAll = 0, WithRecipe = 1, WithoutRecipe = 2 };

    /** The correction line of a general-base row: name;protein;fat;carbohydrate;kcal;GI;extra; */
    static QString editLine(const QStringList &row);

    /** Whether one more change may be recorded: no more than editsPerLoad lines since the load. */
    static bool editAllowed(const QStringList &edits, qsizetype editsAtLoad);

    /**
     * Puts the line in place of its product's first line, or appends it when the product has
     * none; further lines of that product are dropped, so the product keeps one line.
     */
    static void recordEdit(QStringList &edits, const QString &line);

    /** Removes every line of the product; returns whether there was one. */
    static bool removeEdits(QStringList &edits, const QString &name);

    /** Whether the filter shows a user row with this mix mark and deleted mark. */
    static bool userRowShown(int filter, const QString &mix, const QString &deletedMark);

    /**
     * The sort kind (0 text, 2 number) a header click on the user base's column sorts with;
     * absent when it does not sort: the name needs three products, the numbers two, and the
     * index never sorts.
     */
    static std::optional<int> userSortKind(int col, int dataRows);

    /** The sort kind of a header click on the general base: the name as text, others as numbers. */
    static int generalSortKind(int col);

    /**
     * The dish name the mixer gets: the product's name without double quotes; « and » stay, so
     * the dish finds its own product again.
     */
    static QString dishName(const QString &productName);
};
