/*
 * Validates a typed product and scales its nutrients to 100 g. check() stops at the first failure
 * and returns a message with the field to focus; otherwise it returns the finished texts. It
 * stores nothing itself and only reads the two bases to look for the name. nutrientsEmpty() is
 * separate, so all-zero nutrients do not make check() refuse.
 */
#include "nutrition/core/NewUserProduct.h"

#include "app/core/Fields.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"

#include <array>

namespace {

// Ties an edit to its field and message. The member pointer lets one table serve both limit passes
// in check(), as typed and per 100 g.
struct Limit {
    QString NewUserProduct::Typed::*text;
    NewUserProduct::Field field;
    const char16_t *message;
};

const std::array<Limit, 3> limits = {{
    {&NewUserProduct::Typed::protein, NewUserProduct::Field::Protein,
     u"Белка в 100 граммах продукта не может быть больше 100, исправьте ошибку ввода."},
    {&NewUserProduct::Typed::fat, NewUserProduct::Field::Fat,
     u"Жиров в 100 граммах продукта не может быть больше 100, исправьте ошибку ввода."},
    {&NewUserProduct::Typed::carbs, NewUserProduct::Field::Carbs,
     u"Углеводов в 100 граммах продукта не может быть больше 100, исправьте ошибку ввода."},
}};

const QString notANumber = QStringLiteral("Введите число, исправьте ошибку ввода.");

NewUserProduct::Outcome refused(const QString &message, NewUserProduct::Field focus)
{
    return {std::nullopt, {message, focus}};
}

double valueOf(const QString &text)
{
    // Text that does not read counts as 0, so check() has to refuse such text before it relies on
    // this value.
    return text.isEmpty() ? 0.0 : parseNumber(text).value_or(0.0);
}

bool nameTakenIn(const QString &key, const StringGrid &grid)
{
    for (int r = 1; r < grid.RowCount(); ++r) {
        // The key must already be lower-cased; only the grid's side is converted here.
        if (grid.cell(0, r).toLower() == key)
            return true;
    }
    return false;
}

} // namespace

bool NewUserProduct::nutrientsEmpty(const Typed &typed)
{
    return valueOf(typed.protein) == 0 && valueOf(typed.fat) == 0 && valueOf(typed.carbs) == 0;
}

QString NewUserProduct::storedName(const QString &typed)
{
    // The second trim removes any space that toField() leaves at either end.
    return toField(typed.trimmed()).trimmed();
}

bool NewUserProduct::nameTaken(const QString &name, const StringGrid &generalBase,
                               const StringGrid &userBase)
{
    const QString key = name.toLower();
    return nameTakenIn(key, generalBase) || nameTakenIn(key, userBase);
}

NewUserProduct::Outcome NewUserProduct::check(const Typed &typed, const StringGrid &generalBase,
                                              const StringGrid &userBase)
{
    // A lone comma passes the key filter but is no number.
    const std::pair<QString Typed::*, Field> numbers[] = {{&Typed::protein, Field::Protein},
                                                          {&Typed::fat, Field::Fat},
                                                          {&Typed::carbs, Field::Carbs},
                                                          {&Typed::kcal, Field::Kcal}};
    // Has to come before the limits, where a text that is no number would pass as 0. Empty edits
    // are allowed and count as 0.
    for (const auto &[text, field] : numbers) {
        if (!(typed.*text).isEmpty() && !parseNumber(typed.*text))
            return refused(notANumber, field);
    }
    for (const Limit &limit : limits) {
        if (valueOf(typed.*limit.text) > 100)
            return refused(QString::fromUtf16(limit.message), limit.field);
    }

    const QString name = storedName(typed.name);
    if (name.isEmpty())
        return refused(QStringLiteral("Заполните название нового продукта"), Field::Name);
    if (nameTaken(name, generalBase, userBase))
        return refused(QStringLiteral("Такое название продукта уже используется в общей или "
                                      "пользовательской базе,\nизмените название нового "
                                      "продукта и попробуйте снова."),
                       Field::Name);

    const std::optional<double> grams =
        typed.grams.isEmpty() ? std::optional<double>(100) : parseNumber(typed.grams);
    // Rounded to whole grams before the test, so 0.4 becomes 0 and is refused. A weight that does
    // not read becomes 0 too and gets the same message.
    const double g = grams ? roundHalfEven(*grams) : 0;
    if (!(g > 0))
        return refused(QStringLiteral("Вес должен быть больше 0"), Field::Grams);

    const auto per100 = [g](const QString &text, int decimals) {
        // 15 g typed for a weight of 50 g becomes 30 per 100 g. The division needs g above 0,
        // which the check above ensures.
        return roundHalfEven(valueOf(text) / g * 100, decimals);
    };
    // What is typed for a smaller weight may exceed 100 g per 100 g.
    for (const Limit &limit : limits) {
        // The rounded value is compared: 30 g in 20 g gives 150 and is refused, while 100.04
        // rounds to 100 and passes.
        if (per100(typed.*limit.text, 1) > 100)
            return refused(QString::fromUtf16(limit.message), limit.field);
    }
    Values values;
    values.name = name;
    values.protein = generalText(per100(typed.protein, 1));
    values.fat = generalText(per100(typed.fat, 1));
    values.carbs = generalText(per100(typed.carbs, 1));
    // Energy is scaled like the nutrients but has no upper limit. The glycaemic index is copied as
    // typed, since it does not depend on the weight.
    values.kcal = generalText(per100(typed.kcal, 0));
    values.gi = typed.gi;
    return {values, {}};
}
