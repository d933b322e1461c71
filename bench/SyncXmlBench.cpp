/*
 * Times the XML export of a synthetic profile, once whole and once limited to the newest three
 * days. Profile writes a complete data folder and fills two product grids in its constructor, then
 * describes them in an Input that both benchmarks pass to SyncXmlExport::build. The grids are
 * handed over by address and the files are found by path, so a Profile must outlive the exports
 * made from it. Construction happens before the timed loop, which leaves only the building of the
 * document in the figures.
 */
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "bench/ProductNames.h"
#include "online/core/SyncXmlExport.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Three years of days: 15 foods, 2 activities and 4 glasses of water each.
QStringList syncDayLines(int d)
{
    QStringList lines{QStringLiteral("день %1").arg(d)};
    // Neighbouring days overlap: day 0 uses names 0 to 14 and day 1 uses 7 to 21, so 8 of the 15
    // foods repeat. The last day, d = 1094, ends at 7672, so all the foods fall among the 10,000
    // general products. Times step by half an hour, from 07:00 for i = 0 to 14:00 for i = 14.
    for (int i = 0; i < 15; ++i)
        lines << QStringLiteral("%1;150,5;6,3;1,2;30,9;165;15,45;2,5;50;%2:%3;;0;;;;;;")
                     .arg(generatedProductName((d * 7 + i) % 12000))
                     .arg(7 + i / 2, 2, 10, QLatin1Char('0'))
                     .arg(i % 2 * 30, 2, 10, QLatin1Char('0'));
    lines << QStringLiteral("1%%") << QStringLiteral("2100") << QStringLiteral("72,5")
          << QStringLiteral("120") << QStringLiteral("70,25") << QStringLiteral("250,5");
    lines << QStringLiteral("2%%") << QStringLiteral("Бег;30;300;;1")
          << QStringLiteral("Плавание;45;400;;2");
    // The 4%% section stays empty: its marker is followed at once by 5%%, which opens the water
    // lines.
    lines << QStringLiteral("3%%") << QStringLiteral("700") << QStringLiteral("800")
          << QStringLiteral("4%%") << QStringLiteral("5%%");
    // Glasses fall at 08:00, 11:00, 14:00 and 17:00.
    for (int i = 0; i < 4; ++i)
        lines << QStringLiteral("%1:00;200;").arg(8 + i * 3, 2, 10, QLatin1Char('0'));
    lines << QStringLiteral("6%%");
    return lines;
}

struct Profile {
    // Declared first and so destroyed last: the folder is removed only after the grids and the
    // input are gone.
    QTemporaryDir dir;
    StringGrid general{11};
    StringGrid user{14};
    // Holds the addresses of general and user above, so it is valid only as long as this object
    // stays where it is.
    SyncXmlExport::Input input;

