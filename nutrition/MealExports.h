#pragma once

#include <QObject>
#include <QString>

#include <functional>

struct AppState;
class MainActions;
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
    MealExports(AppState &state, MealsPage &page, MainActions &main);
    /** The title the printed ration carries (the questionnaire's name). */
    void setPrintTitle(std::function<QString()> title) { m_printTitle = std::move(title); }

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
    MainActions &m_main;
    std::function<QString()> m_printTitle;
};
