#pragma once

#include <QLatin1String>

/** Gives a widget its designer name, by which tests and readers find it. */
template <typename T> T *named(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}
