#pragma once

#include <QWidget>

class DateEdit;
class StringGridView;
class StringGrid;

/** The readings tab: medicines taken and parameters measured, and the daily reminders. */
class ReadingsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReadingsPage)

public:
    static constexpr int readingColumns = 5;
    static constexpr int reminderColumns = 4;

    explicit ReadingsPage(QWidget *parent = nullptr);

    /** Groups the readings, and the reminders. */
    void peresch3();
    void peresch4();

    DateEdit *sDateEdit5 = nullptr;
    StringGrid *med = nullptr;
    StringGrid *memory = nullptr;
    StringGridView *medView = nullptr;
    StringGridView *memoryView = nullptr;
};
