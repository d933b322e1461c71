#pragma once

#include <QHeaderView>

/**
 * A column header whose texts wrap at their blanks, so that a column need only be as wide as
 * its longest word; the header is as tall as its text of the most lines.
 */
class WrapHeaderView : public QHeaderView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WrapHeaderView)

public:
    explicit WrapHeaderView(QWidget *parent = nullptr);

    QSize sizeHint() const override;
};
