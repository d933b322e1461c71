/*
 * Builds the sync document as XML in memory. build() checks that both food bases are there and
 * runs an Export, whose section methods read profile values, grids, activity lists and files in
 * turn and append elements through one Writer. Rows that fail a section's number or id tests are
 * left out without a report. Several sections share the product lookup, and the days share a cache
 * of activity ids. Writing a day can also create a readings file on disk, so an export does more
 * than read. The numbering functions change the data an export reads, so they belong before it.
 */
#include "online/core/SyncXmlExport.h"

#include "app/core/DateTimeText.h"
#include "app/core/Fields.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/DayFile.h"
#include "fitness/core/ActivityBase.h"
#include "nutrition/core/FoodBase.h"
#include "online/core/ProductIds.h"
#include "online/core/SyncText.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

const QString version = QStringLiteral("460");

bool isNumber(const QString &text)
{
    return parseNumber(text).has_value();
}

bool emptyOrNumber(const QString &text)
{
    return text.isEmpty() || isNumber(text);
}

bool isWhole(const QString &text)
{
    return parseInteger(text).has_value();
}

QString boolText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

QString flagText(const QString &field)
{
    return boolText(field == QStringLiteral("1"));
}

// Grams rounded half to even to whole grams; the text was checked to be a number.
QString wholeGrams(const QString &text)
{
    return generalText(roundHalfEven(parseNumber(text).value_or(0)));
}

QString sumText(double sum)
{
    return commaToPoint(generalText(sum));
}

QString idOrMinusOne(const QString &id)
{
    return id.isEmpty() ? QStringLiteral("-1") : id;
}

// A file that cannot be loaded comes back as an empty list, so callers treat it like an empty file
// and take nothing from it.
QStringList lines(const QString &path, int codePageMode, qint64 maxBytes = 0)
{
    return TextFile::loadReadOnly(path, codePageMode, nullptr, maxBytes).value_or(QStringList());
}

// Listed by name ignoring case, so every run sees the files in the same order.
QStringList filesOf(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// Every value passes through here: XML cannot hold some characters, and the writer would flag
// them as a failure.
class Writer
{
public:
    // The stream writer keeps the pointer, so the array must outlive this object.
    explicit Writer(QByteArray *out)
        : m_xml(out)
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(4);
    }
    QXmlStreamWriter &xml() { return m_xml; }
    void start(const char *name) { m_xml.writeStartElement(QLatin1String(name)); }
    // No end() belongs to it: attr() calls add to its tag until the next element is started.
    void empty(const char *name) { m_xml.writeEmptyElement(QLatin1String(name)); }
    void end() { m_xml.writeEndElement(); }
    void attr(const char *name, const QString &value)
    {
        m_xml.writeAttribute(QLatin1String(name), xmlSafeText(value));
    }
    void text(const char *name, const QString &value)
    {
        m_xml.writeTextElement(QLatin1String(name), xmlSafeText(value));
    }

private:
    QXmlStreamWriter m_xml;
};

class Export
{
public:
    // Both bases are dereferenced here, so neither pointer may be null. Only a reference to the
    // input is kept, so it must live as long as the Export.
    explicit Export(const SyncXmlExport::Input &input, QByteArray *out)
        : in(input)
        , w(out)
        , ids(*input.generalBase, *input.userBase)
    {
    }

    /** False when the writer failed. */
    bool run();

private:
    void profileInfo();
    void timeTemplate();
    void products();
    void recipes();
    void userBurns();
    void portions();
    void measures();
    void templates();
    void days();
    void day(const QString &date, const QStringList &lines);
    void eatingItem(const LineFields &f);
    void idAttributes(const char *idName, const ProductIds::Id &id);
    ActivityBase::BurnId burnId(const QString &name);

    const SyncXmlExport::Input &in;
    Writer w;
    ProductIds ids;
    // Empty ids are cached as well, so an unknown activity is searched for only once.
    QHash<QString, ActivityBase::BurnId> m_burnIds;
};

// The calls give the order of the sections in the document. Each method must close every element
// it opens, since the two end() calls close "profile" and then "package" by position alone. A
// section without source data may write nothing. Only at the end is the writer asked whether
// anything failed.
bool Export::run()
{
    w.xml().writeStartDocument();
    w.start("package");
    w.attr("version", version);
    w.start("profile");
    w.attr("name", in.profileName);
    profileInfo();
    timeTemplate();
    products();
    recipes();
    userBurns();
    portions();
    measures();
    templates();
    days();
    w.end();
    w.end();
    w.xml().writeEndDocument();
    return !w.xml().hasError();
}

