/*
 * Scores a day from its food, training and water, and writes the explanation as it goes. compute()
 * builds a corridor of 10 % around each norm, awards the food points, takes the training totals
 * from the diary grid, then adds the water points. Score and sheet grow together in each branch,
 * so a changed point value must be changed in its text too. The total goes in last, once no more
 * points can be added.
 */
#include "nutrition/core/DayScore.h"

#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"

namespace {

// Whole numbers of any size: a damaged file may hold values that no int can.
double rounded(double value)
{
    return roundHalfEven(value);
}

// Fixed format without decimals keeps large values free of an exponent.
QString num(double value)
{
    return QString::number(rounded(value), 'f', 0);
}

struct Corridor {
    double low = 0;
    double high = 0;
    // Both ends belong to the corridor.
    bool contains(double value) const { return low <= value && value <= high; }
};

// The ends are rounded before the comparison, so the limits shown are the limits applied. A norm
// of 128 gives 115.2 and 140.8, hence 115 to 141.
Corridor corridorOf(double norm)
{
    const double t = norm / 100 * 10;
    return {rounded(norm - t), rounded(norm + t)};
}

double numberOr0(const QString &text)
{
    return parseNumber(text).value_or(0);
}

struct TrainingTotals {
    int sets = 0;
    double repetitions = 0;
    double weight = 0;
    double minutes = 0;
    QString rowLines;
};

// Sums the diary over its rows and also per exercise. Without a grid all totals stay zero, which
// compute() treats as training not filled in.
TrainingTotals trainingTotals(const StringGrid *grid)
{
    TrainingTotals t;
    if (!grid)
        return t;
    for (int r = 1; r < grid->RowCount(); ++r) {
        double rowRepetitions = 0;
        double rowWeight = 0;
        double rowMinutes = 0;
        for (int c = 2; c <= 7; ++c) {
            const QString cell = grid->cell(c, r);
            if (cell.isEmpty())
                continue;
            // Any non-empty cell counts as a set, even if no number can be read from it.
            ++t.sets;
            // The unit is tested before the "x". "20 мин" adds 20 minutes, "80x10" adds 10
            // repetitions and 800 kg, and a plain "15" adds 15 repetitions without weight.
            if (cell.contains(QStringLiteral("мин"))) {
                const double minutes = numberOr0(QString(cell).remove(QStringLiteral(" мин")));
                rowMinutes += minutes;
                t.minutes += minutes;
            } else if (cell.contains(QLatin1Char('x'))) {
                const qsizetype x = cell.indexOf(QLatin1Char('x'));
                const double weight = numberOr0(cell.left(x));
                const double repetitions = numberOr0(cell.mid(x + 1));
                rowRepetitions += repetitions;
                t.repetitions += repetitions;
                rowWeight += weight * repetitions;
                t.weight += weight * repetitions;
            } else {
                const double repetitions = numberOr0(cell);
                rowRepetitions += repetitions;
                t.repetitions += repetitions;
            }
        }
        const QString exercise = grid->cell(1, r);
        // One exercise can give up to three lines, for example repetitions and weight; a sum of
        // zero gives none.
        if (rowRepetitions > 0)
            t.rowLines +=
                exercise + QStringLiteral(": ") + num(rowRepetitions) + QStringLiteral(" раз<br>");
        if (rowWeight > 0)
            t.rowLines +=
                exercise + QStringLiteral(": ") + num(rowWeight) + QStringLiteral(" кг.<br>");
        if (rowMinutes > 0)
            t.rowLines +=
                exercise + QStringLiteral(": ") + num(rowMinutes) + QStringLiteral(" мин.<br>");
    }
    return t;
}

} // namespace

