#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

/** The texts of UTF-8 literals ("Жим лёжа", "50x10") as a list: a grid row, a list's items. */
inline QStringList utf8(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list.append(QString::fromUtf8(t));
    return list;
}
