#pragma once

#include <QString>
#include <QStringView>

#include <optional>

/**
 * The general text of a number: up to 15 significant digits ("%.15g"), decimal comma, no
 * trailing zeros; the machine locale never matters. A zero of either sign is "0"; values
 * below 0.0001 or of 16 and more integer digits keep the exponent form ("1e-05", "1,5e+20").
 */
QString generalText(double value);

/**
 * The general text cut (not rounded) to at most n decimals; values of 0 or below are not cut
 * for n > 0, n = 0 keeps the text before the comma for every sign. A value whose general text
 * has an exponent is cut on the same digits written without one.
 */
QString floatToStrN(int n, double value);

/**
 * The same cut applied to a number text, for every sign; a text without a comma, or whose
 * first n decimals are not digits, comes back unchanged.
 */
QString strToStrN(const QString &text, int n);

/** The text before the first "," (the integer part, cut). */
QString antiDrob(const QString &text);

/**
 * Rounded half to even to the given decimals (negative: tens, hundreds ...), ties decided on
 * the 15-digit decimal text, so 2.675 to 2 decimals is a tie and gives 2.68. Symmetric around
 * zero; a zero result is +0.
 */
double roundHalfEven(double value, int decimals = 0);

/**
 * Parses an optional sign, digits and one "," with blanks or tabs around; "." is not a decimal
 * point and there is no exponent or thousands separator. Absent when the text is not such a
 * number or no double can hold it.
 */
std::optional<double> parseNumber(QStringView text);

/** The value cut to a whole number, when an int holds that; absent otherwise (also for NaN). */
std::optional<int> truncatedInt(double value);

/**
 * Parses a whole number that fits an int: digits, with blanks around and, when allowSign is
 * set, an optional "+" or "-" before them.
 */
std::optional<int> parseInteger(QStringView text, bool allowSign = true);
