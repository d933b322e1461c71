// Names and server words that look like markup show as typed and load nothing.
#include "app/widgets/PlainText.h"

#include "app/core/StringGrid.h"
#include "app/widgets/DialogService.h"
#include "fitness/MeasurementsPage.h"
#include "nutrition/MealsPage.h"
#include "shell/TForm1.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QAbstractSeries>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QStringList markup = {
    QStringLiteral("<b>Сырник</b>"),
    QStringLiteral("<img src=\"file:///etc/hostname\">Творог"),
    QStringLiteral("Суп & <i>хлеб</i>"),
};

// What a tool tip or chart text shows: rich text as its document reads, plain text as it is.
QString shown(const QString &text, bool alwaysRich = false)
{
    if (!alwaysRich && !Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    // An image would be the object replacement character; nothing may be loaded for one.
    return document.toPlainText();
}

} // namespace

TEST(PlainText, EveryKindOfMessageBoxShowsItsTextAsTyped)
{
    const QList<std::pair<const char *, std::function<void(const QString &)>>> kinds = {
        {"information", [](const QString &t) { DialogService::information(nullptr, t); }},
        {"error", [](const QString &t) { DialogService::error(nullptr, t); }},
        {"OK or Cancel", [](const QString &t) { DialogService::okCancel(nullptr, t); }},
        {"Yes or No", [](const QString &t) { DialogService::yesNo(nullptr, t); }},
    };
    for (const auto &[kind, ask] : kinds) {
        for (const QString &name : markup) {
            SCOPED_TRACE(kind + (u' ' + name).toStdString());
            const QString text = QStringLiteral("Удалить \"%1\"?").arg(name);
            bool seen = false;
            QTimer::singleShot(0, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
                EXPECT_EQ(label->text(), text);
                seen = true;
                box->defaultButton()->click();
            });
            ask(text);
            EXPECT_TRUE(seen);
        }
    }
}

TEST(PlainText, HintsAndChartTextsShowAsTyped)
{
    for (const QString &text : markup + QStringList{QStringLiteral("просто текст")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(shown(plainHint(text)), text);
        EXPECT_EQ(shown(chartText(text), true), text);
    }
    // A text that does not look like markup keeps its hint as it is; lines stay lines.
    EXPECT_EQ(plainHint(QStringLiteral("5 < 6")), QStringLiteral("5 < 6"));
    const QString lines = QStringLiteral("<b>день</b>\nвторая строка");
    EXPECT_EQ(shown(plainHint(lines)), lines);
}

TEST(PlainText, TheProgramsHintsAndChartsOfUserTextUseIt)
{
    Harness h;
    h.openProfile(QStringLiteral("Анна"), QDate(2026, 12, 16));
    TForm1 *form1 = h.form1();
    form1->meals->showDayComment(markup.at(0));
    EXPECT_EQ(shown(form1->meals->sBitBtn85->toolTip()), markup.at(0));

    // A measurement name of the user's own is a series name of the chart.
    MeasurementsPage *page = form1->measurements;
    page->StringGrid6->setCell(1, 0, markup.at(1));
    page->StringGrid6->setDataRows({{QStringLiteral("01.12.2026"), QStringLiteral("72")}});
    page->loadZamerChart();
    const QList<QAbstractSeries *> series = page->zamerChart->chart()->series();
    ASSERT_FALSE(series.isEmpty());
    EXPECT_EQ(shown(series.first()->name(), true), markup.at(1));
}
