/*
 * Turns a downloaded XML document into values in memory, and later into rows of the user base and
 * files on disk. read() hands the bytes to a Reader, which fills one Document in a single forward
 * pass and gives it up only when the whole text is well-formed and the profile is complete;
 * nothing is written up to that point. mergeProducts() then updates the user base and returns the
 * dishes, which writeFiles() needs to build the recipe files, so the merge has to come first. The
 * has... flags of the Document tell writeFiles() which parts the document carried, and parts
 * without a flag keep their files untouched.
 */
#include "online/core/SyncXmlImport.h"

#include "app/core/DateTimeText.h"
#include "app/core/Fields.h"
#include "app/core/FileNames.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/core/UnreadFiles.h"
#include "nutrition/core/FoodBase.h"
#include "online/core/SyncText.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace {

// Compared exactly and with case: "True" or "1" counts as false wherever this is used.
const QString trueText = QStringLiteral("true");

// Every value of a ";" line: the server's text can neither shift a field nor add a line.
QString number(const QString &text)
{
    return toField(pointToComma(text));
}

QString flag(const QString &text)
{
    // A missing attribute arrives as an empty string and so becomes "0".
    return text == trueText ? QStringLiteral("1") : QStringLiteral("0");
}

// With trailing set, the last field is closed by a semicolon too: {"a", "b"} gives "a;b;" instead
// of "a;b".
QString joined(const QStringList &fields, bool trailing)
{
    QString line = fields.join(u';');
    if (trailing)
        line += u';';
    return line;
}

// A day's name: "dd.mm.yyyy" of a real date, so it can name nothing but a day file.
bool isDayName(const QString &date)
{
    // The length is tested first, which keeps at(2) and at(5) in range for short or empty text.
    if (date.size() != 10 || date.at(2) != u'.' || date.at(5) != u'.')
        return false;
    return isDateText(date);
}

// A recipe's file name: the dish name without double quotes and guillemets.
QString recipeFileName(QString name)
{
    // Two different dish names can end up equal here, as «Soup» and Soup do, and a name made only
    // of quotes ends up empty. mergeProducts() therefore checks the result again before using it.
    name.remove(u'"');
    name.remove(u'«');
    name.remove(u'»');
    return name;
}

// The element names that run() insists on. Only their presence is tested, so an element with empty
// text passes.
const QStringList &profileValueNames()
{
    static const QStringList names = {QStringLiteral("name"),
                                      QStringLiteral("sex"),
                                      QStringLiteral("age"),
                                      QStringLiteral("height"),
                                      QStringLiteral("weight"),
                                      QStringLiteral("activity"),
                                      QStringLiteral("target"),
                                      QStringLiteral("targetType"),
                                      QStringLiteral("waist"),
                                      QStringLiteral("neck"),
                                      QStringLiteral("thigh"),
                                      QStringLiteral("proteins"),
                                      QStringLiteral("fats"),
                                      QStringLiteral("carbohydrates"),
                                      QStringLiteral("caloriesLimit"),
                                      QStringLiteral("waterNorm"),
                                      QStringLiteral("proteinsPart"),
                                      QStringLiteral("fatsPart"),
                                      QStringLiteral("carbohydratesPart"),
                                      QStringLiteral("customPFC"),
                                      QStringLiteral("splitMeals"),
                                      QStringLiteral("mealsGap"),
                                      QStringLiteral("caloriesLimitAuto"),
                                      QStringLiteral("waterNormAuto")};
    return names;
}

// A forward-only parser for one document. Each element handler is entered with the stream on its
// element's start tag and has to leave it on the matching end tag; a handler that stops short or
// reads on would make children() lose its place in the nesting.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes)
        : x(bytes)
    {
    }

    std::optional<SyncXmlImport::Document> run();

