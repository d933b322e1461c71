#include "app/widgets/ChartAxes.h"

#include "app/core/DateTimeText.h"
#include "app/widgets/PlainText.h"

#include <QCategoryAxis>
#include <QChart>
#include <QDate>
#include <QDateTime>
#include <QFontMetricsF>
#include <QGraphicsTextItem>
#include <QLocale>
#include <QSet>
#include <QTextDocument>
#include <QValueAxis>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// The chart keeps this much room on each side of a label; a label given less is cut.
constexpr qreal labelPadding = 4;
// Between two labels, so that they read apart.
constexpr qreal labelGap = 6;
// Labels under a chart not laid out yet.
constexpr int unplacedLabels = 12;
const QString dateFormat = QStringLiteral("dd.MM.yyyy");

// The box of a label as the chart lays it out: a text item with a half-pixel margin.
QSizeF labelBox(const QFont &font, const QString &html)
{
    QGraphicsTextItem item;
    item.document()->setDocumentMargin(0.5);
    item.setFont(font);
    item.setHtml(html);
    return item.boundingRect().size();
}

// What an axis was asked to show, applied again to each new length of the chart's plot.
class AxisFit : public QObject
{
public:
    explicit AxisFit(QAbstractAxis *axis)
        : QObject(axis)
        , m_axis(axis)
    {
        setObjectName(name());
    }

    static QString name() { return QStringLiteral("chartAxesFit"); }

    static AxisFit *of(QAbstractAxis *axis)
    {
        auto *fit = axis->findChild<QObject *>(name(), Qt::FindDirectChildrenOnly);
        return fit ? static_cast<AxisFit *>(fit) : new AxisFit(axis);
    }

    // apply takes the axis' length in pixels, 0 while the plot has none.
    void fit(std::function<void(qreal)> apply)
    {
        m_apply = std::move(apply);
        if (!m_chart) {
            // A chart keeps its axes under an object of its own.
            for (QObject *up = m_axis->parent(); up && !m_chart; up = up->parent())
                m_chart = qobject_cast<QChart *>(up);
            if (m_chart)
                connect(m_chart, &QChart::plotAreaChanged, this, &AxisFit::plotChanged);
        }
        m_length = length();
        m_apply(m_length);
    }

private:
    qreal length() const
    {
        if (!m_chart || !m_chart->axes().contains(m_axis))
            return 0;
        const QRectF plot = m_chart->plotArea();
        return qMax<qreal>(0, m_axis->orientation() == Qt::Vertical ? plot.height() : plot.width());
    }

    void plotChanged()
    {
        const qreal now = length();
        // Refitting moves the plot by the labels' new size; a pixel settles it.
        if (std::abs(now - m_length) < 1)
            return;
        m_length = now;
        m_apply(now);
    }

    QAbstractAxis *m_axis;
    QChart *m_chart = nullptr;
    std::function<void(qreal)> m_apply;
    qreal m_length = 0;
};

struct ValueRange {
    double low = 0;
    double high = 0;
    bool any = false;
};

