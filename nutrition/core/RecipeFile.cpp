/*
 * Ties a dish name to its recipe file and to its product in the user base. A name is first
 * cleaned, then also tried without « and », and the file look-ups and the name set follow the same
 * two steps, so they agree on which recipe belongs to a product. For the file itself, lines turns
 * the mixer grid into text, read turns text into Content, and fill puts Content back into a grid.
 * RecipeFolder is the part that keeps state between calls: a listing that has to be invalidated
 * after the program changes the folder.
 */
#include "nutrition/core/RecipeFile.h"

#include "app/core/Clock.h"
#include "app/core/Fields.h"
#include "app/core/FileNames.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "nutrition/core/FoodBase.h"
#include "nutrition/core/MixerDish.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

const QString extension = QStringLiteral(".txt");
const QString notesBegin = QStringLiteral("1%%");
const QString notesEnd = QStringLiteral("2%%");
// What cleanName removes from ASCII: control characters, the ones Windows forbids and ";".
constexpr std::array<bool, 128> removedAscii = [] {
    // The table must cover all the ASCII characters cleanName removes. If one were missing,
    // isCleanName would accept a name holding it, and hasRecipe would look that name up uncleaned.
    std::array<bool, 128> removed{};
    for (int c = 0; c < 0x20; ++c)
        removed[c] = true;
    removed[0x7F] = true;
    for (char c : {'"', '*', '/', ':', '<', '>', '?', '\\', '|', ';'})
        removed[static_cast<unsigned char>(c)] = true;
    return removed;
}();
// Some file systems keep times to two seconds.
constexpr qint64 racyMilliseconds = 2000;

bool hasGuillemets(const QString &name)
{
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c == u'«' || c == u'»'; });
}

} // namespace

// ---- Recipe names ---------------------------------------------------------------------------

RecipeNameSet::RecipeNameSet(const QStringList &names)
{
    m_names.reserve(names.size());
    for (const QString &name : names)
        insert(name);
}

void RecipeNameSet::insert(const QString &name)
{
    m_names.insert(name);
}

bool RecipeNameSet::hasRecipe(const QString &productName) const
{
    if (m_names.empty() || productName.isEmpty())
        return false;
    // Most names need no cleaning: they are looked up as they stand, without a copy.
    const QString name =
        RecipeFile::isCleanName(productName) ? productName : RecipeFile::cleanName(productName);
    // A name made only of removed characters leaves nothing to look up.
    if (name.isEmpty())
        return false;
    if (m_names.contains(name))
        return true;
    // The second look-up finds a recipe stored without the marks: «Борщ» is tried as it stands,
    // then as Борщ.
    return hasGuillemets(name) && m_names.contains(RecipeFile::plainName(name));
}

// Names that FoldedEqual takes for equal must get the same hash, or the set would miss them. That
// is why each character is folded before it is mixed in. Overflow of the unsigned hash simply
// wraps around.
size_t RecipeNameSet::FoldedHash::operator()(const QString &text) const noexcept
{
    size_t hash = 0;
    const QChar *chars = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = chars[i].unicode();
        // Latin and Russian letters inline; the rest through the full folding.
        if (c >= u'A' && c <= u'Z')
            c += 0x20;
        else if (c >= 0x410 && c <= 0x42F)
            c += 0x20;
        else if (c >= 0x80 && !(c >= 0x430 && c <= 0x44F)) {
            // A surrogate pair is folded as one code point, and the extra step skips its second
            // half. A surrogate without a partner is folded by itself.
            if (QChar::isHighSurrogate(c) && i + 1 < size && chars[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(chars[i], chars[i + 1]);
                ++i;
            }
            c = QChar::toCaseFolded(c);
        }
        hash = hash * 31 + c;
    }
    return hash;
}

bool RecipeNameSet::FoldedEqual::operator()(const QString &a, const QString &b) const noexcept
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// ---- The recipes folder ---------------------------------------------------------------------

