#include "app/widgets/WrapHeaderView.h"

#include <QFontMetrics>
#include <QStyle>

WrapHeaderView::WrapHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // The style draws a header's text with its alignment as the text flags.
    setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
    // A text cut to fit would not wrap.
    setTextElideMode(Qt::ElideNone);
}

QSize WrapHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    if (!model())
        return size;
    const QFontMetrics metrics(font());
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    int lines = metrics.height();
    for (int i = 0; i < count(); ++i) {
        const QString text = model()->headerData(i, orientation()).toString();
        const int width = sectionSize(i) - 2 * margin;
        if (isSectionHidden(i) || text.isEmpty() || width <= 0)
            continue;
        lines = qMax(lines, metrics
                                .boundingRect(QRect(0, 0, width, 0xffff),
                                              Qt::AlignCenter | Qt::TextWordWrap, text)
                                .height());
    }
    // The lines beyond the first come on top of the header's own height.
    size.setHeight(size.height() + lines - metrics.height());
    return size;
}
