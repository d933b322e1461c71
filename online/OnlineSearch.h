#pragma once

#include <QObject>
#include <QPixmap>

class FoodSearch;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class StringGrid;
class StringGridView;
class TForm1;

/**
 * The online product search, the second page of the meals tab's search panel pc2: the query
 * edit, the search of the product server, its result list poisk2, and the pick that adds a
 * found product to the user base, rates it on the server and chooses it for the meal.
 */
class OnlineSearch : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OnlineSearch)

public:
    /** Adds the page to the base search's panel; the meals page must exist. */
    explicit OnlineSearch(TForm1 &form);

    /** "Поиск" is enabled for a query of 3 to 60 characters. */
    void sEdit32Change();
    /** "Поиск онлайн" of the base search: this page, the query edit focused. */
    void sBitBtn18Click();
    /** The focus entered the page: the base search's text is searched here. */
    void sTabSheet10Enter();
    /** The page was switched to. */
    void sTabSheet10Show();
    /** "Google": the public web search for the query. */
    void sBitBtn9Click();
    /** "Поиск": asks the product server and lists what it found. */
    void sBitBtn51Click();
    /** A click on poisk2 (grid row, 0 the header): the header sorts, a row picks. */
    void poisk2MouseDown(Qt::MouseButton button, int col, int row);
    /** The picture a row shows in place of its rating value: rows with a name have one. */
    QPixmap poisk2DrawCell(int row) const;

    QWidget *sTabSheet10 = nullptr;
    QLineEdit *sEdit32 = nullptr;
    QLabel *sEdit32Label = nullptr;
    QPushButton *sBitBtn51 = nullptr;
    QPushButton *sBitBtn9 = nullptr;
    StringGrid *poisk2 = nullptr;
    StringGridView *poisk2View = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupPage();
    void setupGrid();
    bool sEdit32KeyDown(int key);
    void focusChanged(QWidget *old, QWidget *now);
    /** Adds the current found product to the user base and chooses it for the meal. */
    void pick();

    TForm1 &m_form;
    FoodSearch *m_search;
    bool m_searching = false;
    bool m_focusInside = false;
};
