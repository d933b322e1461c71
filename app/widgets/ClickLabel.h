#pragma once

#include <QLabel>

/**
 * A label that answers a left click, as the picture controls of the forms do; given a focus
 * policy, also Enter and Space.
 */
class ClickLabel : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClickLabel)

public:
    explicit ClickLabel(QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
