/*
 * Turns the look that MealCellStyle works out for a grid cell into drawing. paint asks for the
 * look first and then fills the background, writes the text and adds the icon from it, so the
 * rules on which row looks how stay outside this class. Text colour is derived from the same
 * background that was filled. The settings are held by reference and read while painting, so a
 * changed colour shows at the next repaint, and they must outlive the delegate.
 */
#include "nutrition/MealCellDelegate.h"

#include "app/core/ProfileSettings.h"
#include "app/widgets/ColorConvert.h"
#include "app/widgets/StringGridView.h"
#include "app/widgets/TextContrast.h"
#include "nutrition/core/MealTotals.h"

#include <QPainter>
#include <QPixmapCache>

namespace {

// A text that does not convert to a colour gives the fallback, so a damaged or missing setting
// still paints something usable.
QColor settingColor(const QString &text, const QColor &fallback)
{
    return ColorConvert::fromText(text).value_or(fallback);
}

} // namespace

MealCellDelegate::MealCellDelegate(const ProfileSettings &settings, StringGridView *view)
    : QStyledItemDelegate(view)
    , m_settings(settings)
    , m_view(view)
{
}

QColor MealCellDelegate::backgroundColor(MealCellLook::Background background,
                                         const QPalette &palette) const
{
    using Background = MealCellLook::Background;
    switch (background) {
    case Background::Grid:
        return palette.color(QPalette::Base);
    case Background::Shaded: {
        // The window colour stands for the skin's global colour; the meals must still alternate.
        const QColor window = palette.color(QPalette::Window);
        // When a palette has the same window and base colour, the base is darkened instead: 108
        // divides its brightness by 1.08, so white (255) becomes a grey of about 236.
        return window != palette.color(QPalette::Base) ? window
                                                       : palette.color(QPalette::Base).darker(108);
    }
    case Background::DayTotal:
        return settingColor(m_settings.dayTotalColor, Qt::yellow);
    case Background::GiLow:
        return settingColor(m_settings.giLowColor, Qt::green);
    case Background::GiMiddle:
        return settingColor(m_settings.giMiddleColor, Qt::yellow);
    case Background::GiHigh:
        return settingColor(m_settings.giHighColor, QColor(255, 170, 170));
    case Background::Selected:
        return QColor(0, 255, 255);
    }
    return palette.color(QPalette::Base);
}

QColor MealCellDelegate::textColor(const MealCellLook &look, const QPalette &palette) const
{
    const QColor fill = backgroundColor(look.background, palette);
    // The settings' colours and the marked rows' aqua are the same under every skin, so the
    // skin's text colour may not read on them.
    if (look.blackText || look.background == MealCellLook::Background::Selected)
        return TextContrast::on(fill);
    return TextContrast::readable(palette.color(QPalette::Text), fill);
}

QPixmap MealCellDelegate::icon(MealCellLook::Icon icon)
{
    using Icon = MealCellLook::Icon;
    QString path;
    switch (icon) {
    case Icon::None:
        return {};
    case Icon::Delete:
        path = QStringLiteral(":/images/meal_delete.png");
        break;
    case Icon::Reminder:
        path = QStringLiteral(":/images/meal_reminder.png");
        break;
    case Icon::ReminderHeader:
        path = QStringLiteral(":/images/meal_reminder_header.png");
        break;
    case Icon::AnimalFat:
        path = QStringLiteral(":/images/meal_animal.png");
        break;
    }
    QPixmap pixmap;
    // Painting runs for each visible cell, so the picture is loaded once and then found in the
    // application-wide cache under its resource path. If loading fails the pixmap is null, and
    // paint draws no icon.
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap.load(path);
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

void MealCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const StringGrid *grid = m_view->grid();
    const bool current = index == m_view->currentIndex();
    const bool focused = m_view->hasFocus();
    // The current cell of an unfocused grid goes to the base class, which draws the selection
    // itself. The MealNo column is excepted and falls through to the drawing below, as does every
    // cell that is not current.
    if (!grid || (current && !focused && index.column() != MealColumn::MealNo)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    MealCellOptions options;
    options.timeOnEveryRow = m_settings.sCheckBox3;
    // Model rows count data rows from 0 while the grid keeps its header in row 0, so model row 0
    // is grid row 1.
    const MealCellLook look = MealCellStyle::look(*grid, index.column(), index.row() + 1, options);

    painter->save();
    // Without the clip, a long single-line text would run into the neighbouring cells. The restore
    // at the end undoes the clip, font and pen for the next cell.
    painter->setClipRect(option.rect);
    painter->fillRect(option.rect, backgroundColor(look.background, option.palette));
    if (!look.text.isEmpty()) {
        QFont font = option.font;
        font.setBold(look.bold);
        painter->setFont(font);
        painter->setPen(textColor(look, option.palette));
        painter->drawText(option.rect.adjusted(2, 4, 0, 0),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, look.text);
    }
    const QPixmap picture = icon(look.icon);
    if (!picture.isNull())
        painter->drawPixmap(option.rect.topLeft() + QPoint(4, 4), picture);
    if (current && focused) {
        // No selection fill while focused: a frame keeps the current cell visible.
        painter->setPen(option.palette.color(QPalette::Highlight));
        // A one-pixel outline drawn on a rectangle covers one pixel more than its width and
        // height, so a cell 100 wide is framed with 99 to stay within the clip.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}
