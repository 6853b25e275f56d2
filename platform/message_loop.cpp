// Sending and posting messages, the message loop and timers.
//
// Posted messages travel through Qt's event queue, so they keep their order
// with the input events. The outermost WinGetMsg takes them out and returns
// them; a message posted while a modal loop runs (a message box, a dialog, a
// pop-up menu) is dispatched by that loop at once, so timers and posted
// commands keep working while it is up. WM_QUIT is never dispatched: it waits
// for WinGetMsg, which then returns FALSE.
//
// One pass of Qt's queue can hand WinGetMsg several messages at once; those
// it has not returned yet wait in a list of their own. A modal loop that
// starts meanwhile dispatches them first, so they keep their order with the
// messages posted while it runs.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <deque>

#include "platform/builtin_classes.h"
#include "platform/gpi_internal.h"
#include "platform/link_checker.h"
#include "platform/pm_win.h"
#include "platform/window_registry.h"

using platform::FindWindow;
using platform::Window;

namespace {

const QEvent::Type kPostedMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
// Tells a modal loop that messages taken for WinGetMsg are still waiting.
const QEvent::Type kReadyWaitingEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class PostedMessage : public QEvent {
public:
    explicit PostedMessage(const QMSG& message) : QEvent(kPostedMessageEvent), message_(message) {}
    const QMSG& message() const { return message_; }

private:
    QMSG message_;
};

std::deque<QMSG> g_ready;
int g_getMsgLoopLevel = -1;
bool g_readyWaitingPosted = false;

bool TakenByGetMsg()
{
    return g_getMsgLoopLevel >= 0 && QThread::currentThread()->loopLevel() == g_getMsgLoopLevel;
}

// Dispatches the waiting messages in order; a WM_QUIT stays for WinGetMsg.
void DispatchReady()
{
    for (;;) {
        const auto next = std::find_if(g_ready.begin(), g_ready.end(),
                                       [](const QMSG& message) { return message.msg != WM_QUIT; });
        if (next == g_ready.end())
            return;
        const QMSG message = *next;
        g_ready.erase(next);
        WinDispatchMsg(0, &message);
    }
}

class MessagePump : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == kReadyWaitingEvent) {
            g_readyWaitingPosted = false;
            if (!TakenByGetMsg())
                DispatchReady();
            return true;
        }
        if (event->type() != kPostedMessageEvent)
            return QObject::event(event);
        const QMSG& message = static_cast<PostedMessage*>(event)->message();
        if (message.msg == WM_QUIT || TakenByGetMsg()) {
            g_ready.push_back(message);
            return true;
        }
        DispatchReady();
        WinDispatchMsg(0, &message);
        return true;
    }
};

MessagePump& Pump()
{
    static MessagePump* pump = new MessagePump;
    return *pump;
}

// After WinGetMsg or WinPeekMsg returns with messages still waiting, a modal
// loop run by the caller must find them.
void NoteReadyWaiting()
{
    if (g_readyWaitingPosted || g_ready.empty())
        return;
    g_readyWaitingPosted = true;
    QCoreApplication::postEvent(&Pump(), new QEvent(kReadyWaitingEvent));
}

bool PopReady(QMSG* qmsg)
{
    if (g_ready.empty())
        return false;
    *qmsg = g_ready.front();
    g_ready.pop_front();
    return true;
}

}  // namespace

HAB WinInitialize(ULONG)
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "tivora";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    platform::RegisterBuiltinClasses();
    platform::FollowThemeChanges();
    Pump();
    return 1;
}

// The windows still there go with the program's end, while the
// application object they need is still there too.
BOOL WinTerminate(HAB)
{
    // A link check still running ends first: its thread must not outlive
    // the application object it reports to.
    WinStopLinkCheck();
    for (HWND hwnd : platform::LiveWindows()) {
        // Children go with their parents.
        const platform::Window* window = platform::FindWindow(hwnd);
        if (window != nullptr && (window->parent == HWND_DESKTOP || platform::FindWindow(window->parent) == nullptr))
            WinDestroyWindow(hwnd);
    }
    g_ready.clear();
    return TRUE;
}

