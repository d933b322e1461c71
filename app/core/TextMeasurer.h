#pragma once

class QString;

/**
 * Text sizes in one font on one device, in that device's pixels. Layout code asks through this
 * so that it runs without a font or a device (tests give fixed sizes).
 */
class TextMeasurer
{
public:
    virtual ~TextMeasurer() = default;

    /** The width of the text as one line. */
    virtual int textWidth(const QString &text) const = 0;
    /** The height of the text word-wrapped at the given width. */
    virtual int wrappedTextHeight(const QString &text, int width) const = 0;
    /** The height of one line of text. */
    virtual int lineHeight() const = 0;
};
