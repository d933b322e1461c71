/*
 * Converts the lines of a profile's settings file to an AppState and back, and does the same for
 * the lines that hold grid column widths. Tables tie a line number to a member; read walks
 * readOrder, gives each line to applyLine and runs the step's handler right after it, while write
 * fills the lines from the same tables. Lines outside the tables are handled by number, once in
 * applySpecialLine and once in write, so the two must change together. The line numbers are the
 * format, so a value must keep its place.
 */
#include "app/format/SettingsIni.h"

#include "app/core/AppState.h"
#include "app/core/ColorText.h"
#include "app/core/Fields.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/platform/ProtectedText.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>

namespace {

using Handler = SettingsIni::Handler;
using PS = ProfileSettings;

// The rules differ in what an empty or unknown text does: A unticks, B ticks, and C, D and Shown
// leave the flag. Under C a "0" does not untick either, so a flag that is already on when read
// starts stays on.
enum class Rule {
    A,     // "1" ticks, anything else unticks
    B,     // "0" unticks, anything else ticks
    C,     // "1" ticks, anything else leaves it
    D,     // "0" unticks, anything else leaves it
    Shown, // "1" ticks, "0" unticks, anything else leaves it
};

struct FlagLine {
    int line;
    bool PS::*member;
    Rule rule;
};

// A line number may stand in only one of the tables: applyLine stops at the first table that has
// it, and in write a later assignment would overwrite an earlier one. The highest number used is
// 97, so lineCount has to be at least 98.
constexpr FlagLine flagLines[] = {
    {8, &PS::tray1, Rule::C},
    {11, &PS::N15, Rule::C},
    {13, &PS::C2, Rule::C},
    {25, &PS::n28, Rule::A},
    {26, &PS::n29, Rule::B},
    {28, &PS::sCheckBox2, Rule::A},
    {29, &PS::D3, Rule::B},
    {32, &PS::sCheckBox1, Rule::A},
    {36, &PS::sCheckBox3, Rule::A},
    {37, &PS::sCheckBox15, Rule::A},
    {43, &PS::sCheckBox4, Rule::C},
    {45, &PS::sCheckBox5, Rule::C},
    {47, &PS::sCheckBox6, Rule::D},
    {48, &PS::sCheckBox7, Rule::B},
    {49, &PS::form7CheckBox1, Rule::A},
    {50, &PS::statShowOnlyMainInfo, Rule::A},
    {52, &PS::sCheckBox9, Rule::A},
    {53, &PS::sCheckBox10, Rule::A},
    {54, &PS::sCheckBox11, Rule::A},
    {55, &PS::sCheckBox12, Rule::A},
    {56, &PS::sCheckBox13, Rule::A},
    {58, &PS::sCheckBox14, Rule::A},
    {59, &PS::chartSeries0Shown, Rule::Shown},
    {60, &PS::chartSeries1Shown, Rule::Shown},
    {61, &PS::chartSeries2Shown, Rule::Shown},
    {63, &PS::sCheckBox16, Rule::C},
    {70, &PS::sCheckBox18, Rule::A},
    {71, &PS::sCheckBox19, Rule::A},
    {72, &PS::sCheckBox20, Rule::A},
    {77, &PS::sCheckBox22, Rule::A},
    {82, &PS::sCheckBox21, Rule::A},
    {83, &PS::autoKcalLimit, Rule::A},
    {84, &PS::autoWaterNorm, Rule::A},
    {85, &PS::sCheckBox23, Rule::A},
    {88, &PS::form18CheckBox3, Rule::A},
    {89, &PS::animalfats, Rule::A},
    {90, &PS::base_ru, Rule::B},
    {91, &PS::base_usda, Rule::B},
    {92, &PS::sCheckBox24, Rule::A},
    {94, &PS::form1CheckBox4, Rule::A},
};

// NotEmpty keeps the value the profile already has when the line is empty, where Always would
// replace it with the empty text.
enum class TextRule {
    Always,   // the line becomes the text, also when empty
    NotEmpty, // T: an empty line leaves the text
};

struct TextLine {
    int line;
    QString PS::*member;
    TextRule rule;
};

constexpr TextLine textLines[] = {
    {0, &PS::userName, TextRule::Always},
    {2, &PS::height, TextRule::Always},
    {3, &PS::weight, TextRule::Always},
    {6, &PS::skin, TextRule::Always},
    {7, &PS::age, TextRule::Always},
    {22, &PS::ratioProteinPart, TextRule::NotEmpty},
    {23, &PS::ratioFatPart, TextRule::NotEmpty},
    {24, &PS::ratioCarbsPart, TextRule::NotEmpty},
    {27, &PS::goalWeight, TextRule::NotEmpty},
    {35, &PS::statDays, TextRule::NotEmpty},
    {38, &PS::waist, TextRule::Always},
    {39, &PS::neck, TextRule::Always},
    {44, &PS::breadUnitGrams, TextRule::NotEmpty},
    {46, &PS::mealGap, TextRule::NotEmpty},
    {57, &PS::password, TextRule::Always},
    {64, &PS::waterGlass1, TextRule::NotEmpty},
    {65, &PS::waterGlass2, TextRule::NotEmpty},
    {66, &PS::waterGlass3, TextRule::NotEmpty},
    {67, &PS::waterGlass4, TextRule::NotEmpty},
    {68, &PS::lastMealTime, TextRule::NotEmpty},
    {69, &PS::melody, TextRule::NotEmpty},
    {86, &PS::partialUploadDays, TextRule::NotEmpty},
    {87, &PS::lastSyncStamp, TextRule::Always},
    {93, &PS::extraColumnName, TextRule::Always},
    {97, &PS::hiddenInfoTopics, TextRule::Always},
};

struct ColorLine {
    int line;
    QString PS::*member;
};

constexpr ColorLine colorLines[] = {
    {73, &PS::proteinGaugeColor}, {74, &PS::fatGaugeColor}, {75, &PS::carbsGaugeColor},
    {76, &PS::kcalGaugeColor},    {78, &PS::giLowColor},    {79, &PS::giMiddleColor},
    {80, &PS::giHighColor},       {81, &PS::dayTotalColor},
};

// I: an integer line becomes the item or tab index.
struct IndexLine {
    int line;
    int PS::*member;
};

constexpr IndexLine indexLines[] = {
    {5, &PS::mainTab},
    {16, &PS::activityLevel},
    {95, &PS::exportEncoding},
    {96, &PS::readCodePage},
};

// These are written as "0" and readOrder visits none of them; they only hold their places in the
// file.
constexpr int zeroLines[] = {9, 10, 21, 42, 62};

// Fields 0 .. 11 go to the same columns, 12 .. 15 to 14, 15, 16 and 13.
const QList<int> mealColumns = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 13};

