/*
 * Draws side tabs with captions split over two lines. The tab bar puts the split text into the
 * style option, and painting and size hints both take it from there, so drawn text and reserved
 * space agree.
 */
#include "app/widgets/TwoLineSideTabs.h"

#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>

namespace {

class TwoLineTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    void initStyleOption(QStyleOptionTab *option, int tabIndex) const override
    {
        QTabBar::initStyleOption(option, tabIndex);
        option->text = TwoLineSideTabs::twoLines(tabText(tabIndex));
    }

    QSize tabSizeHint(int index) const override
    {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        const QSize text = fontMetrics().size(Qt::TextShowMnemonic, option.text);
        const int along =
            text.width() + style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
        const int across =
            text.height() + style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
        const bool onSide = shape() == RoundedWest || shape() == RoundedEast ||
                            shape() == TriangularWest || shape() == TriangularEast;
        // Text on a side tab runs along the bar's height, so its width becomes the tab's height:
        // 80 along and 36 across give 36 by 80.
        const QSize contents = onSide ? QSize(across, along) : QSize(along, across);
        return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, this);
    }

    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

} // namespace

TwoLineSideTabs::TwoLineSideTabs(QWidget *parent)
    : QTabWidget(parent)
{
    // QTabWidget needs its bar replaced before the first page is added.
    setTabBar(new TwoLineTabBar(this));
    setTabPosition(West);
    // The panel grows to its captions rather than scroll its tabs.
    tabBar()->setUsesScrollButtons(false);
}

QString TwoLineSideTabs::twoLines(const QString &caption)
{
    const double middle = caption.size() / 2.0;
    qsizetype best = -1;
    for (qsizetype i = caption.indexOf(u' '); i >= 0; i = caption.indexOf(u' ', i + 1)) {
        // With size 8 the middle is 4: blanks at 2 and 5 lie 2 and 1 away, so 5 wins; on a tie the
        // earlier stays.
        if (best < 0 || qAbs(i - middle) < qAbs(best - middle))
            best = i;
    }
    if (best < 0)
        return caption;
    QString lines = caption;
    lines[best] = u'\n';
    return lines;
}
