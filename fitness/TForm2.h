#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

struct AppState;
class HttpClient;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;
class StringGridView;

/** What the own-activities window uses of the main window; without it, it saves nothing. */
struct UserActivitiesLinks {
    AppState *state = nullptr;
    /** The client a new activity is reported through, unread. */
    HttpClient *client = nullptr;
    /** The weight and the name typed on the profile tab. */
    std::function<QString()> profileWeight;
    std::function<QString()> profileName;
    /** Loads the activity bases again once "userburn.csv" is written. */
    std::function<void()> reloadActivities;
};

/** "Добавить новый вид деятельности": the user's own activities of "userburn.csv". */
class TForm2 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm2)

public:
    explicit TForm2(QWidget *parent = nullptr, UserActivitiesLinks links = {});

    /** The opening: one row per line of "userburn.csv" (fields 0 and 1), one empty without. */
    void fill(const QStringList &lines);

    void FormActivate();
    void sEdit1Change();
    void sEdit2KeyUp();
    void sEdit3KeyUp();
    void sButton1Click();
    /** Saves the rows to "userburn.csv" and closes; false (window kept) when it cannot write. */
    bool sButton2Click();
    /** A mouse button on a cell of the grid (grid column and row). */
    void StringGrid3MouseDown(Qt::MouseButton button, int col, int row);

    /** Every way out (Esc, the close button) asks for unsaved changes here. */
    void reject() override;

    /** The grid differs from the file. */
    bool userActivitiesModified = false;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *sEdit1 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *sEdit2 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *sEdit3 = nullptr;
    QPushButton *sButton1 = nullptr;
    StringGrid *StringGrid3 = nullptr;
    StringGridView *StringGrid3View = nullptr;
    QPushButton *sButton2 = nullptr;
    QLabel *Label5 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupGrid();
    void setupLayout();
    QString weight() const;
    UserActivitiesLinks m_links;
};
