#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

/**
 * A colour picker: a button with the colour's swatch that asks for a new colour through the
 * dialog service. The colour is kept as the settings files write it (a colour text).
 */
class ColorSelect : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColorSelect)

public:
    explicit ColorSelect(const QString &caption, QWidget *parent = nullptr);

    /** The colour as a colour text: "clLime", "$00AAAAFF". */
    QString colorText() const;
    /** Takes the colour of a colour text; false (and no change) when it is not a plain colour. */
    bool setColorText(const QString &text);
    QColor color() const;
    void setColor(const QColor &color);

    /** The colour of a colour text; invalid when the text is no plain colour. */
    static QColor toColor(const QString &text);
    static QString toText(const QColor &color);

Q_SIGNALS:
    /** The user chose a colour. */
    void colorChanged();

private:
    void choose();
    void updateGlyph();

    QColor m_color = Qt::black;
};
