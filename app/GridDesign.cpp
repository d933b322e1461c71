/*
 * Holds the look of the grids as tables keyed by object name and applies them to whatever grids
 * exist below a root object. Headers and design widths are looked up by name, and a name that is
 * not found is skipped, so the calls can be repeated after more pages are built. The fitting
 * functions go the other way: they start from the table views, take the grid behind each and pass
 * its sample texts to ColumnFit. The tables are function-local statics, built at first use and
 * constant afterwards.
 */
#include "app/GridDesign.h"

#include "app/core/StringGrid.h"
#include "app/widgets/ColumnFit.h"

#include <QFont>
#include <QObject>
#include <QTableView>

#include <utility>

namespace {

using Columns = QList<std::pair<int, QString>>;

// One set of header texts for one or more grids, given as pairs of column index and text. Columns
// without a pair keep the text they have.
struct Headers {
    QStringList grids;
    Columns columns;
};

// Headers for six consecutive set columns, numbered from 1 whatever the first column is: sets(1)
// fills columns 1 to 6 and sets(2) fills columns 2 to 7.
Columns sets(int firstColumn)
{
    Columns columns;
    for (int i = 1; i <= 6; ++i)
        columns.append({firstColumn + i - 1, QStringLiteral("%1 подход").arg(i)});
    return columns;
}

// A grid may stand in several entries, which add up: StringGrid4 takes columns 0 to 5 from the
// list it shares with StringGrid1 and columns 8 to 10 from an entry of its own. If two entries
// named the same column, the later one would win.
const QList<Headers> &headerTable()
{
    static const QList<Headers> table = [] {
        const QString date = QStringLiteral("Дата");
        const QString comment = QStringLiteral("Комментарий");
        const QString found = QStringLiteral("Найденные продукты");
        const QString name = QStringLiteral("Название");
        // The date takes column 0, the sets columns 1 to 6, so the comment must follow at 7 and
        // the last text at 8.
        Columns trentable = Columns{{0, date}} + sets(1) +
                            Columns{{7, comment}, {8, QStringLiteral("PRO тренинг")}};
        // The exercise column moves the sets one place on compared with trentable: they end at 7.
        // Column 8 gets no text because it holds the delete icon, which is why the comment stands
        // at 9.
        Columns program = Columns{{0, QStringLiteral("№")}, {1, QStringLiteral("Упражнение")}} +
                          sets(2) + Columns{{9, comment}, {10, QStringLiteral("PRO тренинг")}};
        Columns base = {{0, name},
                        {1, QStringLiteral("Белки")},
                        {2, QStringLiteral("Жиры")},
                        {3, QStringLiteral("Углеводы")},
                        {4, QStringLiteral("ккал")},
                        {5, QStringLiteral("ГИ")}};
        return QList<Headers>{
            {{QStringLiteral("StringGrid6")}, {{0, date}}},
            {{QStringLiteral("StringGrid7")},
             {{2, QStringLiteral("Имя файла")}, {3, QStringLiteral("Коммент.")}}},
            {{QStringLiteral("trentable")}, trentable},
            {{QStringLiteral("poisk")},
             {{0, found},
              {1, QStringLiteral("Б")},
              {2, QStringLiteral("Ж")},
              {3, QStringLiteral("У")},
              {4, QStringLiteral("ккал")},
              {6, QStringLiteral("ГИ")}}},
            {{QStringLiteral("poisk2")},
             {{0, found},
              {1, QStringLiteral("Б")},
              {2, QStringLiteral("Ж")},
              {3, QStringLiteral("У")},
              {4, QStringLiteral("ккал")},
              {5, QStringLiteral("ГИ")}}},
            {{QStringLiteral("TrenPlan"), QStringLiteral("trenka")}, program},
            {{QStringLiteral("stat"), QStringLiteral("filtr")},
             {{0, date},
              {1, QStringLiteral("Программа тренировок")},
              {2, QStringLiteral("Подх.")},
              {3, QStringLiteral("Повт.")},
              {4, QStringLiteral("Вес")},
              {5, QStringLiteral("Мин.")}}},
            {{QStringLiteral("alltren")},
             {{0, date},
              {1, QStringLiteral("Упражнение")},
              {2, QStringLiteral("М.вес")},
              {3, QStringLiteral("Пов.")},
              {4, QStringLiteral("Мин.")},
              {5, QStringLiteral("Под.")}}},
            {{QStringLiteral("StringGrid2")},
             {{0, date},
              {1, QStringLiteral("Вес")},
              {2, QStringLiteral("Белки")},
              {3, QStringLiteral("Б/кг")},
              {4, QStringLiteral("Жиры")},
              {5, QStringLiteral("Ж/кг")},
              {6, QStringLiteral("Углеводы")},
              {7, QStringLiteral("У/кг")},
              {8, QStringLiteral("ккал")},
              {9, QStringLiteral("Дефицит")},
              {10, QStringLiteral("Сжигатель")},
              {11, QStringLiteral("Вода")},
              {12, QStringLiteral("ХЕ")},
              {14, comment}}},
            {{QStringLiteral("StringGrid1"), QStringLiteral("StringGrid4")}, base},
            {{QStringLiteral("StringGrid4")},
             {{8, QStringLiteral("Микс")},
              {9, QStringLiteral("Уварка")},
              {10, QStringLiteral("Коммент")}}},
            {{QStringLiteral("StringGrid3")},
             {{0, QStringLiteral("Вид деятельности")},
              {1, QStringLiteral("Минут")},
              {2, QStringLiteral("ккал")},
              {3, comment}}},
            {{QStringLiteral("med")},
             {{0, QStringLiteral("Время")},
              {1, QStringLiteral("Лекарство или измеряемый параметр")},
              {2, QStringLiteral("Значение")},
              {3, comment}}},
            {{QStringLiteral("memory")},
             {{0, QStringLiteral("Время")}, {1, QStringLiteral("Напоминание")}, {2, comment}}},
            {{QStringLiteral("sg")},
             {{0, QStringLiteral("Время")},
              {1, QStringLiteral("Название (выделять через Ctrl + Лкм)")},
              {2, QStringLiteral("Грамм")},
              {3, QStringLiteral("Белки")},
              {4, QStringLiteral("Жиры")},
              {5, QStringLiteral("Углеводы")},
              {6, QStringLiteral("Ккал")},
              {7, QStringLiteral("ГИ")},
              {8, QStringLiteral("ХЕ")},
              {9, QStringLiteral("ГН")},
              {11, comment},
              {14, QStringLiteral("1")},
              {15, QStringLiteral("2")},
              {16, QStringLiteral("3")}}},
            {{QStringLiteral("statMed")},
             {{0, date},
              {1, QStringLiteral("Время")},
              {2, QStringLiteral("Лекарство или измеряемый параметр")},
              {3, QStringLiteral("Значение")},
              {4, comment}}},
        };
    }();
    return table;
}

// One width for several columns of one or more grids; grids that need different widths for
// different columns have several entries.
struct Widths {
    QStringList grids;
    QList<int> columns;
    int width;
};

// Column numbers here must match those in headerTable(), and a change to a grid's columns has to
// be made in both. Some columns have a header and are hidden all the same, such as 14 to 16 of sg
// and 6 of poisk. Columns that are not listed keep their present width.
const QList<Widths> &widthTable()
{
    static const QList<Widths> table = {
        {{QStringLiteral("StringGrid2")}, {12}, -1},
        // The narrow widths the statistics give these columns; the delete icon needs no more.
        {{QStringLiteral("StringGrid2")}, {3, 5, 7}, 40},
        {{QStringLiteral("StringGrid2")}, {9}, 60},
        {{QStringLiteral("StringGrid2")}, {13}, 24},
        {{QStringLiteral("StringGrid1")}, {6, 7, 8, 9, 10}, -1},
        {{QStringLiteral("StringGrid4")}, {7, 8, 9, 10, 11, 13}, -1},
        {{QStringLiteral("StringGrid3")}, {5, 6}, -1},
        {{QStringLiteral("StringGrid3")}, {4}, 24}, // the delete icon
        {{QStringLiteral("trenka"), QStringLiteral("TrenPlan")}, {0}, 20},
        {{QStringLiteral("trenka"), QStringLiteral("TrenPlan")}, {2, 3, 4, 5, 6, 7}, 60},
        // The delete icon needs no more; the room goes to the texts beside it.
        {{QStringLiteral("trenka"), QStringLiteral("TrenPlan")}, {8}, 24},
        {{QStringLiteral("sg")}, {12, 14, 15, 16, 17, 18, 19}, -1},
        {{QStringLiteral("sg")}, {11}, 85},
        {{QStringLiteral("sg")}, {7, 9}, 0},
        {{QStringLiteral("poisk")}, {5, 6}, -1},
    };
    return table;
}

// What the columns usually hold where it is wider than their header.
const QHash<QString, ColumnFit::Samples> &sampleTable()
{
    // Sample texts by grid name and column. They stand for typical content, so the width does not
    // depend on the rows that happen to be loaded. Digits are written as zeros in the shape of the
    // real value, for instance a date as 00.00.0000.
    static const QHash<QString, ColumnFit::Samples> table = [] {
        const QString date = QStringLiteral("00.00.0000");
        const QString time = QStringLiteral("00:00");
        const ColumnFit::Samples dated = {{0, {date}}};
        const ColumnFit::Samples exercise = {{1, {QStringLiteral("Приседания со штангой")}}};
        // Starts as a copy of the date sample for column 0; the loop then gives columns 1 to 16 a
        // number with one decimal place.
        ColumnFit::Samples measurements = dated;
        for (int col = 1; col <= 16; ++col)
            measurements.insert(col, {QStringLiteral("000,0")});
        return QHash<QString, ColumnFit::Samples>{
            {QStringLiteral("sg"), {{0, {time}}}},
            {QStringLiteral("StringGrid2"), {{0, {date, QStringLiteral("В среднем:")}}}},
            {QStringLiteral("StringGrid6"), measurements},
            {QStringLiteral("trentable"), dated},
            {QStringLiteral("TrenPlan"), exercise},
            {QStringLiteral("trenka"), exercise},
            {QStringLiteral("stat"), dated},
            {QStringLiteral("filtr"), dated},
            {QStringLiteral("alltren"), dated},
            {QStringLiteral("statMed"), {{0, {date}}, {1, {time}}}},
            {QStringLiteral("med"), {{0, {time}}}},
            {QStringLiteral("memory"), {{0, {time}}}},
            {QStringLiteral("StringGrid7"), {{2, {QStringLiteral("00.00.0000 00.jpeg")}}}},
        };
    }();
    return table;
}

} // namespace

