#pragma once

#include <QUrl>
#include <QWidget>

class QPushButton;
class WebPane;

/** The information tab: the maker's information pages in a browser pane. */
class InfoPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InfoPage)

public:
    explicit InfoPage(QWidget *parent = nullptr);

    void sTabSheet16Show();
    /** Loads a page of the maker's into the pane, which then skips its start page. */
    void openPage(const QUrl &url);

    WebPane *sWebBrowser1 = nullptr;
    QPushButton *sButton2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
