#pragma once

#include <QDialog>

#include <memory>

class AlarmPlayer;
class QFrame;
class QLabel;
class QPushButton;

/** The alarm window shown on top of everything when a reminder comes due. */
class TForm33 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm33)

public:
    explicit TForm33(QWidget *parent = nullptr);
    ~TForm33() override;

    /** Replaces the melody player (tests and machines without sound). */
    void setPlayer(std::unique_ptr<AlarmPlayer> player);
    AlarmPlayer *mediaPlayer() const { return m_player.get(); }

    /** Plays the melody file; a file that does not exist leaves the alarm silent. */
    void playMelody(const QString &path);
    /**
     * Before an alarm: answerable over a modal dialog that is open (application-modal while
     * one is), so it may be hidden and shown again here.
     */
    void followModalDialogs();
    /** Fills the alarm and brings it to the front, shown when it was hidden. */
    void showAlarm(const QString &time, const QString &text, const QString &comment);
    /** OK: stops the melody and closes the window. */
    void sBitBtn1Click();

    QLabel *Image1 = nullptr;
    QLabel *sPanel1 = nullptr; // the due time
    QFrame *sPanel2 = nullptr;
    QLabel *sLabel1 = nullptr; // the reminder text or product name
    QLabel *sLabel2 = nullptr; // the comment
    QPushButton *sBitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setupControls();
    void setupLayout();
    void stopMelody();

    std::unique_ptr<AlarmPlayer> m_player;
};
