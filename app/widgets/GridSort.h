#pragma once

class QWidget;
class StringGrid;

// sortGrid for a handler the user triggered: a date that does not parse is shown as an error
// message over `parent`, and the grid keeps its rows. Returns whether the grid was sorted.
bool sortGridShowingErrors(QWidget *parent, StringGrid &grid, int col, int kind, bool flag);
