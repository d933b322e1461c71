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
