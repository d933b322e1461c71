/*
 * Finds the background colour for a technique name in a fixed table; no state is kept, so the same
 * text gives the same answer each time.
 */
#include "fitness/core/TrainingTechniques.h"

#include <QStringView>

#include <array>
#include <utility>

std::optional<TrainingTechniques::Rgb> TrainingTechniques::colour(const QString &text)
{
    static constexpr std::array<std::pair<QStringView, Rgb>, 10> table{{
        {u"DS Дроп-сеты", {255, 223, 223}},
        {u"SS Суперсеты", {255, 230, 204}},
        {u"TS Трисеты", {255, 255, 221}},
        {u"Пред. утомление", {217, 255, 217}},
        {u"Сжигания", {223, 255, 255}},
        {u"Частичные повторения", {206, 231, 255}},
        {u"Негативы", {215, 215, 255}},
        {u"Пиковое сокращение", {255, 176, 176}},
        {u"Форсированные повторения", {193, 255, 193}},
        {u"Анаболическая растяжка", {255, 255, 183}},
    }};
    for (const auto &[name, rgb] : table) {
        // The whole text must match, case included: a name followed by a blank gets no colour.
        if (text == name)
            return rgb;
    }
    return std::nullopt;
}
