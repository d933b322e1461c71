/*
 * Checks that standardIcon gives the same pictures as the widget's style, hands out the same icon
 * when asked twice, and makes new ones once the application style changes. Icons are compared by
 * pixels for looks and by cacheKey for identity.
 */
#include "app/widgets/StandardIcons.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QStyleFactory>

#include <gtest/gtest.h>

namespace {

QImage pictureOf(const QIcon &icon)
{
    // Images in different formats never compare equal, so both sides are brought to one format
    // first.
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(StandardIcons, TheStylesOwnIconsMadeAgainForANewStyle)
{
    // The name is kept, not the pointer: setStyle() deletes the style it replaces. The last line
    // uses the name to restore the style for the tests that follow.
    const QString before = QApplication::style()->name();
    QPushButton button;
    const QStyle::StandardPixmap icons[] = {QStyle::SP_DialogSaveButton,
                                            QStyle::SP_DialogOpenButton, QStyle::SP_BrowserReload};
    for (const QStyle::StandardPixmap which : icons) {
        SCOPED_TRACE(which);
        const QIcon first = standardIcon(&button, which);
        EXPECT_EQ(pictureOf(first), pictureOf(button.style()->standardIcon(which)));
        // Asked again, the icon made before.
        EXPECT_EQ(standardIcon(&button, which).cacheKey(), first.cacheKey());
    }

    // A style set later makes its own icons; the old style's are not handed out.
    const QIcon saved = standardIcon(&button, QStyle::SP_DialogSaveButton);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    // A button made after the switch, so its style() is the new one.
    QPushButton styled;
    const QIcon again = standardIcon(&styled, QStyle::SP_DialogSaveButton);
    EXPECT_NE(again.cacheKey(), saved.cacheKey());
    EXPECT_EQ(pictureOf(again),
              pictureOf(styled.style()->standardIcon(QStyle::SP_DialogSaveButton)));
    QApplication::setStyle(QStyleFactory::create(before));
}
