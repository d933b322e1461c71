/*
 * Shows information pages in a web pane with a back button; the start page loads when the tab is
 * shown with no page in the pane, while openPage() loads a given address directly.
 */
#include "online/InfoPage.h"

#include "app/platform/ServerEndpoints.h"
#include "app/widgets/Named.h"
#include "online/WebPane.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

InfoPage::InfoPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("InfoPage"));
    sWebBrowser1 = named(new WebPane(this), "sWebBrowser1");
    sButton2 = named(new QPushButton(QStringLiteral("Назад"), this), "sButton2");
    connect(sButton2, &QPushButton::clicked, sWebBrowser1, &WebPane::back);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sButton2);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(sWebBrowser1, 1);
}

void InfoPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    sTabSheet16Show();
}

void InfoPage::sTabSheet16Show()
{
    // Showing the tab again keeps the page the user had reached, and a page set earlier through
    // openPage() is not replaced.
    if (sWebBrowser1->hasPage())
        return;
    const QUrl info = ServerEndpoints::url(ServerEndpoints::Endpoint::InfoFolder);
    if (info.isValid())
        sWebBrowser1->load(info);
}

void InfoPage::openPage(const QUrl &url)
{
    // An invalid address leaves the current page as it is.
    if (url.isValid())
        sWebBrowser1->load(url);
}
