#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

/** Field N (0-based) of a ";"-separated line; empty when missing or a lone blank. */
QString getparam(const QString &line, int n);

/** Field N with every blank removed; "0" when nothing (or only control characters) is left. */
QString getnum(const QString &line, int n);

/**
 * The ";" fields of one line, found in one walk, for code that reads many fields of it: each
 * read gives what getparam and getnum give. The line must outlive the object.
 */
class LineFields
{
public:
    explicit LineFields(const QString &line);
    QString param(int n) const;
    QString num(int n) const;

private:
    QStringView field(int n) const;

    QVarLengthArray<QStringView, 20> m_fields;
};

/**
 * Field N of a line split at a one-character separator (empty means ";"); a longer separator
 * never matches, so the whole line is field 0. A lone blank reads as empty.
 */
QString getparamSep(const QString &line, const QString &separator, int n);

/** User text made one line: every line break (CR LF, CR or LF) becomes a blank. */
QString toLine(const QString &text);

/**
 * User text made safe for one field of a ";"-separated line: ";" becomes "," and every line
 * break becomes a blank, so the text can never shift the fields after it.
 */
QString toField(const QString &text);

/**
 * Exactly count fields of a line: the line with one separator appended is cut at each
 * separator in turn, so fields past the last separator are empty and text after the count-th
 * field is dropped. A field of one blank stays one blank.
 */
QStringList splitToArray(const QString &line, int count, QChar separator = u';');

/** The same fields as views into the line, for code that keeps only some of them. */
QVarLengthArray<QStringView, 16> splitToViews(QStringView line, int count, QChar separator = u';');
