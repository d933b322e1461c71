/*
 * Keeps the autostart choice in one desktop entry file, which is the only state: each query reads
 * and parses it again. Text goes into Exec through two layers, command-line quoting first and
 * key-value escaping second. Reading peels them off in the opposite order: unescape the value,
 * halve the doubled percent signs, then split the line into arguments. A change to one direction
 * needs the matching change in the other, or a profile name no longer survives the round trip.
 */
#include "app/platform/Autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace {

// One command-line argument, quoted as the desktop entry format asks of Exec.
QString quoteArgument(const QString &argument)
{
    // The quotes are added even around plain text, so spaces need no escape of their own. For
    // example a"b% becomes "a\"b%%".
    QString quoted(QLatin1Char('"'));
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += QLatin1Char('\\');
        else if (c == u'%') // a lone % would start a field code
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// Keeps a value on one line of the file. Backslashes already added by quoteArgument are doubled
// here, so a\b, quoted as "a\\b", is stored as "a\\\\b".
QString escapeValue(const QString &value)
{
    QString escaped;
    for (const QChar c : value) {
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return escaped;
}

QString unescapeValue(const QString &value)
{
    QString plain;
    // One pass from left to right, so a doubled backslash followed by n gives a backslash and an
    // n. Replacing the escapes one kind after another could turn that pair into a line break.
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == value.size()) {
            plain += c;
            continue;
        }
        // An unknown escape keeps both of its characters.
        const QChar next = value.at(++i);
        if (next == u's')
            plain += QLatin1Char(' ');
        else if (next == u'n')
            plain += QLatin1Char('\n');
        else if (next == u't')
            plain += QLatin1Char('\t');
        else if (next == u'r')
            plain += QLatin1Char('\r');
        else if (next == u'\\')
            plain += QLatin1Char('\\');
        else
            plain += c + QString(next);
    }
    return plain;
}

// Splits a command line the way launchers do: double and single quotes, backslash escapes.
QStringList splitArguments(const QString &line)
{
    QStringList arguments;
    QString current;
    // Tells an empty quoted argument from no argument: "" sets it while current stays empty, so
    // the empty argument is still appended.
    bool inArgument = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'"') {
            inArgument = true;
            // Stops on the closing quote, which the outer loop then steps over. Without a closing
            // quote the rest of the line belongs to the argument.
            for (++i; i < line.size() && line.at(i) != u'"'; ++i) {
                const QChar q = line.at(i);
                if (q == u'\\' && i + 1 < line.size()) {
                    // Inside double quotes a backslash escapes just these four characters; before
                    // any other it stays in the text.
                    const QChar next = line.at(i + 1);
                    if (next == u'"' || next == u'`' || next == u'$' || next == u'\\') {
                        current += next;
                        ++i;
                        continue;
                    }
                }
                current += q;
            }
        } else if (c == u'\'') {
            inArgument = true;
            // Single quotes take everything literally, backslashes too.
            for (++i; i < line.size() && line.at(i) != u'\''; ++i)
                current += line.at(i);
        } else if (c == u'\\' && i + 1 < line.size()) {
            inArgument = true;
            current += line.at(++i);
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inArgument)
                arguments.append(current);
            // Runs of blanks add no empty arguments, because inArgument is already false at the
            // second blank.
            current.clear();
            inArgument = false;
        } else {
            inArgument = true;
            current += c;
        }
    }
    if (inArgument)
        arguments.append(current);
    return arguments;
}

// The keys of the entry's main group, values unescaped; other groups are ignored.
struct Entry {
    bool exists = false;
    QString exec;
    bool hidden = false;
    // Set only by the exact value "false"; a missing key leaves the entry switched on.
    bool switchedOff = false;
};

// A file that cannot be opened reads as a missing entry. When a key is repeated in the main group,
// the last one wins.
Entry readEntry()
{
    Entry entry;
    QFile file(autostartEntryPath());
    if (!file.open(QIODevice::ReadOnly))
        return entry;
    entry.exists = true;
    bool inMainGroup = false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line.trimmed() == u"[Desktop Entry]";
            continue;
        }
        // Splits at the first equals sign, so a path or profile name may contain more of them.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inMainGroup || eq < 0 || line.startsWith(QLatin1Char('#')))
            continue;
        const QString key = line.left(eq).trimmed();
        // Trimmed before unescaping, so a blank written as \s at either end survives.
        const QString value = unescapeValue(line.mid(eq + 1).trimmed());
        if (key == u"Exec")
            entry.exec = value;
        else if (key == u"Hidden")
            entry.hidden = value == u"true";
        else if (key == u"X-GNOME-Autostart-enabled")
            entry.switchedOff = value == u"false";
    }
    return entry;
}

} // namespace

QString autostartEntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/VomoDorv.desktop");
}

// With the profile name "50%" the line ends in "50%%". An empty name adds no argument, which
// autostartProfile reads back as empty.
QString autostartExecLine(const QString &programPath, const QString &profileName)
{
    QString line = quoteArgument(programPath);
    if (!profileName.isEmpty())
        line += QLatin1Char(' ') + quoteArgument(profileName);
    return escapeValue(line);
}

QString setAutostart(bool enabled, const QString &programPath, const QString &profileName)
{
    const QString path = autostartEntryPath();
    if (!enabled) {
        // An entry that is already gone counts as success.
        QFile file(path);
        if (file.exists() && !file.remove())
            return QStringLiteral("Не удалось удалить %1: %2").arg(path, file.errorString());
        return {};
    }

    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        return QStringLiteral("Не удалось создать папку %1").arg(dir);
    // arg() does not scan the text it inserts, so percent signs in the Exec value stay as they
    // are.
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Virozedoror eduvoza Вомо\n"
                                        "Exec=%1\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(autostartExecLine(programPath, profileName));
    // Written to a temporary file that replaces the entry at commit(), so a failed write leaves
    // the earlier entry intact. commit() also reports an error of the write() before it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Не удалось записать %1: %2").arg(path, file.errorString());
    file.write(text.toUtf8());
    if (!file.commit())
        return QStringLiteral("Не удалось записать %1: %2").arg(path, file.errorString());
    return {};
}

bool autostartEnabled()
{
    const Entry entry = readEntry();
    return entry.exists && !entry.hidden && !entry.switchedOff;
}

// Ignores whether the entry is switched off, so the stored profile can still be read then.
// Argument 0 is the program itself.
QString autostartProfile()
{
    QString exec = readEntry().exec;
    exec.replace(QStringLiteral("%%"), QStringLiteral("%"));
    const QStringList arguments = splitArguments(exec);
    return arguments.size() > 1 ? arguments.at(1) : QString();
}
