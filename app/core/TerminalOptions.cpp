#include "app/core/TerminalOptions.h"

#include <cstdio>
#include <cstring>

std::optional<int> TerminalOptions::answer(int argc, char **argv, const Texts &texts)
{
    if (argc < 2)
        return std::nullopt;
    QByteArray text;
    if (std::strcmp(argv[1], "--version") == 0)
        text = texts.version + '\n';
    else if (std::strcmp(argv[1], "--help") == 0)
        text = texts.help;
    else
        return std::nullopt;
    // A script that reads the answer must see a full disk or a closed output as a failure.
    const auto size = static_cast<size_t>(text.size());
    const bool written =
        std::fwrite(text.constData(), 1, size, stdout) == size && std::fflush(stdout) == 0;
    return written ? 0 : 1;
}
