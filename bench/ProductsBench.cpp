#include "app/core/StringGrid.h"
#include "app/platform/ProgramKey.h"
#include "bench/ProductNames.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/core/FoodBase.h"
#include "nutrition/core/ProductsEditing.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int userProducts = 2000;

// The products tab of the whole program, its user base holding 2,000 products, a third of
// them dishes and a few marked deleted.
class ProductsTab
{
public:
    ProductsTab()
    {
        ProgramKey::setDefaultFilePath(m_dir.filePath(QStringLiteral("config/vomo zr.json")));
        const QString dataRoot = m_dir.filePath(QStringLiteral("qm/"));
        QDir().mkpath(dataRoot);
        ProgramKey().writeString(QStringLiteral("userdata"), dataRoot);
        m_program = std::make_unique<Program>();
        m_program->form1()->state().dataRoot = dataRoot;
        QList<QStringList> rows;
        for (int i = 0; i < userProducts; ++i) {
            const int k = (i * 7919) % 104729;
            QStringList row(FoodBase::userColumns);
            row[0] = generatedProductName(k);
            row[1] = QStringLiteral("%1,%2").arg(k % 30).arg(k % 10);
            row[2] = QString::number(k % 40);
            row[3] = QString::number(k % 70);
            row[4] = QString::number(k % 500);
            row[5] = i % 4 ? QString::number(k % 100) : QString();
            row[FoodBase::mixColumn] = i % 3 ? QStringLiteral("0") : QStringLiteral("1");
            row[12] = i % 5 ? QString() : QStringLiteral("заметка");
            row[FoodBase::deletedColumn] = i % 97 ? QString() : QStringLiteral("deleted");
            rows.append(row);
        }
        page()->StringGrid4->setDataRows(rows);
    }

    ~ProductsTab()
    {
        m_program.reset();
        ProgramKey::setDefaultFilePath({});
    }

    ProductsTab(const ProductsTab &) = delete;
    ProductsTab &operator=(const ProductsTab &) = delete;

    ProductsPage *page() const { return m_program->form1()->products; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Program> m_program;
};

// One pass of the display filter; the choice alternates so half the rows change each time.
// Must stay under 5 ms.
void BM_BaseDisplayChange(benchmark::State &state)
{
    ProductsTab tab;
    ProductsPage *page = tab.page();
    int filter = ProductsEditing::WithRecipe;
    for (auto _ : state) {
        page->BaseDisplay->setCurrentIndex(filter);
        page->BaseDisplayChange();
        filter = filter == ProductsEditing::WithRecipe ? ProductsEditing::WithoutRecipe
                                                       : ProductsEditing::WithRecipe;
    }
}
BENCHMARK(BM_BaseDisplayChange)->Unit(benchmark::kMillisecond);

// "Сохранить": the backup copy and the new "userbase.csv". Must stay under 10 ms.
void BM_SaveUserBase(benchmark::State &state)
{
    ProductsTab tab;
    ProductsPage *page = tab.page();
    page->sBitBtn6Click();
    for (auto _ : state)
        benchmark::DoNotOptimize(page->sBitBtn6Click());
}
BENCHMARK(BM_SaveUserBase)->Unit(benchmark::kMillisecond);

// A header click on the user base's energy column: the sort and the filter run again after it.
// Must stay under 10 ms.
void BM_SortUserBaseByHeader(benchmark::State &state)
{
    ProductsTab tab;
    ProductsPage *page = tab.page();
    page->BaseDisplay->setCurrentIndex(ProductsEditing::WithoutRecipe);
    for (auto _ : state)
        page->StringGrid4MouseDown(Qt::LeftButton, 4, 0);
}
BENCHMARK(BM_SortUserBaseByHeader)->Unit(benchmark::kMillisecond);

} // namespace
