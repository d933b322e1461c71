/*
 * Hands the updater's version line and help text to TerminalOptions::answer and passes its result
 * on. An exit code makes main return before any window or QApplication exists; an empty result
 * lets the updater start.
 */
#include "updater/TerminalHelp.h"

#include "app/core/TerminalOptions.h"

std::optional<int> updater::terminalAnswer(int argc, char **argv)
{
    const TerminalOptions::Texts texts{
        "update_dorv 1.9",
        "Использование: update_dorv\n"
        "Заменяет dorv в своей папке новейшей версией с сервера производителя и\n"
        "запускает её. Обычно её запускает сама программа dorv.\n"
        "\n"
        "  --help       показать эту справку и выйти\n"
        "  --version    показать версию программы и выйти\n"
        "\n"
        "Подробнее: man update_dorv\n"};
    return TerminalOptions::answer(argc, argv, texts);
}
