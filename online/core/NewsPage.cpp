/*
 * Cuts the link out of a news page's source and computes the window's height and top.
 */
#include "online/core/NewsPage.h"

#include "app/core/Numbers.h"

#include <algorithm>

namespace NewsPage {

QString newsLinkOf(const QString &source, const QString &previous)
{
    const qsizetype end = source.indexOf(QStringLiteral("-->"));
    if (end < 0)
        return previous;
    // 1-based positions, as the page's first comment is counted.
    const qsizetype p = end + 1;
    const qsizetype open = source.indexOf(QStringLiteral("<--"));
    const qsizetype start = open >= 0 ? open + 1 + 5 : 5;
    const qsizetype count = p - 6;
    if (count <= 0 || start > source.size())
        return QString();
    return source.mid(start - 1, count).trimmed();
}

Geometry newsGeometry(int scrollHeight, int screenHeight, int frameExtra)
{
    const int height = std::max(scrollHeight + 90, 350);
    Geometry g;
    int frameHeight = 0;
    // On a screen 1080 high with a frame of 30, scroll height 600 gives client 690 and top 170;
    // 2000 is capped to client 970 and top 30.
    if (height < screenHeight - 80) {
        g.clientHeight = height;
        frameHeight = height + frameExtra;
    } else {
        frameHeight = screenHeight - 80;
        g.clientHeight = frameHeight - frameExtra;
    }
    g.top = static_cast<int>(roundHalfEven(screenHeight / 2.0 - frameHeight / 2.0)) - 10;
    return g;
}

} // namespace NewsPage
