/*
 * Builds the same row of five buttons under the program grid and under the diary grid, and carries
 * out export, import, forum copy and printing for both. The two sets of handlers share their
 * helpers and differ mainly in the grid they work on. An export asks for a path, saves the
 * training, writes the file and offers to open it; an import replaces all rows of a grid,
 * renumbers them and saves. Errors travel as strings, empty for success, and are shown by the
 * click handlers or by the helpers they call. The page's grids and its TrainingEdits, with both
 * popup menus, must exist before the constructor runs.
 */
#include "fitness/TrainingExports.h"

#include "app/core/AppState.h"
#include "app/core/ProgramVersion.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/ServerEndpoints.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GridPrint.h"
#include "app/widgets/Named.h"
#include "app/widgets/ShellOpen.h"
#include "app/widgets/StandardIcons.h"
#include "app/widgets/StringGridView.h"
#include "app/widgets/TimedHint.h"
#include "fitness/TrainingEdits.h"
#include "fitness/TrainingPage.h"
#include "fitness/core/TrainingExchange.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

namespace {

const QString exportHint = QStringLiteral("Экспортировать в Excel (*.csv)");
const QString importHint = QStringLiteral("Импортировать из Excel (*.csv)");
const QString forumHint = QStringLiteral("Копировать для форума [bbcode]");
const QString forumItem = QStringLiteral("Копировать для форума");
const QString shareHint = QStringLiteral("Выложить тренировку и получить ссылку");

// The button is parented to the layout's widget, so the foot must already belong to a page's
// layout. SP_CustomBase stands for no standard icon here.
QPushButton *footButton(QHBoxLayout *foot, const char *name, const QString &text,
                        const QString &hint, QStyle::StandardPixmap icon)
{
    auto *button = named(new QPushButton(text, foot->parentWidget()), name);
    button->setToolTip(hint);
    // An auto-default button inside a dialog would be pressed by Enter; this one reacts only to
    // its own click or key.
    button->setAutoDefault(false);
    if (icon != QStyle::SP_CustomBase)
        button->setIcon(standardIcon(button, icon));
    foot->addWidget(button);
    return button;
}

} // namespace

