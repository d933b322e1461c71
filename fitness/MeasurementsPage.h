#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

struct AppState;
class ChartHover;
class WebPane;
class DateEdit;
class DecimalSpinEdit;
class MeasureCellDelegate;
class QCheckBox;
class QChart;
class QChartView;
class QComboBox;
class QLineSeries;
class QPushButton;
class QTabWidget;
class StringGrid;
class StringGridView;

/** The tab "Замеры": body measurements by date, their grid, file, exports and chart. */
class MeasurementsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MeasurementsPage)

public:
    MeasurementsPage(AppState &state, QWidget *parent = nullptr);
    ~MeasurementsPage() override;

    QTabWidget *sPageControl5 = nullptr;
    QWidget *sTabSheet20 = nullptr; // "Внести замер"
    QWidget *sTabSheet21 = nullptr; // "Графики"
    /** The name combos of columns 1 to 16 (index 0 is column 1). */
    std::array<QComboBox *, 16> nameCombos{};
    /** The value edits of columns 1 to 16. */
    std::array<DecimalSpinEdit *, 16> valueEdits{};
    DateEdit *sDateEdit2 = nullptr;
    QPushButton *sBitBtn50 = nullptr; // "Сохранить замер"
    QPushButton *sBitBtn26 = nullptr; // export
    QPushButton *sBitBtn31 = nullptr; // import
    QCheckBox *sCheckBox4 = nullptr;  // "Добавлять в начало списка"
    WebPane *sWebBrowser2 = nullptr;
    QChartView *zamerChart = nullptr;
    StringGrid *StringGrid6 = nullptr;
    StringGridView *StringGrid6View = nullptr;
    ChartHover *zamerChartHover = nullptr;

    /** A name combo's change: the header and width of its column. */
    void nameChanged(int column);
    /** The change handlers of all 16 name combos (log-in, settings). */
    void runNameHandlers();

    void sBitBtn50Click();
    /** Writes "zamer.ini"; returns the error text, empty on success (or when nothing is due). */
    QString savezamer();
    void sTabSheet2Show();
    void loadZamerChart();
    void sBitBtn26Click();
    void sBitBtn31Click();
    void StringGrid6SetEditText();
    void StringGrid6Exit();

    /**
     * Commits an open cell editor and writes "zamer.ini" when an in-place edit is pending (the
     * close, a take-over); returns the error text.
     */
    QString flushPendingEdit();
    /** Flushes, then empties the grid for another profile (the file is read again at show). */
    void clearForProfileSwitch();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupEntryTab();
    void setupChartTab();
    void setupGrid();
    void StringGrid6MouseDown(Qt::MouseButton button, int col, int row);
    void headerPressed(int col);
    void sortByDate();
    void moveRow(int from, int to);
    void copyRowToEdits(int row);
    QString zamerFile() const;
    void showError(const QString &error);

    AppState &m_state;
    MeasureCellDelegate *m_delegate = nullptr;
    QChart *m_chart = nullptr;
    QList<QLineSeries *> m_series;
    // The profile folder whose "zamer.ini" the grid holds; never written before it was read.
    QString m_readFor;
    int m_dragRow = -1;
    QMetaObject::Connection m_focusWatch;
};
