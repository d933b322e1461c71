/*
 * Keeps body measurements by date in one grid, which the entry form, cell edits, import, sorting
 * and row dragging change and from which the chart and "zamer.ini" are made. Grid row 0 holds the
 * column names and column 0 the dates, so data starts at row 1. Showing the page reads the
 * profile's file into the grid; a save writes the whole grid back, and only while m_readFor names
 * that same file. A cell edit just sets a flag in the shared AppState and is written once the
 * focus leaves the grid, at the next show or by a flush; entry, deletion, moving, sorting and
 * import save at once.
 */
#include "fitness/MeasurementsPage.h"

#include "app/GridDesign.h"
#include "app/core/AppState.h"
#include "app/core/Fields.h"
#include "app/core/GridHelpers.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/ServerEndpoints.h"
#include "app/widgets/ChartAxes.h"
#include "app/widgets/ChartHover.h"
#include "app/widgets/ChartLegend.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DecimalSpinEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GridDelegate.h"
#include "app/widgets/GridSort.h"
#include "app/widgets/Named.h"
#include "app/widgets/PlainText.h"
#include "app/widgets/ShellOpen.h"
#include "app/widgets/StandardIcons.h"
#include "app/widgets/StringGridView.h"
#include "fitness/core/MeasurementsCore.h"
#include "online/WebPane.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <functional>

namespace MC = MeasurementsCore;

// The cell editor of the grid: typed text becomes one safe field, and the page hears of it.
class MeasureCellDelegate : public GridDelegate
{
public:
    // The view must have its grid before this runs, as the pointer is taken here once. The delete
    // column is active just for rows with a date, the same test that StringGrid6MouseDown makes
    // before it asks.
    MeasureCellDelegate(std::function<void()> edited, StringGridView *view)
        : GridDelegate(view)
        , m_edited(std::move(edited))
    {
        StringGrid *grid = view->grid();
        setDeleteColumn(MC::deleteColumn,
                        [grid](int row) { return !grid->cell(0, row).trimmed().isEmpty(); });
    }

    // Gives the editor created last, or null once Qt has deleted it. It may be closed already and
    // merely waiting for deletion, so the caller has to check that it is still visible.
    QWidget *openEditor() const { return m_editor; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = GridDelegate::createEditor(parent, option, index);
        m_editor = editor;
        return editor;
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        auto *line = qobject_cast<QLineEdit *>(editor);
        // Only line edits go through toField; another kind of editor is left to the base class and
        // does not report an edit.
        if (!line) {
            GridDelegate::setModelData(editor, model, index);
            return;
        }
        const QString text = toField(line->text());
        // Unchanged text stops here, so opening a cell and leaving it again does not mark the
        // measurements as modified and causes no write.
        if (text == index.data(Qt::EditRole).toString())
            return;
        model->setData(index, text, Qt::EditRole);
        m_edited();
    }

private:
    std::function<void()> m_edited;
    // Mutable because createEditor is const; a QPointer because the view deletes the editor on its
    // own and a plain pointer would then dangle.
    mutable QPointer<QWidget> m_editor;
};

namespace {

// Index i belongs to grid column i + 1: "Мой вес" at index 14 names column 15. The colours below,
// the combos, the edits and the series follow the same numbering.
const QString defaultNames[MC::valueCount] = {
    QStringLiteral("Талия"),     QStringLiteral("Грудь"),
    QStringLiteral("Живот"),     QStringLiteral("Шея"),
    QStringLiteral("Ягодицы"),   QStringLiteral("Плечи"),
    QStringLiteral("П. бицепс"), QStringLiteral("Л. бицепс"),
    QStringLiteral("П. бедро"),  QStringLiteral("Л. бедро"),
    QStringLiteral("П. голень"), QStringLiteral("Л. голень"),
    QStringLiteral("% жира"),    QString(),
    QStringLiteral("Мой вес"),   QString()};

const QColor seriesColors[MC::valueCount] = {
    QColor(QRgb(0xe6194b)), QColor(QRgb(0x3cb44b)), QColor(QRgb(0x4363d8)), QColor(QRgb(0xf58231)),
    QColor(QRgb(0x911eb4)), QColor(QRgb(0x42d4f4)), QColor(QRgb(0xf032e6)), QColor(QRgb(0x9a6324)),
    QColor(QRgb(0x469990)), QColor(QRgb(0x800000)), QColor(QRgb(0x808000)), QColor(QRgb(0x000075)),
    QColor(QRgb(0xa9a9a9)), QColor(QRgb(0xbfef45)), QColor(QRgb(0x000000)), QColor(QRgb(0xdcbeff))};

const QString exportFilter = QStringLiteral("Excel CSV (*.csv);;TXT (*.txt)");
const QString importFilter = QStringLiteral("Excel CSV, Text (*.csv, *.txt) (*.csv *.txt)");

} // namespace

