#pragma once

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsItemGroup>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QList>
#include <QRectF>
#include <QStringList>

#include <algorithm>
#include <cstring>

// A text the chart draws, as it laid it out.
struct DrawnText {
    enum Kind { AxisLabel, Legend, Other };
    Kind kind = Other;
    QString text;
    QRectF rect; // in the chart's coordinates
};

// Every text the chart in view draws now: the axes' labels (the items of their label groups),
// the legend's entries and the titles.
inline QList<DrawnText> drawnTexts(const QChartView &view)
{
    QList<DrawnText> texts;
    const QList<QGraphicsItem *> items = view.scene()->items();
    for (QGraphicsItem *item : items) {
        if (item->type() != QGraphicsTextItem::Type || !item->isVisible())
            continue;
        const auto *textItem = static_cast<const QGraphicsTextItem *>(item);
        DrawnText drawn;
        drawn.text = textItem->toPlainText();
        drawn.rect = view.chart()->mapFromScene(item->sceneBoundingRect()).boundingRect();
        const QGraphicsItem *parent = item->parentItem();
        const QGraphicsObject *owner = parent ? parent->toGraphicsObject() : nullptr;
        if (parent && parent->type() == QGraphicsItemGroup::Type)
            drawn.kind = DrawnText::AxisLabel;
        else if (owner && std::strcmp(owner->metaObject()->className(), "LegendMarkerItem") == 0)
            drawn.kind = DrawnText::Legend;
        if (!drawn.text.isEmpty())
            texts.append(drawn);
    }
    return texts;
}

// The labels drawn on the chart's axis at side (left, right or bottom of the plot), in
// order: left to right, bottom to top.
inline QStringList axisLabels(const QChartView &view, Qt::Alignment side)
{
    const QRectF plot = view.chart()->plotArea();
    QList<DrawnText> found;
    for (const DrawnText &drawn : drawnTexts(view)) {
        if (drawn.kind != DrawnText::AxisLabel)
            continue;
        const bool there = side == Qt::AlignLeft    ? drawn.rect.right() <= plot.left() + 1
                           : side == Qt::AlignRight ? drawn.rect.left() >= plot.right() - 1
                                                    : drawn.rect.top() >= plot.bottom() - 1;
        if (there)
            found.append(drawn);
    }
    std::sort(found.begin(), found.end(), [side](const DrawnText &a, const DrawnText &b) {
        return side == Qt::AlignBottom ? a.rect.center().x() < b.rect.center().x()
                                       : a.rect.center().y() > b.rect.center().y();
    });
    QStringList labels;
    for (const DrawnText &drawn : std::as_const(found))
        labels << drawn.text;
    return labels;
}

// The texts of the legend's entries as drawn, top to bottom and left to right.
inline QStringList legendLabels(const QChartView &view)
{
    QList<DrawnText> found;
    for (const DrawnText &drawn : drawnTexts(view)) {
        if (drawn.kind == DrawnText::Legend)
            found.append(drawn);
    }
    std::sort(found.begin(), found.end(), [](const DrawnText &a, const DrawnText &b) {
        return qRound(a.rect.top()) != qRound(b.rect.top()) ? a.rect.top() < b.rect.top()
                                                            : a.rect.left() < b.rect.left();
    });
    QStringList labels;
    for (const DrawnText &drawn : std::as_const(found))
        labels << drawn.text;
    return labels;
}

// The title drawn under the plot, for the bottom axis.
inline QString bottomTitle(const QChartView &view)
{
    const QRectF plot = view.chart()->plotArea();
    for (const DrawnText &drawn : drawnTexts(view)) {
        if (drawn.kind == DrawnText::Other && drawn.rect.top() >= plot.bottom())
            return drawn.text;
    }
    return {};
}

// A chart cuts a text that has no room with "...".
inline bool elided(const QString &text)
{
    return text.contains(QStringLiteral("...")) || text.contains(QChar(0x2026));
}

// The texts of drawn that the chart cut.
inline QStringList elidedTexts(const QList<DrawnText> &drawn)
{
    QStringList cut;
    for (const DrawnText &text : drawn) {
        if (elided(text.text))
            cut << text.text;
    }
    return cut;
}

// Lets the chart lay itself out until its texts stay as they are: fitting its axes to a new
// size lays it out again.
inline void settle(const QChartView &view)
{
    QStringList before;
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::processEvents();
        QStringList now;
        for (const DrawnText &drawn : drawnTexts(view))
            now << drawn.text + QString::number(drawn.rect.x()) + QString::number(drawn.rect.y());
        if (round > 0 && now == before)
            return;
        before = now;
    }
}
