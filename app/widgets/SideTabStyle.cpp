/*
 * Adjusts two steps of the wrapped style for tab bars: the size of a tab and the drawing of its
 * label. Both ask onSide whether the bar stands at the left or right, where width and height trade
 * places and the caption has to be kept from turning.
 */
#include "app/widgets/SideTabStyle.h"

#include <QStyleOptionTab>

namespace {

// An option that is not a tab's counts as not on a side, so a true result also means the cast in
// drawControl succeeds.
bool onSide(const QStyleOption *option)
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    if (!tab)
        return false;
    switch (tab->shape) {
    case QTabBar::RoundedWest:
    case QTabBar::RoundedEast:
    case QTabBar::TriangularWest:
    case QTabBar::TriangularEast:
        return true;
    default:
        return false;
    }
}

} // namespace

SideTabStyle::SideTabStyle() = default;

void SideTabStyle::setTabSize(int width, int height)
{
    // A negative size becomes 0 and so leaves that size to the style.
    m_width = qMax(0, width);
    m_height = qMax(0, height);
}

QSize SideTabStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                     const QSize &size, const QWidget *widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type != CT_TabBarTab)
        return result;
    if (!onSide(option)) {
        if (m_width > 0)
            result.setWidth(m_width);
        return result;
    }
    // The row of tabs runs downwards here, so the sizes swap: setTabSize(30, 120) gives a tab 120
    // wide and 30 high.
    if (m_height > 0)
        result.setWidth(m_height);
    if (m_width > 0)
        result.setHeight(m_width);
    return result;
}

void SideTabStyle::drawControl(ControlElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const
{
    if (element == CE_TabBarTabLabel && onSide(option)) {
        // The style turns a label by the tab's shape. A copy posing as a top tab keeps the text
        // level, and the caller's option stays unchanged.
        QStyleOptionTab upright = *qstyleoption_cast<const QStyleOptionTab *>(option);
        upright.shape = QTabBar::RoundedNorth;
        QProxyStyle::drawControl(element, &upright, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
