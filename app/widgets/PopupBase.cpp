/*
 * A frameless popup with a caption panel, a body and two buttons, which hands its result to
 * handlers chosen by edit code. openAt stores the context, places the window and shows it. OK runs
 * prepareOk, then the handler for the context's code, and closes the popup only if both agree.
 * Hiding it in any way clears the context, so each opening needs a new one.
 */
#include "app/widgets/PopupBase.h"

#include "app/core/ScreenFit.h"
#include "app/widgets/WindowDrag.h"

#include "app/widgets/Named.h"

#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

PopupBase::PopupBase(const QString &caption, const QString &label, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(caption);
    auto *frame = named(new QFrame(this), "sPanel1");
    frame->setFrameShape(QFrame::StyledPanel);
    sPanel1 = frame;
    sLabel1 = named(new QLabel(label, frame), "sLabel1");
    QFont bold = sLabel1->font();
    bold.setBold(true);
    sLabel1->setFont(bold);
    auto *panelLayout = new QHBoxLayout(frame);
    panelLayout->addWidget(sLabel1);
    m_drag = new WindowDrag(this, {frame, sLabel1});

    sBitBtn2 = named(new QPushButton(QStringLiteral("OK"), this), "sBitBtn2");
    sBitBtn1 = named(new QPushButton(QStringLiteral("Отмена"), this), "sBitBtn1");
    // Enter presses OK. Without auto-default, the cancel button does not take that role over when
    // it gets the focus.
    sBitBtn2->setDefault(true);
    sBitBtn1->setAutoDefault(false);
    connect(sBitBtn2, &QPushButton::clicked, this, &PopupBase::sBitBtn2Click);
    connect(sBitBtn1, &QPushButton::clicked, this, &PopupBase::sBitBtn1Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(sBitBtn2);
    buttons->addWidget(sBitBtn1);
    layout->addLayout(buttons);
}

// Handlers for one code form a chain in the order they were added. With A, B and C, a false from A
// skips B and C and keeps the popup open.
void PopupBase::setHandler(EditCode code, Handler handler)
{
    const int key = static_cast<int>(code);
    // Some codes serve several grids: each handler writes only into its own.
    if (const auto previous = m_handlers.constFind(key); previous != m_handlers.constEnd()) {
        handler = [first = *previous, second = std::move(handler)](const EditContext &context) {
            return first(context) && second(context);
        };
    }
    m_handlers.insert(key, std::move(handler));
}

void PopupBase::openAt(const EditContext &context, const QPoint &at, Anchor anchor)
{
    m_context = context;
    placeAt(at, anchor);
    show();
    raise();
    activateWindow();
}

void PopupBase::placeAt(const QPoint &at, Anchor anchor)
{
    // The size must be settled first, as both the corner and the screen check use it. With the
    // other anchor, a pointer at x 500 and a width of 200 put the left edge at 300.
    adjustSize();
    const QPoint corner =
        anchor == Anchor::TopLeft ? at : QPoint(at.x() - frameGeometry().width(), at.y());
    move(keptOnScreen(this, corner, at));
}

// The screen is chosen by the pointer, not the corner, which may lie on a neighbouring screen.
// With no screen at all the corner is returned unchanged.
QPoint PopupBase::keptOnScreen(const QWidget *window, const QPoint &corner, const QPoint &at)
{
    // A pointer near an edge of the screen must not push the popup over it.
    const QScreen *screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return corner;
    return ScreenFit::inside(QRect(corner, window->frameGeometry().size()),
                             screen->availableGeometry());
}

void PopupBase::sBitBtn2Click()
{
    if (!prepareOk())
        return;
    // The context is copied: a handler may open another popup or close this one.
    const EditContext context = m_context;
    // A code without a handler simply closes the popup as accepted.
    const auto handler = m_handlers.constFind(static_cast<int>(context.code));
    if (handler != m_handlers.constEnd() && !(*handler)(context))
        return;
    accept();
}

void PopupBase::sBitBtn1Click()
{
    reject();
}

bool PopupBase::eventFilter(QObject *watched, QEvent *event)
{
    return QDialog::eventFilter(watched, event);
}

// Runs for OK and cancel alike. closed() is called after the context is cleared, so it cannot read
// the old one.
void PopupBase::hideEvent(QHideEvent *event)
{
    m_drag->stop();
    // A popup closed without OK leaves nothing an OK after a day switch could write to.
    m_context = EditContext();
    closed();
    QDialog::hideEvent(event);
}

void PopupBase::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // Without a window frame the popup would melt into the window under it.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // A one-pixel outline reaches one pixel past its rectangle's size, so a popup of 200 by 100
    // draws 199 by 99 to keep the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
