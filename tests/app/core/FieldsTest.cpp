/*
 * Pins the functions that read and write lines of separated fields. getparam, getnum and
 * getparamSep read one field by its index from zero, splitToArray and LineFields take a whole line
 * apart, and toField and toLine make free text fit to be stored in such a line. The cases matter
 * most where the readers differ, as in what a lone blank gives, and where the index lies outside
 * the line.
 */
#include "app/core/Fields.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace {

// One read of one field: n counts from zero and may lie outside the line, even below zero.
struct FieldCase {
    QString line;
    int n;
    QString expected;
};

} // namespace

TEST(Fields, GetparamTakesTheTextBetweenSeparators)
{
    // An empty field and a missing one give the same empty text: "a;b;" has an empty field 2,
    // while "a;b;c" has no field 3. A caller cannot tell the two apart from the result.
    const FieldCase cases[] = {
        {QStringLiteral("a;b;c"), 0, QStringLiteral("a")},
        {QStringLiteral("a;b;c"), 1, QStringLiteral("b")},
        {QStringLiteral("a;b;c"), 2, QStringLiteral("c")},
        {QStringLiteral("a;b;c"), 3, QString()},
        {QStringLiteral("a;b;c"), -1, QString()},
        {QStringLiteral("a;b;"), 2, QString()},
        {QStringLiteral(";x"), 0, QString()},
        {QStringLiteral(";x"), 1, QStringLiteral("x")},
        {QString(), 0, QString()},
        {QStringLiteral("a;;c"), 1, QString()},
        // A lone blank is an empty cell; any other blanks are kept as they are.
        {QStringLiteral("a; ;c"), 1, QString()},
        {QStringLiteral("a;  ;c"), 1, QStringLiteral("  ")},
        {QStringLiteral(" "), 0, QString()},
        {QStringLiteral("a; b ;c"), 1, QStringLiteral(" b ")},
        {QStringLiteral("Овсянка;\t12,5"), 1, QStringLiteral("\t12,5")},
    };
    for (const FieldCase &c : cases) {
        SCOPED_TRACE(c.line.toStdString() + " #" + std::to_string(c.n));
        // QString compares a null string equal to an empty one, so these cases do not settle which
        // of the two comes back.
        EXPECT_EQ(getparam(c.line, c.n), c.expected);
    }
}

TEST(Fields, GetnumDropsEveryBlankAndNeverGivesAnEmptyText)
{
    // Blanks are dropped first and an empty rest becomes "0": " 1 2 " gives "12" and three blanks
    // give "0". A rest of only a tab and a carriage return counts as empty as well, yet the tab in
    // front of 7 stays. The decimal comma is left as it is.
    const FieldCase cases[] = {
        {QStringLiteral("x; 1 2 ;y"), 1, QStringLiteral("12")},
        {QStringLiteral("x; ;y"), 1, QStringLiteral("0")},
        {QStringLiteral("x;   ;y"), 1, QStringLiteral("0")},
        {QStringLiteral("x;;y"), 1, QStringLiteral("0")},
        {QStringLiteral("x;y"), 5, QStringLiteral("0")},
        {QStringLiteral("x;\t\r;y"), 1, QStringLiteral("0")},
        {QStringLiteral("-3,5"), 0, QStringLiteral("-3,5")},
        // Only U+0020 is removed; other characters stay when there is something to keep.
        {QStringLiteral("x;\t7 ;y"), 1, QStringLiteral("\t7")},
        {QStringLiteral("1 000;2"), 0, QStringLiteral("1000")},
    };
    for (const FieldCase &c : cases) {
        SCOPED_TRACE(c.line.toStdString() + " #" + std::to_string(c.n));
        EXPECT_EQ(getnum(c.line, c.n), c.expected);
    }
}

