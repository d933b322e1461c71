/*
 * Shows a day's score as up to three filled stars over three empty ones and offers the score sheet
 * as tooltip and clipboard text. showScore stores the sheet and the number of filled stars, then
 * lets setSwitchedOff decide what is visible; the two can be called in either order, because each
 * keeps its part in a member.
 */
#include "nutrition/DayStars.h"

#include "app/widgets/ClickLabel.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/Named.h"
#include "nutrition/core/DayScore.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPixmap>

namespace {
constexpr int starSize = 24;
constexpr int starGap = 4;
} // namespace

DayStars::DayStars(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dayStars"));
    const QPixmap empty(QStringLiteral(":/images/star_empty.png"));
    const QPixmap filled(QStringLiteral(":/images/star_filled.png"));
    // Addresses of the members, so that one loop can create the labels and store them.
    ClickLabel **emptyStars[] = {&star1, &star2, &star3};
    ClickLabel **filledStars[] = {&star4, &star5, &star6};
    const char *emptyNames[] = {"star1", "star2", "star3"};
    const char *filledNames[] = {"star4", "star5", "star6"};
    for (int i = 0; i < 3; ++i) {
        // The three places start at x = 0, 28 and 56, which makes the widget 80 wide.
        const QRect place(i * (starSize + starGap), 0, starSize, starSize);
        *emptyStars[i] = named(new ClickLabel(this), emptyNames[i]);
        *filledStars[i] = named(new ClickLabel(this), filledNames[i]);
        (*emptyStars[i])->setPixmap(empty);
        (*filledStars[i])->setPixmap(filled);
        for (ClickLabel *star : {*emptyStars[i], *filledStars[i]}) {
            star->setGeometry(place);
            // The sheet is read at the click, so the connection made here serves later scores too.
            connect(star, &ClickLabel::clicked, this, [this] { copyHint(this, m_sheet); });
        }
        (*filledStars[i])->hide();
    }
    setFixedSize(3 * starSize + 2 * starGap, starSize);
}

void DayStars::showScore(const DayScoreResult &result, ClickLabel *star7)
{
    m_sheet = result.sheet;
    m_filled = DayScore::filledStars(result.score);
    const QString hint = richHint(m_sheet);
    for (ClickLabel *star : {star1, star2, star3, star4, star5, star6})
        star->setToolTip(hint);
    if (star7) {
        star7->setToolTip(richHint(result.trainingSummary));
        star7->setProperty("hintText", result.trainingSummary);
    }
    // Applies the new star count while keeping the current switch: stars that are off stay hidden.
    setSwitchedOff(m_off);
}

void DayStars::setSwitchedOff(bool off)
{
    m_off = off;
    ClickLabel *const filled[] = {star4, star5, star6};
    ClickLabel *const empty[] = {star1, star2, star3};
    for (int i = 0; i < 3; ++i) {
        empty[i]->setVisible(!off);
        // With m_filled = 2, star4 and star5 show and star6 stays hidden.
        filled[i]->setVisible(!off && m_filled > i);
    }
}

QString DayStars::richHint(const QString &hint)
{
    // Escaping comes first and turns the breaks into text as well; only they are then turned back.
    // The other way round, the breaks would be shown as letters.
    return hint.toHtmlEscaped().replace(QStringLiteral("&lt;br&gt;"), QStringLiteral("<br>"));
}

void DayStars::copyHint(QWidget *parent, const QString &hint)
{
    QGuiApplication::clipboard()->setText(
        QString(hint).replace(QStringLiteral("<br>"), QStringLiteral("\n")));
    DialogService::information(parent,
                               QStringLiteral("Скопировано в буфер обмена (Ctrl+V для вставки)"));
}