// These are object names, not pointers, so the list is valid before the grids exist. The training
// grids and the statistics grids stat, filtr, alltren and statMed are not in it.
const QStringList &GridDesign::fontGrids()
{
    static const QStringList grids = {
        QStringLiteral("sg"),          QStringLiteral("StringGrid1"), QStringLiteral("StringGrid2"),
        QStringLiteral("StringGrid3"), QStringLiteral("StringGrid4"), QStringLiteral("StringGrid6"),
        QStringLiteral("StringGrid7"), QStringLiteral("med"),         QStringLiteral("memory"),
        QStringLiteral("poisk"),       QStringLiteral("poisk2")};
    return grids;
}

// Row 0 of each grid is its header row, so the texts are written as ordinary cells of that row and
// the data rows stay untouched.
void GridDesign::applyHeaders(QObject *root)
{
    for (const Headers &headers : headerTable()) {
        for (const QString &name : headers.grids) {
            if (StringGrid *g = grid(root, name)) {
                for (const auto &[column, text] : headers.columns)
                    g->setCell(column, 0, text);
            }
        }
    }
}

// Sets the widths outright, whatever the columns had before. Stored widths therefore have to be
// applied after this call, or the listed columns lose them.
void GridDesign::applyColumnWidths(QObject *root)
{
    for (const Widths &widths : widthTable()) {
        for (const QString &name : widths.grids) {
            if (StringGrid *g = grid(root, name)) {
                for (int column : widths.columns)
                    g->setColWidth(column, widths.width);
            }
        }
    }
}

