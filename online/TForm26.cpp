/*
 * Shows a fetched news page in a browser pane and, on closing, records it as seen. showNews
 * downloads the page, takes newsLink from its source for the button, and hands the page to the
 * pane. When that load succeeds, WebBrowser1DocumentComplete asks the page for its height, and
 * placeOnScreen sizes the window from the answer, which arrives later. FormClose stores the news
 * id and empties the pane, and that blank load comes back through the same load signal.
 */
#include "online/TForm26.h"

#include "app/core/AppState.h"
#include "app/platform/HttpClient.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/Named.h"
#include "app/widgets/ShellOpen.h"
#include "online/WebPane.h"
#include "online/core/NewsPage.h"
#include "online/core/WebNavigation.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// setHtml shows a page through a data: address, which the engine limits to 2 MB.
constexpr qsizetype htmlLimit = 2 * 1024 * 1024;

} // namespace

TForm26::TForm26(QWidget *parent, NewsLinks links)
    : QDialog(parent)
    , m_links(links)
{
    setObjectName(QStringLiteral("Form26"));
    setWindowTitle(QStringLiteral("Вомо новости"));
    setModal(false);
    setSizeGripEnabled(true);
    WebBrowser1 = named(new WebPane(this), "WebBrowser1");
    sCheckBox1 =
        named(new QCheckBox(QStringLiteral("Больше не показывать информацию на эту тему"), this),
              "sCheckBox1");
    sBitBtn1 = named(new QPushButton(QStringLiteral("Перейти по ссылке"), this), "sBitBtn1");
    // In a dialog Enter presses an auto-default button; without this it could open the browser
    // unasked.
    sBitBtn1->setAutoDefault(false);
    connect(sBitBtn1, &QPushButton::clicked, this, &TForm26::sBitBtn1Click);
    connect(WebBrowser1, &WebPane::loadFinished, this, [this](bool ok) {
        if (ok)
            WebBrowser1DocumentComplete();
    });
    // Every way of closing, the Esc key too, ends here.
    connect(this, &QDialog::finished, this, &TForm26::FormClose);
    // The page takes every key it has the focus for; a shortcut comes before it.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QDialog::reject);

    auto *bar = new QHBoxLayout;
    bar->addWidget(sCheckBox1, 1);
    bar->addWidget(sBitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(WebBrowser1, 1);
    layout->addLayout(bar);
    resize(548, 548);
}

void TForm26::showNews(const QString &url)
{
    // Stored before the checks, so newsUrl() also reports an address that was refused or failed to
    // load.
    m_newsUrl = url;
    QWidget *form1 = m_links.mainWindow;
    const QUrl address(url, QUrl::StrictMode);
    if (!form1 || !address.isValid() || address.isEmpty())
        return;
    const HttpClient::Result result = m_links.client->getText(address);
    if (!result.ok())
        return;
    const QString source = result.text();
    // Read before the page is shown, because the button needs the link even when the pane loads
    // the address itself.
    newsLink = NewsPage::newsLinkOf(source, newsLink);
    if (result.body.size() >= htmlLimit)
        WebBrowser1->load(address);
    else
        WebBrowser1->setHtml(source, address);
    // Centres only a hidden window, so news arriving in an open one leaves it where the user put
    // it.
    if (!isVisible()) {
        const QRect main = form1->frameGeometry();
        move(main.center() - rect().center());
    }
    show();
    raise();
}

void TForm26::WebBrowser1DocumentComplete()
{
    // The blank page FormClose loads also finishes successfully; measuring it would resize a
    // window that is closing.
    if (WebBrowser1->url() == QUrl(QStringLiteral("about:blank")))
        return;
    WebBrowser1->runJavaScript(QStringLiteral("document.body ? document.body.scrollHeight : 0"),
                               [this](const QVariant &height) { placeOnScreen(height.toInt()); });
}

void TForm26::placeOnScreen(int scrollHeight)
{
    QWidget *form1 = m_links.mainWindow;
    QScreen *screen = form1 ? form1->screen() : this->screen();
    if (!screen)
        return;
    // The computed top counts from the screen's upper edge, so area.top() is added: on a screen
    // starting at y = 1080, a top of 30 becomes 1110.
    const QRect area = screen->geometry();
    const int frameExtra = frameGeometry().height() - height();
    const NewsPage::Geometry g = NewsPage::newsGeometry(scrollHeight, area.height(), frameExtra);
    resize(width(), g.clientHeight);
    move(x(), area.top() + g.top);
}

void TForm26::sBitBtn1Click()
{
    const QUrl link(newsLink, QUrl::StrictMode);
    if (WebNavigation::isWeb(link))
        ShellOpen::open(link);
}

void TForm26::FormClose()
{
    if (m_links.state) {
        AppState &state = *m_links.state;
        // Without a valid reply there is no id; writing an empty one would bring old news back.
        if (!state.lastInfoId.isEmpty()) {
            if (const QString error =
                    ProgramKey().writeString(QStringLiteral("info"), state.lastInfoId);
                !error.isEmpty())
                qWarning("%s", qPrintable(error));
        }
        // Topics are joined with semicolons: "3;5" and topic "8" give "3;5;8", while an empty list
        // gives ";8".
        if (sCheckBox1->isChecked())
            state.settings.hiddenInfoTopics += QLatin1Char(';') + state.infoTopic;
    }
    // Loading into a pane that never had a page would start the web engine just to show nothing.
    if (WebBrowser1->hasPage())
        WebBrowser1->load(QUrl(QStringLiteral("about:blank")));
}
