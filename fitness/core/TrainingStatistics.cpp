/*
 * Computes training statistics from day files and keeps them as text in three grids owned by the
 * caller. refresh finds the files, orders them by date, loads them and hands them to build, which
 * fills the grids and the exercise list in one pass over the days. exercise then works from the
 * grids alone, reading their numbers back from text, so build must have run before it has anything
 * to show. The newest-first order of the days carries through to the grid rows, and exercise
 * relies on it for its chart.
 */
#include "fitness/core/TrainingStatistics.h"

#include "app/core/Numbers.h"
#include "app/core/SetCell.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/DayFile.h"

#include <QCollator>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

const QString dateFormat = QStringLiteral("dd.MM.yyyy");
// A set text containing this is counted as time, not as repetitions.
const QString minutesMark = QStringLiteral("мин");

// Day file fields as the grids hold them: a lone blank is empty.
QString cellText(const QStringList &row, int f)
{
    const QString &text = row.at(f);
    return text == QLatin1String(" ") ? QString() : text;
}

// A damaged file may hold a total no integer type holds: it shows in full.
QString integerText(double value)
{
    return QString::number(roundHalfEven(value), 'f', 0);
}

// The sums are doubles because values from a file can exceed an integer's range; integerText
// rounds them only for display.
struct TrainingDayTotals {
    int sets = 0;
    double repetitions = 0;
    double volume = 0;
    double minutes = 0;
};

// One set of the day totals: minutes and repetitions rounded per set, the volume summed whole.
void addToDay(TrainingDayTotals &totals, const QString &text)
{
    // Counted before the text is parsed, so a filled cell that holds no readable number is still a
    // set.
    ++totals.sets;
    // The minutes mark is tested before the "x", so a text with both counts as time and adds
    // neither repetitions nor volume.
    if (text.contains(minutesMark)) {
        if (const std::optional<double> minutes = parseNumber(SetCell::read(text).minutes))
            totals.minutes += roundHalfEven(*minutes);
    } else if (text.contains(QLatin1Char('x'))) {
        const SetCell cell = SetCell::read(text);
        // Without its repetitions a weighted set lifted nothing that can be counted.
        if (const std::optional<double> repetitions = parseNumber(cell.repetitions)) {
            // Only the repetition total takes the rounded number; the volume below uses the number
            // as read. A weight of 50 with 10 repetitions adds 10 here and 500 there.
            totals.repetitions += roundHalfEven(*repetitions);
            if (const std::optional<double> weight = parseNumber(cell.weight))
                totals.volume += *weight * *repetitions;
        }
    } else if (const std::optional<int> repetitions = parseInteger(text.trimmed())) {
        // A bare whole number is a set without weight: it adds repetitions but no volume.
        totals.repetitions += *repetitions;
    }
}

// Totals of one exercise on one day. Unlike the day totals, minutes and repetitions are summed
// here without rounding each set.
struct ExerciseTotals {
    int sets = 0;
    double maxWeight = 0;
    double repetitions = 0;
    double minutes = 0;
    double maxRepetitions = 0;
};

void addToExercise(ExerciseTotals &totals, const QString &text)
{
    ++totals.sets;
    if (text.contains(minutesMark)) {
        if (const std::optional<double> minutes = parseNumber(SetCell::read(text).minutes))
            totals.minutes += *minutes;
    } else if (text.contains(QLatin1Char('x'))) {
        const SetCell cell = SetCell::read(text);
        if (const std::optional<double> repetitions = parseNumber(cell.repetitions)) {
            totals.repetitions += *repetitions;
            totals.maxRepetitions = qMax(totals.maxRepetitions, *repetitions);
        }
        // The weight is read apart from the repetitions, so a set without a repetition count can
        // still raise the maximum weight, though it adds no volume to the day.
        if (const std::optional<double> weight = parseNumber(cell.weight))
            totals.maxWeight = qMax(totals.maxWeight, *weight);
    } else if (const std::optional<double> repetitions = parseNumber(text)) {
        totals.repetitions += *repetitions;
    }
}

// The text form of the exercise totals. exercise parses these texts again, so what it sums and
// compares are the values as written here.
QString cut(double value)
{
    return floatToStrN(1, value);
}

// Grid rows with the last one always empty; a grid without header keeps data in row 0.
void fillHeaderless(StringGrid &grid, QList<QStringList> rows)
{
    // The added row also guarantees that takeFirst has something to take: with no training rows at
    // all, the empty one becomes row 0.
    rows.append(QStringList());
    const QStringList first = rows.takeFirst();
    grid.setDataRows(rows);
    grid.setRow(0, first);
}

} // namespace

