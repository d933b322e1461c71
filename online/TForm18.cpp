/*
 * Builds the synchronisation dialog and holds what its two tabs share. The constructor makes the
 * key filter and the upload timer first, then both tab pages, and last the tab widget that takes
 * the pages in, because each step uses what an earlier one made. The account and the phone key
 * travel between their edits and the program key in sealed form only. A profile is written to a
 * transfer file from the main form's state. The upload handlers disable buttons and start the
 * timer, whose timeout enables them again on both tabs.
 */
#include "online/TForm18.h"

#include "app/core/Clock.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/Named.h"
#include "online/TForm34.h"
#include "online/core/ProfileTransfer.h"
#include "online/core/SyncText.h"
#include "shell/TForm1.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Names of the two values in the program key; readAccount() and writeAccount() must use the same
// ones, or a stored account is no longer found.
const QString accountValue = QStringLiteral("syncacc");
const QString keyValue = QStringLiteral("synckey");

// What the sync edits refuse: characters of server file names, and Enter.
class SyncNameFilter : public QValidator
{
public:
    explicit SyncNameFilter(QObject *parent)
        : QValidator(parent)
    {
    }

    // Repairs the input instead of refusing it, so a paste with a forbidden character still goes
    // in without that character. The text before and after the cursor is cleaned separately, which
    // shows how far the cursor has to move back: with "ab", a line break and "c" and pos 3, the
    // first part becomes "ab", the input "abc" and pos 2.
    State validate(QString &input, int &pos) const override
    {
        const QString before = kept(input.left(pos));
        input = before + kept(input.mid(pos));
        pos = static_cast<int>(before.size());
        return Acceptable;
    }

protected:
    // A QValidator is a QObject too, so the one object can serve both as the validator and as the
    // event filter of an edit. sMaskEdit2KeyPress() has to install it in both roles.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Swallowed here, Enter can never press a button of the dialog either.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        // The base class lets the event through, so the edit handles other keys as usual.
        return QValidator::eventFilter(watched, event);
    }

private:
    // Line breaks are removed here as well; queryLastSync() relies on a key without them when it
    // joins key and profile.
    static QString kept(const QString &text)
    {
        QString out = removeSpecial(text);
        out.remove(QLatin1Char('\r'));
        out.remove(QLatin1Char('\n'));
        return out;
    }
};

QString oneSliceWarning()
{
    return QStringLiteral("Закачивая новые данные профиля Вы тем самым стираете предыдущие. В "
                          "один момент времени может хранится только один срез данных профиля.");
}

// Plain text is set explicitly because a QLabel otherwise guesses from the text whether it is rich
// text. The captions beside edits pass false for wrap and stay on one line.
QLabel *plainLabel(const QString &text, QWidget *parent, const char *name, bool wrap = true)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    return label;
}

} // namespace

TForm18::TForm18(TForm1 *form1)
    : QDialog(form1)
    , m_form1(form1)
    , m_accountSeal(ProgramKey())
    , m_keySeal(ProgramKey())
{
    setObjectName(QStringLiteral("Form18"));
    setWindowTitle(QStringLiteral("Синхронизация"));
    // Must exist before the tabs are set up: both setup methods hand m_keyFilter to their edits.
    m_keyFilter = new SyncNameFilter(this);
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(10000);
    // One shot for each start. Starting it again while it runs begins a new 10 s: an upload at 0 s
    // and another at 6 s bring the buttons back no earlier than at 16 s.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TForm18::Timer1Timer);
    setupPhoneTab();
    setupPcTab();
    setupLayout();
}

