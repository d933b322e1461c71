#pragma once

#include <QString>

/** A number text for the sync document: every "," becomes ".". */
QString commaToPoint(QString text);
/** A number text from the sync document: every "." becomes ",". */
QString pointToComma(QString text);
/**
 * The text without double quotes, backticks and the characters * / : < > ? \ | (those a
 * Windows file name cannot hold).
 */
QString removeSpecial(const QString &text);
/**
 * The text without the characters XML 1.0 cannot hold: controls other than tab, LF and CR,
 * lone surrogates, U+FFFE and U+FFFF.
 */
QString xmlSafeText(const QString &text);
