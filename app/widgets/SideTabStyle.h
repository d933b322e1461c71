#pragma once

#include <QProxyStyle>

/**
 * Tab sizes of a tab bar, given as the original gave them: the width is a tab's extent along
 * the row of tabs, the height across it. Tabs on a side keep their captions horizontal, as a
 * side bar of captions reads; tabs at the top keep the style's own height.
 */
class SideTabStyle : public QProxyStyle
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SideTabStyle)

public:
    SideTabStyle();

    /** 0 leaves a size to the style. */
    void setTabSize(int width, int height);
    int tabWidth() const { return m_width; }
    int tabHeight() const { return m_height; }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;

private:
    int m_width = 0;
    int m_height = 0;
};
