#include "platform/menus.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QMenu>
#include <QMenuBar>

#include "platform/builtin_classes.h"
#include "platform/pm_resources.h"
#include "platform/pm_win.h"

namespace platform {

namespace {

// A menu window: the menu bar of a frame, or a pop-up menu.
class MenuState : public ControlState {
public:
    QAction* findItem(USHORT id) const
    {
        for (QAction* action : items) {
            if (action->data().toUInt() == id)
                return action;
        }
        return nullptr;
    }
    std::vector<QAction*> items;
};

MenuState* StateOf(HWND hwnd)
{
    Window* window = FindWindow(hwnd);
    return window == nullptr ? nullptr : dynamic_cast<MenuState*>(window->control.get());
}

void PostCommand(HWND menu, USHORT id)
{
    Window* window = FindWindow(menu);
    if (window == nullptr)
        return;
    WinPostMsg(window->owner, WM_COMMAND, MPFROMSHORT(static_cast<SHORT>(id)),
               MPFROM2SHORT(static_cast<SHORT>(CMDSRC_MENU), FALSE));
}

// The item's text as the program spells it, kept beside the text Qt shows.
constexpr const char* kTemplateText = "templateText";

// The key hint after the tab becomes the item's shortcut, which the menu
// shows beside the item and a screen reader reads as its accelerator, apart
// from its name. The shortcut itself never acts: the accelerator table is
// the one place keys act (see AcceleratorPriority), and an item's shortcut
// that Qt matches is swallowed there.
void ShowKeyHint(QAction* action, const std::string& text)
{
    const std::string::size_type tab = text.find('\t');
    const QKeySequence hint = tab == std::string::npos
                                  ? QKeySequence()
                                  : QKeySequence::fromString(QString::fromUtf8(text.substr(tab + 1).c_str()),
                                                             QKeySequence::PortableText);
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setShortcut(hint);
}

void AddItems(HWND menu, MenuState& state, QWidget* container, const std::vector<MenuItemTemplate>& items)
{
    for (const MenuItemTemplate& item : items) {
        if ((item.style & MIS_SEPARATOR) != 0) {
            if (auto* qmenu = qobject_cast<QMenu*>(container))
                qmenu->addSeparator();
            continue;
        }
        QAction* action = nullptr;
        if ((item.style & MIS_SUBMENU) != 0) {
            auto* submenu = new QMenu(MenuText(item.text), container);
            AddItems(menu, state, submenu, item.submenu);
            action = submenu->menuAction();
            ShowKeyHint(action, item.text);
            if (auto* bar = qobject_cast<QMenuBar*>(container))
                bar->addMenu(submenu);
            else if (auto* qmenu = qobject_cast<QMenu*>(container))
                qmenu->addMenu(submenu);
        } else {
            action = new QAction(MenuText(item.text), container);
            action->setProperty(kTemplateText, QString::fromUtf8(item.text.c_str()));
            ShowKeyHint(action, item.text);
            container->addAction(action);
            const USHORT id = item.id;
            QObject::connect(action, &QAction::triggered, [menu, id] { PostCommand(menu, id); });
        }
        action->setData(static_cast<uint>(item.id));
        action->setEnabled((item.attribute & MIA_DISABLED) == 0);
        state.items.push_back(action);
    }
}

// The items from container down to the item with this id: the entry of
// each submenu on the way, then the item itself. False when it is not there.
bool PathToItem(const QWidget* container, USHORT id, bool inSubmenus, std::vector<QAction*>& path)
{
    for (QAction* action : container->actions()) {
        if (action->isSeparator())
            continue;
        path.push_back(action);
        if (action->data().toUInt() == id)
            return true;
        if (inSubmenus && action->menu() != nullptr && PathToItem(action->menu(), id, inSubmenus, path))
            return true;
        path.pop_back();
    }
    return false;
}

// Opens each menu on the way to the item and highlights it; an item that is
// a submenu opens as well, so the keyboard goes on in it.
BOOL SelectItem(QWidget* container, USHORT id, bool inSubmenus)
{
    std::vector<QAction*> path;
    if (container == nullptr || !PathToItem(container, id, inSubmenus, path))
        return FALSE;
    QWidget* level = container;
    for (QAction* action : path) {
        if (auto* bar = qobject_cast<QMenuBar*>(level))
            bar->setActiveAction(action);
        else if (auto* menu = qobject_cast<QMenu*>(level))
            menu->setActiveAction(action);
        if (action->menu() == nullptr || !action->menu()->isVisible())
            break;
        level = action->menu();
    }
    return TRUE;
}

MRESULT MenuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    MenuState* state = StateOf(hwnd);
    if (state == nullptr)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case MM_QUERYITEMATTR: {
        QAction* item = state->findItem(USHORT1FROMMP(mp1));
        if (item == nullptr)
            return 0;
        const USHORT attributes = item->isEnabled() ? 0 : MIA_DISABLED;
        return static_cast<MRESULT>(attributes & USHORT1FROMMP(mp2));
    }
    case MM_SETITEMATTR: {
        QAction* item = state->findItem(USHORT1FROMMP(mp1));
        if (item == nullptr)
            return FALSE;
        const USHORT mask = USHORT1FROMMP(mp2);
        const USHORT value = USHORT2FROMMP(mp2);
        if ((mask & MIA_DISABLED) != 0)
            item->setEnabled((value & MIA_DISABLED) == 0);
        return TRUE;
    }
    case MM_SETITEMTEXT: {
        QAction* item = state->findItem(USHORT1FROMMP(mp1));
        const auto* text = static_cast<const char*>(PVOIDFROMMP(mp2));
        if (item == nullptr || text == nullptr)
            return FALSE;
        const QString templateText = QString::fromUtf8(text);
        if (item->property(kTemplateText).toString() != templateText) {
            item->setProperty(kTemplateText, templateText);
            item->setText(MenuText(text));
            ShowKeyHint(item, text);
        }
        return TRUE;
    }
    case MM_QUERYITEMTEXT: {
        QAction* item = state->findItem(USHORT1FROMMP(mp1));
        auto* text = static_cast<std::string*>(PVOIDFROMMP(mp2));
        if (item == nullptr)
            return static_cast<MRESULT>(-1);
        const std::string bytes = item->property(kTemplateText).toString().toStdString();
        if (text != nullptr)
            *text = bytes;
        return static_cast<MRESULT>(bytes.size());
    }
    case MM_SELECTITEM: {
        Window* window = FindWindow(hwnd);
        return SelectItem(window->widget.data(), USHORT1FROMMP(mp1), USHORT2FROMMP(mp1) != 0);
    }
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

QKeySequence KeyOf(const AccelEntry& entry)
{
    int modifiers = 0;
    if ((entry.flags & AF_SHIFT) != 0)
        modifiers |= Qt::SHIFT;
    if ((entry.flags & AF_CONTROL) != 0)
        modifiers |= Qt::CTRL;
    if ((entry.flags & AF_ALT) != 0)
        modifiers |= Qt::ALT;
    int key = 0;
    if ((entry.flags & AF_VIRTUALKEY) != 0) {
        switch (entry.key) {
        case VK_DELETE: key = Qt::Key_Delete; break;
        case VK_INSERT: key = Qt::Key_Insert; break;
        case VK_BACKSPACE: key = Qt::Key_Backspace; break;
        case VK_F1: key = Qt::Key_F1; break;
        case VK_F5: key = Qt::Key_F5; break;
        case VK_F8: key = Qt::Key_F8; break;
        case VK_HOME: key = Qt::Key_Home; break;
        case VK_END: key = Qt::Key_End; break;
        case VK_UP: key = Qt::Key_Up; break;
        case VK_DOWN: key = Qt::Key_Down; break;
        case VK_NEWLINE: key = Qt::Key_Return; break;
        case VK_ENTER: key = Qt::Key_Enter; break;
        default: return QKeySequence();
        }
    } else {
        key = QChar(entry.key).toUpper().unicode();
    }
    return QKeySequence(key | modifiers);
}

// The accelerator table acts here, before any control or any shortcut of
// Qt's sees the key: a control that uses a key itself (an entry field's
// Shift+Delete, say) would keep an accelerator from seeing it, and the menu
// bar holding the keyboard after a lone Alt would make an item's shortcut
// and the accelerator ambiguous, so that neither acted. So a key acts
// anywhere in the frame, and acts once.
class AcceleratorPriority : public QObject {
public:
    static AcceleratorPriority& instance()
    {
        static auto* priority = [] {
            auto* created = new AcceleratorPriority;
            qApp->installEventFilter(created);
            return created;
        }();
        return *priority;
    }

