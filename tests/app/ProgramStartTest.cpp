#include "app/widgets/DialogService.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "shell/TForm3.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

TEST(ProgramStart, CreatesEveryFormOnceInItsOrderHidden)
{
    Harness h;
    const QStringList expected = {
        QStringLiteral("Form2"),  QStringLiteral("Form5"),  QStringLiteral("Form18"),
        QStringLiteral("Form19"), QStringLiteral("Form6"),  QStringLiteral("Form10"),
        QStringLiteral("Form14"), QStringLiteral("Form12"), QStringLiteral("Form15"),
        QStringLiteral("Form16"), QStringLiteral("Form17"), QStringLiteral("Form22"),
        QStringLiteral("Form7"),  QStringLiteral("Form24"), QStringLiteral("Form26"),
        QStringLiteral("Form28"), QStringLiteral("Form29"), QStringLiteral("Form30"),
        QStringLiteral("Form31"), QStringLiteral("Form32"), QStringLiteral("Form33"),
        QStringLiteral("Form35"), QStringLiteral("Form34"), QStringLiteral("Form3"),
        QStringLiteral("Form21")};
    QStringList created;
    for (QDialog *d : h.form1()->findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
        created << d->objectName();
        EXPECT_FALSE(d->isVisible()) << d->objectName().toStdString();
    }
    EXPECT_EQ(created, expected);
}

TEST(ProgramStart, MainWindowHasElevenTabsInOrder)
{
    Harness h;
    auto *tabs = h.form1()->findChild<QTabWidget *>(QStringLiteral("sPageControl1"));
    ASSERT_NE(tabs, nullptr);
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Профиль"), QStringLiteral("Приемы пищи"),
                                     QStringLiteral("Статистика"), QStringLiteral("Продукты"),
                                     QStringLiteral("Сжигатель"), QStringLiteral("Тренировки"),
                                     QStringLiteral("Замеры"), QStringLiteral("Фотоотчеты"),
                                     QStringLiteral("Показания"), QStringLiteral("Форум"),
                                     QStringLiteral("Информация")}));
}

TEST(ProgramStart, DialogCaptions)
{
    Harness h;
    EXPECT_EQ(h.forms().form3->windowTitle(), QStringLiteral("Virozedoror eduvoza Вомо - 4.60"));
    EXPECT_EQ(h.forms().form21->windowTitle(), QStringLiteral("Настройки"));
}

TEST(TakeOver, SavesTheOpenProfileOnlyForTheRequestValueOne)
{
    Harness h;
    const QDate day(2026, 12, 16);
    h.openProfile(QStringLiteral("Анна"), day);
    h.form1()->state().baseEdits = {QStringLiteral("Яблоко;1;1;10;55;35;;")};

    h.form1()->WMCopyData(2);
    EXPECT_FALSE(QFile::exists(h.dayFile(day)));

    h.form1()->WMCopyData(1);
    EXPECT_TRUE(QFile::exists(h.dayFile(day)));
    EXPECT_TRUE(QFile::exists(h.dataRoot() + QStringLiteral("data/redact.csv")));
    EXPECT_FALSE(QFile::exists(h.dataRoot() + QStringLiteral("data/fats.ini")))
        << "an empty list leaves its file alone";
}

TEST(TakeOver, WritesNothingWhileTheStartDialogWaits)
{
    Harness h;
    h.openProfile(QStringLiteral("Анна"), QDate(2026, 12, 16));
    h.form1()->state().noProfileLoaded = true;
    h.form1()->state().baseEdits = {QStringLiteral("Яблоко;1;1;10;55;35;;")};
    h.form1()->endSession();
    EXPECT_EQ(QDir(h.dataRoot() + QStringLiteral("Анна")).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(h.dataRoot() + QStringLiteral("data/redact.csv")));
}

TEST(TakeOver, WhatTheEndedCopyCouldNotSaveIsShownBeforeTheLogIn)
{
    const QString error =
        QStringLiteral("Не удалось записать файл /d/Анна/settings.ini: Нет места на диске");
    std::unique_ptr<Harness> h = Harness::startLater();
    h->environment().handedOverError = error;
    h->start();
    qsizetype shownBeforeLogIn = -1;
    h->form1()->showStartDialog = [&] { shownBeforeLogIn = DialogService::requests().size(); };
    DialogService::queue(DialogService::Answer::ok());
    h->form1()->show();
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Error);
    EXPECT_EQ(DialogService::requests().at(0).text,
              QStringLiteral("Предыдущая копия программы перед выходом не смогла сохранить "
                             "данные:\n") +
                  error);
    EXPECT_EQ(shownBeforeLogIn, 1);

    // Told once: a later showing of the window says nothing.
    h->form1()->hide();
    h->form1()->show();
    EXPECT_EQ(DialogService::requests().size(), 1);
    h->form1()->hide();
}
