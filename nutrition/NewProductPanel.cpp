/*
 * Takes a new product from the typed fields into the user's food base. Typing a name scrolls the
 * base to matching products, and typing nutrients recounts the energy. The add button then runs a
 * fixed chain: NewUserProduct::check turns the texts into values, report() sends them to the
 * server, addRow() writes them to the grid, and reset() clears the form before productAdded is
 * emitted. m_reporting is shared by the click, the name edit and the report, and keeps a second
 * add from starting while a request runs.
 */
#include "nutrition/NewProductPanel.h"

#include "app/core/AppState.h"
#include "app/core/Numbers.h"
#include "app/core/ProgramVersion.h"
#include "app/core/StringGrid.h"
#include "app/platform/HttpClient.h"
#include "app/platform/ServerEndpoints.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/KeyFilter.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/core/FoodBase.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

const QString serverError = QStringLiteral("Ошибка получения данных с сервера. ");
const QString per100Hint = QStringLiteral("Указывается в расчете на 100 грамм продукта");

// Folds case and the letter ё, so that "Ёлка" and "елка" compare equal. Both the typed name and
// the base's names must go through it.
QString searchForm(const QString &text)
{
    return QString(text).replace(u'ё', u'е').replace(u'Ё', u'Е').toLower();
}

} // namespace

