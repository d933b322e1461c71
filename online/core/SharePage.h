#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct AppState;
class StringGrid;

/**
 * The share pages: HTML fragments that the main server embeds in its own page and style sheet.
 * A page is a few lines: the opening "contentall" element, the whole report on one line, the
 * water bar of the ration when water was drunk, and the closing element. Every text taken from
 * the data is escaped; the markup is fixed.
 */
namespace SharePage {

/**
 * The ration page of the meal grid (header, food, subtotal and day-total rows): the date, the
 * protein, fat, carbohydrate and energy bars and the table, then the water bar. The four
 * percents of state are capped to 100 as the bars show them; waterLimit is the water limit
 * edit's text (a whole number is the norm, else 1500).
 */
QStringList rationLines(const StringGrid &meals, AppState &state, const QString &date,
                        const QString &waterLimit);

/** The training program page: the program grid's table alone. */
QStringList programLines(const StringGrid &program, bool commentsOff);
/** The training day page: the date above the diary grid's table. */
QStringList diaryLines(const StringGrid &diary, bool commentsOff, const QString &date);

/** The file of a page: UTF-8 without a byte-order mark, CR LF after every line. */
QByteArray bytes(const QStringList &lines);

} // namespace SharePage