TrainingStatistics::TrainingStatistics(StringGrid &stat, StringGrid &trenlist, StringGrid &alltren)
    : m_stat(stat)
    , m_trenlist(trenlist)
    , m_alltren(alltren)
{
    // The grids are held by reference and must outlive this object. Their widths are set here
    // because build and exercise address the cells by fixed column numbers.
    m_stat.setColCount(statColumns);
    m_trenlist.setColCount(trenlistColumns);
    m_alltren.setColCount(alltrenColumns);
}

QStringList TrainingStatistics::dayDates(const QStringList &fileNames)
{
    QList<std::pair<QDate, QString>> days;
    days.reserve(fileNames.size());
    for (const QString &name : fileNames) {
        if (!name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
            continue;
        const QString text = name.chopped(4);
        // Parsing the date drops names such as "notes.txt" and impossible days such as
        // "31.02.2024.txt".
        const QDate date = QDate::fromString(text, dateFormat);
        if (date.isValid())
            days.append({date, text});
    }
    // Sorted by date and not by text: "01.02.2024" is newer than "31.01.2024" although it is the
    // smaller text.
    std::sort(days.begin(), days.end(),
              [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList dates;
    dates.reserve(days.size());
    for (const auto &day : days)
        dates.append(day.second);
    return dates;
}

QString TrainingStatistics::refresh(const QString &dir, int codePageMode)
{
    // The listing needs no sorting of its own, since dayDates orders the result.
    const QStringList dates = dayDates(
        QDir(dir).entryList(QStringList{QStringLiteral("*.txt")}, QDir::Files, QDir::NoSort));
    QList<TrainingDaySource> days;
    days.reserve(dates.size());
    QStringList errors;
    for (const QString &date : dates) {
        QString error;
        std::optional<QStringList> lines =
            TextFile::loadReadOnly(QDir(dir).filePath(date + QStringLiteral(".txt")), codePageMode,
                                   &error, DayFile::maxFileBytes);
        if (!lines)
            errors.append(error);
        // A file that failed to load is still added, with no lines: build gives it no row, but
        // hasDays stays true because the file exists.
        days.append({date, lines ? std::move(*lines) : QStringList()});
    }
    build(days);
    return errors.join(QLatin1Char('\n'));
}

void TrainingStatistics::build(const QList<TrainingDaySource> &days)
{
    // Taken from the days as given, before those without lines are skipped.
    m_hasDays = !days.isEmpty();
    QList<QStringList> stat;
    QList<QStringList> trenlist;
    QList<QStringList> alltren;
    QStringList exercises;
    QSet<QString> listed;
    stat.reserve(days.size());

    for (const TrainingDaySource &source : days) {
        if (source.lines.isEmpty())
            continue;
        const TrainingDay day = DayFile::parseTraining(source.lines);
        QStringList dayExercises;
        // Two sets of case-folded names are kept: this one restarts with each day and guides the
        // day's alltren rows, the other spans all days and guides the exercise list. The first
        // spelling met is the one kept, so for the exercise list it comes from the newest day with
        // that exercise.
        QSet<QString> dayListed;
        TrainingDayTotals totals;
        for (const QStringList &row : day.rows) {
            const QString name = cellText(row, 1);
            // A row without an exercise is no training row.
            if (name.isEmpty())
                continue;
            const QString folded = name.toCaseFolded();
            if (!dayListed.contains(folded)) {
                dayListed.insert(folded);
                dayExercises.append(name);
            }
            if (!listed.contains(folded)) {
                listed.insert(folded);
                exercises.append(name);
            }
            // A trenlist row is the date, the name, the six sets of fields 2 to 7, then fields 9
            // and 10, ten cells in all. Field 8 is left out, so from there on the columns are one
            // lower than in the day file.
            QStringList line{source.date, name};
            line.reserve(trenlistColumns);
            for (int f = 2; f <= 7; ++f) {
                const QString set = cellText(row, f);
                line.append(set);
                if (!set.isEmpty())
                    addToDay(totals, set);
            }
            line.append(cellText(row, 9));
            line.append(cellText(row, 10));
            trenlist.append(line);
        }
        // Added even when no row of the day names an exercise; such a day shows zeros. The empty
        // last cell belongs to the Delete column.
        stat.append({source.date, day.program, QString::number(totals.sets),
                     integerText(totals.repetitions), integerText(totals.volume),
                     integerText(totals.minutes), QString()});

        // An exercise may fill several rows of a day. Going over the day's rows again for each
        // name sums them into a single alltren row, so two rows with three filled sets each give
        // one row with 6 sets.
        for (const QString &name : std::as_const(dayExercises)) {
            ExerciseTotals exercise;
            for (const QStringList &row : day.rows) {
                if (cellText(row, 1) != name)
                    continue;
                for (int f = 2; f <= 7; ++f) {
                    const QString set = cellText(row, f);
                    if (!set.isEmpty())
                        addToExercise(exercise, set);
                }
            }
            alltren.append({source.date, name, cut(exercise.maxWeight), cut(exercise.repetitions),
                            cut(exercise.minutes), QString::number(exercise.sets),
                            cut(exercise.maxRepetitions)});
        }
    }

    // The grids are replaced only now, after all days are parsed, so they change together.
    m_stat.setDataRows(stat);
    m_alltren.setDataRows(alltren);
    fillHeaderless(m_trenlist, trenlist);
    // The collator gives Russian alphabetical order whatever the system's locale is; comparing
    // character codes would, for one, put "ё" after "я".
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A stable sort leaves names that the collator holds equal in the order they were met.
    std::stable_sort(
        exercises.begin(), exercises.end(),
        [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    m_exercises = exercises;
}

ExerciseView TrainingStatistics::exercise(const QString &name) const
{
    ExerciseView view;
    view.exercise = name;
    // Starts at row 0 because trenlist has no header. Its empty last row has no name and so
    // doesn't match an exercise.
    for (int r = 0; r < m_trenlist.RowCount(); ++r) {
        const QStringList row = m_trenlist.row(r);
        if (row.at(1) != name)
            continue;
        // The name is the same in all these rows and is left out: the date and columns 2 to 9 make
        // the nine trentable cells.
        QStringList cells{row.at(0)};
        cells.reserve(trentableColumns);
        for (int c = 2; c < trenlistColumns; ++c)
            cells.append(row.at(c));
        view.trentable.append(cells);
    }

    double maxWeight = 0;
    double maxRepetitions = 0;
    double repetitions = 0;
    double minutes = 0;
    double sets = 0;
    QSet<QString> days;
    // alltren is newest first below its header, so reading it from the bottom up gives the chart
    // its days from oldest to newest.
    for (int r = m_alltren.RowCount() - 1; r >= 1; --r) {
        const QStringList row = m_alltren.row(r);
        if (row.at(1) != name)
            continue;
        // Taken before the label is added, so three matching days get the positions 0, 1 and 2,
        // each also the index of its label.
        const auto x = static_cast<double>(view.labels.size());
        view.labels.append(row.at(0));
        const std::optional<double> rowWeight = parseNumber(row.at(2));
        const std::optional<double> rowRepetitions = parseNumber(row.at(3));
        const std::optional<double> rowMinutes = parseNumber(row.at(4));
        // An unreadable number is drawn as 0 rather than skipped, so repetitions and maxWeight
        // have one point per label.
        view.repetitions.append(QPointF(x, rowRepetitions.value_or(0)));
        view.maxWeight.append(QPointF(x, rowWeight.value_or(0)));
        // A day without minutes gets no point, but x still counts it: with minutes on the third
        // day alone, the list holds one point at x = 2.
        if (row.at(4) != QLatin1String("0"))
            view.minutes.append(QPointF(x, rowMinutes.value_or(0)));
        if (rowWeight)
            maxWeight = qMax(maxWeight, *rowWeight);
        if (rowRepetitions)
            repetitions += *rowRepetitions;
        if (rowMinutes)
            minutes += *rowMinutes;
        if (const std::optional<double> rowSets = parseNumber(row.at(5)))
            sets += *rowSets;
        if (const std::optional<double> most = parseNumber(row.at(6)))
            maxRepetitions = qMax(maxRepetitions, *most);
        days.insert(row.at(0));
    }

    // The set of dates gathered above picks the days; going through stat from the top keeps its
    // order.
    for (int r = 1; r < m_stat.RowCount(); ++r) {
        const QStringList row = m_stat.row(r);
        if (days.contains(row.at(Date)))
            view.filtr.append(row);
    }
    view.maxWeightText = cut(maxWeight);
    view.repetitionsText = cut(repetitions);
    view.minutesText = cut(minutes);
    view.setsText = cut(sets);
    view.maxRepetitionsText = cut(maxRepetitions);
    // Counts distinct dates, so a date that came up twice would still be one day.
    view.daysText = QString::number(days.size());
    return view;
}
