/*
 * Turns a weight and a picked product into portion values and adds them to the day as a meal row.
 * FoodSearch leaves the per-100 values and the selection key in AppState; the weight controls all
 * end up writing gram1's text, whose change signal refills the entry edits. An empty selection key
 * means a hand entry, where the edits hold what the user typed. Adding reads the edits back,
 * writes row 1 of the meal grid, resets the strip and has the day saved, so nothing may clear the
 * edits before that row is built.
 */
#include "nutrition/FoodEntry.h"

#include "app/MainActions.h"
#include "app/core/AppState.h"
#include "app/core/Clock.h"
#include "app/core/Fields.h"
#include "app/core/GridHelpers.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/Named.h"
#include "app/widgets/SectionClick.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/TForm5.h"
#include "nutrition/WeightSpinEdit.h"
#include "nutrition/core/FoodEntryValues.h"
#include "nutrition/core/MealTotals.h"
#include "nutrition/core/PortionFiles.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>

FoodEntry::FoodEntry(AppState &state, FoodSearch *search, MealsPage &meals, MainActions &main)
    : QWidget(&meals)
    , m_state(state)
    , m_search(search)
    , m_meals(meals)
    , m_main(main)
{
    setObjectName(QStringLiteral("foodEntry"));
    // The first two steps create the widgets that setupLayout places. Hiding the edits comes last,
    // because applyOptions at the end of setupLayout still counts them as shown and may show the
    // bread-unit edit.
    setupWeight();
    setupEntryEdits();
    setupLayout();
    showEntryEdits(false);
}

// Both weight controls exist whatever the options say, but gram1's text is the weight that is
// calculated with and added. The combo copies its text there, one way.
void FoodEntry::setupWeight()
{
    gram1 = named(new WeightSpinEdit(this), "gram1");
    gram1->setToolTip(QStringLiteral(
        "Вес еды в граммах. Используйте колесико мыши чтобы быстро менять значение"));
    // textChanged also fires for text set by code, so a weight coming from the combo, a measure or
    // the history recalculates the portion as typing does.
    connect(gram1->edit(), &QLineEdit::textChanged, this, &FoodEntry::gram1Change);
    // Keys reach the focused spin box, which hands them to its edit past any filter there.
    gram1->installEventFilter(this);

    sComboBox31 = named(new QComboBox(this), "sComboBox31");
    sComboBox31->setEditable(true);
    QStringList weights;
    for (int g : {5, 10, 15, 25, 30, 40, 50, 75, 100, 125, 150, 175, 200, 225, 250, 300})
        weights << QString::number(g);
    // Adds 14 weights to the 16 above: 350, 400 and so on up to 1000.
    for (int g = 350; g <= 1000; g += 50)
        weights << QString::number(g);
    sComboBox31->addItems(weights);
    // Set before the connection below exists, so this first 100 stays in the combo and is not
    // copied to gram1.
    sComboBox31->setCurrentText(QStringLiteral("100"));
    connect(sComboBox31, &QComboBox::currentTextChanged, this,
            [this](const QString &text) { gram1->edit()->setText(text); });
    // A completion would take "2" typed and Enter for 25 g.
    sComboBox31->setCompleter(nullptr);
    sComboBox31->installEventFilter(this);

    sComboBox12 = named(new QComboBox(this), "sComboBox12");
    sComboBox12->setToolTip(QStringLiteral("Мера (заранее взвесить и добавить)"));
    sComboBox11 = named(new QComboBox(this), "sComboBox11");
    sComboBox11->setToolTip(
        QStringLiteral("Сколько порций (нужно заранее настроить, кнопкой справа)"));
    sComboBox11->setEditable(true);
    for (int n = 0; n <= 10; ++n)
        sComboBox11->addItem(QString::number(n));
    sComboBox11->setCurrentText(QStringLiteral("1"));
    // activated comes from the user's picks only. Code can refill or reset these combos without
    // overwriting the weight.
    connect(sComboBox12, &QComboBox::activated, this, &FoodEntry::sComboBox11Change);
    sComboBox12->installEventFilter(this);
    connect(sComboBox11, &QComboBox::activated, this, &FoodEntry::sComboBox11Change);
    for (QComboBox *combo : {sComboBox12, sComboBox11})
        combo->installEventFilter(this);
    sBitBtn13 = named(new QPushButton(QStringLiteral("..."), this), "sBitBtn13");
    sBitBtn13->setToolTip(QStringLiteral("Настроить порции / добавить новую порцию"));
    m_portionLabel = named(new QLabel(QStringLiteral("Порция"), this), "portionLabel");
    m_countLabel = named(new QLabel(QStringLiteral("Кол-во"), this), "countLabel");
}

