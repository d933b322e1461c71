/*
 * Publishes a report as a web page with a CSV copy and puts the page's link on the clipboard. The
 * three click handlers differ only in the report they pass to share(), which checks for rows,
 * writes and uploads the page, then writes and uploads the CSV. A failed step shows its error and
 * ends the share there. Running spans all this from its creation to the return of share(), so
 * early returns need no clean-up of their own.
 */
#include "online/ReportShare.h"

#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/ServerEndpoints.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/ShellOpen.h"
#include "fitness/TrainingExports.h"
#include "fitness/TrainingPage.h"
#include "fitness/core/TrainingRows.h"
#include "nutrition/MealsPage.h"
#include "nutrition/core/MealTotals.h"
#include "online/core/ServerReplies.h"
#include "online/core/SharePage.h"
#include "shell/ProfilePage.h"
#include "shell/TForm1.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

// One share from its second step to its end: the buttons stay disabled, and the ration's sort
// option is given back on every way out.
class ReportShare::Running
{
public:
    // The flag is set before the buttons are disabled, and share() tests it as well, so a call
    // that does not come from a button is also turned away. Null buttons are passed over.
    explicit Running(ReportShare &share)
        : m_share(share)
    {
        m_share.m_running = true;
        for (QPushButton *button : m_share.m_buttons) {
            if (button)
                button->setEnabled(false);
        }
    }
    ~Running()
    {
        // The option goes back first, while m_running is still true, so that whatever its change
        // sets off cannot start another share.
        restoreOption();
        for (QPushButton *button : m_share.m_buttons) {
            if (button)
                button->setEnabled(true);
        }
        m_share.m_running = false;
    }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;

    /** Remembers the sort option and sorts the meals early to late (its change recounts). */
    void sortEarlyToLate()
    {
        m_option = m_share.m_sortOption;
        if (!m_option)
            return;
        // The state must be read before setChecked(), or the user's own choice would be lost.
        m_remembered = m_option->isChecked();
        m_option->setChecked(true);
    }
    void restoreOption()
    {
        if (m_option)
            m_option->setChecked(m_remembered);
        // Clearing the pointer makes a second call do nothing. share() restores early and the
        // destructor calls this again, which must not overwrite a change made in between.
        m_option = nullptr;
    }

private:
    ReportShare &m_share;
    QPointer<QCheckBox> m_option;
    bool m_remembered = false;
};

ReportShare::ReportShare(TForm1 &form)
    : QObject(&form)
    , m_form(form)
{
    setObjectName(QStringLiteral("reportShare"));
}

void ReportShare::setSortOption(QCheckBox *option)
{
    m_sortOption = option;
}

void ReportShare::setButtons(const QList<QPushButton *> &buttons)
{
    m_buttons.clear();
    for (QPushButton *button : buttons)
        m_buttons.append(button);
}

void ReportShare::sBitBtn11Click()
{
    share(Report::Ration);
}

void ReportShare::sBitBtn21Click()
{
    share(Report::Program);
}

void ReportShare::sBitBtn65Click()
{
    share(Report::Diary);
}

// Row 1 is the first below the header; if its key cell is empty, the report counts as empty and
// the user is told so.
bool ReportShare::hasRows(Report report) const
{
    if (report == Report::Ration) {
        if (!m_form.meals->sg->cell(MealColumn::Time, 1).isEmpty())
            return true;
        DialogService::information(&m_form, QStringLiteral("Список продуктов пуст!"));
        return false;
    }
    const StringGrid *grid =
        report == Report::Program ? m_form.training->TrenPlan : m_form.training->trenka;
    if (!grid->cell(TrainingRows::exerciseColumn, 1).isEmpty())
        return true;
    DialogService::information(&m_form, QStringLiteral("Список упражнений пуст!"));
    return false;
}

