// The program as its main() builds it, logged in from the command line, whose user then steps
// the meals tab's day back and forth without pause: each reach for the date edit saves the shown
// day, each step loads the next. The interrupted-save test kills it during these saves.
#include "app/widgets/DateEdit.h"
#include "nutrition/MealsPage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTest>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dorv"));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

    StartEnvironment environment;
    environment.arguments = QCoreApplication::arguments().mid(1);
    environment.restAfterStartDialog = true;
    Program program(environment);
    TForm1 *form1 = program.form1();
    if (form1->startStopped())
        return 1;

    int step = 0;
    bool busy = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, form1, [form1, &step, &busy] {
        MealsPage *meals = form1->meals;
        // The program turns its loop inside a switch (the statistics); a person's next click
        // waits until the switch is done.
        if (busy || !form1->state().profileOpen() || !meals || !meals->isVisible())
            return;
        const QScopedValueRollback handling(busy, true);
        if (step == 0) {
            std::puts("switching");
            std::fflush(stdout);
        }
        // Where a person clicks: the window finds the control under the pointer.
        const auto click = [form1](QWidget *widget, const QPoint &at) {
            QTest::mouseClick(form1->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              widget->mapTo(form1, at));
        };
        // The date's text, a step back, the text, a step forward: between two days.
        if (step % 2 == 0) {
            click(meals->sDateEdit1, QPoint(6, meals->sDateEdit1->height() / 2));
        } else {
            QPushButton *stepButton = step % 4 == 1 ? meals->sBitBtn30 : meals->sBitBtn45;
            click(stepButton, stepButton->rect().center());
        }
        ++step;
    });
    user.start(0);
    return program.run();
}