// The tab widget comes first because both tabs are created as its children. currentChanged is
// connected only after the tabs are added, since adding the first tab emits it as well.
MeasurementsPage::MeasurementsPage(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("MeasurementsPage"));
    sPageControl5 = named(new QTabWidget(this), "sPageControl5");
    setupGrid();
    setupEntryTab();
    setupChartTab();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(sPageControl5);
    layout->addWidget(StringGrid6View, 1);
    connect(sPageControl5, &QTabWidget::currentChanged, this, [this, layout](int index) {
        const bool chart = sPageControl5->widget(index) == sTabSheet21;
        // The chart takes most of the height; the entry tab only what it needs.
        layout->setStretchFactor(sPageControl5, chart ? 3 : 0);
        // The grid may have changed while the other tab was in front, so the chart is built anew
        // each time its tab opens.
        if (chart)
            loadZamerChart();
    });
    // The signal covers the whole application, so both ends are tested. A cell editor is a
    // descendant of the view, hence going from a cell into its editor is no exit; losing the focus
    // to another program (now is null) is one, and writes a pending edit.
    m_focusWatch =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
            const auto inside = [this](QWidget *w) {
                return w && (w == StringGrid6View || StringGrid6View->isAncestorOf(w));
            };
            if (inside(old) && !inside(now))
                StringGrid6Exit();
        });
}

MeasurementsPage::~MeasurementsPage()
{
    // The grid loses the focus also as it is destroyed, and nothing may be saved then.
    disconnect(m_focusWatch);
}