QString RecipeFolder::find(const QString &dataRoot, const QString &dishName)
{
    const QStringList names = RecipeFile::fileNames(dishName);
    if (names.isEmpty())
        return {};
    const QString folder = dataRoot + QStringLiteral("recipes");
    // At most two rounds: the second runs only when the listing named a file that is gone.
    for (int attempt = 0; attempt < 2; ++attempt) {
        refresh(folder);
        bool stale = false;
        for (const QString &name : names) {
            // The exact spelling is tried on disk first, so such a file is found even if the
            // listing does not have it.
            const QString path = folder + u'/' + name + extension;
            if (QFileInfo(path).isFile())
                return path;
            // The listing gives the file's real spelling for the folded name, which a
            // case-sensitive file system needs. An unknown name gives an empty string.
            const QString file = m_foldedNames.value((name + extension).toCaseFolded());
            if (file.isEmpty())
                continue;
            const QString other = folder + u'/' + file;
            if (QFileInfo(other).isFile())
                return other;
            // The dish's other name is still tried before the folder is listed again.
            stale = true;
        }
        if (!stale)
            break;
        // Removed behind the listing's back: list again once.
        m_valid = false;
    }
    return {};
}

void RecipeFolder::invalidate()
{
    m_valid = false;
}

void RecipeFolder::refresh(const QString &folder)
{
    const QFileInfo info(folder);
    const QDateTime modified = info.isDir() ? info.lastModified() : QDateTime();
    // A missing folder has an invalid time, and two invalid times compare equal. Its empty listing
    // is therefore kept until the folder appears.
    if (m_valid && !m_racy && folder == m_folder && modified == m_modified)
        return;
    m_folder = folder;
    m_modified = modified;
    m_valid = true;
    // A change in the same tick as the folder's last one keeps its time: such a listing is
    // made again next time.
    m_racy = modified.isValid() && modified.msecsTo(Clock::now()) < racyMilliseconds;
    m_foldedNames.clear();
    if (!modified.isValid())
        return;
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &file : files) {
        // Files whose names differ only in case share one key, and the one inserted last stays.
        m_foldedNames.insert(file.toCaseFolded(), file);
    }
}

// ---- Names ----------------------------------------------------------------------------------

QString RecipeFile::cleanName(const QString &text)
{
    QString name = text;
    // Quotes and semicolons go before the file-name step, so a blank they were hiding at an end is
    // trimmed too: "Борщ " in quotes becomes Борщ.
    name.remove(u'"');
    name.remove(u';');
    return safeFileName(name);
}

bool RecipeFile::isCleanName(const QString &text)
{
    // This also guards front() and back(), which need a text that is not empty.
    if (text.isEmpty())
        return true;
    const QChar first = text.front();
    const QChar last = text.back();
    if (first == u' ' || first == u'.' || last == u' ' || last == u'.')
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // All the removed characters are ASCII.
        if (u < 0x80 && removedAscii[u])
            return false;
    }
    return true;
}

QString RecipeFile::refusedCharacters()
{
    return refusedInName() + u';';
}

QString RecipeFile::typedName(const QString &text, int *cursor)
{
    const QString refused = refusedCharacters();
    QString name;
    name.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (refused.contains(c)) {
            if (cursor && i < *cursor)
                --*cursor;
            continue;
        }
        // One letter replaces one letter, so this does not shift the cursor.
        name.append(c == u'ё' ? u'е' : c == u'Ё' ? u'Е' : c);
    }
    return name;
}

QString RecipeFile::plainName(const QString &name)
{
    if (!hasGuillemets(name))
        return name;
    QString plain = name;
    plain.remove(u'«');
    plain.remove(u'»');
    // Taking the marks away can bring blanks or dots to the ends, so the name is cleaned again: «
    // Борщ » becomes Борщ. For «» nothing is left, and the name is returned unchanged.
    plain = safeFileName(plain);
    return plain.isEmpty() ? name : plain;
}

QStringList RecipeFile::fileNames(const QString &dishName)
{
    const QString name = cleanName(dishName);
    if (name.isEmpty())
        return {};
    const QString plain = plainName(name);
    // The order matters: a file carrying the marks is preferred to one without them.
    return plain == name ? QStringList{name} : QStringList{name, plain};
}