TrainingExports::TrainingExports(AppState &state, TrainingPage *page, QHBoxLayout *programFoot,
                                 QHBoxLayout *diaryFoot)
    : QObject(page)
    , m_state(state)
    , m_page(page)
{
    // The foot is recognised by its pointer, so the two layouts must be different objects;
    // otherwise one set of members would stay null and the connects below would fail.
    for (QHBoxLayout *foot : {programFoot, diaryFoot}) {
        const bool diary = foot == diaryFoot;
        QPushButton *exporter =
            footButton(foot, diary ? "sBitBtn68" : "sBitBtn52", QStringLiteral("Экспорт"),
                       exportHint, QStyle::SP_DialogSaveButton);
        QPushButton *importer =
            footButton(foot, diary ? "sBitBtn69" : "sBitBtn56", QStringLiteral("Импорт"),
                       importHint, QStyle::SP_DialogOpenButton);
        QPushButton *forum =
            footButton(foot, diary ? "sBitBtn64" : "sBitBtn22", QStringLiteral("Для форума"),
                       forumHint, QStyle::SP_CustomBase);
        QPushButton *print =
            footButton(foot, diary ? "sBitBtn66" : "sBitBtn19", QStringLiteral("Печать"),
                       QStringLiteral("Печать"), QStyle::SP_CustomBase);
        QPushButton *share = footButton(foot, diary ? "sBitBtn65" : "sBitBtn21", QString(),
                                        shareHint, QStyle::SP_CustomBase);
        // The share button carries no text, so its hint doubles as the name that screen readers
        // announce.
        share->setIcon(QIcon(QStringLiteral(":/images/share.png")));
        share->setAccessibleName(shareHint);
        // The stretch takes the spare width and keeps the buttons packed at the start of the row.
        foot->addStretch(1);
        if (diary) {
            sBitBtn68 = exporter;
            sBitBtn69 = importer;
            sBitBtn64 = forum;
            sBitBtn66 = print;
            sBitBtn65 = share;
        } else {
            sBitBtn52 = exporter;
            sBitBtn56 = importer;
            sBitBtn22 = forum;
            sBitBtn19 = print;
            sBitBtn21 = share;
        }
    }
    connect(sBitBtn52, &QPushButton::clicked, this, &TrainingExports::sBitBtn52Click);
    connect(sBitBtn56, &QPushButton::clicked, this, &TrainingExports::sBitBtn56Click);
    connect(sBitBtn22, &QPushButton::clicked, this, &TrainingExports::sBitBtn22Click);
    connect(sBitBtn19, &QPushButton::clicked, this, &TrainingExports::sBitBtn19Click);
    connect(sBitBtn68, &QPushButton::clicked, this, &TrainingExports::sBitBtn68Click);
    connect(sBitBtn69, &QPushButton::clicked, this, &TrainingExports::sBitBtn69Click);
    connect(sBitBtn64, &QPushButton::clicked, this, &TrainingExports::sBitBtn64Click);
    connect(sBitBtn66, &QPushButton::clicked, this, &TrainingExports::sBitBtn66Click);

    // The menus belong to TrainingEdits, so the page has to create its edits before this object.
    // In the program menu the item goes in just before N50, in the diary menu it goes to the end.
    TrainingEdits *edits = page->edits;
    N46 = named(new QAction(forumItem, edits->PopupMenu4), "N46");
    edits->PopupMenu4->insertAction(edits->N50, N46);
    connect(N46, &QAction::triggered, this, &TrainingExports::sBitBtn22Click);
    MenuItem11 = named(new QAction(forumItem, edits->PopupMenu9), "MenuItem11");
    edits->PopupMenu9->addAction(MenuItem11);
    connect(MenuItem11, &QAction::triggered, this, &TrainingExports::sBitBtn64Click);
}

// Writes the rows as they stand in the grid, without saving the day or showing a message; both are
// left to the caller.
QString TrainingExports::exportTrenka(const QString &path) const
{
    return TextFile::writeExportLines(path, TrainingExchange::diaryCsvLines(*m_page->trenka),
                                      m_state.settings.exportEncoding);
}

QString TrainingExports::askExportPath() const
{
    QString path = DialogService::saveFile(m_page, QString(), QString(),
                                           QStringLiteral("Excel CSV (*.csv);;TXT (*.txt)"));
    // A bare "day" becomes "day.csv", while "day.txt" keeps its suffix. The path is tested first
    // so that a cancelled dialog stays an empty string and does not turn into ".csv".
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    return path;
}

bool TrainingExports::askImportLines(QStringList &lines) const
{
    const QString path = DialogService::openFile(m_page, QString(), QString(),
                                                 QStringLiteral("Файлы базы программы (*.csv)"));
    if (path.isEmpty())
        return false;
    QString error;
    // The caller's list is written only after a successful read, so a failure leaves it as it was.
    std::optional<QStringList> read =
        TextFile::loadReadOnly(path, m_state.settings.readCodePage, &error);
    if (!read) {
        DialogService::error(m_page, error);
        return false;
    }
    lines = std::move(*read);
    return true;
}

bool TrainingExports::programNamed() const
{
    // Only an empty box is refused here; whether the name makes a usable file name is decided
    // where the path is built.
    if (!m_page->sComboBox7->currentText().isEmpty())
        return true;
    showTimedHint(m_page->sComboBox7, QStringLiteral("Введите название тренировки"));
    return false;
}

bool TrainingExports::saved() const
{
    // savetrenka writes the program and the shown day together, so the message may concern either
    // of them, or both on separate lines.
    const QString error = m_page->savetrenka();
    if (error.isEmpty())
        return true;
    DialogService::error(m_page, error);
    return false;
}

void TrainingExports::offerToOpen(const QString &path) const
{
    if (DialogService::okCancel(m_page, QStringLiteral("Экспорт завершен, открыть файл?")))
        ShellOpen::openFile(path);
}

