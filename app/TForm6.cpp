/*
 * Shows two help pages loaded from the program's resources and may offer a tutorial once it is
 * closed. The constructor fills both tabs through textPage; OK, Esc and the title bar's close
 * button all end in done, which uses the HelpTutorial callbacks to decide on the offer and to
 * start it.
 */
#include "app/TForm6.h"

#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/Named.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// A page of the help: each line a paragraph, a line starting with "# " a heading.
QTextBrowser *textPage(QTabWidget *pages, const char *name, const QString &caption,
                       const QString &resource)
{
    auto *text = named(new QTextBrowser(pages), name);
    QTextCursor cursor(text->document());
    QTextCharFormat plain;
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    bool first = true;
    // A resource that cannot be loaded gives an empty page instead of an error.
    for (const QString &line : TextFile::loadReadOnly(resource).value_or(QStringList())) {
        // A new document already has one empty block, so blocks are added only between lines;
        // otherwise the page would begin with a blank paragraph.
        if (!first)
            cursor.insertBlock();
        first = false;
        const bool isHeading = line.startsWith(QStringLiteral("# "));
        // The two marker characters are dropped: "# Title" becomes a bold "Title".
        cursor.insertText(isHeading ? line.mid(2) : line, isHeading ? heading : plain);
    }
    text->moveCursor(QTextCursor::Start);
    pages->addTab(text, caption);
    return text;
}

} // namespace

TForm6::TForm6(QWidget *parent, HelpTutorial tutorial)
    : QDialog(parent)
    , m_tutorial(std::move(tutorial))
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Справка"));
    setModal(true);
    sPageControl1 = named(new QTabWidget(this), "sPageControl1");
    sMemo1 = textPage(sPageControl1, "sMemo1", QStringLiteral("Описание"),
                      QStringLiteral(":/texts/help-description.txt"));
    sMemo2 = textPage(sPageControl1, "sMemo2", QStringLiteral("Краткое руководство"),
                      QStringLiteral(":/texts/help-guide.txt"));
    // "ОК" in Cyrillic letters.
    sBitBtn1 = named(new QPushButton(QStringLiteral("ОК"), this), "sBitBtn1");
    sBitBtn1->setDefault(true);
    connect(sBitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(sBitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sPageControl1, 1);
    layout->addLayout(buttons);
    resize(640, 560);
}

void TForm6::done(int result)
{
    // The window closes first, so the question below appears over the parent.
    QDialog::done(result);
    // Without a dayRecorded callback nothing is offered. start is called unchecked, so a caller
    // that supplies dayRecorded must supply start too.
    if (!m_tutorial.dayRecorded || m_tutorial.dayRecorded())
        return;
    if (DialogService::yesNo(parentWidget(), QStringLiteral("Хотите пройти обучение?")))
        m_tutorial.start();
}
