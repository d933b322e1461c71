/*
 * Cuts separated lines into fields and cleans user text before it goes into such a line. Single
 * look-ups walk the line from its start each time, while LineFields keeps views from one walk;
 * both pass the raw field through the same two cleaners, so their results agree. splitToArray
 * copies what splitToViews finds and does no cleaning.
 */
#include "app/core/Fields.h"

namespace {

// Field n lies between the n-th and the (n+1)-th separator; one slice keeps the walk linear.
QStringView fieldView(QStringView line, QChar separator, int n)
{
    if (n < 0)
        return {};
    qsizetype start = 0;
    // For "a;b;c" and n = 1 the walk leaves start at 2, and the slice up to the next separator is
    // "b".
    for (int seen = 0; seen < n; ++seen) {
        const qsizetype next = line.indexOf(separator, start);
        if (next < 0)
            return {};
        start = next + 1;
    }
    qsizetype end = line.indexOf(separator, start);
    if (end < 0)
        end = line.size();
    return line.sliced(start, end - start);
}

QString withoutLoneBlank(QStringView field)
{
    // Two blanks, or a blank beside other text, stay as they are.
    if (field.size() == 1 && field.front() == u' ')
        return {};
    return field.toString();
}

QString numberText(QStringView field)
{
    QString collected;
    collected.reserve(field.size());
    for (const QChar c : field) {
        if (c != u' ')
            collected += c;
    }
    bool onlyControl = true;
    for (const QChar c : std::as_const(collected)) {
        // One character above 0x20 is enough to keep the whole text, a tab beside it included. "1
        // 250" gives "1250".
        if (c.unicode() > 0x20) {
            onlyControl = false;
            break;
        }
    }
    return onlyControl ? QStringLiteral("0") : collected;
}

} // namespace

QString getparam(const QString &line, int n)
{
    return withoutLoneBlank(fieldView(line, u';', n));
}

QString getnum(const QString &line, int n)
{
    return numberText(fieldView(line, u';', n));
}

LineFields::LineFields(const QString &line)
{
    const QStringView view(line);
    qsizetype start = 0;
    for (qsizetype next = view.indexOf(u';'); next >= 0; next = view.indexOf(u';', start)) {
        m_fields.append(view.sliced(start, next - start));
        start = next + 1;
    }
    // The rest after the last separator is a field too: an empty line has one empty field, "a;"
    // has two.
    m_fields.append(view.sliced(start));
}

QStringView LineFields::field(int n) const
{
    return n >= 0 && n < m_fields.size() ? m_fields.at(n) : QStringView();
}

QString LineFields::param(int n) const
{
    return withoutLoneBlank(field(n));
}

QString LineFields::num(int n) const
{
    return numberText(field(n));
}

QString getparamSep(const QString &line, const QString &separator, int n)
{
    if (separator.isEmpty())
        return getparam(line, n);
    if (separator.size() > 1)
        return n == 0 ? withoutLoneBlank(line) : QString();
    return withoutLoneBlank(fieldView(line, separator.front(), n));
}

QString toLine(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            result += u' ';
            // Skipping the LF of a pair gives one blank for the break, not two.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            result += u' ';
        } else {
            result += c;
        }
    }
    return result;
}

QString toField(const QString &text)
{
    QString result = toLine(text);
    result.replace(u';', u',');
    return result;
}

QStringList splitToArray(const QString &line, int count, QChar separator)
{
    QStringList fields;
    fields.reserve(qMax(0, count));
    for (const QStringView field : splitToViews(line, count, separator))
        fields.append(field.toString());
    return fields;
}

// The views point into the caller's text, which must stay alive and unchanged while they are used.
QVarLengthArray<QStringView, 16> splitToViews(QStringView line, int count, QChar separator)
{
    QVarLengthArray<QStringView, 16> fields;
    qsizetype start = 0;
    while (fields.size() < count) {
        // start passes the end only once the last field is cut. "a;" with count 3 gives "a", an
        // empty slice at the text's end, and then an empty view from here.
        if (start > line.size()) {
            fields.append(QStringView());
            continue;
        }
        qsizetype end = line.indexOf(separator, start);
        // The appended separator ends the last field.
        if (end < 0)
            end = line.size();
        fields.append(line.sliced(start, end - start));
        start = end + 1;
    }
    return fields;
}
