/*
 * Checks that anyCaseFilter spells each letter of a filter's patterns as a two-case set while
 * leaving "(*)" and the descriptions alone, then runs such patterns as wildcards against file
 * names.
 */
#include "app/widgets/DialogService.h"

#include "tests/support/Printers.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(DialogService, FilterPatternsMatchFileNamesInAnyLetterCase)
{
    const QString filter =
        DialogService::anyCaseFilter(u"Фото (*.png *.jpg *.jpeg);;Все файлы (*)"_s);
    EXPECT_EQ(filter, u"Фото (*.[pP][nN][gG] *.[jJ][pP][gG] *.[jJ][pP][eE][gG]);;Все файлы (*)"_s);
    // The dialogs read each pattern as a wildcard: a camera's upper-case name is offered.
    const auto matches = [](const QString &pattern, const QString &name) {
        // The converted wildcard is anchored at both ends, so a pattern has to cover the whole
        // name: "*.[jJ][pP][gG]" takes a.jpg but not a.jpeg.
        return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
            .match(name)
            .hasMatch();
    };
    EXPECT_TRUE(matches(u"*.[jJ][pP][gG]"_s, u"IMG_0001.JPG"_s));
    EXPECT_TRUE(matches(u"*.[jJ][pP][gG]"_s, u"a.jpg"_s));
    EXPECT_FALSE(matches(u"*.[jJ][pP][gG]"_s, u"a.jpeg"_s));
    EXPECT_FALSE(matches(u"*.jpg"_s, u"IMG_0001.JPG"_s));
    EXPECT_EQ(DialogService::anyCaseFilter(u"Все файлы (*)"_s), u"Все файлы (*)"_s);
    EXPECT_EQ(DialogService::anyCaseFilter(u"Excel CSV (*.csv)"_s),
              u"Excel CSV (*.[cC][sS][vV])"_s);
}
