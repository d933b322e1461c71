#pragma once

#include <QWidget>

class StringGrid;
class StringGridView;

class StatisticsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatisticsPage)

public:
    static constexpr int dayColumns = 15;
    static constexpr int commentColumn = 14;

    explicit StatisticsPage(QWidget *parent = nullptr);

    /** The statistics refresh: the day rows, the charts and the search history lists. */
    void sTabSheet0Show();

    /** One row a day: the date (the day file's name) in column 0, its comment in column 14. */
    StringGrid *StringGrid2 = nullptr;
    StringGridView *StringGrid2View = nullptr;
};