void MeasurementsPage::setupGrid()
{
    StringGrid6 = named(new StringGrid(MC::columnCount, this), "StringGrid6");
    const QList<int> &widths = MC::designWidths();
    for (int c = 0; c < MC::columnCount; ++c)
        StringGrid6->setColWidth(c, widths.at(c));
    StringGrid6->setDefaultRowHeight(24);
    // Only the date column gets its title here. The names of the value columns arrive through
    // nameChanged or with an import.
    StringGrid6->setCell(0, 0, QStringLiteral("Дата"));
    StringGrid6->setEditableColumns(1, MC::valueCount);
    StringGrid6View = named(new StringGridView(this), "StringGrid6View");
    StringGrid6View->setGrid(StringGrid6);
    // Sixteen names in a row are wider than the window; on two lines they fit.
    StringGrid6View->wrapHeader();
    StringGrid6View->setEditTriggers(QAbstractItemView::DoubleClicked |
                                     QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
    // Must follow setGrid, because the delegate's constructor asks the view for its grid.
    m_delegate = new MeasureCellDelegate([this] { StringGrid6SetEditText(); }, StringGrid6View);
    StringGrid6View->setItemDelegate(m_delegate);
    StringGrid6View->setTextElideMode(Qt::ElideNone);
    StringGrid6View->horizontalHeader()->setSectionsClickable(true);
    connect(StringGrid6View->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &MeasurementsPage::headerPressed);
    // Mouse events of an item view arrive at its viewport, so a filter on the view itself would
    // not see the presses and releases.
    StringGrid6View->viewport()->installEventFilter(this);
}

void MeasurementsPage::setupEntryTab()
{
    sTabSheet20 = named(new QWidget(sPageControl5), "sTabSheet20");
    auto *values = new QGridLayout;
    values->setHorizontalSpacing(6);
    values->setVerticalSpacing(2);
    // Lays the pairs out in two bands of eight, each name above its value. For i = 9 the combo
    // goes to layout row 2, column 1, and its edit to row 3 below it.
    for (int i = 0; i < MC::valueCount; ++i) {
        const MC::Column &column = MC::columns()[i];
        auto *combo = named(new QComboBox(sTabSheet20), column.combo);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(MC::nameItems());
        combo->setEditText(defaultNames[i]);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(6);
        auto *edit = named(new DecimalSpinEdit(sTabSheet20), column.edit);
        edit->setSingleStep(column.step);
        edit->setValue(0);
        // The range's widest text would make 16 edits wider than the screen.
        edit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        edit->setMinimumWidth(60);
        nameCombos[i] = combo;
        valueEdits[i] = edit;
        const int col = i + 1;
        // Both signals come from the user's actions only. Text set by code, like the default
        // above, does not reach the grid until runNameHandlers is called.
        connect(combo, &QComboBox::textActivated, this, [this, col] { nameChanged(col); });
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, col] { nameChanged(col); });
        const int gridRow = (i / 8) * 2;
        values->addWidget(combo, gridRow, i % 8);
        values->addWidget(edit, gridRow + 1, i % 8);
    }

    sDateEdit2 = named(new DateEdit(sTabSheet20), "sDateEdit2");
    sBitBtn50 = named(new QPushButton(QStringLiteral("Сохранить замер"), sTabSheet20), "sBitBtn50");
    connect(sBitBtn50, &QPushButton::clicked, this, &MeasurementsPage::sBitBtn50Click);
    sBitBtn26 = named(new QPushButton(sTabSheet20), "sBitBtn26");
    sBitBtn26->setIcon(standardIcon(this, QStyle::SP_DialogSaveButton));
    sBitBtn26->setToolTip(QStringLiteral("Экспортировать замеры в Excel (*.csv)"));
    connect(sBitBtn26, &QPushButton::clicked, this, &MeasurementsPage::sBitBtn26Click);
    sBitBtn31 = named(new QPushButton(sTabSheet20), "sBitBtn31");
    sBitBtn31->setIcon(standardIcon(this, QStyle::SP_DialogOpenButton));
    sBitBtn31->setToolTip(QStringLiteral("Импортировать замеры из Excel (*.csv)"));
    connect(sBitBtn31, &QPushButton::clicked, this, &MeasurementsPage::sBitBtn31Click);
    sCheckBox4 = named(new QCheckBox(QStringLiteral("Добавлять в начало списка"), sTabSheet20),
                       "sCheckBox4");
    // Decides where sBitBtn50Click puts a new row; loadZamerChart hands the same state to the
    // point builder.
    sCheckBox4->setChecked(true);
    sWebBrowser2 = named(new WebPane(sTabSheet20), "sWebBrowser2");
    // Tall enough to read a few lines of the help without scrolling at once.
    sWebBrowser2->setMinimumHeight(8 * fontMetrics().lineSpacing());

    auto *actions = new QHBoxLayout;
    actions->addWidget(sDateEdit2);
    actions->addWidget(sBitBtn50);
    actions->addWidget(sBitBtn26);
    actions->addWidget(sBitBtn31);
    actions->addWidget(sCheckBox4);
    actions->addStretch(1);

    auto *layout = new QVBoxLayout(sTabSheet20);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(values);
    layout->addLayout(actions);
    layout->addWidget(sWebBrowser2, 1);
    sPageControl5->addTab(sTabSheet20, QStringLiteral("Внести замер"));
}