void Export::profileInfo()
{
    static const QStringList activities = {QStringLiteral("ignoring"), QStringLiteral("no"),
                                           QStringLiteral("low"),      QStringLiteral("normal"),
                                           QStringLiteral("high"),     QStringLiteral("extra")};
    static const QStringList goals = {QStringLiteral("toLooseWeight"), QStringLiteral("satisfied"),
                                      QStringLiteral("toGainWeight")};
    const SyncProfileInfo &p = in.profile;
    w.start("profile_info");
    w.text("name", p.userName);
    w.text("sex", p.sexIndex == 0 ? QStringLiteral("male") : QStringLiteral("female"));
    w.text("age", antiDrob(p.age));
    w.text("height", antiDrob(p.height));
    w.text("weight", commaToPoint(p.weight));
    // An index out of range, such as -1 for no choice, gives "no" here, the same as index 1; index
    // 3 gives "normal". For targetType it gives an empty element.
    w.text("activity", activities.value(p.activity, QStringLiteral("no")));
    w.text("target", commaToPoint(p.goalWeight));
    w.text("targetType", goals.value(p.goal));
    w.text("waist", commaToPoint(p.waist));
    w.text("neck", commaToPoint(p.neck));
    w.text("thigh", commaToPoint(p.hip));
    w.text("proteins", p.proteins);
    w.text("fats", p.fats);
    w.text("carbohydrates", p.carbs);
    w.text("caloriesLimit", p.kcalLimit);
    w.text("waterNorm", p.waterNorm);
    w.text("proteinsPart", p.proteinPart);
    w.text("fatsPart", p.fatPart);
    w.text("carbohydratesPart", p.carbsPart);
    w.text("customPFC", boolText(p.customNorms));
    w.text("splitMeals", boolText(p.splitMeals));
    w.text("mealsGap", p.mealsGap);
    w.text("caloriesLimitAuto", boolText(p.autoKcalLimit));
    w.text("waterNormAuto", boolText(p.autoWaterNorm));
    w.end();
}

void Export::timeTemplate()
{
    static const char *const names[] = {"time1", "time2", "time3", "time4", "time5", "time6"};
    w.empty("time_template");
    for (int i = 0; i < 6; ++i)
        w.attr(names[i], in.mealTimes.at(i));
}

void Export::products()
{
    const StringGrid &base = *in.userBase;
    // Row 0 is the header. An empty name in row 1 counts as an empty base: no "products" element
    // is written, and later rows are not looked at.
    if (base.cell(0, 1).isEmpty())
        return;
    w.start("products");
    for (int r = 1; r < base.RowCount(); ++r) {
        // Columns 1 to 4, written as p, f, c and ca, must hold numbers, while column 5, written as
        // gi, may be empty. A row that fails is skipped alone and the loop goes on.
        if (base.cell(0, r).isEmpty() || !isNumber(base.cell(1, r)) || !isNumber(base.cell(2, r)) ||
            !isNumber(base.cell(3, r)) || !isNumber(base.cell(4, r)) ||
            !emptyOrNumber(base.cell(5, r)))
            continue;
        w.empty("product");
        w.attr("id", base.cell(7, r));
        w.attr("n", base.cell(0, r));
        w.attr("p", commaToPoint(base.cell(1, r)));
        w.attr("f", commaToPoint(base.cell(2, r)));
        w.attr("c", commaToPoint(base.cell(3, r)));
        w.attr("ca", commaToPoint(base.cell(4, r)));
        w.attr("gi", antiDrob(base.cell(5, r)));
        // mix and uv are present only when set, whereas the other attributes are written for each
        // product. A row marked deleted is still exported, with del as "true".
        if (base.cell(FoodBase::mixColumn, r) == QStringLiteral("1"))
            w.attr("mix", QStringLiteral("true"));
        if (!base.cell(9, r).isEmpty())
            w.attr("uv", antiDrob(base.cell(9, r)));
        w.attr("c0", base.cell(10, r));
        w.attr("bar", base.cell(FoodBase::userExtraColumn, r));
        w.attr("del", boolText(base.cell(FoodBase::deletedColumn, r) == QStringLiteral("deleted")));
    }
    w.end();
}

