// The main window's menus and the small commands behind them.
#include "shell/TForm1.h"

#include "app/GridDesign.h"
#include "app/TForm12.h"
#include "app/TForm31.h"
#include "app/TForm6.h"
#include "app/platform/ProcessStarter.h"
#include "app/platform/ProgramKey.h"
#include "app/platform/ServerEndpoints.h"
#include "app/platform/SiteLinks.h"
#include "app/widgets/Named.h"
#include "app/widgets/ShellOpen.h"
#include "app/widgets/ShellPictures.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealExports.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/StatisticsPage.h"
#include "online/TForm26.h"
#include "shell/ProfilePage.h"
#include "shell/Program.h"
#include "shell/TForm21.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>

namespace {

// The desktops' own calculators, the first one installed wins.
const char16_t *const calculators[] = {u"gnome-calculator", u"kcalc", u"mate-calc", u"xcalc"};

// Position of the tab N14Click opens, counted from zero, so 10 is the eleventh tab. It has to
// follow the order in which the tabs stand in sPageControl1: inserting or moving a tab before it
// calls for a new number here.
constexpr int informationTab = 10;

// The menu creates and owns the action, so callers keep only a plain pointer to it. Without a
// fourth argument the key sequence is empty, which leaves the item with no shortcut.
QAction *addItem(QMenu *menu, const char *name, const QString &caption,
                 const QKeySequence &shortcut = {})
{
    QAction *action = named(menu->addAction(caption), name);
    action->setShortcut(shortcut);
    return action;
}

} // namespace

// The pages must exist before this runs, because the setups read profile, meals, products and
// statistics to connect their slots. The order of the calls is the order on the menu bar, and
// setupMainMenu has to stay first: F10 opens whatever entry the bar holds first.
void TForm1::setupMenus()
{
    setupMainMenu();
    setupOptionsMenu();
    setupHelpMenu();
    setupWindowActions();
    setupCalculator();
    setupFrameButtons();
}

