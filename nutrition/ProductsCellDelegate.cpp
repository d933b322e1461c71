/*
 * Styles, edits and decorates the cells of one product grid on top of the live-edit base class.
 * Backgrounds are layered while the style option is filled, the delete icon is drawn over the
 * finished cell, and typing in an editor is passed on as signals. The settings are fetched through
 * a callback for each cell, so a changed colour shows at the next repaint. Signals carry grid
 * rows, one above the model's row, because grid row 0 is the header.
 */
#include "nutrition/ProductsCellDelegate.h"

#include "app/core/Numbers.h"
#include "app/core/ProfileSettings.h"
#include "app/widgets/ColorConvert.h"
#include "app/widgets/TextContrast.h"
#include "nutrition/core/FoodBase.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>
#include <QPersistentModelIndex>

#include <optional>

namespace {

// The cross in deleteIcon is laid out for this size: its ends at 4.5 and 9.5 add up to 14, which
// centres it.
constexpr int iconSize = 14;

// The bounds belong to the upper band: 29 is low, 30 is middle, 60 is high. Text that is no number
// gives no colour, and the cell keeps its background.
std::optional<QColor> giColor(const ProfileSettings &settings, const QString &text)
{
    const std::optional<double> gi = parseNumber(text);
    if (!gi)
        return std::nullopt;
    const QString &color = *gi < 30   ? settings.giLowColor
                           : *gi < 60 ? settings.giMiddleColor
                                      : settings.giHighColor;
    return ColorConvert::fromText(color);
}

} // namespace

ProductsCellDelegate::ProductsCellDelegate(Base base, QAbstractItemView *view,
                                           std::function<const ProfileSettings *()> settings)
    : LiveEditDelegate(view)
    , m_base(base)
    , m_view(view)
    , m_settings(std::move(settings))
{
}

void ProductsCellDelegate::setReadOnlyColumns(const QSet<int> &columns)
{
    m_readOnly = columns;
}

QWidget *ProductsCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    // A null editor makes the view leave the cell closed.
    if (m_readOnly.contains(index.column()))
        return nullptr;
    auto *editor = static_cast<QLineEdit *>(LiveEditDelegate::createEditor(parent, option, index));
    // The persistent index follows the cell when rows move and turns invalid when its row goes, so
    // a late change is not reported for a wrong row.
    const QPersistentModelIndex cell(index);
    // Connected after the base's own connection, so the cell holds the text when this runs.
    connect(editor, &QLineEdit::textEdited, this, [this, cell] {
        if (cell.isValid())
            Q_EMIT cellEdited(cell.column(), cell.row() + 1);
    });
    Q_EMIT editorOpened(editor, index.column(), index.row() + 1);
    return editor;
}

void ProductsCellDelegate::initStyleOption(QStyleOptionViewItem *option,
                                           const QModelIndex &index) const
{
    LiveEditDelegate::initStyleOption(option, index);
    const int col = index.column();
    if (col == deleteColumn && m_base == Base::User)
        option->text.clear();
    // Selected cells keep the selection's look; no shading below applies to them.
    if (option->state & QStyle::State_Selected)
        return;
    const QPalette &palette = m_view->palette();
    const auto shade = [&] {
        option->backgroundBrush = palette.brush(QPalette::AlternateBase);
        option->palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
    };
    const bool evenRow = (index.row() + 1) % 2 == 0;
    if (m_base == Base::User && evenRow)
        shade();
    const ProfileSettings *settings = m_settings ? m_settings() : nullptr;
    if (col == giColumn && settings && !option->text.isEmpty()) {
        if (const std::optional<QColor> color = giColor(*settings, option->text)) {
            option->backgroundBrush = *color;
            option->palette.setColor(QPalette::Text, TextContrast::on(*color));
        }
    }
    // An edited general product is shaded over its index colour.
    if (m_base == Base::General &&
        index.siblingAtColumn(FoodBase::editedColumn).data().toString() == QStringLiteral("1"))
        shade();
}

void ProductsCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    LiveEditDelegate::paint(painter, option, index);
    // A row without a name gets no icon; the page ignores clicks there by the same test.
    if (m_base != Base::User || index.column() != deleteColumn ||
        index.siblingAtColumn(0).data().toString().isEmpty())
        return;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The icon is cached for one pixel ratio and redrawn when the grid is painted at another.
    if (m_icon.isNull() || !qFuzzyCompare(m_icon.devicePixelRatio(), ratio))
        m_icon = deleteIcon(ratio);
    painter->drawPixmap(option.rect.topLeft() + QPoint(2, 2), m_icon);
}

QPixmap ProductsCellDelegate::deleteIcon(qreal ratio)
{
    // The pixmap is sized in device pixels but drawn in logical ones: ratio 1.5 gives 21 by 21
    // pixels for the same 14 by 14 drawing.
    QPixmap pixmap(QSize(iconSize, iconSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 20, 20), 1));
    p.setBrush(QColor(215, 45, 40));
    p.drawEllipse(QRectF(0.5, 0.5, iconSize - 1, iconSize - 1));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4.5, 4.5), QPointF(9.5, 9.5));
    p.drawLine(QPointF(9.5, 4.5), QPointF(4.5, 9.5));
    return pixmap;
}
