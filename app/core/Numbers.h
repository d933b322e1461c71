#pragma once

#include <QString>

#include <optional>

/** The general text of a number: up to 15 significant digits, decimal comma, no trailing zeros. */
QString generalText(double value);

/** The general text cut (not rounded) to at most n decimals; values of 0 or below are not cut. */
QString floatToStrN(int n, double value);

/** The same cut applied to a number text, for every sign. */
QString strToStrN(const QString &text, int n);

/** The text before the first "," (the integer part, cut). */
QString antiDrob(const QString &text);

/** Rounded half to even to the given decimals, ties decided on the 15-digit decimal text. */
double roundHalfEven(double value, int decimals = 0);

/** Parses an optional sign, digits and one "," with blanks around; "." is not a decimal point. */
std::optional<double> parseNumber(const QString &text);