void FoodEntry::setupEntryEdits()
{
    // The filter gives these edits their rules: digits and one comma as input, and recalculation
    // when a key is released in the first three.
    auto makeEdit = [this](const char *name) {
        auto *edit = named(new QLineEdit(this), name);
        edit->installEventFilter(this);
        return edit;
    };
    bel1 = makeEdit("bel1");
    jir1 = makeEdit("jir1");
    ugl1 = makeEdit("ugl1");
    cal1 = makeEdit("cal1");
    sEdit25 = makeEdit("sEdit25");
    // setupLayout pairs these labels with the edits by index, so the order must stay protein, fat,
    // carbohydrate, energy.
    for (const char16_t *caption : {u"Б", u"Ж", u"У", u"ККал"})
        m_entryLabels << new QLabel(QString::fromUtf16(caption), this);
    m_breadLabel = new QLabel(QStringLiteral("ХЕ"), this);
    add_item = named(new QPushButton(QStringLiteral("Съесть"), this), "add_item");
    connect(add_item, &QPushButton::clicked, this, &FoodEntry::add_itemClick);
    // Midnight stands for "no time picked": add_itemClick then takes the current time.
    sTimePicker1 = named(new QTimeEdit(QTime(0, 0), this), "sTimePicker1");
    sTimePicker1->setDisplayFormat(QStringLiteral("hh:mm"));
    SectionClick::install(sTimePicker1);
    sBitBtn83 = named(new QPushButton(this), "sBitBtn83");
}

void FoodEntry::setupLayout()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(gram1);
    row->addWidget(sComboBox31);
    row->addWidget(m_portionLabel);
    row->addWidget(sComboBox12);
    row->addWidget(m_countLabel);
    row->addWidget(sComboBox11);
    row->addWidget(sBitBtn13);
    const QList<QLineEdit *> edits = {bel1, jir1, ugl1, cal1};
    for (int i = 0; i < edits.size(); ++i) {
        row->addWidget(m_entryLabels.at(i));
        row->addWidget(edits.at(i));
    }
    row->addWidget(m_breadLabel);
    row->addWidget(sEdit25);
    row->addWidget(sTimePicker1);
    row->addWidget(sBitBtn83);
    row->addWidget(add_item);

    applyOptions();
}

// Can run again whenever the options change. sCheckBox12 swaps the spin edit for the combo,
// sCheckBox14 shows the portion controls, and the bread-unit edit needs both n28 off and the entry
// edits shown.
void FoodEntry::applyOptions()
{
    const ProfileSettings &settings = m_state.settings;
    gram1->setVisible(!settings.sCheckBox12);
    sComboBox31->setVisible(settings.sCheckBox12);
    for (QWidget *w : std::initializer_list<QWidget *>{sComboBox12, sComboBox11, sBitBtn13,
                                                       m_portionLabel, m_countLabel})
        w->setVisible(settings.sCheckBox14);
    // isVisibleTo tells whether bel1 would show once this strip does. Plain isVisible would be
    // false while the tab itself is hidden, and the bread-unit edit would be lost.
    const bool bread = bel1->isVisibleTo(this) && !settings.n28;
    m_breadLabel->setVisible(bread);
    sEdit25->setVisible(bread);
}

// The state set on bel1 here is what applyOptions later reads to decide on the bread-unit edit.
void FoodEntry::showEntryEdits(bool shown)
{
    for (QLabel *label : m_entryLabels)
        label->setVisible(shown);
    for (QLineEdit *edit : {bel1, jir1, ugl1, cal1})
        edit->setVisible(shown);
    const bool bread = shown && !m_state.settings.n28;
    m_breadLabel->setVisible(bread);
    sEdit25->setVisible(bread);
}

void FoodEntry::clearEntryEdits()
{
    for (QLineEdit *edit : {bel1, jir1, ugl1, cal1, sEdit25})
        edit->clear();
}

void FoodEntry::focusWeight()
{
    // The settings hide the spin edit's text box when the combo replaces it.
    // The weight shown is selected, so typing replaces it.
    if (!gram1->isHidden() && !gram1->edit()->isHidden()) {
        gram1->setFocus();
        gram1->selectAll();
    } else {
        sComboBox31->setFocus();
        sComboBox31->lineEdit()->selectAll();
    }
}

