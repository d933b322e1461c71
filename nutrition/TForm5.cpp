/*
 * Keeps the day's count of drunk water as two things that must agree: the running total waterMl in
 * the application state and a log grid of times and volumes. Adding, deleting and resetting change
 * both and then call showWater, which refreshes the gauges and the status. sButton1Click goes the
 * other way and derives the total from the log. Loading or clearing a day replaces the log rows
 * without touching the total. When the window finishes, the day is saved and the meals tab is
 * updated.
 */
#include "nutrition/TForm5.h"

#include "app/MainActions.h"
#include "app/core/AppState.h"
#include "app/core/Clock.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "app/format/DayFile.h"
#include "app/widgets/DecimalSpinEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GridDelegate.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/MealCellDelegate.h"
#include "nutrition/MealsPage.h"
#include "nutrition/core/WaterLog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by the grid's width, the delegate's picture and the mouse handling, which have to mean
// the same column.
constexpr int deleteColumn = 2;

// A volume field: its text may be empty (nothing to add), the free amount also negative.
class VolumeEdit : public DecimalSpinEdit
{
public:
    // The negative flag moves the lower limit from 0 to -1000000, and validate accepts a minus
    // sign on the strength of that limit.
    VolumeEdit(bool negative, QWidget *parent)
        : DecimalSpinEdit(parent)
    {
        setRange(negative ? -1000000 : 0, 1000000);
        setSingleStep(10);
        setKeyboardTracking(true);
    }

    // An emptied field counts as finished input. For negative numbers the sign is taken off, the
    // rest is checked by the base class and the sign is put back: "-150" is checked as "150". A
    // lone "-" is intermediate, so typing can go on.
    QValidator::State validate(QString &input, int &pos) const override
    {
        if (input.isEmpty())
            return QValidator::Acceptable;
        if (minimum() < 0 && input.startsWith(u'-')) {
            QString rest = input.mid(1);
            if (rest.isEmpty())
                return QValidator::Intermediate;
            const QValidator::State state = DecimalSpinEdit::validate(rest, pos);
            input = QLatin1Char('-') + rest;
            return state;
        }
        return DecimalSpinEdit::validate(input, pos);
    }

protected:
    void focusOutEvent(QFocusEvent *event) override
    {
        // The spin box would write its last value into an emptied field.
        const bool empty = edit()->text().isEmpty();
        DecimalSpinEdit::focusOutEvent(event);
        if (empty && !edit()->text().isEmpty())
            clear();
    }
};

// The log's delete column shows the meal grid's delete picture on every row with a time.
class WaterLogDelegate : public GridDelegate
{
public:
    WaterLogDelegate(StringGridView *view, const StringGrid *log)
        : GridDelegate(view)
        , m_log(log)
    {
        // The base delegate's own mark is turned off for all rows; paint draws the picture
        // instead.
        setDeleteColumn(deleteColumn, [](int) { return false; });
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        GridDelegate::paint(painter, option, index);
        // The view's row 0 is grid row 1, below the captions. A filled time cell marks a row as
        // used.
        if (index.column() == deleteColumn && !m_log->cell(0, index.row() + 1).isEmpty())
            painter->drawPixmap(option.rect.topLeft() + QPoint(2, 2),
                                MealCellDelegate::icon(MealCellLook::Icon::Delete));
    }

private:
    // Borrowed from the dialog, not owned.
    const StringGrid *m_log;
};

// The status has one line or two; its room for two keeps the buttons above where they are.
class StatusPanel : public QLabel
{
public:
    using QLabel::QLabel;

    // Both hints are raised: the layout uses the preferred one normally and the minimum when space
    // is short.
    QSize sizeHint() const override { return withTwoLines(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return withTwoLines(QLabel::minimumSizeHint()); }

private:
    // Two line spacings plus the margins are the least height. With a spacing of 16 and margins of
    // 1 above and below that is 34, so a hint of 18 grows to 34 and one of 50 stays.
    QSize withTwoLines(QSize size) const
    {
        const QMargins frame = contentsMargins();
        const int twoLines =
            2 * fontMetrics().lineSpacing() + frame.top() + frame.bottom() + 2 * margin();
        size.setHeight(qMax(size.height(), twoLines));
        return size;
    }
};

// A progress bar ignores a value outside its range and would keep showing the old one. Clamping
// makes 1800 fill a bar of 0 to 1500 and a negative total empty it.
void showOn(QProgressBar *gauge, int value)
{
    gauge->setValue(qBound(gauge->minimum(), value, gauge->maximum()));
}

} // namespace

