#pragma once

#include "nutrition/core/BaseSearch.h"

#include <QObject>
#include <QPointer>

#include <optional>

struct AppState;
class FoodEntry;
class ProductsPage;
class QAction;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class StringGrid;
class StringGridView;

/**
 * The base search of the meals tab: the search edit Edit2, the drop-down panel pc2 with the
 * result list poisk and the category list, the pick, and the wheel over the result lists.
 */
class FoodSearch : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FoodSearch)

public:
    /** Creates the widgets as children of page; the page lays them out. */
    FoodSearch(AppState &state, QWidget *page);

    void setEntry(FoodEntry *entry) { m_entry = entry; }
    /** The products tab, whose bases and categories the search reads. */
    void setProducts(ProductsPage *products);
    ProductsPage *products() const;

    /** The search and the selection of the typed text. */
    void Edit2Change();
    /** Picks the current row of poisk. */
    void pick();
    /**
     * Sets the search text to a picked name and runs the search, which chooses the product
     * whatever the name's length (typed text of one or two characters searches nothing).
     */
    void choose(const QString &name);
    /** Lists the category chosen in the category list. */
    void ctgClick();
    /** Sorts poisk by a column, toggling the direction. */
    void sortByColumn(int col);
    /** The result list of the panel's second page, which the wheel moves while it is shown. */
    void setOnlineResults(StringGrid *grid, StringGridView *view);
    /** Moves a result list's current row by delta, never past its last row nor above row 1. */
    static void moveCurrent(StringGrid &grid, int delta);
    /** The lower-cased names of the user and general bases the search keeps, by data row. */
    const QList<QString> &lowerUserNames() { return m_search.userNames(bases()); }
    const QList<QString> &lowerGeneralNames() { return m_search.generalNames(bases()); }

    QLineEdit *Edit2 = nullptr;
    QTabWidget *pc2 = nullptr;
    StringGrid *poisk = nullptr;
    StringGridView *poiskView = nullptr;
    /** The result list's popup: "Добавить в избранное" and "Удалить из избранного". */
    QAction *L2 = nullptr;
    QAction *N55 = nullptr;
    StringGridView *ctgView = nullptr;
    QPushButton *sBitBtn7 = nullptr;
    QPushButton *sBitBtn18 = nullptr;
    /** Recently eaten products: name, protein, fat, carbohydrate, kcal, glycaemic index. */
    StringGrid *store = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupPanel(QWidget *page);
    void setupFavouritesMenu();
    /** Adds the current result to the favourites or removes it, and saves the list. */
    void changeFavourite(bool add);
    BaseSearch::Bases bases();
    void watchBases();
    void applyChoice(const BaseSearch::Choice &choice);
    void showHits(const QList<BaseSearch::Hit> &hits);
    bool wheel(QEvent *event);
    void showPanel(bool shown);

    AppState &m_state;
    QPointer<FoodEntry> m_entry;
    BaseSearch m_search;
    bool m_basesWatched = false;
    QPointer<ProductsPage> m_products;
    bool m_choosing = false;
    // The hits poisk lists while nothing else changed it or what it reads; the rows a next
    // search shares with them stay as they are.
    std::optional<QList<BaseSearch::Hit>> m_shownHits;
    bool m_filling = false;
    QPointer<StringGrid> m_onlineGrid;
    QPointer<StringGridView> m_onlineView;
};