    void add(QWidget* frame, HWND hwnd, const QKeySequence& key, USHORT command)
    {
        keys_.push_back({frame, hwnd, key, command});
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // A menu item's shortcut only shows its key.
        if (type == QEvent::Shortcut && qobject_cast<QAction*>(watched) != nullptr &&
            watched->property(kTemplateText).isValid())
            return true;
        if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const Accelerator* accelerator = find(*key, static_cast<QWidget*>(watched)->window());
        if (accelerator == nullptr)
            return false;
        if (type == QEvent::ShortcutOverride) {
            // Claimed, so that no shortcut takes the press: it comes here.
            // No control hears of the key, nor of its release.
            event->accept();
            return true;
        }
        WinPostMsg(accelerator->frame, WM_COMMAND, MPFROMSHORT(static_cast<SHORT>(accelerator->command)),
                   MPFROM2SHORT(static_cast<SHORT>(CMDSRC_ACCELERATOR), FALSE));
        return true;
    }

private:
    struct Accelerator {
        QPointer<QWidget> widget;
        HWND frame;
        QKeySequence key;
        USHORT command;
    };

    const Accelerator* find(const QKeyEvent& key, const QWidget* window) const
    {
        const QKeySequence pressed(
            QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(key.key())));
        for (const Accelerator& accelerator : keys_) {
            if (accelerator.widget == window && accelerator.key == pressed)
                return &accelerator;
        }
        return nullptr;
    }

