#pragma once

#include "nutrition/core/FoodEntryValues.h"
#include "nutrition/core/MixerSearch.h"
#include "nutrition/core/RecipeFile.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <functional>

struct AppState;
class MainActions;
class MealsPage;
class ProductsPage;
class EditContext;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QListView;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QSlider;
class QStringListModel;
class MixerExports;
class QWidget;
class StringGrid;
class StringGridView;
class TForm15;
class WeightSpinEdit;

/** The products mixer "Микшер продуктов": a dish put together from products of both bases. */
/** What the mixer uses of the main window and its tabs. */
struct MixerLinks {
    MainActions &main;
    /** The meals tab gives its grid's row height and its measures. */
    MealsPage &meals;
    /** The bases the ingredients are searched and weighed in. */
    ProductsPage &products;
    /** "Меры веса продуктов": the information page of the weight measures. */
    std::function<void()> showWeightMeasures;
};

class TForm10 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm10)

public:
    TForm10(QWidget *parent, MixerLinks links);

    /** The grams popup of an ingredient row (edit context 1). */
    void installPopup(TForm15 *numberPopup);

    /** The openers of the products tab: a new dish (modeless), a dish's recipe (modal). */
    void openNewDish();
    void openRecipe(const QString &productName);
    /** Shows the bread-unit edit as the settings say. */
    void applyOptions();

    void Edit2Change();
    void gram1Change();
    void sComboBox12Change();
    void add_itemClick();
    void peresch3();
    void clearMixer();
    void sBitBtn2Click();
    /** The dish name changed: loads the dish's recipe file when there is one. */
    void sComboBox1Change();
    /** A dish picked or confirmed in the name box: its recipe, asked first over a changed dish. */
    void loadChosenRecipe();
    /** "Сохранить блюдо ": writes the recipe file and the dish's product of the user base. */
    void sBitBtn6Click();
    void sComboBox2Change();
    void sTrackBar1Change();
    void MixWeightEditChange();
    void sComboBox3Change();
    void calcPortion();

    double mixRawWeight = 0;
    double mixFinalWeight = 0;
    double dishCost = 0;

    // The product the mixer's search chose; the meals tab keeps its own.
    FoodEntryValues::Per100 per100;
    QString chosenGi;
    bool chosen = false;
    QStringList portionList;

    QWidget *sPanel1 = nullptr;
    QWidget *sPanel2 = nullptr;
    QWidget *sPanel3 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QListView *ListBox1 = nullptr;
    QStringListModel *ListBox1Items = nullptr;
    QPushButton *sBitBtn1 = nullptr;
    WeightSpinEdit *gram1 = nullptr;
    QComboBox *sComboBox12 = nullptr;
    QComboBox *sComboBox11 = nullptr;
    QPushButton *sBitBtn13 = nullptr;
    QLineEdit *bel1 = nullptr;
    QLineEdit *jir1 = nullptr;
    QLineEdit *ugl1 = nullptr;
    QLineEdit *cal1 = nullptr;
    QLineEdit *sEdit25 = nullptr;
    QLabel *Label60 = nullptr;
    QPushButton *add_item = nullptr;
    QLabel *lbl1 = nullptr;
    QLabel *Label1 = nullptr;
    StringGrid *sg = nullptr;
    StringGridView *sgView = nullptr;
    QPushButton *sBitBtn9 = nullptr;
    QMenu *gridMenu = nullptr;
    QAction *R2 = nullptr;
    QAction *r1 = nullptr;
    QPushButton *sBitBtn23 = nullptr;
    QPushButton *sBitBtn12 = nullptr;
    QPushButton *sBitBtn78 = nullptr;
    QComboBox *sComboBox1 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QLineEdit *Edit7 = nullptr;
    QLineEdit *Edit8 = nullptr;
    QLineEdit *Edit9 = nullptr;
    QLineEdit *sEdit1 = nullptr;
    QComboBox *sComboBox2 = nullptr;
    QSlider *sTrackBar1 = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *MixWeightEdit = nullptr;
    QLineEdit *zametka = nullptr;
    QComboBox *sComboBox3 = nullptr;
    QLineEdit *gramm1 = nullptr;
    QLineEdit *sEdit3 = nullptr;
    QLineEdit *sEdit4 = nullptr;
    QLineEdit *sEdit5 = nullptr;
    QLineEdit *sEdit6 = nullptr;
    QLineEdit *sEdit7 = nullptr;
    QLabel *sLabel3 = nullptr;
    QLabel *sLabel4 = nullptr;
    QPushButton *sButton1 = nullptr;
    QPushButton *sBitBtn2 = nullptr;
    QPushButton *sBitBtn6 = nullptr;
    MixerExports *exports = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setupSearch();
    void setupGrid();
    void setupDish();
    void setupLayout();
    void watchBases();
    void choose(const MixerSearch::Row &row);
    void fillMeasures(const QString &name);
    void showList(bool shown);
    void pickListEntry();
    void moveListSelection(int delta);
    void gridMousePress(QMouseEvent *event);
    void gridDoubleClick(QMouseEvent *event);
    void setGramsFromPopup(const EditContext &context, const QString &text);
    void deleteIngredient(int row);
    void showWithoutDish(bool modal);
    bool keyFilter(QObject *watched, QKeyEvent *event);
    /** Sets a text only when it differs, without running the control's own handler. */
    static void setQuietly(QLineEdit *edit, const QString &text);
    static void setQuietly(QComboBox *combo, const QString &text);

    AppState &m_state;
    MixerLinks m_links;
    QPointer<TForm15> m_popup;
    MixerSearch m_search;
    RecipeFolder m_recipes;
    bool m_basesWatched = false;
    /** Ingredients were added, removed or weighed since the last load, save or clearing. */
    bool m_dishChanged = false;
};
