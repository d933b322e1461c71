#pragma once

#include "app/DayPart.h"
#include "fitness/core/ActivityBase.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

struct AppState;
class BurnerLists;
class DateEdit;
class EditContext;
class MainActions;
class QLabel;
class QLineEdit;
class QListWidget;
class QMouseEvent;
class QProgressBar;
class QPushButton;
class QWheelEvent;
class StringGridView;
class StringGrid;
class TForm15;
class TForm19;
class TForm2;

/** The burner tab: the activities of the shown day and the energy they burned. */
class BurnerPage : public QWidget, public DayPart
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BurnerPage)

public:
    static constexpr int activityColumns = 7;

    /** What the tab asks of the other tabs. */
    struct Links {
        /** Recounts the meals tab, whose balance follows the burned energy. */
        std::function<void()> recountMeals;
        /** The weight typed on the profile tab. */
        std::function<QString()> profileWeight;
    };

    BurnerPage(AppState &state, MainActions &main, Links links, QWidget *parent = nullptr);

    // Its part of the shown day, for the main window's reset, load and save.
    void resetDay() override;
    void takeDay(const DayContent &day) override;
    void dayLoaded() override;
    void giveDay(DayParts &parts) override;

    /**
     * Registers the number popup's minutes and the text popup's comment of an activity row, and
     * the editor of the own activities that "Моя база" opens.
     */
    void installEdits(TForm15 *numberPopup, TForm19 *textPopup, TForm2 *userActivities);

    /**
     * Loads the activity bases: the built-in one once a run, "userburn.csv" every time, then
     * the names and the suggestion list.
     */
    void loadburn();
    /** The id of an activity by its exact name, and whether it is a user activity. */
    ActivityBase::BurnId getBurnId(const QString &name) const;
    /** Recounts the activities and the energy balance. */
    void peresch2();

    void sEdit1Change();
    void sListBox2Click();
    void sSpinEdit7Change();
    void sEdit11Change();
    void sButton4Click();
    void sBitBtn5Click();
    /** Opens the editor of the user's own activities. */
    void sBitBtn16Click();
    /** The list follows the wheel while it is shown (seen once per event, at the window). */
    void wheel(const QWheelEvent &event);

    /** The minutes of an activity row from the number popup; false keeps the popup open. */
    bool setMinutes(const EditContext &context, const QString &text);
    /** The comment of an activity row from the text popup. */
    void setComment(const EditContext &context, const QString &text);

    DateEdit *sDateEdit4 = nullptr;
    StringGrid *StringGrid3 = nullptr;
    StringGridView *StringGrid3View = nullptr;
    QLineEdit *sEdit13 = nullptr;
    QProgressBar *Gauge10 = nullptr;
    QLabel *Label59 = nullptr;
    QLabel *Label38 = nullptr;
    QLabel *Label15 = nullptr;
    QLineEdit *sEdit1 = nullptr;
    QPushButton *sBitBtn5 = nullptr;
    QPushButton *sBitBtn47 = nullptr; // previous day
    QPushButton *sBitBtn46 = nullptr; // next day
    QPushButton *sBitBtn16 = nullptr;
    QListWidget *sListBox2 = nullptr;
    QLineEdit *sSpinEdit7 = nullptr; // hours
    QLineEdit *sSpinEdit8 = nullptr; // minutes
    QLineEdit *sEdit11 = nullptr;    // kcal
    QPushButton *sbutton4 = nullptr;
    /** The templates beside the grid and the grid's menu. */
    BurnerLists *lists = nullptr;

    /** The rate of the activity the search box names (kcal / kg / h), 0 when none. */
    double activityRate = 0;
    double kcalPerMinute = 0;
    /** The id of the activity the search box matched last; the next burned row takes it. */
    QString chosenActivityId;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    /** The own activities' lines, none in a missing file; nullopt after showing a read error. */
    std::optional<QStringList> readUserActivities();
    void setupControls();
    void setupGrid();
    void setupLayout();
    bool searchKey(QKeyEvent *event);
    bool durationKey(QKeyEvent *event);
    bool StringGrid3MouseDown(QMouseEvent *event);
    void showList();
    void placeList();
    void fillList(const QStringList &items);
    void moveSelection(int delta);
    /** The selected suggestion into the search box, the list hidden. */
    bool takeSelected();
    void learn(const QString &name, qint64 minutes);

    AppState &m_state;
    MainActions &m_main;
    Links m_links;
    QPointer<TForm15> m_numberPopup;
    QPointer<TForm19> m_textPopup;
    QPointer<TForm2> m_userActivities;
    ActivityBase m_base;
    bool m_builtInLoaded = false;
};
