#pragma once

class QLineEdit;
class QWidget;

/**
 * Line edits that hold any length of text. Qt cuts a text longer than 32,767 characters when it
 * is set: a longer value of a file would come back cut at the next save.
 */
class WholeText
{
public:
    static void hold(QLineEdit *edit);
    /** Every line edit below root, the editable combo boxes' and the spin boxes' ones too. */
    static void holdBelow(QWidget *root);
    /** The line edits the grids' delegates open on a cell; once a run, for every grid. */
    static void holdInCellEditors();
};