private:
    // A missing attribute and an empty one both give an empty string; use optionalAttr() where the
    // difference matters.
    QString attr(QLatin1StringView name) const { return x.attributes().value(name).toString(); }
    // Keeps "not sent" apart from "sent empty": mergeProducts() leaves a column alone in the first
    // case and clears it in the second.
    std::optional<QString> optionalAttr(QLatin1StringView name) const
    {
        const QXmlStreamAttributes attributes = x.attributes();
        if (!attributes.hasAttribute(name))
            return std::nullopt;
        return attributes.value(name).toString();
    }
    bool at(QLatin1StringView name) const { return x.name() == name; }
    // Runs body for every child element; body consumes the element it is given.
    template <typename Body> void children(Body body)
    {
        // readNextStartElement() returns false at the parent's end tag and also on a parse error,
        // so the loop ends quietly in both cases and run() has to ask for the error afterwards.
        while (x.readNextStartElement())
            body();
    }

    void profile();
    void profileInfo();
    void product();
    void mixItem();
    void portprod();
    void templ();
    void day();
    QString mealLine();
    QString templateLine();

    QXmlStreamReader x;
    SyncXmlImport::Document doc;
    // Raw text of the profile_info children by element name, converted only at the end of run().
    QHash<QString, QString> info;
    bool sawProfile = false;
    bool sawProfileInfo = false;
};

// Finds the root, lets profile() collect everything, reads on to the end and only then converts
// the profile values. Any early return drops what was collected so far.
std::optional<SyncXmlImport::Document> Reader::run()
{
    // Nothing outside the document is ever read: a DTD refuses it.
    while (!x.atEnd()) {
        // The prolog is read token by token because readNextStartElement() would pass over the DTD
        // token without showing it.
        const QXmlStreamReader::TokenType token = x.readNext();
        if (token == QXmlStreamReader::DTD)
            return std::nullopt;
        if (token == QXmlStreamReader::StartElement)
            break;
    }
    // Covers text that ends or breaks before any element as well as a root of another name.
    if (x.hasError() || x.tokenType() != QXmlStreamReader::StartElement || !at("package"_L1))
        return std::nullopt;
    // Only the first profile element is read; a second one is skipped whole, so its lists cannot
    // be added to those of the first.
    children([this] {
        if (at("profile"_L1) && !sawProfile) {
            sawProfile = true;
            profile();
        } else {
            x.skipCurrentElement();
        }
    });
    // The rest must be well-formed too: a document cut short is refused.
    while (!x.atEnd())
        x.readNext();
    // A parse error inside any nested element surfaces here, since children() does not report it.
    if (x.hasError() || !sawProfileInfo)
        return std::nullopt;
    for (const QString &name : profileValueNames()) {
        if (!info.contains(name))
            return std::nullopt;
    }

    // The position in this list is the stored index: "low" gives 2, and a text not listed gives
    // -1.
    static const QStringList activities = {QStringLiteral("ignoring"), QStringLiteral("no"),
                                           QStringLiteral("low"),      QStringLiteral("normal"),
                                           QStringLiteral("high"),     QStringLiteral("extra")};
    // As above, the order is the index: "satisfied" gives 1.
    static const QStringList goals = {QStringLiteral("toLooseWeight"), QStringLiteral("satisfied"),
                                      QStringLiteral("toGainWeight")};
    // The edits take one line each, and a decimal comma.
    const auto text = [this](const char *name) { return toLine(info.value(QLatin1String(name))); };
    const auto decimal = [&](const char *name) { return pointToComma(text(name)); };
    SyncProfileInfo &p = doc.profile;
    p.userName = text("name");
    // Any text other than "female" selects index 0, an empty one included.
    p.sexIndex = text("sex") == QStringLiteral("female") ? 1 : 0;
    p.age = text("age");
    p.height = text("height");
    p.activity = int(activities.indexOf(text("activity")));
    p.goal = int(goals.indexOf(text("targetType")));
    p.weight = decimal("weight");
    p.waist = decimal("waist");
    p.neck = decimal("neck");
    // The element is called thigh in the document, while the profile keeps the value as hip.
    p.hip = decimal("thigh");
    p.proteins = decimal("proteins");
    p.fats = decimal("fats");
    p.carbs = decimal("carbohydrates");
    p.kcalLimit = text("caloriesLimit");
    p.waterNorm = text("waterNorm");
    p.proteinPart = text("proteinsPart");
    p.fatPart = text("fatsPart");
    p.carbsPart = text("carbohydratesPart");
    p.customNorms = text("customPFC") == trueText;
    p.splitMeals = text("splitMeals") == trueText;
    p.mealsGap = text("mealsGap");
    p.autoKcalLimit = text("caloriesLimitAuto") == trueText;
    p.autoWaterNorm = text("waterNormAuto") == trueText;
    // A member is not moved on return by itself, so without std::move the whole document would be
    // copied. It leaves doc emptied, which is why a Reader serves for one run() only.
    return std::move(doc);
}