void Export::recipes()
{
    if (filesOf(in.dataRoot + QStringLiteral("recipes"), QStringLiteral("*.txt")).isEmpty())
        return;
    const StringGrid &base = *in.userBase;
    w.start("mixs");
    for (int r = 1; r < base.RowCount(); ++r) {
        if (base.cell(FoodBase::mixColumn, r) != QStringLiteral("1"))
            continue;
        const QString dish = base.cell(0, r);
        const QString dishId = ids.getProdId(dish).id;
        // Found as the base loader finds it: by its file name, ignoring case.
        const QString file = FoodBase::recipeFile(in.dataRoot, dish);
        if (dishId.isEmpty() || file.isEmpty())
            continue;
        const QStringList recipe = lines(file, in.codePageMode);
        const qsizetype end = recipe.indexOf(QStringLiteral("1%%"));
        for (qsizetype i = 0; i < end; ++i) {
            const QString &line = recipe.at(i);
            const QString name = getparam(line, 0);
            if (name.isEmpty())
                continue;
            const ProductIds::Id id = ids.getProdId(name);
            // Grams that are no number cannot be rounded: the line is left out.
            if (id.id.isEmpty() || !isNumber(getnum(line, 1)))
                continue;
            w.empty("mix_item");
            w.attr("mid", dishId);
            w.attr("pid", id.id);
            w.attr("cb", boolText(id.custombase));
            w.attr("n", name);
            w.attr("w", wholeGrams(getnum(line, 1)));
            w.attr("p", commaToPoint(getnum(line, 2)));
            w.attr("f", commaToPoint(getnum(line, 3)));
            w.attr("c", commaToPoint(getnum(line, 4)));
            w.attr("ca", antiDrob(getnum(line, 5)));
            w.attr("gi", antiDrob(getparam(line, 6)));
            w.attr("xe", commaToPoint(getnum(line, 8)));
            w.attr("gn", commaToPoint(getparam(line, 9)));
            w.attr("c0", getparam(line, 10));
        }
    }
    w.end();
}

void Export::userBurns()
{
    if (in.userActivities.isEmpty())
        return;
    w.start("user_burns");
    for (const QString &line : in.userActivities) {
        // The third field is written as the id; numberUserActivities() fills it with the line's
        // index. A line without a number in the second field is skipped.
        if (line.isEmpty() || !isNumber(getparam(line, 1)))
            continue;
        w.empty("burn");
        w.attr("id", getparam(line, 2));
        w.attr("n", getparam(line, 0));
        w.attr("kgchas", commaToPoint(getparam(line, 1)));
    }
    w.end();
}

void Export::portions()
{
    const QString folder = in.dataRoot + QStringLiteral("porcii/");
    w.start("portions");
    for (const QString &file : filesOf(folder, QStringLiteral("*.csv"))) {
        // The product name is the file name without its four-character extension: "milk.csv" gives
        // "milk".
        const QString name = file.chopped(4);
        if (name.isEmpty())
            continue;
        const QStringList portions = lines(folder + file, in.codePageMode);
        // The first line decides for the whole file: if its second field is no whole number, later
        // lines are not tried, even valid ones.
        if (portions.isEmpty() || !isWhole(getparam(portions.first(), 1)))
            continue;
        const ProductIds::Id id = ids.getProdId(name);
        if (id.id.isEmpty())
            continue;
        w.start("portprod");
        w.attr("n", name);
        w.attr("id", id.id);
        w.attr("cb", boolText(id.custombase));
        for (const QString &line : portions) {
            if (!isWhole(getparam(line, 1)) || getparam(line, 0).isEmpty())
                continue;
            w.empty("portion");
            w.attr("n", getparam(line, 0));
            w.attr("w", commaToPoint(getparam(line, 1)));
        }
        w.end();
    }
    w.end();
}

void Export::measures()
{
    const QString path = in.dataRoot + QStringLiteral("meri.csv");
    if (!QFileInfo::exists(path))
        return;
    const QStringList measures = lines(path, in.codePageMode);
    if (measures.isEmpty())
        return;
    w.start("measuries");
    for (const QString &line : measures) {
        if (!isNumber(getparam(line, 1)) || getparam(line, 0).isEmpty())
            continue;
        w.empty("measure");
        w.attr("n", getparam(line, 0));
        w.attr("w", commaToPoint(getparam(line, 1)));
    }
    w.end();
}