void TForm1::setupMainMenu()
{
    QMenu *menu = menuBar()->addMenu(QStringLiteral("&Меню"));
    N2 = addItem(menu, "N2", QStringLiteral("Проверить обновление"),
                 QKeySequence(Qt::CTRL | Qt::Key_U));
    connect(N2, &QAction::triggered, this, &TForm1::N2Click);
    C5 =
        addItem(menu, "C5", QStringLiteral("Сделать скриншот"), QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(C5, &QAction::triggered, this, &TForm1::sBitBtn78Click);
    C1 = addItem(menu, "C1", QStringLiteral("Сохранить"));
    // Hidden from the menu, but its slot stays in use: C3Click and N12Click call C1Click directly.
    C1->setVisible(false);
    connect(C1, &QAction::triggered, this, &TForm1::C1Click);
    C3 = addItem(menu, "C3", QStringLiteral("Синхронизация"), QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(C3, &QAction::triggered, this, &TForm1::C3Click);
    F2 = addItem(menu, "F2", QStringLiteral("Анкета клиента"));
    connect(F2, &QAction::triggered, profile, &ProfilePage::sSpeedButton2Click);
    D2 = addItem(menu, "D2", QStringLiteral("Выбрать профиль"));
    connect(D2, &QAction::triggered, this, &TForm1::D2Click);
    N12 = addItem(menu, "N12", QStringLiteral("Удалить профиль"));
    connect(N12, &QAction::triggered, this, &TForm1::N12Click);
    N29 = addItem(menu, "N29", QStringLiteral("Соотношение БЖУ"));
    G3 = addItem(menu, "G3", QStringLiteral("Экспортировать приемы пищи в Excel"));
    connect(G3, &QAction::triggered, meals->exports, &MealExports::G3Click);
    N21 = addItem(menu, "N21", QStringLiteral("Импортировать приемы пищи из Excel"));
    connect(N21, &QAction::triggered, meals->exports, &MealExports::N21Click);
    // The base exchange items belong to the products tab, hidden there.
    menu->addAction(products->N13);
    menu->addAction(products->L1);
    N23 = addItem(menu, "N23", QStringLiteral("Экспортировать статистику"));
    N23->setVisible(false);
    connect(N23, &QAction::triggered, statistics, &StatisticsPage::sBitBtn14Click);
    N59 = addItem(menu, "N59", QStringLiteral("Установить пароль"));
    // The form is looked up at each click and not when the menu is built, so it may be created
    // later than the menus, and a missing one just makes the item do nothing.
    connect(N59, &QAction::triggered, this, [] {
        if (TForm31 *form31 = Program::instance()->forms().form31)
            form31->execForProfile();
    });
    N4 = addItem(menu, "N4", QStringLiteral("Закрыть"), QKeySequence(Qt::ALT | Qt::Key_F4));
    // Goes through the window's ordinary close, so a close event that is refused keeps the program
    // running.
    connect(N4, &QAction::triggered, this, &QWidget::close);
}

void TForm1::setupOptionsMenu()
{
    QMenu *options = menuBar()->addMenu(QStringLiteral("&Опции"));
    Y1 = addItem(options, "Y1", QStringLiteral("Настройки"));
    connect(Y1, &QAction::triggered, this, [] {
        if (TForm21 *form21 = Program::instance()->forms().form21)
            form21->exec();
    });
    N26 = addItem(options, "N26", QStringLiteral("Размер шрифта +"));
    connect(N26, &QAction::triggered, this, &TForm1::N26Click);
    N70 = addItem(options, "N70", QStringLiteral("Размер шрифта -"));
    connect(N70, &QAction::triggered, this, &TForm1::N70Click);
}

void TForm1::setupHelpMenu()
{
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Помощь"));
    N67 = addItem(help, "N67", QStringLiteral("Новости"));
    connect(N67, &QAction::triggered, this, &TForm1::N67Click);
    N5 = addItem(help, "N5", QStringLiteral("Справка"), QKeySequence(Qt::Key_F1));
    connect(N5, &QAction::triggered, this, &TForm1::N5Click);
    N14 = addItem(help, "N14", QStringLiteral("Информация"), QKeySequence(Qt::Key_F2));
    connect(N14, &QAction::triggered, this, &TForm1::N14Click);
    N25 = addItem(help, "N25", QStringLiteral("Обучение"));
    connect(N25, &QAction::triggered, this, &TForm1::sBitBtn54Click);
    // The button on the profile page and the menu item above share one slot, so both open the
    // tutorial in the same way.
    connect(profile->sBitBtn54, &QPushButton::clicked, this, &TForm1::sBitBtn54Click);
    A1 = addItem(help, "A1", QStringLiteral("F.A.Q."));
    connect(A1, &QAction::triggered, this, &TForm1::A1Click);
    N22 = addItem(help, "N22", QStringLiteral("О программе"));
    connect(N22, &QAction::triggered, this, &TForm1::N22Click);
}

void TForm1::setupWindowActions()
{
    // A hidden action takes no shortcut: these belong to the window and to no menu.
    N19 = named(new QAction(QStringLiteral("Убрать края"), this), "N19");
    N19->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(N19, &QAction::triggered, this, &TForm1::N19Click);
    N110 = named(new QAction(this), "N110");
    N110->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(N110, &QAction::triggered, this, &TForm1::N110Click);
    N9 = named(new QAction(QStringLiteral("Добавить новый продукт"), this), "N9");
    connect(N9, &QAction::triggered, products, &ProductsPage::sBitBtn7Click);
    connect(meals->search->sBitBtn7, &QPushButton::clicked, products, &ProductsPage::sBitBtn7Click);
    // Being the parent only makes the window own these actions. Their shortcuts work only once the
    // actions are added to a widget, here the window itself.
    addActions({N19, N110, N9});

    // F10 opens the first menu, as on the other desktops' programs; Alt and a letter open theirs.
    QAction *menuKey = named(new QAction(this), "menuKey");
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    // The list of menus is read when the key is pressed. constFirst needs a list that is not
    // empty, which holds because setupMainMenu has already added its menu.
    connect(menuKey, &QAction::triggered, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
    addAction(menuKey);

    // Shortcuts come before the focus widget's own keys: a grid or a web page that takes Ctrl+Tab
    // for itself would trap the keyboard on its tab.
    const struct {
        const char *name;
        // Direction handed to stepTab: 1 goes to the right, -1 to the left.
        int step;
        // Several sequences can trigger one action. Shift+Tab may arrive as Key_Backtab and not as
        // Key_Tab, so the backward entry lists both forms.
        QList<QKeySequence> keys;
    } tabSteps[] = {
        {"nextTab",
         1,
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}},
        {"previousTab",
         -1,
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::Key_PageUp)}},
    };
    for (const auto &tabStep : tabSteps) {
        QAction *action = named(new QAction(this), tabStep.name);
        action->setShortcuts(tabStep.keys);
        // The step is captured by value, since tabSteps is a local array and is gone by the time a
        // key is pressed.
        connect(action, &QAction::triggered, this, [this, step = tabStep.step] { stepTab(step); });
        addAction(action);
    }
}

// Moves to the nearest tab in the given direction that is both enabled and visible, wrapping round
// at the ends. At most count positions are tried, the last being the current tab again, so the
// loop ends even if no other tab can be shown. Without tabs it never starts, which also keeps the
// remainder from dividing by zero.
void TForm1::stepTab(int step)
{
    const int count = sPageControl1->count();
    int index = sPageControl1->currentIndex();
    for (int tried = 0; tried < count; ++tried) {
        // Adding count keeps the left side from going negative, where % would give a negative
        // index. With 11 tabs, a step of -1 from index 0 gives (0 - 1 + 11) % 11 = 10, the last
        // tab; a step of 1 from 10 gives 11 + 11 = 22, and so 0.
        index = (index + step + count) % count;
        if (sPageControl1->isTabEnabled(index) && sPageControl1->isTabVisible(index)) {
            sPageControl1->setCurrentIndex(index);
            return;
        }
    }
}

