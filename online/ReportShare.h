#pragma once

#include "online/core/ServerUploads.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QCheckBox;
class QPushButton;
class TForm1;

/**
 * The sharing of reports: the day's ration, the current training program and the shown
 * training day are uploaded to the main server as a share page with a CSV copy beside it, and
 * the page's public address is put on the clipboard and offered for opening.
 */
class ReportShare : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportShare)

public:
    explicit ReportShare(TForm1 &form);

    /** The buttons a share disables until it ends: the ration's, the program's, the diary's. */
    void setButtons(const QList<QPushButton *> &buttons);
    /** The settings' meal sort option, set early to late while a ration is shared. */
    void setSortOption(QCheckBox *option);

    void sBitBtn11Click(); // the ration
    void sBitBtn21Click(); // the training program
    void sBitBtn65Click(); // the training day

    /** The address the last share's page upload replied with. */
    QString Edit1;

private:
    enum class Report { Ration, Program, Diary };
    class Running;

    void share(Report report);
    bool hasRows(Report report) const;
    QStringList pageLines(Report report);
    /**
     * Writes the CSV copy at path after removing the old one: true when written, false when
     * there is nothing to send; nothing when a failure was shown.
     */
    std::optional<bool> writeCsv(Report report, const QString &path);
    /** Shows a failure's text; true when there was one. */
    bool failed(const QString &error);
    /** Shows a failed transfer's error; true when the upload went through. */
    bool sent(const ServerUploads::Outcome &outcome);

    TForm1 &m_form;
    QList<QPointer<QPushButton>> m_buttons;
    QPointer<QCheckBox> m_sortOption;
    bool m_running = false;
};
