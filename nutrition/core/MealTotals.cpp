/*
 * Rebuilds the meal grid in place and derives the day's figures and label texts from it. The
 * grid's rows are filtered down to foods, sorted, numbered into meals and summed; derived subtotal
 * and day-total rows are then added and the whole list is written back. Derived rows have an empty
 * time, which is how the next run recognises and drops them. The steps build on each other through
 * the row list and the result struct, so their order in recalculate matters.
 */
#include "nutrition/core/MealTotals.h"

#include "app/core/AppState.h"
#include "app/core/GridHelpers.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"

#include <QList>
#include <QStringList>

#include <array>
#include <climits>
#include <optional>
#include <utility>

namespace {

constexpr int defaultGap = 60;
constexpr int minutesPerDay = 24 * 60;

// Running totals of one meal or of the whole day, fed row by row through add. They are kept
// unrounded; rounding waits until a cell or label is written.
struct Sums {
    double grams = 0;
    double kcal = 0;
    double xe = 0;
    double gn = 0;
    double protein = 0;
    double fat = 0;
    double carbs = 0;
    double extra = 0;
};

// Blanks and control characters, as the sort trims them.
QString trimmed(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return begin == 0 && end == text.size() ? text : text.mid(begin, end - begin);
}

// Text that is not a number counts as 0, so it leaves a sum unchanged.
double number(const QString &text)
{
    return parseNumber(text).value_or(0);
}

QString rounded(double value, int decimals = 0)
{
    return generalText(roundHalfEven(value, decimals));
}

int roundedInt(double value)
{
    const double r = roundHalfEven(value);
    // Casting a double outside the int range is undefined, so the value is clamped first. The
    // negated comparison also catches NaN, which ends up as INT_MIN.
    if (!(r >= double(INT_MIN)))
        return r > 0 ? INT_MAX : INT_MIN;
    return r > double(INT_MAX) ? INT_MAX : static_cast<int>(r);
}

// Accepts ASCII digits alone, so that a sign or blank that toInt would take, as in "+8:05", does
// not pass for a time. Empty text is refused.
bool allDigits(QStringView text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !text.isEmpty();
}

// "8:05", "08:05" and "08:05:00" as minutes of the day; absent for any other text.
std::optional<int> minutesOf(const QString &time)
{
    const QStringView t(time);
    const qsizetype colon = t.indexOf(u':');
    if (colon < 1 || colon > 2)
        return std::nullopt;
    const QStringView hours = t.first(colon);
    QStringView rest = t.sliced(colon + 1);
    // Five characters after the colon can only be "mm:ss". The seconds must be valid but are then
    // cut off, so "8:05:59" gives 8 * 60 + 5 = 485.
    if (rest.size() == 5) {
        if (rest.at(2) != u':' || !allDigits(rest.sliced(3)) || rest.sliced(3).toInt() > 59)
            return std::nullopt;
        rest = rest.first(2);
    }
    if (rest.size() != 2 || !allDigits(hours) || !allDigits(rest))
        return std::nullopt;
    const int h = hours.toInt();
    const int m = rest.toInt();
    if (h > 23 || m > 59)
        return std::nullopt;
    return h * 60 + m;
}

QString timeText(int minutes)
{
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Zero, negative, fractional and empty texts all fall back to 60 minutes.
int gapMinutes(const QString &text)
{
    bool ok = false;
    const int gap = trimmed(text).toInt(&ok);
    return ok && gap > 0 ? gap : defaultGap;
}

bool parses(const QString &text)
{
    return parseNumber(text).has_value();
}

// Needs a row already padded to MealColumn::Count. Grams, energy and the three macro nutrients
// must be numbers, while the bread units, load and index may be empty but not hold other text. The
// bread-unit cell is tested untrimmed, unlike the other two optional ones.
bool isFood(const QStringList &cells)
{
    for (int c : {MealColumn::Grams, MealColumn::Kcal, MealColumn::Protein, MealColumn::Fat,
                  MealColumn::Carbs}) {
        if (!parses(cells.at(c)))
            return false;
    }
    if (!cells.at(MealColumn::Xe).isEmpty() && !parses(cells.at(MealColumn::Xe)))
        return false;
    for (int c : {MealColumn::Gn, MealColumn::Gi}) {
        if (!trimmed(cells.at(c)).isEmpty() && !parses(cells.at(c)))
            return false;
    }
    return true;
}

// The rows that are foods, with whole grams, energy and index; derived rows have no time.
QList<QStringList> foodRows(const StringGrid &grid)
{
    QList<QStringList> rows;
    rows.reserve(grid.RowCount() - 1);
    // Row 0 is the header, so the data starts at 1.
    for (int r = 1; r < grid.RowCount(); ++r) {
        QStringList cells = grid.row(r);
        // Short rows are padded so that every column index used from here on is valid.
        if (cells.size() < MealColumn::Count)
            cells.resize(MealColumn::Count);
        const QString time = trimmed(cells.at(MealColumn::Time));
        if (time.isEmpty() || !isFood(cells))
            continue;
        // A readable time is brought to one form, "8:05:00" to "08:05". Any other non-empty text
        // stays as it is and the row still counts as a food.
        if (const std::optional<int> minutes = minutesOf(time))
            cells[MealColumn::Time] = timeText(*minutes);
        for (int c : {MealColumn::Grams, MealColumn::Kcal, MealColumn::Gi})
            cells[c] = antiDrob(cells.at(c));
        rows.append(std::move(cells));
    }
    return rows;
}

// Latest first; then, when asked, early to late. Equal times stay as the sort leaves them.
void sortByTime(QList<QStringList> &rows, bool earlyToLate)
{
    if (rows.size() < 2)
        return;
    // sortGrid works on a grid, so the rows take a detour through a scratch one; its data rows
    // start at 1, hence the r - 1 when they are copied back.
    StringGrid scratch(MealColumn::Count);
    scratch.setDataRows(rows);
    sortGrid(scratch, MealColumn::Time, 0, true);
    // This pass starts from the order the first one left, which can decide where equal times end
    // up.
    if (earlyToLate)
        sortGrid(scratch, MealColumn::Time, 0, false);
    for (int r = 1; r < scratch.RowCount(); ++r)
        rows[r - 1] = scratch.row(r);
}

// A row starts a new meal when it is more than the gap after the row eaten before it. A time
// that is not a time of day never starts one, nor ends one.
void numberMeals(QList<QStringList> &rows, bool earlyToLate, int gap)
{
    const qsizetype n = rows.size();
    int meal = 1;
    std::optional<int> previous;
    for (qsizetype step = 0; step < n; ++step) {
        // Walks from the earliest row to the latest whichever way the list is sorted, so that meal
        // 1 is the first of the day even when the latest row stands on top.
        QStringList &cells = rows[earlyToLate ? step : n - 1 - step];
        const std::optional<int> minutes = minutesOf(cells.at(MealColumn::Time));
        // The gap is measured from the row before, not from the start of the meal, and must be
        // exceeded: with 60 minutes, 08:00, 09:00 and 10:00 are one meal, while 08:00 and 09:01
        // are two. Capping the gap at a day keeps a huge setting from overflowing the sum.
        if (previous && minutes && *minutes > *previous + qMin(gap, minutesPerDay))
            ++meal;
        cells[MealColumn::MealNo] = QString::number(meal);
        // An unreadable time clears this, so the row after it stays in the same meal however late
        // it is.
        previous = minutes;
    }
}

// Needs a padded row. Optional cells without a number add nothing.
void add(Sums &sums, const QStringList &cells)
{
    sums.grams += number(cells.at(MealColumn::Grams));
    sums.kcal += number(cells.at(MealColumn::Kcal));
    if (!cells.at(MealColumn::Xe).isEmpty())
        sums.xe += number(cells.at(MealColumn::Xe));
    if (!trimmed(cells.at(MealColumn::Gn)).isEmpty())
        sums.gn += number(cells.at(MealColumn::Gn));
    sums.protein += number(cells.at(MealColumn::Protein));
    sums.fat += number(cells.at(MealColumn::Fat));
    sums.carbs += number(cells.at(MealColumn::Carbs));
    if (const std::optional<double> extra = parseNumber(cells.at(MealColumn::ExtraValue)))
        sums.extra += *extra;
}

QString loadText(double gn)
{
    // A sum of zero leaves the cell empty instead of showing "0".
    return gn == 0 ? QString() : generalText(gn);
}

QString extraText(double extra)
{
    return extra > 0 ? rounded(extra, 2) : QString();
}

QStringList subtotalRow(const QString &meal, const Sums &sums)
{
    QStringList cells(MealColumn::Count);
    cells[MealColumn::Name] = QStringLiteral("Итого за ") + meal + QStringLiteral("-й прием пищи:");
    cells[MealColumn::MealNo] = meal;
    cells[MealColumn::Grams] = rounded(sums.grams);
    // Macro nutrients keep one decimal per meal, whereas the day-total row shows them whole.
    cells[MealColumn::Protein] = rounded(sums.protein, 1);
    cells[MealColumn::Fat] = rounded(sums.fat, 1);
    cells[MealColumn::Carbs] = rounded(sums.carbs, 1);
    cells[MealColumn::Kcal] = rounded(sums.kcal);
    cells[MealColumn::Xe] = floatToStrN(1, sums.xe);
    cells[MealColumn::Gn] = loadText(sums.gn);
    cells[MealColumn::ExtraValue] = extraText(sums.extra);
    return cells;
}

// Needs at least one row, with the meal numbers set and the rows of a meal next to each other,
// because a subtotal is placed wherever the number changes.
void insertSubtotals(QList<QStringList> &rows)
{
    QList<QStringList> out;
    // At worst each food is its own meal, which makes two rows per food; the extra one leaves room
    // for the day-total row appended later.
    out.reserve(rows.size() * 2 + 1);
    QString current = rows.first().at(MealColumn::MealNo);
    Sums meal;
    for (QStringList &cells : rows) {
        if (cells.at(MealColumn::MealNo) != current) {
            out.append(subtotalRow(current, meal));
            meal = {};
            current = cells.at(MealColumn::MealNo);
        }
        // The row must be summed before it is moved into the new list, since its cells cannot be
        // relied on afterwards.
        add(meal, cells);
        out.append(std::move(cells));
    }
    // No change of number follows the last meal, so its subtotal is added here.
    out.append(subtotalRow(current, meal));
    rows = std::move(out);
}

QString ofNorm(double eaten, double norm)
{
    return rounded(eaten) + u'/' + rounded(norm);
}

// The labels as they read before any food is counted.
MealTotalsResult resetResult(const MealTotalsInput &in)
{
    MealTotalsResult r;
    r.kcalPercent = in.kcalPercent;
    r.proteinPercent = in.proteinPercent;
    r.fatPercent = in.fatPercent;
    r.carbsPercent = in.carbsPercent;
    r.proteinOfNorm = ofNorm(0, in.proteinNorm);
    r.fatOfNorm = ofNorm(0, in.fatNorm);
    r.carbsOfNorm = ofNorm(0, in.carbsNorm);
    r.kcalOfNorm = ofNorm(0, in.kcalNorm);
    return r;
}

// Percent, energy and excess per macro nutrient; returns the energy of those with a norm.
double macros(MealTotalsResult &r, const MealTotalsInput &in)
{
    struct Macro {
        double eaten;
        double norm;
        double factor;
        int &percent;
        QString &percentText;
        QString &excess;
    };
    // Eaten amounts and norms are copied, but the percent and text members refer to fields of r,
    // so the loop writes straight into the result. The eaten amounts in r must therefore be set
    // before the call.
    const std::array<Macro, 3> list = {{
        {r.eatenProtein, in.proteinNorm, in.kcalPerGramProtein, r.proteinPercent,
         r.proteinPercentText, r.proteinExcess},
        {r.eatenFat, in.fatNorm, in.kcalPerGramFat, r.fatPercent, r.fatPercentText, r.fatExcess},
        {r.eatenCarbs, in.carbsNorm, in.kcalPerGramCarb, r.carbsPercent, r.carbsPercentText,
         r.carbsExcess},
    }};
    double energy = 0;
    for (const Macro &m : list) {
        // A norm of 0 cannot be divided by: the carried percent stays, the text stays empty and
        // the energy is left out of the returned sum. With 100 g eaten, a norm of 90 and 4 kcal
        // per gram, the text is "111% (400 ккал)" and the excess "+10".
        if (m.norm != 0) {
            const double percent = m.eaten / m.norm * 100;
            const double kcal = m.eaten * m.factor;
            m.percentText =
                rounded(percent) + QStringLiteral("% (") + rounded(kcal) + QStringLiteral(" ккал)");
            m.percent = roundedInt(percent);
            energy += kcal;
        }
        if (m.norm > 0 && m.eaten > m.norm)
            m.excess = u'+' + rounded(m.eaten - m.norm);
    }
    return energy;
}

// What depends on the eaten energy alone: the water hint, the balance, the energy hints and
// the energy percent.
void energyTexts(MealTotalsResult &r, const MealTotalsInput &in, double macroKcal)
{
    r.waterHint = QStringLiteral("Вода: ") + QString::number(in.waterMl) + QStringLiteral(" мл. ");

    // Negative when more was burned than eaten. With 1500 eaten, 300 burned and a norm of 2000 the
    // balance reads "1200/2000", and the hint spells out the 1500 and the 300.
    const double balance = r.eatenKcal - in.burnedKcal;
    r.balanceGauge = roundedInt(balance);
    r.balance = ofNorm(balance, in.kcalNorm);
    r.balanceHint = in.burnedKcal > 0 ? rounded(r.eatenKcal) + QStringLiteral(" ккал с едой - ") +
                                            rounded(in.burnedKcal) + QStringLiteral(" ккал сожжено")
                                      : rounded(r.eatenKcal);

    r.macroKcalHint = rounded(macroKcal) + QStringLiteral(" ккал по БЖУ");
    r.kcalOfNormHint = macroKcal != 0 ? r.macroKcalHint : QString();

    if (in.kcalNorm != 0)
        r.kcalPercent = roundedInt(r.eatenKcal / in.kcalNorm * 100);
}

int share(double part, double total)
{
    return total == 0 ? 0 : roundedInt(part * 100 / total);
}

QString animalLine(const QString &what, double animal, double total)
{
    // With 20 g of animal origin out of 80 g this is 20 / 0.8 = 25, shown as 25 % against 75 %. A
    // total of 0 gives 0 against 100.
    const double a = total == 0 ? 0 : animal / (total / 100);
    return QStringLiteral("Животных ") + what + u' ' + rounded(animal) + QStringLiteral(" из ") +
           rounded(total) + QStringLiteral(" г. (жив. ") + rounded(a) +
           QStringLiteral("% / раст. ") + rounded(100 - a) + QStringLiteral(" %)");
}

} // namespace

// Gathers all that recalculate needs from the state, so that recalculate itself depends on the
// grid and this input alone.
MealTotalsInput MealTotals::inputFrom(const AppState &state)
{
    const ProfileSettings &s = state.settings;
    MealTotalsInput in;
    in.kcalNorm = state.kcalNorm;
    in.proteinNorm = state.proteinNorm;
    in.fatNorm = state.fatNorm;
    in.carbsNorm = state.carbsNorm;
    in.burnedKcal = state.burnedKcal;
    in.waterMl = state.waterMl;
    in.kcalPercent = state.kcalPercent;
    in.proteinPercent = state.proteinPercent;
    in.fatPercent = state.fatPercent;
    in.carbsPercent = state.carbsPercent;
    in.splitMeals = s.sCheckBox15;
    in.earlyToLate = s.sCheckBox2;
    in.mealGap = s.mealGap;
    in.breadUnitsOff = s.n28;
    in.animalFats = s.animalfats;
    in.kcalPerGramProtein = s.kcalPerGramProtein();
    in.kcalPerGramFat = s.kcalPerGramFat();
    in.kcalPerGramCarb = s.kcalPerGramCarb();
    return in;
}

// Applies the same test as foodRows, on a padded copy, so the two have to be changed together.
bool MealTotals::keepsRow(const QStringList &cells)
{
    QStringList full = cells;
    if (full.size() < MealColumn::Count)
        full.resize(MealColumn::Count);
    return !trimmed(full.at(MealColumn::Time)).isEmpty() && isFood(full);
}

MealTotalsResult MealTotals::recalculate(StringGrid &grid, const MealTotalsInput &in)
{
    MealTotalsResult r = resetResult(in);

    QList<QStringList> rows = foodRows(grid);
    if (rows.isEmpty()) {
        // The grid is cleared even without foods, because derived rows of an earlier run may still
        // be in it.
        grid.setDataRows({});
        // Nothing of a deleted last food may stay in the globals or on screen.
        for (auto [norm, percent] :
             {std::pair{in.proteinNorm, &r.proteinPercent}, std::pair{in.fatNorm, &r.fatPercent},
              std::pair{in.carbsNorm, &r.carbsPercent}}) {
            if (norm != 0)
                *percent = 0;
        }
        energyTexts(r, in, 0);
        return r;
    }
    r.empty = false;

    // Numbering compares neighbouring rows, so it has to follow the sort and be told the same
    // direction.
    sortByTime(rows, in.earlyToLate);
    numberMeals(rows, in.earlyToLate, gapMinutes(in.mealGap));

    Sums day;
    double animalFat = 0;
    double animalProtein = 0;
    for (const QStringList &cells : std::as_const(rows)) {
        add(day, cells);
        // Only a cell that is exactly "1" marks a food as animal.
        if (cells.at(MealColumn::Animal) == QStringLiteral("1")) {
            animalFat += number(cells.at(MealColumn::Fat));
            animalProtein += number(cells.at(MealColumn::Protein));
        }
    }
    r.eatenKcal = day.kcal;
    r.eatenProtein = day.protein;
    r.eatenFat = day.fat;
    r.eatenCarbs = day.carbs;

    // Has to come after the summing loop above, or each meal would be counted twice in the day's
    // totals.
    if (in.splitMeals)
        insertSubtotals(rows);

    r.proteinGauge = roundedInt(day.protein);
    r.fatGauge = roundedInt(day.fat);
    r.carbsGauge = roundedInt(day.carbs);
    r.proteinOfNorm = ofNorm(day.protein, in.proteinNorm);
    r.fatOfNorm = ofNorm(day.fat, in.fatNorm);
    r.carbsOfNorm = ofNorm(day.carbs, in.carbsNorm);

    const double macroKcal = macros(r, in);

    int proteinShare = 0;
    int fatShare = 0;
    int carbsShare = 0;
    // The shares are parts of the macro nutrients' energy, not of the kcal column. Protein 100,
    // fat 50 and carbohydrates 200 at factors 4 and 9 give 400, 450 and 800 of 1650, so 24/27/48;
    // each is rounded on its own, so they need not add up to 100.
    if (day.kcal != 0) {
        // Carbohydrate energy with the protein factor: the two are always equal.
        const double energy = day.protein * in.kcalPerGramProtein +
                              day.carbs * in.kcalPerGramProtein + day.fat * in.kcalPerGramFat;
        proteinShare = share(day.protein * in.kcalPerGramProtein, energy);
        carbsShare = share(day.carbs * in.kcalPerGramProtein, energy);
        fatShare = share(day.fat * in.kcalPerGramFat, energy);
    }

    if (!in.breadUnitsOff)
        r.breadUnits = QStringLiteral("XE: ") + floatToStrN(2, day.xe);

    // Must run before the percent texts below, which read the kcalPercent it sets.
    energyTexts(r, in, macroKcal);
    r.kcalOfNorm = ofNorm(day.kcal, in.kcalNorm);

    // Meeting the norm exactly is not over it. At a norm of 2000, 2125 eaten gives 106.25 and so
    // "+125 | 106%"; with a norm of 0 any positive energy counts as over and no percent follows.
    if (in.kcalNorm >= day.kcal) {
        r.kcalPercentText = QString::number(r.kcalPercent) + u'%';
    } else {
        r.kcalOver = true;
        r.kcalPercentText = u'+' + floatToStrN(2, roundHalfEven(day.kcal) - in.kcalNorm);
        if (in.kcalNorm != 0)
            r.kcalPercentText += QStringLiteral(" | ") + QString::number(r.kcalPercent) + u'%';
    }
    r.kcalGauge = roundedInt(day.kcal);

    QStringList total(MealColumn::Count);
    total[MealColumn::Name] = QStringLiteral("Баланс ") + QString::number(proteinShare) + u'/' +
                              QString::number(fatShare) + u'/' + QString::number(carbsShare) +
                              QStringLiteral("  |  Итого за день: ");
    total[MealColumn::Grams] = rounded(day.grams);
    total[MealColumn::Protein] = rounded(day.protein);
    total[MealColumn::Fat] = rounded(day.fat);
    total[MealColumn::Carbs] = rounded(day.carbs);
    total[MealColumn::Kcal] = rounded(day.kcal);
    total[MealColumn::Xe] = floatToStrN(1, day.xe);
    total[MealColumn::Gn] = loadText(day.gn);
    total[MealColumn::ExtraValue] = extraText(day.extra);
    // Appended after the subtotals, so the day total is the last row of the grid.
    rows.append(std::move(total));
    grid.setDataRows(rows);

    if (day.gn > 0)
        r.glycaemicLoad = QStringLiteral("ГН: ") + floatToStrN(1, day.gn);

    // The animal fat decides for both lines: a day with animal protein but no animal fat shows
    // neither.
    if (animalFat != 0 && in.animalFats) {
        r.animalText = animalLine(QStringLiteral("жиров"), animalFat, day.fat) + u'\n' +
                       animalLine(QStringLiteral("белков"), animalProtein, day.protein);
        r.animalShown = true;
    }
    return r;
}
