// The products tab's favourites, its find box and the exchange of the user base.
#include "nutrition/ProductsPage.h"

#include "app/core/AppState.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/Named.h"
#include "app/widgets/ShellOpen.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/Favourites.h"
#include "nutrition/NewProductPanel.h"
#include "nutrition/core/BaseFind.h"
#include "nutrition/core/UserBaseImport.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Serves both as the hint shown in sedit5 and as the text sEdit5Enter compares with, so the two
// cannot drift apart.
const QString findPlaceholder = QStringLiteral("Найти...");

// Entering the find box empties the placeholder text.
class FindBoxFocus : public QObject
{
public:
    FindBoxFocus(ProductsPage *page, QObject *parent)
        : QObject(parent)
        , m_page(page)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_page->sEdit5Enter();
        // The event is only observed: the base filter returns false, so the line edit still
        // handles its own focus change.
        return QObject::eventFilter(watched, event);
    }

private:
    // Not owned. The filter is a child of sedit5 and sedit5 a child of the page, so the filter
    // does not outlast the page's widgets.
    ProductsPage *m_page;
};

// The two-argument arg() fills both places in one pass, so a path that itself contains "%2" is not
// mistaken for the place of the reason.
QString readError(const QString &path, const QString &reason)
{
    return QStringLiteral("Не удалось прочитать файл %1: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

// N47, N56, newProduct and both layouts must exist before this runs, because they are used here
// without a check.
void ProductsPage::setupTools()
{
    connect(N47, &QAction::triggered, this, &ProductsPage::N47Click);
    connect(N56, &QAction::triggered, this, &ProductsPage::N56Click);

    sedit5 = named(new QLineEdit(this), "sedit5");
    sedit5->setPlaceholderText(findPlaceholder);
    sedit5->installEventFilter(new FindBoxFocus(this, sedit5));
    connect(sedit5, &QLineEdit::textChanged, this, &ProductsPage::sEdit5Change);
    connect(sedit5, &QLineEdit::returnPressed, this, &ProductsPage::sBitBtn2Click);
    sBitBtn2 = named(new QPushButton(QStringLiteral("Искать далее (Enter)"), this), "sBitBtn2");
    connect(sBitBtn2, &QPushButton::clicked, this, &ProductsPage::sBitBtn2Click);
    auto *findRow = new QHBoxLayout;
    findRow->addWidget(sedit5, 1);
    findRow->addWidget(sBitBtn2);
    // The check box belongs to the new-product panel but is laid out beside the find box;
    // sEdit5Change keeps reading it through newProduct, so the pointer there has to stay valid.
    findRow->addWidget(newProduct->sCheckBox1);
    findRow->addStretch(1);
    m_generalLayout->insertLayout(0, findRow);

    sBitBtn24 =
        named(new QPushButton(QStringLiteral("Импортировать базу продуктов"), this), "sBitBtn24");
    sBitBtn23 =
        named(new QPushButton(QStringLiteral("Экспортировать базу продуктов"), this), "sBitBtn23");
    L1 = named(new QAction(QStringLiteral("Импортировать базу"), this), "L1");
    N13 = named(new QAction(QStringLiteral("Экспортировать базу"), this), "N13");
    // The hidden actions trigger the same slots as the two buttons, so a change to L1Click or
    // N13Click affects both ways in.
    for (QAction *action : {L1, N13})
        action->setVisible(false);
    connect(sBitBtn24, &QPushButton::clicked, this, &ProductsPage::L1Click);
    connect(L1, &QAction::triggered, this, &ProductsPage::L1Click);
    connect(sBitBtn23, &QPushButton::clicked, this, &ProductsPage::N13Click);
    connect(N13, &QAction::triggered, this, &ProductsPage::N13Click);

    // Applies the display filter again after an addition, so that the new row is shown or hidden
    // like the others.
    connect(newProduct, &NewProductPanel::productAdded, this, &ProductsPage::BaseDisplayChange);
    auto *exchange = new QVBoxLayout;
    exchange->addStretch(1);
    exchange->addWidget(sBitBtn24);
    exchange->addWidget(sBitBtn23);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(newProduct, 1);
    bottom->addLayout(exchange);
    m_userLayout->addLayout(bottom);
}

// ---- Favourites -------------------------------------------------------------------------

void ProductsPage::addCurrentFavourite(const StringGrid *grid)
{
    // Column 0 of the current row is what gets added; currentRow() already counts the header row,
    // so no shift is needed here.
    Favourites::add(this, state(), grid->cell(0, grid->currentRow()));
}

void ProductsPage::N47Click()
{
    addCurrentFavourite(StringGrid1);
}

void ProductsPage::N56Click()
{
    addCurrentFavourite(StringGrid4);
}

// ---- Find in the general base -----------------------------------------------------------

void ProductsPage::sEdit5Enter()
{
    if (sedit5->text() == findPlaceholder)
        sedit5->clear();
}

// Runs on every change of the text and again from sBitBtn2Click. The hit number lives in the
// program's state, and typing does not reset it here: the search receives the old number and its
// answer replaces it.
void ProductsPage::sEdit5Change()
{
    AppState &s = state();
    const BaseFind::Hit hit = BaseFind::find(*StringGrid1, sedit5->text(),
                                             newProduct->sCheckBox1->isChecked(), s.findHitIndex);
    s.findHitIndex = hit.nextIndex;
    // Row 0 is the header, so a hit outside 1 to RowCount() - 1 is no product; the current row and
    // the scroll position then stay as they were.
    if (hit.row < 1 || hit.row >= StringGrid1->RowCount())
        return;
    StringGrid1->setCurrent(0, hit.row);
    // The grid counts the header row and the view's model does not: a hit in grid row 5 is model
    // row 4.
    StringGrid1View->scrollTo(StringGrid1View->model()->index(hit.row - 1, 0),
                              QAbstractItemView::PositionAtTop);
}

void ProductsPage::sBitBtn2Click()
{
    // Moves to the next hit by raising the number before the same search runs: with 0 stored, the
    // search is asked for hit 1.
    ++state().findHitIndex;
    sEdit5Change();
}

// ---- Import and export of the user base -------------------------------------------------

void ProductsPage::L1Click()
{
    const QString path =
        DialogService::openFile(this, QStringLiteral("Импортировать базу"), QString(),
                                QStringLiteral("Файлы базы программы (*.csv)"));
    if (path.isEmpty())
        return;
    AppState &s = state();
    // The base the import adds to was never read: the file it would replace stays.
    if (s.unreadFiles.contains(s.dataRoot + QStringLiteral("userbase.csv"))) {
        DialogService::error(this, UnreadFiles::notSavedMessage(QStringLiteral("userbase.csv")));
        return;
    }
    // The refill below would drop the unsaved edits.
    if (s.userBaseModified && !sBitBtn6Click())
        return;
    QString error;
    const std::optional<QStringList> lines = TextFile::loadReadOnly(path, 1, &error);
    if (!lines) {
        DialogService::error(this, error);
        return;
    }
    // Merging works on a separate result; the lists in the state stay untouched until the file has
    // been written, so an error there leaves the loaded base as it was.
    UserBaseImport::Result result = UserBaseImport::merge(s.userBaseLines, *lines, s.recipeNames);
    // The grid changes only with the file, so the two never part.
    error = TextFile::writeLines(s.dataRoot + QStringLiteral("userbase.csv"), result.lines);
    if (!error.isEmpty()) {
        DialogService::error(this, error);
        return;
    }
    // Only lines, kept and names are moved out; rows, added and skipped are still read below.
    s.userBaseLines = std::move(result.lines);
    s.userBaseKept = std::move(result.kept);
    s.userBaseNames = std::move(result.names);
    StringGrid4->setDataRows(result.rows);
    QString message = QStringLiteral("База пополнена на %1 записей.").arg(result.added);
    if (result.skipped > 0)
        message += QStringLiteral("\nПропущено строк: %1").arg(result.skipped);
    DialogService::information(this, message);
}

void ProductsPage::N13Click()
{
    AppState &s = state();
    // The export copies the file and not the grid, so pending edits have to reach the file first;
    // if they cannot be saved, nothing is exported.
    if (s.userBaseModified && !sBitBtn6Click())
        return;
    const QString source = s.dataRoot + QStringLiteral("userbase.csv");
    // Without a saved base there is nothing to copy, and the method ends before asking for a
    // target.
    if (!QFileInfo::exists(source))
        return;
    QString path = DialogService::saveFile(this, QStringLiteral("Экспортировать базу"),
                                           QStringLiteral("userbase.csv"),
                                           QStringLiteral("Excel CSV (*.csv);;TXT (*.txt)"));
    if (path.isEmpty())
        return;
    // A name without a suffix gets one, "base" becoming "base.csv", while "base.txt" is kept. This
    // comes before the comparison below, which needs the final name.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    // A copy onto itself would only risk the base.
    if (QFileInfo(path).canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        return;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        DialogService::error(this, readError(source, file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    // readAll() reports no failure by itself and may return only part of the data; without this
    // check a truncated base could be exported as complete.
    if (file.error() != QFileDevice::NoError) {
        DialogService::error(this, readError(source, file.errorString()));
        return;
    }
    // The content is passed on as raw bytes, without decoding, so its encoding and line ends are
    // not converted here.
    const QString error = TextFile::writeBytes(path, bytes);
    if (!error.isEmpty()) {
        DialogService::error(this, error);
        return;
    }
    if (DialogService::okCancel(this, QStringLiteral("Экспорт завершен, открыть файл?")))
        ShellOpen::openFile(path);
}

// ---- "Добавить новый продукт" -----------------------------------------------------------

void ProductsPage::sBitBtn7Click()
{
    // The tab is brought to the front before the focus is set, so that Edit5 is visible when it
    // receives it. Without m_pages only the focus is set.
    if (m_pages)
        m_pages->setCurrentWidget(this);
    newProduct->Edit5->setFocus();
}