// The fields and the log are created before setupLayout, which arranges them.
TForm5::TForm5(QWidget *parent, MainActions &main, MealsPage &meals)
    : QDialog(parent)
    , m_main(main)
    , m_meals(meals)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Счетчик чистой воды"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setupFields();
    setupLog();
    setupLayout();
    // Esc, the panel and the window's close all end here; the caller does not wait.
    connect(this, &QDialog::finished, this, &TForm5::closed);
}

void TForm5::setupFields()
{
    // The table holds references to the member pointers, so the loop below fills st1 to st4 and
    // their buttons directly.
    const struct {
        DecimalSpinEdit *&field;
        QPushButton *&button;
        const char *fieldName;
        const char *buttonName;
        const char16_t *caption;
        const char16_t *initial;
    } fields[] = {
        {st1, sBitBtn3, "st1", "sBitBtn3", u"Выпить стакан", u"200"},
        {st2, sBitBtn1, "st2", "sBitBtn1", u"Выпить полстакана", u"100"},
        {st3, sBitBtn4, "st3", "sBitBtn4", u"Выпить четверть стакана", u"50"},
        {st4, sBitBtn2, "st4", "sBitBtn2", u"Произвольное количество", u""},
    };
    for (const auto &f : fields) {
        f.field = named(new VolumeEdit(f.field == st4, this), f.fieldName);
        DecimalSpinEdit *field = f.field;
        const QString initial = QString::fromUtf16(f.initial);
        // A spin box would start with a number; clearing it leaves this field with nothing to add.
        if (initial.isEmpty())
            field->clear();
        else
            field->edit()->setText(initial);
        field->installEventFilter(this);
        f.button = named(new QPushButton(QString::fromUtf16(f.caption), this), f.buttonName);
        f.button->setAutoDefault(false);
        // The widget pointer is captured, not the table entry, which is gone when this function
        // returns.
        connect(f.button, &QPushButton::clicked, this, [this, field] { addVolume(field); });
    }
    st4->setToolTip(QStringLiteral("Отрицательное значение чтобы уменьшить воду"));

    const struct {
        DecimalSpinEdit *field;
        QString ProfileSettings::*setting;
    } settings[] = {{st1, &ProfileSettings::waterGlass1},
                    {st2, &ProfileSettings::waterGlass2},
                    {st3, &ProfileSettings::waterGlass3},
                    {st4, &ProfileSettings::waterGlass4}};
    // Connected after the starting texts were set, so those do not overwrite the settings. The
    // pointer to member selects which setting a field writes.
    for (const auto &s : settings) {
        // The next save of the settings writes the texts shown.
        connect(s.field->edit(), &QLineEdit::textChanged, this,
                [this, setting = s.setting](const QString &text) {
                    m_main.appState().settings.*setting = text;
                });
    }

    sBitBtn5 = named(new QPushButton(QStringLiteral("Обнулить"), this), "sBitBtn5");
    sBitBtn5->setAutoDefault(false);
    connect(sBitBtn5, &QPushButton::clicked, this, &TForm5::sBitBtn5Click);
    sButton1 = named(new QPushButton(QStringLiteral("Посчитать"), this), "sButton1");
    sButton1->setAutoDefault(false);
    sButton1->hide();
    connect(sButton1, &QPushButton::clicked, this, &TForm5::sButton1Click);
}

// Builds the log, this window's own gauge and the status panel. The log cannot be edited in place:
// volumes change by adding and deleting rows, which keeps the total in step.
void TForm5::setupLog()
{
    watersg = named(new StringGrid(3, this), "watersg");
    watersg->setCell(0, 0, QStringLiteral("Время"));
    watersg->setCell(1, 0, QStringLiteral("Объем (мл.)"));
    watersg->setColWidth(0, 60);
    watersg->setColWidth(1, 90);
    watersg->setColWidth(deleteColumn, 25);
    watersgView = named(new StringGridView(this), "watersgView");
    watersgView->setGrid(watersg);
    watersgView->setItemDelegate(new WaterLogDelegate(watersgView, watersg));
    watersgView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Presses inside the cells arrive at the viewport, so that is where eventFilter has to listen.
    watersgView->viewport()->installEventFilter(this);
    watersgView->setMinimumSize(60 + 90 + 25 + 24, 120);

    sGauge3 = named(new QProgressBar(this), "sGauge3");
    sGauge3->setRange(0, 1500);
    sGauge3->setValue(0);
    sPanel3 = named(new StatusPanel(this), "sPanel3");
    sPanel3->setTextFormat(Qt::PlainText);
    sPanel3->setFrameShape(QFrame::StyledPanel);
    sPanel3->setAlignment(Qt::AlignCenter);
    sPanel3->setCursor(Qt::PointingHandCursor);
    // The panel works as a close button: eventFilter turns a left click on it into reject.
    sPanel3->installEventFilter(this);
}

