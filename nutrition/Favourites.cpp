/*
 * Adds names to and removes them from the favourites list in the application state and writes the
 * list to the profile's file after each accepted call. Both operations first ask refused, so a
 * list whose file could not be read is changed neither in memory nor on disk.
 */
#include "nutrition/Favourites.h"

#include "app/core/AppState.h"
#include "app/widgets/DialogService.h"
#include "nutrition/core/NameListFile.h"

namespace {

// Ignores case, so adding "apple" beside "Apple" makes no second entry, and either spelling
// removes it.
qsizetype indexOf(const QStringList &names, const QString &name)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString filePath(const AppState &state)
{
    return state.dataRoot + state.profileName + QStringLiteral("/favorit.ini");
}

// The list shown for a file that could not be read is not the file's: it must not replace it.
bool refused(QWidget *parent, const AppState &state)
{
    if (!state.unreadFiles.contains(filePath(state)))
        return false;
    DialogService::error(parent, UnreadFiles::notSavedMessage(QStringLiteral("favorit.ini")));
    return true;
}

void save(QWidget *parent, const AppState &state)
{
    // Without a profile there is no folder to write to; the change then lives in the state alone.
    if (state.profileName.isEmpty())
        return;
    const QString error = NameListFile::save(filePath(state), state.favourites);
    if (!error.isEmpty())
        DialogService::error(parent, error);
}

} // namespace

void Favourites::add(QWidget *parent, AppState &state, const QString &name)
{
    // An empty name is dropped before refused is asked, so it brings up no error message.
    if (name.isEmpty() || refused(parent, state))
        return;
    if (indexOf(state.favourites, name) < 0)
        state.favourites.append(name);
    save(parent, state);
}

void Favourites::remove(QWidget *parent, AppState &state, const QString &name)
{
    if (name.isEmpty() || refused(parent, state))
        return;
    const qsizetype at = indexOf(state.favourites, name);
    if (at >= 0)
        state.favourites.removeAt(at);
    save(parent, state);
}
