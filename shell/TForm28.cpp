/*
 * Shows and edits the personal data kept with the open profile, and can switch the main window to
 * another profile. At log-in readAnketa() blanks the form and fills it from the profile's file
 * through AnketaFile; saving goes the other way, from fields() through AnketaFile::build() to the
 * same path. The main window's state is shared by both ways: its record of unread files keeps a
 * blank form from being written over a file that could not be read. The photo comes from the photo
 * page's list and is looked up when the window is opened from the main window and after a switch
 * made here.
 */
#include "shell/TForm28.h"

#include "app/core/Clock.h"
#include "app/core/FileNames.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/AnketaFile.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/KeyFilter.h"
#include "app/widgets/Named.h"
#include "app/widgets/StandardIcons.h"
#include "fitness/PhotoImage.h"
#include "fitness/PhotoPage.h"
#include "shell/DaySwitch.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The column of the photo list that holds the file name, which showFirstPhoto() appends to the
// photo folder.
constexpr int photoColumn = 2;

// The label's object name is built from the field's, so "sEdit1" gives "sEdit1Label". The field
// must therefore have its name before it is passed here.
QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(buddy->objectName() + QStringLiteral("Label"));
    label->setBuddy(buddy);
    return label;
}

// An empty editor becomes a null QDate, which setDateOf() turns back into an empty editor. A
// missing date thus stays missing through setFields() and fields().
QDate dateOf(const DateEdit *edit)
{
    return edit->isEmpty() ? QDate() : edit->date();
}

// An invalid date has to clear the editor, or the date of the profile shown before would stay in
// it.
void setDateOf(DateEdit *edit, const QDate &date)
{
    if (date.isValid())
        edit->setDate(date);
    else
        edit->clearDate();
}

} // namespace

// The main window is also the Qt parent, so it owns this dialog. The layout is set up last because
// it places the widgets that the two calls before it create.
TForm28::TForm28(TForm1 *form1)
    : QDialog(form1)
    , m_form1(form1)
{
    setObjectName(QStringLiteral("Form28"));
    setWindowTitle(QStringLiteral("Анкета клиента"));
    setupFields();
    setupButtons();
    setupLayout();
}

void TForm28::setupFields()
{
    const auto edit = [this](const char *name) { return named(new QLineEdit(this), name); };
    sEdit1 = edit("sEdit1");
    sEdit2 = edit("sEdit2");
    sEdit3 = edit("sEdit3");
    sEdit7 = edit("sEdit7");
    sEdit7->setPlaceholderText(QStringLiteral("второй номер"));
    sEdit4 = edit("sEdit4");
    sEdit5 = edit("sEdit5");
    sEdit6 = edit("sEdit6");
    sSpinEdit1 = edit("sSpinEdit1");
    sSpinEdit2 = edit("sSpinEdit2");
    sSpinEdit3 = edit("sSpinEdit3");
    KeyFilter::decimal(sSpinEdit1);
    KeyFilter::decimal(sSpinEdit2);
    KeyFilter::digits(sSpinEdit3);
    for (QLineEdit *number : {sSpinEdit1, sSpinEdit2, sSpinEdit3})
        number->setMaximumWidth(90);
    sDateEdit1 = named(new DateEdit(this), "sDateEdit1");
    sDateEdit2 = named(new DateEdit(this), "sDateEdit2");
    sSpeedButton1 = named(new QToolButton(this), "sSpeedButton1");
    sSpeedButton1->setIcon(standardIcon(this, QStyle::SP_BrowserReload));
    sSpeedButton1->setToolTip(QStringLiteral("Обновить дату"));
    connect(sSpeedButton1, &QToolButton::clicked, this, &TForm28::sSpeedButton1Click);
    Image1 = named(new PhotoImage(this), "Image1");
    // Hidden until showFirstPhoto() finds a file; the frame around it keeps the space.
    Image1->hide();
    sMemo1 = named(new QPlainTextEdit(this), "sMemo1");
    sEdit8 = edit("sEdit8");
}

void TForm28::setupButtons()
{
    sComboBox1 = named(new QComboBox(this), "sComboBox1");
    // A new name may be typed too; the log-in then asks to create it.
    sComboBox1->setEditable(true);
    // Without this QComboBox would add a typed text to its list on Enter, and the list is meant to
    // hold existing profiles.
    sComboBox1->setInsertPolicy(QComboBox::NoInsert);
    sComboBox1->setMinimumWidth(160);
    const auto button = [this](const QString &text, const char *name) {
        QPushButton *b = named(new QPushButton(text, this), name);
        // Enter in a field must neither switch the profile nor close the window.
        b->setAutoDefault(false);
        return b;
    };
    sBitBtn2 = button(QStringLiteral("Загрузить другой профиль"), "sBitBtn2");
    sBitBtn1 = button(QStringLiteral("Отменить"), "sBitBtn1");
    sBitBtn3 = button(QStringLiteral("Сохранить изменения"), "sBitBtn3");
    connect(sBitBtn2, &QPushButton::clicked, this, &TForm28::sBitBtn2Click);
    connect(sBitBtn1, &QPushButton::clicked, this, &TForm28::sBitBtn1Click);
    connect(sBitBtn3, &QPushButton::clicked, this, &TForm28::sBitBtn3Click);
}

