#pragma once

#include <QDialog>

class StringGridView;
class StringGrid;

/** The water counter and the day's water log. */
class TForm5 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm5)

public:
    explicit TForm5(QWidget *parent = nullptr);

    StringGrid *watersg = nullptr;
    StringGridView *watersgView = nullptr;
};
