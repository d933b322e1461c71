#pragma once

#include "app/EditContext.h"

#include <QDialog>
#include <QHash>
#include <QPoint>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class WindowDrag;

/**
 * A borderless edit popup: always on top, dragged by its panel or label, Enter is OK, Esc
 * cancels. It edits the context captured when it opens; the target of OK is chosen by the
 * context's code through the handlers registered for it.
 */
class PopupBase : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PopupBase)

public:
    enum class Anchor { TopLeft, RightEdge };
    /** Writes the popup's value to the context's target; false keeps the popup open. */
    using Handler = std::function<bool(const EditContext &)>;

    PopupBase(const QString &caption, const QString &label, QWidget *parent = nullptr);

    /** Adds a handler of a code; the handlers of one code run in turn, each for its own grid. */
    void setHandler(EditCode code, Handler handler);
    /** Shows the popup modeless for the context, placed at a screen point. */
    void openAt(const EditContext &context, const QPoint &at, Anchor anchor = Anchor::TopLeft);
    /** Places the popup with its top-left corner or its right edge at a screen point. */
    void placeAt(const QPoint &at, Anchor anchor);
    /**
     * Where a window with its top-left corner at corner goes to lie whole on the free area of
     * the screen under the point at.
     */
    static QPoint keptOnScreen(const QWidget *window, const QPoint &corner, const QPoint &at);
    const EditContext &context() const { return m_context; }

    /** OK (also Enter): the handler of the context's code, then the popup closes. */
    void sBitBtn2Click();
    /** Cancel (also Esc): closes without any change. */
    void sBitBtn1Click();

    QWidget *sPanel1 = nullptr;
    QLabel *sLabel1 = nullptr;
    QPushButton *sBitBtn2 = nullptr; // OK
    QPushButton *sBitBtn1 = nullptr; // cancel

protected:
    /** Where the popups put their edits, between the panel and the buttons. */
    QVBoxLayout *body() const { return m_body; }
    /** Runs before the handler; false stops OK with the popup open. */
    virtual bool prepareOk() { return true; }
    /** Runs on every close, whatever closed the popup. */
    virtual void closed() {}

    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_body = nullptr;
    QHash<int, Handler> m_handlers;
    EditContext m_context;
    WindowDrag *m_drag = nullptr;
};
