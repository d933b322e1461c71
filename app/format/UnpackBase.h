#pragma once

#include <QByteArray>
#include <QStringList>

/**
 * The records of a packed built-in base: the first three bytes of the input are the separator
 * that stands before every record; each record is unscrambled with a position addend that
 * restarts at its first byte and read as Windows-1251. Empty records between two separators
 * are dropped; what follows the last separator is always the last entry, also when empty.
 * Linear in the input.
 */
QStringList unpackBase(const QByteArray &input);
