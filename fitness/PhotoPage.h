#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class DateEdit;
class EditContext;
class PhotoImage;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class StringGrid;
class StringGridView;
class MainActions;
class TForm19;

/** The tab "Фотоотчеты": progress photos kept in the profile, previewed and compared. */
class PhotoPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PhotoPage)

public:
    explicit PhotoPage(MainActions &main, QWidget *parent = nullptr);

    /** Registers what the text popup writes for a photo: its comment and its new name. */
    void installPopups(TForm19 *textPopup);

    /** "Добавить фото": copies a chosen picture into the profile under the photo's date. */
    void sBitBtn15Click();
    /** Fills the list once per log-in from "photo/list.txt" or the folder; previews row 1. */
    void sTabSheet6Show();
    /** Previews the current row's photo; the one shown before goes to the compare side. */
    void StringGrid7Click();
    /** The rename popup for the current row, at a screen point. */
    void StringGrid7DblClick(const QPoint &globalPos);
    /** A mouse button on a cell of the list (grid column and row). */
    void StringGrid7MouseDown(Qt::MouseButton button, int col, int row, const QPoint &globalPos);
    /** "Сохранить как", "Открыть папку" and "Удалить" of the list's menu. */
    void C4Click();
    void C2Click();
    void N53Click();
    void Image7DblClick();
    void Image3DblClick();
    /** "Экран 1/2": the compare image beside the main preview, or the main preview alone. */
    void sBitBtn25Click();
    /** Places the previews for the panel's size; run on every resize of the panel. */
    void layoutPreview();
    bool compareMode() const;
    /** A log-in: the list, the previews and the paths of the profile before are gone. */
    void forgetProfile();
    /** The open profile's photo folder, ending in "/". */
    QString photoFolder() const;

    DateEdit *sDateEdit3 = nullptr;
    QPushButton *sBitBtn15 = nullptr;
    QPushButton *sBitBtn25 = nullptr;
    StringGrid *StringGrid7 = nullptr;
    StringGridView *StringGrid7View = nullptr;
    QMenu *photoMenu = nullptr;
    QAction *N30 = nullptr; // "Добавить фото"
    QAction *C4 = nullptr;  // "Сохранить как"
    QAction *C2 = nullptr;  // "Открыть папку"
    QAction *N53 = nullptr; // "Удалить"
    QFrame *sPanel15 = nullptr;
    PhotoImage *Image7 = nullptr;
    PhotoImage *Image3 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label14 = nullptr;

    QString currentPhotoPath;
    QString comparePhotoPath;
    QString shownPhotoName;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupGrid();
    void setupMenu();
    void setupPreview();
    int contextRow(const EditContext &context) const;
    bool writeComment(const EditContext &context, const QString &text);
    bool rename(const EditContext &context, TForm19 *popup);
    /** Deletes the row's file and the row; false (shown) when the file stays. */
    bool removePhoto(int row);
    void saveAfterEdit();
    void showName(QLabel *label, const QString &name);
    bool gridMouseEvent(QEvent *event);

    // The cell pressed; its release is the click. A row pressed in column 0 is being dragged.
    QPersistentModelIndex m_pressed;
    int m_dragRow = -1;
    MainActions &m_main;
    QPointer<TForm19> m_textPopup;
};