void MeasurementsPage::setupChartTab()
{
    sTabSheet21 = named(new QWidget(sPageControl5), "sTabSheet21");
    m_chart = new QChart;
    m_chart->setTitle(QStringLiteral("График по дням"));
    // Sixteen names do not fit whole in a row below the chart; a column beside it they do.
    m_chart->legend()->setAlignment(Qt::AlignRight);
    ChartAxes::useProgramNumbers(m_chart);
    auto *axisX = new QCategoryAxis(m_chart);
    auto *axisY = new QValueAxis(m_chart);
    m_chart->addAxis(axisX, Qt::AlignBottom);
    m_chart->addAxis(axisY, Qt::AlignLeft);
    ChartAxes::setDatePoints(axisX, {});
    ChartAxes::setValues(axisY, 0, 0, false);
    for (int i = 0; i < MC::valueCount; ++i) {
        auto *series = new QLineSeries(m_chart);
        series->setPointsVisible(true);
        series->setMarkerSize(5);
        // One colour per series, for its line and its pointers alike.
        series->setColor(seriesColors[i]);
        // A series can be attached to an axis only when both belong to the chart, so adding comes
        // before attaching.
        m_chart->addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
        // The position in this list is the value index: loadZamerChart fills series i from grid
        // column i + 1.
        m_series.append(series);
    }
    legendTogglesSeries(m_chart);
    legendListsSeriesWithPoints(m_chart);
    zamerChart = named(new QChartView(m_chart, sTabSheet21), "zamerChart");
    zamerChart->setRenderHint(QPainter::Antialiasing);
    zamerChartHover = new ChartHover(zamerChart);
    auto *layout = new QVBoxLayout(sTabSheet21);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(zamerChart);
    sPageControl5->addTab(sTabSheet21, QStringLiteral("Графики"));
}

// Takes a grid column from 1 to 16, while the combos are indexed from 0. It changes the header and
// the width only; nothing is saved here.
void MeasurementsPage::nameChanged(int column)
{
    const QString text = nameCombos[column - 1]->currentText();
    StringGrid6->setCell(column, 0, text);
    // The name wraps in the header: its longest word needs room, with 10 pixels.
    int width = -1;
    // Words 38 and 52 pixels wide give a width of 62. A name without words leaves the width at -1.
    const QFontMetrics metrics(StringGrid6View->font());
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        width = qMax(width, metrics.horizontalAdvance(word) + 10);
    StringGrid6->setColWidth(column, width);
    // And so does a value.
    GridDesign::fitColumnWidth(this, StringGrid6, column);
}

// Needed after the combos were filled by code, since that emits neither of the signals connected
// to nameChanged.
void MeasurementsPage::runNameHandlers()
{
    for (int column = 1; column <= MC::valueCount; ++column)
        nameChanged(column);
}

// The parts are joined without a separator, so dataRoot has to end with one. The result is also
// the key by which m_readFor and unreadFiles know the file, so it must be built the same way
// everywhere.
QString MeasurementsPage::zamerFile() const
{
    return m_state.dataRoot + m_state.profileName + QStringLiteral("/zamer.ini");
}

void MeasurementsPage::showError(const QString &error)
{
    // An empty text means success, which lets callers pass on the result of savezamer without
    // testing it.
    if (!error.isEmpty())
        DialogService::error(this, error);
}

// Passes three guards before it writes: without an open profile it does nothing, a file listed as
// unread is reported, and a file the grid never held is only logged. The modified flag falls after
// a successful write alone, so a refused or failed save stays pending for the next attempt.
QString MeasurementsPage::savezamer()
{
    if (!m_state.profileOpen())
        return {};
    if (m_state.unreadFiles.contains(zamerFile()))
        return UnreadFiles::notSavedMessage(QStringLiteral("zamer.ini"));
    // A grid that never held this profile's file must not replace it.
    if (m_readFor != zamerFile()) {
        qWarning("\"%s\" was not read in this run and is left as it is", qPrintable(zamerFile()));
        return {};
    }
    const QString error = TextFile::writeLines(zamerFile(), MC::fileLines(*StringGrid6));
    if (error.isEmpty())
        m_state.measurementsModified = false;
    return error;
}

