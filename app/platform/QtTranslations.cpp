/*
 * Installs Qt's Russian translator as a named child of the application, which owns it; a later
 * call finds that child and returns.
 */
#include "app/platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void QtTranslations::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->findChild<QTranslator *>(QStringLiteral("qtbase_ru")))
        return;
    auto *translator = new QTranslator(app);
    translator->setObjectName(QStringLiteral("qtbase_ru"));
    if (!translator->load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Left alive, the named child would make later calls return early with nothing loaded.
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
}