void TrainingExports::sBitBtn52Click()
{
    if (!programNamed())
        return;
    // The path is asked before the save, so cancelling the dialog writes nothing. The save has to
    // come before the copy, because copyProgram reads the file on disk and not the grid.
    const QString path = askExportPath();
    if (path.isEmpty() || !saved())
        return;
    const QString error = copyProgram(path);
    if (!error.isEmpty()) {
        DialogService::error(m_page, error);
        return;
    }
    offerToOpen(path);
}

QString TrainingExports::copyProgram(const QString &path, bool *missing) const
{
    // Only the profile's folder is searched, so a built-in program without a copy there counts as
    // missing. The path is also empty when no profile is open.
    const QString source = m_page->programPath(m_page->sComboBox7->currentText(), false);
    if (missing)
        *missing = source.isEmpty();
    QFile file(source);
    if (source.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QStringLiteral("Не удалось прочитать файл программы тренировок %1")
            .arg(QDir::toNativeSeparators(source));
    // The program's own file, byte for byte, whatever the export encoding.
    return TextFile::writeBytes(path, file.readAll());
}

void TrainingExports::sBitBtn68Click()
{
    const QString path = askExportPath();
    // The save brings the day file up to date, but the CSV itself is made from the grid. No
    // program name is needed for a diary.
    if (path.isEmpty() || !saved())
        return;
    const QString error = exportTrenka(path);
    if (!error.isEmpty()) {
        DialogService::error(m_page, error);
        return;
    }
    offerToOpen(path);
}

void TrainingExports::sBitBtn56Click()
{
    // The name is checked before a file is chosen, because savetrenka skips a program without a
    // name and the imported rows would not be stored.
    if (!programNamed())
        return;
    QStringList lines;
    if (!askImportLines(lines))
        return;
    // The imported rows replace the whole program and are not appended. The numbers are set before
    // the save so that the file gets the renumbered rows.
    m_page->TrenPlan->setDataRows(TrainingExchange::importRows(lines));
    m_page->peresch5();
    // The result can be dropped, since a failure has already been shown and no step follows.
    saved();
}

void TrainingExports::sBitBtn69Click()
{
    QStringList lines;
    if (!askImportLines(lines))
        return;
    // As for the program, the old rows are replaced; the program, times, mood and notes of the day
    // are not touched.
    m_page->trenka->setDataRows(TrainingExchange::importRows(lines));
    m_page->peresch6();
    saved();
}

void TrainingExports::copyForumText(const StringGrid &grid, bool diary) const
{
    const QString siteRoot =
        ServerEndpoints::url(ServerEndpoints::Endpoint::SiteRoot).toString(QUrl::FullyEncoded);
    const QString text = TrainingExchange::forumText(
        grid, diary ? TrainingExchange::Grid::Diary : TrainingExchange::Grid::Program,
        m_state.settings.sCheckBox9, siteRoot, programVersion());
    // An empty text means there is nothing to copy, and the clipboard keeps what it held.
    if (text.isEmpty()) {
        DialogService::information(m_page, QStringLiteral("Список упражнений пуст!"));
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    DialogService::information(
        m_page, diary ? QStringLiteral("Тренировка скопирована в буфер обмена, теперь ее можно "
                                       "вставить в сообщение на форуме.")
                      : QStringLiteral("Тренировка скопирована в буфер обмена (CTRL+V для "
                                       "вставки)."));
}

void TrainingExports::sBitBtn22Click()
{
    copyForumText(*m_page->TrenPlan, false);
}

void TrainingExports::sBitBtn64Click()
{
    copyForumText(*m_page->trenka, true);
}

void TrainingExports::sBitBtn19Click()
{
    // The view's font is passed along because the grid holds only the cell texts.
    printGridWithDialog(m_page, *m_page->TrenPlan, m_page->TrenPlanView->font());
}

void TrainingExports::sBitBtn66Click()
{
    printGridWithDialog(m_page, *m_page->trenka, m_page->trenkaView->font());
}