void MeasurementsPage::sBitBtn50Click()
{
    QStringList cells;
    cells.append(sDateEdit2->dateText());
    for (DecimalSpinEdit *edit : valueEdits) {
        // A plain 0 is treated as "not measured": the edit is emptied before its text goes into
        // the row.
        if (edit->edit()->text() == u"0")
            edit->edit()->clear();
        cells.append(toField(edit->edit()->text()));
    }
    // The reference into the list stays valid because nothing is appended to cells after this
    // point.
    const QString &date = cells.front();
    int found = -1;
    // The loop runs to the end, so if a date occurs twice the lower row is the one offered for
    // replacement.
    for (int r = 1; r < StringGrid6->RowCount(); ++r) {
        if (StringGrid6->cell(0, r) == date)
            found = r;
    }
    if (found > 0) {
        if (!DialogService::okCancel(
                this, QStringLiteral("Замер за %1 уже добавлен, заменить?").arg(date)))
            return;
        StringGrid6->setRow(found, cells);
    } else {
        // A last row without a date is reused, otherwise the grid grows by one. With data in rows
        // 1 to 5, last is 5, the count becomes 7 including the header, and last becomes 6.
        int last = StringGrid6->RowCount() - 1;
        if (!StringGrid6->cell(0, last).isEmpty()) {
            StringGrid6->setRowCount(last + 2);
            ++last;
        }
        int target = last;
        if (sCheckBox4->isChecked()) {
            if (!StringGrid6->cell(0, 1).isEmpty()) {
                // Copies from the bottom up so that no row is overwritten before it was moved.
                // With last = 3, row 2 goes to 3 and row 1 to 2, which frees row 1.
                for (int r = last; r > 1; --r)
                    StringGrid6->setRow(r, StringGrid6->row(r - 1));
            }
            target = 1;
        }
        StringGrid6->setRow(target, cells);
    }
    StringGrid6View->viewport()->update();
    showError(savezamer());
    valueEdits[0]->setFocus();
}

void MeasurementsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimized window; they
    // do not cause the file to be read again.
    if (!event->spontaneous())
        sTabSheet2Show();
}

void MeasurementsPage::sTabSheet2Show()
{
    if (!m_state.noProfileLoaded && !m_state.profileName.isEmpty()) {
        const QString path = zamerFile();
        // An edit still pending goes into the file before the grid is read again.
        if (m_state.measurementsModified && m_readFor == path)
            showError(savezamer());
        // Another profile's rows must never be shown, or saved, as this one's.
        if (!m_readFor.isEmpty() && m_readFor != path) {
            ClearGrid(*StringGrid6);
            m_state.measurementsModified = false;
        }
        if (QFileInfo::exists(path)) {
            // Read at each show: a damaged file is told the first time only.
            QString message;
            const std::optional<QStringList> lines = m_state.unreadFiles.loadTellingOnce(
                path, m_state.codePageMode, &message, UnreadFiles::Format::keyedBy(0));
            showError(message);
            // Only a successful read ties the grid to this file. After a failure m_readFor stays
            // as it was, so rows that never came from the file cannot replace it.
            if (lines) {
                StringGrid6->setDataRows(MC::fileRows(*lines));
                m_readFor = path;
                m_state.measurementsModified = false;
            }
        } else {
            // A profile without a file yet counts as read; otherwise savezamer would refuse to
            // create its first one.
            m_readFor = path;
        }
    }
    for (DecimalSpinEdit *edit : valueEdits) {
        if (edit->edit()->text() == u"0")
            edit->edit()->clear();
    }
    // Loaded only while the pane has no page, so returning to the tab does not fetch the help
    // again.
    if (!sWebBrowser2->hasPage()) {
        const QUrl help = ServerEndpoints::url(ServerEndpoints::Endpoint::MeasurementsHelp);
        if (help.isValid())
            sWebBrowser2->load(help);
    }
    // Comes last because the chart is drawn from the rows read above.
    loadZamerChart();
}

