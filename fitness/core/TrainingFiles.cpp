/*
 * Turns training grid rows into lines of fields that each end in a semicolon, turns such lines
 * back into rows, and merges program file names into one list. Writing goes from a grid through
 * programLines and rowLine to appendField, and dayLines puts the line of headerLine on top;
 * programRows is the way back. The functions keep no state and touch no files, so reading and
 * writing the lines is the caller's work.
 */
#include "fitness/core/TrainingFiles.h"

#include "app/core/Fields.h"
#include "app/core/StringGrid.h"

namespace {

// programNames cuts as many characters as this holds without looking at them, so its lists must
// contain only names with this ending.
const QString csv = QStringLiteral(".csv");

void appendField(QString &line, const QString &text)
{
    line += toField(text);
    line += QLatin1Char(';');
}

} // namespace

QString TrainingFiles::rowLine(const QStringList &cells)
{
    QString line;
    // A short row is filled up with empty fields and cells past the eleventh are dropped, so the
    // field count of a line doesn't depend on the caller.
    for (int c = 0; c < columns; ++c)
        appendField(line, c < cells.size() ? cells.at(c) : QString());
    return line;
}

QStringList TrainingFiles::programLines(const StringGrid &grid)
{
    QStringList lines;
    // Row 0 is the header, so a grid with nothing below it gives no lines.
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (!grid.cell(1, r).isEmpty())
            lines.append(rowLine(grid.row(r)));
    }
    return lines;
}

QString TrainingFiles::headerLine(const TrainingDayHeader &header)
{
    // Line breaks at the ends of the notes (a stored file's own ones too) separate no words.
    QString notes = header.notes;
    const auto lineBreak = [](QChar c) { return c == u'\n' || c == u'\r'; };
    while (!notes.isEmpty() && lineBreak(notes.back()))
        notes.chop(1);
    qsizetype first = 0;
    while (first < notes.size() && lineBreak(notes.at(first)))
        ++first;
    notes.remove(0, first);
    QString line;
    // The order here is the field order of the line; the notes come from the trimmed copy, the
    // header itself stays unchanged.
    for (const QString *field : std::initializer_list<const QString *>{
             &header.program, &header.start, &header.end, &header.mood, &notes})
        appendField(line, *field);
    return line;
}

QStringList TrainingFiles::dayLines(const TrainingDayHeader &header, const StringGrid &diary)
{
    QStringList rows = programLines(diary);
    if (rows.isEmpty())
        return {};
    rows.prepend(headerLine(header));
    return rows;
}

bool TrainingFiles::hasExercise(const StringGrid &grid)
{
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (!grid.cell(1, r).isEmpty())
            return true;
    }
    return false;
}

QList<QStringList> TrainingFiles::programRows(const QStringList &lines, int fields)
{
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (const QString &line : lines) {
        const QStringList cells = splitToArray(line, fields);
        QStringList row(columns, QString());
        // A lone blank stands for an empty field. With fields = 10 the loop fills columns 0 to 9
        // and column 10 keeps its empty text.
        for (int f = 0; f < fields && f < columns; ++f)
            row[f] = cells.at(f) == QLatin1String(" ") ? QString() : cells.at(f);
        rows.append(row);
    }
    return rows;
}

QStringList TrainingFiles::programNames(const QStringList &profileFiles,
                                        const QStringList &builtInFiles)
{
    QStringList names;
    names.reserve(profileFiles.size() + builtInFiles.size());
    // The profile's files go first, so their spelling wins: "Base.csv" there and "base.csv" among
    // the built-in files give the single entry "Base".
    for (const QStringList *files : {&profileFiles, &builtInFiles}) {
        for (const QString &file : *files) {
            const QString name = file.chopped(csv.size());
            if (!name.isEmpty() && listedName(names, name).isEmpty())
                names.append(name);
        }
    }
    return names;
}

QString TrainingFiles::listedName(const QStringList &names, const QString &name)
{
    for (const QString &listed : names) {
        if (listed.compare(name, Qt::CaseInsensitive) == 0)
            return listed;
    }
    return {};
}

QString TrainingFiles::findFile(const QStringList &fileNames, const QString &fileName)
{
    // The exact name has to be tried first: where "A.csv" and "a.csv" both exist, the search
    // ignoring case would return whichever is listed first.
    if (fileNames.contains(fileName))
        return fileName;
    return listedName(fileNames, fileName);
}
