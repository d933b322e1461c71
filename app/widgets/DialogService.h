#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

/**
 * Every question and message of the program goes through here. In a test the service is
 * scripted: answers are queued, every request is recorded, and a request with no queued
 * answer is reported as unexpected instead of blocking.
 */
class DialogService
{
public:
    enum class Kind {
        Information,
        Error,
        OkCancel,
        YesNo,
        OpenFile,
        SaveFile,
        Folder,
        Color,
        Print
    };

    struct Request {
        Kind kind;
        QString title;
        QString text;
        QStringList buttons;
        QString filter;
        QString startPath;
    };

    struct Answer {
        bool accepted = true;
        QString path;
        /** Runs inside the dialog's own modal loop before the answer is given. */
        std::function<void()> whileOpen = {};
        static Answer ok() { return {true, {}}; }
        static Answer cancel() { return {false, {}}; }
        static Answer file(const QString &path) { return {true, path}; }
        /** A chosen colour as a colour name ("#rrggbb"), carried in path. */
        static Answer color(const QString &name) { return {true, name}; }
        /** The print dialog accepted with "print to file": a PDF at path. */
        static Answer printToFile(const QString &path) { return {true, path}; }
        /**
         * The dialog waits in a real modal loop, in which what runs (a take-over, the session's
         * end), then gives answer. When the program is told to end meanwhile, the loop stops and
         * the dialog closes with no button pressed, as a real one does: then it is Cancel.
         */
        static Answer afterLoop(std::function<void()> what, Answer answer = cancel())
        {
            answer.whileOpen = std::move(what);
            return answer;
        }
    };

    static void information(QWidget *parent, const QString &text, const QString &title = {});
    static void error(QWidget *parent, const QString &text, const QString &title = {});
    /** OK and Cancel; true for OK. */
    static bool okCancel(QWidget *parent, const QString &text, const QString &title = {});
    /** Yes and No; true for Yes. */
    static bool yesNo(QWidget *parent, const QString &text, const QString &title = {});
    /** The chosen path, empty when cancelled. */
    static QString openFile(QWidget *parent, const QString &title, const QString &startPath,
                            const QString &filter);
    static QString saveFile(QWidget *parent, const QString &title, const QString &startPath,
                            const QString &filter);
    static QString folder(QWidget *parent, const QString &title, const QString &startPath);
    /** The chosen colour, invalid when cancelled; the request's text is the initial colour. */
    static QColor color(QWidget *parent, const QColor &initial, const QString &title = {});
    /**
     * The print dialog on printer; true when the user prints. A scripted answer with a path
     * sets the printer to write that PDF file.
     */
    static bool print(QWidget *parent, QPrinter &printer, const QString &title = {});

    /**
     * A file filter ("Фото (*.png *.jpg);;Все файлы (*)") whose patterns match any letter case
     * ("*.[pP][nN][gG]"), as the Windows dialogs matched them; the desktop's dialog may not.
     */
    static QString anyCaseFilter(const QString &filter);

    // Scripting, for tests.
    static void startScript(std::function<void(const Request &)> onUnexpected);
    static void stopScript();
    static bool scripted();
    static void queue(const Answer &answer);
    static QList<Request> requests();
    static qsizetype pendingAnswers();

private:
    static Answer ask(QWidget *parent, const Request &request);
};