void MeasurementsPage::loadZamerChart()
{
    QList<QStringList> rows;
    for (int r = 1; r < StringGrid6->RowCount(); ++r)
        rows.append(StringGrid6->row(r));
    const MC::SeriesPoints points = MC::chartPoints(rows, sCheckBox4->isChecked());
    // Labels of the previous build go first; each series then gets a list parallel to its new
    // points.
    zamerChartHover->clearLabels();
    double low = 0;
    double high = 0;
    bool any = false;
    QStringList dates;
    QList<QAbstractSeries *> unnamed;
    for (int i = 0; i < MC::valueCount; ++i) {
        QLineSeries *series = m_series.at(i);
        const QString title = StringGrid6->cell(i + 1, 0);
        series->setName(chartText(title));
        if (title.isEmpty())
            unnamed.append(series);
        QList<QPointF> xy;
        QStringList labels;
        for (const MC::Point &point : points[i]) {
            xy.append(QPointF(static_cast<double>(point.x), point.value));
            labels.append(point.label);
            // The dates are shared by all series and grow on demand: a point at x = 4 with two
            // dates known makes the list five long, and positions 2 and 3 stay blank unless
            // another point fills them.
            if (dates.size() <= point.x)
                dates.resize(point.x + 1);
            dates[point.x] = point.label;
            // The first point sets both limits. Starting from the initial 0 instead, values of 72
            // and 75 would give a range of 0 to 75 rather than 72 to 75.
            low = any ? qMin(low, point.value) : point.value;
            high = any ? qMax(high, point.value) : point.value;
            any = true;
        }
        // Also runs for a column without values, which removes the points of an earlier build.
        series->replace(xy);
        zamerChartHover->setLabels(series, labels);
    }
    legendListsSeriesWithPoints(m_chart, unnamed);
    ChartAxes::setDatePoints(qobject_cast<QCategoryAxis *>(m_chart->axes(Qt::Horizontal).value(0)),
                             dates);
    ChartAxes::setValues(qobject_cast<QValueAxis *>(m_chart->axes(Qt::Vertical).value(0)), low,
                         high, any);
}

// Watches presses and releases for sorting, row dragging and clicks on cells. It returns false for
// a press, so the view still does its own selecting and editing.
bool MeasurementsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StringGrid6View->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint pos = mouse->position().toPoint();
            const QModelIndex index = StringGrid6View->indexAt(pos);
            if (!index.isValid()) {
                // No cell was hit, for instance below the last row; in the date column such a
                // press sorts, like one on its header.
                if (StringGrid6View->columnAt(pos.x()) == 0)
                    sortByDate();
                return false;
            }
            // The model does not count the header: model row 0 is grid row 1.
            const int row = index.row() + 1;
            StringGrid6->setCurrent(index.column(), row);
            // A drag can start only on a date that is not blank; -1 means that none is under way.
            m_dragRow =
                index.column() == 0 && !StringGrid6->cell(0, row).trimmed().isEmpty() ? row : -1;
            StringGrid6MouseDown(mouse->button(), index.column(), row);
            return false;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex index = StringGrid6View->indexAt(mouse->position().toPoint());
            const int from = m_dragRow;
            // Reset before the target is checked, so a release outside the rows ends the drag too.
            m_dragRow = -1;
            if (from > 0 && index.isValid() && index.row() + 1 != from)
                moveRow(from, index.row() + 1);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MeasurementsPage::headerPressed(int col)
{
    if (col == 0)
        sortByDate();
}

void MeasurementsPage::sortByDate()
{
    // The direction flag flips only after a successful sort. A failed one leaves both the flag and
    // the file as they were.
    if (!sortGridShowingErrors(this, *StringGrid6, 0, 3, m_state.sortToggle))
        return;
    m_state.sortToggle = !m_state.sortToggle;
    // The row order is part of the file, and the next show would bring the old order back if it
    // were not saved.
    showError(savezamer());
}

void MeasurementsPage::StringGrid6MouseDown(Qt::MouseButton button, int col, int row)
{
    const QString date = StringGrid6->cell(0, row);
    if (button == Qt::LeftButton && col == MC::deleteColumn && !date.trimmed().isEmpty()) {
        StringGrid6->setCurrent(1, row);
        if (DialogService::okCancel(this, QStringLiteral("Удалить замер от \"%1\"?").arg(date))) {
            GridDeleteRow(row, *StringGrid6);
            showError(savezamer());
            StringGrid6View->viewport()->update();
            // After the deletion this row number no longer means the clicked measurement, so
            // nothing is copied. If the user declines, the row goes into the edits as with any
            // other click.
            return;
        }
    }
    copyRowToEdits(row);
}