void TForm28::setupLayout()
{
    auto *form = new QGridLayout;
    int row = 0;
    // The field spans columns 1 to 3 and the row counter moves on. Rows with two fields are placed
    // by hand below and must advance the counter themselves.
    const auto addRow = [&](const QString &text, QWidget *field) {
        form->addWidget(caption(text, field, this), row, 0);
        form->addWidget(field, row, 1, 1, 3);
        ++row;
    };
    addRow(QStringLiteral("ФИО"), sEdit1);
    addRow(QStringLiteral("Адрес"), sEdit2);
    form->addWidget(caption(QStringLiteral("Телефон"), sEdit3, this), row, 0);
    form->addWidget(sEdit3, row, 1, 1, 2);
    form->addWidget(sEdit7, row, 3);
    ++row;
    addRow(QStringLiteral("E-mail"), sEdit4);
    addRow(QStringLiteral("Хрон. болезни"), sEdit5);
    addRow(QStringLiteral("Спорт"), sEdit6);
    form->addWidget(caption(QStringLiteral("Начальный вес"), sSpinEdit1, this), row, 0);
    form->addWidget(sSpinEdit1, row, 1);
    form->addWidget(caption(QStringLiteral("Дата"), sDateEdit1, this), row, 2, Qt::AlignRight);
    form->addWidget(sDateEdit1, row, 3, Qt::AlignLeft);
    ++row;
    form->addWidget(caption(QStringLiteral("Вес сейчас"), sSpinEdit2, this), row, 0);
    form->addWidget(sSpinEdit2, row, 1);
    auto *today = new QHBoxLayout;
    today->addWidget(sDateEdit2);
    today->addWidget(sSpeedButton1);
    today->addStretch(1);
    form->addLayout(today, row, 3);
    ++row;
    form->addWidget(caption(QStringLiteral("Возраст"), sSpinEdit3, this), row, 0);
    form->addWidget(sSpinEdit3, row, 1);
    form->setColumnStretch(3, 1);

    // The photo keeps its place when there is none, so the fields do not move.
    auto *photo = named(new QFrame(this), "photoFrame");
    photo->setFrameShape(QFrame::StyledPanel);
    photo->setFixedSize(200, 260);
    auto *photoLayout = new QVBoxLayout(photo);
    photoLayout->setContentsMargins(2, 2, 2, 2);
    photoLayout->addWidget(Image1);

    auto *top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addWidget(photo, 0, Qt::AlignTop);

    auto *switchRow = new QHBoxLayout;
    switchRow->addWidget(sComboBox1, 1);
    switchRow->addWidget(sBitBtn2);
    switchRow->addSpacing(24);
    switchRow->addWidget(sBitBtn1);
    switchRow->addWidget(sBitBtn3);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(caption(QStringLiteral("Дополнительная информация"), sMemo1, this));
    layout->addWidget(sMemo1, 1);
    layout->addWidget(
        caption(QStringLiteral("Подпись печатного рациона сверху листа"), sEdit8, this));
    layout->addWidget(sEdit8);
    layout->addLayout(switchRow);
    resize(760, 600);
}

// The texts are taken as they stand, without trimming or number checks. This mirrors setFields():
// a field added to one must be added to the other, or a save would lose it.
AnketaFields TForm28::fields() const
{
    AnketaFields f;
    f.fullName = sEdit1->text();
    f.address = sEdit2->text();
    f.phone = sEdit3->text();
    f.email = sEdit4->text();
    f.illnesses = sEdit5->text();
    f.sport = sEdit6->text();
    f.phone2 = sEdit7->text();
    f.startWeight = sSpinEdit1->text();
    f.weightNow = sSpinEdit2->text();
    f.age = sSpinEdit3->text();
    f.date = dateOf(sDateEdit1);
    f.date2 = dateOf(sDateEdit2);
    f.memo = TextFile::splitLines(sMemo1->toPlainText());
    f.printTitle = sEdit8->text();
    return f;
}