// Sends each section to its handler. A flag is set by the section element itself, not by its
// children, so an empty section still counts as sent: an empty user_burns makes writeFiles()
// replace the activity list with an empty one. A section that occurs twice adds to the same list.
void Reader::profile()
{
    children([this] {
        if (at("profile_info"_L1)) {
            sawProfileInfo = true;
            profileInfo();
        } else if (at("time_template"_L1)) {
            static const QLatin1StringView names[] = {"time1"_L1, "time2"_L1, "time3"_L1,
                                                      "time4"_L1, "time5"_L1, "time6"_L1};
            // All six times are replaced together: a missing attribute gives an empty time, and a
            // later time_template overrides an earlier one.
            std::array<QString, 6> times;
            for (int i = 0; i < 6; ++i)
                times[i] = toLine(attr(names[i]));
            doc.mealTimes = times;
            x.skipCurrentElement();
        } else if (at("products"_L1)) {
            doc.hasProducts = true;
            children([this] { at("product"_L1) ? product() : x.skipCurrentElement(); });
        } else if (at("mixs"_L1)) {
            doc.hasRecipes = true;
            children([this] { at("mix_item"_L1) ? mixItem() : x.skipCurrentElement(); });
        } else if (at("user_burns"_L1)) {
            doc.hasUserBurns = true;
            children([this] {
                // With n "Run" and kgchas "7.5" the line is "Run;7,5".
                if (at("burn"_L1))
                    doc.userBurns.append(toField(attr("n"_L1)) + u';' + number(attr("kgchas"_L1)));
                // Reading attributes does not move the stream, so the element must be skipped even
                // after its values were taken.
                x.skipCurrentElement();
            });
        } else if (at("portions"_L1)) {
            doc.hasPortions = true;
            children([this] { at("portprod"_L1) ? portprod() : x.skipCurrentElement(); });
        } else if (at("measuries"_L1)) {
            doc.hasMeasures = true;
            children([this] {
                if (at("measure"_L1)) {
                    const QString name = attr("n"_L1);
                    doc.measures.append({name, toField(name) + u';' + number(attr("w"_L1))});
                }
                x.skipCurrentElement();
            });
        } else if (at("templates"_L1)) {
            doc.hasTemplates = true;
            children([this] { at("template"_L1) ? templ() : x.skipCurrentElement(); });
        } else if (at("days"_L1)) {
            doc.hasDays = true;
            children([this] { at("day"_L1) ? day() : x.skipCurrentElement(); });
        } else {
            x.skipCurrentElement();
        }
    });
}

void Reader::profileInfo()
{
    children([this] {
        const QString name = x.name().toString();
        // With IncludeChildElements, markup nested in a value adds its text; the default would
        // raise a parse error and refuse the whole document. The call also moves to the end tag,
        // so no skip follows.
        const QString value = x.readElementText(QXmlStreamReader::IncludeChildElements);
        // The first of several elements of the same name wins.
        if (!info.contains(name))
            info.insert(name, value);
    });
}

// Collects the values as cells for mergeProducts(), which places them in columns. The attributes
// from "mix" on are optional and stay absent when not sent, so that a merge does not overwrite
// what the user base already holds.
void Reader::product()
{
    SyncXmlImport::Product p;
    p.id = attr("id"_L1);
    p.name = attr("n"_L1);
    p.protein = pointToComma(attr("p"_L1));
    p.fat = pointToComma(attr("f"_L1));
    p.carbs = pointToComma(attr("c"_L1));
    p.kcal = pointToComma(attr("ca"_L1));
    p.gi = attr("gi"_L1);
    p.mix = optionalAttr("mix"_L1);
    p.deleted = optionalAttr("del"_L1);
    p.weightChange = optionalAttr("uv"_L1);
    // Converted only when present, because an absent value has to remain absent.
    if (p.weightChange)
        p.weightChange = pointToComma(*p.weightChange);
    p.comment = optionalAttr("c0"_L1);
    p.extra = optionalAttr("bar"_L1);
    doc.products.append(std::move(p));
    x.skipCurrentElement();
}

