#pragma once

#include "nutrition/core/MealCellStyle.h"

#include <QPixmap>
#include <QStyledItemDelegate>

struct ProfileSettings;
class StringGridView;

/**
 * Paints the meal grid: shaded meals, bold derived rows, the day-total and glycaemic colours of
 * the settings, the selection marks and the icons. While the grid lacks the focus its current
 * cell keeps the platform's selection look, except the delete column.
 */
class MealCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MealCellDelegate)

public:
    MealCellDelegate(const ProfileSettings &settings, StringGridView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    /** The colour a background kind is painted with, from the settings and the palette. */
    QColor backgroundColor(MealCellLook::Background background, const QPalette &palette) const;
    /** The colour of a cell's text: readable on its background under any skin. */
    QColor textColor(const MealCellLook &look, const QPalette &palette) const;
    /** The picture of an icon kind; null for none. */
    static QPixmap icon(MealCellLook::Icon icon);

private:
    const ProfileSettings &m_settings;
    StringGridView *m_view;
};