// Searches the given folder directly on each call, without the listing RecipeFolder keeps.
QString RecipeFile::find(const QString &folder, const QString &dishName)
{
    for (const QString &name : fileNames(dishName)) {
        const QString path = findFileIgnoringCase(folder, name + extension);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

// ---- The file -------------------------------------------------------------------------------

QStringList RecipeFile::lines(const StringGrid &sg, const QString &weightChange,
                              const QString &note)
{
    QStringList result;
    // Two rows, the header and the totals, are not written, and three lines are added for the
    // note. qMax keeps the count from going negative for a grid with fewer than two rows.
    result.reserve(qMax(0, sg.RowCount() - 2) + 3);
    const QString change = toField(weightChange);
    // With RowCount 5, rows 1 to 3 are written; row 0 is the header and row 4 the totals.
    for (int r = 1; r <= sg.RowCount() - 2; ++r) {
        QStringList fields;
        fields.reserve(MixerColumn::Count);
        // The dish's weight change is repeated in each line, in place of whatever the grid's
        // Delete column holds.
        for (int c = 0; c < MixerColumn::Count; ++c)
            fields.append(c == MixerColumn::Delete ? change : toField(sg.cell(c, r)));
        result.append(fields.join(u';'));
    }
    result << notesBegin << toLine(note) << notesEnd;
    return result;
}

RecipeFile::Content RecipeFile::read(const QStringList &lines)
{
    Content content;
    for (const QString &line : lines) {
        // The ingredients end at a line that merely begins with the mark, while the note needs a
        // line equal to it. A line such as "1%%x" therefore ends the rows without starting a note.
        if (line.startsWith(notesBegin))
            break;
        // An empty line takes no row: the next ingredient must not land in the totals row.
        if (line.isEmpty())
            continue;
        QStringList row = splitToArray(line, MixerColumn::Count);
        // The weight change of the whole dish comes from its product, not from the line.
        row[MixerColumn::Delete].clear();
        content.rows.append(row);
    }
    const qsizetype begin = lines.indexOf(notesBegin);
    qsizetype end = -1;
    if (begin >= 0) {
        for (qsizetype i = begin + 1; i < lines.size() && end < 0; ++i) {
            if (lines.at(i).compare(notesEnd, Qt::CaseInsensitive) == 0)
                end = i;
        }
    }
    // Without a begin mark both values are -1, and without an end mark end stays -1 below begin.
    // Either way the note stays empty.
    if (end > begin) {
        QString note;
        // The lines "a" and "b" give "a b ", and trimming drops the last blank.
        for (qsizetype i = begin + 1; i < end; ++i)
            note += lines.at(i) + u' ';
        content.note = note.trimmed();
    }
    return content;
}

void RecipeFile::fill(StringGrid &sg, const Content &content)
{
    QList<QStringList> rows = content.rows;
    // lines leaves out the grid's last row, so without this empty one the last ingredient would be
    // lost when the dish is saved.
    rows.append(QStringList());
    sg.setDataRows(rows);
}

// ---- The dish's product ---------------------------------------------------------------------

bool RecipeFile::inBase(const StringGrid &base, const QString &name)
{
    for (int r = 1; r < base.RowCount(); ++r) {
        const QString cell = base.cell(0, r);
        // Case folding keeps the length of a name.
        if (cell.size() == name.size() && cell.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

int RecipeFile::putMixProduct(StringGrid &userBase, const MixProduct &product)
{
    int target = -1;
    // The comparison is exact, unlike the one in inBase: a name that differs only in case does not
    // match and gets a row of its own.
    for (int r = 1; r < userBase.RowCount() && target < 0; ++r) {
        if (userBase.cell(0, r) == product.name)
            target = r;
    }
    if (target < 0) {
        target = userBase.RowCount() - 1;
        if (!userBase.cell(0, target).isEmpty()) {
            userBase.setRowCount(userBase.RowCount() + 1);
            target = userBase.RowCount() - 1;
        }
    }
    // Starting from the present row keeps the columns not set below, such as 6 and 7. The grid
    // must reach column mixColumn + 2.
    QStringList row = userBase.row(target);
    row[0] = product.name;
    row[1] = product.protein;
    row[2] = product.fat;
    row[3] = product.carbs;
    row[4] = antiDrob(product.kcal);
    row[5] = product.gi;
    row[FoodBase::mixColumn] = QStringLiteral("1");
    row[FoodBase::mixColumn + 1] = product.weightChange;
    row[FoodBase::mixColumn + 2] = product.note;
    userBase.setRow(target, row);
    return target;
}

void RecipeFile::setMixFlags(StringGrid &userBase, const RecipeNameSet &names)
{
    const QString yes = QStringLiteral("1");
    const QString no = QStringLiteral("0");
    for (int r = 1; r < userBase.RowCount(); ++r) {
        const QString name = userBase.cell(0, r);
        // Rows without a name keep the flag they have.
        if (name.isEmpty())
            continue;
        const QString &flag = names.hasRecipe(name) ? yes : no;
        // Only changed cells: every write tells the view.
        if (userBase.cell(FoodBase::mixColumn, r) != flag)
            userBase.setCell(FoodBase::mixColumn, r, flag);
    }
}
