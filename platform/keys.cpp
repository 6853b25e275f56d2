#include "platform/keys.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <map>
#include <utility>

#include "platform/pm_constants.h"
#include "platform/pm_win.h"
#include "platform/window_registry.h"

namespace platform {

namespace {

// A key as its press and release both name it: the keyboard's own code
// where the system gives one (Shift+Tab is Backtab when pressed and may be
// Tab when released), otherwise Qt's key.
using KeyIdentity = std::pair<quint32, int>;

KeyIdentity IdentityOf(const QKeyEvent& event)
{
    if (event.nativeScanCode() != 0)
        return {event.nativeScanCode(), 0};
    return {0, event.key()};
}

// For each key that is down, the top-level window its press went to. A
// shortcut takes a press before any widget sees it; the shortcut override
// that comes first names the window all the same.
class KeyPressWatch : public QObject {
public:
    static KeyPressWatch* instance()
    {
        static KeyPressWatch* watch = [] {
            auto* created = new KeyPressWatch;
            qApp->installEventFilter(created);
            return created;
        }();
        return watch;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && watched->isWidgetType()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            pressedIn_[IdentityOf(*key)] = Press{static_cast<QWidget*>(watched)->window(), key->key()};
        }
        return false;
    }

    // True when the press of the released key went to window; the press is
    // forgotten, as the key is up. pressedKey is the key the press named.
    bool takeRelease(const QKeyEvent& release, const QWidget* window, int* pressedKey)
    {
        const auto press = pressedIn_.find(IdentityOf(release));
        if (press == pressedIn_.end())
            return false;
        const bool here = window != nullptr && press->second.window == window;
        *pressedKey = press->second.key;
        pressedIn_.erase(press);
        return here;
    }

private:
    struct Press {
        QPointer<QWidget> window;
        int key = 0;
    };
    std::map<KeyIdentity, Press> pressedIn_;
};

const QWidget* TopLevelOf(HWND hwnd)
{
    const Window* window = FindWindow(hwnd);
    return window != nullptr && window->widget ? window->widget->window() : nullptr;
}

}  // namespace

USHORT VirtualKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACKSPACE;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Backtab: return VK_BACKTAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_NEWLINE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CTRL;
    case Qt::Key_Alt: return VK_ALT;
    case Qt::Key_Escape: return VK_ESC;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PAGEUP;
    case Qt::Key_PageDown: return VK_PAGEDOWN;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: break;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<USHORT>(VK_F1 + (qtKey - Qt::Key_F1));
    return 0;
}

void KeyMessageParams(const QKeyEvent& event, MPARAM* mp1, MPARAM* mp2)
{
    const USHORT virtualKey = VirtualKeyOf(event.key());
    USHORT flags = 0;
    if (virtualKey != 0)
        flags |= KC_VIRTUALKEY;
    if (event.type() == QEvent::KeyRelease)
        flags |= KC_KEYUP;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::ShiftModifier)
        flags |= KC_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= KC_CTRL;
    if (modifiers & Qt::AltModifier)
        flags |= KC_ALT;
    USHORT character = 0;
    const QString text = event.text();
    if (!text.isEmpty() && text.at(0).isPrint()) {
        flags |= KC_CHAR;
        character = text.at(0).unicode();
    } else if (event.key() >= 0x20 && event.key() < 0x7F && virtualKey == 0) {
        // With Ctrl or Alt held Qt gives no printable text; the key still
        // names its character.
        flags |= KC_CHAR;
        character = static_cast<USHORT>(QChar(event.key()).toLower().unicode());
    }
    const auto scanCode = static_cast<ULONG>(event.nativeScanCode() & 0xFF);
    const ULONG repeat = 1;
    *mp1 = static_cast<MPARAM>(static_cast<ULONG>(flags) | (repeat << 16) | (scanCode << 24));
    *mp2 = MPFROM2SHORT(static_cast<SHORT>(character), static_cast<SHORT>(virtualKey));
}

void WatchKeyPresses()
{
    if (qApp != nullptr)
        KeyPressWatch::instance();
}

bool IsContextMenuKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (event.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

MRESULT SendContextMenu(HWND hwnd, POINTL point)
{
    return WinSendMsg(hwnd, WM_CONTEXTMENU, MPFROM2SHORT(static_cast<SHORT>(point.x), static_cast<SHORT>(point.y)),
                      MPFROM2SHORT(FALSE, TRUE));
}

MRESULT SendKeyMessage(HWND hwnd, const QKeyEvent& event)
{
    MPARAM mp1 = 0;
    MPARAM mp2 = 0;
    if (event.type() != QEvent::KeyRelease) {
        KeyMessageParams(event, &mp1, &mp2);
        return WinSendMsg(hwnd, WM_CHAR, mp1, mp2);
    }
    int pressedKey = 0;
    if (!KeyPressWatch::instance()->takeRelease(event, TopLevelOf(hwnd), &pressedKey))
        return 0;
    // A release names the key its press named: the release of Shift+Tab is
    // a Backtab, never a Tab that would move the focus once more.
    const QKeyEvent release(QEvent::KeyRelease, pressedKey, event.modifiers(), event.nativeScanCode(),
                            event.nativeVirtualKey(), event.nativeModifiers(), event.text(), event.isAutoRepeat(),
                            static_cast<quint16>(event.count()));
    KeyMessageParams(release, &mp1, &mp2);
    return WinSendMsg(hwnd, WM_CHAR, mp1, mp2);
}

}  // namespace platform
