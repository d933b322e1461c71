#pragma once

#include <optional>

namespace updater {

/** Answers "update_dorv --version" and "update_dorv --help"; the exit code when it answered. */
std::optional<int> terminalAnswer(int argc, char **argv);

} // namespace updater
