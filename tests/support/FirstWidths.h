#pragma once

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

/**
 * Column widths as a grid starts: each the design width or, where this font needs more for
 * the header or the usual content, wider; a design width of 0 or less (no room, hidden) stays.
 */
inline ::testing::AssertionResult areFirstWidths(const QList<int> &widths, const QList<int> &design)
{
    if (widths.size() != design.size())
        return ::testing::AssertionFailure() << widths.size() << " widths for " << design.size();
    QStringList wrong;
    for (int c = 0; c < widths.size(); ++c) {
        const bool ok =
            design.at(c) <= 0 ? widths.at(c) == design.at(c) : widths.at(c) >= design.at(c);
        if (!ok)
            wrong << QStringLiteral("column %1 is %2 for %3")
                         .arg(c)
                         .arg(widths.at(c))
                         .arg(design.at(c));
    }
    if (!wrong.isEmpty())
        return ::testing::AssertionFailure() << wrong.join(QStringLiteral(", ")).toStdString();
    return ::testing::AssertionSuccess();
}
