#include "nutrition/ProductsPage.h"

#include "app/Program.h"
#include "app/TForm1.h"
#include "app/TForm35.h"
#include "app/core/AppState.h"
#include "app/core/Fields.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/NewProductPanel.h"
#include "nutrition/core/BuiltInBases.h"
#include "nutrition/core/FoodBase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressBar>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Rows between two looks at the message loop while a base loads.
constexpr int progressChunk = 250;

const QString deletedMark = QStringLiteral("deleted");

void keepLoadingWindowAlive()
{
    // The loading window repaints; clicks wait, so nothing can reach the half-filled bases.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void setHeaders(StringGrid &grid, const QStringList &headers)
{
    for (int c = 0; c < headers.size(); ++c)
        grid.setCell(c, 0, headers.at(c));
}

} // namespace

ProductsPage::ProductsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sTabSheet3"));
    setupGrids();
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(StringGrid1View);
    splitter->addWidget(StringGrid4View);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
}

void ProductsPage::setupNewProductPanel(AppState &state)
{
    newProduct = new NewProductPanel(state, StringGrid4, StringGrid4View, this);
    static_cast<QVBoxLayout *>(layout())->addWidget(newProduct);
}

void ProductsPage::setupGrids()
{
    const QStringList nutrients = {QStringLiteral("Название"), QStringLiteral("Белки"),
                                   QStringLiteral("Жиры"),     QStringLiteral("Углеводы"),
                                   QStringLiteral("ккал"),     QStringLiteral("ГИ")};
    StringGrid1 = named(new StringGrid(FoodBase::generalColumns, this), "StringGrid1");
    setHeaders(*StringGrid1, nutrients);
    StringGrid4 = named(new StringGrid(FoodBase::userColumns, this), "StringGrid4");
    setHeaders(*StringGrid4, nutrients);
    StringGrid4->setCell(8, 0, QStringLiteral("Микс"));
    StringGrid4->setCell(9, 0, QStringLiteral("Уварка"));
    StringGrid4->setCell(10, 0, QStringLiteral("Коммент"));

    const QList<int> widths = {260, 55, 55, 70, 55, 40};
    for (StringGrid *grid : {StringGrid1, StringGrid4}) {
        for (int c = 0; c < widths.size(); ++c)
            grid->setColWidth(c, widths.at(c));
    }
    for (int c = FoodBase::categoryColumn; c <= FoodBase::extraColumn; ++c)
        StringGrid1->setColWidth(c, -1);
    StringGrid4->setColWidth(6, 20);
    for (int c = 7; c <= FoodBase::userExtraColumn; ++c)
        StringGrid4->setColWidth(c, -1);
    StringGrid4->setColWidth(12, 120);
    StringGrid4->setColWidth(FoodBase::deletedColumn, -1);

    StringGrid1View = named(new StringGridView(this), "StringGrid1View");
    StringGrid1View->setGrid(StringGrid1);
    StringGrid4View = named(new StringGridView(this), "StringGrid4View");
    StringGrid4View->setGrid(StringGrid4);
    // A fill or a sort resets the view, which forgets hidden rows.
    connect(StringGrid4, &StringGrid::modelReset, this, &ProductsPage::BaseDisplayChange);

    ctg = named(new StringGrid(1, this), "ctg");
    ctg->setDataRows({});
}

AppState &ProductsPage::state() const
{
    return Program::instance()->form1()->state();
}

void ProductsPage::applyExtraColumn()
{
    const ProfileSettings &settings = state().settings;
    const int width = settings.sCheckBox24 ? 50 : -1;
    StringGrid1->setCell(FoodBase::extraColumn, 0, settings.extraColumnName);
    StringGrid1->setColWidth(FoodBase::extraColumn, width);
    StringGrid4->setCell(FoodBase::userExtraColumn, 0, settings.extraColumnName);
    StringGrid4->setColWidth(FoodBase::userExtraColumn, width);
}

void ProductsPage::setProgress(int value, int maximum)
{
    TForm35 *form35 = Program::instance()->forms().form35;
    if (!form35)
        return;
    if (maximum >= 0)
        form35->sGauge1->setMaximum(maximum);
    form35->sGauge1->setValue(value);
}

