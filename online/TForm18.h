#pragma once

#include "online/core/HttpClient.h"

#include <QDialog>

class QCheckBox;

class TForm18 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm18)

public:
    explicit TForm18(QWidget *parent = nullptr);

    /** The synchronisation client: cookies for the run, no redirects. */
    HttpClient *IdHTTP1 = new HttpClient(HttpClient::syncOptions(), this);
    /** Days without meal rows are neither sent nor written on download. */
    QCheckBox *sCheckBox2 = nullptr;
};