// Creates the widgets of the phone tab, connects them and lays them out. The widgets are children
// of the tab page, which owns and deletes them.
void TForm18::setupPhoneTab()
{
    sTabSheet1 = named(new QWidget(this), "sTabSheet1");
    sEdit1 = named(new QLineEdit(sTabSheet1), "sEdit1");
    sEdit2 = named(new QLineEdit(sTabSheet1), "sEdit2");
    for (QLineEdit *edit : {sEdit1, sEdit2})
        sMaskEdit2KeyPress(edit);
    sEdit3 = named(new QLineEdit(sTabSheet1), "sEdit3");
    sEdit3->setReadOnly(true);
    sEdit3->setToolTip(QStringLiteral("Название профиля указано при выборе профиля на входе в "
                                      "программу, должно совпадать с профилем на другом "
                                      "устройстве"));

    sBitBtn5 = named(new QPushButton(QStringLiteral("Закачать все данные на сервер"), sTabSheet1),
                     "sBitBtn5");
    sBitBtn7 =
        named(new QPushButton(QStringLiteral("Закачать несколько дней"), sTabSheet1), "sBitBtn7");
    sBitBtn6 = named(new QPushButton(QStringLiteral("Скачать данные в программу"), sTabSheet1),
                     "sBitBtn6");
    // Buttons in a QDialog are auto-default unless told otherwise. sSpinEdit1 has no key filter,
    // so Enter typed there reaches the dialog and could start a transfer.
    for (QPushButton *button : {sBitBtn5, sBitBtn7, sBitBtn6})
        button->setAutoDefault(false);
    connect(sBitBtn5, &QPushButton::clicked, this, &TForm18::sBitBtn5Click);
    connect(sBitBtn7, &QPushButton::clicked, this, &TForm18::sBitBtn7Click);
    connect(sBitBtn6, &QPushButton::clicked, this, &TForm18::sBitBtn6Click);

    // The pattern takes up to four digits without a leading zero, so 1 to 9999. A typed 0 is
    // refused, which leaves the emptied edit as the way to ask for every day here.
    sSpinEdit1 = named(new QLineEdit(QStringLiteral("3"), sTabSheet1), "sSpinEdit1");
    // Whole days from 1 up; the edit may stay empty, which sends every day.
    sSpinEdit1->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[1-9][0-9]{0,3}")), sSpinEdit1));
    sSpinEdit1->setToolTip(
        QStringLiteral("Сколько дней добавить в файл при не полной отправке данных"));
    sSpinEdit1->setMaximumWidth(60);

    sCheckBox2 =
        named(new QCheckBox(QStringLiteral("Игнорировать дни с пустыми приемами пищи"), sTabSheet1),
              "sCheckBox2");
    sCheckBox2->setChecked(true);
    sCheckBox3 = named(new QCheckBox(QStringLiteral("Автосинхронзиация (только для опытных "
                                                    "пользователей!)"),
                                     sTabSheet1),
                       "sCheckBox3");
    // An explicit hide() holds when the tab is shown later. The box is left out of the layout, yet
    // its checked state can still be read and set.
    sCheckBox3->hide();

    auto *title =
        plainLabel(QStringLiteral("Синхронизация с Андроид версией"), sTabSheet1, "androidTitle");
    // The font is copied, changed and set back, so the title keeps the label's family and size.
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    auto *fields = new QFormLayout;
    fields->addRow(plainLabel(QStringLiteral("Аккаунт"), sTabSheet1, "sEdit1Label", false), sEdit1);
    fields->addRow(
        plainLabel(QStringLiteral("Ключ синхронизации"), sTabSheet1, "sEdit2Label", false), sEdit2);
    fields->addRow(plainLabel(QStringLiteral("Выбран профиль"), sTabSheet1, "sEdit3Label", false),
                   sEdit3);

    auto *partial = new QHBoxLayout;
    // The stretch of 1 gives the button the spare width, while the day edit keeps to its maximum
    // of 60.
    partial->addWidget(sBitBtn7, 1);
    partial->addWidget(sSpinEdit1);

    auto *layout = new QVBoxLayout(sTabSheet1);
    layout->addWidget(title);
    layout->addWidget(
        plainLabel(QStringLiteral("Аккаунт и ключ можно найти в своей андроид версии программы"),
                   sTabSheet1, "androidWhere"));
    layout->addLayout(fields);
    layout->addWidget(sBitBtn5);
    layout->addLayout(partial);
    layout->addWidget(sBitBtn6);
    layout->addWidget(sCheckBox2);
    layout->addWidget(plainLabel(oneSliceWarning(), sTabSheet1, "androidWarning"));
    // Takes up the spare height, so the rows stay together at the top.
    layout->addStretch(1);
}

// Builds the PC tab the same way as the phone tab. Its key edit has the same filter, but
// readAccount() and writeAccount() do not touch it.
void TForm18::setupPcTab()
{
    sTabSheet2 = named(new QWidget(this), "sTabSheet2");
    sMaskEdit2 = named(new QLineEdit(sTabSheet2), "sMaskEdit2");
    sMaskEdit2->setEchoMode(QLineEdit::Password);
    sMaskEdit2KeyPress(sMaskEdit2);
    sCheckBox1 = named(new QCheckBox(QStringLiteral("Показать ключ"), sTabSheet2), "sCheckBox1");
    // toggled also fires when code changes the box, so the echo mode follows the box in that case
    // too.
    connect(sCheckBox1, &QCheckBox::toggled, this, &TForm18::sCheckBox1Click);

    sBitBtn1 = named(new QPushButton(QStringLiteral("Закачать все данные на сервер"), sTabSheet2),
                     "sBitBtn1");
    sBitBtn2 = named(new QPushButton(QStringLiteral("Скачать данные в программу"), sTabSheet2),
                     "sBitBtn2");
    sBitBtn3 = named(new QPushButton(QStringLiteral("Экспорт в файл"), sTabSheet2), "sBitBtn3");
    sBitBtn4 = named(new QPushButton(QStringLiteral("Импорт из файла"), sTabSheet2), "sBitBtn4");
    for (QPushButton *button : {sBitBtn1, sBitBtn2, sBitBtn3, sBitBtn4})
        button->setAutoDefault(false);
    connect(sBitBtn1, &QPushButton::clicked, this, &TForm18::sBitBtn1Click);
    connect(sBitBtn2, &QPushButton::clicked, this, &TForm18::sBitBtn2Click);
    connect(sBitBtn3, &QPushButton::clicked, this, &TForm18::sBitBtn3Click);
    connect(sBitBtn4, &QPushButton::clicked, this, &TForm18::sBitBtn4Click);

    auto *title = plainLabel(QStringLiteral("Синхронизация между двумя ПК"), sTabSheet2, "pcTitle");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    auto *key = new QHBoxLayout;
    key->addWidget(plainLabel(QStringLiteral("Ключ"), sTabSheet2, "sMaskEdit2Label", false));
    key->addWidget(sMaskEdit2, 1);
    key->addWidget(sCheckBox1);

    auto *files = new QHBoxLayout;
    files->addWidget(sBitBtn3);
    files->addWidget(sBitBtn4);

    auto *layout = new QVBoxLayout(sTabSheet2);
    layout->addWidget(title);
    layout->addWidget(plainLabel(QStringLiteral("Придумайте ключ из 14-16 символов и введите "
                                                "его одинаково на обоих компьютерах."),
                                 sTabSheet2, "pcKeyNote"));
    layout->addLayout(key);
    layout->addWidget(sBitBtn1);
    layout->addWidget(sBitBtn2);
    layout->addLayout(files);
    layout->addWidget(plainLabel(oneSliceWarning(), sTabSheet2, "pcWarning"));
    layout->addStretch(1);
}