void TForm5::setupLayout()
{
    sLabel1 = named(new QLabel(this), "sLabel1");
    sLabel1->setText(QStringLiteral(
        "Не забывайте пить достаточно чистой воды, за 15 минут до еды и не раньше 1-2 часов "
        "после. Только насыщенные водой клетки могут растворять жиры. 1,5-2 литра в день."));
    sLabel2 = named(new QLabel(this), "sLabel2");
    sLabel2->setText(QStringLiteral(
        "Расчет нормы воды учитывает воду, которая идет из продуктов и напитков (40% "
        "жидкостей), в статистике отображается только вода, которую Вы добавляете посредством "
        "счетчика воды. "));
    for (QLabel *label : {sLabel1, sLabel2}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
    }

    auto *buttons = new QGridLayout;
    const QPair<DecimalSpinEdit *, QPushButton *> rows[] = {
        {st1, sBitBtn3}, {st2, sBitBtn1}, {st3, sBitBtn4}, {st4, sBitBtn2}};
    int r = 0;
    for (const auto &[field, button] : rows) {
        buttons->addWidget(field, r, 0);
        buttons->addWidget(button, r, 1);
        ++r;
    }
    // After the four field rows r is 4, so the reset button takes row 4 and sButton1 row 5.
    buttons->addWidget(sBitBtn5, r, 1);
    buttons->addWidget(sButton1, r + 1, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(sLabel1);
    left->addLayout(buttons);
    left->addWidget(sLabel2);
    left->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(watersgView);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sGauge3);
    layout->addLayout(columns, 1);
    layout->addWidget(sPanel3);
    setMinimumWidth(520);
}

QString TForm5::statusText(int waterMl, int limit)
{
    return WaterLog::statusText(waterMl, limit);
}

QString TForm5::gaugeHint(int waterMl, int limit)
{
    return WaterLog::gaugeHint(waterMl, limit);
}

// Recomputes the total from the log rows and replaces waterMl with it, then shows it on the meals
// tab's gauge and in the status. takeDay leaves waterMl alone, so this can bring the total in line
// with a newly filled log.
void TForm5::sButton1Click()
{
    const int total = WaterLog::total(*watersg);
    m_main.appState().waterMl = total;
    QProgressBar *gauge = m_meals.waterGauge;
    showOn(gauge, total);
    const QString status = statusText(total, gauge->maximum());
    sPanel3->setText(status);
    gauge->setToolTip(status);
    m_meals.check_stars();
}

void TForm5::addVolume(DecimalSpinEdit *field)
{
    // An empty field adds and logs nothing, so the log always sums to the day's water.
    const std::optional<int> ml = WaterLog::volume(field->edit()->text());
    if (!ml)
        return;
    // With 400 in the total, "200" gives 600 and a row of 200; "-100" then gives 500 and a row of
    // its own, so corrections stay visible in the log.
    m_main.appState().waterMl += *ml;
    WaterLog::add(*watersg, Clock::time().toString(QStringLiteral("hh:mm")), *ml);
    showWater();
}

// Like addVolume, but time and volume come from the caller and the volume is not checked here.
void TForm5::logVolume(const QString &time, int ml)
{
    m_main.appState().waterMl += ml;
    WaterLog::add(*watersg, time, ml);
    showWater();
}

// Clears the total and the log together and without asking. Meal rows stay, unlike in deleteEntry.
void TForm5::sBitBtn5Click()
{
    m_main.appState().waterMl = 0;
    ClearGrid(*watersg);
    showWater();
}

