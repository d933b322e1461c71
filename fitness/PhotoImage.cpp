/*
 * Shows one photo fitted to the widget and decodes it no larger than needed. Loading only notes
 * the path; the first paint, or decodeNow, reads the file. A resize rescales the decoded picture
 * at once, and if that stretches it while the file holds more pixels, a single-shot timer has the
 * file decoded again.
 */
#include "fitness/PhotoImage.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

PhotoImage::PhotoImage(QWidget *parent)
    : QWidget(parent)
    , m_sharpen(new QTimer(this))
{
    m_sharpen->setSingleShot(true);
    m_sharpen->setInterval(250);
    connect(m_sharpen, &QTimer::timeout, this, [this] {
        m_pending = !m_path.isEmpty();
        update();
    });
}

void PhotoImage::load(const QString &path)
{
    m_path = path;
    m_decoded = QImage();
    m_shown = QImage();
    m_pending = !path.isEmpty();
    update();
}

void PhotoImage::clear()
{
    load(QString());
}

void PhotoImage::decodeNow()
{
    if (m_pending)
        decode();
}

// Measured in device pixels: 400 x 300 at a ratio of 1.5 gives 600 x 450.
QSize PhotoImage::box() const
{
    return size() * devicePixelRatioF();
}

void PhotoImage::decode()
{
    m_sharpen->stop();
    m_decoded = QImage();
    m_shown = QImage();
    m_fileSize = QSize();
    // Nothing is shown yet: the first real size decides what is decoded.
    m_pending = box().isEmpty();
    if (m_pending)
        return;
    QImageReader reader(m_path);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid())
        return;
    // A camera's turned photo is decoded as stored and turned upright afterwards.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    m_fileSize = turned ? stored.transposed() : stored;
    // A 4000 x 3000 photo in an 800 x 800 box is decoded at 800 x 600. The bound keeps a small
    // photo from being decoded above its own size.
    QSize target = m_fileSize.scaled(box(), Qt::KeepAspectRatio).boundedTo(m_fileSize);
    target = target.expandedTo(QSize(1, 1));
    // The reader scales before it turns, so a turned photo needs its target with the sides
    // swapped.
    reader.setScaledSize(turned ? target.transposed() : target);
    m_decoded = reader.read();
    rescale();
}

void PhotoImage::rescale()
{
    m_shown = QImage();
    if (m_decoded.isNull() || box().isEmpty())
        return;
    const QSize fitted = m_decoded.size().scaled(box(), Qt::KeepAspectRatio).expandedTo({1, 1});
    m_shown = fitted == m_decoded.size()
                  ? m_decoded
                  : m_decoded.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_shown.setDevicePixelRatio(devicePixelRatioF());
    // A pixel or two is the rounding of the decoded size, not a grown widget.
    if (fitted.width() > m_decoded.width() + 2 && m_decoded.size() != m_fileSize)
        m_sharpen->start();
}

void PhotoImage::paintEvent(QPaintEvent *)
{
    if (m_pending)
        decode();
    if (m_shown.isNull())
        return;
    const QSizeF drawn = m_shown.deviceIndependentSize();
    QPainter painter(this);
    // Side by side the two photos start at the same height.
    painter.drawImage(QPointF((width() - drawn.width()) / 2.0, 0), m_shown);
}

void PhotoImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_pending)
        rescale();
}

void PhotoImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}
