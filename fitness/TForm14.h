#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

struct AppState;
class HttpClient;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;
class StringGridView;

/** What the own-exercises window uses of the main window; without it, it saves nothing. */
struct UserExercisesLinks {
    AppState *state = nullptr;
    /** The client a new exercise is reported through, unread. */
    HttpClient *client = nullptr;
    /** Loads the exercise base and its lists again once the window closes. */
    std::function<void()> reloadExercises;
};

/** "Добавить упражнение в базу": the user's own exercises of "userex2.csv". */
class TForm14 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm14)

public:
    static constexpr int deleteColumn = 5;

    explicit TForm14(QWidget *parent = nullptr, UserExercisesLinks links = {});

    /** The loading of the base: one row per line of "userex2.csv", fields 0 to 4. */
    void fill(const QStringList &userLines);

    void sSpeedButton1Click();
    void sSpeedButton3Click();
    void sSpeedButton2Click();
    /** A mouse button on a cell of StringGrid5 (grid column and row). */
    void StringGrid5MouseDown(Qt::MouseButton button, int col, int row);

    /** The text of the last hint shown (tests). */
    QString lastHint() const { return m_lastHint; }
    QWidget *lastHintAt() const { return m_lastHintAt; }

    bool userExercisesModified = false;

    QLineEdit *sEdit1 = nullptr;
    QComboBox *sComboBox1 = nullptr;
    QComboBox *sComboBox2 = nullptr;
    QComboBox *sComboBox3 = nullptr;
    QComboBox *sComboBox4 = nullptr;
    QComboBox *sComboBox5 = nullptr;
    QComboBox *sComboBox6 = nullptr;
    QLineEdit *sEdit12 = nullptr;
    QPushButton *sSpeedButton1 = nullptr;
    QLineEdit *sEdit13 = nullptr;
    QLineEdit *sEdit2 = nullptr;
    QPushButton *sSpeedButton3 = nullptr; // "Добавить"
    QPushButton *sSpeedButton2 = nullptr; // "Сохранить изменения"
    StringGrid *StringGrid5 = nullptr;
    StringGridView *StringGrid5View = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showHint(QWidget *at, const QString &text);
    void report(const QString &line);
    bool degreeKey(QObject *watched, QEvent *event);

    UserExercisesLinks m_links;
    QString m_lastHint;
    QWidget *m_lastHintAt = nullptr;
};
