/*
 * Declares the classes behind the browser pane: the plugin is a factory that makes an EngineView,
 * and the view makes the GuardedPage that decides what loads. Callers of createView() get a
 * WebEngineApi::View, so they can drive the pane without the engine's own types.
 */
#pragma once

#include "online/WebEngineApi.h"

#include <QObject>
#include <QWebEnginePage>
#include <QWebEngineView>

class QWebEngineProfile;

/** A page that asks the program about every navigation and gives a page nothing local. */
class GuardedPage : public QWebEnginePage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GuardedPage)

public:
    /* The profile must outlive the page, as Qt WebEngine requires. */
    GuardedPage(QWebEngineProfile *profile, const WebEngineApi::Hooks &hooks, QObject *parent);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg,
                          const QString &defaultValue, QString *result) override;

private:
    /* The page's own copy; any hook in it may be empty and is tested before use. */
    WebEngineApi::Hooks m_hooks;
};

/* The widget base has to come first, since moc expects the QObject base to lead the list. */
class EngineView : public QWebEngineView, public WebEngineApi::View
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EngineView)

public:
    EngineView(QWebEngineProfile *profile, const WebEngineApi::Hooks &hooks, QWidget *parent);

    QWidget *widget() override { return this; }
    /* The base is named outright, here and in the forwards below; a bare call would find this
       override and recurse without end. */
    void load(const QUrl &url) override { QWebEngineView::load(url); }
    void setHtml(const QString &html, const QUrl &baseUrl) override
    {
        QWebEngineView::setHtml(html, baseUrl);
    }
    QUrl url() const override { return QWebEngineView::url(); }
    bool canGoBack() const override;
    void back() override { QWebEngineView::back(); }
    void reload() override { QWebEngineView::reload(); }
    void runJavaScript(const QString &script,
                       const std::function<void(const QVariant &)> &result) override;
};

class WebEnginePlugin : public QObject, public WebEngineApi::Factory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "dorv.WebEngineApi.Factory/2")
    Q_INTERFACES(WebEngineApi::Factory)

public:
    WebEngineApi::View *createView(QWidget *parent, const WebEngineApi::Hooks &hooks) override;

private:
    QWebEngineProfile *profile();

    /* Null until the first view is made; owned by the application object, not by the plugin. */
    QWebEngineProfile *m_profile = nullptr;
};
