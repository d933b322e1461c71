#pragma once

#include <optional>

/** Answers "dorv --version" and "dorv --help"; the exit code when it answered. */
std::optional<int> dorvTerminalAnswer(int argc, char **argv);
