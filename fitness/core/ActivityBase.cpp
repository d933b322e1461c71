/*
 * Turns the built-in and user activity records into suggestions, rates and energy figures, and
 * writes learned rates back as lines of the user base. The constructor stores the built-in entries
 * before the user ones. search and energyForMinutes rely on that order: they walk to the end, so a
 * readable rate in a user record overrides that of a built-in of the same name. getBurnId does the
 * reverse and lets the first match in the built-in list win. The lines learn produces have an
 * empty third field, because userRecords numbers them afresh on each load.
 */
#include "fitness/core/ActivityBase.h"

#include "app/core/Fields.h"
#include "app/core/Numbers.h"

#include <QCollator>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

QString nameOf(const QString &record)
{
    return getparam(record, 0);
}

// Only Latin letters fold: the learning of the Windows program compared names that way.
bool equalLatinFolded(QStringView a, QStringView b)
{
    // The loop below indexes b with a's positions, so unequal lengths must be ruled out first.
    if (a.size() != b.size())
        return false;
    const auto fold = [](QChar c) {
        // Cyrillic letters pass through unchanged: "Run" equals "RUN", but "Бег" does not equal
        // "БЕГ".
        return c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
    };
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (fold(a.at(i)) != fold(b.at(i)))
            return false;
    }
    return true;
}

} // namespace

QStringList ActivityBase::sortedBuiltIn(QStringList records)
{
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Each key is computed once per record and reused by every comparison of the sort. It covers
    // the whole record, so the fields after the name take part in the order too.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<size_t>(records.size()));
    for (const QString &record : std::as_const(records))
        keys.push_back(collator.sortKey(record));
    std::vector<qsizetype> order(static_cast<size_t>(records.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    // Indexes are sorted instead of strings so that they still point at the matching key.
    // Stability keeps records with equal keys in their input order.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]) < 0;
    });
    QStringList sorted;
    sorted.reserve(records.size());
    // Each index occurs once in order, so no string is read after it was moved from.
    for (const qsizetype i : order)
        sorted.append(std::move(records[i]));
    return sorted;
}

QStringList ActivityBase::userRecords(const QStringList &fileLines)
{
    // One allocation a line: the learning reloads thousands of them.
    const auto field = [](QStringView line, qsizetype &from) {
        // The cursor from has two end states. When it equals the line's size, one last empty field
        // is due, as after "a;". At size + 1 the line is used up and further fields read as empty,
        // as the rate does for the line "a".
        const qsizetype end = from > line.size() ? -1 : line.indexOf(u';', from);
        const QStringView f = from > line.size() ? QStringView()
                              : end < 0          ? line.sliced(from)
                                                 : line.sliced(from, end - from);
        from = end < 0 ? line.size() + 1 : end + 1;
        // A field holding one blank counts as empty, the same reading lowerName applies.
        return f == u" " ? QStringView() : f;
    };
    QStringList records;
    records.reserve(fileLines.size());
    for (qsizetype i = 0; i < fileLines.size(); ++i) {
        const QStringView line = fileLines.at(i);
        qsizetype from = 0;
        const QStringView name = field(line, from);
        const QStringView rate = field(line, from);
        QString record;
        // The 12 extra characters cover the two semicolons and a line number of up to ten digits.
        record.reserve(name.size() + rate.size() + 12);
        // The id is the line's position, and any third field in the file is dropped: "Бег;5;" on
        // the first line becomes "Бег;5;1". Reordering or removing lines therefore changes the
        // ids.
        record.append(name).append(u';').append(rate).append(u';').append(QString::number(i + 1));
        records.append(std::move(record));
    }
    return records;
}

QStringList ActivityBase::names(const QStringList &builtIn, const QStringList &user)
{
    QStringList out;
    out.reserve(builtIn.size() + user.size());
    for (const QStringList *list : {&builtIn, &user}) {
        for (const QString &record : *list)
            out.append(record.section(u';', 0, 0));
    }
    return out;
}

ActivityBase::BurnId ActivityBase::getBurnId(const QStringList &builtIn, const QStringList &user,
                                             const QString &name)
{
    BurnId result;
    QString candidate;
    for (const QString &record : builtIn) {
        if (nameOf(record) == name) {
            candidate = getparam(record, 2);
            break;
        }
    }
    // The test is on the id, not on the match, so a built-in record with an empty id still lets
    // the user list be searched.
    if (candidate.isEmpty()) {
        for (const QString &record : user) {
            if (nameOf(record) == name) {
                candidate = getparam(record, 2);
                result.custombase = true;
                break;
            }
        }
    }
    // Only whole-number text is passed on, and unconverted. custombase stays true even when the
    // user record's id is rejected here.
    if (parseInteger(candidate))
        result.id = candidate;
    return result;
}

ActivityBase::ActivityBase(const QStringList &builtIn, const QStringList &user)
{
    m_entries.reserve(builtIn.size() + user.size());
    // Built-in records must go in first, since the walks over m_entries let the later entry win.
    add(builtIn, false);
    add(user, true);
}

void ActivityBase::add(const QStringList &records, bool user)
{
    for (const QString &record : records) {
        Entry e;
        e.record = record;
        e.lowerLine = record.toLower();
        const qsizetype end = record.indexOf(u';');
        const qsizetype length = end < 0 ? record.size() : end;
        // The offset of the first semicolon fits both texts only while lower-casing keeps the
        // length. Some letters lower to more characters than they had, and -1 then sends lowerName
        // the slow way through the record.
        e.nameLength = e.lowerLine.size() == record.size() ? length : -1;
        e.user = user;
        m_entries.append(std::move(e));
    }
}

