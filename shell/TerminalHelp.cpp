/*
 * Gives the terminal options their texts, the version line and the Russian help, and lets
 * TerminalOptions::answer match them against the arguments. A returned value becomes main's exit
 * code; an empty one lets the start go on.
 */
#include "shell/TerminalHelp.h"

#include "app/core/ProgramVersion.h"
#include "app/core/TerminalOptions.h"

std::optional<int> dorvTerminalAnswer(int argc, char **argv)
{
    const TerminalOptions::Texts texts{
        "dorv " + programVersion().toUtf8(),
        "Использование: dorv [ПРОФИЛЬ]\n"
        "Дневник питания, физической активности и состояния тела.\n"
        "\n"
        "  ПРОФИЛЬ      войти в этот профиль сразу после запуска\n"
        "  --help       показать эту справку и выйти\n"
        "  --version    показать версию программы и выйти\n"
        "\n"
        "Данные хранятся в ~/.local/share/Vomo-Soft/qm/; программа, установленная вне\n"
        "/usr и /opt в папку с правом записи, хранит их рядом с собой, в qm/.\n"
        "Подробнее: man dorv\n"};
    return TerminalOptions::answer(argc, argv, texts);
}
