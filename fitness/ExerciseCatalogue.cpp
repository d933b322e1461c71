/*
 * Lets the user find an exercise by typing a name or choosing a group, and shows a found one's
 * picture, muscle loads, link and description. The program page and the diary page each have a
 * search line and a pop-up picker; a bool chooses between them, true meaning the program page.
 * Picking a name sets the search line's text, and its textChanged signal then runs that page's
 * search, so typing and picking share one path. The program search also fills the picture strip,
 * the diary search does not. The constructor builds the lists empty; loadexe reads the records
 * into the one base both pages share and fills both pickers.
 */
#include "fitness/ExerciseCatalogue.h"

#include "app/core/AppState.h"
#include "app/core/Fields.h"
#include "app/core/TextFile.h"
#include "app/format/BuiltInBases.h"
#include "app/widgets/ClickLabel.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GaugeColor.h"
#include "app/widgets/Named.h"
#include "app/widgets/PlainText.h"
#include "app/widgets/ShellOpen.h"
#include "app/widgets/StandardIcons.h"
#include "app/widgets/StringGridView.h"
#include "fitness/TForm14.h"
#include "fitness/TrainingPage.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int pictureSize = 160;
// In milliseconds, so the description popup stays up for as long as 15 seconds.
constexpr int descriptionMs = 15000;

const char *const placeholders[] = {"Трапеция : Трапецивидная", "Спина : Ромбовидная",
                                    "Шея : Грудино-ключично-сосцевидная"};

} // namespace

// The order matters: the strip and both pickers exist before the textChanged connections, because
// the search handlers write into their lists and gauges, and sPanel1 must exist before it is
// watched. The pages' search lines, grids and picker panels belong to TrainingPage and must be
// built already.
ExerciseCatalogue::ExerciseCatalogue(AppState &state, TrainingPage *page, QWidget *programPage,
                                     QWidget *diaryPage)
    : QObject(page)
    , m_state(state)
    , m_page(page)
    , m_programPage(programPage)
    , m_diaryPage(diaryPage)
{
    setupDisplay();
    setupPicker(true);
    setupPicker(false);
    connect(page->sEdit8, &QLineEdit::textChanged, this, &ExerciseCatalogue::programSearch);
    connect(page->sEdit12, &QLineEdit::textChanged, this, &ExerciseCatalogue::diarySearch);
    sEdit8Label = named(new QLabel(QStringLiteral("Введите название упражнения (если не нашли "
                                                  "нужное, впишите название и жмите добавить)"),
                                   programPage),
                        "sEdit8Label");
    sEdit8Label->setWordWrap(true);

    const QIcon clearIcon = standardIcon(page, QStyle::SP_LineEditClearButton);
    const QIcon newIcon = standardIcon(page, QStyle::SP_FileDialogNewFolder);
    sBitBtn42 = named(new QPushButton(clearIcon, QString(), programPage), "sBitBtn42");
    sBitBtn58 = named(new QPushButton(clearIcon, QString(), diaryPage), "sBitBtn58");
    sBitBtn57 = named(new QPushButton(newIcon, QString(), programPage), "sBitBtn57");
    sBitBtn59 = named(new QPushButton(newIcon, QString(), diaryPage), "sBitBtn59");
    for (const bool program : {true, false}) {
        QPushButton *clear = program ? sBitBtn42 : sBitBtn58;
        clear->setToolTip(QStringLiteral("Очистить"));
        // Clearing the line emits textChanged with an empty text, which the search ignores, so the
        // list keeps its last content and the picker has to be opened here.
        connect(clear, &QPushButton::clicked, this, [this, program] {
            edit(program)->clear();
            showPicker(program);
        });
        QPushButton *create = program ? sBitBtn57 : sBitBtn59;
        create->setToolTip(QStringLiteral("Создать новое упражнение"));
        connect(create, &QPushButton::clicked, this, &ExerciseCatalogue::openEditor);
        for (QObject *watched :
             {static_cast<QObject *>(edit(program)), static_cast<QObject *>(gridView(program))})
            watched->installEventFilter(this);
    }
    // A press on the page itself, its panels or its labels hides the picker.
    for (QWidget *surface : {programPage, diaryPage, sPanel1})
        surface->installEventFilter(this);
    // This finds the labels that exist at this moment; a label added to the diary page later is
    // not watched and would need its own filter.
    for (QLabel *label : diaryPage->findChildren<QLabel *>())
        label->installEventFilter(this);
}