void Export::templates()
{
    if (in.templateNames.isEmpty())
        return;
    w.start("templates");
    for (const QString &name : in.templateNames) {
        const QStringList rows =
            lines(in.templateDir + QStringLiteral("template/") + name + QStringLiteral(".csv"),
                  in.codePageMode);
        if (rows.isEmpty())
            continue;
        w.start("template");
        // The file was opened under the unchanged name; only the written name loses the special
        // characters.
        w.attr("n", removeSpecial(name));
        for (const QString &line : rows) {
            const LineFields f(line);
            if (f.param(0).isEmpty() || !isNumber(f.num(3)) || !isNumber(f.num(4)) ||
                !isNumber(f.num(5)) || !isNumber(f.num(6)) || !isNumber(f.num(8)) ||
                !isWhole(f.param(2)) || !(f.param(9).isEmpty() || isWhole(f.param(9))) ||
                !emptyOrNumber(f.param(7)))
                continue;
            const QString product = f.param(1);
            w.empty("row");
            w.attr("t", f.param(0));
            w.attr("n", product);
            // A product the lookup does not know is kept with id -1, unlike in recipes() and
            // portions(), which drop it.
            idAttributes("id", ids.getProdId(product));
            w.attr("w", f.param(2));
            w.attr("p", commaToPoint(f.num(3)));
            w.attr("f", commaToPoint(f.num(4)));
            w.attr("c", commaToPoint(f.num(5)));
            w.attr("ca", antiDrob(f.num(6)));
            w.attr("xe", commaToPoint(f.num(8)));
            w.attr("gn", f.param(9));
            w.attr("gi", antiDrob(f.param(7)));
            w.attr("c0", f.param(11));
            w.attr("c1", f.param(13));
            w.attr("c2", f.param(14));
            w.attr("c3", f.param(15));
            w.attr("r", flagText(f.param(12)));
        }
        w.end();
    }
    w.end();
}

// Adds to the element opened last, so it must be called before another element is started.
void Export::idAttributes(const char *idName, const ProductIds::Id &id)
{
    w.attr(idName, idOrMinusOne(id.id));
    w.attr("cb", boolText(id.custombase));
}

// Cached ids are not refreshed, so both activity lists must stay unchanged during a run. day()
// asks twice for each activity it keeps, first to test it and then to write it.
ActivityBase::BurnId Export::burnId(const QString &name)
{
    // A day's activities repeat over the years: each name is looked up once.
    auto it = m_burnIds.constFind(name);
    if (it == m_burnIds.cend())
        it = m_burnIds.insert(
            name, ActivityBase::getBurnId(in.builtInActivities, in.userActivities, name));
    return *it;
}

void Export::days()
{
    const QStringList files = SyncXmlExport::dayFiles(in.profileDir);
    const qsizetype count = files.size();
    // dayFiles() lists the oldest first, so the newest days are at the end: 10 files with dayCount
    // 3 give first 7, and the loop handles 9, 8 and 7. A dayCount of 0 or less takes all files,
    // and one above the count is held at index 0 by max.
    const qsizetype first = in.dayCount > 0 ? std::max<qsizetype>(count - in.dayCount, 0) : 0;
    // This reports all day files found, not just those within dayCount, and it is called for zero
    // files too. fileHandled follows each file tried, while dayAdded follows only days that are
    // written.
    if (in.daysListed)
        in.daysListed(int(count));
    if (count == 0)
        return;
    w.start("days");
    for (qsizetype i = count - 1; i >= first; --i) {
        if (in.fileHandled)
            in.fileHandled();
        // A day file beyond the bound is damaged and carries nothing.
        const QStringList dayLines =
            lines(in.profileDir + files.at(i), in.codePageMode, DayFile::maxFileBytes);
        if (dayLines.isEmpty())
            continue;
        // The marker directly after the first line means that the day has no meal lines.
        if (in.skipEmptyDays && dayLines.size() > 1 && dayLines.at(1) == QStringLiteral("1%%"))
            continue;
        day(files.at(i).chopped(4), dayLines);
    }
    w.end();
}

// Indexes into the day's lines, kept instead of the texts because the totals and the burned value
// are read at an offset from their marker.
struct DaySections {
    QList<qsizetype> meals, activities, readings, water;
    qsizetype totals = -1; // index of "1%%"
    qsizetype burned = -1; // index of "3%%"
};

DaySections sectionsOf(const QStringList &lines)
{
    DaySections s;
    int section = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (DayFile::isSectionMarker(line)) {
            section = line.trimmed().at(0).digitValue();
            // Only the first marker of this kind is remembered; a repeated one still switches the
            // section.
            if (section == 1 && s.totals < 0)
                s.totals = i;
            if (section == 3 && s.burned < 0)
                s.burned = i;
            continue;
        }
        switch (section) {
        case 0:
            s.meals.append(i);
            break;
        case 2:
            s.activities.append(i);
            break;
        case 4:
            s.readings.append(i);
            break;
        case 5:
            s.water.append(i);
            break;
        default:
            break;
        }
    }
    return s;
}