TEST(Fields, GetparamSepSplitsAtTheGivenCharacter)
{
    struct Case {
        QString line;
        QString separator;
        int n;
        QString expected;
    };
    // An empty separator falls back to the semicolon, so "a;b,c" gives "b,c" as field 1. Two
    // blanks in a row enclose an empty field when the blank is the separator. The rule that a lone
    // blank reads as empty holds here too, even with a separator that does not match.
    const Case cases[] = {
        {QStringLiteral("12,75"), QStringLiteral(","), 0, QStringLiteral("12")},
        {QStringLiteral("12,75"), QStringLiteral(","), 1, QStringLiteral("75")},
        {QStringLiteral("12"), QStringLiteral(","), 1, QString()},
        {QStringLiteral("сыр твердый 45%"), QStringLiteral(" "), 0, QStringLiteral("сыр")},
        {QStringLiteral("сыр твердый 45%"), QStringLiteral(" "), 1, QStringLiteral("твердый")},
        {QStringLiteral("сыр  твердый"), QStringLiteral(" "), 1, QString()},
        {QStringLiteral("a;b,c"), QString(), 1, QStringLiteral("b,c")},
        {QStringLiteral("a;b,c"), QStringLiteral(";"), 0, QStringLiteral("a")},
        // A longer separator never matches: the whole line is field 0.
        {QStringLiteral("a;;b;;c"), QStringLiteral(";;"), 0, QStringLiteral("a;;b;;c")},
        {QStringLiteral("a;;b;;c"), QStringLiteral(";;"), 1, QString()},
        {QStringLiteral(" "), QStringLiteral(";;"), 0, QString()},
        {QStringLiteral("a, ,b"), QStringLiteral(","), 1, QString()},
        {QStringLiteral("a,  ,b"), QStringLiteral(","), 1, QStringLiteral("  ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString() + " [" + c.separator.toStdString() + "] #" +
                     std::to_string(c.n));
        EXPECT_EQ(getparamSep(c.line, c.separator, c.n), c.expected);
    }
}

TEST(Fields, ToFieldCannotShiftTheFieldsAfterIt)
{
    // CR LF counts as one break and becomes one blank, while LF CR counts as two breaks and
    // becomes two blanks. A semicolon turns into a comma.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("соль; перец"), QStringLiteral("соль, перец")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a b")},
        {QStringLiteral("a\rb\nc"), QStringLiteral("a b c")},
        {QStringLiteral("a\n\r;"), QStringLiteral("a  ,")},
        {QStringLiteral("a\r\n\r\nb"), QStringLiteral("a  b")},
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QString(), QString()},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        const QString field = toField(text);
        EXPECT_EQ(field, expected);
        // Sets the field between x and y and reads y back at index 2. If the semicolon of "соль;
        // перец" survived, y would move to index 3 and the read would return part of the text.
        EXPECT_EQ(getparam(QStringLiteral("x;") + field + QStringLiteral(";y"), 2),
                  QStringLiteral("y"));
    }
    // A whole line (a day comment) only loses its breaks.
    EXPECT_EQ(toLine(QStringLiteral("до; после\r\nеще\n")), QStringLiteral("до; после еще "));
}

TEST(Fields, SplitToArrayGivesExactlyCountFields)
{
    struct Case {
        QString line;
        int count;
        QStringList expected;
    };
    // The result has count entries whatever the line holds, so a caller can index 0 to count - 1
    // without a check. ";;" has three empty fields, and a count of 2 keeps two of them.
    const Case cases[] = {
        {QStringLiteral("a;b;c"),
         3,
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        // Fields past the last separator are empty.
        {QStringLiteral("a;b"),
         4,
         {QStringLiteral("a"), QStringLiteral("b"), QString(), QString()}},
        {QStringLiteral("a;b;"), 3, {QStringLiteral("a"), QStringLiteral("b"), QString()}},
        // Text after the count-th field is dropped.
        {QStringLiteral("a;b;c;d"), 2, {QStringLiteral("a"), QStringLiteral("b")}},
        {QString(), 2, {QString(), QString()}},
        {QStringLiteral(";;"), 2, {QString(), QString()}},
        // A lone blank stays a blank here.
        {QStringLiteral("Сыр; ;25"),
         3,
         {QStringLiteral("Сыр"), QStringLiteral(" "), QStringLiteral("25")}},
        {QStringLiteral("x"), 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString() + " #" + std::to_string(c.count));
        EXPECT_EQ(splitToArray(c.line, c.count), c.expected);
    }
    // With another separator the semicolon's role passes to it and the comma is plain text; the
    // line has two fields, so the third is filled up as empty.
    EXPECT_EQ(splitToArray(QStringLiteral("a,b|c"), 3, u'|'),
              QStringList({QStringLiteral("a,b"), QStringLiteral("c"), QString()}));
}

TEST(Fields, LineFieldsReadEveryFieldAsTheOneByOneReadsDo)
{
    // The lines cover no fields at all, lone blanks, inner blanks, tabs and a line of 26 fields.
    const char16_t *const lines[] = {
        u"",
        u" ",
        u";",
        u"Гречка;150;6,3; ;1 2 3;\t;;x",
        u"только имя",
        u";;; ;",
        u"a;b;c;d;e;f;g;h;i;j;k;l;m;n;o;p;q;r;s;t;u;v;w;x;y;z",
    };
    for (const char16_t *text : lines) {
        const QString line = QString::fromUtf16(text);
        SCOPED_TRACE(line.toStdString());
        // One object answers the reads for every index below, so an answer must not depend on
        // which fields were read before.
        const LineFields fields(line);
        // -1 and 27 are outside each of these lines, the longest of which ends at index 25, so
        // both ends of the range are tried.
        for (int n = -1; n < 28; ++n) {
            SCOPED_TRACE(n);
            // The single-field readers serve as the reference, so a change to their rules has to
            // be made in LineFields as well.
            EXPECT_EQ(fields.param(n), getparam(line, n));
            EXPECT_EQ(fields.num(n), getnum(line, n));
        }
    }
}
