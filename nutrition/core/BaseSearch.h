#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class StringGrid;

/**
 * The search over the user base and the general base: the result rows of the search list and
 * the product a pick selects. Keeps the lower-cased names of both bases until invalidate().
 */
class BaseSearch
{
public:
    /** Columns of a result row. */
    static constexpr int resultColumns = 7;
    static constexpr int markColumn = 5;
    static constexpr int giColumn = 6;

    struct Bases {
        StringGrid *user = nullptr;    // 14 columns
        StringGrid *general = nullptr; // 11 columns
        const StringGrid *store = nullptr;
        const QStringList *historyNames = nullptr;
        bool useGeneral = true;
    };

    /** A base row the search text and the selection key point at. */
    struct Choice {
        bool user = false;
        int row = 0;
    };

    /** Typed text of one or two characters searches nothing; a picked name of any length does. */
    enum class Source { Typed, Picked };

    /** A listed product: a data row of store or of a base, and whether it was eaten before. */
    struct Hit {
        enum class From : quint8 { Store, User, General };
        From from = From::General;
        bool eaten = false;
        int row = 0;
        friend bool operator==(const Hit &, const Hit &) = default;
    };

    struct Result {
        /** False for a typed text of one or two characters: the list stays as it was. */
        bool searched = false;
        QList<Hit> hits;
        std::optional<Choice> choice;
    };

    /**
     * A hit's result row: name, protein, fat, carbohydrate, kcal integer part, the source mark
     * ("1" user base, "2" eaten before) and the glycaemic index.
     */
    static QStringList resultRow(const Bases &bases, const Hit &hit);

    /** What a chosen base row gives the food strip. */
    struct Product {
        QString name;
        double protein = 0;
        double fat = 0;
        double carbs = 0;
        double kcal = 0;
        double extra = 0;
        QString gi;
        QString id;
        bool user = false;
    };

    /** The names of the bases changed: they are lower-cased again at the next search. */
    void invalidate();
    /** The lower-cased names of the user base and of the general base, by data row. */
    const QList<QString> &userNames(const Bases &bases)
    {
        refresh(bases);
        return m_userLower;
    }
    const QList<QString> &generalNames(const Bases &bases)
    {
        refresh(bases);
        return m_generalLower;
    }

    /**
     * Searches both bases for the typed text. The selection test runs on every row of both
     * bases: a row whose name equals the text exactly and whose kcal integer part equals the
     * non-empty selection key is chosen, the last such row winning.
     */
    Result search(const Bases &bases, const QString &text, const QString &selectionKey,
                  Source source = Source::Typed);

    /** The rows a category of the category list names (no source mark). */
    static QList<QStringList> category(const Bases &bases, const QString &caption,
                                       const QStringList &favourites);

    /**
     * The chosen product's values; empty protein, fat, carbohydrate or kcal cells of the base
     * row are written back as "0".
     */
    static Product choose(const Bases &bases, const Choice &choice);

private:
    void refresh(const Bases &bases);
    /** Marks the general rows whose name is in the history, again only when the names differ. */
    void markEaten(const QStringList &names);

    QList<QString> m_userLower;
    QList<QString> m_generalLower;
    // By general row: another row holds the same name.
    std::vector<bool> m_generalShared;
    // By general row: its name is in the history.
    std::vector<bool> m_generalEaten;
    bool m_valid = false;
    bool m_eatenValid = false;
    // A copy shares the list's data: unchanged, the comparison ends at once.
    QStringList m_historyNames;
};
