/*
 * Times the import of a large XML diary through the main window. syncDocument builds the document
 * in memory, userBaseRows builds the product table it meets, and the benchmark writes the document
 * to a file once and imports it repeatedly. The two sides are generated from the same name
 * sequence with shifted ranges, so the import meets both known and new products. ProgramKey is
 * pointed into the temporary folder before the Program exists and is reset after the Program has
 * been destroyed.
 */
#include "app/core/StringGrid.h"
#include "app/platform/ProgramKey.h"
#include "bench/MemoryFolder.h"
#include "bench/ProductNames.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/core/FoodBase.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Used for both the document and the user base. The base holds names 0 to 1999 and the document
// names 1000 to 2999, so 1000 of them coincide; the offset of 1000 in syncDocument must stay half
// of this count for that to hold.
constexpr int products = 2000;
constexpr int days = 1095;

// Three years of a phone's diary: 15 foods, 2 activities and 4 glasses of water a day, and
// 2,000 products, half of them already in the user base.
QByteArray syncDocument()
{
    QByteArray bytes;
    // The writer appends straight into bytes. Attributes have to be written directly after the
    // element they belong to, before any text or child element.
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("package"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("460"));
    xml.writeStartElement(QStringLiteral("profile"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Анна"));
    xml.writeStartElement(QStringLiteral("profile_info"));
    // Each entry is an element name and its text, joined by an equals sign and taken apart in the
    // loop below.
    const QStringList values = {QStringLiteral("name=Анна"),
                                QStringLiteral("sex=female"),
                                QStringLiteral("age=30"),
                                QStringLiteral("height=170"),
                                QStringLiteral("weight=62.5"),
                                QStringLiteral("activity=normal"),
                                QStringLiteral("target="),
                                QStringLiteral("targetType=satisfied"),
                                QStringLiteral("waist=70"),
                                QStringLiteral("neck=32"),
                                QStringLiteral("thigh=55"),
                                QStringLiteral("proteins=90"),
                                QStringLiteral("fats=40"),
                                QStringLiteral("carbohydrates=225"),
                                QStringLiteral("caloriesLimit=1800"),
                                QStringLiteral("waterNorm=2000"),
                                QStringLiteral("proteinsPart=20"),
                                QStringLiteral("fatsPart=20"),
                                QStringLiteral("carbohydratesPart=50"),
                                QStringLiteral("customPFC=false"),
                                QStringLiteral("splitMeals=false"),
                                QStringLiteral("mealsGap=30"),
                                QStringLiteral("caloriesLimitAuto=false"),
                                QStringLiteral("waterNormAuto=false")};
    // The name is the part before the first equals sign and the text is all that follows it.
    // "weight=62.5" becomes a weight element with the text 62.5, and "target=" becomes an element
    // with empty text.
    for (const QString &value : values)
        xml.writeTextElement(value.section(u'=', 0, 0), value.section(u'=', 1));
    xml.writeEndElement();
    // An empty element takes the attributes that follow and needs no writeEndElement; the writer
    // closes it when the next element starts or its parent ends. The products, foods, activities
    // and water below rely on the same rule.
    xml.writeEmptyElement(QStringLiteral("time_template"));
    // Gives time1 = 8:00 up to time6 = 18:00, two hours apart and without a leading zero.
    for (int i = 1; i <= 6; ++i)
        xml.writeAttribute(QStringLiteral("time%1").arg(i), QStringLiteral("%1:00").arg(6 + i * 2));

    xml.writeStartElement(QStringLiteral("products"));
    for (int k = 0; k < products; ++k) {
        xml.writeEmptyElement(QStringLiteral("product"));
        // Ids run from 1 to 2000 in document order; the mix items refer to the first 20 of them.
        xml.writeAttribute(QStringLiteral("id"), QString::number(k + 1));
        xml.writeAttribute(QStringLiteral("n"), generatedProductName(1000 + k));
        xml.writeAttribute(QStringLiteral("p"), QStringLiteral("6.3"));
        xml.writeAttribute(QStringLiteral("f"), QStringLiteral("1.2"));
        xml.writeAttribute(QStringLiteral("c"), QStringLiteral("30.9"));
        xml.writeAttribute(QStringLiteral("ca"), QStringLiteral("165"));
        xml.writeAttribute(QStringLiteral("gi"), QStringLiteral("50"));
        // Products with ids 1 to 20 are marked as mixes, and they are the ones given ingredients
        // in the mixs element.
        if (k < 20)
            xml.writeAttribute(QStringLiteral("mix"), QStringLiteral("true"));
        xml.writeAttribute(QStringLiteral("c0"), QString());
        xml.writeAttribute(QStringLiteral("bar"), QString());
        xml.writeAttribute(QStringLiteral("del"), QStringLiteral("false"));
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("mixs"));
    for (int k = 0; k < 20; ++k) {
        for (int i = 0; i < 6; ++i) {
            xml.writeEmptyElement(QStringLiteral("mix_item"));
            // Must equal the id of the mix product above: k = 0 refers to id 1, whose name is
            // number 1000.
            xml.writeAttribute(QStringLiteral("mid"), QString::number(k + 1));
            // Ingredient names have indexes 0 to 594. They lie below 1000, so they are in the user
            // base but not among the document's products.
            xml.writeAttribute(QStringLiteral("n"), generatedProductName(k * 31 + i));
            xml.writeAttribute(QStringLiteral("w"), QStringLiteral("100"));
            xml.writeAttribute(QStringLiteral("p"), QStringLiteral("1.5"));
        }
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("days"));
    const QDate last(2026, 12, 16);
    // Days are written newest first, from 16.12.2026 back to 18.12.2023.
    for (int d = 0; d < days; ++d) {
        xml.writeStartElement(QStringLiteral("day"));
        xml.writeAttribute(QStringLiteral("date"),
                           last.addDays(-d).toString(QStringLiteral("dd.MM.yyyy")));
        xml.writeAttribute(QStringLiteral("c0"), QStringLiteral("день %1").arg(d));
        // The daily totals all get one placeholder value; they are not the sums of the foods
        // written below.
        for (const char *name :
             {"xesum", "gnsum", "wasum", "casum", "w", "psum", "fsum", "csum", "burn", "wsum"})
            xml.writeAttribute(QLatin1String(name), QStringLiteral("72.5"));
        for (int i = 0; i < 15; ++i) {
            xml.writeEmptyElement(QStringLiteral("eating_item"));
            // Foods come in pairs with the same time: i = 0 and 1 give 7:30, and i = 14 alone
            // gives 14:30.
            xml.writeAttribute(QStringLiteral("t"), QStringLiteral("%1:30").arg(7 + i / 2));
            // The index wraps at 3000, which first happens on day 428 (428 * 7 + 4). Indexes 0 to
            // 2999 are just the range covered by the user base and the document's products
            // together, so each food name exists in at least one of them.
            xml.writeAttribute(QStringLiteral("n"), generatedProductName((d * 7 + i) % 3000));
            // The same id on all foods, outside the range 1 to 2000 used by the products, so it
            // points to none of them.
            xml.writeAttribute(QStringLiteral("id"), QStringLiteral("-1"));
            xml.writeAttribute(QStringLiteral("cb"), QStringLiteral("true"));
            for (const char *name : {"w", "p", "f", "c", "ca", "xe", "gn", "gi"})
                xml.writeAttribute(QLatin1String(name), QStringLiteral("15.5"));
            for (const char *name : {"c0", "c1", "c2", "c3"})
                xml.writeAttribute(QLatin1String(name), QString());
            xml.writeAttribute(QStringLiteral("r"), QStringLiteral("false"));
        }
        for (const QString &name : {QStringLiteral("Бег"), QStringLiteral("Плавание")}) {
            xml.writeEmptyElement(QStringLiteral("burner_item"));
            xml.writeAttribute(QStringLiteral("n"), name);
            xml.writeAttribute(QStringLiteral("d"), QStringLiteral("30"));
            xml.writeAttribute(QStringLiteral("ca"), QStringLiteral("300"));
            xml.writeAttribute(QStringLiteral("c0"), QString());
        }
        for (int i = 0; i < 4; ++i) {
            xml.writeEmptyElement(QStringLiteral("water_unit"));
            xml.writeAttribute(QStringLiteral("t"), QStringLiteral("%1:00").arg(8 + i * 3));
            xml.writeAttribute(QStringLiteral("v"), QStringLiteral("200"));
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    // Also closes the profile and package elements, which are still open here.
    xml.writeEndDocument();
    return bytes;
}

// The user base before the import: names 0 to 1999, with only the name and two values filled and
// the other columns left empty.
QList<QStringList> userBaseRows()
{
    QList<QStringList> rows;
    for (int k = 0; k < products; ++k) {
        QStringList row(FoodBase::userColumns);
        row[0] = generatedProductName(k);
        row[1] = QStringLiteral("6,3");
        row[4] = QStringLiteral("165");
        rows.append(row);
    }
    return rows;
}

// The whole import of three years into a user base of 2,000 products, through the main
// window. Must stay under 400 ms.
void BM_SyncXmlImport(benchmark::State &state)
{
    // QTemporaryDir replaces the X characters with a unique suffix and deletes the folder with its
    // contents at the end.
    QTemporaryDir dir(memoryFolder() + QStringLiteral("/dorv-bench-XXXXXX"));
    ProgramKey::setDefaultFilePath(dir.filePath(QStringLiteral("config/vomo zr.json")));
    const QString dataRoot = dir.filePath(QStringLiteral("qm/"));
    QDir().mkpath(dataRoot + QStringLiteral("Анна"));
    // Stored before the Program is constructed, so the setting is there when it starts.
    ProgramKey().writeString(QStringLiteral("userdata"), dataRoot);
    {
        auto program = std::make_unique<Program>();
        TForm1 *form1 = program->form1();
        AppState &app = form1->state();
        // The profile is opened by setting the state directly, without going through the start
        // dialog.
        app.dataRoot = dataRoot;
        app.profileName = QStringLiteral("Анна");
        app.noProfileLoaded = false;
        const QString path = dir.filePath(QStringLiteral("sync.xml"));
        QFile file(path);
        // The document is generated and written once, before the loop, so neither step is timed.
        if (!file.open(QIODevice::WriteOnly) || file.write(syncDocument()) < 0) {
            state.SkipWithError("the document could not be written");
            return;
        }
        // Closing flushes the buffered data, so the import, which gets only the path, can read the
        // complete document.
        file.close();
        const QList<QStringList> rows = userBaseRows();
        for (auto _ : state) {
            state.PauseTiming();
            // Every iteration starts from the same 2,000 rows, whatever the previous import did to
            // the grid. The timer is paused so that refilling it does not count.
            form1->products->StringGrid4->setDataRows(rows);
            state.ResumeTiming();
            form1->parseSyncXML(path);
        }
        // The floor of the profile transfer's read: the time per file written, the day files
        // and the user base.
        state.counters["per_file"] = benchmark::Counter(
            days + 1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
    // Comes after the inner block, so the Program has been destroyed while the temporary settings
    // path was still in force.
    ProgramKey::setDefaultFilePath({});
}
// The per_file counter is the inverted rate, so it reads as seconds per file: an import of 400 ms
// over 1096 files gives about 0.36 ms.
BENCHMARK(BM_SyncXmlImport)->Unit(benchmark::kMillisecond);

} // namespace
