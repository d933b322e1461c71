#pragma once

#include <QString>

struct DayContent;
class StringGrid;

/** What the save of the day writes, handed in by the pages that show it. */
struct DayParts {
    const StringGrid *meals = nullptr;
    QString weight;
    const StringGrid *activities = nullptr;
    const StringGrid *water = nullptr;
    const StringGrid *readings = nullptr;
};

/**
 * A page or form that shows part of the shown day. The main window runs these in a fixed order
 * for the day's reset, load and save, and knows nothing of the controls behind them.
 */
class DayPart
{
public:
    virtual ~DayPart() = default;

    /** Empties its part before another day is shown. */
    virtual void resetDay() = 0;
    /** Shows its part of the parsed day file. */
    virtual void takeDay(const DayContent &day) = 0;
    /** Recounts what it shows once the whole day is in. */
    virtual void dayLoaded() = 0;
    /** Hands over what the day file keeps of its part. */
    virtual void giveDay(DayParts &parts) = 0;
};
