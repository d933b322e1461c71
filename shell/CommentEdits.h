#pragma once

#include "app/EditContext.h"

class TForm19;

/** The day comment and the statistics comment: the text popup's whole-line contexts. */
class CommentEdits
{
public:
    /** Registers the text popup's handlers and the meals tab's day-comment button. */
    static void install(TForm19 *textPopup);

    /** The day-comment button: the popup at the pointer with the day's comment, modal. */
    static void sBitBtn85Click();

    /** The shown day's comment: stored, saved and shown as the button's hint. */
    static void setDayComment(const QString &text);
    /**
     * The comment of a statistics row: line 0 of that day's file rewritten (UTF-8 with a
     * byte-order mark, the other lines kept), then the row and the shown day. False when the
     * file cannot be read or written; the error has been shown and nothing changed.
     */
    static bool setStatisticsComment(const EditContext &context, const QString &text);
};
