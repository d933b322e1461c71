#pragma once

#include "app/core/AppState.h"
#include "shell/Forms.h"
#include "shell/TForm1.h"
#include "tests/support/Harness.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

/**
 * The test of one of the program's dialogs, built with the whole program: profile "Анна" logged in
 * on 7 March 2024, the clock at 12:00.
 */
template <typename Dialog, QPointer<Dialog> Forms::*form>
class DialogFixture : public ::testing::Test
{
protected:
    void SetUp() override { h.openProfile(QStringLiteral("Анна"), day); }

    Dialog *dialog() const { return h.forms().*form; }
    TForm1 *form1() const { return h.form1(); }
    AppState &state() const { return h.form1()->state(); }
    /** A file of the data folder. */
    QString file(const QString &relative) const { return h.dataRoot() + relative; }

    /** Opens the modal dialog through open and runs body in it; a failed check leaves no dialog
     *  waiting. */
    void whileShown(const std::function<void()> &open, const std::function<void()> &body)
    {
        bool ran = false;
        QTimer::singleShot(0, dialog(), [&] {
            ran = true;
            EXPECT_TRUE(dialog()->isModal());
            body();
            if (dialog()->isVisible())
                dialog()->reject();
        });
        open();
        EXPECT_TRUE(ran);
    }

    static inline const QDate day{2024, 3, 7};
    Harness h;
};
