/*
 * Carries SIGTERM and SIGHUP over to the Qt event loop. The handler writes a byte into a socket
 * pair; the notifier on the other end reads it and emits endRequested(). The pair belongs to the
 * process, and later objects reuse it.
 */
#include "app/platform/SessionEnd.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe calls here; the event loop does the work.
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[0], &byte, 1);
}

} // namespace

SessionEnd::SessionEnd(QObject *parent)
    : QObject(parent)
{
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    m_notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // Takes one byte for each emit; an unread byte would fire the notifier again.
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[1], &byte, 1);
        Q_EMIT endRequested();
    });

    struct sigaction action {
    };
    // Installed last, so the handler finds the pair open.
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

SessionEnd::~SessionEnd()
{
    // Restores the default action, which ends the process; the pair stays open.
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
}
