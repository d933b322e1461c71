#pragma once

#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QTableView>

#include <algorithm>

// The text of column c's header.
inline QString headerText(const QTableView &view, int c)
{
    return view.model() ? view.model()->headerData(c, Qt::Horizontal).toString() : QString();
}

// The width column c's header text needs with the header's margins: the whole text, or its
// longest word where the header wraps.
inline int headerTextWidth(const QTableView &view, int c)
{
    const QHeaderView *header = view.horizontalHeader();
    const QString text = headerText(view, c);
    const bool wraps = header->defaultAlignment() & Qt::TextWordWrap;
    const QStringList parts =
        wraps ? text.split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList{text};
    const QFontMetrics metrics(header->font());
    int widest = 0;
    for (const QString &part : parts)
        widest = std::max(widest, metrics.horizontalAdvance(part));
    return widest + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
}

// Whether column c's header text reads whole: as wide as the column allows and, where the
// header wraps, its lines no higher than the header.
inline bool headerTextWhole(const QTableView &view, int c)
{
    const QHeaderView *header = view.horizontalHeader();
    const int width = view.columnWidth(c);
    if (headerTextWidth(view, c) > width)
        return false;
    if (!(header->defaultAlignment() & Qt::TextWordWrap))
        return true;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QRect lines = QFontMetrics(header->font())
                            .boundingRect(QRect(0, 0, width - 2 * margin, 10000),
                                          Qt::AlignCenter | Qt::TextWordWrap, headerText(view, c));
    return lines.height() <= header->height();
}
