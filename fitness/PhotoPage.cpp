/*
 * Runs the photo list of a profile and the one or two previews beside it. A photo is a file in the
 * profile's photo folder plus a grid row holding its name and comment; paths are put together from
 * photoFolder() and that name. Mouse events on the list reach gridMouseEvent through eventFilter
 * and become selection, popups, deletion, row dragging or, on release, a preview. Text typed in
 * the popup returns through the handlers that installPopups registers, so it has to run before a
 * name or comment is clicked. currentPhotoPath, comparePhotoPath and shownPhotoName link list and
 * previews and have to change together.
 */
#include "fitness/PhotoPage.h"

#include "app/EditContext.h"
#include "app/MainActions.h"
#include "app/TForm19.h"
#include "app/core/AppState.h"
#include "app/core/Clock.h"
#include "app/core/Fields.h"
#include "app/core/GridHelpers.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GridDelegate.h"
#include "app/widgets/Named.h"
#include "app/widgets/ShellOpen.h"
#include "app/widgets/StringGridView.h"
#include "fitness/PhotoImage.h"
#include "fitness/core/PhotoList.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <utility>

using namespace PhotoList;

namespace {

// The second entry admits any file, so a chosen source need not be a picture; PhotoImage then
// simply shows nothing.
const QString photoFilter()
{
    return QStringLiteral("Фото (*.png *.jpg *.jpeg);;Все файлы (*)");
}

// Every name in the folder, folders too: a new photo may take none of them.
QStringList folderEntries(const QString &folder, QDir::Filters filters)
{
    // QDir leaves out hidden files and, on Unix, broken links unless Hidden and System are given;
    // their names would then look free although a copy or rename would collide with them.
    return QDir(folder).entryList(filters | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

// The order of the setup calls matters: setupMenu hangs its menu and actions on the view that
// setupGrid creates, and the splitter below takes both that view and the panel from setupPreview.
PhotoPage::PhotoPage(MainActions &main, QWidget *parent)
    : QWidget(parent)
    , m_main(main)
{
    setObjectName(QStringLiteral("PhotoPage"));
    sDateEdit3 = named(new DateEdit(this), "sDateEdit3");
    sBitBtn15 = named(new QPushButton(QStringLiteral("Добавить фото"), this), "sBitBtn15");
    sBitBtn15->setAutoDefault(false);
    connect(sBitBtn15, &QPushButton::clicked, this, &PhotoPage::sBitBtn15Click);
    sBitBtn25 = named(new QPushButton(QStringLiteral("Экран 1/2"), this), "sBitBtn25");
    sBitBtn25->setToolTip(QStringLiteral("Экран пополам"));
    sBitBtn25->setAutoDefault(false);
    connect(sBitBtn25, &QPushButton::clicked, this, &PhotoPage::sBitBtn25Click);
    setupGrid();
    setupMenu();
    setupPreview();

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Дата фото:"), this));
    top->addWidget(sDateEdit3);
    top->addSpacing(12);
    top->addWidget(sBitBtn15);
    top->addWidget(sBitBtn25);
    top->addStretch(1);
    auto *splitter = named(new QSplitter(Qt::Horizontal, this), "photoSplitter");
    splitter->addWidget(StringGrid7View);
    splitter->addWidget(sPanel15);
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(1, 1);
    // The list is as wide as its columns, also when they are fitted to the font later on.
    const auto showColumns = [this, splitter] {
        // Adds the scroll bar and both frame edges to the column widths, so a vertical bar does
        // not cover the last column. The widths set in setupGrid alone come to 12 + 22 + 102 + 60
        // = 196.
        int listWidth = StringGrid7View->verticalScrollBar()->sizeHint().width() +
                        2 * StringGrid7View->frameWidth();
        for (int col = 0; col < PhotoList::columns; ++col)
            listWidth += qMax(0, StringGrid7->colWidth(col));
        // Only ever widens the list: a pane the user has pulled wider than its columns keeps its
        // size. The splitter scales the two numbers to the space it has, so the large 1024 merely
        // gives the preview the bigger share.
        const QList<int> sizes = splitter->sizes();
        if (sizes.isEmpty() || sizes.first() < listWidth)
            splitter->setSizes({listWidth, 1024});
    };
    showColumns();
    connect(StringGrid7, &StringGrid::columnWidthsChanged, splitter, showColumns);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
}

void PhotoPage::setupGrid()
{
    StringGrid7 = named(new StringGrid(PhotoList::columns, this), "StringGrid7");
    for (const auto &[col, width] :
         {std::pair{Fixed, 12}, {Delete, 22}, {Name, 102}, {Comment, 60}})
        StringGrid7->setColWidth(col, width);
    StringGrid7View = named(new StringGridView(this), "StringGrid7View");
    StringGrid7View->setGrid(StringGrid7);
    auto *delegate = new GridDelegate(StringGrid7View);
    // Rows without a name get no delete mark, matching StringGrid7MouseDown, which ignores a press
    // on them.
    delegate->setDeleteColumn(Delete,
                              [this](int row) { return !StringGrid7->cell(Name, row).isEmpty(); });
    // Column 0 is the fixed column rows are dragged by.
    delegate->setCellFill([this](int col, int) {
        return col == Fixed ? StringGrid7View->palette().color(QPalette::Button) : QColor();
    });
    StringGrid7View->setItemDelegate(delegate);
    // An item view receives its mouse events on the viewport, so a filter on the view itself would
    // miss them.
    StringGrid7View->viewport()->installEventFilter(this);
    // Long names need a wider column than the design's; the user may drag it wider.
    QHeaderView *header = StringGrid7View->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    // The comment takes the rest of the list; only the view widens it, the grid keeps its own.
    StringGrid7View->setStretchColumn(Comment);
    // Carries a width dragged in the header back into the grid, whose widths the constructor's
    // showColumns adds up.
    connect(header, &QHeaderView::sectionResized, StringGrid7, [this](int col, int, int width) {
        if (col != Comment)
            StringGrid7->setColWidth(col, width);
    });
}

void PhotoPage::setupMenu()
{
    photoMenu = named(new QMenu(StringGrid7View), "photoMenu");
    // Builds one menu entry and binds it to a member function; an empty key sequence leaves the
    // entry without a shortcut.
    const auto add = [this](const char *name, const QString &caption, const QKeySequence &keys,
                            void (PhotoPage::*command)()) {
        QAction *action = named(new QAction(caption, photoMenu), name);
        action->setShortcut(keys);
        // Bound to the list: the other tabs keep Ins and Del.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, command);
        photoMenu->addAction(action);
        // The menu alone would not do: the shortcut fires from the list only because the action
        // belongs to the view as well.
        StringGrid7View->addAction(action);
        return action;
    };
    N30 = add("N30", QStringLiteral("Добавить фото"), QKeySequence(Qt::Key_Insert),
              &PhotoPage::sBitBtn15Click);
    C4 = add("C4", QStringLiteral("Сохранить как"), QKeySequence(), &PhotoPage::C4Click);
    C2 = add("C2", QStringLiteral("Открыть папку"), QKeySequence(), &PhotoPage::C2Click);
    N53 = add("N53", QStringLiteral("Удалить"), QKeySequence(Qt::Key_Delete), &PhotoPage::N53Click);
    StringGrid7View->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the signal gives the position in viewport coordinates, hence the mapping
    // from the viewport and not from the view. The entries act on the current row, which the right
    // press has already set in StringGrid7MouseDown.
    connect(StringGrid7View, &QWidget::customContextMenuRequested, photoMenu,
            [this](const QPoint &pos) {
                photoMenu->popup(StringGrid7View->viewport()->mapToGlobal(pos));
            });
}

// The images and labels lie in no layout: layoutPreview places them, driven by the panel's resize
// events that the filter installed here delivers. Image3 starts hidden, and that hidden state is
// itself the compare switch that compareMode reads.
void PhotoPage::setupPreview()
{
    sPanel15 = named(new QFrame(this), "sPanel15");
    sPanel15->setFrameShape(QFrame::StyledPanel);
    sPanel15->setMinimumSize(200, 200);
    sPanel15->installEventFilter(this);
    Image7 = named(new PhotoImage(sPanel15), "Image7");
    Image3 = named(new PhotoImage(sPanel15), "Image3");
    Image3->hide();
    connect(Image7, &PhotoImage::doubleClicked, this, &PhotoPage::Image7DblClick);
    connect(Image3, &PhotoImage::doubleClicked, this, &PhotoPage::Image3DblClick);
    Label7 = named(new QLabel(sPanel15), "Label7");
    Label14 = named(new QLabel(sPanel15), "Label14");
    for (QLabel *label : {Label7, Label14}) {
        // A file name may hold characters such as "<" or "&", which automatic format detection
        // could take for markup.
        label->setTextFormat(Qt::PlainText);
        // The name stays readable over any photo.
        label->setAutoFillBackground(true);
        label->hide();
    }
}

// Joins without a separator, so profileFolder() has to end in one.
QString PhotoPage::photoFolder() const
{
    return m_main.profileFolder() + QStringLiteral("photo/");
}

// Connects the shared text popup to this page, one handler for each edit code. The handler's
// result goes back to the popup: false only when a new name was refused or the file could not be
// renamed, true also when there was no row to write to.
void PhotoPage::installPopups(TForm19 *textPopup)
{
    m_textPopup = textPopup;
    textPopup->setHandler(EditCode::PhotoComment, [this, textPopup](const EditContext &context) {
        return writeComment(context, textPopup->sEdit1->text());
    });
    textPopup->setHandler(EditCode::RenamePhoto, [this, textPopup](const EditContext &context) {
        return rename(context, textPopup);
    });
}

// Gives -1 for a context taken on another grid. The callers treat anything below 1 as nothing to
// do, which also covers row 0, the header.
int PhotoPage::contextRow(const EditContext &context) const
{
    return context.grid == StringGrid7 ? context.targetRow() : -1;
}

void PhotoPage::saveAfterEdit()
{
    m_main.saveProfileSettings();
    m_main.saveDayNow();
    m_main.saveTrainingDay();
}

bool PhotoPage::writeComment(const EditContext &context, const QString &text)
{
    const int r = contextRow(context);
    if (r < 1)
        return true;
    // The text passes through toField before it enters the grid, as typed text may hold what a
    // stored field cannot.
    StringGrid7->setCell(Comment, r, toField(text));
    saveAfterEdit();
    return true;
}

// Checks the name first, then renames the file, and only then changes the row and the previews. A
// refusal or a failed rename therefore leaves list, disk and previews agreeing on the old name.
// The popup's text is rewritten on the way, so the user sees the name as it was really tried.
bool PhotoPage::rename(const EditContext &context, TForm19 *popup)
{
    const int r = contextRow(context);
    if (r < 1)
        return true;
    const QString oldName = StringGrid7->cell(Name, r);
    QString name = cleanName(popup->sEdit1->text());
    popup->sEdit1->setText(name);
    if (name.isEmpty())
        return false;
    // The typed name is combined with the old one here, so the comparison below has to use this
    // result and not the raw text.
    name = renamed(name, oldName);
    popup->sEdit1->setText(name);
    if (name == oldName)
        return true;

    const QString folder = photoFolder();
    // The list file may be missing now, but its name is never a photo's.
    QStringList taken = folderEntries(folder, QDir::AllEntries) << listFileName;
    // Rows are checked besides the folder, because a listed photo whose file is gone still owns
    // its name. The edited row is left out, or it would collide with itself.
    for (int row = 1; row < StringGrid7->RowCount(); ++row) {
        if (row != r)
            taken.append(StringGrid7->cell(Name, row));
    }
    if (isTaken(taken, name, oldName)) {
        DialogService::information(this, QStringLiteral("Фото с таким именем уже есть."));
        return false;
    }
    const QString oldPath = folder + oldName;
    const QString newPath = folder + name;
    // With no file on disk only the row is renamed. QFile::rename does not overwrite, so a file
    // that appeared at the new path since the check makes it fail and is kept.
    if (QFileInfo::exists(oldPath) && !QFile::rename(oldPath, newPath)) {
        DialogService::error(this, QStringLiteral("Не удалось переименовать фото."));
        return false;
    }
    StringGrid7->setCell(Name, r, name);
    // What is shown of the photo follows it to its new name.
    if (shownPhotoName == oldName)
        shownPhotoName = name;
    if (currentPhotoPath == oldPath)
        currentPhotoPath = newPath;
    if (comparePhotoPath == oldPath)
        comparePhotoPath = newPath;
    // An image remembers the path it was given and may not have decoded it yet, so one showing the
    // old path must be loaded again under the new one. An image with another photo is left alone.
    for (auto [image, label] : {std::pair{Image7, Label7}, std::pair{Image3, Label14}}) {
        if (image->path() == oldPath) {
            image->load(newPath);
            showName(label, name);
        }
    }
    saveAfterEdit();
    return true;
}

// The label is in no layout, so it has to be sized to its text by hand, and raised to stay above
// the image it lies on. The blanks on both sides serve as a margin within the filled background.
void PhotoPage::showName(QLabel *label, const QString &name)
{
    label->setText(QLatin1Char(' ') + name + QLatin1Char(' '));
    label->adjustSize();
    label->show();
    label->raise();
}

// Copies the chosen picture into the profile and lists it at the top. The grid and previews are
// touched only after the copy has succeeded, so a failure leaves no row without a file.
void PhotoPage::sBitBtn15Click()
{
    if (m_main.appState().noProfileLoaded)
        return;
    const QString source =
        DialogService::openFile(this, QStringLiteral("Добавить фото"), QString(), photoFilter());
    if (source.isEmpty())
        return;
    const QString folder = photoFolder();
    // An empty date field stands for today. A photo of 5 March 2024 gives the date text
    // "05.03.2024", from which newName builds the file name.
    const QString date = (sDateEdit3->isEmpty() ? Clock::today() : sDateEdit3->date())
                             .toString(QStringLiteral("dd.MM.yyyy"));
    // The source's extension as it is, less what no listed name may hold.
    const QString ext = extension(cleanName(QFileInfo(source).fileName()));
    QString name;
    bool copied = TextFile::makeFolder(folder) && QFileInfo(folder).isDir();
    if (copied) {
        // The name can be chosen only once the folder is there, and against everything in it,
        // folders and hidden entries included. copyFile reports by text: an empty result means
        // success.
        name = newName(folderEntries(folder, QDir::AllEntries), date, ext);
        copied = TextFile::copyFile(source, folder + name).isEmpty();
    }
    if (!copied) {
        DialogService::error(this, QStringLiteral("Не удалось скопировать фото в папку профиля."));
        return;
    }
    // A filled first row is pushed down to make room; a blank one, as in an empty list, is simply
    // filled.
    if (!StringGrid7->cell(Name, 1).isEmpty())
        insertRow(*StringGrid7, 1);
    StringGrid7->setRow(1, {QString(), QString(), name, QString()});
    StringGrid7->setCurrent(Name, 1);
    StringGrid7View->viewport()->update();
    // Marks the new photo as the one on view, so a click on its row does not load it again and
    // move it to the compare side.
    shownPhotoName = name;
    showName(Label7, name);
    currentPhotoPath = folder + name;
    Image7->load(currentPhotoPath);
    m_main.saveProfileSettings();
}

// Runs at each showing of the tab, but a name in row 1 means the list is already filled and ends
// it here. A list that came out empty is thus read again next time, and forgetProfile makes it
// read anew by clearing the grid.
void PhotoPage::sTabSheet6Show()
{
    AppState &state = m_main.appState();
    if (state.noProfileLoaded || state.profileName.isEmpty())
        return;
    if (!StringGrid7->cell(Name, 1).isEmpty())
        return;
    StringGrid7->setCurrent(Name, StringGrid7->currentRow());
    const QString folder = photoFolder();
    const QStringList files = folderEntries(folder, QDir::Files);
    const QString listFile = folder + listFileName;
    QString message;
    const QStringList lines =
        state.unreadFiles
            .load(listFile, state.codePageMode, &message, UnreadFiles::Format::keyedBy(0))
            .value_or(QStringList());
    if (!message.isEmpty())
        DialogService::error(this, message);
    // Without usable lines, be the list file missing, empty or unreadable, the rows come from the
    // files in the folder; otherwise the stored lines are matched with those files.
    StringGrid7->setDataRows(lines.isEmpty() ? scanRows(files) : listRows(lines, files));
    // Its comments are not known: the list stays as it is until it can be read.
    state.photoListLoaded = !state.unreadFiles.contains(listFile);

    Image7->clear();
    Label7->hide();
    const QString first = StringGrid7->cell(Name, 1);
    if (!first.isEmpty() && QFileInfo(folder + first).isFile()) {
        showName(Label7, first);
        currentPhotoPath = folder + first;
        Image7->load(currentPhotoPath);
    }
    StringGrid7View->viewport()->update();
}

// Moves the previews on by one: with a.jpg on view, a click on b.jpg puts b.jpg into Image7 and
// a.jpg on the compare side. Clicks outside the name column, on the photo already shown or on a
// missing file change nothing.
void PhotoPage::StringGrid7Click()
{
    const int r = StringGrid7->currentRow();
    const QString name = StringGrid7->cell(Name, r);
    if (StringGrid7->currentCol() != Name || name.isEmpty() || name == shownPhotoName)
        return;
    const QString path = photoFolder() + name;
    if (!QFileInfo(path).isFile())
        return;
    shownPhotoName = name;
    if (!currentPhotoPath.isEmpty() && QFileInfo(currentPhotoPath).isFile() && compareMode()) {
        Image3->load(currentPhotoPath);
        showName(Label14, QFileInfo(currentPhotoPath).fileName());
    }
    // Remembered even when the compare image is hidden, so sBitBtn25Click can load it later. It
    // has to be taken before currentPhotoPath is overwritten below.
    comparePhotoPath = currentPhotoPath;
    Image7->load(path);
    showName(Label7, name);
    currentPhotoPath = path;
}

// Works on the current cell, which gridMouseEvent has set to the one clicked.
void PhotoPage::StringGrid7DblClick(const QPoint &globalPos)
{
    const int r = StringGrid7->currentRow();
    const QString name = StringGrid7->cell(Name, r);
    if (StringGrid7->currentCol() != Name || name.isEmpty())
        return;
    m_main.popupContext() = EditContext(EditCode::RenamePhoto, StringGrid7);
    m_textPopup->open(m_main.popupContext(), name, globalPos);
}

// Handles a press on a cell right of the fixed column. A left press on a comment opens its popup,
// one on the delete column asks and deletes, and one on a name only selects: the preview waits for
// the release.
void PhotoPage::StringGrid7MouseDown(Qt::MouseButton button, int col, int row,
                                     const QPoint &globalPos)
{
    if (col <= Fixed || row < 1 || row >= StringGrid7->RowCount())
        return;
    m_main.closeEditPopups();
    // A right click only makes the row current; the menu then acts on it.
    StringGrid7->setCurrent(button == Qt::LeftButton ? col : StringGrid7->currentCol(), row);
    if (button != Qt::LeftButton)
        return;
    const QString name = StringGrid7->cell(Name, row);
    if (name.isEmpty())
        return;
    if (col == Comment) {
        m_main.popupContext() = EditContext(EditCode::PhotoComment, StringGrid7);
        m_textPopup->open(m_main.popupContext(), StringGrid7->cell(Comment, row), globalPos);
        return;
    }
    if (col != Delete)
        return;
    StringGrid7->setCurrent(Name, row);
    // The release of this press must not preview the row that moves up.
    m_pressed = QPersistentModelIndex();
    if (!DialogService::okCancel(this, QStringLiteral("Удалить фото \"%1\"?").arg(name)))
        return;
    // Forgets the shown name before deleting, so the next click on any listed photo previews it,
    // even if the deletion fails.
    shownPhotoName.clear();
    if (!removePhoto(row))
        return;
    m_main.saveProfileSettings();
    StringGrid7View->viewport()->update();
}

// A missing file is no obstacle: its row just goes. exists() is false for a link whose target is
// gone, so isSymLink() is asked too, or such a link would stay behind. The paths held for the
// previews are not reset here; their users check isFile() first.
bool PhotoPage::removePhoto(int row)
{
    const QString path = photoFolder() + StringGrid7->cell(Name, row);
    const QFileInfo file(path);
    if ((file.exists() || file.isSymLink()) && !QFile::remove(path)) {
        DialogService::error(this, QStringLiteral("Не удалось удалить фото."));
        return false;
    }
    GridDeleteRow(row, *StringGrid7);
    return true;
}

void PhotoPage::N53Click()
{
    const int r = StringGrid7->currentRow();
    const QString name = StringGrid7->cell(Name, r);
    if (name.isEmpty())
        return;
    if (!DialogService::okCancel(this, QStringLiteral("Удалить фото \"%1\"?").arg(name)))
        return;
    if (!removePhoto(r))
        return;
    m_main.saveDayNow();
    StringGrid7View->viewport()->update();
}

void PhotoPage::C4Click()
{
    const QString name = StringGrid7->cell(Name, StringGrid7->currentRow());
    const QString source = photoFolder() + name;
    if (name.isEmpty() || !QFileInfo(source).isFile())
        return;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QString target = DialogService::saveFile(this, QStringLiteral("Сохранить как"),
                                             QDir(pictures).filePath(name), photoFilter());
    if (target.isEmpty())
        return;
    const QString ext = extension(name);
    // Keeps the copy's extension that of the photo, ignoring case. For a ".jpg" photo, "copy.JPG"
    // stays as typed while "copy.png" becomes "copy.png.jpg".
    if (extension(QFileInfo(target).fileName()).compare(ext, Qt::CaseInsensitive) != 0)
        target += ext;
    if (!QFile::copy(source, target))
        DialogService::error(this, QStringLiteral("Не удалось сохранить копию фото."));
}

void PhotoPage::C2Click()
{
    const QString folder = photoFolder();
    // A profile without photos may have no folder yet, so it is made before it is opened; the
    // check below, not this call's result, decides.
    TextFile::makeFolder(folder);
    if (QFileInfo(folder).isDir())
        ShellOpen::openFile(folder);
}

void PhotoPage::Image7DblClick()
{
    if (!currentPhotoPath.isEmpty() && QFileInfo(currentPhotoPath).isFile())
        ShellOpen::openFile(currentPhotoPath);
}

void PhotoPage::Image3DblClick()
{
    if (!comparePhotoPath.isEmpty() && QFileInfo(comparePhotoPath).isFile())
        ShellOpen::openFile(comparePhotoPath);
}

// isHidden() tells only whether the image itself was hidden. isVisible() would also be false while
// the whole tab is out of sight and would report the wrong mode.
bool PhotoPage::compareMode() const
{
    return !Image3->isHidden();
}

// Switches between one preview and two. layoutPreview comes after the show or hide in both
// directions, because it picks its arrangement from compareMode().
void PhotoPage::sBitBtn25Click()
{
    if (compareMode()) {
        Image3->hide();
        Label14->hide();
        layoutPreview();
        return;
    }
    if (!comparePhotoPath.isEmpty() && QFileInfo(comparePhotoPath).isFile()) {
        Image3->load(comparePhotoPath);
        showName(Label14, QFileInfo(comparePhotoPath).fileName());
    }
    Image3->show();
    Label14->show();
    Label14->raise();
    // With nothing to compare, the label is emptied and made zero wide, or its filled background
    // would remain as a patch on the panel.
    if (comparePhotoPath.isEmpty()) {
        Label14->clear();
        Label14->resize(0, Label14->height());
    }
    layoutPreview();
}

void PhotoPage::layoutPreview()
{
    const int width = sPanel15->width();
    const int height = sPanel15->height();
    if (!compareMode()) {
        Image7->setGeometry(0, 0, width, height);
    } else {
        // At a width of 805, half is 402.5, rounded to the even 402, less 10 makes 392: Image7
        // covers 5 to 397 and Image3 407 to 799, leaving a gap of 10. The panel's minimum width of
        // 200 keeps the result positive.
        const int half = static_cast<int>(roundHalfEven(width / 2.0)) - 10;
        Image7->setGeometry(5, 0, half, height);
        Image3->setGeometry(half + 15, 5, half, height);
        Label14->move(Image3->pos());
    }
    Label7->move(Image7->pos());
}

// Clearing the grid is what lets sTabSheet6Show fill the list for the next profile. Hiding Image3
// ends compare mode, so layoutPreview then gives Image7 the whole panel.
void PhotoPage::forgetProfile()
{
    m_main.appState().photoListLoaded = false;
    ClearGrid(*StringGrid7);
    currentPhotoPath.clear();
    comparePhotoPath.clear();
    shownPhotoName.clear();
    for (PhotoImage *image : {Image7, Image3})
        image->clear();
    for (QLabel *label : {Label7, Label14}) {
        label->clear();
        label->hide();
    }
    Image3->hide();
    layoutPreview();
}

void PhotoPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Coming back from the task bar is no showing of the tab.
    if (!event->spontaneous())
        sTabSheet6Show();
}

// Turns a viewport mouse event into a list action; true means the view never sees the event. Model
// rows start below the header, so model row 0 is grid row 1.
bool PhotoPage::gridMouseEvent(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QModelIndex index = StringGrid7View->indexAt(mouse->position().toPoint());
    const int col = index.isValid() ? index.column() : -1;
    const int row = index.isValid() ? index.row() + 1 : -1;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!index.isValid())
            return false;
        StringGrid7View->setFocus(Qt::MouseFocusReason);
        // Stored before StringGrid7MouseDown runs, because a deletion there resets it to cancel
        // the click.
        m_pressed = index;
        m_dragRow = -1;
        if (col == Fixed) {
            if (mouse->button() == Qt::LeftButton && !StringGrid7->cell(Name, row).isEmpty())
                m_dragRow = row;
            return true;
        }
        StringGrid7MouseDown(mouse->button(), col, row, mouse->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease: {
        // Any release ends the drag, wherever it lands. Pressing row 2 in the fixed column and
        // releasing over row 5 moves the photo from 2 to 5; a release outside the rows, on the
        // same row or on a blank one moves nothing.
        const int from = std::exchange(m_dragRow, -1);
        const bool clicked = index.isValid() && index == m_pressed;
        m_pressed = QPersistentModelIndex();
        if (from > 0 && row >= 1 && row != from && !StringGrid7->cell(Name, row).isEmpty()) {
            moveGridRow(*StringGrid7, from, row);
            StringGrid7->setCurrent(Name, row);
            m_main.saveProfileSettings();
        } else if (clicked && mouse->button() == Qt::LeftButton) {
            StringGrid7Click();
        }
        return true;
    }
    // Qt sends press, release, double click, release. The first release has already previewed the
    // photo and reset m_pressed, so the last one does not count as another click.
    case QEvent::MouseButtonDblClick:
        if (index.isValid() && mouse->button() == Qt::LeftButton && col == Name) {
            StringGrid7->setCurrent(col, row);
            StringGrid7DblClick(mouse->globalPosition().toPoint());
        }
        return true;
    default:
        return false;
    }
}

bool PhotoPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StringGrid7View->viewport()) {
        const QEvent::Type type = event->type();
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
             type == QEvent::MouseButtonDblClick) &&
            gridMouseEvent(event))
            return true;
    } else if (watched == sPanel15 && event->type() == QEvent::Resize) {
        // The resize is only observed, not consumed: the panel still gets it through the call
        // below.
        layoutPreview();
    }
    return QWidget::eventFilter(watched, event);
}
