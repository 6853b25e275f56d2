#include "platform/frame_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "platform/accessibility.h"
#include "platform/focus.h"
#include "platform/gpi_internal.h"
#include "platform/keys.h"
#include "platform/pm_win.h"
#include "platform/window_registry.h"

namespace platform {

namespace {

HWND ChildWithId(const Window& parent, ULONG id)
{
    for (HWND child : parent.children) {
        if (Window* window = FindWindow(child); window != nullptr && window->id == id)
            return child;
    }
    return NULLHANDLE;
}

}  // namespace

FrameWidget::FrameWidget(HWND frame) : frame_(frame)
{
    InstallAccessibleFactory();
    setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && now != menuBar_ && now->window() == this)
            lastControl_ = now;
    });
}

// A lone Alt gives the keyboard to the menu bar, which hands it back when it
// lets go. When a dialog opened meanwhile, the menu bar let go while the
// frame was inactive and handed nothing back: Qt would return the keyboard
// to the menu bar, which no longer takes keys. The control that had the
// keyboard gets it back instead.
void FrameWidget::giveKeyboardBack()
{
    if (menuBar_ == nullptr || focusWidget() != menuBar_ || menuBar_->activeAction() != nullptr)
        return;
    if (lastControl_ && lastControl_->isVisible() && lastControl_->isEnabled())
        lastControl_->setFocus(Qt::ActiveWindowFocusReason);
}

void FrameWidget::layoutFrame()
{
    Window* frame = FindWindow(frame_);
    if (frame == nullptr)
        return;
    const int width = this->width();
    const int height = this->height();
    const int menuHeight = menuBar_ != nullptr ? menuBar_->sizeHint().height() : 0;
    if (menuBar_ != nullptr)
        menuBar_->setGeometry(0, 0, width, menuHeight);

    if (Window* menu = FindWindow(ChildWithId(*frame, FID_MENU))) {
        menu->x = 0;
        menu->y = height - menuHeight;
        menu->cx = width;
        menu->cy = menuHeight;
    }
    if (Window* titleBar = FindWindow(ChildWithId(*frame, FID_TITLEBAR))) {
        titleBar->x = 0;
        titleBar->y = height - menuHeight;
        titleBar->cx = width;
        titleBar->cy = 0;
    }
    Window* client = FindWindow(ChildWithId(*frame, FID_CLIENT));
    if (client == nullptr)
        return;
    const LONG oldCx = client->cx;
    const LONG oldCy = client->cy;
    client->x = kFrameBorder;
    client->y = kFrameBorder;
    client->cx = std::max<LONG>(width - 2 * kFrameBorder, 0);
    client->cy = std::max<LONG>(height - menuHeight - 2 * kFrameBorder, 0);
    if (client->widget)
        client->widget->setGeometry(kFrameBorder, menuHeight + kFrameBorder, client->cx, client->cy);
    if (oldCy != client->cy)
        ReapplyChildGeometry(*client);
    SendSizeChanged(*client, oldCx, oldCy);
}

// Records where the window system put the frame: its bottom-left corner in
// desktop coordinates, and its size.
bool FrameWidget::recordGeometry()
{
    Window* frame = FindWindow(frame_);
    if (frame == nullptr)
        return false;
    const QRect area = geometry();
    frame->x = area.x();
    frame->y = ScreenHeight() - area.y() - area.height();
    frame->cx = area.width();
    frame->cy = area.height();
    return true;
}

void FrameWidget::noticeFrameMargins()
{
    // The window manager decorates the frame only after it is shown; its
    // margins become known by the time the frame is painted or activated,
    // and may change with a move or a resize.
    if (!isVisible() || windowHandle() == nullptr)
        return;
    const QMargins margins = windowHandle()->frameMargins();
    if (margins == margins_)
        return;
    margins_ = margins;
    if (Window* frame = FindWindow(frame_))
        WinPostMsg(ChildWithId(*frame, FID_CLIENT), WM_FRAMEMARGINS, 0, 0);
}

void FrameWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (recordGeometry())
        layoutFrame();
}

void FrameWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    recordGeometry();
}

