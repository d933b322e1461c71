#pragma once

#include <QString>

/**
 * The tool tip of a text from the user or a server: shown as it is, as tool tips read what
 * looks like markup as rich text; a plain-looking text stays unchanged.
 */
QString plainHint(const QString &text);

/**
 * A text from the user or a file as a chart's title, series name or axis label: charts read
 * markup there, so it is escaped to show as it is.
 */
QString chartText(const QString &text);
