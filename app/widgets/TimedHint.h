#pragma once

class QString;
class QWidget;

/** A hint under a control for five seconds: what a button still needs before it can act. */
void showTimedHint(QWidget *at, const QString &text);
