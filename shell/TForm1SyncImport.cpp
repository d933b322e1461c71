/*
 * Brings a sync XML document into the open profile: the document is parsed as a whole first, then
 * its parts are applied in a fixed order. Profile values, meal times and products go through the
 * windows that hold them, and the remaining files are written last with the paths, lists and
 * callbacks gathered in one Targets object. A step that fails ends the import with false; the
 * steps before it are not rolled back here.
 */
#include "shell/TForm1.h"

#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/TForm32.h"
#include "online/TForm18.h"
#include "online/TForm34.h"
#include "online/core/SyncXmlImport.h"
#include "shell/Forms.h"
#include "shell/Program.h"
#include "shell/SyncProfileAdapter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QProgressBar>

bool TForm1::parseSyncXML(const QString &path)
{
    // A file that cannot be opened leaves this array empty, so it goes through the same check as
    // any other content.
    QByteArray bytes;
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // Checked whole before anything changes.
    const std::optional<SyncXmlImport::Document> document = SyncXmlImport::read(bytes);
    if (!document) {
        DialogService::information(this, SyncXmlImport::refusedMessage());
        return false;
    }
    const Forms &forms = Program::instance()->forms();

    SyncProfileAdapter(*this).write(document->profile);

    // Without meal times in the document, or without form32, the current times stay as they are.
    if (document->mealTimes) {
        if (TForm32 *form32 = forms.form32) {
            const std::array<QString, 6> &times = *document->mealTimes;
            form32->setTimes(QStringList(times.cbegin(), times.cend()));
            // The window reads its file over the pickers when it shows: the file follows now.
            if (const QString error = TextFile::writeLines(
                    profileDir() + QStringLiteral("times.ini"), form32->times());
                !error.isEmpty()) {
                DialogService::error(this, error);
                return false;
            }
        }
    }

    // Stays empty when the document has no products. The list is used twice below: for writing the
    // files and for the recipe names.
    QList<SyncXmlImport::Dish> dishes;
    if (document->hasProducts) {
        dishes = SyncXmlImport::mergeProducts(*document, *products->StringGrid4);
        if (!products->sBitBtn6Click())
            return false;
    }

    // Has to come before the targets are filled, since they take the value of templateDir.
    if (m_state.templateDir.isEmpty())
        loadTemplate();
    QProgressBar *bar = forms.form34 ? forms.form34->sProgressBar1 : nullptr;
    SyncXmlImport::Targets targets;
    targets.dataRoot = m_state.dataRoot;
    targets.profileDir = profileDir();
    targets.templateDir = m_state.templateDir;
    targets.skipEmptyDays = !forms.form18 || forms.form18->sCheckBox2->isChecked();
    targets.codePageMode = m_state.codePageMode;
    // The pointers lead into m_state, so a change made through them is in the window's state at
    // once, even if the import fails later.
    targets.unreadFiles = &m_state.unreadFiles;
    targets.tell = [this](const QString &message) { DialogService::error(this, message); };
    targets.measureList = &m_state.measureList;
    targets.userActivities = &m_state.userActivities;
    targets.templateWritten = [] { QCoreApplication::processEvents(); };
    targets.daysListed = [bar](int count) {
        // A range of 0 to 0 would turn the bar into a busy indicator, so an empty day list leaves
        // it alone.
        if (!bar || count <= 0)
            return;
        bar->setRange(0, count);
        bar->setValue(0);
    };
    targets.dayHandled = [bar] {
        // QProgressBar ignores values above its maximum; with three days, a fourth call stays at
        // 3.
        if (bar)
            bar->setValue(qMin(bar->value() + 1, bar->maximum()));
    };
    if (const QString error = SyncXmlImport::writeFiles(*document, dishes, targets);
        !error.isEmpty()) {
        DialogService::error(this, error);
        return false;
    }
    if (!document->hasRecipes)
        return true;
    for (const SyncXmlImport::Dish &dish : std::as_const(dishes)) {
        // Names differing only in case count as one recipe: with "Soup" listed, "soup" is not
        // added.
        if (!m_state.recipeNames.contains(dish.fileName, Qt::CaseInsensitive))
            m_state.recipeNames.append(dish.fileName);
    }
    return true;
}
