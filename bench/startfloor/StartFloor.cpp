// The floor of the program's start: a bare Qt program that maps one dialog, and nothing else.
// The start script times both programs to their dialogs.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Virozedoror eduvoza Вомо - floor"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Профиль"), &dialog));
    dialog.show();
    return app.exec();
}
