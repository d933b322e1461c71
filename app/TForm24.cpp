/*
 * Runs a step-by-step tutorial from one table that gives each page its titles and the main tab it
 * belongs to. The constructor builds all pages up front, and the buttons then move through them by
 * way of showPage. A page change passes through the notebook's currentChanged signal, so the
 * label, the back button and tabWanted follow even when the notebook is switched directly.
 */
#include "app/TForm24.h"

#include "app/core/TextFile.h"
#include "app/platform/SiteLinks.h"
#include "app/widgets/Named.h"
#include "app/widgets/ShellOpen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The title goes into the label above the pages and the page's window title; the heading stands in
// bold on the page itself.
struct Step {
    const char16_t *title;
    const char16_t *heading;
    int tab;
};

// The row order is the page order. A row beyond pageCount does not compile, but a missing one
// would be zero-filled, with null titles and tab 0, so the table and pageCount change together.
constexpr Step steps[TForm24::pageCount] = {
    {u"Шаг 1", u"Шаг 1. Заполнение профиля", 0},
    {u"Шаг 1.1", u"Шаг 1.1 Изменение лимита калорий", 0},
    {u"Шаг 2", u"Шаг 2. Приемы пищи", 1},
    {u"Шаг 2.1", u"Шаг 2.1 Приемы пищи", 1},
    {u"Шаг 2.2", u"Шаг 2.2. Приемы пищи", 1},
    {u"Шаг 3.", u"Шаг 3. Добавление новых продуктов в базу", 3},
    {u"Шаг 4.", u"Шаг 4. Сжигатель калорий", 4},
    {u"Заключение", u"Заключение", -1},
};

QWidget *stepPage(QWidget *parent, int index)
{
    const Step &step = steps[index];
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("page%1").arg(index));
    page->setWindowTitle(QString::fromUtf16(step.title));
    auto *heading = named(new QLabel(QString::fromUtf16(step.heading), page), "heading");
    heading->setTextFormat(Qt::PlainText);
    QFont font = heading->font();
    font.setPointSize(font.pointSize() + 2);
    font.setBold(true);
    heading->setFont(font);
    // Pages count from 0 and the text resources from 1: page 0 reads tutorial-1.txt and page 7
    // reads tutorial-8.txt. A text that cannot be loaded leaves the label empty.
    const QString resource = QStringLiteral(":/texts/tutorial-%1.txt").arg(index + 1);
    auto *text = named(
        new QLabel(TextFile::loadReadOnly(resource).value_or(QStringList()).join(QLatin1Char('\n')),
                   page),
        "text");
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addWidget(text, 1);
    return page;
}

} // namespace

TForm24::TForm24(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form24"));
    setWindowTitle(QStringLiteral("Обучение"));
    setModal(false);
    sLabel1 = named(new QLabel(this), "sLabel1");
    sLabel1->setTextFormat(Qt::PlainText);
    sLabel1->setForegroundRole(QPalette::PlaceholderText);
    Notebook1 = named(new QStackedWidget(this), "Notebook1");
    for (int i = 0; i < pageCount; ++i)
        Notebook1->addWidget(stepPage(Notebook1, i));
    // Connected after the pages are added: the first addWidget already changes the current index,
    // and showPage would then use sBitBtn2 before it exists.
    connect(Notebook1, &QStackedWidget::currentChanged, this, &TForm24::showPage);

    sBitBtn3 = named(new QPushButton(QStringLiteral("Видео на сайте"), this), "sBitBtn3");
    sBitBtn2 = named(new QPushButton(QStringLiteral("Назад"), this), "sBitBtn2");
    sBitBtn1 = named(new QPushButton(QStringLiteral("Следующий шаг >>"), this), "sBitBtn1");
    sBitBtn1->setDefault(true);
    connect(sBitBtn1, &QPushButton::clicked, this, &TForm24::sBitBtn1Click);
    connect(sBitBtn2, &QPushButton::clicked, this, &TForm24::sBitBtn2Click);
    connect(sBitBtn3, &QPushButton::clicked, this, &TForm24::sBitBtn3Click);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sBitBtn3);
    buttons->addStretch(1);
    buttons->addWidget(sBitBtn2);
    buttons->addWidget(sBitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sLabel1);
    layout->addWidget(Notebook1, 1);
    layout->addLayout(buttons);
    // The notebook already stands on page 0, so this call fills the label and button state
    // directly. Its tabWanted signal comes before anyone outside can connect, so no receiver gets
    // it.
    showPage(0);
    resize(440, 300);
}

int TForm24::tabOfPage(int page)
{
    return page >= 0 && page < pageCount ? steps[page].tab : -1;
}

int TForm24::page() const
{
    return Notebook1->currentIndex();
}

void TForm24::showPage(int page)
{
    // Also turns away the -1 that the notebook reports when it has no current page.
    if (page < 0 || page >= pageCount)
        return;
    // Going from page 2 to 3, the outer call only switches the notebook; the nested call finds
    // page 3 current, does the updates and emits tabWanted(1) once.
    if (page != Notebook1->currentIndex()) {
        // The page change comes back here through the notebook's signal.
        Notebook1->setCurrentIndex(page);
        return;
    }
    sLabel1->setText(QString::fromUtf16(steps[page].title));
    sBitBtn2->setEnabled(page > 0);
    // The closing page has tab -1, so the main window stays on the tab it shows.
    if (const int tab = tabOfPage(page); tab >= 0)
        Q_EMIT tabWanted(tab);
}

void TForm24::sBitBtn1Click()
{
    if (page() == pageCount - 1)
        close();
    else
        showPage(page() + 1);
}

void TForm24::sBitBtn2Click()
{
    if (page() > 0)
        showPage(page() - 1);
}

void TForm24::sBitBtn3Click()
{
    ShellOpen::open(QUrl(SiteLinks::sitePage(QStringLiteral("video"))));
}