// Removes one log entry after a confirmation, together with the meal row it came from if there is
// one. Volume and meal row are determined before anything is deleted, since deleting shifts the
// rows.
void TForm5::deleteEntry(int row)
{
    const QString time = watersg->cell(0, row);
    if (row < 1 || row >= watersg->RowCount() || time.isEmpty())
        return;
    // Selecting the row first shows which entry the question is about.
    watersg->setCurrent(1, row);
    const QString volume = watersg->cell(1, row);
    if (!DialogService::okCancel(this, QStringLiteral("Удалить ") + volume +
                                           QStringLiteral(" мл. воды?")))
        return;
    // A volume that cannot be read counts as 0: the row goes and the total stays.
    const int ml = WaterLog::volume(volume).value_or(0);
    // Only the meal row this entry came from goes, never another one of the same minute.
    const int mealRow = WaterLog::mealRowFor(*m_meals.sg, time, ml);
    // Row 0 holds captions, so a match is above 0. The meals tab is recounted after its row is
    // gone.
    if (mealRow > 0) {
        GridDeleteRow(mealRow, *m_meals.sg);
        m_meals.peresch1();
    }
    // Deleting a negative entry raises the total: without its row of -100, 500 becomes 600.
    m_main.appState().waterMl -= ml;
    GridDeleteRow(row, *watersg);
    showWater();
}

// Puts stored texts into the fields; an empty setting leaves the field's present text. The texts
// are copied into the table first, because setText triggers the handler that writes the settings.
void TForm5::showGlassSettings(const ProfileSettings &settings)
{
    const QPair<DecimalSpinEdit *, QString> fields[] = {{st1, settings.waterGlass1},
                                                        {st2, settings.waterGlass2},
                                                        {st3, settings.waterGlass3},
                                                        {st4, settings.waterGlass4}};
    for (const auto &[field, text] : fields) {
        // An unchanged text is not set again, which spares the cursor position and a needless
        // change signal.
        if (!text.isEmpty() && field->edit()->text() != text)
            field->edit()->setText(text);
    }
}

// Call this after each change of waterMl and the log. The gauges clamp the amount, while the
// status is given the real one: 1800 fills a gauge that ends at 1500 but is still passed on as
// 1800.
void TForm5::showWater()
{
    const int waterMl = m_main.appState().waterMl;
    QProgressBar *gauge = m_meals.waterGauge;
    showOn(gauge, waterMl);
    sPanel3->setText(statusText(waterMl, gauge->maximum()));
    showOn(sGauge3, waterMl);
    // The delete pictures depend on the time column, so the whole log is repainted.
    watersgView->viewport()->update();
}

// Saves the day once when the window finishes, not at each added glass, then refreshes the gauge's
// hint and the stars on the meals tab.
void TForm5::closed()
{
    m_main.saveDayNow();
    m_meals.waterGauge->setToolTip(statusText(m_main.appState().waterMl, sGauge3->maximum()));
    m_meals.check_stars();
}

bool TForm5::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QPair<QObject *, QPushButton *> fields[] = {
                {st1, sBitBtn3}, {st2, sBitBtn1}, {st3, sBitBtn4}, {st4, sBitBtn2}};
            for (const auto &[field, button] : fields) {
                if (watched == field) {
                    // Enter takes the same path as a click on the field's button.
                    button->click();
                    return true;
                }
            }
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == sPanel3 && mouse->button() == Qt::LeftButton) {
            reject();
            return true;
        }
        if (watched == watersgView->viewport()) {
            const QModelIndex index = watersgView->indexAt(mouse->position().toPoint());
            // Presses in the other columns pass on to the view. In this column the row is selected
            // with any button, but a left click alone deletes.
            if (index.isValid() && index.column() == deleteColumn) {
                watersg->setCurrent(1, index.row() + 1);
                if (mouse->button() == Qt::LeftButton)
                    deleteEntry(index.row() + 1);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Empties the log only; waterMl has to be reset by the caller.
void TForm5::resetDay()
{
    watersg->setDataRows({});
}

// Replaces all log rows with those of the loaded day, again without changing waterMl.
void TForm5::takeDay(const DayContent &day)
{
    watersg->setDataRows(day.water);
}

void TForm5::dayLoaded()
{
}

void TForm5::giveDay(DayParts &parts)
{
    // Hands over the live grid, not a copy; it stays owned by this dialog and shows later changes.
    parts.water = watersg;
}
