#pragma once

#include <QString>
#include <QStringList>

#include <memory>

/** The updater's message boxes. */
class UpdaterMessages
{
public:
    enum class Kind {
        Information, // OK
        Error,       // OK
        Question,    // OK and Cancel
    };

    virtual ~UpdaterMessages() = default;
    /** Shows the text; true when the answer is OK. */
    virtual bool show(Kind kind, const QString &text) = 0;

    /**
     * The scripted boxes when the environment variable UPDATE_DORV_SCRIPT names a file,
     * otherwise nothing.
     */
    static std::unique_ptr<UpdaterMessages> scriptFromEnvironment();
};

/**
 * Boxes answered from a script file, one line per box ("OK" or "Cancel"; none left: Cancel).
 * Each text is appended to the script's name + ".log", one box a line, line breaks as "\n".
 */
class ScriptedMessages : public UpdaterMessages
{
public:
    explicit ScriptedMessages(const QString &scriptPath);
    bool show(Kind kind, const QString &text) override;

    /** The log line of a box text. */
    static QByteArray logLine(const QString &text);

private:
    QString m_logPath;
    QStringList m_answers;
};
