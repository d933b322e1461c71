/*
 * Keeps one colour in m_color and shows it as the button's icon. Changes go through setColor(),
 * which redraws the swatch; only choose() emits colorChanged(), so a colour set from code stays
 * silent.
 */
#include "app/widgets/ColorSelect.h"

#include "app/widgets/ColorConvert.h"
#include "app/widgets/DialogService.h"

#include <QIcon>
#include <QPixmap>

ColorSelect::ColorSelect(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    // Set before updateGlyph(), which makes the swatch in this size.
    setIconSize(QSize(24, 16));
    updateGlyph();
    connect(this, &QPushButton::clicked, this, &ColorSelect::choose);
}

QString ColorSelect::colorText() const
{
    return toText(m_color);
}

bool ColorSelect::setColorText(const QString &text)
{
    const QColor c = toColor(text);
    if (!c.isValid())
        return false;
    setColor(c);
    return true;
}

QColor ColorSelect::color() const
{
    return m_color;
}

void ColorSelect::setColor(const QColor &color)
{
    // Invalid colours are dropped here, so m_color stays valid from its black default on.
    if (!color.isValid() || color == m_color)
        return;
    m_color = color;
    updateGlyph();
}

QColor ColorSelect::toColor(const QString &text)
{
    return ColorConvert::fromText(text).value_or(QColor());
}

QString ColorSelect::toText(const QColor &color)
{
    return ColorConvert::toText(color);
}

void ColorSelect::choose()
{
    const QColor chosen = DialogService::color(this, m_color);
    if (!chosen.isValid())
        return;
    setColor(chosen);
    // Emitted even when the same colour was picked again and setColor() changed nothing.
    Q_EMIT colorChanged();
}

void ColorSelect::updateGlyph()
{
    QPixmap swatch(iconSize());
    swatch.fill(m_color);
    setIcon(QIcon(swatch));
}
