#pragma once

#include <QWidget>

class ForumPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ForumPage)

public:
    explicit ForumPage(QWidget *parent = nullptr);
};
