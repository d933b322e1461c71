/*
 * Puts a Qt WebEngine pane behind the WebEngineApi interfaces. The plugin creates one profile on
 * first use and shares it among its views, and each view makes its own page. The page puts
 * navigations and new windows to the accept hook and reports load results through the other hooks.
 * Permissions, downloads, file choice and script dialogs are refused without asking the user.
 */
#include "online/web/WebEnginePlugin.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>

namespace {

WebEngineApi::Cause causeOf(QWebEnginePage::NavigationType type)
{
    using C = WebEngineApi::Cause;
    switch (type) {
    case QWebEnginePage::NavigationTypeTyped:
        return C::Typed;
    case QWebEnginePage::NavigationTypeBackForward:
        return C::BackForward;
    case QWebEnginePage::NavigationTypeReload:
        return C::Reload;
    case QWebEnginePage::NavigationTypeLinkClicked:
        return C::LinkClicked;
    case QWebEnginePage::NavigationTypeRedirect:
        return C::Redirect;
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return C::FormSubmitted;
    // Types without a case of their own end as Other, so the accept hook still gets a cause for
    // them.
    default:
        break;
    }
    return C::Other;
}

} // namespace

// The hooks are copied before any signal is connected, because the handlers read the copy. With
// the page as context object, the connections end when it is destroyed.
GuardedPage::GuardedPage(QWebEngineProfile *profile, const WebEngineApi::Hooks &hooks,
                         QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_hooks(hooks)
{
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::certificateError, this,
            [](const QWebEngineCertificateError &error) {
                // The signal hands over a const reference and rejectCertificate() is not const, so
                // a copy gives the answer.
                QWebEngineCertificateError refused = error;
                refused.rejectCertificate();
            });
    connect(this, &QWebEnginePage::fullScreenRequested, this,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    // The request is not given a page of its own, so no second window appears. The hook hears of
    // it as a main-frame link click with the fourth argument true and the last telling whether the
    // user started it; acceptNavigationRequest() passes false for both.
    connect(this, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest &request) {
                const QUrl url = request.requestedUrl();
                // A window the program shows opens in this same pane.
                if (m_hooks.accept && m_hooks.accept(url, WebEngineApi::Cause::LinkClicked, true,
                                                     true, request.isUserInitiated()))
                    load(url);
            });
    // An unset hook is left unconnected, so the signal cannot call an empty function.
    if (m_hooks.loadFinished)
        connect(this, &QWebEnginePage::loadFinished, this, m_hooks.loadFinished);
    if (m_hooks.urlChanged)
        connect(this, &QWebEnginePage::urlChanged, this, m_hooks.urlChanged);
    // A server that answered shows its own page, even an error page.
    connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        // A 404 carries the HTTP status domain and is passed over; a failed host lookup carries
        // another domain and reaches the hook.
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
            info.errorDomain() != QWebEngineLoadingInfo::HttpStatusCodeDomain &&
            m_hooks.unreachable)
            m_hooks.unreachable(info.url());
    });
}

bool GuardedPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Returning false cancels the navigation, so a page without an accept hook goes nowhere.
    return m_hooks.accept && m_hooks.accept(url, causeOf(type), isMainFrame, false, false);
}

QStringList GuardedPage::chooseFiles(FileSelectionMode, const QStringList &, const QStringList &)
{
    // An empty list is the answer of a cancelled file dialog.
    return {};
}

void GuardedPage::javaScriptAlert(const QUrl &, const QString &)
{
}

bool GuardedPage::javaScriptConfirm(const QUrl &, const QString &)
{
    // The script sees the same answer as when the user presses Cancel.
    return false;
}

bool GuardedPage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *)
{
    return false;
}

EngineView::EngineView(QWebEngineProfile *profile, const WebEngineApi::Hooks &hooks,
                       QWidget *parent)
    : QWebEngineView(parent)
{
    // The view is the page's parent, so the page is deleted with it.
    setPage(new GuardedPage(profile, hooks, this));
}

bool EngineView::canGoBack() const
{
    return history()->canGoBack();
}

void EngineView::runJavaScript(const QString &script,
                               const std::function<void(const QVariant &)> &result)
{
    // The script's result arrives later, when the view may be gone; the guarded pointer turns null
    // then and the result is dropped.
    QPointer<EngineView> self(this);
    page()->runJavaScript(script, [self, result](const QVariant &value) {
        if (self && result)
            result(value);
    });
}

QWebEngineProfile *WebEnginePlugin::profile()
{
    if (m_profile)
        return m_profile;
    // Off the record, one for the run; the application outlives every page.
    m_profile = new QWebEngineProfile(QCoreApplication::instance());
    QWebEngineSettings *settings = m_profile->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    // The pane shows its own note when a page cannot be reached.
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // Connected on the shared profile, so one handler cancels the downloads of all its pages.
    connect(m_profile, &QWebEngineProfile::downloadRequested, m_profile,
            [](QWebEngineDownloadRequest *download) { download->cancel(); });
    return m_profile;
}

WebEngineApi::View *WebEnginePlugin::createView(QWidget *parent, const WebEngineApi::Hooks &hooks)
{
    // The parent widget deletes the view; with a null parent that falls to the caller.
    return new EngineView(profile(), hooks, parent);
}