HMQ WinCreateMsgQueue(HAB, LONG)
{
    return 1;
}

BOOL WinDestroyMsgQueue(HMQ)
{
    return TRUE;
}

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr || window->proc == nullptr)
        return 0;
    return window->proc(hwnd, msg, mp1, mp2);
}

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg != WM_QUIT && FindWindow(hwnd) == nullptr)
        return FALSE;
    QMSG message;
    message.hwnd = hwnd;
    message.msg = msg;
    message.mp1 = mp1;
    message.mp2 = mp2;
    QCoreApplication::postEvent(&Pump(), new PostedMessage(message));
    return TRUE;
}

BOOL WinGetMsg(HAB, QMSG* qmsg, HWND, ULONG, ULONG)
{
    const int outerLevel = g_getMsgLoopLevel;
    g_getMsgLoopLevel = QThread::currentThread()->loopLevel();
    while (!PopReady(qmsg)) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Widgets of destroyed windows go here: without a running Qt event
        // loop nobody else would delete them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    g_getMsgLoopLevel = outerLevel;
    NoteReadyWaiting();
    return qmsg->msg == WM_QUIT ? FALSE : TRUE;
}

BOOL WinPeekMsg(HAB, QMSG* qmsg, HWND, ULONG, ULONG, ULONG options)
{
    const int outerLevel = g_getMsgLoopLevel;
    g_getMsgLoopLevel = QThread::currentThread()->loopLevel();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_getMsgLoopLevel = outerLevel;
    if (g_ready.empty())
        return FALSE;
    *qmsg = g_ready.front();
    if (options == PM_REMOVE)
        g_ready.pop_front();
    NoteReadyWaiting();
    return TRUE;
}

MRESULT WinDispatchMsg(HAB, const QMSG* qmsg)
{
    Window* window = FindWindow(qmsg->hwnd);
    if (window == nullptr)
        return 0;
    if (qmsg->msg == WM_TIMER)
        window->timerPending[static_cast<ULONG>(USHORT1FROMMP(qmsg->mp1))] = false;
    return WinSendMsg(qmsg->hwnd, qmsg->msg, qmsg->mp1, qmsg->mp2);
}

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr)
        return 0;
    switch (msg) {
    case WM_CLOSE:
        WinPostMsg(hwnd, WM_QUIT, 0, 0);
        return 0;
    case WM_CHAR:
        // Keys a window does not use go on to its owner.
        return WinSendMsg(window->owner, msg, mp1, mp2);
    default:
        return 0;
    }
}

PFNWP WinSubclassWindow(HWND hwnd, PFNWP proc)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr || proc == nullptr)
        return nullptr;
    PFNWP previous = window->proc;
    window->proc = proc;
    return previous;
}

ULONG WinStartTimer(HAB, HWND hwnd, ULONG id, ULONG milliseconds)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr)
        return 0;
    QTimer*& timer = window->timers[id];
    if (timer == nullptr) {
        timer = new QTimer(window->widget ? static_cast<QObject*>(window->widget.data()) : &Pump());
        QObject::connect(timer, &QTimer::timeout, [hwnd, id] {
            Window* target = FindWindow(hwnd);
            if (target == nullptr || target->timerPending[id])
                return;
            target->timerPending[id] = true;
            WinPostMsg(hwnd, WM_TIMER, MPFROMSHORT(static_cast<SHORT>(id)), 0);
        });
    }
    timer->start(static_cast<int>(milliseconds));
    return id;
}

BOOL WinStopTimer(HAB, HWND hwnd, ULONG id)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr)
        return FALSE;
    auto found = window->timers.find(id);
    if (found == window->timers.end() || found->second == nullptr)
        return FALSE;
    found->second->stop();
    return TRUE;
}
