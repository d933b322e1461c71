#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class QTimer;

/**
 * A photo fitted into the widget with its aspect ratio kept. The file is decoded at the shown
 * size when it is first painted, and a resize only rescales the decoded picture; a file that is
 * no picture shows nothing.
 */
class PhotoImage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PhotoImage)

public:
    explicit PhotoImage(QWidget *parent = nullptr);

    /** Shows the file at path from its next paint on. */
    void load(const QString &path);
    void clear();
    /** The file shown, empty when none. */
    QString path() const { return m_path; }
    /** Decodes a file that waits for its first paint now. */
    void decodeNow();
    /** The picture as decoded, and as drawn at the present size; null for none. */
    const QImage &decoded() const { return m_decoded; }
    const QImage &shown() const { return m_shown; }

Q_SIGNALS:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QSize box() const;
    void decode();
    void rescale();

    QString m_path;
    bool m_pending = false;
    QSize m_fileSize; // upright
    QImage m_decoded;
    QImage m_shown;
    // A widget grown past the decoded picture decodes it again once the resizing stops.
    QTimer *m_sharpen = nullptr;
};
