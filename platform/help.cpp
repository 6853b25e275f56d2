// The help manager: a contents list beside a page viewer.
#include <QHBoxLayout>
#include <QListWidget>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QWidget>
#include <map>

#include "platform/pm_constants.h"
#include "platform/pm_help.h"
#include "platform/pm_win.h"
#include "platform/window_registry.h"

namespace platform {
namespace {

// The pages by library name. Open help windows hold references to these vectors, which works
// because a std::map does not move its values when others are added; an entry must not be erased
// while such a window exists.
std::map<std::string, std::vector<HelpPage>>& Libraries()
{
    static std::map<std::string, std::vector<HelpPage>> libraries;
    return libraries;
}

// The state of a help instance, owned by the control slot of its window record. helpWindow stays
// NULLHANDLE until the contents are first shown.
class HelpState : public ControlState {
public:
    std::string title;
    std::string library;
    HWND helpWindow = NULLHANDLE;
};

// The cast also checks the type: an unknown handle or a window with some other control gives null,
// so callers can pass any handle.
HelpState* StateOf(HWND hwnd)
{
    Window* window = FindWindow(hwnd);
    return window == nullptr ? nullptr : dynamic_cast<HelpState*>(window->control.get());
}

// The help window: the contents on the left, the chosen page on the right.
QWidget* BuildHelpWindow(const HelpState& state)
{
    auto* window = new QWidget(nullptr, Qt::Window);
    window->setWindowTitle(QString::fromStdString(state.title));
    window->resize(760, 520);
    auto* layout = new QHBoxLayout(window);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* splitter = new QSplitter(window);
    auto* contents = new QListWidget(splitter);
    auto* page = new QTextBrowser(splitter);
    // Keeps the browser from loading a clicked link itself; anchorClicked is still emitted and
    // handled below.
    page->setOpenLinks(false);
    // Extra width goes to the page, while the contents list keeps its own.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 560});
    layout->addWidget(splitter);
    const std::vector<HelpPage>& pages = Libraries()[state.library];
    for (const HelpPage& help : pages)
        contents->addItem(QString::fromStdString(help.title));
    // The row is -1 when nothing is selected. The pages are read at the time of the click, so the
    // bounds check also covers a library registered again with fewer pages.
    QObject::connect(contents, &QListWidget::currentRowChanged, page, [page, &pages](int row) {
        if (row >= 0 && row < static_cast<int>(pages.size()))
            page->setHtml(QString::fromStdString(pages[static_cast<std::size_t>(row)].html));
    });
    // Links between pages name the page's title after "#".
    QObject::connect(page, &QTextBrowser::anchorClicked, contents, [contents](const QUrl& url) {
        // A link to "#Printing" looks for the title "Printing" and selects it, which shows the
        // page through the connection above. If titles repeat, the first wins; without a match the
        // current page stays.
        const QList<QListWidgetItem*> found = contents->findItems(url.fragment(), Qt::MatchExactly);
        if (!found.isEmpty())
            contents->setCurrentItem(found.constFirst());
    });
    // Has to follow the connection above, since selecting the row is what fills the page.
    if (!pages.empty())
        contents->setCurrentRow(0);
    // Esc and Ctrl+W close the window, as they close the program's other
    // windows that are not the main window.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* close = new QShortcut(key, window);
        close->setContext(Qt::WindowShortcut);
        // By Qt's default, closing only hides the widget, so ShowContents can bring the same
        // window back with its page still chosen.
        QObject::connect(close, &QShortcut::activated, window, &QWidget::close);
    }
    return window;
}

// Builds the help window on first use and afterwards shows the existing one again. If the stored
// handle no longer finds a window, a new one is built.
void ShowContents(HWND instance)
{
    HelpState* state = StateOf(instance);
    if (state == nullptr)
        return;
    Window* helpWindow = FindWindow(state->helpWindow);
    if (helpWindow == nullptr) {
        auto record = std::make_unique<Window>();
        record->hwnd = NewHandle();
        record->className = "#helpwindow";
        record->proc = &WinDefWindowProc;
        record->classProc = &WinDefWindowProc;
        record->parent = HWND_DESKTOP;
        record->owner = instance;
        record->text = state->title;
        record->widget = BuildHelpWindow(*state);
        record->visible = true;
        helpWindow = &AddWindow(std::move(record));
        // The record names the desktop as parent, so the desktop's list of children has to include
        // it as well.
        FindWindow(HWND_DESKTOP)->children.push_back(helpWindow->hwnd);
        state->helpWindow = helpWindow->hwnd;
    }
    helpWindow->widget->show();
    helpWindow->widget->raise();
    helpWindow->widget->activateWindow();
}

// Both messages open the same window, as the contents list is the only index there is.
MRESULT HelpInstanceProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case HM_HELP_CONTENTS:
    case HM_HELP_INDEX:
        ShowContents(hwnd);
        return 0;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace
}  // namespace platform

using namespace platform;

// Registering a name again replaces its pages inside the same vector, so references held by an
// open help window remain valid.
void RegisterHelpLibrary(const char* name, std::vector<HelpPage> pages)
{
    Libraries()[name != nullptr ? name : ""] = std::move(pages);
}

// The library must be registered beforehand, otherwise the call fails with return code 1. On
// success that field is left alone, so go by the returned handle. The instance has no widget; it
// exists to receive messages.
HWND WinCreateHelpInstance(HAB, HELPINIT* init)
{
    if (init == nullptr || init->pszHelpLibraryName == nullptr ||
        Libraries().find(init->pszHelpLibraryName) == Libraries().end()) {
        if (init != nullptr)
            init->ulReturnCode = 1;
        return NULLHANDLE;
    }
    auto record = std::make_unique<Window>();
    record->hwnd = NewHandle();
    record->className = "#helpinstance";
    record->proc = &HelpInstanceProc;
    record->classProc = &HelpInstanceProc;
    record->parent = HWND_DESKTOP;
    auto state = std::make_unique<HelpState>();
    state->title = init->pszHelpWindowTitle != nullptr ? init->pszHelpWindowTitle : "";
    state->library = init->pszHelpLibraryName;
    record->control = std::move(state);
    Window& window = AddWindow(std::move(record));
    FindWindow(HWND_DESKTOP)->children.push_back(window.hwnd);
    return window.hwnd;
}

BOOL WinDestroyHelpInstance(HWND helpInstance)
{
    HelpState* state = StateOf(helpInstance);
    if (state == nullptr)
        return FALSE;
    // The help window goes first because its handle is stored in the instance's state, which
    // belongs to the instance's record.
    WinDestroyWindow(state->helpWindow);
    return WinDestroyWindow(helpInstance);
}

// The shortcut sits on the top-level window around the given one, so F1 works wherever the focus
// is inside it, and it is deleted along with that window.
BOOL WinAssociateHelpInstance(HWND helpInstance, HWND window)
{
    Window* associated = FindWindow(window);
    if (StateOf(helpInstance) == nullptr || associated == nullptr || !associated->widget)
        return FALSE;
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), associated->widget->window());
    f1->setContext(Qt::WindowShortcut);
    // Captures the handle and not the state, so each key press looks the instance up afresh.
    QObject::connect(f1, &QShortcut::activated, [helpInstance] {
        WinSendMsg(helpInstance, HM_HELP_CONTENTS, 0, 0);
    });
    return TRUE;
}

// Returns NULLHANDLE until the help has been shown once; a help window that was merely closed
// still has its handle.
HWND HelpWindowOf(HWND helpInstance)
{
    HelpState* state = StateOf(helpInstance);
    return state == nullptr ? NULLHANDLE : state->helpWindow;
}