void FoodEntry::gram1Change()
{
    // Without a picked product the edits belong to the user; a change of weight must not overwrite
    // the typed values.
    if (m_state.selectionKey.isEmpty())
        return;
    const FoodEntryValues::Per100 per100{m_state.per100Protein, m_state.per100Fat,
                                         m_state.per100Carbs, m_state.per100Kcal,
                                         m_state.per100Extra};
    const auto portion =
        FoodEntryValues::portion(gram1->edit()->text(), per100, m_state.settings.breadUnitSize());
    // A text that gives no portion, such as a weight being retyped, blanks the values so that
    // those of the former weight do not stay on view.
    if (!portion) {
        for (QLineEdit *edit : {bel1, jir1, ugl1, cal1})
            edit->clear();
        return;
    }
    bel1->setText(portion->protein);
    jir1->setText(portion->fat);
    ugl1->setText(portion->carbs);
    cal1->setText(portion->kcal);
    // No edit shows this value, so it waits in the state until add_itemClick copies it into the
    // meal row.
    m_state.portionExtraValue = portion->extra;
    sEdit25->setText(portion->breadUnits);
}

// Called on key release rather than on textChanged, so values written by gram1Change do not come
// back through here.
void FoodEntry::ugl1KeyUp()
{
    const ProfileSettings &s = m_state.settings;
    // The energy of a picked product comes from its own data and is kept; only a hand entry
    // derives it from the three typed values. Bread units follow the carbohydrate edit in both
    // cases.
    if (m_state.selectionKey.isEmpty())
        cal1->setText(FoodEntryValues::handKcal(bel1->text(), jir1->text(), ugl1->text(),
                                                s.kcalPerGramProtein(), s.kcalPerGramFat(),
                                                s.kcalPerGramCarb()));
    sEdit25->setText(FoodEntryValues::breadUnits(ugl1->text(), s.breadUnitSize()));
}

// Serves both the measure and the count combo. When no weight can be worked out from the two, the
// current weight stays.
void FoodEntry::sComboBox11Change()
{
    QString count = sComboBox11->currentText().trimmed();
    // add_itemClick leaves the count at 0, so the first measure picked afterwards counts once
    // instead of giving a zero weight.
    if (count.isEmpty() || count == QStringLiteral("0"))
        sComboBox11->setCurrentText(QStringLiteral("1"));
    sComboBox11->setEnabled(true);
    const auto weight =
        FoodEntryValues::measureWeight(sComboBox12->currentText(), sComboBox11->currentText(),
                                       m_state.measureList, m_state.portionList);
    if (!weight)
        return;
    const QString text = floatToStrN(2, *weight);
    {
        // Unblocked, the combo's signal would write gram1 as well; the weight is set once,
        // directly below.
        const QSignalBlocker blocker(sComboBox31);
        sComboBox31->setCurrentText(text);
    }
    gram1->edit()->setText(text);
    // Needed when gram1 already shows the same text, for instance 50 again: setText then sends no
    // change signal.
    gram1Change();
}

// Lists the common measures first and the product's own portions after them, each by the first
// field of its line. The whole lines stay in the state for measureWeight to look up.
void FoodEntry::loadmeri(const QString &productName)
{
    sComboBox12->clear();
    // Read at each pick of a product: a file that cannot be read is told the first time only.
    QString message;
    const QString meri = PortionFiles::measureFile(m_state.dataRoot);
    if (const std::optional<QStringList> lines =
            m_state.unreadFiles.loadTellingOnce(meri, m_state.codePageMode, &message)) {
        m_state.measureList = *lines;
        for (const QString &line : m_state.measureList)
            sComboBox12->addItem(getparam(line, 0));
    } else if (m_state.unreadFiles.contains(meri)) {
        // Only a file recorded as unread empties the measures. They outlive this call, since
        // FoodSearch refills the combo from them for products without a portion file.
        m_state.measureList.clear();
    }
    if (!message.isEmpty())
        DialogService::error(this, message);
    // A product without a portion file has no portions, not those of the one before.
    m_state.portionList.clear();
    const QString portions = PortionFiles::existingPortionFile(m_state.dataRoot, productName);
    if (!portions.isEmpty()) {
        // A portion file that cannot be read counts as having no portions.
        m_state.portionList =
            m_state.unreadFiles.loadTellingOnce(portions, m_state.codePageMode, &message)
                .value_or(QStringList());
        for (const QString &line : m_state.portionList)
            sComboBox12->addItem(getparam(line, 0));
        if (!message.isEmpty())
            DialogService::error(this, message);
    }
}

