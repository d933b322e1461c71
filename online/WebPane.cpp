/*
 * Hosts a web engine view that is created on the first request, or a plain link when no engine can
 * be had. load and setHtml both go through ensureView, which settles that choice once per pane.
 * The engine then reports back through hooks: accept decides each navigation, unreachable swaps
 * the view for a note, and a successful load swaps it back. The plugin path and the loaded
 * factories are shared by all panes.
 */
#include "online/WebPane.h"

#include "app/widgets/ClickLabel.h"
#include "app/widgets/ShellOpen.h"
#include "online/core/WebNavigation.h"

#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QPointer>
#include <QProcessEnvironment>
#include <QVBoxLayout>

#include <unistd.h>

// Qt's GUI library exports this setter without a public header.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace {

/**
 * The engine draws through a context shared with every window. Asked for at the program's start
 * the application makes one at once, which loads the GL driver into every run: it is made with
 * the first page instead. It lives for the run, as the engine does.
 */
void shareGlContexts()
{
    // An existing shared context is kept, since windows may already share with it.
    if (QOpenGLContext::globalShareContext())
        return;
    auto *context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
}

struct PluginState {
    // Kept apart from path because an empty path is a valid setting, meaning no engine, and must
    // not fall back to the default.
    bool pathSet = false;
    QString path;
    // Holds nullptr for a path that failed, so later panes neither retry the load nor repeat the
    // warning.
    QHash<QString, WebEngineApi::Factory *> loaded;
};

PluginState &plugin()
{
    static PluginState state;
    return state;
}

WebNavigation::Kind kindOf(WebEngineApi::Cause cause, bool mainFrame, bool newWindow,
                           bool userInitiated)
{
    using K = WebNavigation::Kind;
    using C = WebEngineApi::Cause;
    // The order of the tests matters: a link the user opens in a new window is UserWindow, not
    // LinkClicked, and a new window without user action is Script. Frames inside the page come
    // next, whatever their cause; only the main frame is judged by cause.
    if (newWindow)
        return userInitiated ? K::UserWindow : K::Script;
    if (!mainFrame)
        return K::SubFrame;
    switch (cause) {
    case C::Typed:
        return K::Program;
    case C::BackForward:
        return K::BackForward;
    case C::Reload:
        return K::Reload;
    case C::LinkClicked:
        return K::LinkClicked;
    case C::Redirect:
        return K::Redirect;
    case C::FormSubmitted:
        return K::FormSubmitted;
    case C::Other:
        break;
    }
    return K::Script;
}

// An address as a link to the desktop browser: plain text, underlined, reached by Tab too.
ClickLabel *addressLink(QWidget *parent, const QString &name)
{
    auto *link = new ClickLabel(parent);
    link->setObjectName(name);
    link->setTextFormat(Qt::PlainText);
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    link->setFocusPolicy(Qt::StrongFocus);
    // The label's width hint is ignored, so a long address cannot force the pane wider.
    link->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return link;
}

QString addressText(const QUrl &url)
{
    return WebNavigation::isWeb(url) ? url.toString(QUrl::FullyEncoded) : QString();
}

} // namespace

