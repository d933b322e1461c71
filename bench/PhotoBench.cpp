/*
 * Times three steps of the photo tab: decoding a large photo for the preview, resizing the tab in
 * compare mode, and showing it for a profile with a long photo list. The first two use the widgets
 * alone, with photos drawn once per process, and the compare page stands on a stub main window.
 * The third starts the whole program over a temporary profile and logs in to it. Setup stays out
 * of the measured time, and checks after the loops turn a run that did not do its work into an
 * error.
 */
#include "app/EditContext.h"
#include "app/MainActions.h"
#include "app/core/AppState.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/ProgramKey.h"
#include "app/platform/ServerEndpoints.h"
#include "fitness/PhotoImage.h"
#include "fitness/PhotoPage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

// The tab alone, without a profile: nothing it asks of the main window is reached.
struct NoMainWindow : MainActions {
    // appState() and popupContext() hand out references to these two members, so this object has
    // to outlive the page built on it.
    AppState state;
    EditContext context;
    AppState &appState() override { return state; }
    QWidget *dialogParent() override { return nullptr; }
    QString profileFolder() const override { return QString(); }
    void saveDayNow() override {}
    void saveTrainingDay() override {}
    bool saveProfileSettings() override { return false; }
    void closeEditPopups() override {}
    EditContext &popupContext() override { return context; }
};

// A camera's 12-megapixel photo: gradients and detail, so the coder has something to code.
QString writeCameraPhoto(const QString &path, const QSize &size, const QColor &tint)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, tint);
    gradient.setColorAt(1, tint.darker(300));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 3));
    // At a width of 4000 this gives 109 lines, x running from 0 to 3996, and each of them passes
    // through the centre of the image.
    for (int x = 0; x < size.width(); x += 37)
        painter.drawLine(x, 0, size.width() - x, size.height());
    // Painting has to be finished before the pixels are encoded.
    painter.end();
    image.save(path, "JPG", 90);
    return path;
}

// The first call draws and encodes both photos; the function's statics keep them for later calls,
// and the folder is removed when the process exits. The path ends in a slash, so callers append a
// bare file name.
const QString &bigPhotos()
{
    static QTemporaryDir dir;
    // Has to come after dir, because the lambda writes into that folder while this static is being
    // initialised.
    static const bool written = [] {
        writeCameraPhoto(dir.filePath(QStringLiteral("a.jpg")), {4000, 3000}, QColor(40, 120, 200));
        writeCameraPhoto(dir.filePath(QStringLiteral("b.jpg")), {4000, 3000}, QColor(200, 120, 40));
        return true;
    }();
    Q_UNUSED(written);
    static const QString path = dir.path() + QLatin1Char('/');
    return path;
}

// A 4000 x 3000 JPEG previewed in an 800 x 600 panel: decoded at the shown size and painted.
// Must stay under 60 ms.
void BM_PhotoPreviewOfA12MegapixelJpeg(benchmark::State &state)
{
    const QString path = bigPhotos() + QStringLiteral("a.jpg");
    PhotoImage image;
    image.resize(800, 600);
    image.show();
    for (auto _ : state) {
        image.load(path);
        image.decodeNow();
        benchmark::DoNotOptimize(image.decoded().width());
    }
    // The photo and the panel are both 4:3, so a photo fitted into 800 x 600 takes the full width
    // of 800.
    if (image.shown().width() != 800)
        state.SkipWithError("the photo was not shown");
}
BENCHMARK(BM_PhotoPreviewOfA12MegapixelJpeg)->Unit(benchmark::kMillisecond);

