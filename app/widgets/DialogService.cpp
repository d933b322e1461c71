/*
 * Sends the program's dialogs through ask(), which runs a real Qt dialog or, while a script is
 * active, records the request and hands out the next queued answer. The public methods pack their
 * arguments into a Request and unpack the Answer. Both modes look at the single Script behind
 * script(). Call startScript() before queue(), because it throws away earlier answers and records;
 * stopScript() clears them too and brings the real dialogs back.
 */
#include "app/widgets/DialogService.h"

#include "app/core/ProgramVersion.h"
#include "app/widgets/MessageIcons.h"

#include <QColorDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QQueue>
#include <QStyle>
#include <QTimer>

namespace {

// The state of a scripted run. A default-constructed one is inactive, which is why assigning
// Script() is enough to return to real dialogs.
struct Script {
    bool active = false;
    QQueue<DialogService::Answer> answers;
    QList<DialogService::Request> requests;
    std::function<void(const DialogService::Request &)> onUnexpected;
};

Script &script()
{
    // Built on the first call, so it does not depend on the order in which static objects are
    // initialised.
    static Script s;
    return s;
}

QString titleOr(const QString &title)
{
    return title.isEmpty() ? programName() : title;
}

// Shows the message kinds in a QMessageBox. Only the first button counts as accepted; the second,
// if there is one, has the reject role, so closing the box or pressing Escape gives false for a
// question.
DialogService::Answer showMessage(QWidget *parent, const DialogService::Request &r)
{
    using Kind = DialogService::Kind;
    QMessageBox box(parent);
    box.setWindowTitle(r.title);
    // Names of products, profiles and files and the servers' words are shown as they are.
    box.setTextFormat(Qt::PlainText);
    box.setText(r.text);
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (r.kind) {
    case Kind::Error:
        icon = QMessageBox::Critical;
        break;
    case Kind::OkCancel:
    case Kind::YesNo:
        icon = QMessageBox::Question;
        break;
    default:
        break;
    }
    // The style's pictures are small bitmaps; these are drawn for the box's screen.
    box.setIconPixmap(MessageIcons::picture(
        icon, box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box),
        box.devicePixelRatioF()));
    // value(0) yields an empty caption for an empty list, whereas at(1) below needs the size
    // check.
    QPushButton *accept = box.addButton(r.buttons.value(0), QMessageBox::AcceptRole);
    if (r.buttons.size() > 1)
        box.addButton(r.buttons.at(1), QMessageBox::RejectRole);
    box.setDefaultButton(accept);
    box.exec();
    return {box.clickedButton() == accept, {}};
}

// A scripted answer given from a modal loop of its own, as a real dialog runs one.
DialogService::Answer answerInLoop(const DialogService::Answer &scripted)
{
    QEventLoop loop;
    bool answered = false;
    // The zero timer fires only once loop.exec() processes events, so whileOpen runs inside the
    // modal loop. With the loop as its context, a timer that has not fired dies with it and cannot
    // touch these locals later.
    QTimer::singleShot(0, &loop, [&] {
        scripted.whileOpen();
        // QCoreApplication::exit() stops every running loop; a real dialog then closes unanswered.
        if (loop.isRunning()) {
            answered = true;
            loop.quit();
        }
    });
    loop.exec();
    // If the loop was stopped from elsewhere, answered is still false and the scripted answer
    // gives way to Cancel.
    DialogService::Answer given = answered ? scripted : DialogService::Answer::cancel();
    // The callback has had its turn; the caller gets only the result.
    given.whileOpen = {};
    return given;
}

} // namespace

DialogService::Answer DialogService::ask(QWidget *parent, const Request &request)
{
    Script &s = script();
    if (s.active) {
        // Recorded before an answer is looked for, so an unexpected request shows up in requests()
        // as well.
        s.requests.append(request);
        if (s.answers.isEmpty()) {
            if (s.onUnexpected)
                s.onUnexpected(request);
            return Answer::cancel();
        }
        // Taken off the queue before whileOpen runs: a dialog opened from inside it then gets the
        // next answer, not this one again.
        const Answer answer = s.answers.dequeue();
        return answer.whileOpen ? answerInLoop(answer) : answer;
    }
    // The patterns' letter classes would only clutter the filter's shown name.
    const QString filter = anyCaseFilter(request.filter);
    // A filter such as "(*)" has no letters in its patterns and comes back unchanged, so its
    // details need no hiding.
    const QFileDialog::Options options =
        filter == request.filter ? QFileDialog::Options() : QFileDialog::HideNameFilterDetails;
    switch (request.kind) {
    case Kind::OpenFile:
        // A cancelled file or folder dialog returns an empty path, so accepted can be true here:
        // the callers pass on the empty path either way.
        return {true, QFileDialog::getOpenFileName(parent, request.title, request.startPath, filter,
                                                   nullptr, options)};
    case Kind::SaveFile:
        return {true, QFileDialog::getSaveFileName(parent, request.title, request.startPath, filter,
                                                   nullptr, options)};
    case Kind::Folder:
        return {true, QFileDialog::getExistingDirectory(parent, request.title, request.startPath)};
    case Kind::Color: {
        // The request's text carries the initial colour by name, and the choice goes back as
        // "#rrggbb" in path, without alpha.
        const QColor chosen = QColorDialog::getColor(QColor(request.text), parent, request.title);
        return {chosen.isValid(), chosen.isValid() ? chosen.name() : QString()};
    }
    default:
        // Only the message kinds get here; print() calls ask() for Kind::Print only while
        // scripted.
        return showMessage(parent, request);
    }
}