void TForm18::setupLayout()
{
    // addTab() makes the pages children of the tab widget, so both must have been built by now.
    sPageControl1 = named(new QTabWidget(this), "sPageControl1");
    sPageControl1->addTab(sTabSheet1, QStringLiteral("Синхронизация с Андроид"));
    sPageControl1->addTab(sTabSheet2, QStringLiteral("Синхронизация между двумя ПК"));
    // The first opening shows the PC tab; later ones the tab shown last.
    sPageControl1->setCurrentWidget(sTabSheet2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sPageControl1);
    resize(480, 400);
}

// One filter object serves all the edits passed here: it keeps no state of its own, and neither
// call takes ownership. It lives as a child of the dialog.
void TForm18::sMaskEdit2KeyPress(QLineEdit *edit)
{
    edit->setValidator(m_keyFilter);
    edit->installEventFilter(m_keyFilter);
}

// Fills the edits from the program key. A value that is not stored leaves its edit as it was,
// while a stored one that cannot be unsealed empties it.
void TForm18::readAccount(const ProgramKey &key)
{
    // Ties each value name to its edit and its seal; writeAccount() must keep the same pairs.
    const struct {
        const QString &name;
        QLineEdit *edit;
        const ProtectedText &seal;
    } values[] = {{accountValue, sEdit1, m_accountSeal}, {keyValue, sEdit2, m_keySeal}};
    for (const auto &v : values) {
        if (const std::optional<QString> stored = key.readString(v.name))
            v.edit->setText(v.seal.reveal(*stored).value_or(QString()));
    }
}

// Handles the two values independently, so a failure with the account does not keep the key from
// being written. Successful writes can add empty strings to the list, so a caller must look at the
// texts and not at whether the list is empty.
QStringList TForm18::writeAccount(ProgramKey &key)
{
    const struct {
        const QString &name;
        const QLineEdit *edit;
        ProtectedText &seal;
    } values[] = {{accountValue, sEdit1, m_accountSeal}, {keyValue, sEdit2, m_keySeal}};
    QStringList errors;
    for (const auto &v : values) {
        QString error;
        // The error text decides what happens to the result: sealed is written only when protect()
        // reported none.
        const QString sealed = v.seal.protect(v.edit->text(), &error);
        // Without a key the stored value stays as it was: never the clear text.
        if (!error.isEmpty())
            errors << error;
        else
            errors << key.writeString(v.name, sealed);
    }
    return errors;
}

// Passes on the data root, the profile name, today's date and the code page mode, and nothing from
// the edits of a window. That is why sBitBtn1Click() saves the main form's data before it calls
// this. Exports and the backups before an import come from here too.
QString TForm18::generateSinFile(const QString &filename) const
{
    const AppState &state = m_form1->state();
    return ProfileTransfer::write(filename, state.dataRoot, state.profileName, Clock::today(),
                                  state.codePageMode);
}

// Enables the upload buttons of both tabs whatever became of the upload, since one timer serves
// them all. The download buttons are not its concern: their handlers enable them again themselves.
void TForm18::Timer1Timer()
{
    for (QPushButton *button : {sBitBtn1, sBitBtn5, sBitBtn7})
        button->setEnabled(true);
}

// Has to run before an import into the open profile, because reopen() calls logInAgain without
// testing it. The progress window is held by a QPointer and may be missing; the phone sync then
// runs without it.
void TForm18::installForms(TForm34 *progress, std::function<void(const QDate &day)> logInAgain)
{
    m_progress = progress;
    m_logInAgain = std::move(logInAgain);
}
