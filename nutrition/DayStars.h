#pragma once

#include <QString>
#include <QWidget>

class ClickLabel;
struct DayScoreResult;

/**
 * The three stars of the meals tab: empty ones (star1 .. star3) with the filled ones (star4 ..
 * star6) lying over them, each carrying the day's score sheet as its hint.
 */
class DayStars : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DayStars)

public:
    explicit DayStars(QWidget *parent = nullptr);

    /** Hints and filled stars of a score; star7 (the training diary's) gets the summary. */
    void showScore(const DayScoreResult &result, ClickLabel *star7);
    /** While the stars are switched off all six are hidden. */
    void setSwitchedOff(bool off);

    /** The sheet as computed, with "<br>" for its line breaks. */
    QString sheet() const { return m_sheet; }

    /** Copies a hint text to the clipboard, "<br>" turned into line breaks, and says so. */
    static void copyHint(QWidget *parent, const QString &hint);
    /** A hint text shown as rich text: everything escaped but the "<br>" breaks. */
    static QString richHint(const QString &hint);

    ClickLabel *star1 = nullptr;
    ClickLabel *star2 = nullptr;
    ClickLabel *star3 = nullptr;
    ClickLabel *star4 = nullptr;
    ClickLabel *star5 = nullptr;
    ClickLabel *star6 = nullptr;

private:
    QString m_sheet;
    int m_filled = 0;
    bool m_off = false;
};
