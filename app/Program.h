#pragma once

#include "app/Forms.h"

#include <QStringList>

#include <memory>

class TForm1;

/** Builds the program's forms in their fixed order, as the start of the program does. */
class Program
{
public:
    /** The first argument names the profile to log in at start. */
    explicit Program(const QStringList &arguments = {});
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    /** The forms; the dialogs belong to the main window and end with it. */
    const Forms &forms() const { return m_forms; }
    TForm1 *form1() const;

    /** The program's one instance, reachable from every form. */
    static Program *instance();

private:
    std::unique_ptr<TForm1> m_main;
    Forms m_forms;
};
