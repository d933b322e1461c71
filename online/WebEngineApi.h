#pragma once

// What the program and its web engine plugin share. Header only and free of meta-objects, so
// the plugin needs nothing of the program but this file.

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtPlugin>

#include <functional>

class QWidget;

namespace WebEngineApi {

/** How a navigation came about, as the engine reports it. */
enum class Cause { Typed, BackForward, Reload, LinkClicked, Redirect, FormSubmitted, Other };

struct Hooks {
    /** Asked for every navigation; true shows it. A new window's request comes as well. */
    std::function<bool(const QUrl &url, Cause cause, bool mainFrame, bool newWindow,
                       bool userInitiated)>
        accept;
    std::function<void(bool ok)> loadFinished;
    std::function<void(const QUrl &url)> urlChanged;
    /** The page at url could not be reached (no network, a name not resolved, refused). */
    std::function<void(const QUrl &url)> unreachable;
};

/** One browser view; its widget is owned by the parent it was made for. */
class View
{
public:
    virtual ~View() = default;
    virtual QWidget *widget() = 0;
    virtual void load(const QUrl &url) = 0;
    virtual void setHtml(const QString &html, const QUrl &baseUrl) = 0;
    virtual QUrl url() const = 0;
    virtual bool canGoBack() const = 0;
    virtual void back() = 0;
    virtual void reload() = 0;
    /** The result arrives later, on the GUI thread; never after the view is gone. */
    virtual void runJavaScript(const QString &script,
                               const std::function<void(const QVariant &)> &result) = 0;
};

class Factory
{
public:
    virtual ~Factory() = default;
    /** A view inside parent; the engine starts with the first one. */
    virtual View *createView(QWidget *parent, const Hooks &hooks) = 0;
};

} // namespace WebEngineApi

#define DORV_WEB_ENGINE_IID "dorv.WebEngineApi.Factory/2"
Q_DECLARE_INTERFACE(WebEngineApi::Factory, DORV_WEB_ENGINE_IID)
