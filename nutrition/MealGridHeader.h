#pragma once

#include <QHeaderView>

/** The meal grid's column header: its captions, with the reminder and animal-fat pictures. */
class MealGridHeader : public QHeaderView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MealGridHeader)

public:
    explicit MealGridHeader(QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};
