#include "fitness/TrainingPage.h"

#include "app/core/StringGrid.h"
#include "app/widgets/ClickLabel.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/DayStars.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

TrainingPage::TrainingPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TrainingPage"));
    sPageControl2 = named(new QTabWidget(this), "sPageControl2");

    auto *programPage = new QWidget(sPageControl2);
    sComboBox7 = named(new QComboBox(programPage), "sComboBox7");
    sComboBox7->setEditable(true);
    TrenPlan = named(new StringGrid(trainingColumns, this), "TrenPlan");
    TrenPlanView = named(new StringGridView(programPage), "TrenPlanView");
    TrenPlanView->setGrid(TrenPlan);
    auto *programLayout = new QVBoxLayout(programPage);
    programLayout->addWidget(sComboBox7);
    programLayout->addWidget(TrenPlanView);

    auto *diaryPage = new QWidget(sPageControl2);
    sDateEdit8 = named(new DateEdit(diaryPage), "sDateEdit8");
    sComboBox33 = named(new QComboBox(diaryPage), "sComboBox33");
    sComboBox33->setEditable(true);
    sComboBox5 = named(new QComboBox(diaryPage), "sComboBox5");
    sComboBox5->setEditable(true);
    sComboBox5->addItem(QString());
    for (int mood = 1; mood <= 10; ++mood)
        sComboBox5->addItem(QString::number(mood));
    sTimePicker4 = named(new QTimeEdit(diaryPage), "sTimePicker4");
    sTimePicker5 = named(new QTimeEdit(diaryPage), "sTimePicker5");
    for (QTimeEdit *picker : {sTimePicker4, sTimePicker5})
        picker->setDisplayFormat(QStringLiteral("HH:mm"));
    sMemo1 = named(new QPlainTextEdit(diaryPage), "sMemo1");
    sMemo1->setPlaceholderText(QStringLiteral("Поле для заметок"));
    trenka = named(new StringGrid(trainingColumns, this), "trenka");
    trenkaView = named(new StringGridView(diaryPage), "trenkaView");
    trenkaView->setGrid(trenka);
    auto *diaryLayout = new QGridLayout(diaryPage);
    diaryLayout->addWidget(sDateEdit8, 0, 0);
    diaryLayout->addWidget(sComboBox33, 0, 1);
    diaryLayout->addWidget(sTimePicker4, 0, 2);
    diaryLayout->addWidget(sTimePicker5, 0, 3);
    diaryLayout->addWidget(sComboBox5, 0, 4);
    star7 = named(new ClickLabel(diaryPage), "star7");
    star7->setPixmap(QPixmap(QStringLiteral(":/images/star_filled.png")));
    connect(star7, &ClickLabel::clicked, this,
            [this] { DayStars::copyHint(this, star7->property("hintText").toString()); });
    diaryLayout->addWidget(star7, 0, 5);
    diaryLayout->addWidget(trenkaView, 1, 0, 1, 5);
    diaryLayout->addWidget(sMemo1, 2, 0, 1, 5);
    diaryLayout->setRowStretch(1, 1);

    sPageControl2->addTab(programPage, QStringLiteral("Программы тренировок"));
    sPageControl2->addTab(diaryPage, QStringLiteral("Дневник тренировок"));
    sPageControl2->addTab(new QWidget(sPageControl2), QStringLiteral("Статистика"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sPageControl2);
}

void TrainingPage::peresch5()
{
}

void TrainingPage::peresch6()
{
}
