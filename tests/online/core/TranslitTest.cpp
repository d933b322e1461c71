/*
 * Checks translit() against fixed pairs: the result is lower case, spaces, digits and hyphens pass
 * through, and one letter may become several, as щ gives shch, or none, as ъ and ь do.
 */
#include "online/core/Translit.h"

#include "tests/support/Printers.h"

#include <gtest/gtest.h>

TEST(Translit, LowerCasesAndSpellsCyrillicInLatin)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"Щука Ёж", u"shchuka yozh"},
        {u"Тест 1", u"test 1"},
        {u"Объём", u"obyom"},
        {u"ЦЫПЛЁНОК", u"tsyplyonok"},
        {u"Anna-2", u"anna-2"},
        {u"абвгдежзийклмнопрстуфхцчшщъыьэюя", u"abvgdezhziyklmnoprstufhtschshshchyeyuya"},
    };
    for (const auto &[text, latin] : cases) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_EQ(translit(QString::fromUtf16(text)), QString::fromUtf16(latin));
    }
}