NewProductPanel::NewProductPanel(AppState &state, StringGrid *generalBase, StringGrid *userBase,
                                 StringGridView *userBaseView, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_generalBase(generalBase)
    , m_userBase(userBase)
    , m_userBaseView(userBaseView)
{
    setObjectName(QStringLiteral("newProductPanel"));
    Edit5 = named(new QLineEdit(this), "Edit5");
    Edit5->setToolTip(QStringLiteral("Заполните название нового продукта"));
    edit6 = named(new QLineEdit(QStringLiteral("0"), this), "edit6");
    Edit7 = named(new QLineEdit(QStringLiteral("0"), this), "Edit7");
    Edit8 = named(new QLineEdit(QStringLiteral("0"), this), "Edit8");
    edit9 = named(new QLineEdit(QStringLiteral("0"), this), "edit9");
    for (QLineEdit *edit : {edit6, Edit7, Edit8, edit9})
        edit->setToolTip(per100Hint);
    sedit9 = named(new QLineEdit(this), "sedit9");
    sedit9->setToolTip(QStringLiteral("Если не известно просто оставьте это поле пустым"));
    edt1 = named(new QLineEdit(QStringLiteral("100"), this), "edt1");
    button1 = named(new QPushButton(QStringLiteral("Добавить"), this), "button1");
    button1->setEnabled(false);
    sCheckBox1 = named(new QCheckBox(QStringLiteral("Искать по подстроке"), this), "sCheckBox1");

    // The nutrients are decimal texts; the name refuses a few characters as it is typed.
    Edit5->installEventFilter(this);
    for (QLineEdit *edit : {edit6, Edit7, Edit8, edit9, edt1})
        KeyFilter::decimal(edit);
    (new KeyFilter(QStringLiteral("0123456789"), sedit9))->attachTo(sedit9);

    connect(Edit5, &QLineEdit::textChanged, this, &NewProductPanel::Edit5Change);
    // edit9 is left out because Edit6Change writes to it. An energy typed by hand therefore stands
    // until one of these four fields changes.
    for (QLineEdit *edit : {edit6, Edit7, Edit8, sedit9})
        connect(edit, &QLineEdit::textChanged, this, &NewProductPanel::Edit6Change);
    connect(button1, &QPushButton::clicked, this, &NewProductPanel::button1Click);
    setupLayout();
}

// Runs after the constructor has created the edits and the button. They start as children of the
// panel and move to the group box once their rows join its layout.
void NewProductPanel::setupLayout()
{
    auto *group = named(new QGroupBox(QStringLiteral("Добавить новый продукт"), this), "GroupBox1");
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Название"), group));
    nameRow->addWidget(Edit5, 1);
    auto *row = new QHBoxLayout;
    const std::pair<const char16_t *, QLineEdit *> fields[] = {{u"Б", edit6},   {u"Ж", Edit7},
                                                               {u"У", Edit8},   {u"ккал", edit9},
                                                               {u"ГИ", sedit9}, {u"на, г", edt1}};
    for (const auto &[caption, edit] : fields) {
        row->addWidget(new QLabel(QString::fromUtf16(caption), group));
        edit->setMaximumWidth(64);
        row->addWidget(edit);
    }
    row->addWidget(button1);
    row->addStretch(1);
    auto *inner = new QVBoxLayout(group);
    inner->addLayout(nameRow);
    inner->addLayout(row);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
}

// Returning true swallows the key before the edit sees it, so the text does not change and
// Edit5Change does not run. Keys without a single character of text, such as the arrows, pass on.
bool NewProductPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit5 && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text.size() == 1 && QStringLiteral("*:<>?`|").contains(text.at(0)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Sums grams times the profile's energy factors, counting an empty or unreadable field as 0. With
// factors of 4, 9 and 4, for example, 10 g protein, 5 g fat and 20 g carbs give 40 + 45 + 80 =
// 165.
void NewProductPanel::Edit6Change()
{
    const ProfileSettings &s = m_state.settings;
    double kcal = 0;
    const std::pair<QLineEdit *, double> parts[] = {
        {edit6, s.kcalPerGramProtein()}, {Edit7, s.kcalPerGramFat()}, {Edit8, s.kcalPerGramCarb()}};
    for (const auto &[edit, factor] : parts)
        kcal += parseNumber(edit->text()).value_or(0) * factor;
    edit9->setText(floatToStrN(2, kcal));
}

void NewProductPanel::Edit5Change()
{
    const QString name = Edit5->text();
    // While the report runs the product must not be added a second time.
    button1->setEnabled(!name.isEmpty() && !m_reporting);
    // An empty search text would match every row, so the base keeps its current row.
    if (name.isEmpty())
        return;
    const QString wanted = searchForm(name);
    const bool anywhere = sCheckBox1->isChecked();
    for (int r = 1; r < m_userBase->RowCount(); ++r) {
        const QString candidate = searchForm(m_userBase->cell(0, r));
        // "мол" finds "Молоко" either way, while "око" finds it only with the substring box
        // checked.
        if (anywhere ? candidate.contains(wanted) : candidate.startsWith(wanted)) {
            m_userBase->setCurrent(0, r);
            // Grid row 0 is not in the view's model, hence r - 1: grid row 1 is model row 0.
            m_userBaseView->scrollTo(m_userBaseView->model()->index(r - 1, 0),
                                     QAbstractItemView::PositionAtTop);
        }
    }
}

void NewProductPanel::button1Click()
{
    if (m_reporting)
        return;
    {
        // Filling in the zeros changes no value: the typed energy must stay.
        const QSignalBlocker b6(edit6), b7(Edit7), b8(Edit8), b9(edit9);
        for (QLineEdit *edit : {edit6, Edit7, Edit8, edit9}) {
            if (edit->text().isEmpty())
                edit->setText(QStringLiteral("0"));
        }
    }
    // Read after the zeros are filled in, so the four nutrient texts are never empty here. The
    // name, sedit9 and edt1 can still be.
    const NewUserProduct::Typed typed{Edit5->text(), edit6->text(),  Edit7->text(), Edit8->text(),
                                      edit9->text(), sedit9->text(), edt1->text()};
    if (NewUserProduct::nutrientsEmpty(typed) &&
        !DialogService::yesNo(
            this,
            QStringLiteral("Вы уверены что хотите добавить продукт с незаполнеными параметрами?")))
        return;
    const NewUserProduct::Outcome outcome =
        NewUserProduct::check(typed, *m_generalBase, *m_userBase);
    if (!outcome.values) {
        DialogService::error(this, outcome.problem.message);
        // Indexed by the numeric value of problem.focus, so the order must match that enumeration.
        // sedit9 has no entry.
        QLineEdit *const focus[] = {Edit5, edit6, Edit7, Edit8, edit9, edt1};
        focus[static_cast<int>(outcome.problem.focus)]->setFocus();
        return;
    }
    // The values are already worked out, so this only affects the form: reset() leaves edt1 alone,
    // and the weight carries over to the next product.
    if (edt1->text().isEmpty())
        edt1->setText(QStringLiteral("100"));
    // On a refusal nothing has been added and the typed fields stay, so the user can try again.
    if (!report(*outcome.values))
        return;
    addRow(*outcome.values);
    m_state.userBaseModified = true;
    reset();
    // Emitted last, so listeners find the row in the base, the modified flag set and the form
    // cleared.
    Q_EMIT productAdded();
}

// Tells whether the product may be added locally. Only an HTTP status failure says no. Without a
// client, or after any other failure, which is shown to the user, the answer is yes, so the base
// can be filled offline.
bool NewProductPanel::report(const NewUserProduct::Values &values)
{
    HttpClient *http = client ? client() : nullptr;
    if (!http)
        return true;
    const QString user = profileName ? profileName() : m_state.settings.userName;
    // The version is sent without its dots: 1.2.3 would go out as 123.
    const QUrl url = ServerEndpoints::url(ServerEndpoints::Endpoint::ProductAdd,
                                          {{QStringLiteral("name"), values.name},
                                           {QStringLiteral("bel"), values.protein},
                                           {QStringLiteral("jir"), values.fat},
                                           {QStringLiteral("ugl"), values.carbs},
                                           {QStringLiteral("kk"), values.kcal},
                                           {QStringLiteral("gi"), values.gi},
                                           {QStringLiteral("im"), programVersion().remove(u'.')},
                                           {QStringLiteral("profile"), user}});
    // Set before the request and cleared right after it, because both button1Click and Edit5Change
    // test it. The button is then restored from the name as it stands now, not as it was before
    // the request.
    m_reporting = true;
    button1->setEnabled(false);
    const HttpClient::Result result = http->getText(url);
    m_reporting = false;
    button1->setEnabled(!Edit5->text().isEmpty());
    if (result.ok())
        return true;
    if (result.failure == HttpClient::Failure::Status) {
        DialogService::error(this, serverError + QString::number(result.status));
        return false;
    }
    DialogService::error(this, serverError + result.error);
    return true;
}

void NewProductPanel::addRow(const NewUserProduct::Values &values)
{
    // With only row 0 present, row is 0 and the grid grows to two rows, the product taking row 1.
    // With five rows and a named last one, it grows to six and the product takes row 5.
    int row = m_userBase->RowCount() - 1;
    // The empty row of an empty base takes the first product.
    if (row < 1 || !m_userBase->cell(0, row).isEmpty()) {
        m_userBase->setRowCount(m_userBase->RowCount() + 1);
        row = m_userBase->RowCount() - 1;
    }
    // Starts as userColumns empty cells, so columns not set below stay blank. setRow gets the
    // whole row at once.
    QStringList cells(FoodBase::userColumns);
    cells[0] = values.name;
    cells[1] = values.protein;
    cells[2] = values.fat;
    cells[3] = values.carbs;
    cells[4] = values.kcal;
    cells[5] = values.gi;
    cells[FoodBase::mixColumn] = QStringLiteral("0");
    m_userBase->setRow(row, cells);
}

void NewProductPanel::reset()
{
    Edit5->clear();
    // The changes re-run Edit6Change, which overwrites edit9. The nutrients are zeroed first, so
    // that recount, and the one from clearing sedit9, can only sum zeros.
    for (QLineEdit *edit : {edit6, Edit7, Edit8, edit9})
        edit->setText(QStringLiteral("0"));
    sedit9->clear();
    button1->setEnabled(false);
    Edit5->setFocus();
    m_userBaseView->viewport()->update();
}
