/*
 * Shows a reminder as a window with a drawn bell, the due time and two texts, and plays a melody
 * through an exchangeable AlarmPlayer. showAlarm fills and raises the window, playMelody starts
 * the sound, and both OK and a hide made by the program end in stopMelody. followModalDialogs may
 * hide and reshow the window, and that hide stops the sound, so it has to run before playMelody.
 */
#include "app/TForm33.h"

#include "app/widgets/MediaAlarmPlayer.h"
#include "app/widgets/Named.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Side of the bell in logical pixels, and the least height of the text panel beside it.
constexpr int bellSize = 64;

// Drawn rather than shipped, so it stays sharp at any screen scale.
QPixmap bellPixmap(qreal ratio)
{
    // The pixmap holds more device pixels on a dense screen, 128 x 128 at ratio 2, while the
    // device pixel ratio lets the drawing below keep to 64 x 64 coordinates.
    QPixmap pixmap(QSize(bellSize, bellSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    const QColor outline(138, 92, 10);
    QPen sound(QColor(200, 150, 40), 2.5, Qt::SolidLine, Qt::RoundCap);
    p.setPen(sound);
    // QPainter counts angles in sixteenths of a degree: this arc starts at 110 degrees and spans
    // 80, the next starts at -70.
    p.drawArc(QRectF(4, 14, 16, 26), 110 * 16, 80 * 16);
    p.drawArc(QRectF(44, 14, 16, 26), -70 * 16, 80 * 16);

    p.setPen(QPen(outline, 1.5));
    p.setBrush(QColor(190, 140, 30));
    // The two circles are painted first, so that the body and the rim drawn later cover the parts
    // that overlap.
    p.drawEllipse(QRectF(28, 4, 8, 8));
    p.drawEllipse(QRectF(27, 48, 10, 10));

    QPainterPath body;
    body.moveTo(32, 9);
    body.cubicTo(22, 9, 19, 17, 19, 27);
    body.cubicTo(19, 36, 17, 42, 11, 47);
    body.lineTo(53, 47);
    body.cubicTo(47, 42, 45, 36, 45, 27);
    body.cubicTo(45, 17, 42, 9, 32, 9);
    body.closeSubpath();
    QLinearGradient gold(14, 0, 50, 0);
    gold.setColorAt(0.0, QColor(230, 175, 40));
    gold.setColorAt(0.35, QColor(255, 232, 140));
    gold.setColorAt(1.0, QColor(200, 140, 20));
    p.setBrush(gold);
    p.drawPath(body);
    p.drawRoundedRect(QRectF(8, 46, 48, 6), 3, 3);
    return pixmap;
}

} // namespace

TForm33::TForm33(QWidget *parent)
    : QDialog(parent)
    , m_player(std::make_unique<MediaAlarmPlayer>())
{
    setObjectName(QStringLiteral("Form33"));
    setWindowTitle(QStringLiteral("Сработал таймер - Virozedoror eduvoza Вомо"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The controls must exist before setupLayout places them.
    setupControls();
    setupLayout();
}

// Defined here because the header only forward-declares AlarmPlayer, and unique_ptr needs the
// complete type to delete it.
TForm33::~TForm33() = default;

void TForm33::setupControls()
{
    Image1 = named(new QLabel(this), "Image1");
    Image1->setPixmap(bellPixmap(devicePixelRatioF()));
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    sPanel1 = named(new QLabel(QStringLiteral("00:00"), this), "sPanel1");
    sPanel1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    sPanel1->setAlignment(Qt::AlignCenter);
    sPanel1->setMargin(4);
    sPanel1->setTextFormat(Qt::PlainText);
    QFont big = sPanel1->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 2.2);
    sPanel1->setFont(big);

    sPanel2 = named(new QFrame(this), "sPanel2");
    sPanel2->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    sPanel2->setMinimumHeight(bellSize);
    sLabel1 = named(new QLabel(sPanel2), "sLabel1");
    QFont bold = sLabel1->font();
    bold.setBold(true);
    sLabel1->setFont(bold);
    sLabel2 = named(new QLabel(sPanel2), "sLabel2");
    for (QLabel *label : {sLabel1, sLabel2}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Wrapped text needs a fixed width, or the window resizes to every new reminder.
        label->setFixedWidth(300);
        // Plain text, so a reminder that happens to contain markup is shown as it was typed.
        label->setTextFormat(Qt::PlainText);
    }

    sBitBtn1 = named(new QPushButton(QStringLiteral("ОК"), this), "sBitBtn1");
    sBitBtn1->setDefault(true);
    sBitBtn1->setMinimumWidth(90);
    connect(sBitBtn1, &QPushButton::clicked, this, &TForm33::sBitBtn1Click);
}

void TForm33::setupLayout()
{
    auto *text = new QVBoxLayout(sPanel2);
    text->setContentsMargins(10, 8, 10, 8);
    text->setSpacing(6);
    text->addWidget(sLabel1);
    text->addWidget(sLabel2);
    text->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(sBitBtn1);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->setHorizontalSpacing(14);
    layout->setVerticalSpacing(10);
    layout->addWidget(Image1, 0, 0, 2, 1);
    layout->addWidget(sPanel1, 0, 1);
    layout->addWidget(sPanel2, 1, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setRowStretch(1, 1);
    // Ties the window to its size hint: it follows the height of the wrapped texts, and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Takes ownership and destroys the former player. The other methods use the player without a null
// check, so it must not be null.
void TForm33::setPlayer(std::unique_ptr<AlarmPlayer> player)
{
    m_player = std::move(player);
}

void TForm33::playMelody(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return;
    m_player->setFileName(path);
    m_player->play();
}

// Another visible modal window would block input to this one, so the alarm becomes
// application-modal itself while there is one, and non-modal again otherwise. When the modality
// already fits, nothing is hidden and a playing melody goes on.
void TForm33::followModalDialogs()
{
    bool otherModal = false;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget != this && widget->isVisible() && widget->isModal())
            otherModal = true;
    }
    const Qt::WindowModality wanted = otherModal ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() == wanted)
        return;
    // The modality of a shown window takes effect only at its next show.
    const bool shown = isVisible();
    // This hide reaches hideEvent as well, which stops a melody that is already playing.
    if (shown)
        hide();
    setWindowModality(wanted);
    if (shown)
        show();
}

void TForm33::showAlarm(const QString &time, const QString &text, const QString &comment)
{
    sPanel1->setText(time);
    sLabel1->setText(text);
    sLabel2->setText(comment);
    if (!isVisible())
        show();
    // A minimised window still counts as visible, so the show above is skipped for it; this call
    // restores it.
    showNormal();
    raise();
    activateWindow();
    // Where the window manager keeps the focus elsewhere, the alarm at least asks for attention.
    if (!isActiveWindow())
        QApplication::alert(this);
}

// Closing hides the window, and hideEvent may then stop the melody a second time, so the player's
// stop has to tolerate a repeated call.
void TForm33::sBitBtn1Click()
{
    stopMelody();
    close();
}

void TForm33::stopMelody()
{
    // Without a file name the player has been given nothing to play, so it is left alone.
    if (!m_player->fileName().isEmpty())
        m_player->stop();
}

void TForm33::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored; the
    // window then stays where the user had moved it.
    if (event->spontaneous())
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    move(frame.topLeft());
}

void TForm33::hideEvent(QHideEvent *event)
{
    // A minimised window hides too; only a real close ends the melody.
    if (!event->spontaneous())
        stopMelody();
    QDialog::hideEvent(event);
}