QStringList ReportShare::pageLines(Report report)
{
    const bool commentsOff = m_form.state().settings.sCheckBox9;
    const QString date = m_form.meals->sDateEdit1->text();
    switch (report) {
    case Report::Ration:
        return SharePage::rationLines(*m_form.meals->sg, m_form.state(), date,
                                      m_form.profile->waterLimitEdit->text());
    case Report::Program:
        return SharePage::programLines(*m_form.training->TrenPlan, commentsOff);
    case Report::Diary:
        break;
    }
    // The diary is handled after the switch, so every path through the function returns lines.
    return SharePage::diaryLines(*m_form.training->trenka, commentsOff, date);
}

// The result has three states: true when the copy is ready to send, false when the share goes on
// without a copy, and none when an error was shown and the share must end.
std::optional<bool> ReportShare::writeCsv(Report report, const QString &path)
{
    // An older report's copy must never go out with this one.
    QFile::remove(path);
    switch (report) {
    case Report::Ration: {
        bool tooLong = false;
        if (failed(m_form.exportRation(path, &tooLong)))
            return std::nullopt;
        // A ration reported as too long is not an error: the page is still shared, only without
        // its CSV.
        return !tooLong;
    }
    case Report::Program: {
        bool missing = false;
        const QString error = m_form.training->exports->copyProgram(path, &missing);
        // This is tested before the error text, so a missing program skips the copy without an
        // error message.
        if (missing)
            return false;
        if (failed(error))
            return std::nullopt;
        return true;
    }
    case Report::Diary:
        break;
    }
    if (failed(m_form.training->exports->exportTrenka(path)))
        return std::nullopt;
    return true;
}

// Both checks and reports: a non-empty text is shown to the user and gives true, so callers only
// have to return.
bool ReportShare::failed(const QString &error)
{
    if (error.isEmpty())
        return false;
    DialogService::error(&m_form, error);
    return true;
}

bool ReportShare::sent(const ServerUploads::Outcome &outcome)
{
    if (outcome.transfer.ok())
        return true;
    DialogService::error(&m_form, outcome.transfer.error);
    return false;
}

void ReportShare::share(Report report)
{
    // The running test comes first, so a repeated call shows no message about an empty list. Both
    // tests precede Running, so a refused share changes neither the buttons nor the sort option.
    if (m_running || !hasRows(report))
        return;
    Running running(*this);
    // The meals must be in order before pageLines() reads them.
    if (report == Report::Ration)
        running.sortEarlyToLate();

    const QString data = m_form.state().dataRoot + QStringLiteral("data/");
    TextFile::makeFolder(data);
    const QString page = data + QStringLiteral("share.htm");
    if (failed(TextFile::writeBytes(page, SharePage::bytes(pageLines(report)))))
        return;
    const ServerUploads::Outcome uploaded = m_form.SendFile2(page);
    if (!sent(uploaded))
        return;
    // The link exists only in the server's reply to the page upload, so the page has to go out
    // before anything can be copied.
    Edit1 = ServerReplies::sharePage(uploaded.reply);

    const QString csv = data + QStringLiteral("share.csv");
    const std::optional<bool> written = writeCsv(report, csv);
    if (!written)
        return;
    // False in written skips the upload and carries on; a failed upload ends the share with the
    // clipboard untouched.
    if (*written && !sent(m_form.SendFile3(csv)))
        return;

    QGuiApplication::clipboard()->setText(Edit1);
    // The user's sort option is given back before the question opens, not after it is answered.
    // The buttons stay disabled until share() returns.
    running.restoreOption();
    // A link that is not a page of the main server is still on the clipboard; only the offer to
    // open it is left out.
    if (!ServerReplies::isMainServerPage(Edit1,
                                         ServerEndpoints::base(ServerEndpoints::Server::Main)))
        return;
    const QString question =
        report == Report::Ration
            ? QStringLiteral("Ссылка скопирована в буфер обмена (CTRL+V для вставки).\nОткрыть "
                             "страницу в браузере?")
            : QStringLiteral("Ссылка скопирована в буфер обмена (CTRL+V для вставки). Открыть "
                             "страницу в браузере?");
    if (DialogService::okCancel(&m_form, question))
        ShellOpen::open(QUrl(Edit1, QUrl::StrictMode));
}