void TForm28::setFields(const AnketaFields &f)
{
    sEdit1->setText(f.fullName);
    sEdit2->setText(f.address);
    sEdit3->setText(f.phone);
    sEdit4->setText(f.email);
    sEdit5->setText(f.illnesses);
    sEdit6->setText(f.sport);
    sEdit7->setText(f.phone2);
    sSpinEdit1->setText(f.startWeight);
    sSpinEdit2->setText(f.weightNow);
    sSpinEdit3->setText(f.age);
    setDateOf(sDateEdit1, f.date);
    setDateOf(sDateEdit2, f.date2);
    sMemo1->setPlainText(f.memo.join(QLatin1Char('\n')));
    sEdit8->setText(f.printTitle);
}

// The file name is appended directly, so profileDir() has to end with a slash. The path is built
// anew at each call because the open profile can change while this window lives.
QString TForm28::anketaPath() const
{
    return m_form1->profileDir() + QStringLiteral("anketa.ini");
}

void TForm28::readAnketa()
{
    // Emptying comes first, so a missing or unreadable file leaves a blank form and not the former
    // client's data.
    setFields({});
    // Another client's picture must not stay until the window is opened again.
    hidePhoto();
    AppState &state = m_form1->state();
    QString message;
    // No value means there is nothing to show. A file that could not be read is also remembered in
    // unreadFiles, which sBitBtn3Click() asks before it writes.
    const std::optional<QStringList> lines =
        state.unreadFiles.load(anketaPath(), state.codePageMode, &message);
    if (!message.isEmpty())
        DialogService::error(m_form1, message);
    if (lines)
        setFields(AnketaFile::parse(*lines));
}

void TForm28::showFirstPhoto()
{
    // Row 1 is taken as the first photo. An empty cell there means no photo, and the picture is
    // hidden.
    const QString name = m_form1->photos->StringGrid7->cell(photoColumn, 1);
    // The list comes from a file: only a plain name inside the photo folder is opened.
    const QString path = m_form1->photos->photoFolder() + name;
    if (!name.isEmpty() && isSafeFileName(name) && QFileInfo(path).isFile()) {
        Image1->load(path);
        Image1->show();
    } else {
        hidePhoto();
    }
}

void TForm28::hidePhoto()
{
    Image1->clear();
    Image1->hide();
}

void TForm28::openFromMainWindow()
{
    // Looked up at each opening, so a change in the photo list since the last one is seen.
    showFirstPhoto();
    // The start dialog's text names the open profile; its index can be left from an earlier
    // pick, and its list can hold a profile created since this one was filled.
    QComboBox *start = Program::instance()->forms().form3->sComboBox1;
    const QString text = start->currentText().trimmed();
    // MatchFixedString ignores case, so the text "home" selects the item "Home". Without a match
    // the text is only put into the edit.
    if (const int item = sComboBox1->findText(text, Qt::MatchFixedString); item >= 0)
        sComboBox1->setCurrentIndex(item);
    else
        sComboBox1->setEditText(text);
    // For a window that is already open show() changes nothing; the two calls after it bring it to
    // the front.
    show();
    raise();
    activateWindow();
}

void TForm28::sBitBtn3Click()
{
    // While no profile is wholly loaded there is no client whose data this could be.
    if (!m_form1->state().profileOpen())
        return;
    // The fields of a file that could not be read are empty, not the client's data.
    if (m_form1->state().unreadFiles.contains(anketaPath())) {
        DialogService::error(this, UnreadFiles::notSavedMessage(QStringLiteral("anketa.ini")));
        return;
    }
    // writeLines() gives an error text, empty on success. After a failure the window stays open
    // with the typed data still in it.
    if (const QString error = TextFile::writeLines(anketaPath(), AnketaFile::build(fields()));
        !error.isEmpty())
        DialogService::error(this, error);
}

void TForm28::sBitBtn1Click()
{
    close();
}

void TForm28::sSpeedButton1Click()
{
    // Changes only the field; the date reaches the file with the next save.
    sDateEdit2->setDate(Clock::today());
}

void TForm28::sBitBtn2Click()
{
    const QString name = sComboBox1->currentText();
    // This check and the next one leave before anything has changed. Once unloadProfile() has run,
    // the former profile is not brought back here, so whatever could stop the switch must be asked
    // before it.
    if (m_form1->isOpenProfile(name))
        return;
    if (!m_form1->settleUserBaseEdits())
        return;
    m_form1->saveBeforeSwitch(false);
    m_form1->unloadProfile();
    TForm3 *form3 = Program::instance()->forms().form3;
    // The index belongs to the start dialog's list, not to this window's, as the two can differ.
    // It is -1 for a name not in that list, and the name goes along as typed.
    const int item = form3->sComboBox1->findText(name.trimmed(), Qt::MatchFixedString);
    if (!m_form1->logInOther(item, name)) {
        // The old client's data must not stay open to be saved while no profile is loaded.
        close();
        return;
    }
    m_form1->days->sDateEdit1Change();
    // The log-in ran readAnketa(), which hid the picture. This window is still open, so the new
    // profile's photo has to be put in now.
    showFirstPhoto();
}