WebPane::WebPane(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void WebPane::setPluginPath(const QString &path)
{
    // Affects panes that have not had their first page yet; a pane with a view or link keeps it.
    plugin().pathSet = true;
    plugin().path = path;
}

QString WebPane::pluginPath()
{
    if (plugin().pathSet)
        return plugin().path;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/dorv_web");
}

WebEngineApi::Factory *WebPane::factory()
{
    const QString path = pluginPath();
    if (path.isEmpty())
        return nullptr;
    PluginState &state = plugin();
    if (const auto found = state.loaded.constFind(path); found != state.loaded.constEnd())
        return found.value();
    WebEngineApi::Factory *factory = nullptr;
    if (!webEngineUsable(static_cast<unsigned>(geteuid()),
                         QProcessEnvironment::systemEnvironment())) {
        qWarning("The web pages show as links: the web engine cannot run as root with its "
                 "sandbox on.");
    } else {
        shareGlContexts();
        // The loader stays for the run: the engine is never unloaded.
        auto *loader = new QPluginLoader(path, QCoreApplication::instance());
        // instance() is null when the plugin does not load, and the cast is null when it lacks
        // this interface version; both end as a pane with a link.
        factory = qobject_cast<WebEngineApi::Factory *>(loader->instance());
        if (!factory)
            qWarning("The web pages show as links: %s", qPrintable(loader->errorString()));
    }
    state.loaded.insert(path, factory);
    return factory;
}

bool WebPane::ensureView()
{
    // Set even when no engine is found, because a pane showing a link counts as having a page too.
    m_started = true;
    if (m_view)
        return true;
    // A pane that fell back to its link stays with it, even if a plugin path is set later.
    if (m_link)
        return false;
    if (WebEngineApi::Factory *engine = factory()) {
        // The engine may call a hook after the pane is gone. The guarded pointer turns such calls
        // into nothing, and a navigation request into a refusal.
        QPointer<WebPane> self(this);
        WebEngineApi::Hooks hooks;
        hooks.accept = [self](const QUrl &url, WebEngineApi::Cause cause, bool mainFrame,
                              bool newWindow, bool userInitiated) {
            return self && self->accept(url, cause, mainFrame, newWindow, userInitiated);
        };
        hooks.loadFinished = [self](bool ok) {
            if (!self)
                return;
            // The view returns before the signal goes out, so listeners find the page visible and
            // not the note.
            if (ok)
                self->showView();
            Q_EMIT self->loadFinished(ok);
        };
        hooks.unreachable = [self](const QUrl &url) {
            if (self)
                self->showUnreachable(url);
        };
        hooks.urlChanged = [self](const QUrl &url) {
            if (self)
                Q_EMIT self->urlChanged(url);
        };
        m_view = engine->createView(this, hooks);
    }
    if (m_view) {
        m_viewWidget = m_view->widget();
        m_viewWidget->setObjectName(objectName() + QStringLiteral("View"));
        layout()->addWidget(m_viewWidget);
        setFocusProxy(m_viewWidget);
        return true;
    }
    m_link = addressLink(this, objectName() + QStringLiteral("Link"));
    connect(m_link, &ClickLabel::clicked, this, [this] {
        // m_asked is read at the click, so one connection serves every later address.
        if (WebNavigation::isWeb(m_asked))
            ShellOpen::open(m_asked);
    });
    layout()->addWidget(m_link);
    return false;
}

void WebPane::showLink(const QUrl &url)
{
    // Needs m_link, so this may be called only after ensureView has returned false.
    m_asked = url;
    const QString text = addressText(url);
    m_link->setText(text);
    m_link->setToolTip(text);
}

void WebPane::showUnreachable(const QUrl &url)
{
    // Built at the first failure and reused afterwards; later failures change just the address.
    // The view must exist, as only its hooks lead here.
    if (!m_note) {
        m_note = new QWidget(this);
        m_note->setObjectName(objectName() + QStringLiteral("Note"));
        auto *text = new QLabel(QStringLiteral("Страница не открылась: нет связи с сайтом. "
                                               "Проверьте подключение к интернету или откройте "
                                               "страницу в браузере:"),
                                m_note);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        m_noteLink = addressLink(m_note, objectName() + QStringLiteral("NoteLink"));
        connect(m_noteLink, &ClickLabel::clicked, this, [this] {
            if (WebNavigation::isWeb(m_unreachable))
                ShellOpen::open(m_unreachable);
        });
        auto *layout = new QVBoxLayout(m_note);
        layout->addWidget(text);
        layout->addWidget(m_noteLink);
        layout->addStretch(1);
        this->layout()->addWidget(m_note);
    }
    m_unreachable = url;
    const QString address = addressText(url);
    m_noteLink->setText(address);
    m_noteLink->setToolTip(address);
    // Focus is checked before hiding, because hiding a focused widget moves the focus away. It
    // then passes to the note's link only if the page had it, so a failed load does not take it
    // from another control.
    const bool hadFocus = m_viewWidget->hasFocus() || m_viewWidget->isAncestorOf(focusWidget());
    setFocusProxy(m_noteLink);
    m_viewWidget->hide();
    m_note->show();
    if (hadFocus)
        m_noteLink->setFocus();
}

void WebPane::showView()
{
    // isHidden() tells whether the note itself was hidden, whereas isVisible() would also be false
    // while the whole window is closed, leaving the note in place after a good load.
    if (!m_note || m_note->isHidden())
        return;
    const bool hadFocus = m_noteLink->hasFocus();
    setFocusProxy(m_viewWidget);
    m_note->hide();
    m_viewWidget->show();
    if (hadFocus)
        m_viewWidget->setFocus();
}

void WebPane::load(const QUrl &url)
{
    if (ensureView())
        m_view->load(url);
    else
        showLink(url);
}

void WebPane::setHtml(const QString &html, const QUrl &baseUrl)
{
    if (ensureView())
        m_view->setHtml(html, baseUrl);
    else
        showLink(baseUrl);
}

QUrl WebPane::url() const
{
    return m_view ? m_view->url() : m_asked;
}

bool WebPane::canGoBack() const
{
    return m_view && m_view->canGoBack();
}

void WebPane::back()
{
    if (canGoBack())
        m_view->back();
}

void WebPane::reload()
{
    if (m_view)
        m_view->reload();
}

void WebPane::runJavaScript(const QString &script,
                            const std::function<void(const QVariant &)> &result)
{
    if (!m_view)
        return;
    QPointer<WebPane> self(this);
    m_view->runJavaScript(script, [self, result](const QVariant &value) {
        if (self)
            result(value);
    });
}

QWidget *WebPane::view() const
{
    return m_viewWidget;
}

bool WebPane::accept(const QUrl &url, WebEngineApi::Cause cause, bool mainFrame, bool newWindow,
                     bool userInitiated)
{
    const WebNavigation::Verdict verdict =
        WebNavigation::decide(url, kindOf(cause, mainFrame, newWindow, userInitiated));
    // The desktop browser takes the address, and the false returned below keeps the view on its
    // current page. A refusal also returns false, but without handedOver.
    if (verdict == WebNavigation::Verdict::Desktop) {
        ShellOpen::open(url);
        Q_EMIT handedOver(url);
    }
    return verdict == WebNavigation::Verdict::Show;
}
