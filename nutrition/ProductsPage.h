#pragma once

#include <QString>
#include <QWidget>

class NewProductPanel;
class StringGrid;
class StringGridView;
struct AppState;

/**
 * The products tab: the general base (StringGrid1, top) and the user's own base (StringGrid4,
 * bottom), both loaded by loadbase; and the category list of the base search (ctg).
 */
class ProductsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductsPage)

public:
    explicit ProductsPage(QWidget *parent = nullptr);

    /**
     * (Re)builds both bases and their lists from the chosen built-in bases, "data/redact.csv",
     * "userbase.csv" and "recipes/" of the data folder; moves the loading window's progress.
     * The favourites and the animal-fat list are not touched.
     */
    void loadbase();

    /**
     * Writes "userbase.csv" from StringGrid4 (rows with a name, in order), followed by the lines
     * that did not load, unchanged. Returns the error text, empty on success.
     */
    QString saveUserBase();

    /** Shows the user base's rows as the display filter says; rows marked "deleted" never. */
    void BaseDisplayChange();

    /** The extra column's header and visibility, from the profile's settings. */
    void applyExtraColumn();

    StringGrid *StringGrid1 = nullptr;
    StringGridView *StringGrid1View = nullptr;
    StringGrid *StringGrid4 = nullptr;
    StringGridView *StringGrid4View = nullptr;
    /** The category list of the base search: the fixed items, then the base's categories. */
    StringGrid *ctg = nullptr;
    /** The new product of the user's own base. */
    NewProductPanel *newProduct = nullptr;
    /** Builds the new-product panel; the page gets the program's state only after creation. */
    void setupNewProductPanel(AppState &state);

    /** Saves the edits of the user base. */
    void sBitBtn6Click();
    /** Drops the edits of the user base. */
    void sBitBtn32Click();

private:
    void setupGrids();
    AppState &state() const;
    void loadUserBase(AppState &state);
    void loadGeneralBase(AppState &state, QStringList *categories);
    void setProgress(int value, int maximum = -1);
};
