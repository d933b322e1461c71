#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QStackedWidget;

/** The tutorial "Обучение": eight steps through the main tabs, beside the main window. */
class TForm24 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm24)

public:
    explicit TForm24(QWidget *parent = nullptr);

    static constexpr int pageCount = 8;
    /** The main window's tab a page talks about; -1 when it talks about none. */
    static int tabOfPage(int page);

    /** Shows a page and asks for the tab it talks about. */
    void showPage(int page);
    int page() const;

    /** "Следующий шаг >>": the next page; the last one closes the window. */
    void sBitBtn1Click();
    /** "Назад": the page before, never before the first. */
    void sBitBtn2Click();
    /** "Видео на сайте": the site's video page in the desktop's browser. */
    void sBitBtn3Click();

    /** One page a step, each with its heading "heading" and its text "text". */
    QStackedWidget *Notebook1 = nullptr;
    /** The page's title. */
    QLabel *sLabel1 = nullptr;
    QPushButton *sBitBtn1 = nullptr;
    QPushButton *sBitBtn2 = nullptr;
    QPushButton *sBitBtn3 = nullptr;

Q_SIGNALS:
    /** The main window is to show this tab. */
    void tabWanted(int tab);
};