void MeasurementsPage::copyRowToEdits(int row)
{
    for (int i = 0; i < MC::valueCount; ++i) {
        DecimalSpinEdit *edit = valueEdits[i];
        const QString cell = StringGrid6->cell(i + 1, row);
        const std::optional<double> value = parseNumber(cell);
        // Setting the value rewrites the text, so clearing has to follow it. A cell that holds no
        // number thus appears blank and not as a measured 0.
        edit->setValue(value.value_or(0.0));
        if (!value)
            edit->edit()->clear();
    }
}

// Because the row is taken out first, the target is its final position in both directions. Moving
// 2 to 5 shifts rows 3 to 5 up to 2 to 4, and the row lands at 5.
void MeasurementsPage::moveRow(int from, int to)
{
    const QStringList cells = StringGrid6->row(from);
    StringGrid6->removeGridRows(from);
    StringGrid6->insertGridRows(to);
    StringGrid6->setRow(to, cells);
    StringGrid6->setCurrent(0, to);
    // The order is the file's: a moved row would be lost at the next show otherwise.
    showError(savezamer());
}

void MeasurementsPage::StringGrid6SetEditText()
{
    // Only marks the edit; StringGrid6Exit, the next show or flushPendingEdit writes it.
    m_state.measurementsModified = true;
}

void MeasurementsPage::StringGrid6Exit()
{
    if (m_state.measurementsModified)
        showError(savezamer());
}

QString MeasurementsPage::flushPendingEdit()
{
    // A closed editor stays hidden until deleted; what it held is in the grid already.
    if (QWidget *editor = m_delegate->openEditor(); editor && !editor->isHidden()) {
        // The view answers this signal by calling setModelData, which stores the text and sets the
        // modified flag. It must therefore come before the editor closes and before the flag is
        // tested below.
        Q_EMIT m_delegate->commitData(editor);
        Q_EMIT m_delegate->closeEditor(editor);
    }
    if (!m_state.measurementsModified)
        return {};
    return savezamer();
}

// Has to run while AppState still names the old profile: savezamer takes its path from there, and
// with the new name the pending edit would match no file read and be dropped. Clearing m_readFor
// then blocks saving until the next show.
void MeasurementsPage::clearForProfileSwitch()
{
    showError(flushPendingEdit());
    ClearGrid(*StringGrid6);
    m_state.measurementsModified = false;
    m_readFor.clear();
}

void MeasurementsPage::sBitBtn26Click()
{
    QString path = DialogService::saveFile(this, QStringLiteral("Экспорт замеров"),
                                           QStringLiteral("zamer.csv"), exportFilter);
    if (path.isEmpty())
        return;
    // A name typed without an extension gets one: "zamer" becomes "zamer.csv", while "zamer.txt"
    // is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    const QString error = TextFile::writeLines(path, MC::exportLines(*StringGrid6));
    if (!error.isEmpty()) {
        showError(error);
        return;
    }
    if (DialogService::okCancel(this, QStringLiteral("Экспорт завершен, открыть файл?")))
        ShellOpen::openFile(path);
}

void MeasurementsPage::sBitBtn31Click()
{
    const QString path =
        DialogService::openFile(this, QStringLiteral("Импорт замеров"), QString(), importFilter);
    if (path.isEmpty())
        return;
    QString error;
    const std::optional<QStringList> lines =
        TextFile::loadReadOnly(path, m_state.codePageMode, &error);
    if (!lines) {
        showError(error);
        return;
    }
    // Everything is read and parsed before the grid is touched, so a cancelled, unreadable or
    // empty import leaves the present rows in place.
    const std::optional<QList<QStringList>> rows = MC::importRows(*lines);
    if (!rows) {
        DialogService::information(this, QStringLiteral("В файле нет замеров."));
        return;
    }
    ClearGrid(*StringGrid6);
    // The first imported row carries the titles, the date column's included, and the rest are
    // data. value() gives an empty title where that row is shorter than the grid.
    const QStringList &header = rows->front();
    for (int c = 0; c <= MC::valueCount; ++c)
        StringGrid6->setCell(c, 0, header.value(c));
    StringGrid6->setDataRows(rows->mid(1));
    showError(savezamer());
}
