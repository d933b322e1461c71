/*
 * Builds the about dialog once and refills its title and both address fields on every execAbout
 * call, so one instance can be shown again and again. The two read-only edits are also the data
 * source of the buttons: the site and mail handlers take their target from the edit text, not from
 * SiteLinks. That is why execAbout has to run before either handler has an address to open. The
 * close button ends the modal loop through accept.
 */
#include "app/TForm12.h"

#include "app/core/ProgramVersion.h"
#include "app/pictures/ProgramIcon.h"
#include "app/platform/SiteLinks.h"
#include "app/widgets/Named.h"
#include "app/widgets/ShellOpen.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TForm12::TForm12(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("О программе"));
    setModal(true);

    auto *picture = new QLabel(this);
    picture->setPixmap(ProgramIcon::icon().pixmap(64, 64));
    label19 = named(new QLabel(this), "label19");
    label19->setTextFormat(Qt::PlainText);
    QFont title = label19->font();
    // The size is derived from the label's own font, so the title keeps its distance from the
    // normal text: a 9 point font gives a 13 point title.
    title.setPointSize(title.pointSize() + 4);
    title.setBold(true);
    label19->setFont(title);
    auto *about =
        new QLabel(QStringLiteral("Дневник питания, активности и состояния тела: продукты и вода, "
                                  "тренировки, замеры и показания, нормы и статистика."),
                   this);
    about->setWordWrap(true);

    sEdit1 = named(new QLineEdit(this), "sEdit1");
    sEdit2 = named(new QLineEdit(this), "sEdit2");
    for (QLineEdit *field : {sEdit1, sEdit2})
        field->setReadOnly(true);

    sBitBtn1 = named(new QPushButton(QStringLiteral("Открыть сайт"), this), "sBitBtn1");
    // Nothing in this class enables the button again; that is left to the code that owns the
    // dialog, through the public pointer.
    sBitBtn1->setEnabled(false);
    sBitBtn2 = named(new QPushButton(QStringLiteral("Написать письмо"), this), "sBitBtn2");
    sBitBtn3 = named(new QPushButton(QStringLiteral("Закрыть"), this), "sBitBtn3");
    sBitBtn3->setDefault(true);
    connect(sBitBtn1, &QPushButton::clicked, this, &TForm12::sBitBtn1Click);
    connect(sBitBtn2, &QPushButton::clicked, this, &TForm12::sBitBtn2Click);
    connect(sBitBtn3, &QPushButton::clicked, this, &QDialog::accept);

    auto *heading = new QVBoxLayout;
    heading->addWidget(label19);
    heading->addWidget(about);
    auto *top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(heading, 1);
    auto *addresses = new QFormLayout;
    addresses->addRow(QStringLiteral("Почта:"), sEdit1);
    addresses->addRow(QStringLiteral("Сайт:"), sEdit2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sBitBtn1);
    buttons->addWidget(sBitBtn2);
    buttons->addStretch(1);
    buttons->addWidget(sBitBtn3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(addresses);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(460, 240);
}

void TForm12::execAbout()
{
    label19->setText(QStringLiteral("Virozedoror eduvoza Вомо ") + programVersion());
    sEdit1->setText(SiteLinks::contactMail());
    sEdit2->setText(SiteLinks::url(SiteLinks::Link::Site));
    // The focus stays where the last showing left it, so it is put back on the close button each
    // time.
    sBitBtn3->setFocus();
    exec();
}

void TForm12::sBitBtn1Click()
{
    ShellOpen::open(QUrl(sEdit2->text()));
}

void TForm12::sBitBtn2Click()
{
    // The address follows the scheme unchanged; an empty edit gives a bare "mailto:" without a
    // recipient.
    ShellOpen::open(QUrl(QStringLiteral("mailto:") + sEdit1->text()));
}
