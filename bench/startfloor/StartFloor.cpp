// The floor of the program's start: a bare Qt program that maps a dialog over a main window of
// 11 tabs, and nothing else. The start script times both programs to their dialogs.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("floor"));
    auto *tabs = new QTabWidget(&window);
    for (int i = 0; i < 11; ++i)
        tabs->addTab(new QWidget(tabs), QStringLiteral("Вкладка %1").arg(i + 1));
    window.setCentralWidget(tabs);
    window.resize(1000, 650);
    window.show();
    QDialog dialog(&window);
    dialog.setWindowTitle(QStringLiteral("Вомо - floor"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Профиль"), &dialog));
    QTimer::singleShot(0, &dialog, &QDialog::exec);
    return app.exec();
}
