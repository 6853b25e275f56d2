// The frame (a top-level window with menu bar and client) and the widget of
// windows of the program's own classes.
#pragma once

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include "platform/pm_types.h"

class QMenuBar;

namespace platform {

struct Window;

// The frame reports a sizing border of this many pixels around its client;
// it is drawn as part of the frame's surface.
inline constexpr LONG kFrameBorder = 4;

class FrameWidget : public QWidget {
    Q_OBJECT

public:
    explicit FrameWidget(HWND frame);
    void setMenuBar(QMenuBar* menuBar) { menuBar_ = menuBar; }
    QMenuBar* menuBar() const { return menuBar_; }
    // Places menu bar and client after the frame's size changed and records
    // the new rectangles; sends WM_SIZE to the client when its size changed.
    void layoutFrame();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool recordGeometry();
    // Tells the client when the window manager's decoration got a new size.
    void noticeFrameMargins();
    void giveKeyboardBack();
    HWND frame_;
    QMenuBar* menuBar_ = nullptr;
    QMargins margins_;
    // The control in this frame that last had the keyboard, other than the
    // menu bar.
    QPointer<QWidget> lastControl_;
};

// The widget of a window whose class the program registered: it turns Qt's
// paint, mouse and key events into messages to the window procedure.
class ClientWidget : public QWidget {
public:
    explicit ClientWidget(HWND hwnd, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MPARAM pointParam(const QPointF& position) const;
    HWND hwnd_;
    bool leftPressed_ = false;
    bool rightPressed_ = false;
};

MRESULT FrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The frame whose client, menu or title bar the window is, or the window.
HWND FocusHandleFor(HWND hwnd);

}  // namespace platform
