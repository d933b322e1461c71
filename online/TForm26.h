#pragma once

#include <QDialog>
#include <QString>

struct AppState;
class HttpClient;
class QCheckBox;
class QPushButton;
class WebPane;

/** What the news window uses of the main window; without it, it fetches and stores nothing. */
struct NewsLinks {
    /** The window it opens over, centred. */
    QWidget *mainWindow = nullptr;
    AppState *state = nullptr;
    HttpClient *client = nullptr;
};

/** The news window: the maker's current news page, opened by the update check. */
class TForm26 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm26)

public:
    explicit TForm26(QWidget *parent = nullptr, NewsLinks links = {});

    /**
     * Fetches the news page and shows it in the window; a page that does not arrive shows
     * nothing and leaves the link as it was.
     */
    void showNews(const QString &url);
    /** The address last handed to showNews. */
    QString newsUrl() const { return m_newsUrl; }

    void WebBrowser1DocumentComplete();
    void sBitBtn1Click();
    void FormClose();

    WebPane *WebBrowser1 = nullptr;
    QCheckBox *sCheckBox1 = nullptr;
    QPushButton *sBitBtn1 = nullptr;

    /** The link of the last news page. */
    QString newsLink;

private:
    void placeOnScreen(int scrollHeight);

    NewsLinks m_links;
    QString m_newsUrl;
};