    Profile()
    {
        const QString root = dir.path() + QStringLiteral("/");
        const QString profile = root + QStringLiteral("Анна/");
        QList<QStringList> rows;
        for (int k = 0; k < 10000; ++k) {
            QStringList row(11);
            row[0] = generatedProductName(k);
            row[1] = QStringLiteral("6,3");
            // Numbers start at 1, so product k has number k + 1.
            row[7] = QString::number(k + 1);
            rows.append(row);
        }
        general.setDataRows(rows);
        rows.clear();
        // User products continue the name sequence where the general ones stop, at index 10000.
        for (int k = 10000; k < 12000; ++k) {
            QStringList row{generatedProductName(k), QStringLiteral("6,3"), QStringLiteral("1,2"),
                            QStringLiteral("30,9"),  QStringLiteral("165"), QStringLiteral("50")};
            // The six values given are padded with empty cells to the 14 columns of the user grid.
            row.resize(14);
            // The first 20 user products, 10000 to 10019, carry the flag; the recipe files written
            // below use the same 20 names.
            row[8] = k < 10020 ? QStringLiteral("1") : QString();
            rows.append(row);
        }
        user.setDataRows(rows);
        // Runs on the filled grid, so it has to follow setDataRows.
        SyncXmlExport::numberUserProducts(user);

        QDir().mkpath(profile);
        // A fixed date keeps the file names the same on every run. Counting back 1094 days from it
        // reaches 18.12.2023.
        const QDate last(2026, 12, 16);
        for (int d = 0; d < 1095; ++d)
            TextFile::writeLines(profile + last.addDays(-d).toString(QStringLiteral("dd.MM.yyyy")) +
                                     QStringLiteral(".txt"),
                                 syncDayLines(d));
        QDir().mkpath(root + QStringLiteral("recipes"));
        QDir().mkpath(root + QStringLiteral("porcii"));
        QDir().mkpath(profile + QStringLiteral("template"));
        for (int k = 0; k < 20; ++k) {
            QStringList recipe;
            // Ingredient names run from index 0 to 594 (19 * 31 + 5), so they are all general
            // products.
            for (int i = 0; i < 6; ++i)
                recipe << generatedProductName(k * 31 + i) + QStringLiteral(";100;1;1;1;10;;;;;");
            recipe << QStringLiteral("1%%") << QString() << QStringLiteral("2%%");
            TextFile::writeLines(root + QStringLiteral("recipes/") +
                                     generatedProductName(10000 + k) + QStringLiteral(".txt"),
                                 recipe);
        }
        // Portion files belong to general products spread over the base, from index 0 to 4753 (49
        // * 97).
        for (int k = 0; k < 50; ++k)
            TextFile::writeLines(root + QStringLiteral("porcii/") + generatedProductName(k * 97) +
                                     QStringLiteral(".csv"),
                                 {QStringLiteral("Штука;80"), QStringLiteral("Половина;40")});
        for (int k = 0; k < 10; ++k) {
            const QString name = QStringLiteral("Шаблон %1").arg(k);
            QStringList lines;
            for (int i = 0; i < 8; ++i)
                lines << QStringLiteral("08:00;%1;200;6,2;2;30,1;170;;2,5;6;1;;0;;;;;")
                             .arg(generatedProductName(k * 13 + i));
            TextFile::writeLines(
                profile + QStringLiteral("template/") + name + QStringLiteral(".csv"), lines);
            // The list must match the files: the name is added without folder or extension.
            input.templateNames.append(name);
        }
        TextFile::writeLines(root + QStringLiteral("meri.csv"),
                             {QStringLiteral("Ложка;15"), QStringLiteral("Стакан;200")});

        input.profileName = QStringLiteral("Анна");
        input.generalBase = &general;
        input.userBase = &user;
        input.builtInActivities = {QStringLiteral("Бег;8;1"), QStringLiteral("Ходьба;4;2")};
        input.userActivities = {QStringLiteral("Плавание;7;0")};
        input.dataRoot = root;
        input.profileDir = profile;
        input.templateDir = profile;
        input.skipEmptyDays = true;
    }
};

// The whole profile of three years. Must stay under 300 ms.
void BM_SyncXmlFullExport(benchmark::State &state)
{
    Profile profile;
    for (auto _ : state)
        benchmark::DoNotOptimize(SyncXmlExport::build(profile.input).document.size());
}
BENCHMARK(BM_SyncXmlFullExport)->Unit(benchmark::kMillisecond);

// The newest three days: every file is listed, three are read. Must stay under 20 ms.
void BM_SyncXmlNewestDays(benchmark::State &state)
{
    Profile profile;
    // Set after construction, so the folder still holds all 1095 day files and only the request
    // shrinks.
    profile.input.dayCount = 3;
    for (auto _ : state)
        benchmark::DoNotOptimize(SyncXmlExport::build(profile.input).document.size());
}
BENCHMARK(BM_SyncXmlNewestDays)->Unit(benchmark::kMillisecond);

} // namespace
