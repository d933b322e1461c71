#pragma once

#include <QWidget>

class StatisticsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatisticsPage)

public:
    explicit StatisticsPage(QWidget *parent = nullptr);

    /** The statistics refresh: the day rows, the charts and the search history lists. */
    void sTabSheet0Show();
};
