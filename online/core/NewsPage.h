#pragma once

#include <QString>

/** The news window's reading of its page and its size on the screen. */
namespace NewsPage {

/**
 * The link of a news page: the source opens with a comment holding it, one blank on each
 * side. Without "-->" the previous link stays.
 */
QString newsLinkOf(const QString &source, const QString &previous);

struct Geometry {
    int clientHeight = 0;
    int top = 0;
};

/**
 * The window's client height and top for a page of the given scroll height on a screen of
 * the given height; frameExtra is what the frame adds to the client height.
 */
Geometry newsGeometry(int scrollHeight, int screenHeight, int frameExtra);

} // namespace NewsPage