// Builds one ingredient line of 12 fields without a closing semicolon; field 7 stays empty and
// field 11 is the dish id. An item without a name is dropped.
void Reader::mixItem()
{
    const QString name = attr("n"_L1);
    if (!name.isEmpty()) {
        const QString dishId = attr("mid"_L1);
        const QStringList fields = {toField(name),          number(attr("w"_L1)),
                                    number(attr("p"_L1)),   number(attr("f"_L1)),
                                    number(attr("c"_L1)),   number(attr("ca"_L1)),
                                    number(attr("gi"_L1)),  QString(),
                                    number(attr("xe"_L1)),  number(attr("gn"_L1)),
                                    toField(attr("c0"_L1)), toField(dishId)};
        // The id is also kept as sent beside the line: recipes() matches it against the product's
        // id, which is unaltered too, while the copy in the line went through toField().
        doc.ingredients.append({joined(fields, false), dishId});
    }
    x.skipCurrentElement();
}

void Reader::portprod()
{
    QString name = attr("n"_L1);
    // The name becomes a file name, and double quotes are taken out before it is tested.
    name.remove(u'"');
    SyncXmlImport::NamedLines portions{name, {}};
    // The portions are read even if the name is refused below, because the stream has to get past
    // them anyway.
    children([&] {
        if (at("portion"_L1))
            portions.lines.append(toField(attr("n"_L1)) + u';' + number(attr("w"_L1)));
        x.skipCurrentElement();
    });
    // A name that would leave the folder writes nothing.
    if (isSafeFileName(name))
        doc.portions.append(std::move(portions));
}

// Gives 16 fields and a closing semicolon, with field 10 left empty. The order is not that of
// mealLine(): here the "t" value comes first, and "gi", "xe", "gn" stand at 7, 8 and 9.
QString Reader::templateLine()
{
    const QStringList fields = {toField(attr("t"_L1)),
                                toField(attr("n"_L1)),
                                number(attr("w"_L1)),
                                number(attr("p"_L1)),
                                number(attr("f"_L1)),
                                number(attr("c"_L1)),
                                toField(attr("ca"_L1)),
                                toField(attr("gi"_L1)),
                                number(attr("xe"_L1)),
                                number(attr("gn"_L1)),
                                QString(),
                                toField(attr("c0"_L1)),
                                flag(attr("r"_L1)),
                                toField(attr("c1"_L1)),
                                toField(attr("c2"_L1)),
                                toField(attr("c3"_L1))};
    return joined(fields, true);
}

void Reader::templ()
{
    const QString name = attr("n"_L1);
    SyncXmlImport::NamedLines rows{name, {}};
    children([&] {
        if (at("row"_L1))
            rows.lines.append(templateLine());
        x.skipCurrentElement();
    });
    // The name is tested as sent, with nothing removed from it; if it is refused, all its rows are
    // dropped.
    if (isSafeFileName(name))
        doc.templates.append(std::move(rows));
}

// Gives 17 fields and a closing semicolon: the "t" value is field 9, "gn", "xe", "gi" are 6, 7 and
// 8, and field 15 stays empty. For the last field only the presence of "a" counts, so a="false"
// still gives "1".
QString Reader::mealLine()
{
    const QStringList fields = {toField(attr("n"_L1)),
                                number(attr("w"_L1)),
                                number(attr("p"_L1)),
                                number(attr("f"_L1)),
                                number(attr("c"_L1)),
                                toField(attr("ca"_L1)),
                                number(attr("gn"_L1)),
                                number(attr("xe"_L1)),
                                toField(attr("gi"_L1)),
                                toField(attr("t"_L1)),
                                toField(attr("c0"_L1)),
                                flag(attr("r"_L1)),
                                toField(attr("c1"_L1)),
                                toField(attr("c2"_L1)),
                                toField(attr("c3"_L1)),
                                QString(),
                                x.attributes().hasAttribute("a"_L1) ? QStringLiteral("1")
                                                                    : QString()};
    return joined(fields, true);
}

