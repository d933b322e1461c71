#pragma once

#include "online/WebEngineApi.h"

#include <QUrl>
#include <QWidget>

#include <functional>

class ClickLabel;

/**
 * A browser pane. It stays empty until its first page; then the web engine plugin is loaded
 * and makes the view. Without a usable engine the pane shows the address as a link to the
 * desktop browser and sends nothing; a page that cannot be reached is a note with its address
 * as such a link, until a page loads. What a page may open is WebNavigation's decision.
 */
class WebPane : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebPane)

public:
    explicit WebPane(QWidget *parent = nullptr);

    void load(const QUrl &url);
    /** Shows html as the document of baseUrl. */
    void setHtml(const QString &html, const QUrl &baseUrl);

    /** Some page was asked for (the pane is no longer empty). */
    bool hasPage() const { return m_started; }
    /** The address shown: the view's, or the last one asked for without an engine. */
    QUrl url() const;
    bool canGoBack() const;
    void back();
    void reload();
    /** The result is handed over only while the pane and its view live; never without engine. */
    void runJavaScript(const QString &script, const std::function<void(const QVariant &)> &result);

    /** The engine's view, or nullptr (empty pane, or no engine). */
    QWidget *view() const;
    /** The link shown without an engine, or nullptr. */
    ClickLabel *link() const { return m_link; }
    /**
     * The note shown in place of the view while its page cannot be reached, and the link to
     * that page in it; nullptr until a page first could not be reached.
     */
    QWidget *note() const { return m_note; }
    ClickLabel *noteLink() const { return m_noteLink; }

    /**
     * The plugin file of the engine; empty keeps every pane on its link. The default lies
     * beside the program.
     */
    static void setPluginPath(const QString &path);
    static QString pluginPath();
    /** The engine's factory, loaded once per path; nullptr when it cannot be used. */
    static WebEngineApi::Factory *factory();

Q_SIGNALS:
    /** Also for a refused navigation, then with false. */
    void loadFinished(bool ok);
    void urlChanged(const QUrl &url);
    /** A navigation went to the desktop browser instead. */
    void handedOver(const QUrl &url);

private:
    bool ensureView();
    void showLink(const QUrl &url);
    void showUnreachable(const QUrl &url);
    void showView();
    bool accept(const QUrl &url, WebEngineApi::Cause cause, bool mainFrame, bool newWindow,
                bool userInitiated);

    bool m_started = false;
    WebEngineApi::View *m_view = nullptr;
    QWidget *m_viewWidget = nullptr;
    ClickLabel *m_link = nullptr;
    QUrl m_asked;
    QWidget *m_note = nullptr;
    ClickLabel *m_noteLink = nullptr;
    QUrl m_unreachable;
};
