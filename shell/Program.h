#pragma once

#include "shell/Forms.h"
#include "shell/StartEnvironment.h"

#include <memory>

class TForm1;

/** Builds the program's forms in their fixed order, as the start of the program does. */
class Program
{
public:
    /**
     * Builds the forms; after a stopped start only the main window exists, never shown. With
     * restAfterStartDialog only the frame and the start dialog are built: the start dialog builds
     * the rest once it has painted, or at a log-in that comes before that.
     */
    explicit Program(const StartEnvironment &environment = {});
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    /** The forms; the dialogs belong to the main window and end with it. */
    const Forms &forms() const { return m_forms; }
    TForm1 *form1() const;
    /** Builds the tabs and the other dialogs and wires them; once. */
    void completeStart();
    /**
     * Shows the main window, whose first show runs the start dialog, then the program's loop;
     * the program's exit code once it ends.
     */
    int run();

    /** The program's one instance, reachable from every form. */
    static Program *instance();

private:
    std::unique_ptr<TForm1> m_main;
    Forms m_forms;
};
