#pragma once

#include <QByteArray>

#include <optional>

/**
 * The two options a program answers on the terminal, before it needs a display or touches a
 * file: "--version" and "--help" as the first argument. Any other first argument is the
 * program's own (the main program's is a profile name).
 */
namespace TerminalOptions {

struct Texts {
    QByteArray version; // the line "--version" prints, without its line break
    QByteArray help;    // what "--help" prints, UTF-8, ending in a line break
};

/** The exit code when the first argument asks for one of the two; empty otherwise. */
std::optional<int> answer(int argc, char **argv, const Texts &texts);

} // namespace TerminalOptions