    std::vector<Accelerator> keys_;
};

// The desktop style may draw a menu bar title as chosen only while its menu
// is open; the title the keyboard is on (after a lone Alt or F10) is drawn
// chosen as well, so that the user sees where the keyboard is.
class MenuBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item != nullptr && (item->state & State_Selected) && widget != nullptr &&
            widget->hasFocus()) {
            QStyleOptionMenuItem chosen(*item);
            chosen.state |= State_Sunken;
            QProxyStyle::drawControl(element, &chosen, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// F10 gives the keyboard to the menu bar and opens its first menu; Esc
// closes the menu and leaves the keyboard on its title, a second Esc gives
// it back.
void GiveKeyboardToMenuBar(QMenuBar* bar)
{
    if (bar == nullptr || bar->actions().isEmpty() || QApplication::activePopupWidget() != nullptr)
        return;
    bar->setActiveAction(bar->actions().constFirst());
}

}  // namespace

QString MenuText(const std::string& text)
{
    QString result;
    const QString source = QString::fromUtf8(text.c_str());
    const qsizetype tab = source.indexOf(QLatin1Char('\t'));
    const QString label = tab < 0 ? source : source.left(tab);
    for (QChar c : label) {
        if (c == QLatin1Char('~'))
            result += QLatin1Char('&');
        else if (c == QLatin1Char('&'))
            result += QStringLiteral("&&");
        else
            result += c;
    }
    return result;
}

WindowClass MenuClass()
{
    return WindowClass{&MenuProc, 0, nullptr};
}

void BuildMenuBar(Window& menuBar, ULONG menuId)
{
    auto state = std::make_unique<MenuState>();
    if (const MenuTemplate* menu = FindMenuTemplate(menuId); menu != nullptr && menuBar.widget)
        AddItems(menuBar.hwnd, *state, menuBar.widget.data(), menu->items);
    menuBar.control = std::move(state);
    auto* bar = qobject_cast<QMenuBar*>(menuBar.widget.data());
    if (bar == nullptr)
        return;
    auto* style = new MenuBarStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(bar);
    bar->setStyle(style);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar);
    f10->setContext(Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, bar, [bar] { GiveKeyboardToMenuBar(bar); });
}

void InstallAccelerators(HWND frame, ULONG tableId)
{
    Window* window = FindWindow(frame);
    const AccelTable* table = FindAccelTable(tableId);
    if (window == nullptr || table == nullptr || !window->widget)
        return;
    for (const AccelEntry& entry : table->entries)
        AcceleratorPriority::instance().add(window->widget.data(), frame, KeyOf(entry), entry.command);
}

}  // namespace platform

using namespace platform;

HWND WinLoadMenu(HWND owner, HMODULE, ULONG menuId)
{
    const MenuTemplate* menu = FindMenuTemplate(menuId);
    if (menu == nullptr || FindWindow(owner) == nullptr)
        return NULLHANDLE;
    auto record = std::make_unique<Window>();
    record->hwnd = NewHandle();
    record->className = WC_MENU;
    record->proc = &MenuProc;
    record->classProc = &MenuProc;
    record->parent = HWND_DESKTOP;
    record->owner = owner;
    record->id = menuId;
    auto* qmenu = new QMenu;
    qmenu->setAttribute(Qt::WA_DeleteOnClose, false);
    record->widget = qmenu;
    auto state = std::make_unique<MenuState>();
    AddItems(record->hwnd, *state, qmenu, menu->items);
    record->control = std::move(state);
    Window& window = AddWindow(std::move(record));
    FindWindow(HWND_DESKTOP)->children.push_back(window.hwnd);
    return window.hwnd;
}

BOOL WinPopupMenu(HWND parent, HWND owner, HWND menu, LONG x, LONG y, LONG, ULONG)
{
    Window* window = FindWindow(menu);
    auto* qmenu = window != nullptr ? qobject_cast<QMenu*>(window->widget.data()) : nullptr;
    if (qmenu == nullptr)
        return FALSE;
    window->owner = owner;
    POINTL point{x, y};
    WinMapWindowPoints(parent, HWND_DESKTOP, &point, 1);
    const int screenY = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - 1 - point.y;
    // The menu lives until it closes; then the window goes with it.
    QObject::connect(qmenu, &QMenu::aboutToHide, qmenu, [menu] {
        QMetaObject::invokeMethod(
            qApp, [menu] { WinDestroyWindow(menu); }, Qt::QueuedConnection);
    });
    qmenu->popup(QPoint(point.x, screenY));
    return TRUE;
}