// Builds the lines of a day file in this order: the note, the meals, "1%%", five totals, "2%%",
// the activities, "3%%", two values, "4%%", "5%%", the water lines, "6%%". The markers separate
// the blocks, so they are written even around an empty block.
void Reader::day()
{
    // Counted before the date is tested. Both ways out of this method also append one entry to
    // doc.days, so the count equals the number of dayHandled calls in writeFiles().
    ++doc.dayElements;
    SyncXmlImport::Day d;
    d.date = attr("date"_L1);
    const bool safe = isDayName(d.date);
    QStringList head{toLine(attr("c0"_L1))};
    QStringList totals{QStringLiteral("1%%"),
                       toLine(pointToComma(attr("casum"_L1))),
                       toLine(pointToComma(attr("w"_L1))),
                       toLine(pointToComma(attr("psum"_L1))),
                       toLine(pointToComma(attr("fsum"_L1))),
                       toLine(pointToComma(attr("csum"_L1))),
                       QStringLiteral("2%%")};
    QStringList burned{QStringLiteral("3%%"), toLine(attr("burn"_L1)), toLine(attr("wasum"_L1)),
                       QStringLiteral("4%%"), QStringLiteral("5%%")};
    // Activities, water and meals are gathered in separate lists because the children may come in
    // any order, while the file has a fixed one.
    QStringList activities;
    QStringList water;
    children([&] {
        if (safe) {
            if (at("eating_item"_L1)) {
                d.hasMeals = true;
                head.append(mealLine());
            } else if (at("burner_item"_L1)) {
                activities.append(joined({toField(attr("n"_L1)), toField(attr("d"_L1)),
                                          toField(attr("ca"_L1)), toField(attr("c0"_L1))},
                                         false));
            } else if (at("water_unit"_L1)) {
                water.append(toField(attr("t"_L1)) + u';' + number(attr("v"_L1)));
            }
        }
        x.skipCurrentElement();
    });
    // The entry added here has an empty date, and by that writeFiles() passes over it after
    // reporting it as handled.
    if (!safe) {
        // Counted for the progress, never written.
        doc.days.append(SyncXmlImport::Day());
        return;
    }
    d.lines = std::move(head);
    // The extra 1 is the closing "6%%".
    d.lines.reserve(d.lines.size() + totals.size() + activities.size() + burned.size() +
                    water.size() + 1);
    d.lines << totals << activities << burned << water << QStringLiteral("6%%");
    doc.days.append(std::move(d));
}

// Existing files of a folder by their name ignoring case, listed once.
class Folder
{
public:
    explicit Folder(QString path)
        : m_path(std::move(path))
    {
    }

    // Returns the path in the spelling already on disk: with "Soup.txt" present, asking for
    // "soup.txt" gives the path of "Soup.txt", so that file is replaced and no second one appears
    // beside it where file names are case-sensitive.
    QString pathOf(const QString &fileName)
    {
        // The listing waits for the first request, which lets writeAll() create the folder
        // beforehand.
        if (!m_listed) {
            m_listed = true;
            const QStringList files = QDir(m_path).entryList(QDir::Files | QDir::Hidden);
            for (const QString &file : files)
                m_files.insert(file.toCaseFolded(), file);
        }
        const QString folded = fileName.toCaseFolded();
        const auto it = m_files.constFind(folded);
        if (it != m_files.cend())
            return m_path + u'/' + *it;
        // A new name is remembered too, so a later name that differs only in case leads to the
        // same file instead of a second one.
        m_files.insert(folded, fileName);
        return m_path + u'/' + fileName;
    }

    // An empty string means success, as with the other error texts here.
    QString makePath() const
    {
        if (TextFile::makeFolder(m_path))
            return {};
        return QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(m_path));
    }

private:
    QString m_path;
    bool m_listed = false;
    QHash<QString, QString> m_files;
};

// Writes the files in order and stops at the first error; those written before it stay. The
// callback runs after each file that succeeded.
QString writeAll(Folder &folder, const QList<SyncXmlImport::NamedLines> &files,
                 const QString &extension, const std::function<void()> &written = {})
{
    // Without files the folder is not created either.
    if (files.isEmpty())
        return {};
    if (QString error = folder.makePath(); !error.isEmpty())
        return error;
    for (const SyncXmlImport::NamedLines &file : files) {
        if (QString error = TextFile::writeLines(folder.pathOf(file.name + extension), file.lines);
            !error.isEmpty())
            return error;
        if (written)
            written();
    }
    return {};
}

} // namespace

QString SyncXmlImport::refusedMessage()
{
    return QStringLiteral("Документ пуст. Действие отменено.");
}

std::optional<SyncXmlImport::Document> SyncXmlImport::read(const QByteArray &bytes)
{
    if (bytes.trimmed().isEmpty())
        return std::nullopt;
    return Reader(bytes).run();
}

