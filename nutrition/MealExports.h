#pragma once

#include <QObject>
#include <QString>

struct AppState;
class MealsPage;

/**
 * The ways the meal grid of the shown day leaves the program: CSV export and import, the
 * printout, the forum and HTML texts on the clipboard and the captioned picture. Only the
 * import changes the day; it recounts and saves it.
 */
class MealExports : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MealExports)

public:
    MealExports(AppState &state, MealsPage &page);

    /**
     * Writes the meal CSV of the grid to path in the export encoding; returns the write error,
     * empty if none. A grid of more than 50 rows writes nothing, and tooLong, when given, says so.
     */
    QString exportRation(const QString &path, bool *tooLong = nullptr) const;

    void G3Click();        // CSV export
    void N21Click();       // CSV import
    void sBitBtn12Click(); // print
    void N15Click();       // forum text
    void N17Click();       // HTML
    void N58Click();       // picture

private:
    /** Row 1 has a food; otherwise "Список продуктов пуст!" is shown. */
    bool hasMeals() const;

    AppState &m_state;
    MealsPage &m_page;
};