void ProductsPage::loadbase()
{
    AppState &s = state();
    setProgress(0);
    s.generalBaseLines.clear();
    s.generalBaseNames.clear();
    s.userBaseNames.clear();
    s.recipeNames = FoodBase::recipeNames(s.dataRoot);
    StringGrid1->setDataRows({});
    StringGrid4->setDataRows({});

    if (s.settings.base_ru)
        s.generalBaseLines << BuiltInBases::records(BuiltInBases::russian());
    if (s.settings.base_usda)
        s.generalBaseLines << BuiltInBases::records(BuiltInBases::english());

    const QString redact = s.dataRoot + QStringLiteral("data/redact.csv");
    s.baseEditsAtLoad = 0;
    if (QFileInfo::exists(redact)) {
        if (const std::optional<QStringList> lines = TextFile::load(redact, s.codePageMode)) {
            s.baseEdits = *lines;
            s.baseEditsAtLoad = s.baseEdits.size();
        }
    }
    const QString userBase = s.dataRoot + QStringLiteral("userbase.csv");
    if (QFileInfo::exists(userBase)) {
        if (const std::optional<QStringList> lines = TextFile::load(userBase, s.codePageMode))
            s.userBaseLines = *lines;
    }

    FoodBase::sortRecords(s.generalBaseLines);
    loadUserBase(s);
    QStringList categories;
    loadGeneralBase(s, &categories);
    QList<QStringList> items;
    for (const QString &item : FoodBase::fixedCategories() + categories)
        items.append({item});
    ctg->setDataRows(items);
    applyExtraColumn();
    s.generalBaseLoaded = true;
}

void ProductsPage::loadUserBase(AppState &s)
{
    QList<QStringList> rows;
    s.userBaseKept.clear();
    for (qsizetype i = 0; i < s.userBaseLines.size(); ++i) {
        const QString &line = s.userBaseLines.at(i);
        const std::optional<QStringList> row =
            FoodBase::userRow(line, FoodBase::hasRecipe(getparam(line, 0), s.recipeNames));
        if (row) {
            rows.append(*row);
            s.userBaseNames.append(row->at(0));
        } else if (!line.trimmed().isEmpty()) {
            s.userBaseKept.append(line);
        }
        if ((i + 1) % progressChunk == 0)
            keepLoadingWindowAlive();
    }
    StringGrid4->setDataRows(rows);
}

void ProductsPage::loadGeneralBase(AppState &s, QStringList *categories)
{
    const int total = static_cast<int>(s.generalBaseLines.size()) + 1;
    setProgress(0, total);
    QList<QStringList> rows =
        FoodBase::generalRows(s.generalBaseLines, &s.generalBaseNames, categories, [&](int done) {
            setProgress(done);
            keepLoadingWindowAlive();
        });
    if (!s.baseEdits.isEmpty())
        FoodBase::applyEdits(rows, s.baseEdits);
    StringGrid1->setDataRows(rows);
    setProgress(total);
}

void ProductsPage::BaseDisplayChange()
{
    for (int r = 1; r < StringGrid4->RowCount(); ++r)
        StringGrid4View->setRowHidden(r - 1,
                                      StringGrid4->cell(FoodBase::deletedColumn, r) == deletedMark);
}

QString ProductsPage::saveUserBase()
{
    QList<QStringList> rows;
    rows.reserve(StringGrid4->RowCount() - 1);
    for (int r = 1; r < StringGrid4->RowCount(); ++r)
        rows.append(StringGrid4->row(r));
    AppState &s = state();
    const QStringList lines = FoodBase::userFileLines(rows, s.userBaseKept);
    const QString error = TextFile::writeLines(s.dataRoot + QStringLiteral("userbase.csv"), lines);
    if (error.isEmpty())
        s.userBaseLines = lines;
    return error;
}

void ProductsPage::sBitBtn6Click()
{
}

void ProductsPage::sBitBtn32Click()
{
}
