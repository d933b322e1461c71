/*
 * Gathers guarded pointers to the program's forms, so that one form can reach another without
 * owning it. A QPointer turns null when its object is destroyed, so code tests the pointer before
 * using it. The forward declarations are enough to hold the pointers; code that calls into a form
 * includes that form's own header.
 */
#pragma once

#include <QPointer>

class TForm1;
class TForm2;
class TForm3;
class TForm5;
class TForm6;
class TForm7;
class TForm10;
class TForm12;
class TForm14;
class TForm15;
class TForm16;
class TForm17;
class TForm18;
class TForm19;
class TForm21;
class TForm22;
class TForm24;
class TForm26;
class TForm28;
class TForm29;
class TForm30;
class TForm31;
class TForm32;
class TForm33;
class TForm34;
class TForm35;

/** Every form of the program; each is created once at start and lives until the end. */
struct Forms {
    /* Null until the form is created and assigned here. */
    QPointer<TForm1> form1;
    QPointer<TForm2> form2;
    QPointer<TForm5> form5;
    QPointer<TForm18> form18;
    QPointer<TForm19> form19;
    QPointer<TForm6> form6;
    QPointer<TForm10> form10;
    QPointer<TForm14> form14;
    QPointer<TForm12> form12;
    QPointer<TForm15> form15;
    QPointer<TForm16> form16;
    QPointer<TForm17> form17;
    QPointer<TForm22> form22;
    QPointer<TForm7> form7;
    QPointer<TForm24> form24;
    QPointer<TForm26> form26;
    QPointer<TForm28> form28;
    QPointer<TForm29> form29;
    QPointer<TForm30> form30;
    QPointer<TForm31> form31;
    QPointer<TForm32> form32;
    QPointer<TForm33> form33;
    QPointer<TForm35> form35;
    QPointer<TForm34> form34;
    QPointer<TForm3> form3;
    QPointer<TForm21> form21;
};
