#pragma once

#include <QTabWidget>

/**
 * A page control with its tabs on the left whose captions run on two lines, broken at the
 * blank nearest their middle: the tabs take about half the height of one-line captions, and
 * no caption is cut or scrolled away. The tab texts stay the captions as given.
 */
class TwoLineSideTabs : public QTabWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TwoLineSideTabs)

public:
    explicit TwoLineSideTabs(QWidget *parent = nullptr);

    /** The caption as drawn: a line break in place of the blank nearest its middle. */
    static QString twoLines(const QString &caption);
};
