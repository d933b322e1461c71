/*
 * Answers the updater's boxes from a script file and logs their texts, so it can run with nobody
 * at the screen. scriptFromEnvironment returns null when no script file is named, and main then
 * uses real boxes.
 */
#include "updater/core/UpdaterMessages.h"

#include <QFile>
#include <QFileInfo>

std::unique_ptr<UpdaterMessages> UpdaterMessages::scriptFromEnvironment()
{
    const QString path = qEnvironmentVariable("UPDATE_DORV_SCRIPT");
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    return std::make_unique<ScriptedMessages>(path);
}

ScriptedMessages::ScriptedMessages(const QString &scriptPath)
    : m_logPath(scriptPath + QStringLiteral(".log"))
{
    QFile script(scriptPath);
    if (script.open(QIODevice::ReadOnly))
        m_answers = QString::fromUtf8(script.readAll()).split(u'\n');
    // Trimming also drops the "\r" of Windows line ends, which would keep "OK" from matching.
    for (QString &answer : m_answers)
        answer = answer.trimmed();
}

QByteArray ScriptedMessages::logLine(const QString &text)
{
    QString line = text;
    // The pair is replaced first; otherwise one "\r\n" would be logged as two breaks.
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    line.replace(u'\r', QStringLiteral("\\n"));
    line.replace(u'\n', QStringLiteral("\\n"));
    return line.toUtf8() + '\n';
}

bool ScriptedMessages::show(Kind, const QString &text)
{
    // Appended at once: a test reads the log while the updater still runs.
    QFile log(m_logPath);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(logLine(text));
    log.close();
    // Each box uses up one line, so the script must follow the order of the boxes.
    const QString answer = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
    return answer.compare(u"OK", Qt::CaseInsensitive) == 0;
}