// Works on a copy of the data rows and puts them back in one step at the end. Names are matched
// exactly, case included, and rows the document does not mention keep their place and content.
QList<SyncXmlImport::Dish> SyncXmlImport::mergeProducts(const Document &document,
                                                        StringGrid &userBase)
{
    QList<QStringList> rows;
    rows.reserve(userBase.RowCount() - 1 + document.products.size());
    // Row 0 is not a data row, hence the start at 1 and the "- 1" in the reserve.
    for (int r = 1; r < userBase.RowCount(); ++r) {
        rows.append(userBase.row(r));
        // Short rows are padded because fill() assigns columns by index; longer ones keep their
        // extra cells.
        if (rows.last().size() < FoodBase::userColumns)
            rows.last().resize(FoodBase::userColumns);
    }
    // An empty base has one empty data row: the first product takes it.
    if (rows.size() == 1 && rows.first().value(0).isEmpty())
        rows.clear();
    // Holds row positions rather than references, since appending to rows can move them in memory.
    // A name can stand in several rows, so each has a list.
    QHash<QString, QList<qsizetype>> byName;
    byName.reserve(rows.size() + document.products.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Rows without a name stay in the base but can never be matched.
        if (!rows.at(i).value(0).isEmpty())
            byName[rows.at(i).at(0)].append(i);
    }

    QList<Dish> dishes;
    QSet<QString> dishFiles;
    for (const Product &p : document.products) {
        // A nameless product would match the empty rows and could never be saved.
        if (p.name.isEmpty())
            continue;
        const bool dish = p.mix && *p.mix == trueText;
        // Columns 1 to 5 are always overwritten, the optional ones only when they were sent.
        const auto fill = [&](QStringList &row, bool existing) {
            row[1] = p.protein;
            row[2] = p.fat;
            row[3] = p.carbs;
            row[4] = p.kcal;
            row[5] = p.gi;
            // The mark is only ever set: a product that is not sent as a dish leaves the column as
            // it was.
            if (dish)
                row[FoodBase::mixColumn] = QStringLiteral("1");
            // The deleted state applies to rows already there; a new row starts with this column
            // empty.
            if (existing && p.deleted)
                row[FoodBase::deletedColumn] =
                    *p.deleted == trueText ? QStringLiteral("deleted") : QString();
            if (p.weightChange)
                row[9] = *p.weightChange;
            if (p.comment)
                row[10] = *p.comment;
            if (p.extra)
                row[FoodBase::userExtraColumn] = *p.extra;
        };
        auto it = byName.find(p.name);
        if (it != byName.end()) {
            for (const qsizetype i : std::as_const(*it))
                fill(rows[i], true);
        } else {
            QStringList row(FoodBase::userColumns);
            row[0] = p.name;
            fill(row, false);
            // Registered before the append, when rows.size() is still the index the new row will
            // get: with 3 rows it is 3. A later product of the same name then updates this row
            // instead of adding another.
            byName[p.name].append(rows.size());
            rows.append(std::move(row));
        }
        if (!dish)
            continue;
        const QString file = recipeFileName(p.name);
        // Names are compared without case because Folder would lead both to one file, where the
        // second recipe would overwrite the first. The product itself is already merged by now;
        // only its recipe is left out.
        if (!isSafeFileName(file) || dishFiles.contains(file.toCaseFolded()))
            continue;
        dishFiles.insert(file.toCaseFolded());
        dishes.append({file, p.id, toLine(p.comment.value_or(QString()))});
    }
    userBase.setDataRows(rows);
    return dishes;
}

// Groups the ingredient lines by dish id, then closes each file with "1%%", the note and "2%%". A
// dish without ingredients still gets a file of these three lines, and ingredients whose id
// belongs to no dish are left out.
QList<SyncXmlImport::NamedLines> SyncXmlImport::recipes(const Document &document,
                                                        const QList<Dish> &dishes)
{
    QHash<QString, QStringList> byDish;
    for (const Ingredient &ingredient : document.ingredients)
        byDish[ingredient.dishId].append(ingredient.line);
    QList<NamedLines> files;
    files.reserve(dishes.size());
    for (const Dish &dish : dishes) {
        // take() removes the lines from the map: if two dishes share an id, the first gets them
        // all and the second none.
        NamedLines file{dish.fileName, byDish.take(dish.id)};
        file.lines << QStringLiteral("1%%") << dish.note << QStringLiteral("2%%");
        files.append(std::move(file));
    }
    return files;
}