// Fields 6 and 8, written as gn and gi, may be empty; fields 1 to 5 and 7 must hold numbers, and
// field 9 a time. The name in field 0 is not tested.
bool validMeal(const LineFields &f)
{
    for (int n = 1; n <= 4; ++n) {
        if (!isNumber(f.num(n)))
            return false;
    }
    return isNumber(f.param(5)) && isNumber(f.num(7)) && emptyOrNumber(f.param(6)) &&
           emptyOrNumber(f.param(8)) && isTimeText(f.num(9));
}

bool validWater(const QString &line, const LineFields &f)
{
    return !line.isEmpty() && isWhole(f.num(1)) && !f.param(0).isEmpty();
}

void Export::day(const QString &date, const QStringList &lines)
{
    const DaySections s = sectionsOf(lines);

    // The day's sums come from its children, and its start tag carries them: count first.
    // Each line is split once, for its test and for its element.
    QList<LineFields> meals;
    double breadUnits = 0;
    double glycaemicLoad = 0;
    qint64 grams = 0;
    // Only meals that pass the test count towards the sums, so xesum, gnsum and wsum cover the
    // same rows as the eating items written below.
    for (const qsizetype i : s.meals) {
        LineFields f(lines.at(i));
        if (!validMeal(f))
            continue;
        grams += parseInteger(antiDrob(f.num(1))).value_or(0);
        breadUnits += parseNumber(f.num(7)).value_or(0);
        // validMeal() lets this field be empty; it then adds 0.
        glycaemicLoad += parseNumber(f.num(6)).value_or(0);
        meals.append(std::move(f));
    }
    QList<LineFields> activities;
    for (const qsizetype i : s.activities) {
        LineFields f(lines.at(i));
        // An activity without an id is dropped, while a meal with an unknown product stays and
        // gets -1.
        if (!burnId(f.param(0)).id.isEmpty() && isNumber(f.num(1)) && isNumber(f.num(2)))
            activities.append(std::move(f));
    }
    QList<LineFields> water;
    qint64 waterMl = 0;
    for (const qsizetype i : s.water) {
        LineFields f(lines.at(i));
        if (!validWater(lines.at(i), f))
            continue;
        waterMl += parseInteger(f.num(1)).value_or(0);
        water.append(std::move(f));
    }

    const auto afterTotals = [&](int offset) -> std::optional<QString> {
        if (s.totals < 0 || s.totals + offset >= lines.size())
            return std::nullopt;
        return lines.at(s.totals + offset);
    };
    const auto numberOrZero = [](const std::optional<QString> &text) {
        return text && isNumber(*text) ? commaToPoint(*text) : QStringLiteral("0");
    };
    QString burned = QStringLiteral("0");
    if (s.burned >= 0 && s.burned + 1 < lines.size()) {
        const QString pointed = commaToPoint(lines.at(s.burned + 1));
        if (isWhole(pointed))
            burned = pointed;
    }

    w.start("day");
    w.attr("date", date);
    w.attr("c0", lines.first());
    w.attr("xesum", sumText(breadUnits));
    w.attr("gnsum", sumText(glycaemicLoad));
    w.attr("wasum", QString::number(waterMl));
    w.attr("casum", numberOrZero(afterTotals(1)));
    w.attr("w", commaToPoint(afterTotals(2).value_or(QString())));
    w.attr("psum", numberOrZero(afterTotals(3)));
    w.attr("fsum", numberOrZero(afterTotals(4)));
    w.attr("csum", numberOrZero(afterTotals(5)));
    w.attr("burn", burned);
    w.attr("wsum", QString::number(grams));
    if (in.dayAdded)
        in.dayAdded();

    for (const LineFields &f : std::as_const(meals))
        eatingItem(f);
    for (const LineFields &f : std::as_const(activities)) {
        const ActivityBase::BurnId id = burnId(f.param(0));
        w.empty("burner_item");
        w.attr("n", f.param(0));
        w.attr("id", id.id);
        w.attr("cb", boolText(id.custombase));
        w.attr("d", commaToPoint(f.num(1)));
        w.attr("ca", antiDrob(f.num(2)));
        w.attr("c0", f.param(3));
    }

    // Readings of older day files move to their own file; one that exists already wins.
    QStringList readings;
    // Readings get no element in the document; they only go to the file below. Blank lines are
    // dropped, so a section of blank lines creates no file.
    for (const qsizetype i : s.readings) {
        if (!lines.at(i).trimmed().isEmpty())
            readings.append(lines.at(i));
    }
    if (!readings.isEmpty()) {
        const QString folder = in.profileDir + QStringLiteral("med/");
        const QString path = folder + date + QStringLiteral(".txt");
        // A failed write leaves the readings in the day file for the next export.
        if (!QFileInfo::exists(path) && TextFile::makeFolder(folder))
            TextFile::writeLines(path, readings);
    }

    for (const LineFields &f : std::as_const(water)) {
        w.empty("water_unit");
        w.attr("t", f.param(0));
        w.attr("v", f.num(1));
    }
    w.end();
}

