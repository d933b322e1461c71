// A stand-in for the main program in the updater's tests. Started bare, it writes
// "<name>.started" beside itself (its arguments and working folder) and ends. With "--stay" it
// runs until SIGTERM, then writes "<name>.sigterm" saying whether the folder already held a
// backup or a download, and ends.
#include "app/core/VersionMarker.h"

#include <csignal>
#include <fstream>
#include <string>

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

DORV_VERSION_MARKER("4.60.0.0");

namespace {

volatile std::sig_atomic_t terminated = 0;

void onTerm(int)
{
    terminated = 1;
}

std::string ownPath()
{
    char buffer[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

bool exists(const std::string &path)
{
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string self = ownPath();
    const std::string dir = self.substr(0, self.rfind('/') + 1);
    const std::string name = self.substr(self.rfind('/') + 1);
    if (argc > 1 && std::string(argv[1]) == "--stay") {
        struct sigaction action = {};
        action.sa_handler = onTerm;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGTERM, &action, nullptr);
        std::ofstream(dir + name + ".ready") << "ready\n";
        while (!terminated)
            ::pause();
        std::ofstream(dir + name + ".sigterm")
            << "bak=" << (exists(dir + "dorv.bak") ? "yes" : "no")
            << " temp=" << (exists(dir + "temp.exe") ? "yes" : "no") << "\n";
        return 0;
    }
    char cwd[PATH_MAX] = {};
    const char *where = ::getcwd(cwd, sizeof cwd) ? cwd : "";
    std::ofstream(dir + name + ".started") << "args=" << (argc - 1) << " cwd=" << where << "\n";
    return 0;
}
