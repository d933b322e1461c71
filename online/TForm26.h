#pragma once

#include <QDialog>
#include <QString>

class TForm26 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm26)

public:
    explicit TForm26(QWidget *parent = nullptr);

    /** The news page to show; for now its address is only kept. */
    void showNews(const QString &url) { m_newsUrl = url; }
    QString newsUrl() const { return m_newsUrl; }

private:
    QString m_newsUrl;
};