// A resize of the tab in compare mode: the two decoded photos rescaled, nothing decoded again.
// Must stay under 10 ms.
void BM_PhotoCompareResize(benchmark::State &state)
{
    NoMainWindow main;
    PhotoPage page(main);
    page.resize(1024, 700);
    page.show();
    page.comparePhotoPath = bigPhotos() + QStringLiteral("a.jpg");
    page.currentPhotoPath = bigPhotos() + QStringLiteral("b.jpg");
    page.Image7->load(page.currentPhotoPath);
    page.sBitBtn25Click();
    page.Image7->decodeNow();
    page.Image3->decodeNow();
    // Copies of a QImage share its cache key and a newly decoded image gets another, so an equal
    // key after the loop shows that the resizes reused the decoded photo.
    const qint64 decoded = page.Image7->decoded().cacheKey();
    // The page starts at 1024 x 700, so the first pass goes to 900 x 640 and later ones alternate.
    // A resize to the size already set would give the page nothing to do.
    bool wide = false;
    for (auto _ : state) {
        page.resize(wide ? 1024 : 900, wide ? 700 : 640);
        wide = !wide;
        benchmark::DoNotOptimize(page.Image3->shown().width());
    }
    if (page.Image7->decoded().cacheKey() != decoded)
        state.SkipWithError("a resize decoded the photo again");
    if (page.Image3->shown().width() != page.Image3->width())
        state.SkipWithError("the compare photo was not rescaled to its side");
}
BENCHMARK(BM_PhotoCompareResize)->Unit(benchmark::kMillisecond);

// The first showing of the tab with a list of 1,000 photos: the folder, the list, the grid and
// the preview of row 1. Must stay under 20 ms.
void BM_PhotoFirstShowingOfAThousandPhotos(benchmark::State &state)
{
    QTemporaryDir dir;
    // Points the settings at the temporary folder before anything is written, so the values below
    // do not land in the user's own settings.
    ProgramKey::setDefaultFilePath(dir.filePath(QStringLiteral("config/vomo zr.json")));
    const QString dataRoot = dir.filePath(QStringLiteral("qm/"));
    const QString folder = dataRoot + QStringLiteral("Анна/photo/");
    QDir().mkpath(folder);
    ProgramKey().writeString(QStringLiteral("userdata"), dataRoot);
    // A loopback address, so requests to the main server stay on this machine.
    ProgramKey().writeString(ServerEndpoints::baseValueName(ServerEndpoints::Server::Main),
                             QStringLiteral("https://127.0.0.1:9/"));
    // Encoded once; its bytes are then written under 1,000 names, which spares 1,000 encodings.
    // x.jpg itself gets no line in the list.
    const QString first =
        writeCameraPhoto(folder + QStringLiteral("x.jpg"), {1200, 900}, QColor(40, 160, 90));
    QFile source(first);
    source.open(QIODevice::ReadOnly);
    const QByteArray bytes = source.readAll();
    QStringList lines;
    const QDate day(2024, 1, 1);
    for (int i = 0; i < 1000; ++i) {
        // One photo a day, going back in time: "01.01.2024 1.jpg", then "31.12.2023 1.jpg".
        const QString name =
            day.addDays(-i).toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 1.jpg");
        QFile file(folder + name);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        lines << name + QStringLiteral(";комментарий к фото ") + QString::number(i) +
                     QLatin1Char(';');
    }
    TextFile::writeLines(folder + QStringLiteral("list.txt"), lines);

    Program program;
    TForm1 *form1 = program.form1();
    // With an empty handler no start dialog opens; the log-in is done below by calling the
    // handlers of form3 directly.
    form1->showStartDialog = [] {};
    TForm3 *form3 = program.forms().form3;
    form3->FormShow();
    form3->sComboBox1->setEditText(QStringLiteral("Анна"));
    form3->sButton1Click();
    form3->Timer5->stop();
    form1->show();
    form1->sPageControl1->setCurrentWidget(form1->photos);
    PhotoPage *photos = form1->photos;
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied while the clock is stopped, so each pass has to fill the grid again, as a first
        // showing does.
        ClearGrid(*photos->StringGrid7);
        state.ResumeTiming();
        photos->sTabSheet6Show();
        photos->Image7->decodeNow();
        benchmark::DoNotOptimize(photos->StringGrid7->RowCount());
    }
    // 1001 is the 1,000 lines of the list and one row more.
    if (photos->StringGrid7->RowCount() != 1001 || photos->Image7->decoded().isNull())
        state.SkipWithError("the list was not shown");
    ProgramKey::setDefaultFilePath({});
}
BENCHMARK(BM_PhotoFirstShowingOfAThousandPhotos)->Unit(benchmark::kMillisecond);

} // namespace
