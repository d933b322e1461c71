#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

struct AppState;
class MainActions;
class MealsPage;
class TForm5;
class QAction;

/**
 * The exchange commands of the meal grid: copying, cutting, pasting and deleting rows, undo,
 * and refilling the shown day from another day. Every change is recounted and saved.
 */
class MealClipboard : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MealClipboard)

public:
    MealClipboard(AppState &state, MealsPage &page, MainActions &main);
    /**
     * The water counter whose log follows the water rows, and the showing of the meals tab
     * after the day's meals were replaced.
     */
    void install(TForm5 *waterCounter, std::function<void()> showMealsTab);

    /** "Копировать": the marked rows (the marks are cleared), else the current row. */
    void R1Click();
    /** "Копировать прием пищи": the rows of the current row's meal. */
    void N60Click();
    /** "Копировать все". */
    void R4Click();
    /** "Вырезать": the current row. */
    void D5Click();
    /** "Вставить": the rows with their own times. */
    void D3Click();
    /** "Вставить в прием пищи": at the current row's time. */
    void N61Click();
    /** "Вставить выбранным временем": at the time picker's time. */
    void N62Click();
    /** "Удалить": the marked rows, else the current row. */
    void E1Click();
    /** "Удалить все" / "Очистить всё". */
    void J2Click();
    /** "Отменить". */
    void N63Click();
    /** Replaces the meals of the shown day by those of another day's file. */
    void fillFromDay(const QString &dayFilePath);

private:
    void addAction(QAction *action, void (MealClipboard::*handler)());
    bool currentHasTime() const;
    void copyRows(const QList<int> &rows);
    void paste(const QString &mealTime);
    /** Takes a water row's entry out of the water log; false for a row that is no water. */
    bool dropWaterEntry(int row);
    /** The day's water from the log again, after a water row went. */
    void recountWater(bool waterDropped);
    void finishChange();

    AppState &m_state;
    MealsPage &m_page;
    MainActions &m_main;
    QPointer<TForm5> m_waterCounter;
    std::function<void()> m_showMealsTab;
};