void TForm1::setupCalculator()
{
    // A missing value and one of nothing but spaces both end up empty, which means no calculator
    // was chosen.
    const QString chosen =
        ProgramKey().readString(QStringLiteral("calculator")).value_or(QString()).trimmed();
    QStringList candidates;
    if (!chosen.isEmpty()) {
        // A chosen calculator is the only candidate. If it can't be found there is no fallback to
        // the built-in names, and the button stays hidden.
        candidates << chosen;
    } else {
        for (const char16_t *name : calculators)
            candidates << QString::fromUtf16(name);
    }
    for (const QString &candidate : std::as_const(candidates)) {
        // findExecutable returns an empty string when it finds nothing, so after the loop
        // m_calculator holds either the first program found or nothing. D1's visibility and
        // D1Click both depend on that.
        m_calculator = QStandardPaths::findExecutable(candidate);
        if (!m_calculator.isEmpty())
            break;
    }
    D1 = named(new QAction(ShellPictures::calculatorIcon(), QStringLiteral("Калькулятор"), this),
               "D1");
    D1->setToolTip(QStringLiteral("Калькулятор"));
    D1->setVisible(!m_calculator.isEmpty());
    // Added to the bar itself and not to a menu, so one click starts the calculator.
    menuBar()->addAction(D1);
    connect(D1, &QAction::triggered, this, &TForm1::D1Click);
}

void TForm1::setupFrameButtons()
{
    sBitBtn86 = named(new QPushButton(QStringLiteral("Скриншот"), this), "sBitBtn86");
    sBitBtn86->setToolTip(QStringLiteral("Сделать скриншот окна (CTRL+P)"));
    sBitBtn84 = named(new QPushButton(QStringLiteral("Синхронизация"), this), "sBitBtn84");
    sBitBtn84->setToolTip(QStringLiteral("Синхронизация профиля (Ctrl+S)"));
    auto *corner = new QWidget(this);
    auto *layout = new QHBoxLayout(corner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (QPushButton *button : {sBitBtn86, sBitBtn84}) {
        // Clicking these buttons leaves the keyboard focus in the field being edited, and Tab
        // passes them by.
        button->setFocusPolicy(Qt::NoFocus);
        // The layout makes corner the parent of the button in place of the window, so the buttons
        // live and die with the corner widget.
        layout->addWidget(button);
    }
    // The tabs may stand on the left, where a tab control has no corner.
    menuBar()->setCornerWidget(corner, Qt::TopRightCorner);
    connect(sBitBtn86, &QPushButton::clicked, this, &TForm1::sBitBtn78Click);
    connect(sBitBtn84, &QPushButton::clicked, this, &TForm1::C3Click);
}

void TForm1::N26Click()
{
    // Steps from the window's current font, so 9 points asks for 10. The columns are fitted
    // afterwards, when the new size has been set.
    setFontSize(font().pointSize() + 1);
    GridDesign::fitColumnWidths(this);
}

void TForm1::N70Click()
{
    setFontSize(font().pointSize() - 1);
    GridDesign::fitColumnWidths(this);
}

void TForm1::N67Click()
{
    TForm26 *news = Program::instance()->forms().form26;
    const QUrl page =
        ServerEndpoints::url(ServerEndpoints::Endpoint::News, {{QString(), AntiCache()}});
    // Nothing opens without the form or a valid address. FullyEncoded percent-encodes the special
    // characters, so the text can be used as an address as it stands.
    if (news && page.isValid())
        news->showNews(page.toString(QUrl::FullyEncoded));
}

void TForm1::N5Click()
{
    if (TForm6 *help = Program::instance()->forms().form6)
        help->exec();
}

void TForm1::N14Click()
{
    sPageControl1->setCurrentIndex(informationTab);
}

void TForm1::A1Click()
{
    ShellOpen::open(QUrl(SiteLinks::sitePage(QStringLiteral("faq"))));
}

void TForm1::N19Click()
{
    m_bordersRemoved = !m_bordersRemoved;
}

void TForm1::N22Click()
{
    if (TForm12 *about = Program::instance()->forms().form12)
        about->execAbout();
}

void TForm1::D1Click()
{
    // Uses the path found at setup; a calculator installed later is noticed only when
    // setupCalculator runs again.
    if (!m_calculator.isEmpty())
        ProcessStarter::startDetached(m_calculator);
}
