/*
 * Prepares texts for the sync document: decimal separators are swapped and unwanted characters
 * dropped, and each function returns its result without changing the caller's string.
 */
#include "online/core/SyncText.h"

QString commaToPoint(QString text)
{
    return text.replace(u',', u'.');
}

QString pointToComma(QString text)
{
    return text.replace(u'.', u',');
}

QString removeSpecial(const QString &text)
{
    static const QString special = QStringLiteral("\"`*/:<>?\\|");
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!special.contains(c))
            out.append(c);
    }
    return out;
}

namespace {

// Surrogates pass this test, so the caller must check them separately.
bool allowedBmp(char16_t c)
{
    if (c < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\r';
    return c != 0xFFFE && c != 0xFFFF;
}

} // namespace

QString xmlSafeText(const QString &text)
{
    // Most values are clean: no copy then.
    bool clean = true;
    for (qsizetype i = 0; i < text.size() && clean; ++i) {
        const char16_t c = text.at(i).unicode();
        // Any surrogate, even one of a valid pair, ends the scan and leads to the filtering loop.
        clean = allowedBmp(c) && !QChar::isSurrogate(c);
    }
    if (clean)
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // The pair is tested first and both halves are taken together; a lone surrogate matches
        // neither branch.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            out.append(text.at(i));
            out.append(text.at(++i));
        } else if (!QChar::isSurrogate(c) && allowedBmp(c)) {
            out.append(text.at(i));
        }
    }
    return out;
}
