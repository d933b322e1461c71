#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class KeyFilter;
class NewProductPanel;
class QBoxLayout;
class ProductsCellDelegate;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class StringGrid;
class StringGridView;
class TForm35;
struct AppState;

/**
 * The products tab: the general base (StringGrid1, top) and the user's own base (StringGrid4,
 * bottom), both loaded by loadbase; and the category list of the base search (ctg). The user
 * corrects general products, and edits, filters, saves or drops the user base.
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

    /**
     * Shows the user base's rows as the display filter BaseDisplay says: all, only those with a
     * recipe or only those without; rows marked "deleted" never.
     */
    void BaseDisplayChange();

    /** The extra column's header and visibility, from the profile's settings. */
    void applyExtraColumn();
    /** The index colours of the settings changed: both grids are drawn again. */
    void giColoursChanged();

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
    /** The loading window whose gauge follows the loading of the bases. */
    void installLoadingWindow(TForm35 *loadingWindow);

    // The general base's popup and button.
    QMenu *StringGrid1Popup = nullptr;
    QAction *N47 = nullptr; // "Добавить в избранное"
    QAction *J4 = nullptr;  // "Отменить редактирование"
    QPushButton *sBitBtn10 = nullptr;

    // The user base's popup, filter and buttons.
    QMenu *PopupMenu2 = nullptr;
    QAction *D4 = nullptr;        // "Режим выделения"
    QAction *H1 = nullptr;        // "Режим редактирования"
    QAction *N56 = nullptr;       // "Добавить в избранное"
    QAction *R2 = nullptr;        // "Копировать"
    QAction *MenuItem1 = nullptr; // "Удалить"
    QAction *J3 = nullptr;        // "Очистить все"
    QAction *V1 = nullptr;        // "Редактировать рецепт"
    QComboBox *BaseDisplay = nullptr;
    QPushButton *sBitBtn77 = nullptr;
    QPushButton *sBitBtn6 = nullptr;
    QPushButton *sBitBtn32 = nullptr;

    /** Records the user's change of a general product's cell (grid row numbering). */
    void StringGrid1SetEditText(int col, int row);
    /** A mouse button went down on StringGrid1: row 0 is the header, -1 outside the cells. */
    void StringGrid1MouseDown(Qt::MouseButton button, int col, int row);
    /** Copies the name of the clicked general product into the new product's name. */
    void StringGrid1DblClick(int row);
    /** Undoes the correction of the current general product. */
    void J4Click();

    /** A cell of the user base was changed. */
    void StringGrid4SetEditText();
    /** A mouse button went down on StringGrid4: row 0 is the header, -1 outside the rows. */
    void StringGrid4MouseDown(Qt::MouseButton button, int col, int row);
    /** Deletes the current user product, or every shown product of the selected rows. */
    void MenuItem1Click();
    /** Empties the user base. */
    void J3Click();
    /** Whole rows are selected and cells are not edited. */
    void D4Click();
    /** Cells are selected and edited. */
    void H1Click();
    /** The current cell's text to the clipboard. */
    void R2Click();
    /** Opens the current user product in the mixer. */
    void V1Click();
    /** Opens the mixer without a dish. */
    void sBitBtn10Click();

    /** Saves the edits of the user base; false when a file could not be written (shown). */
    bool sBitBtn6Click();
    /** Drops the edits of the user base. */
    void sBitBtn32Click();

    /** Asks to save unsaved edits of the user base; run when the user changes the page. */
    void sPageControl1Change();
    /** Runs sPageControl1Change when the user, not the program, changes the main page. */
    void watchPageChanges(QTabWidget *pages);

    // ---- Favourites, find and the exchange of the user base (ProductsTools.cpp) ----
    /** "Добавить в избранное" of the general base and of the user base. */
    void N47Click();
    void N56Click();
    /** The find box of the general base: the hit numbered findHitIndex becomes current. */
    void sEdit5Change();
    void sEdit5Enter();
    /** Enter in the find box and "Искать далее (Enter)": the next hit. */
    void sBitBtn2Click();
    /** Adds the lines of a CSV file the user picks to the user base and writes it. */
    void L1Click();
    /** Copies "userbase.csv" to a file the user picks. */
    void N13Click();
    /** Shows this tab with the focus on the new product's name. */
    void sBitBtn7Click();

    QLineEdit *sedit5 = nullptr;      // "Найти..."
    QPushButton *sBitBtn2 = nullptr;  // "Искать далее (Enter)"
    QPushButton *sBitBtn23 = nullptr; // "Экспортировать базу продуктов"
    QPushButton *sBitBtn24 = nullptr; // "Импортировать базу продуктов"
    QAction *L1 = nullptr;            // "Импортировать базу", hidden
    QAction *N13 = nullptr;           // "Экспортировать базу", hidden

Q_SIGNALS:
    /** The mixer is to open this dish (the name without quotes). */
    void recipeRequested(const QString &dishName);
    /** The mixer is to open empty, without a dish. */
    void newDishRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupGrids();
    void setupGeneralEditing();
    void setupUserEditing();
    void setupUserMenu();
    void setupLayout();
    void setupTools();
    void addCurrentFavourite(const StringGrid *grid);
    AppState &state() const;
    void loadUserBase(AppState &state);
    void loadGeneralBase(AppState &state, QStringList *categories);
    void setProgress(int value, int maximum = -1);

    bool cellKeyFiltered(QObject *watched, QEvent *event);
    QObject *cellKeys(const StringGrid *grid, int col) const;
    static void selectCell(StringGridView *view, int col, int row);
    void userRowActions(bool enabled);
    bool severalRowsSelected() const;
    QList<int> selectedShownRows() const;
    void deleteWithIcon(int row);
    void deleteUserRows(QList<int> rows);
    QString copyUserBase() const;
    void markUserPageInput();

    ProductsCellDelegate *m_generalDelegate = nullptr;
    ProductsCellDelegate *m_userDelegate = nullptr;
    KeyFilter *m_noKeys = nullptr;
    KeyFilter *m_numberKeys = nullptr;
    KeyFilter *m_indexKeys = nullptr;
    Qt::MouseButton m_pressButton = Qt::NoButton;
    AppState *m_state = nullptr;
    QPointer<TForm35> m_loadingWindow;
    QTabWidget *m_pages = nullptr;
    bool m_userPageInput = false;
    QBoxLayout *m_generalLayout = nullptr;
    QBoxLayout *m_userLayout = nullptr;
};