QWidget *ExerciseCatalogue::display() const
{
    return sPanel1;
}

// Builds the strip that display() hands out. The picture, gauges and muscle labels start hidden,
// and ShowExe reveals those that the shown exercise has.
void ExerciseCatalogue::setupDisplay()
{
    sPanel1 = named(new QWidget(m_programPage), "sPanel1");
    sPanel3 = named(new QGroupBox(QStringLiteral("Рисунок\nупражнения"), sPanel1), "sPanel3");
    sPanel3->setAlignment(Qt::AlignHCenter);
    Image10 = named(new ClickLabel(sPanel3), "Image10");
    Image10->setFixedSize(pictureSize, pictureSize);
    // Any drawing is stretched to the 160 by 160 square, whatever its own size or proportions.
    Image10->setScaledContents(true);
    Image10->hide();
    connect(Image10, &ClickLabel::clicked, this, &ExerciseCatalogue::sBitBtn40Click);
    auto *pictureLayout = new QVBoxLayout(sPanel3);
    pictureLayout->setContentsMargins(4, 4, 4, 4);
    pictureLayout->addWidget(Image10, 0, Qt::AlignCenter);
    // Keeps 170 by 170 reserved, so the strip does not collapse while the picture is hidden.
    sPanel3->setMinimumSize(pictureSize + 10, pictureSize + 10);

    auto *muscles = new QGridLayout;
    muscles->setVerticalSpacing(1);
    for (int k = 0; k < ExerciseBase::gaugeCount; ++k) {
        QProgressBar *gauge = new QProgressBar(sPanel1);
        // Object names count on from fixed numbers: row 0 is Gauge1 with Label74, row 2 is Gauge3
        // with Label76.
        gauge->setObjectName(QStringLiteral("Gauge%1").arg(k + 1));
        gauge->setRange(0, 100);
        gauge->setValue(0);
        gauge->setTextVisible(false);
        gauge->setFixedSize(40, 10);
        gauge->hide();
        ClickLabel *label = new ClickLabel(sPanel1);
        label->setObjectName(QStringLiteral("Label%1").arg(74 + k));
        // A muscle text of the user's base, shown as it is and wrapped at its blanks.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        // There are three placeholder texts, so the bound keeps the index inside the array if
        // there are more gauges.
        if (k < 3)
            label->setText(QString::fromUtf8(placeholders[k]));
        label->hide();
        // A click on a muscle searches for it: the new text runs programSearch. That opens the
        // picker only when the line has focus, which a click on a label need not give it, hence
        // the explicit showPicker.
        connect(label, &ClickLabel::clicked, this, [this, label] {
            m_page->sEdit8->setText(label->text());
            showPicker(true);
        });
        gauges[static_cast<size_t>(k)] = gauge;
        labels[static_cast<size_t>(k)] = label;
        muscles->addWidget(gauge, k, 0);
        muscles->addWidget(label, k, 1);
    }
    muscles->setColumnStretch(1, 1);

    sBitBtn40 = named(new QPushButton(QStringLiteral("Ссылка"), sPanel1), "sBitBtn40");
    sBitBtn39 = named(new QPushButton(QStringLiteral("Описание"), sPanel1), "sBitBtn39");
    connect(sBitBtn40, &QPushButton::clicked, this, &ExerciseCatalogue::sBitBtn40Click);
    connect(sBitBtn39, &QPushButton::clicked, this, &ExerciseCatalogue::sBitBtn39Click);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(sBitBtn40);
    buttons->addWidget(sBitBtn39);
    buttons->addStretch(1);

    // A strip under the grid: the picture, its muscles with room for their names, the buttons.
    auto *layout = new QHBoxLayout(sPanel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sPanel3);
    auto *musclesColumn = new QVBoxLayout;
    musclesColumn->addLayout(muscles);
    musclesColumn->addStretch(1);
    layout->addLayout(musclesColumn, 1);
    layout->addLayout(buttons);
    sPanel1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// Fills one page's picker panel with the names on the left and the groups on the right, in a width
// ratio of 3 to 2, and stores both lists in the members that list() and fillLists() use.
void ExerciseCatalogue::setupPicker(bool program)
{
    QWidget *panel = picker(program);
    // The selector names the panel by its object name, so the border stays off the lists inside
    // it. The name must therefore be set before this runs.
    panel->setStyleSheet(
        QStringLiteral("#%1 { border: 2px solid #FFD800; }").arg(panel->objectName()));
    panel->setAutoFillBackground(true);
    auto *exercises = new QListWidget(panel);
    exercises->setObjectName(QLatin1String(program ? "sListBox1" : "sListBox3"));
    auto *groups = new QListWidget(panel);
    groups->setObjectName(QLatin1String(program ? "sListView1" : "sListView2"));
    (program ? sListBox1 : sListBox3) = exercises;
    (program ? sListView1 : sListView2) = groups;
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(exercises, 3);
    layout->addWidget(groups, 2);
    // Clicking a name leaves the picker open, so several exercises can be looked at in turn; a
    // double click closes it.
    connect(exercises, &QListWidget::itemClicked, this,
            [this, program](QListWidgetItem *item) { edit(program)->setText(item->text()); });
    connect(exercises, &QListWidget::itemDoubleClicked, this,
            [this, program] { picker(program)->hide(); });
    connect(groups, &QListWidget::itemClicked, this,
            [this, program](QListWidgetItem *item) { groupClick(program, item->text()); });
}

QWidget *ExerciseCatalogue::picker(bool program) const
{
    return program ? m_page->sPanel7 : m_page->sPanel20;
}

QLineEdit *ExerciseCatalogue::edit(bool program) const
{
    return program ? m_page->sEdit8 : m_page->sEdit12;
}

QListWidget *ExerciseCatalogue::list(bool program) const
{
    return program ? sListBox1 : sListBox3;
}

StringGridView *ExerciseCatalogue::gridView(bool program) const
{
    return program ? m_page->TrenPlanView : m_page->trenkaView;
}

// Puts the picker at its parent's top left corner, as large as the grid but at most 620 by 240: a
// grid of 500 by 400 gives a picker of 500 by 240.
void ExerciseCatalogue::placePicker(bool program)
{
    QWidget *panel = picker(program);
    const StringGridView *view = gridView(program);
    panel->setGeometry(0, 0, std::min(view->width(), 620), std::min(view->height(), 240));
}

// Placing comes first because the grid may have been resized while the picker was hidden, when
// eventFilter leaves the geometry alone.
void ExerciseCatalogue::showPicker(bool program)
{
    placePicker(program);
    picker(program)->show();
    picker(program)->raise();
}

// Only stores the two; loadexe uses them at its next run. Either may be empty, as both are tested
// before use.
void ExerciseCatalogue::install(TForm14 *editor, std::function<void()> reloadReadingNames)
{
    m_editor = editor;
    m_reloadReadingNames = std::move(reloadReadingNames);
}

// Reloads the exercises and everything built from them. The built-in records are parsed and sorted
// once and kept, while the user's file is read at each call, so edits to it appear. The base must
// be loaded before fillLists and the later steps, which depend on the new records. keepProgram is
// passed on to buildProgramLists unchanged.
void ExerciseCatalogue::loadexe(bool keepProgram)
{
    if (!m_builtInLoaded) {
        m_builtIn = ExerciseBase::sorted(BuiltInBases::records(BuiltInBases::exercises()));
        m_builtInLoaded = true;
    }
    QStringList user;
    if (!m_state.dataRoot.isEmpty()) {
        // Read again at every reload of the lists: told the first time only.
        QString message;
        // A file that cannot be read counts as an empty list, so the built-in exercises still
        // load.
        user = m_state.unreadFiles
                   .loadTellingOnce(m_state.dataRoot + ExerciseBase::userFile(),
                                    m_state.codePageMode, &message, UnreadFiles::Format::keyedBy(0))
                   .value_or(QStringList());
        if (!message.isEmpty())
            DialogService::error(m_page, message);
    }
    m_base.load(m_builtIn, user);
    // With no user records the editor is not refilled and keeps what it holds.
    if (TForm14 *form14 = m_editor; form14 && !user.isEmpty())
        form14->fill(user);
    fillLists();
    if (m_reloadReadingNames)
        m_reloadReadingNames();
    m_page->buildProgramLists(keepProgram);
}

void ExerciseCatalogue::fillLists()
{
    // The first entry stands for the whole base; groupClick compares against this same text, so
    // both must come from allExercises(). The groups from cats.txt follow, and a missing or
    // unreadable file just leaves that one entry.
    QStringList groups{ExerciseBase::allExercises()};
    const QString cats = m_state.programDir + QStringLiteral("data/cats.txt");
    if (QFileInfo::exists(cats))
        groups += TextFile::loadReadOnly(cats, m_state.codePageMode).value_or(QStringList());
    const QStringList names = m_base.names();
    for (const bool program : {true, false}) {
        QListWidget *groupList = program ? sListView1 : sListView2;
        groupList->clear();
        groupList->addItems(groups);
        list(program)->clear();
        list(program)->addItems(names);
    }
}

// Shows the record at this index of the base. An index outside the base, such as the negative one
// exact() gives for no match, leaves the strip as it was. The record's fields are 0 name, 1 muscle
// loads, 2 picture, 3 description and 4 link.
void ExerciseCatalogue::ShowExe(qsizetype index)
{
    if (index < 0 || index >= m_base.size())
        return;
    const QString &record = m_base.records().at(index);
    // Clears what the previous exercise left, since the loop at the end skips muscles that are not
    // visible and would otherwise leave old gauges standing.
    for (int k = 0; k < ExerciseBase::gaugeCount; ++k) {
        gauges[static_cast<size_t>(k)]->hide();
        gauges[static_cast<size_t>(k)]->setValue(0);
        labels[static_cast<size_t>(k)]->hide();
    }

    const QString picture =
        ExerciseBase::picturePath(m_state.dataRoot, m_state.programDir, getparam(record, 2));
    QImage image;
    // A screen of twice the pixels takes the drawing made for it, where there is one.
    if (const QString sharp =
            Image10->devicePixelRatioF() > 1 ? ExerciseBase::doublePicturePath(picture) : QString();
        !sharp.isEmpty()) {
        image = QImageReader(sharp).read();
        // Marks the drawing as double density, so 320 pixels count as 160 in layout units.
        image.setDevicePixelRatio(2);
    }
    // Also the fallback when the sharp drawing exists but could not be decoded.
    if (image.isNull() && !picture.isEmpty())
        image = QImageReader(picture).read();
    if (image.isNull()) {
        Image10->clear();
        Image10->hide();
    } else {
        Image10->setPixmap(QPixmap::fromImage(image));
        Image10->show();
    }

    // Kept for sBitBtn40Click, which serves both the link button and a click on the picture.
    m_link = getparam(record, 4);
    sBitBtn40->setToolTip(plainHint(m_link));
    // The tooltip doubles as storage: sBitBtn39Click reads the description back from it.
    sBitBtn39->setToolTip(ExerciseBase::descriptionHint(getparam(record, 0), getparam(record, 3)));

    // Entry k belongs to gauge and label k, so the list must hold at least gaugeCount entries,
    // with unused ones marked not visible.
    const QList<MuscleGauge> loads = ExerciseBase::gauges(getparam(record, 1));
    for (int k = 0; k < ExerciseBase::gaugeCount; ++k) {
        const MuscleGauge &load = loads.at(k);
        if (!load.visible)
            continue;
        QProgressBar *gauge = gauges[static_cast<size_t>(k)];
        gauge->setValue(load.percent);
        if (!load.color.isEmpty())
            GaugeColor::set(gauge, QColor(load.color));
        gauge->show();
        labels[static_cast<size_t>(k)]->setText(load.text);
        labels[static_cast<size_t>(k)]->show();
    }
}

// Runs on every change of the program line, whether typed or set by code. An exact name shows the
// exercise and leaves the list alone, so a picked name keeps its neighbours in view; other text
// replaces the list with the matches.
void ExerciseCatalogue::programSearch(const QString &text)
{
    if (text.isEmpty())
        return;
    // The picker opens by itself only while the user is in the line; text set by code elsewhere
    // must not pop it up.
    if (m_page->sEdit8->hasFocus())
        showPicker(true);
    const qsizetype exact = m_base.exact(text);
    if (exact >= 0) {
        ShowExe(exact);
        return;
    }
    sListBox1->clear();
    sListBox1->addItems(m_base.search(text, false));
}

// The diary's counterpart of programSearch: an exact name changes nothing in the list, and the
// picture strip is left untouched. It asks the base for matches with the other value of search's
// flag.
void ExerciseCatalogue::diarySearch(const QString &text)
{
    if (text.isEmpty())
        return;
    if (m_page->sEdit12->hasFocus())
        showPicker(false);
    if (m_base.exact(text) >= 0)
        return;
    sListBox3->clear();
    sListBox3->addItems(m_base.search(text, true));
}

// The entry for all exercises does a full reload, which empties the very list that was clicked.
// The group therefore arrives as text, not as an item that the reload would delete.
void ExerciseCatalogue::groupClick(bool program, const QString &group)
{
    if (group == ExerciseBase::allExercises()) {
        loadexe(true);
        return;
    }
    list(program)->clear();
    list(program)->addItems(m_base.group(group));
}

void ExerciseCatalogue::sBitBtn39Click()
{
    const QString hint = sBitBtn39->toolTip();
    if (hint.isEmpty())
        return;
    m_lastHint = hint;
    QToolTip::showText(sBitBtn39->mapToGlobal(QPoint(0, sBitBtn39->height())), hint, sBitBtn39, {},
                       descriptionMs);
}

// A link that openableLink refuses, or none at all, makes the click do nothing.
void ExerciseCatalogue::sBitBtn40Click()
{
    if (ExerciseBase::openableLink(m_link))
        ShellOpen::open(QUrl(m_link));
}

void ExerciseCatalogue::openEditor()
{
    if (m_editor)
        m_editor->exec();
}

// Handles the keys of a search line while focus stays in it, so the arrows move through the
// picker's names. True means the key is used up and the line does not see it; other keys return
// false and are typed as usual.
bool ExerciseCatalogue::editKey(bool program, int key)
{
    QWidget *panel = picker(program);
    QListWidget *names = list(program);
    QLineEdit *line = edit(program);
    switch (key) {
    case Qt::Key_Escape:
        panel->hide();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const int step = key == Qt::Key_Down ? 1 : -1;
        const int row = std::clamp(names->currentRow() + step, 0, names->count() - 1);
        if (names->count() > 0)
            names->setCurrentRow(row);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With the picker closed, Enter presses the page's own button, provided a name is entered.
        // With it open, Enter takes the selected name, so adding needs a second Enter. If nothing
        // is selected, the key is swallowed.
        if (panel->isHidden()) {
            if (!line->text().isEmpty())
                (program ? m_page->sBitBtn55 : m_page->sBitBtn60)->click();
        } else if (QListWidgetItem *item = names->currentItem(); item && item->isSelected()) {
            // The picker is hidden after setText on purpose: the change runs the search, which
            // shows the picker again because the line has focus. The item must not be used past
            // this point either, as a search without an exact match clears the list.
            line->setText(item->text());
            panel->hide();
            line->selectAll();
        }
        return true;
    default:
        return false;
    }
}

// Serves the search lines, the grids and the surfaces around them. Apart from keys that editKey
// uses up, it returns false, so the watched widgets still get their events.
bool ExerciseCatalogue::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    for (const bool program : {true, false}) {
        if (watched == edit(program)) {
            if (type == QEvent::MouseButtonPress)
                showPicker(program);
            if (type == QEvent::KeyPress)
                return editKey(program, static_cast<QKeyEvent *>(event)->key());
            return false;
        }
        if (watched == gridView(program)) {
            // A hidden picker needs no placing here, as showPicker does it before showing.
            if (type == QEvent::Resize && picker(program)->isVisible())
                placePicker(program);
            return false;
        }
    }
    if (type == QEvent::MouseButtonPress) {
        // What remains are the pages, the strip and the diary's labels. The program page and the
        // strip on it close the program picker; anything else belongs to the diary.
        const bool program = watched == m_programPage || watched == sPanel1;
        picker(program)->hide();
    }
    return false;
}
