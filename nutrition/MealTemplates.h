#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

struct AppState;
class MainActions;
class EditContext;
class MealsPage;
class TForm19;

/**
 * The meal templates of the meals tab: the day's rows saved under a name in "template/" of
 * the template folder, added to a day, deleted and renamed (through the text popup).
 */
class MealTemplates : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MealTemplates)

public:
    MealTemplates(AppState &state, MealsPage &page, MainActions &main);

    /** The text popup renames the template named in the context. */
    void install(TForm19 *text);

    /** "Загрузить выбранный шаблон". */
    void sBitBtn71Click();
    /** "Сохранить текущие приемы пищи как новый шаблон". */
    void sBitBtn72Click();
    /** "Удалить выбранный шаблон". */
    void sBitBtn73Click();
    /** "Переименовать шаблон": the text popup, its right edge and top at the point. */
    void sBitBtn89Click(const QPoint &at);
    /** Renames the template's file and its combo item; false keeps the popup open. */
    bool rename(const EditContext &context, const QString &typed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString folder() const;
    /** The existing file of the name, found ignoring case; empty when there is none. */
    QString existingFile(const QString &name) const;
    int itemOf(const QString &name) const;

    AppState &m_state;
    MealsPage &m_page;
    MainActions &m_main;
    QPointer<TForm19> m_textPopup;
};