QList<int> firstColumns(int count)
{
    QList<int> columns;
    for (int c = 0; c < count; ++c)
        columns << c;
    return columns;
}

// Leading blanks, a sign and digits, nothing after them: the integers the settings hold.
std::optional<int> toInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    // Blanks alone or a bare sign are no number; neither is "12 ", since a blank after the digits
    // fails in the loop below.
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // Tested after every digit, so value cannot overflow on a long text. 2147483648 has to
        // pass here because "-2147483648" is a valid int; without the minus sign the last test
        // rejects it.
        if (value > static_cast<qint64>(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

void applyFlag(bool &value, const QString &text, Rule rule)
{
    const bool one = text == u"1";
    const bool zero = text == u"0";
    switch (rule) {
    case Rule::A:
        value = one;
        break;
    case Rule::B:
        value = !zero;
        break;
    case Rule::C:
        if (one)
            value = true;
        break;
    case Rule::D:
        if (zero)
            value = false;
        break;
    case Rule::Shown:
        if (one || zero)
            value = one;
        break;
    }
}

QString widthFields(const QList<int> &widths, const QList<int> &columns)
{
    QString line;
    // A column the list does not hold is written as 64, so the number of fields stays fixed.
    // Fields follow the order of columns: with mealColumns the last one is column 13.
    for (int c : columns)
        line += QString::number(widths.value(c, 64)) + QLatin1Char(';');
    return line;
}

// Field i goes to columns[i] when it is an integer and take(i) agrees; stored learns the column.
void applyWidths(const QString &line, QList<int> &widths, const QList<int> &columns,
                 QSet<int> &stored, const std::function<bool(int)> &take = {})
{
    for (int i = 0; i < columns.size(); ++i) {
        if (take && !take(i))
            continue;
        // Field and column numbers can differ: in the meal grid, field 12 sets column 14. A field
        // that is no integer leaves its width alone and its column out of stored.
        const std::optional<int> width = toInteger(getparam(line, i));
        if (width && columns.at(i) < widths.size()) {
            widths[columns.at(i)] = *width;
            stored.insert(columns.at(i));
        }
    }
}

template <typename Entry, std::size_t N> const Entry *findLine(const Entry (&table)[N], int line)
{
    for (const Entry &entry : table) {
        if (entry.line == line)
            return &entry;
    }
    return nullptr;
}

void applySpecialLine(int n, const QString &text, AppState &state,
                      const SettingsIni::ReadContext &context, QStringList &problems)
{
    PS &s = state.settings;
    switch (n) {
    case 1:
        if (!text.isEmpty()) {
            // Accepts the two words as well as the index that write stores. Any other text, such
            // as "2", ends as 1; an empty line leaves the index.
            int item = -1;
            if (text == u"Мужчина")
                item = 0;
            else if (text == u"Женщина")
                item = 1;
            else
                item = toInteger(text).value_or(-1);
            s.sexIndex = item == 0 || item == 1 ? item : 1;
        }
        break;
    case 4:
        s.kcalLimit = text;
        // The text is kept as it stands, while the norm is 0 when the text is empty or no number.
        state.kcalNorm = text.isEmpty() ? 0 : roundHalfEven(parseNumber(text).value_or(0));
        break;
    case 14:
        // An integer sets both the text and the norm. Other text, such as "1500 ml", leaves the
        // text in use and sets the norm to 1499; an empty line changes nothing.
        if (const std::optional<int> water = toInteger(text)) {
            s.waterLimit = text;
            state.waterNorm = *water;
        } else if (!text.isEmpty()) {
            state.waterNorm = 1499;
        }
        break;
    case 15:
        if (text == u"0" || text == u"1" || text == u"2")
            s.goal = text.toInt();
        break;
    case 17:
        if (!text.isEmpty())
            state.customNorms = text == u"1";
        break;
    case 18:
    case 19:
    case 20: {
        double &norm = n == 18 ? state.proteinNorm : n == 19 ? state.fatNorm : state.carbsNorm;
        if (const std::optional<double> value = parseNumber(text))
            norm = *value;
        break;
    }
    case 30:
        // Two members follow from one line, and only "1" changes them; "0" leaves both as they
        // were.
        if (text == u"1") {
            state.skinsOnAtLogin = false;
            s.n33 = true;
        }
        break;
    case 31:
        if (!text.isEmpty()) {
            for (std::size_t i = 0; i < s.measureNames.size(); ++i)
                s.measureNames[i] = getparam(text, static_cast<int>(i));
        }
        break;
    case 33:
        if (!context.resetColumnWidths) {
            // The per-kilogram and deficit columns are not shown with only the main values.
            applyWidths(text, s.statWidths, firstColumns(14),
                        s.storedWidthColumns[QStringLiteral("StringGrid2")], [&s](int field) {
                            return !s.statShowOnlyMainInfo ||
                                   (field != 3 && field != 5 && field != 7 && field != 9);
                        });
        }
        break;
    case 34:
        if (!context.resetColumnWidths)
            applyWidths(text, s.mealWidths, mealColumns,
                        s.storedWidthColumns[QStringLiteral("sg")]);
        break;
    case 40:
        s.hip = text.isEmpty() ? QStringLiteral("0") : text;
        break;
    case 41:
        if (!text.isEmpty()) {
            std::optional<QString> key;
            // Without a ProtectedText a key in protected form cannot be opened, but one stored as
            // plain text is taken as it is. A key that fails to open is cleared rather than left
            // at its old value, and the failure is added to problems.
            if (context.secrets)
                key = context.secrets->reveal(text);
            else if (!ProtectedText::isProtected(text))
                key = text;
            s.pcSyncKey = key.value_or(QString());
            if (!key)
                problems << QStringLiteral("the PC sync key of line 41 could not be opened");
        }
        break;
    case 51:
        if (text == u"1") {
            state.topTabsAtShow = true;
            s.sCheckBox8 = true;
        }
        break;
    default:
        break;
    }
}

void applyLine(int n, const QString &text, AppState &state, const SettingsIni::ReadContext &context,
               QStringList &problems)
{
    PS &s = state.settings;
    if (const FlagLine *f = findLine(flagLines, n)) {
        applyFlag(s.*(f->member), text, f->rule);
    } else if (const TextLine *t = findLine(textLines, n)) {
        if (t->rule == TextRule::Always || !text.isEmpty())
            s.*(t->member) = text;
    } else if (const ColorLine *c = findLine(colorLines, n)) {
        // A colour that does not convert leaves the one in use.
        if (!text.isEmpty() && ColorText::toValue(text))
            s.*(c->member) = text;
    } else if (const IndexLine *i = findLine(indexLines, n)) {
        if (const std::optional<int> index = toInteger(text))
            s.*(i->member) = *index;
    } else {
        applySpecialLine(n, text, state, context, problems);
    }
}

} // namespace

// The steps are not in numeric order, because handlers run between the lines and see only what has
// been applied so far. A step of -1 runs a handler without a line, and a true third value lets the
// handler run only when the line has text.
const QList<SettingsIni::Step> &SettingsIni::readOrder()
{
    static const QList<Step> order = [] {
        QList<Step> steps;
        const auto lines = [&steps](std::initializer_list<int> numbers) {
            for (int n : numbers)
                steps.append({n, Handler::None, false});
        };
        const auto lineRange = [&steps](int first, int last) {
            for (int n = first; n <= last; ++n)
                steps.append({n, Handler::None, false});
        };
        lines({0, 83});
        steps.append({1, Handler::SexChanged, true});
        lines({2, 3});
        steps.append({4, Handler::KcalLimitChanged, false});
        lines({5, 6, 7, 8, 11, 13, 14, 15, 16, 22, 23, 24});
        steps.append({17, Handler::KcalLimitChanged, true});
        lines({18, 19, 20, 25, 26, 27, 28});
        steps.append({29, Handler::D3Click, false});
        lines({30, 31, 35});
        steps.append({-1, Handler::MeasureNamesChanged, false});
        steps.append({-1, Handler::ProfileCalculation, false});
        steps.append({-1, Handler::SkinChanged, false});
        lines({32, 36, 37, 38, 39, 40, 41, 43, 44, 45, 47, 46, 48, 49});
        steps.append({50, Handler::StatShowOnlyMainInfoClick, false});
        lines({33, 51});
        lineRange(52, 56);
        // The password is checked by the start dialog; it is read here so a save keeps it.
        lines({57, 58, 59, 60, 61, 63});
        lineRange(64, 69);
        steps.append({70, Handler::ExtraFieldsClick, false});
        steps.append({71, Handler::ProductRemindersClick, false});
        lines({72});
        lineRange(73, 81);
        // Written by every save, so it is restored like its neighbours.
        lines({82});
        lineRange(84, 97);
        // Last of all, so no handler runs after the widths of the meal grid are set.
        lines({34});
        return steps;
    }();
    return order;
}

QStringList SettingsIni::read(const QStringList &lines, AppState &state, const ReadContext &context)
{
    QStringList problems;
    const auto run = [&context](Handler handler) {
        if (handler != Handler::None && context.runHandler)
            context.runHandler(handler);
    };
    // With fewer than six lines none is applied, not even the first ones, but KcalLimitChanged
    // still runs and no problem is reported.
    if (lines.size() < 6) {
        run(Handler::KcalLimitChanged);
        return problems;
    }
    state.autoFillNorms.clear();
    for (const Step &step : readOrder()) {
        bool lineEmpty = true;
        if (step.line >= 0) {
            // A short file is read as far as it goes.
            if (step.line >= lines.size())
                continue;
            const QString &text = lines.at(step.line);
            applyLine(step.line, text, state, context, problems);
            lineEmpty = text.isEmpty();
        }
        if (!step.thenOnlyWhenNotEmpty || !lineEmpty)
            run(step.then);
    }
    return problems;
}

bool SettingsIni::losesLines(const QStringList &lines)
{
    // read applies nothing from a file of fewer than six lines, so there the loss starts at the
    // first line. qMin keeps the start inside a longer list that still ends before lineCount,
    // which then loses nothing.
    const qsizetype unread = lines.size() < 6 ? 0 : lineCount;
    return std::any_of(lines.cbegin() + qMin(unread, lines.size()), lines.cend(),
                       [](const QString &line) { return !line.isEmpty(); });
}

QStringList SettingsIni::write(const AppState &state, ProtectedText *secrets, QString *error)
{
    const PS &s = state.settings;
    QStringList lines(lineCount);
    for (const FlagLine &f : flagLines)
        lines[f.line] = flagText(s.*(f.member));
    for (const TextLine &t : textLines)
        lines[t.line] = s.*(t.member);
    for (const ColorLine &c : colorLines)
        lines[c.line] = s.*(c.member);
    for (const IndexLine &i : indexLines)
        lines[i.line] = QString::number(s.*(i.member));
    for (int n : zeroLines)
        lines[n] = QStringLiteral("0");

    lines[1] = QString::number(s.sexIndex);
    lines[4] = s.kcalLimit;
    lines[14] = s.waterLimit;
    lines[15] = QString::number(s.goal);
    lines[17] = flagText(state.customNorms);
    lines[18] = floatToStrN(2, state.proteinNorm);
    lines[19] = floatToStrN(2, state.fatNorm);
    lines[20] = floatToStrN(2, state.carbsNorm);
    lines[30] = flagText(s.n33);
    for (const QString &name : s.measureNames)
        lines[31] += toField(name) + QLatin1Char(';');
    lines[33] = widthFields(s.statWidths, firstColumns(14));
    lines[34] = widthFields(s.mealWidths, mealColumns);
    lines[40] = s.hip;
    // Without a ProtectedText the key is left out instead of being written as plain text. The
    // result of protect is not checked here and the list is returned whole, so a caller who needs
    // to know of a failure has to pass error.
    lines[41] = secrets ? secrets->protect(s.pcSyncKey, error) : QString();
    lines[51] = flagText(s.sCheckBox8);

    // One value must never shift the lines after it.
    for (QString &line : lines) {
        line.remove(QLatin1Char('\r'));
        line.remove(QLatin1Char('\n'));
    }
    return lines;
}

void SettingsIni::readColWidths(const QStringList &lines, ProfileSettings &settings)
{
    // value() gives an empty text for a line beyond the end, so a short list needs no test of its
    // size.
    const auto line = [&lines](int n) { return lines.value(n); };
    const auto stored = [&settings](const char16_t *grid) -> QSet<int> & {
        return settings.storedWidthColumns[QString::fromUtf16(grid)];
    };
    if (!line(0).isEmpty())
        applyWidths(line(0), settings.poiskWidths, firstColumns(7), stored(u"poisk"));
    if (!line(1).isEmpty())
        applyWidths(line(1), settings.poisk2Widths, firstColumns(7), stored(u"poisk2"));
    applyWidths(line(2), settings.activityWidths, firstColumns(4), stored(u"StringGrid3"));
    applyWidths(line(3), settings.trentableWidths, firstColumns(9), stored(u"trentable"));
    applyWidths(line(4), settings.userBaseWidths, firstColumns(14), stored(u"StringGrid4"));
    if (const std::optional<int> width = toInteger(getparam(line(5), 0)))
        settings.poiskWidth = *width;
}

QStringList SettingsIni::writeColWidths(const ProfileSettings &settings)
{
    QString poisk = widthFields(settings.poiskWidths, firstColumns(7));
    // This line alone loses its last separator: seven widths take six ";".
    poisk.chop(1);
    return {poisk,
            widthFields(settings.poisk2Widths, firstColumns(7)),
            widthFields(settings.activityWidths, firstColumns(4)),
            widthFields(settings.trentableWidths, firstColumns(9)),
            widthFields(settings.userBaseWidths, firstColumns(14)),
            QString::number(settings.poiskWidth)};
}

QStringList SettingsIni::photoList(const StringGrid &photos)
{
    QStringList lines;
    // An empty column 2 in the first row means no list at all, even when later rows are filled;
    // after that, rows with an empty column 2 are skipped one by one.
    if (photos.cell(2, 1).isEmpty())
        return lines;
    for (int row = 1; row < photos.RowCount(); ++row) {
        if (!photos.cell(2, row).isEmpty())
            lines << toField(photos.cell(2, row)) + QLatin1Char(';') +
                         toField(photos.cell(3, row)) + QLatin1Char(';');
    }
    return lines;
}