void applyValues(QValueAxis *axis, ValueRange range, qreal length)
{
    if (!range.any) {
        axis->setLabelsVisible(false);
        axis->setTickCount(2);
        axis->setMinorTickCount(0);
        axis->setRange(0, 1);
        return;
    }
    double low = qMin(range.low, range.high);
    double high = qMax(range.low, range.high);
    if (high == low) {
        // One value: a round step around it.
        const double pad = low != 0 ? std::abs(low) * 0.1 : 1;
        low -= pad;
        high += pad;
    }
    // Each label needs its height and the chart's padding above and below it.
    int most = std::numeric_limits<int>::max();
    if (length > 0) {
        const qreal label = labelBox(axis->labelsFont(), QStringLiteral("0")).height();
        most = static_cast<int>(length / (label + 2 * labelPadding));
    }
    double step = ChartAxes::roundStep(high - low, qBound(1, most - 1, 5));
    double first = 0;
    double last = 0;
    int intervals = 1;
    for (;;) {
        first = std::floor(low / step + 1e-9) * step;
        last = std::ceil(high / step - 1e-9) * step;
        intervals = qMax(1, static_cast<int>(std::lround((last - first) / step)));
        if (intervals < most || intervals == 1)
            break;
        if (most == 2) {
            // Room for the two ends only: they need not lie one round step apart, which
            // could make the range many times the data's.
            intervals = 1;
            break;
        }
        step = ChartAxes::roundStep(step * 1.01, 1);
    }
    // As many decimals as the step has: 2,5 needs one, 0,25 two.
    int decimals = 0;
    while (decimals < 6 && std::abs(step * std::pow(10.0, decimals) -
                                    std::round(step * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    // Too short for two whole labels: none rather than cut ones.
    axis->setLabelsVisible(most >= 2);
    axis->setTickType(QValueAxis::TicksFixed);
    axis->setMinorTickCount(0);
    axis->setTickCount(intervals + 1);
    // The rounding of first may lie a hair inside the data.
    axis->setRange(qMin(first, low), qMax(last, high));
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
}

struct Categories {
    QList<qreal> xs;
    QStringList texts;
    qreal low = 0;
    qreal high = 1;
    QString title;
};

void placeCategories(QCategoryAxis *axis, const Categories &wanted, qreal length)
{
    const qsizetype count = wanted.xs.size();
    if (count == 0)
        return;

    QSet<QString> shown;
    const auto add = [&](qsizetype i) {
        const QString &text = wanted.texts.at(i);
        if (text.isEmpty() || shown.contains(text))
            return false;
        shown.insert(text);
        axis->append(text, wanted.xs.at(i));
        return true;
    };
    if (length <= 0) {
        const qsizetype step = (count + unplacedLabels - 1) / unplacedLabels;
        for (qsizetype i = 0; i < count; i += step)
            add(i);
        return;
    }

    const QFont font = axis->labelsFont();
    const QFontMetricsF metrics(font);
    qsizetype widest = 0;
    qreal widestAdvance = metrics.horizontalAdvance(wanted.texts.at(0));
    for (qsizetype i = 1; i < count; ++i) {
        const qreal advance = metrics.horizontalAdvance(wanted.texts.at(i));
        if (advance > widestAdvance) {
            widest = i;
            widestAdvance = advance;
        }
    }
    const qreal width = labelBox(font, wanted.texts.at(widest)).width();
    // The chart gives each of its n labels a share of length / (n + 1), its padding included.
    const int most = static_cast<int>(length / (width + 2 * labelPadding)) - 1;
    if (most < 1)
        return;
    const qreal spacing = qMax(width + labelGap, length / most);
    const qreal scale = length / (wanted.high - wanted.low);
    qreal previous = -std::numeric_limits<qreal>::infinity();
    int placed = 0;
    for (qsizetype i = 0; i < count && placed < most; ++i) {
        const qreal x = (wanted.xs.at(i) - wanted.low) * scale;
        // A label reaching out of the plot on the left is not drawn.
        if (x - width / 2 < 0 || x - previous < spacing - 0.5)
            continue;
        if (add(i)) {
            previous = x;
            ++placed;
        }
    }
}

void applyCategories(QCategoryAxis *axis, const Categories &wanted, qreal length)
{
    for (const QString &label : axis->categoriesLabels())
        axis->remove(label);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setLabelsAngle(0);
    axis->setTitleText(wanted.title);
    axis->setRange(wanted.low, wanted.high);
    axis->setStartValue(wanted.low);
    placeCategories(axis, wanted, length);
    // The chart does not lay out an axis without categories and would leave its old lines
    // where they were.
    const bool any = !axis->categoriesLabels().isEmpty();
    axis->setGridLineVisible(any);
    axis->setLineVisible(any);
}

void fitCategories(QCategoryAxis *axis, Categories wanted)
{
    AxisFit::of(axis)->fit([axis, wanted = std::move(wanted)](qreal length) {
        applyCategories(axis, wanted, length);
    });
}

// Short forms of dates: "dd.MM" and the year for the title when all share one.
void shortDates(const QList<QDate> &dates, Categories &wanted)
{
    QSet<int> years;
    for (const QDate &date : dates) {
        if (date.isValid())
            years.insert(date.year());
    }
    const bool oneYear = years.size() == 1;
    const QString format = oneYear ? QStringLiteral("dd.MM") : QStringLiteral("dd.MM.yy");
    wanted.title = oneYear ? QString::number(*years.cbegin()) : QString();
    for (qsizetype i = 0; i < dates.size(); ++i) {
        if (dates.at(i).isValid())
            wanted.texts[i] = dates.at(i).toString(format);
    }
}

} // namespace

void ChartAxes::useProgramNumbers(QChart *chart)
{
    // A decimal comma and no group separator: 1500, as the program writes it.
    QLocale numbers(QLocale::Russian, QLocale::Russia);
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    chart->setLocale(numbers);
    chart->setLocalizeNumbers(true);
}

double ChartAxes::roundStep(double span, int ticks)
{
    if (!(span > 0) || ticks < 1)
        return 1;
    const double rough = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 2.5, 5.0}) {
        if (rough <= factor * power * (1 + 1e-9))
            return factor * power;
    }
    return 10 * power;
}

void ChartAxes::setValues(QValueAxis *axis, double low, double high, bool any)
{
    const ValueRange range{low, high, any};
    AxisFit::of(axis)->fit([axis, range](qreal length) { applyValues(axis, range, length); });
}

void ChartAxes::setDatePoints(QCategoryAxis *axis, const QStringList &dates)
{
    QList<QDate> parsed;
    QStringList texts;
    parsed.reserve(dates.size());
    for (const QString &text : dates) {
        parsed.append(QDate::fromString(text, dateFormat));
        texts.append(chartText(text));
    }
    Categories wanted;
    wanted.texts = texts;
    shortDates(parsed, wanted);
    for (qsizetype i = 0; i < dates.size(); ++i)
        wanted.xs.append(static_cast<qreal>(i));
    if (!dates.isEmpty()) {
        wanted.low = -0.5;
        wanted.high = static_cast<qreal>(dates.size()) - 0.5;
    }
    fitCategories(axis, std::move(wanted));
}

qreal ChartAxes::dayX(const QDate &day)
{
    return static_cast<qreal>(QDateTime(day, QTime(12, 0)).toMSecsSinceEpoch());
}

void ChartAxes::setDays(QCategoryAxis *axis, const QDate &first, const QDate &last)
{
    Categories wanted;
    if (first.isValid() && last.isValid() && first <= last) {
        QList<QDate> days;
        for (QDate day = first; day <= last; day = day.addDays(1))
            days.append(day);
        // One conversion of local time a day costs more than the rest of the axis.
        for (const qint64 noon : localNoons(days))
            wanted.xs.append(static_cast<qreal>(noon));
        wanted.texts.resize(days.size());
        shortDates(days, wanted);
        // Half a day beyond the first and the last point.
        const qreal halfDay = 12.0 * 3600 * 1000;
        wanted.low = wanted.xs.first() - halfDay;
        wanted.high = wanted.xs.last() + halfDay;
    }
    fitCategories(axis, std::move(wanted));
}
