/*
 * Keeps the exercise records searchable and turns their fields into gauges, hints, links and
 * picture paths. load must run before the lookups: it fills several lists in which one index
 * stands for the same record. exact, search and group walk the prepared lists without parsing a
 * record again. The static functions work on single fields and need no loaded base.
 */
#include "fitness/core/ExerciseBase.h"

#include "app/core/Fields.h"
#include "app/core/FileNames.h"
#include "fitness/core/ActivityBase.h"

#include <QFileInfo>
#include <QUrl>

namespace {

const QString degreeOne = QStringLiteral("1.");

struct Degree {
    QChar digit;
    int percent;
    const char16_t *color;
};
// The first row also supplies the colour for a first item without a known degree, so its position
// matters.
constexpr Degree degrees[] = {
    {u'1', 100, u"#C40000"},
    {u'2', 70, u"#9B9B00"},
    {u'3', 30, u"#39BF94"},
};

} // namespace

QStringList ExerciseBase::sorted(QStringList builtIn)
{
    return ActivityBase::sortedBuiltIn(std::move(builtIn));
}

void ExerciseBase::load(const QStringList &sortedBuiltIn, const QStringList &userLines)
{
    m_records = sortedBuiltIn;
    m_records += userLines;
    // Nameless records go before the other lists are built. Filtering later would break the shared
    // index.
    m_records.removeIf([](const QString &record) { return getparam(record, 0).isEmpty(); });
    m_names.clear();
    m_lowerNames.clear();
    m_lowerMuscles.clear();
    m_muscles.clear();
    m_names.reserve(m_records.size());
    m_lowerNames.reserve(static_cast<size_t>(m_records.size()));
    m_lowerMuscles.reserve(static_cast<size_t>(m_records.size()));
    m_muscles.reserve(static_cast<size_t>(m_records.size()));
    for (const QString &record : std::as_const(m_records)) {
        const QString name = getparam(record, 0);
        const QString muscles = getparam(record, 1);
        m_names.append(name);
        m_lowerNames.push_back(name.toLower());
        m_lowerMuscles.push_back(muscles.toLower());
        m_muscles.push_back(muscles);
    }
}

qsizetype ExerciseBase::exact(const QString &text) const
{
    const QString lower = text.toLower();
    for (size_t i = 0; i < m_lowerNames.size(); ++i) {
        if (m_lowerNames[i] == lower)
            return static_cast<qsizetype>(i);
    }
    return -1;
}

QStringList ExerciseBase::search(const QString &text, bool anyDegree) const
{
    const QString lower = text.toLower();
    // Without anyDegree the text must directly follow "1.", so "гр" finds "1.грудь" but not
    // "2.грудь". An empty text matches every name.
    const QString muscle = anyDegree ? lower : degreeOne + lower;
    QStringList found;
    for (size_t i = 0; i < m_lowerNames.size(); ++i) {
        if (m_lowerNames[i].contains(lower) || m_lowerMuscles[i].contains(muscle))
            found.append(m_names.at(static_cast<qsizetype>(i)));
    }
    return found;
}

QStringList ExerciseBase::group(const QString &group) const
{
    // The original spelling is compared, not the lower-cased copy. It is a substring test, so a
    // longer muscle name that begins with the group matches too.
    const QString muscle = degreeOne + group;
    QStringList found;
    for (size_t i = 0; i < m_muscles.size(); ++i) {
        if (m_muscles[i].contains(muscle))
            found.append(m_names.at(static_cast<qsizetype>(i)));
    }
    return found;
}

QList<MuscleGauge> ExerciseBase::gauges(const QString &muscles)
{
    // All slots exist from the start, hidden, and items past the last slot are ignored. An empty
    // item leaves its slot hidden without shifting the later ones.
    QList<MuscleGauge> result(gaugeCount);
    const QStringList items = muscles.split(u',');
    for (qsizetype k = 0; k < items.size() && k < gaugeCount; ++k) {
        const QString &item = items.at(k);
        if (item.isEmpty())
            continue;
        MuscleGauge &gauge = result[k];
        gauge.visible = true;
        // Drops the degree digit and the dot: "2.Спина" becomes "Спина" at 70 percent.
        gauge.text = item.mid(2);
        bool known = false;
        for (const Degree &degree : degrees) {
            if (item.at(0) == degree.digit) {
                gauge.percent = degree.percent;
                gauge.color = QString::fromUtf16(degree.color);
                known = true;
            }
        }
        // This applies to the first item only. A later one with an unknown degree stays visible at
        // 0 percent and without a colour.
        if (!known && k == 0) {
            // A first item without a degree is the main load, named whole.
            gauge.percent = 100;
            gauge.color = QString::fromUtf16(degrees[0].color);
            gauge.text = item;
        }
    }
    return result;
}

QString ExerciseBase::descriptionHint(const QString &name, const QString &description)
{
    if (description.isEmpty())
        return {};
    // The result is markup, so both texts are escaped to keep characters such as "<" literal.
    return QStringLiteral("<u>") + name.toHtmlEscaped() + QStringLiteral("</u><br>") +
           description.toHtmlEscaped();
}

bool ExerciseBase::openableLink(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A relative address has no scheme and fails here, as do other schemes and an http address
    // without a host.
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

QString ExerciseBase::picturePath(const QString &dataRoot, const QString &programDir,
                                  const QString &picture)
{
    // The field is joined to a directory below, so anything other than a bare file name is refused
    // before the disk is touched.
    if (picture.isEmpty() || !isSafeFileName(picture))
        return {};
    // dataRoot wins when both places hold the picture. The roots are joined without a separator
    // and must end in a slash; an empty one is skipped, as it would give a path relative to the
    // working directory.
    for (const QString &root : {dataRoot, programDir}) {
        const QString path = root + QStringLiteral("data/ex/") + picture;
        if (!root.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString ExerciseBase::doublePicturePath(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    const QString twice = file.path() + QLatin1Char('/') + file.completeBaseName() +
                          QStringLiteral("@2x.") + file.suffix();
    return QFileInfo(twice).isFile() ? twice : QString();
}

QString ExerciseBase::recordLine(const QStringList &fields)
{
    QString line;
    // The last field gets its semicolon too: "a" and "b" give "a;b;", and no fields give an empty
    // line.
    for (const QString &field : fields)
        line += toField(field) + u';';
    return line;
}
