// The frame around the tabs: the tray, the skins, the screenshot, the tutorial's place and Esc.
#include "shell/TForm1.h"

#include "app/TForm24.h"
#include "app/core/FileNames.h"
#include "app/core/TextFile.h"
#include "app/pictures/ProgramIcon.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/Named.h"
#include "app/widgets/SkinManager.h"
#include "app/widgets/TrayIcon.h"
#include "app/widgets/WindowPicture.h"
#include "fitness/BurnerPage.h"
#include "fitness/TrainingPage.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "nutrition/TForm10.h"
#include "nutrition/TForm32.h"
#include "shell/ProfilePage.h"
#include "shell/Program.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The skin of the Windows program's own look, in use until another is chosen.
const QString builtInSkin = QStringLiteral("Beijing Ext (internal)");

enum Tab {
    Profile,
    Meals,
    Statistics,
    Products,
    Burner,
    Training,
    Measurements,
    Photos,
    Readings,
    Forum
};

} // namespace

// ---- Tray ------------------------------------------------------------------------------------

void TForm1::setupTray()
{
    N1 = named(new QAction(QStringLiteral("Закрыть"), this), "N1");
    connect(N1, &QAction::triggered, this, &TForm1::N1Click);
    m_trayMenu = new QMenu(this);
    m_trayMenu->addAction(N1);
    setTrayIcon(TrayIcon::system(ProgramIcon::icon(), QStringLiteral("Virozedoror eduvoza Вомо")));
}

void TForm1::setTrayIcon(std::unique_ptr<TrayIcon> icon)
{
    delete TrayIcon1;
    TrayIcon1 = icon.release();
    TrayIcon1->setParent(this);
    TrayIcon1->setContextMenu(m_trayMenu);
    connect(TrayIcon1, &TrayIcon::clicked, this, &TForm1::TrayIcon1Click);
}

void TForm1::minimiseToTray()
{
    if (!isMinimized() || !m_state.settings.tray1 || !TrayIcon1->available())
        return;
    // Hidden once the state change is through: the window manager may still be minimising it.
    QTimer::singleShot(0, this, [this] {
        if (!isMinimized() || !isVisible())
            return;
        hide();
        // A hidden window takes its state at the next show: normal or maximised, as it was.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        TrayIcon1->setVisible(true);
    });
}

void TForm1::TrayIcon1Click()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    TrayIcon1->setVisible(false);
}

void TForm1::N1Click()
{
    TrayIcon1->setVisible(false);
    // Closing a window in the tray would not end the program by itself.
    if (close()) {
        QCoreApplication::exit(0);
        return;
    }
    // The close was refused (shown): the window must not stay out of reach.
    TrayIcon1Click();
}

// ---- Skins -----------------------------------------------------------------------------------

void TForm1::listSkins()
{
    m_skinInUse = builtInSkin;
    const QDir skins(m_state.programDir + QStringLiteral("skins"));
    const QStringList files =
        skins.entryList({QStringLiteral("*.qss")}, QDir::Files | QDir::Readable, QDir::Name);
    for (QString name : files) {
        name.chop(4);
        m_skinNames.append(name);
    }
}

void TForm1::setupSkins()
{
    QComboBox *skins = profile->sComboBox2;
    {
        const QSignalBlocker blocker(skins);
        skins->addItems(m_skinNames);
        // Listing chooses nothing: the text stays empty until a skin is stored or picked.
        skins->setCurrentIndex(-1);
        if (m_startSkin)
            skins->setEditText(*m_startSkin);
    }
    connect(skins, &QComboBox::activated, this, &TForm1::sComboBox2Change);
    connect(skins->lineEdit(), &QLineEdit::textEdited, this, &TForm1::sComboBox2Change);
}

void TForm1::showStartSkin(const std::optional<QString> &stored)
{
    m_startSkin = stored;
    // The list is enabled at start: only a profile's settings turn it off.
    useSkin(stored.value_or(QString()));
}