// Existing lines are looked up by their field 0, and if a name occurs several times, all its lines
// are replaced.
void SyncXmlImport::mergeMeasures(const Document &document, QStringList &measureList)
{
    QHash<QString, QList<qsizetype>> byName;
    for (qsizetype i = 0; i < measureList.size(); ++i)
        byName[getparam(measureList.at(i), 0)].append(i);
    for (const Measure &measure : document.measures) {
        const auto it = byName.constFind(measure.name);
        if (it != byName.cend()) {
            for (const qsizetype i : *it)
                measureList[i] = measure.line;
        } else {
            // The position is noted before the append, so a measure that comes twice in the
            // document replaces its own line instead of being added again.
            byName[measure.name].append(measureList.size());
            measureList.append(measure.line);
        }
    }
}

// The parts are independent, each guarded by its flag. An error ends the method at once, and files
// already written are not rolled back.
QString SyncXmlImport::writeFiles(const Document &document, const QList<Dish> &dishes,
                                  const Targets &targets)
{
    if (document.hasRecipes) {
        Folder folder(targets.dataRoot + QStringLiteral("recipes"));
        if (QString error = writeAll(folder, recipes(document, dishes), QStringLiteral(".txt"));
            !error.isEmpty())
            return error;
    }

    // Without a list to fill, the activities are skipped altogether. The list is replaced before
    // the file is written, so it keeps the new lines even when the write fails.
    if (document.hasUserBurns && targets.userActivities) {
        *targets.userActivities = document.userBurns;
        if (QString error = TextFile::writeLines(targets.dataRoot + QStringLiteral("userburn.csv"),
                                                 document.userBurns);
            !error.isEmpty())
            return error;
    }

    if (document.hasPortions) {
        Folder folder(targets.dataRoot + QStringLiteral("porcii"));
        if (QString error = writeAll(folder, document.portions, QStringLiteral(".csv"));
            !error.isEmpty())
            return error;
    }

    if (document.hasMeasures && targets.measureList && targets.unreadFiles) {
        const QString path = targets.dataRoot + QStringLiteral("meri.csv");
        // The list holds the file only once a product was picked: read it, or lines are lost.
        QString message;
        // The file is read before the test below, as that reading can be what puts the path among
        // the unread files.
        const std::optional<QStringList> lines =
            targets.unreadFiles->peek(path, targets.codePageMode, &message);
        // Merging into a list that lacks the file's lines and saving it would lose them. Returning
        // here also leaves out the templates and days that follow.
        if (targets.unreadFiles->contains(path))
            return message.isEmpty() ? UnreadFiles::notSavedMessage(QStringLiteral("meri.csv"))
                                     : message;
        // A message about a file that is not held as unread does not stop the import; it is only
        // passed on.
        if (!message.isEmpty() && targets.tell)
            targets.tell(message);
        // If the reading gave no lines, the merge goes into the caller's list as it stands.
        if (lines)
            *targets.measureList = *lines;
        mergeMeasures(document, *targets.measureList);
        if (QString error = TextFile::writeLines(path, *targets.measureList); !error.isEmpty())
            return error;
    }

    if (document.hasTemplates) {
        Folder folder(targets.templateDir + QStringLiteral("template"));
        if (QString error = writeAll(folder, document.templates, QStringLiteral(".csv"),
                                     targets.templateWritten);
            !error.isEmpty())
            return error;
    }

    if (document.hasDays) {
        // Announces the total before the first day is written, including days that will be
        // skipped.
        if (targets.daysListed)
            targets.daysListed(document.dayElements);
        bool folderMade = false;
        for (const Day &day : document.days) {
            // Called before the skip test, so that the calls add up to the announced total.
            if (targets.dayHandled)
                targets.dayHandled();
            // Skipping a day without meals also leaves a file already there for that date
            // unchanged.
            if (day.date.isEmpty() || (targets.skipEmptyDays && !day.hasMeals))
                continue;
            // The folder is made when the first day is really to be written, so a document with
            // nothing but skipped days creates none.
            if (!folderMade) {
                if (!TextFile::makeFolder(targets.profileDir))
                    return QStringLiteral("Не удалось создать папку %1")
                        .arg(QDir::toNativeSeparators(targets.profileDir));
                folderMade = true;
            }
            if (QString error = TextFile::writeLines(
                    targets.profileDir + day.date + QStringLiteral(".txt"), day.lines);
                !error.isEmpty())
                return error;
        }
    }
    return {};
}
