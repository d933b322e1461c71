#pragma once

#include <QString>

class QWidget;
struct AppState;

/**
 * The favourites commands of the products tab and of the search results: the list keeps a
 * name once, ignoring case, and "favorit.ini" of the profile is written whole after each.
 */
namespace Favourites {

/** Adds the name when it is not listed; writes the file in either case. */
void add(QWidget *parent, AppState &state, const QString &name);
/** Removes the name when it is listed; writes the file in either case. */
void remove(QWidget *parent, AppState &state, const QString &name);

} // namespace Favourites
