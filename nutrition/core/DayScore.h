#pragma once

#include <QString>

class StringGrid;

/** What the day's score is computed from. */
struct DayScoreInput {
    double kcalNorm = 0;
    double proteinNorm = 0;
    double fatNorm = 0;
    double carbsNorm = 0;
    double eatenKcal = 0;
    double eatenProtein = 0;
    double eatenFat = 0;
    double eatenCarbs = 0;
    int waterMl = 0;
    /** The training diary of the day: column 1 the exercise, columns 2 to 7 the sets. */
    const StringGrid *training = nullptr;
};

struct DayScoreResult {
    int score = 0;
    /** The score sheet, lines joined by "<br>". */
    QString sheet;
    /** The day's training summary, lines joined by "<br>". */
    QString trainingSummary;
};

/** The day score: corridors around the norms, food, training and water points. */
class DayScore
{
public:
    static DayScoreResult compute(const DayScoreInput &input);
    /** The filled stars for a score: 20, 70 and 120 points light one, two and three. */
    static int filledStars(int score);
};
