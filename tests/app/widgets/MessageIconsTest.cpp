/*
 * Draws the four message box pictures at two screen ratios and checks their size, transparency and
 * that no two look alike; NoIcon gives a null pixmap.
 */
#include "app/widgets/MessageIcons.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(MessageIcons, EachKindIsDrawnAtThePixelsOfItsScreen)
{
    const QMessageBox::Icon kinds[] = {QMessageBox::Information, QMessageBox::Question,
                                       QMessageBox::Warning, QMessageBox::Critical};
    for (const qreal ratio : {1.0, 2.0}) {
        QList<QImage> drawn;
        for (const QMessageBox::Icon kind : kinds) {
            SCOPED_TRACE(testing::Message() << ratio << " " << kind);
            const QPixmap picture = MessageIcons::picture(kind, 32, ratio);
            // At ratio 2 the pixmap holds 64x64 pixels yet still takes up 32x32 in layout units.
            EXPECT_EQ(picture.size(), QSize(32, 32) * ratio) << "drawn, not scaled up";
            EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(32, 32));
            const QImage image = picture.toImage();
            EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
            // The list starts empty for each ratio, so pictures are compared at equal pixel size.
            EXPECT_FALSE(drawn.contains(image)) << "the same as another kind";
            drawn << image;
        }
    }
    EXPECT_TRUE(MessageIcons::picture(QMessageBox::NoIcon, 32, 2).isNull());
}