// Walks the views because fitting needs the view's font, so a grid that no view shows is left
// alone. A grid without samples or kept columns gets empty defaults from value(), which also
// leaves both tables unchanged by the lookup.
void GridDesign::fitColumnWidths(QObject *root, const QHash<QString, QSet<int>> &kept)
{
    for (QTableView *view : root->findChildren<QTableView *>()) {
        // The cast gives null for a view with no model or with a model of another kind, and such
        // views are passed over.
        auto *grid = qobject_cast<StringGrid *>(view->model());
        if (!grid)
            continue;
        const QString name = grid->objectName();
        ColumnFit::fit(*view, *grid, sampleTable().value(name), kept.value(name));
    }
}

// Does nothing when grid is null or no view below root shows it. A column without samples is
// passed on with an empty list.
void GridDesign::fitColumnWidth(QObject *root, StringGrid *grid, int col)
{
    if (const QTableView *view = grid ? viewOf(root, grid) : nullptr)
        ColumnFit::fitColumn(*view, *grid, col, sampleTable().value(grid->objectName()).value(col));
}

// A font set in pixels reports no point size, so the pixel size is tested first and dpi is then
// ignored: 12 pixels give a row of 26. Otherwise points are converted at 72 to the inch and
// rounded to the nearest pixel: 10 points at 96 dpi are 13.33, plus 0.5 and cut off is 13, which
// gives 27.
int GridDesign::rowHeight(const QFont &font, int dpi)
{
    // The character height of a point size, rounded as the Windows program's scaling did.
    const int charHeight = font.pixelSize() > 0
                               ? font.pixelSize()
                               : static_cast<int>(font.pointSizeF() * dpi / 72.0 + 0.5);
    return 14 + charHeight;
}

// Searches all levels below root and returns null when no StringGrid has that name. The type
// counts too: a view or another object with the same name is not matched. root itself must not be
// null.
StringGrid *GridDesign::grid(QObject *root, const QString &name)
{
    return root->findChild<StringGrid *>(name);
}

// Compares the model pointers directly, so a view that reaches the grid through a proxy model is
// not found. With several views on one grid the first one found is returned.
QTableView *GridDesign::viewOf(QObject *root, const StringGrid *grid)
{
    for (QTableView *view : root->findChildren<QTableView *>()) {
        if (view->model() == grid)
            return view;
    }
    return nullptr;
}