// Keeps the last weight for each added name. historyNames and historyGrams are parallel lists: the
// weight of a name stands at the name's index.
void FoodEntry::rememberInHistory(const QString &name, const QString &weight)
{
    const QString lower = name.toLower();
    const QString grams = antiDrob(weight);
    qsizetype index = -1;
    for (qsizetype i = 0; i < m_state.historyNames.size(); ++i) {
        if (m_state.historyNames.at(i).compare(lower, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    }
    if (index >= 0) {
        // The weights may be fewer than the names. For index 4 and 2 stored weights, three blanks
        // are appended, giving size 5, so that the assignment below has a place to go.
        while (m_state.historyGrams.size() <= index)
            m_state.historyGrams.append(QString());
        m_state.historyGrams[index] = grams;
        return;
    }
    m_state.historyNames.append(lower);
    const StringGrid &general = *m_search->products()->StringGrid1;
    // A new name also brings its row from the general base into the store grid, which the search
    // uses as one of its bases. Row 0 holds the headers, and the first match ends the loop. A name
    // missing from the general base is remembered without a store row.
    for (int r = 1; r < general.RowCount(); ++r) {
        if (general.cell(0, r).compare(lower, Qt::CaseInsensitive) != 0)
            continue;
        StringGrid &store = *m_search->store;
        int target = store.RowCount();
        // Two rows with an empty name mean an empty grid, whose blank row 1 is filled. With row 1
        // already taken, target is 2 and the grid grows to 3 rows.
        if (store.RowCount() == 2 && store.cell(0, 1).isEmpty())
            target = 1;
        else
            store.setRowCount(target + 1);
        store.setRow(target, {general.cell(0, r), general.cell(1, r), general.cell(2, r),
                              general.cell(3, r), general.cell(4, r), general.cell(5, r)});
        // Sorting moves the rows, so a store row number does not correspond to an index in
        // historyNames.
        sortGrid(store, 0, 0, false);
        break;
    }
    m_state.historyGrams.append(grams);
}

// Must be called before any water is added, because addWater dereferences the log. The strip does
// not own it.
void FoodEntry::setWaterLog(StringGrid *log)
{
    m_waterLog = log;
}

void FoodEntry::addWater(int ml, const QString &time)
{
    m_state.waterMl += ml;
    QProgressBar *gauge = m_meals.waterGauge;
    // Only the gauge is limited to its range. With a maximum of 2000 and a total of 2300 the bar
    // stands at 2000, while waterMl keeps 2300.
    gauge->setValue(qBound(gauge->minimum(), m_state.waterMl, gauge->maximum()));
    StringGrid &log = *m_waterLog;
    int row = log.RowCount() - 1;
    // A blank last row is reused; a row holding either a time or an amount makes the log grow by
    // one.
    if (!log.cell(0, row).isEmpty() || !log.cell(1, row).isEmpty()) {
        log.setRowCount(log.RowCount() + 1);
        row = log.RowCount() - 1;
    }
    log.setCell(0, row, time);
    log.setCell(1, row, QString::number(ml));
}

// All checks come before the first change, so a refused entry leaves the history, the grid and the
// strip as they were.
void FoodEntry::add_itemClick()
{
    QLineEdit *nameEdit = m_search->Edit2;
    const QString name = nameEdit->text();
    if (name.trimmed().isEmpty())
        return;
    // A name must stay one field of the day file's line.
    if (name.contains(u';') || name.contains(u'\n') || name.contains(u'\r')) {
        DialogService::information(
            this, QStringLiteral("Название продукта не может содержать знак \";\": им "
                                 "разделяются поля записи в файле дня."));
        nameEdit->setFocus();
        return;
    }
    QString weight = gram1->edit()->text();
    if (weight.endsWith(u','))
        weight.remove(u',');
    // The number serves as the check and as the amount of water; the history and the meal row
    // receive the text.
    const std::optional<double> grams = parseNumber(weight);
    if (!grams) {
        focusWeight();
        return;
    }

    rememberInHistory(name, weight);

    StringGrid &sg = *m_meals.sg;
    // The newest meal goes to row 1. A row there with neither name nor time is the blank one of an
    // empty day and is overwritten instead of pushed down.
    if (!sg.cell(MealColumn::Name, 1).isEmpty() || !sg.cell(MealColumn::Time, 1).isEmpty())
        insertRow(sg, 1);

    const QTime picked = sTimePicker1->time();
    // 00:05 counts as picked because its minute is not zero; 00:00 falls back to the clock.
    const QString time = (picked.hour() || picked.minute())
                             ? picked.toString(QStringLiteral("hh:mm"))
                             : Clock::time().toString(QStringLiteral("hh:mm"));
    FoodEntryValues::Meal meal;
    meal.name = name;
    meal.grams = weight;
    meal.protein = bel1->text();
    meal.fat = jir1->text();
    meal.carbs = ugl1->text();
    meal.kcal = cal1->text();
    meal.breadUnits = sEdit25->text();
    meal.time = time;
    // For a hand entry these fields stay at their defaults, so that nothing of a product picked
    // earlier gets into the row.
    if (!m_state.selectionKey.isEmpty()) {
        meal.gi = m_state.chosenGi;
        meal.productId = m_state.chosenProductId;
        meal.extraValue = m_state.portionExtraValue;
    }
    for (const QString &animal : m_state.animalFatNames) {
        if (animal.compare(name, Qt::CaseInsensitive) == 0) {
            meal.animalFat = true;
            break;
        }
    }
    sg.setRow(1, FoodEntryValues::mealRow(meal));

    for (QLineEdit *edit : {bel1, jir1, ugl1, cal1, sEdit25})
        edit->setText(QStringLiteral("0"));
    sComboBox12->clear();
    sComboBox11->setCurrentText(QStringLiteral("0"));
    // Clearing the name below runs Edit2Change, which does not clear the key when the text is
    // empty, so it is done here.
    m_state.selectionKey.clear();

    // Only this exact spelling counts as water, one gram as one millilitre. Halves go to the even
    // number: 250,5 adds 250.
    if (name == QStringLiteral("Вода"))
        addWater(static_cast<int>(roundHalfEven(*grams)), time);

    m_meals.peresch1();
    m_main.saveDayNow();

    // Runs Edit2Change with an empty text, which hides and empties the entry edits and drops the
    // chosen product's data. It therefore has to follow the building of the row.
    nameEdit->clear();
    nameEdit->setFocus();
    m_state.settings.lastMealTime = Clock::time().toString(QStringLiteral("hh:mm:ss"));
    // Lets the next chosen product start with its weight from the history.
    m_state.presetHistoryGrams = true;
}

// Returns true to swallow the key. Keys without a single printable character, such as arrows and
// Backspace, pass through, as do digits. A point or comma becomes a comma if there is none yet:
// "12" and "." give "12,", and a second "." is dropped.
bool FoodEntry::filterNumericKey(QLineEdit *edit, QKeyEvent *event)
{
    const QString text = event->text();
    if (text.size() != 1 || text.front().unicode() < 0x20)
        return false;
    const QChar c = text.front();
    if (c.isDigit())
        return false;
    if ((c == u',' || c == u'.') && !edit->text().contains(u','))
        edit->insert(QStringLiteral(","));
    return true;
}

bool FoodEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool weightField = watched == gram1 || watched == sComboBox31 ||
                                 watched == sComboBox12 || watched == sComboBox11;
        if (enter && weightField) {
            add_itemClick();
            // Has to follow add_itemClick, which sets the flag. After an addition by Enter the
            // next product keeps the weight shown instead of taking the one from its history.
            m_state.presetHistoryGrams = false;
            return true;
        }
        for (QLineEdit *edit : {bel1, jir1, ugl1, cal1, sEdit25}) {
            if (watched == edit)
                return filterNumericKey(edit, key);
        }
        // The grams list takes digits only, the measure list no typed character at all.
        const bool shortcut =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint() && !shortcut;
        if (typed && watched == sComboBox31 && !key->text().at(0).isDigit())
            return true;
        if (typed && watched == sComboBox12)
            return true;
        // Drops a second decimal comma in the weight.
        if (watched == gram1 && key->text() == QStringLiteral(",") &&
            gram1->edit()->text().contains(u','))
            return true;
    } else if (event->type() == QEvent::KeyRelease) {
        // On release the edit already contains the typed character; at the key press it would
        // still have the old text.
        if (watched == bel1 || watched == jir1 || watched == ugl1)
            ugl1KeyUp();
    }
    return QWidget::eventFilter(watched, event);
}
