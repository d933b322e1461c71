#pragma once

#include <QString>

/**
 * The Latin form of a profile name for server file names and backup names: lower-cased, then
 * each Cyrillic letter by its Latin letters ("ь" and "ъ" drop out); other characters stay.
 */
QString translit(const QString &text);