DayScoreResult DayScore::compute(const DayScoreInput &in)
{
    DayScoreResult out;
    const double k = in.kcalNorm / 100 * 10;
    Corridor kcal{rounded(in.kcalNorm - k), rounded(in.kcalNorm + k)};
    // The lower limit never falls under 1200: a norm of 1300 would give 1170 to 1430 and becomes
    // 1200 to 1430.
    if (kcal.low < 1200)
        kcal.low = 1200;
    const Corridor protein = corridorOf(in.proteinNorm);
    const Corridor fat = corridorOf(in.fatNorm);
    const Corridor carbs = corridorOf(in.carbsNorm);

    QString &s = out.sheet;
    s = QStringLiteral("Коридор по калориям: %1 - %2 ккал.<br>").arg(num(kcal.low), num(kcal.high));
    s += QStringLiteral("По белкам: %1 - %2 грамм<br>").arg(num(protein.low), num(protein.high));
    s += QStringLiteral("По жирам: %1 - %2 грамм<br>").arg(num(fat.low), num(fat.high));
    s += QStringLiteral("По углеводам: %1 - %2 грамм<br><br>").arg(num(carbs.low), num(carbs.high));
    s += QStringLiteral("1. Питание <br>");
    s += QStringLiteral("К-") + num(in.eatenKcal) + QStringLiteral("  Б-") + num(in.eatenProtein) +
         QStringLiteral("  Ж-") + num(in.eatenFat) + QStringLiteral("  У-") + num(in.eatenCarbs) +
         QStringLiteral("<br>");

    // Calories decide first: outside their corridor the food part earns nothing, however well the
    // other three fit.
    if (!kcal.contains(in.eatenKcal)) {
        s += QStringLiteral("0 баллов (нарушен коридор по калориям)<br>");
    } else if (protein.contains(in.eatenProtein) && fat.contains(in.eatenFat) &&
               carbs.contains(in.eatenCarbs)) {
        out.score += 50;
        s += QStringLiteral("+50 баллов (без нарушений БЖУК)<br>");
    } else {
        // Reached only when at least one of the three is outside, so this branch gives 20 points
        // at most.
        const struct {
            bool inside;
            const char16_t *line;
        } macros[] = {
            {protein.contains(in.eatenProtein), u"+10 баллов (укладывается по белкам)<br>"},
            {fat.contains(in.eatenFat), u"+10 баллов (укладывается по жирам)<br>"},
            {carbs.contains(in.eatenCarbs), u"+10 баллов (укладывается по углеводам)<br>"},
        };
        for (const auto &m : macros) {
            if (m.inside) {
                out.score += 10;
                s += QString::fromUtf16(m.line);
            }
        }
    }

    s += QStringLiteral("<br>2. Тренировки <br>");
    const TrainingTotals t = trainingTotals(in.training);
    QString &summary = out.trainingSummary;
    summary = t.rowLines;
    // The empty line separates the exercises from the totals and is left out when no exercise gave
    // a line.
    if (!t.rowLines.isEmpty())
        summary += QStringLiteral("<br>");
    summary += QStringLiteral("Всего подходов: %1<br>").arg(t.sets);
    summary +=
        QStringLiteral("Всего повторений: ") + num(t.repetitions) + QStringLiteral("<br><br>");
    if (t.minutes > 0)
        summary += QStringLiteral("Общее время упражнений на время: ") + num(t.minutes) +
                   QStringLiteral(" мин.<br>");
    summary +=
        QStringLiteral("Общий вес со всех подходов: ") + num(t.weight) + QStringLiteral(" кг.<br>");

    if (t.sets == 0) {
        s += QStringLiteral("+0 баллов (тренировка не заполнена)<br>");
    } else {
        // The points are the same for one set or twenty; the count only appears in the text.
        out.score += 50;
        s += QStringLiteral("+50 баллов (всего подходов %1)<br>").arg(t.sets);
        if (t.minutes > 0)
            s += QStringLiteral("упражнения на время (") + num(t.minutes) +
                 QStringLiteral(" мин.) <br>");
    }

    s += QStringLiteral("<br>3. Вода <br>");
    if (in.waterMl < 1) {
        s += QStringLiteral("+0 баллов (используйте счетчик воды)<br>");
    } else {
        out.score += 30;
        s += QStringLiteral("+30 баллов (всего воды %1 мл.)<br>").arg(in.waterMl);
        // The integer division comes first, so only full portions count: 1100 ml holds 4 of them
        // and gives 8 points on top of the 30.
        const int bonus = in.waterMl / 250 * 2;
        out.score += bonus;
        s += QStringLiteral("+%1 (2 балла за каждые 250 мл.)<br>").arg(bonus);
    }
    s += QStringLiteral("<br>Итого баллов: %1").arg(out.score);
    return out;
}

// The highest threshold is tested first; 119 points still give two stars.
int DayScore::filledStars(int score)
{
    return score >= 120 ? 3 : score >= 70 ? 2 : score >= 20 ? 1 : 0;
}
