/*
 * Carries comment text from the popup into the program. install() ties two edit codes to setters
 * that read the popup's edit, and the meals button opens that popup with the current comment. A
 * day comment goes through the shared state, while a statistics comment is written straight into
 * the file of its row's day. Both setters finish a successful change with C1Click() and
 * savetrenka().
 */
#include "shell/CommentEdits.h"

#include "app/TForm19.h"
#include "app/core/AppState.h"
#include "app/core/Fields.h"
#include "app/core/FileNames.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/DayFile.h"
#include "app/widgets/DialogService.h"
#include "nutrition/MealsPage.h"
#include "nutrition/StatisticsPage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

// The Program, its main form and the meals page must exist by now, as the button is connected
// here.
void CommentEdits::install(TForm19 *textPopup)
{
    textPopup->setHandler(EditCode::DayComment, [textPopup](const EditContext &) {
        setDayComment(textPopup->sEdit1->text());
        return true;
    });
    textPopup->setHandler(EditCode::StatisticsComment, [textPopup](const EditContext &context) {
        setStatisticsComment(context, textPopup->sEdit1->text());
        return true;
    });
    TForm1 *form1 = Program::instance()->form1();
    QObject::connect(form1->meals->sBitBtn85, &QPushButton::clicked, form1, &sBitBtn85Click);
}

void CommentEdits::sBitBtn85Click()
{
    TForm1 *form1 = Program::instance()->form1();
    form1->editContext = EditContext(EditCode::DayComment);
    Program::instance()->forms().form19->openModal(form1->editContext, form1->state().dayComment,
                                                   QCursor::pos());
}

void CommentEdits::setDayComment(const QString &text)
{
    TForm1 *form1 = Program::instance()->form1();
    const QString comment = toLine(text);
    form1->state().dayComment = comment;
    form1->C1Click();
    form1->meals->showDayComment(comment);
    form1->savetrenka();
}

bool CommentEdits::setStatisticsComment(const EditContext &context, const QString &text)
{
    const int r = context.targetRow();
    // Row 0 is refused too; comments start at row 1.
    if (!context.grid || r < 1)
        return false;
    const QString date = context.grid->cell(0, r);
    // Only a day row names a day file.
    if (!isSafeFileName(date))
        return false;
    TForm1 *form1 = Program::instance()->form1();
    const QString path = form1->profileDir() + date + QStringLiteral(".txt");
    AppState &state = form1->state();
    // The shown day's view may have failed to read it: then it stays as it is.
    if (state.unreadFiles.contains(path)) {
        DialogService::error(form1, UnreadFiles::notSavedMessage(QFileInfo(path).fileName()));
        return false;
    }
    QString message;
    // Lines without a message go on. A message is shown, and the edit still goes on if there are
    // lines and the path has not been entered in unreadFiles.
    std::optional<QStringList> lines =
        state.unreadFiles.peek(path, state.codePageMode, &message, {DayFile::maxFileBytes, {}});
    // No lines and no message is taken as a missing file.
    if (!lines && message.isEmpty())
        message = QStringLiteral("Файл %1 не найден.").arg(QDir::toNativeSeparators(path));
    if (!message.isEmpty())
        DialogService::error(form1, message);
    if (!lines || state.unreadFiles.contains(path))
        return false;
    const QString comment = toLine(text);
    if (lines->isEmpty())
        lines->append(comment);
    else
        (*lines)[0] = comment;
    if (const QString error = TextFile::writeLines(path, *lines); !error.isEmpty()) {
        DialogService::error(form1, error);
        return false;
    }
    // The cell changes after the write has succeeded, so the grid does not show a comment the file
    // lacks.
    context.grid->setCell(StatisticsPage::commentColumn, r, comment);
    // The written file may be the shown day's, so that day is read again before the calls below
    // work on the state.
    if (!state.dayFile.isEmpty())
        form1->loaddata(state.dayFile);
    form1->C1Click();
    form1->savetrenka();
    return true;
}
