#pragma once

#include "app/platform/HttpClient.h"
#include "updater/core/UpdaterMessages.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace updater {

/** What the updater's window works with; the program's own by default, tests set their own. */
struct Environment {
    QString programDir; // ends in "/"
    UpdaterMessages *messages = nullptr;
    std::optional<QByteArray> signer; // the only key a download may be signed with
    std::function<bool(const QString &program)> start;
    std::function<void()> quit;

    /** The folder and signer of the running updater file, the real start and end. */
    static Environment ofThisProgram(UpdaterMessages *messages);
};

/** The updater's one window: it replaces the main program in its folder and starts it. */
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(Environment environment, QWidget *parent = nullptr);
    ~TForm1() override;

    static QString failureText();
    /** The text shown after a successful swap. */
    static QString successText(const QString &site);

    void Button2Click();
    void Label3Click();

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QProgressBar *ProgressBar1;
    QPushButton *Button2;
    QTimer *Timer1;
    HttpClient *IdHTTP1;

    QString curVersion = QStringLiteral("0");
    QString curVersionText;
    QString newVersionText;
    QString newVersion;
    QString updateUrl;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void Timer1Timer();
    void IdHTTP1WorkBegin(qint64 size);
    void IdHTTP1Work(qint64 received);

    void readInstalledVersion();
    void showVersionFailure(const HttpClient::Result &result);
    void runDownload(const QString &fileName);
    void fail();
    bool message(UpdaterMessages::Kind kind, const QString &text);

    QString mainProgramPath() const;

    Environment m_env;
};

} // namespace updater
