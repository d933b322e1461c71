#include "app/widgets/StandardIcons.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

QIcon standardIcon(const QWidget *widget, QStyle::StandardPixmap which)
{
    static QHash<int, QIcon> made;
    static QPointer<QStyle> madeBy;
    QStyle *appStyle = QApplication::style();
    if (madeBy != appStyle) {
        // A new application or a new style: the icons are made afresh, and dropped with the
        // application so that no picture outlives it.
        if (madeBy.isNull())
            QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
                made.clear();
                madeBy = nullptr;
            });
        made.clear();
        madeBy = appStyle;
    }
    auto it = made.find(which);
    if (it == made.end())
        it = made.insert(which, widget->style()->standardIcon(which));
    return *it;
}
