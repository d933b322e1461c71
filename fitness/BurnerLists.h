#pragma once

#include <QObject>

#include <functional>

struct AppState;
class BurnerPage;
class MainActions;
class QAction;
class QComboBox;
class QLayout;
class QMenu;
class QPushButton;

/**
 * The burner tab's whole-list commands: the activity templates beside the grid and the grid's
 * copy, paste and delete menu.
 */
class BurnerLists : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BurnerLists)

public:
    /** recountMeals recounts the meals tab after a template or a paste brought meal rows. */
    BurnerLists(AppState &state, BurnerPage *page, MainActions &main,
                std::function<void()> recountMeals);

    /** The template controls, for the page's layout. */
    QLayout *templateBox() const { return m_box; }

    void sBitBtn43Click(); // load
    void sBitBtn81Click(); // save
    void sBitBtn82Click(); // delete
    /** Enables the menu's items for the current row. */
    void PopupMenu12Popup();
    void N66Click(); // copy
    void N18Click(); // copy all
    void D6Click();  // paste
    void E3Click();  // delete
    void N68Click(); // delete all

    QComboBox *sComboBox32 = nullptr;
    QPushButton *sBitBtn43 = nullptr;
    QPushButton *sBitBtn81 = nullptr;
    QPushButton *sBitBtn82 = nullptr;
    QMenu *PopupMenu12 = nullptr;
    QAction *N66 = nullptr;
    QAction *N18 = nullptr;
    QAction *D6 = nullptr;
    QAction *E3 = nullptr;
    QAction *N68 = nullptr;

private:
    void setupTemplates();
    void setupMenu();
    QString templateFolder() const;
    /** The grid changed: totals, balance and the day saved. */
    void changed(bool meals);

    AppState &m_state;
    BurnerPage *m_page;
    MainActions &m_main;
    std::function<void()> m_recountMeals;
    QLayout *m_box = nullptr;
};
