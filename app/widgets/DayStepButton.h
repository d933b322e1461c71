#pragma once

class QPushButton;
class QWidget;

/**
 * A small "<" (step -1) or ">" (step 1) button that moves the shown day; the main window
 * connects it to the meals tab's day step.
 */
QPushButton *dayStepButton(QWidget *parent, const char *name, int step);