QString ActivityBase::Entry::name() const
{
    return nameOf(record);
}

QString ActivityBase::Entry::lowerName() const
{
    if (nameLength < 0)
        return name().toLower();
    const QString lower = lowerLine.first(nameLength);
    // A lone blank reads as an empty name, as getparam gives it.
    return lower == QStringLiteral(" ") ? QString() : lower;
}

ActivityBase::Search ActivityBase::search(const QString &text, const QStringList &history) const
{
    Search result;
    const QString t = text.toLower();
    QSet<QString> used;
    used.reserve(history.size());
    for (const QString &name : history)
        used.insert(name.toLower());
    QSet<QString> listed;
    QStringList top; // used ones, the last found first
    QStringList rest;
    for (const Entry &e : m_entries) {
        // The whole line is searched, rate and id included. Position 0 means the record starts
        // with the text, and an empty text is found there in every record.
        const qsizetype at = e.lowerLine.indexOf(t);
        if (at < 0)
            continue;
        const QString lowerName = e.lowerName();
        // Records starting with the text are listed even if the name is already there, so a
        // built-in and a user activity of one name both appear. A hit further on is added only for
        // a name not yet listed.
        if (at == 0 || !listed.contains(lowerName)) {
            if (used.contains(lowerName))
                top.prepend(e.name());
            else
                rest.append(e.name());
            listed.insert(lowerName);
        }
        if (lowerName == t) {
            // A user record without a readable rate keeps the rate found so far, whereas a
            // built-in one resets it to 0.
            if (const std::optional<double> rate = parseNumber(getparam(e.record, 1)))
                result.rate = *rate;
            else if (!e.user)
                result.rate = 0;
            // A zero rate does not clear an earlier value: matches with rates 5 and then 0 leave
            // rate at 0 and energyAt at 5.
            if (result.rate != 0)
                result.energyAt = result.rate;
            result.chosenId = getparam(e.record, 2);
        }
    }
    result.items = top + rest;
    result.items.append(showAll());
    return result;
}

std::optional<QString> ActivityBase::energyForMinutes(const QString &name, int minutes,
                                                      const QString &oldMinutes,
                                                      const QString &oldEnergy, double bodyWeight,
                                                      double &rate) const
{
    const QString key = name.toLower();
    std::optional<QString> energyText;
    for (const Entry &e : m_entries) {
        // The prefix test spares most entries the string that lowerName builds.
        if (!e.lowerLine.startsWith(key) || e.lowerName() != key)
            continue;
        // A match without a readable rate is computed with the value already in rate, either the
        // caller's or that of an earlier match.
        if (const std::optional<double> r = parseNumber(getparam(e.record, 1)))
            rate = *r;
        energyText = energy(minutes, rate, bodyWeight);
    }
    if (energyText)
        return energyText;
    // An activity of no base keeps its own kcal per minute.
    const std::optional<int> kcal = parseInteger(oldEnergy);
    // The old minutes are the divisor below, so zero or unreadable minutes leave the energy as it
    // is.
    const std::optional<int> before = parseInteger(oldMinutes);
    if (!kcal || *kcal == 0 || !before || *before == 0)
        return std::nullopt;
    // The rate per minute is rounded before it is multiplied: 100 kcal in 30 minutes gives 3, so
    // 45 minutes give 135 and not 150.
    const double perMinute = roundHalfEven(double(*kcal) / *before);
    return generalText(double(minutes) * perMinute);
}

QString ActivityBase::energy(qint64 minutes, double rate, double bodyWeight)
{
    // Only the final product is rounded. Rate 5 at 70 kg is 5.83 kcal a minute, and 30 minutes
    // give 175.
    const double kcalPerMinute = rate * bodyWeight / 60;
    return generalText(roundHalfEven(double(minutes) * kcalPerMinute));
}

std::optional<double> ActivityBase::learnedRate(const QString &energy, qint64 minutes,
                                                const QString &weight)
{
    const std::optional<double> kcal = parseNumber(energy);
    const std::optional<double> kg = parseNumber(weight);
    if (minutes <= 0 || !kcal || *kcal <= 0 || !kg || *kg <= 0)
        return std::nullopt;
    // Inverts energy(): 175 kcal in 30 minutes at 70 kg gives back 5.
    const double rate = *kcal / double(minutes) * 60 / *kg;
    // Positive inputs can still overflow to infinity or underflow to 0, and neither may be stored
    // as a rate.
    if (!std::isfinite(rate) || rate <= 0)
        return std::nullopt;
    return rate;
}

QStringList ActivityBase::learn(QStringList fileLines, const QString &name, double rate,
                                bool userActivity)
{
    // The name is written as given, so it must not contain a semicolon.
    const QString line = name + u';' + generalText(rate) + u';';
    if (!userActivity) {
        fileLines.append(line);
        return fileLines;
    }
    // Lines are replaced in place and none is added when no name matches. The line count stays,
    // and with it the ids userRecords derives from the positions.
    for (QString &l : fileLines) {
        if (equalLatinFolded(getparam(l, 0), name))
            l = line;
    }
    return fileLines;
}