bool FrameWidget::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        giveKeyboardBack();
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint:
    case QEvent::WindowActivate: noticeFrameMargins(); break;
    default: break;
    }
    return handled;
}

void FrameWidget::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (FindWindow(frame_) != nullptr)
        WinSendMsg(frame_, WM_CLOSE, 0, 0);
}

ClientWidget::ClientWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd)
{
    setMouseTracking(true);
    // The program gives the client the focus itself; a click on a child that
    // takes no focus (a toolbar button) must not pass it here.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

MPARAM ClientWidget::pointParam(const QPointF& position) const
{
    const QPoint point = position.toPoint();
    return MPFROM2SHORT(static_cast<SHORT>(point.x()), static_cast<SHORT>(height() - 1 - point.y()));
}

void ClientWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    PaintScope scope(hwnd_, &painter, event->rect());
    WinSendMsg(hwnd_, WM_PAINT, 0, 0);
}

void ClientWidget::mousePressEvent(QMouseEvent* event)
{
    const MPARAM point = pointParam(event->position());
    if (event->button() == Qt::LeftButton) {
        leftPressed_ = true;
        WinSendMsg(hwnd_, WM_BUTTON1DOWN, point, 0);
    } else if (event->button() == Qt::RightButton) {
        rightPressed_ = true;
    }
}

void ClientWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const MPARAM point = pointParam(event->position());
    if (event->button() == Qt::LeftButton && leftPressed_) {
        leftPressed_ = false;
        WinSendMsg(hwnd_, WM_BUTTON1UP, point, 0);
        if (rect().contains(event->position().toPoint()))
            WinSendMsg(hwnd_, WM_BUTTON1CLICK, point, 0);
    } else if (event->button() == Qt::RightButton && rightPressed_) {
        rightPressed_ = false;
        if (rect().contains(event->position().toPoint()))
            WinSendMsg(hwnd_, WM_BUTTON2CLICK, point, 0);
    }
}

void ClientWidget::mouseMoveEvent(QMouseEvent* event)
{
    const MPARAM point = pointParam(event->position());
    BeginHitTest(this);
    WinSendMsg(hwnd_, WM_HITTEST, point, 0);
    EndHitTest(this);
    WinSendMsg(hwnd_, WM_MOUSEMOVE, point, 0);
}

void ClientWidget::keyPressEvent(QKeyEvent* event)
{
    SendKeyMessage(hwnd_, *event);
}

void ClientWidget::keyReleaseEvent(QKeyEvent* event)
{
    SendKeyMessage(hwnd_, *event);
}

void ClientWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    QtFocusIn(FocusHandleFor(hwnd_), event->reason());
}

void ClientWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    QtFocusOut(FocusHandleFor(hwnd_), event->reason());
}

void ClientWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Window* window = FindWindow(hwnd_);
    if (window == nullptr || window->parent == HWND_DESKTOP)
        return;
    // A client inside a frame is sized by the frame, which sends WM_SIZE.
    if (Window* parent = FindWindow(window->parent); parent != nullptr && parent->className == WC_FRAME)
        return;
    const LONG oldCx = window->cx;
    const LONG oldCy = window->cy;
    window->cx = width();
    window->cy = height();
    if (oldCy != window->cy)
        ReapplyChildGeometry(*window);
    SendSizeChanged(*window, oldCx, oldCy);
}

HWND FocusHandleFor(HWND hwnd)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr)
        return NULLHANDLE;
    if (window->id == FID_CLIENT) {
        if (Window* parent = FindWindow(window->parent); parent != nullptr && parent->className == WC_FRAME)
            return parent->hwnd;
    }
    return hwnd;
}

MRESULT FrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    Window* frame = FindWindow(hwnd);
    if (frame == nullptr)
        return 0;
    const HWND client = ChildWithId(*frame, FID_CLIENT);
    switch (msg) {
    case WM_COMMAND:
    case WM_CLOSE:
    case WM_CHAR:
    case WM_HITTEST:
        return WinSendMsg(client, msg, mp1, mp2);
    case WM_SIZE:
        // A WM_SIZE sent to the frame asks it to lay out its client again.
        return WinSendMsg(client, WM_SIZE, mp1, mp2);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace platform
