/*
 * Shows web pages in a pane under an address box, with buttons for fixed pages. Typed addresses,
 * list choices and the link buttons meet in sBitBtn27Click(), which checks the address before the
 * pane loads it. The way back runs through showPaneAddress(), which writes the pane's address into
 * the box after a successful load, a refused address or a page handed over. The forum page is
 * loaded on showing only while the pane has no page.
 */
#include "online/ForumPage.h"

#include "app/platform/ServerEndpoints.h"
#include "app/platform/SiteLinks.h"
#include "app/widgets/Named.h"
#include "online/WebPane.h"
#include "online/core/WebNavigation.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <functional>

namespace {

// An endpoint without a valid address gives an empty text, not a partly formed one.
QString endpointText(ServerEndpoints::Endpoint endpoint)
{
    const QUrl url = ServerEndpoints::url(endpoint);
    return url.isValid() ? url.toString(QUrl::FullyEncoded) : QString();
}

} // namespace

ForumPage::ForumPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ForumPage"));
    url_text = named(new QComboBox(this), "url_text");
    url_text->setEditable(true);
    // Addresses the user enters must not become items, because url_textChange() loads at once
    // whatever matches an item.
    url_text->setInsertPolicy(QComboBox::NoInsert);
    url_text->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    url_text->setMinimumContentsLength(20);
    url_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (SiteLinks::Link link : {SiteLinks::Link::Group1, SiteLinks::Link::Group2,
                                 SiteLinks::Link::Forum, SiteLinks::Link::Site})
        url_text->addItem(SiteLinks::url(link));
    // Index 2 is the forum link in the order of the list above; reordering that list changes the
    // address shown at the start.
    url_text->setCurrentIndex(2);

    auto button = [this](const char *name, const QString &caption) {
        auto *b = named(new QPushButton(caption, this), name);
        b->setToolTip(caption);
        return b;
    };
    sBitBtn27 = button("sBitBtn27", QStringLiteral("Перейти"));
    sBitBtn28 = button("sBitBtn28", QStringLiteral("Обновить"));
    sBitBtn29 = button("sBitBtn29", QStringLiteral("Назад"));
    sBitBtn33 = button("sBitBtn33", QStringLiteral("Форум программы"));
    sBitBtn36 = button("sBitBtn36", QStringLiteral("Сайт программы"));
    sBitBtn4 = button("sBitBtn4", QStringLiteral("Группа в Вконтакте"));
    sBitBtn8 = button("sBitBtn8", QStringLiteral("Группа в Одноклассниках"));
    WebBrowser1 = named(new WebPane(this), "WebBrowser1");

    // textEdited reports only the user's typing, so addresses written by the program do not start
    // a load from here.
    connect(url_text->lineEdit(), &QLineEdit::textEdited, this, &ForumPage::url_textChange);
    connect(url_text, &QComboBox::activated, this,
            [this](int index) { url_textChange(url_text->itemText(index)); });
    connect(sBitBtn27, &QPushButton::clicked, this, &ForumPage::sBitBtn27Click);
    connect(sBitBtn28, &QPushButton::clicked, WebBrowser1, &WebPane::reload);
    connect(sBitBtn29, &QPushButton::clicked, WebBrowser1, &WebPane::back);
    // The addresses are functions so that each one is looked up at the click, not while the page
    // is built.
    const std::pair<QPushButton *, std::function<QString()>> links[] = {
        {sBitBtn33, [] { return endpointText(ServerEndpoints::Endpoint::ForumRoot); }},
        {sBitBtn36, [] { return endpointText(ServerEndpoints::Endpoint::SiteRoot); }},
        {sBitBtn4, [] { return SiteLinks::url(SiteLinks::Link::Group1); }},
        {sBitBtn8, [] { return SiteLinks::url(SiteLinks::Link::Group2); }},
    };
    for (const auto &[b, address] : links) {
        // The function is captured by value because the array ends with the constructor, while the
        // connection lives on.
        connect(b, &QPushButton::clicked, this, [this, link = address] {
            setAddressText(link());
            sBitBtn27Click();
        });
    }
    // After a failed load the box keeps its text, so the user can correct the address or try it
    // again.
    connect(WebBrowser1, &WebPane::loadFinished, this, [this](bool ok) {
        if (ok)
            WebBrowser1DocumentComplete();
    });
    connect(WebBrowser1, &WebPane::handedOver, this, &ForumPage::showPaneAddress);

    auto *address = new QHBoxLayout;
    address->addWidget(url_text, 1);
    address->addWidget(sBitBtn27);
    address->addWidget(sBitBtn28);
    address->addWidget(sBitBtn29);
    auto *sites = new QHBoxLayout;
    for (QPushButton *b : {sBitBtn33, sBitBtn36, sBitBtn4, sBitBtn8})
        sites->addWidget(b);
    sites->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(address);
    layout->addLayout(sites);
    layout->addWidget(WebBrowser1, 1);
}

// Each time the tab is shown, the start page is considered again, so an endpoint without a valid
// address earlier gets another chance.
void ForumPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    sTabSheet7Show();
}

void ForumPage::sTabSheet7Show()
{
    // A pane that already has a page keeps it, so switching tabs does not lose the user's place.
    if (!WebBrowser1->hasPage()) {
        const QUrl forum = ServerEndpoints::url(ServerEndpoints::Endpoint::ForumRoot);
        if (forum.isValid())
            WebBrowser1->load(forum);
    }
    WebBrowser1->setFocus();
}

// Serves both typing and a choice from the list. The match is exact and case-sensitive, so an
// address that is only part of an item does not load while it is being typed.
void ForumPage::url_textChange(const QString &text)
{
    // Only a whole item loads at once; what the user types waits for "Перейти".
    if (url_text->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        return;
    sBitBtn27Click();
    WebBrowser1->setFocus();
}

void ForumPage::sBitBtn27Click()
{
    QString text = url_text->currentText().trimmed();
    // A text without a scheme is taken as https. This must come before the strict parse, which
    // would otherwise see a relative address without a host.
    if (!text.contains(QStringLiteral("://")))
        text.prepend(QStringLiteral("https://"));
    const QUrl url(text, QUrl::StrictMode);
    // With any verdict other than Show nothing is loaded, and the box returns to the address of
    // the page still in the pane, dropping the refused text.
    if (WebNavigation::decide(url, WebNavigation::Kind::Program) != WebNavigation::Verdict::Show) {
        showPaneAddress();
        return;
    }
    WebBrowser1->load(url);
}

void ForumPage::WebBrowser1DocumentComplete()
{
    showPaneAddress();
}

void ForumPage::setAddressText(const QString &text)
{
    // The blocker silences the box's own signals for the length of this call only; the edit text
    // still changes.
    const QSignalBlocker blocker(url_text);
    url_text->setEditText(text);
}

void ForumPage::showPaneAddress()
{
    // A pane without an address clears the box.
    const QUrl url = WebBrowser1->url();
    setAddressText(url.isEmpty() ? QString() : url.toString(QUrl::FullyEncoded));
}
