#include "nutrition/NewProductPanel.h"

#include "app/core/AppState.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/widgets/KeyFilter.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString searchForm(const QString &text)
{
    return QString(text).replace(u'ё', u'е').replace(u'Ё', u'Е').toLower();
}

} // namespace

NewProductPanel::NewProductPanel(AppState &state, StringGrid *userBase,
                                 StringGridView *userBaseView, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_userBase(userBase)
    , m_userBaseView(userBaseView)
{
    setObjectName(QStringLiteral("newProductPanel"));
    Edit5 = named(new QLineEdit(this), "Edit5");
    edit6 = named(new QLineEdit(this), "edit6");
    Edit7 = named(new QLineEdit(this), "Edit7");
    Edit8 = named(new QLineEdit(this), "Edit8");
    edit9 = named(new QLineEdit(this), "edit9");
    sedit9 = named(new QLineEdit(this), "sedit9");
    button1 = named(new QPushButton(QStringLiteral("Добавить"), this), "button1");
    button1->setEnabled(false);
    sCheckBox1 = named(new QCheckBox(QStringLiteral("Искать по подстроке"), this), "sCheckBox1");

    // The nutrients are decimal texts; the name refuses a few characters as it is typed.
    Edit5->installEventFilter(this);
    for (QLineEdit *edit : {edit6, Edit7, Edit8, edit9})
        KeyFilter::decimal(edit);
    (new KeyFilter(QStringLiteral("0123456789"), sedit9))->attachTo(sedit9);

    connect(Edit5, &QLineEdit::textChanged, this, &NewProductPanel::Edit5Change);
    for (QLineEdit *edit : {edit6, Edit7, Edit8, sedit9})
        connect(edit, &QLineEdit::textChanged, this, &NewProductPanel::Edit6Change);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Название"), Edit5);
    auto *row = new QHBoxLayout;
    const std::pair<const char16_t *, QLineEdit *> fields[] = {{u"Белки", edit6},
                                                               {u"Жиры", Edit7},
                                                               {u"Углеводы", Edit8},
                                                               {u"ккал", edit9},
                                                               {u"ГИ", sedit9}};
    for (const auto &[caption, edit] : fields) {
        row->addWidget(new QLabel(QString::fromUtf16(caption), this));
        row->addWidget(edit);
    }
    row->addWidget(button1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addLayout(row);
    layout->addWidget(sCheckBox1);
}

bool NewProductPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit5 && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text.size() == 1 && QStringLiteral("*:<>?`|").contains(text.at(0)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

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
    button1->setEnabled(!name.isEmpty());
    if (name.isEmpty())
        return;
    const QString wanted = searchForm(name);
    const bool anywhere = sCheckBox1->isChecked();
    for (int r = 1; r < m_userBase->RowCount(); ++r) {
        const QString candidate = searchForm(m_userBase->cell(0, r));
        if (anywhere ? candidate.contains(wanted) : candidate.startsWith(wanted)) {
            m_userBase->setCurrent(0, r);
            m_userBaseView->scrollTo(m_userBaseView->model()->index(r - 1, 0),
                                     QAbstractItemView::PositionAtTop);
        }
    }
}