// Expects a line that passed validMeal(), so wholeGrams() has a number to work on. An unknown
// product is written with id -1.
void Export::eatingItem(const LineFields &f)
{
    const QString name = f.param(0);
    w.empty("eating_item");
    w.attr("t", f.param(9));
    w.attr("n", name);
    idAttributes("id", ids.getProdId(name));
    w.attr("w", wholeGrams(f.num(1)));
    w.attr("p", commaToPoint(f.num(2)));
    w.attr("f", commaToPoint(f.num(3)));
    w.attr("c", commaToPoint(f.num(4)));
    w.attr("ca", antiDrob(f.param(5)));
    w.attr("xe", commaToPoint(f.num(7)));
    w.attr("gn", commaToPoint(f.param(6)));
    w.attr("gi", antiDrob(f.param(8)));
    w.attr("c0", f.param(10));
    w.attr("c1", f.param(12));
    w.attr("c2", f.param(13));
    w.attr("c3", f.param(14));
    w.attr("r", flagText(f.param(11)));
    // The attribute has no value: its presence is the flag.
    if (f.param(16) == QStringLiteral("1"))
        w.attr("a", QString());
}

} // namespace

SyncXmlExport::Result SyncXmlExport::build(const Input &input)
{
    Result result;
    if (!input.generalBase || !input.userBase) {
        result.error = QStringLiteral("Базы продуктов не загружены.");
        return result;
    }
    QByteArray bytes;
    // Writing into memory fails only on a character XML cannot hold, and those are dropped.
    if (!Export(input, &bytes).run() || bytes.isEmpty()) {
        result.error = QStringLiteral("Не удалось сформировать документ синхронизации.");
        return result;
    }
    // The Export was a temporary and is gone by now, so it no longer points at the buffer being
    // moved. The document is set only on success, and error only on failure.
    result.document = std::move(bytes);
    return result;
}

// The id is the row number, so row 1 gets 1. Existing ids are overwritten, and a row that has
// moved gets a different one.
void SyncXmlExport::numberUserProducts(StringGrid &userBase)
{
    for (int r = 1; r < userBase.RowCount(); ++r)
        userBase.setCell(FoodBase::idColumn, r, QString::number(r));
}

// Keeps the first two fields and puts the line's index, counted from 0, in the third; anything
// further is dropped. At index 2, "Run;8;x;y" becomes "Run;8;2".
void SyncXmlExport::numberUserActivities(QStringList &userActivities)
{
    for (qsizetype i = 0; i < userActivities.size(); ++i) {
        const QString &line = userActivities.at(i);
        userActivities[i] = getparam(line, 0) + QLatin1Char(';') + getparam(line, 1) +
                            QLatin1Char(';') + QString::number(i);
    }
}

// Returns the names with the oldest date first, the order days() relies on to pick the newest.
// Files whose name is no date are left out.
QStringList SyncXmlExport::dayFiles(const QString &folder)
{
    QList<std::pair<QDate, QString>> days;
    // The date orders them; only names of one date need the name order, so none is sorted here.
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Unsorted);
    days.reserve(files.size());
    for (const QString &file : files) {
        // "*.txt" matches without case; the date is what lies before the last four characters.
        if (const std::optional<QDate> date = parseDateText(QStringView(file).chopped(4)))
            days.append({*date, file});
    }
    // Names of one date are compared without case and then exactly, so two different names never
    // tie and the result does not depend on the order the folder was read in.
    std::sort(days.begin(), days.end(), [](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first < b.first;
        const int folded = a.second.compare(b.second, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.second < b.second;
    });
    QStringList names;
    names.reserve(days.size());
    for (const auto &day : std::as_const(days))
        names.append(day.second);
    return names;
}
