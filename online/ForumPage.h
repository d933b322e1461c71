#pragma once

#include <QWidget>

class QComboBox;
class QPushButton;
class WebPane;

/** The forum tab: an address box, the maker's pages and a browser pane. */
class ForumPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ForumPage)

public:
    explicit ForumPage(QWidget *parent = nullptr);

    void sTabSheet7Show();
    void url_textChange(const QString &text);
    void sBitBtn27Click();
    void WebBrowser1DocumentComplete();

    QComboBox *url_text = nullptr;
    QPushButton *sBitBtn27 = nullptr;
    QPushButton *sBitBtn28 = nullptr;
    QPushButton *sBitBtn29 = nullptr;
    QPushButton *sBitBtn33 = nullptr;
    QPushButton *sBitBtn36 = nullptr;
    QPushButton *sBitBtn4 = nullptr;
    QPushButton *sBitBtn8 = nullptr;
    WebPane *WebBrowser1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    /** Puts text into the box without the box reacting to it. */
    void setAddressText(const QString &text);
    void showPaneAddress();
};
