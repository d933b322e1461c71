/*
 * Lets the user set, change or remove the profile password held in the shared settings.
 * execForProfile prepares the edits and runs the modal loop; OK then leads to sBitBtn2Click, which
 * checks the old password, refuses when the settings file could not be read, hashes the new
 * password and saves. The dialog is accepted only after the save callback succeeds; the earlier
 * returns leave it open for another try.
 */
#include "app/TForm31.h"

#include "app/core/AppState.h"
#include "app/core/UnreadFiles.h"
#include "app/platform/PasswordHash.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/Named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>

TForm31::TForm31(QWidget *parent, AppState &state, std::function<bool()> saveSettings)
    : QDialog(parent)
    , m_state(state)
    , m_saveSettings(std::move(saveSettings))
{
    setObjectName(QStringLiteral("Form31"));
    setWindowTitle(QStringLiteral("Установить пароль"));
    Label1 = named(new QLabel(QStringLiteral("Старый пароль:"), this), "Label1");
    sEdit1 = named(new QLineEdit(this), "sEdit1");
    Label1->setBuddy(sEdit1);
    Label2 = named(new QLabel(QStringLiteral("Новый пароль:"), this), "Label2");
    sEdit2 = named(new QLineEdit(this), "sEdit2");
    Label2->setBuddy(sEdit2);
    auto *note = named(new QLabel(QStringLiteral("Будьте внимательны при выборе пароля, вы не "
                                                 "сможете\nвойти в профиль пока не введете "
                                                 "верный пароль."),
                                  this),
                       "Label3");
    note->setTextFormat(Qt::PlainText);
    sBitBtn2 = named(new QPushButton(QStringLiteral("OK"), this), "sBitBtn2");
    sBitBtn2->setDefault(true);
    sBitBtn1 = named(new QPushButton(QStringLiteral("Отмена"), this), "sBitBtn1");
    hintLabel = named(new QLabel(this), "hintLabel");
    // Stays hidden and outside the layout: the user sees the hint as a tooltip, and this label
    // only keeps its text.
    hintLabel->hide();
    connect(sBitBtn2, &QPushButton::clicked, this, &TForm31::sBitBtn2Click);
    connect(sBitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(sEdit1, 0, 1);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(sEdit2, 1, 1);
    layout->addWidget(note, 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(sBitBtn2);
    buttons->addWidget(sBitBtn1);
    layout->addLayout(buttons, 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);
}

void TForm31::execForProfile()
{
    sEdit1->clear();
    sEdit2->clear();
    hintLabel->clear();
    // Without a stored password there is nothing to compare, so the old-password edit is disabled
    // and the focus starts in the new one.
    const bool hasPassword = !m_state.settings.password.isEmpty();
    sEdit1->setEnabled(hasPassword);
    Label1->setEnabled(hasPassword);
    (hasPassword ? sEdit1 : sEdit2)->setFocus();
    exec();
}

void TForm31::sBitBtn2Click()
{
    // A reference into the shared settings, so assigning to it changes what the save callback
    // writes.
    QString &stored = m_state.settings.password;
    // An empty stored value means that the profile has no password, and the check is skipped.
    if (!stored.isEmpty() &&
        !PasswordHash::matches(stored, sEdit1->text(), PasswordHash::scrambleKey())) {
        sEdit1->setFocus();
        const QString hint = QStringLiteral("Указан не верный старый пароль!");
        hintLabel->setText(hint);
        if (isVisible())
            QToolTip::showText(sEdit1->mapToGlobal(QPoint(0, sEdit1->height())), hint, sEdit1,
                               QRect(), 5000);
        return;
    }
    // The saves leave a settings file that could not be read as it is, so the password would
    // never reach it.
    const QString profileDir = m_state.dataRoot + m_state.profileName + QLatin1Char('/');
    if (m_state.unreadFiles.contains(profileDir + QStringLiteral("settings.ini"))) {
        DialogService::error(this, UnreadFiles::notSavedMessage(QStringLiteral("settings.ini")));
        return;
    }
    const QString password = sEdit2->text();
    // Only a salted hash is stored, never the password or its reversible scramble.
    const QString hashed = PasswordHash::hash(password);
    // An empty new password removes the old one, so an empty hash counts as a failure only when
    // something was typed.
    if (!password.isEmpty() && hashed.isEmpty()) {
        DialogService::error(this, QStringLiteral("Не удалось сохранить пароль."));
        return;
    }
    // The callback takes no argument and saves the shared settings, so the new hash must be in
    // place before it runs. The old value is kept to put back if the save fails.
    const QString previous = stored;
    stored = hashed;
    if (!m_saveSettings()) {
        // Its error has been shown; the profile keeps the password it had.
        stored = previous;
        return;
    }
    DialogService::information(this, password.isEmpty()
                                         ? QStringLiteral("Пароль на вход в профиль был снят.")
                                         : QStringLiteral("Установлен новый пароль на вход в "
                                                          "профиль!"));
    accept();
}
