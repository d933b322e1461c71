// Plays one melody file and ends: at the end of the melody, on any error of the media backend,
// and when the program that started it dies. A crash of the backend ends only this helper.
#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QUrl>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    // The alarm must not go on after the program that raised it is gone.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() == 1)
        return 1;
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2)
        return 2;

    QMediaPlayer player;
    QAudioOutput output;
    player.setAudioOutput(&output);
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &app,
                     [] { QCoreApplication::exit(1); });
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &app,
                     [](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::EndOfMedia)
                             QCoreApplication::exit(0);
                         else if (status == QMediaPlayer::InvalidMedia)
                             QCoreApplication::exit(1);
                     });
    player.setSource(QUrl::fromLocalFile(args.at(1)));
    player.play();
    return app.exec();
}
