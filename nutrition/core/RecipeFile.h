#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <unordered_set>

class StringGrid;

/**
 * Names of recipe files ("recipes/<dish>.txt" without ".txt"), looked up ignoring case. A
 * product has a recipe when its safe file name, or that name without « and », is among them.
 */
class RecipeNameSet
{
public:
    RecipeNameSet() = default;
    explicit RecipeNameSet(const QStringList &names);

    void insert(const QString &name);
    /** Whether the product of that name has a recipe file among the names. */
    bool hasRecipe(const QString &productName) const;

private:
    // Hashing and comparing ignoring case without a folded copy of every name looked up.
    struct FoldedHash {
        size_t operator()(const QString &text) const noexcept;
    };
    struct FoldedEqual {
        bool operator()(const QString &a, const QString &b) const noexcept;
    };
    std::unordered_set<QString, FoldedHash, FoldedEqual> m_names;
};

/**
 * Finds recipe files in the "recipes" folder of a data folder by dish name, ignoring letter
 * case. The folder's listing is kept until the folder's time changes (and is made again while
 * that time is too recent to tell a later change), so a look-up per keystroke costs no scan.
 */
class RecipeFolder
{
public:
    /** The path of the dish's recipe file; empty when there is none. */
    QString find(const QString &dataRoot, const QString &dishName);
    /** Forgets the listing (after this program wrote or removed a recipe file). */
    void invalidate();

private:
    void refresh(const QString &folder);

    QString m_folder;
    QDateTime m_modified;
    bool m_valid = false;
    bool m_racy = false;
    QHash<QString, QString> m_foldedNames; // case-folded file name -> file name
};

/** The recipe files of the mixer's dishes and the dish's product in the user base. */
class RecipeFile
{
public:
    /** What a recipe file holds: the ingredient rows (grid columns 0-10) and the note. */
    struct Content {
        QList<QStringList> rows;
        QString note;
    };

    /** The per-100 g values and the rest of a dish's product in the user base. */
    struct MixProduct {
        QString name;
        QString protein;
        QString fat;
        QString carbs;
        QString kcal; // per-100 g text; the product keeps its integer part
        QString gi;
        QString weightChange;
        QString note;
    };

    /**
     * A dish name as it is saved: double quotes and ";" removed, then made a safe file name
     * (control and path characters, blanks and dots at the ends).
     */
    static QString cleanName(const QString &text);
    /** Whether cleanName would leave the text as it is. */
    static bool isCleanName(const QString &text);
    /** The text of the dish-name box as typing leaves it: refused characters out, ё as е. */
    static QString typedName(const QString &text, int *cursor = nullptr);
    /** The characters the dish-name box refuses. */
    static QString refusedCharacters();
    /** The name without « and »; the name itself when nothing else would be left. */
    static QString plainName(const QString &name);

    /**
     * The file names (without ".txt") a dish's recipe is looked up under, in order: the clean
     * name, then the clean name without « and » when that differs. Empty for an empty name.
     */
    static QStringList fileNames(const QString &dishName);
    /** The recipe file of a dish in a folder, found ignoring letter case; empty when none. */
    static QString find(const QString &folder, const QString &dishName);

    /**
     * The lines of a recipe file: one per ingredient row (grid rows 1 to RowCount-2), grid
     * columns 0-6, the weight change and columns 8-10 joined by ";"; then "1%%", the note and
     * "2%%".
     */
    static QStringList lines(const StringGrid &sg, const QString &weightChange,
                             const QString &note);
    /**
     * Reads the lines of a recipe file: the non-empty lines before the first one beginning
     * with "1%%" are ingredients (field 7 and fields past 10 are not read); the note is made of
     * the lines between a line "1%%" and a line "2%%", joined by blanks, trimmed, and is empty
     * without a "2%%" line.
     */
    static Content read(const QStringList &lines);
    /** Puts the ingredient rows into the mixer grid: rows 1.., then the empty totals row. */
    static void fill(StringGrid &sg, const Content &content);

    /** Whether a general-base grid holds a product of that name, ignoring letter case. */
    static bool inBase(const StringGrid &base, const QString &name);
    /**
     * Writes the dish's product into the user base: the row whose name equals it exactly is
     * updated (columns 0-5 and 8-10), else a row is appended, reusing an empty last row.
     * Returns the grid row.
     */
    static int putMixProduct(StringGrid &userBase, const MixProduct &product);
    /** Sets the mix flag (column 8) of every user-base row from the recipe names. */
    static void setMixFlags(StringGrid &userBase, const RecipeNameSet &names);
};