// Copies the filter and replaces each letter of a pattern by a class of both cases: "Фото (*.png)"
// becomes "Фото (*.[pP][nN][gG])". Letters outside the parentheses stay as they are, and so do
// those already in a class, so a second pass changes nothing.
QString DialogService::anyCaseFilter(const QString &filter)
{
    QString result;
    // Only a guess to save reallocations; a replaced letter grows to four characters.
    result.reserve(filter.size() * 2);
    int depth = 0; // inside the parentheses that hold the patterns
    bool inClass = false;
    for (const QChar c : filter) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            depth = qMax(0, depth - 1);
        else if (depth > 0 && c == QLatin1Char('['))
            inClass = true;
        else if (c == QLatin1Char(']'))
            inClass = false;
        // Digits, dots, stars and the brackets themselves have no case, so both forms are equal
        // and they are copied as they are.
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        if (depth > 0 && !inClass && lower != upper)
            result += QLatin1Char('[') + lower + upper + QLatin1Char(']');
        else
            result += c;
    }
    return result;
}

void DialogService::information(QWidget *parent, const QString &text, const QString &title)
{
    ask(parent, {Kind::Information, titleOr(title), text, {QStringLiteral("ОК")}, {}, {}});
}

void DialogService::error(QWidget *parent, const QString &text, const QString &title)
{
    ask(parent, {Kind::Error, titleOr(title), text, {QStringLiteral("ОК")}, {}, {}});
}

bool DialogService::okCancel(QWidget *parent, const QString &text, const QString &title)
{
    return ask(parent, {Kind::OkCancel,
                        titleOr(title),
                        text,
                        {QStringLiteral("ОК"), QStringLiteral("Отмена")},
                        {},
                        {}})
        .accepted;
}

bool DialogService::yesNo(QWidget *parent, const QString &text, const QString &title)
{
    return ask(parent, {Kind::YesNo,
                        titleOr(title),
                        text,
                        {QStringLiteral("Да"), QStringLiteral("Нет")},
                        {},
                        {}})
        .accepted;
}

QString DialogService::openFile(QWidget *parent, const QString &title, const QString &startPath,
                                const QString &filter)
{
    const Answer a = ask(parent, {Kind::OpenFile, title, {}, {}, filter, startPath});
    return a.accepted ? a.path : QString();
}

QString DialogService::saveFile(QWidget *parent, const QString &title, const QString &startPath,
                                const QString &filter)
{
    const Answer a = ask(parent, {Kind::SaveFile, title, {}, {}, filter, startPath});
    return a.accepted ? a.path : QString();
}

QString DialogService::folder(QWidget *parent, const QString &title, const QString &startPath)
{
    const Answer a = ask(parent, {Kind::Folder, title, {}, {}, {}, startPath});
    return a.accepted ? a.path : QString();
}

QColor DialogService::color(QWidget *parent, const QColor &initial, const QString &title)
{
    // The colour travels as a name both ways, in text on the way in and in path on the way out.
    const Answer a = ask(parent, {Kind::Color, title, initial.name(), {}, {}, {}});
    return a.accepted ? QColor(a.path) : QColor();
}

bool DialogService::print(QWidget *parent, QPrinter &printer, const QString &title)
{
    // The real dialog works on the printer itself, so it cannot go through ask().
    if (!scripted()) {
        QPrintDialog dialog(&printer, parent);
        if (!title.isEmpty())
            dialog.setWindowTitle(title);
        return dialog.exec() == QDialog::Accepted;
    }
    const Answer a = ask(parent, {Kind::Print, title, {}, {}, {}, {}});
    // An accepted answer without a path leaves the printer's output settings untouched.
    if (a.accepted && !a.path.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(a.path);
    }
    return a.accepted;
}

void DialogService::startScript(std::function<void(const Request &)> onUnexpected)
{
    Script &s = script();
    // Replaces the whole state, so answers and requests left by a previous script cannot leak into
    // this one.
    s = Script();
    s.active = true;
    s.onUnexpected = std::move(onUnexpected);
}

void DialogService::stopScript()
{
    script() = Script();
}

bool DialogService::scripted()
{
    return script().active;
}

void DialogService::queue(const Answer &answer)
{
    // Answers are given out in the order they were queued, one for each request.
    script().answers.enqueue(answer);
}

QList<DialogService::Request> DialogService::requests()
{
    return script().requests;
}

qsizetype DialogService::pendingAnswers()
{
    // Above zero at the end of a test, it tells that fewer dialogs were asked for than expected.
    return script().answers.size();
}
