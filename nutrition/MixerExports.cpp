/*
 * Connects the mixer window's export buttons and menu actions to the code that builds and delivers
 * each form of the dish. The CSV and text handlers take a fresh snapshot() of the window, let
 * MixerTexts turn it into lines or text, and pass the result to a file dialog or the clipboard.
 * Printing uses the snapshot for the title only and reads the live grid, while the screenshot uses
 * it for the suggested file name.
 */
#include "nutrition/MixerExports.h"

#include "app/core/AppState.h"
#include "app/core/FileNames.h"
#include "app/core/StringGrid.h"
#include "app/platform/SiteLinks.h"
#include "app/widgets/CsvExport.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GridPrint.h"
#include "app/widgets/StringGridView.h"
#include "app/widgets/WindowPicture.h"
#include "nutrition/TForm10.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

MixerExports::MixerExports(TForm10 *mixer, const AppState &state)
    : QObject(mixer)
    , m_mixer(mixer)
    , m_state(state)
{
    // The mixer's buttons, actions, grid view and menu are dereferenced here, so the window has to
    // create them before it creates this object.
    connect(mixer->sBitBtn23, &QPushButton::clicked, this, &MixerExports::sBitBtn23Click);
    connect(mixer->sBitBtn12, &QPushButton::clicked, this, &MixerExports::sBitBtn12Click);
    connect(mixer->sBitBtn78, &QPushButton::clicked, this, &MixerExports::sBitBtn78Click);
    connect(mixer->r1, &QAction::triggered, this, &MixerExports::r1Click);
    connect(mixer->R2, &QAction::triggered, this, &MixerExports::R2Click);

    // The right button first selects the cell (the grid's own press), then opens the menu.
    StringGridView *view = mixer->sgView;
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so it is mapped through the
    // viewport; mapping through the view would shift the menu by the frame and headers.
    connect(view, &QWidget::customContextMenuRequested, this, [view, mixer](const QPoint &pos) {
        mixer->gridMenu->popup(view->viewport()->mapToGlobal(pos));
    });
}

MixerSnapshot MixerExports::snapshot() const
{
    MixerSnapshot dish;
    dish.name = m_mixer->sComboBox1->currentText();
    dish.protein = m_mixer->Edit6->text();
    dish.fat = m_mixer->Edit7->text();
    dish.carbs = m_mixer->Edit8->text();
    dish.kcal = m_mixer->Edit9->text();
    dish.gi = m_mixer->sEdit1->text();
    dish.note = m_mixer->zametka->text();
    const StringGrid &grid = *m_mixer->sg;
    dish.rows.reserve(grid.RowCount());
    // Starts at row 0, so the snapshot's row numbers equal the grid's.
    for (int r = 0; r < grid.RowCount(); ++r)
        dish.rows.append(grid.row(r));
    return dish;
}

void MixerExports::sBitBtn23Click()
{
    const MixerSnapshot dish = snapshot();
    // A dish that MixerTexts refuses ends here silently, before any file dialog opens.
    if (!MixerTexts::canExport(dish))
        return;
    CsvExport::save(m_mixer, QString(), MixerTexts::csvLines(dish), safeFileName(dish.name),
                    m_state.settings.exportEncoding);
}

void MixerExports::r1Click()
{
    QGuiApplication::clipboard()->setText(MixerTexts::plainText(snapshot()));
}

void MixerExports::R2Click()
{
    QGuiApplication::clipboard()->setText(
        MixerTexts::forumText(snapshot(), SiteLinks::url(SiteLinks::Link::Site)));
    DialogService::information(m_mixer, QStringLiteral("Микс скопирован в буфер обмена, теперь его "
                                                       "можно вставить в сообщение на форуме."));
}

void MixerExports::sBitBtn12Click()
{
    printTitledGridWithDialog(m_mixer, MixerTexts::printTitle(snapshot()), *m_mixer->sg,
                              m_mixer->sgView->font());
}

void MixerExports::sBitBtn78Click()
{
    // The path is asked first, so a cancelled dialog, which gives an empty path, costs no picture.
    const QString path = WindowPicture::askPath(m_mixer, safeFileName(snapshot().name));
    if (path.isEmpty())
        return;
    WindowPicture::publish(m_mixer, WindowPicture::withCaption(m_mixer), path,
                           WindowPicture::Format::Jpeg);
}