void TForm1::sComboBox2Change()
{
    const QComboBox *skins = profile->sComboBox2;
    if (!skins->isEnabled())
        return;
    useSkin(skins->currentText());
}

void TForm1::useSkin(const QString &name)
{
    if (name.isEmpty())
        SkinManager::setActive(true);
    if (name == m_skinInUse)
        return;
    if (const QString error = ProgramKey().writeString(QStringLiteral("skin"), name);
        !error.isEmpty())
        qWarning("%s", qPrintable(error));
    // Only a listed name is a file of the skins folder; a Windows skin's name stays a name.
    if (!m_skinNames.contains(name))
        return;
    const QString file =
        m_state.programDir + QStringLiteral("skins/") + name + QStringLiteral(".qss");
    if (!QFileInfo::exists(file))
        return;
    const std::optional<QStringList> sheet = TextFile::loadReadOnly(file, m_state.codePageMode);
    if (!sheet)
        return;
    SkinManager::setSkinSheet(sheet->join(QLatin1Char('\n')));
    m_skinInUse = name;
}

// ---- Screenshot ------------------------------------------------------------------------------

QString TForm1::screenshotName()
{
    // The tabs whose picture is named after the meals date, with the name's first word.
    static const std::pair<int, const char16_t *> dated[] = {
        {Meals, u""},        {Burner, u"burn "},    {Measurements, u"zameri "},
        {Photos, u"photo "}, {Readings, u"pokaz "}, {Forum, u"forum "}};
    const QString date = meals->sDateEdit1->dateText();
    const int tab = sPageControl1->currentIndex();
    QString name;
    if (tab == Profile) {
        name = m_state.profileName;
    } else if (tab == Statistics) {
        name = QStringLiteral("stats");
    } else if (tab == Training) {
        const int page = training->sPageControl2->currentIndex();
        name = QStringLiteral("training ") + (page == 0   ? training->sComboBox7->currentText()
                                              : page == 1 ? date
                                                          : QStringLiteral("stats"));
    } else {
        const auto found = std::find_if(std::begin(dated), std::end(dated),
                                        [tab](const auto &entry) { return entry.first == tab; });
        // The products and information tabs keep the last name.
        if (found == std::end(dated))
            return m_screenshotName;
        name = QString::fromUtf16(found->second) + date;
    }
    // A profile or program name is the user's text.
    m_screenshotName = safeFileName(name) + QStringLiteral(".png");
    return m_screenshotName;
}

void TForm1::sBitBtn78Click()
{
    const QString path = WindowPicture::askPath(this, screenshotName());
    if (path.isEmpty())
        return;
    // The client area of the Windows window: everything below the menu bar.
    const int top = menuBar()->isVisible() ? menuBar()->height() : 0;
    QImage picture = grab(QRect(0, top, width(), height() - top))
                         .toImage()
                         .convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(1);
    WindowPicture::drawCaption(picture, picture.height() - WindowPicture::stripHeight);
    WindowPicture::publish(this, picture, path, WindowPicture::Format::Png);
}

// ---- Tutorial and Esc ------------------------------------------------------------------------

void TForm1::sBitBtn54Click()
{
    TForm24 *tutorial = Program::instance()->forms().form24;
    if (!tutorial)
        return;
    tutorial->showPage(0);
    // The client area lies below the menu bar; the tutorial's corner sits 20 pixels lower.
    const QPoint frame = frameGeometry().topLeft();
    const int clientHeight = height() - (menuBar()->isVisible() ? menuBar()->height() : 0);
    tutorial->move(frame.x() + width() - tutorial->width(),
                   frame.y() + clientHeight - tutorial->height() + 20);
    tutorial->show();
    tutorial->raise();
}

void TForm1::N110Click()
{
    if (TForm10 *mixer = Program::instance()->forms().form10)
        mixer->ListBox1->hide();
    training->sPanel7->hide();
    training->sPanel20->hide();
    meals->search->pc2->hide();
    burner->sListBox2->hide();
    closePopups();
    if (TForm32 *times = Program::instance()->forms().form32; times && times->isVisible())
        times->reject();
}
