// Push buttons (with text or a bitmap) and automatic check boxes.
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/builtin_classes.h"
#include "platform/menus.h"
#include "platform/pm_win.h"

namespace platform {

namespace {

inline constexpr USHORT BN_CLICKED = 1;

class ButtonState : public ControlState {
public:
    // Set before the first textChanged, which uses it unchecked. The state does not delete the
    // widget.
    QAbstractButton* button = nullptr;
    bool bitmap = false;

    void textChanged(Window& window) override
    {
        if (!bitmap) {
            button->setText(MenuText(window.text));
            return;
        }
        // A bitmap button's text names its bitmap: "#" and the resource id.
        const ULONG id = window.text.size() > 1 && window.text[0] == '#'
                             ? static_cast<ULONG>(std::strtoul(window.text.c_str() + 1, nullptr, 10))
                             : 0;
        // "#12" asks for bitmap 12, and a text of any other form asks for 0. When no picture comes
        // back, the text itself is shown, so the button is not left blank.
        const QPixmap picture = BitmapResource(id);
        button->setIcon(QIcon(picture));
        button->setIconSize(picture.size());
        button->setText(picture.isNull() ? QString::fromUtf8(window.text.c_str()) : QString());
    }
};

ButtonState* StateOf(HWND hwnd)
{
    Window* window = FindWindow(hwnd);
    return window == nullptr ? nullptr : dynamic_cast<ButtonState*>(window->control.get());
}

bool IsCheckBox(ULONG style)
{
    // The low four bits hold the kind of button as one number, so they are compared as a whole;
    // the bits above them are separate flags.
    const ULONG kind = style & 0x000F;
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX;
}

MRESULT ButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    ButtonState* state = StateOf(hwnd);
    if (state == nullptr)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case BM_CLICK:
        // Qt's click() emits clicked, so the owner hears of it just as it does when the user
        // clicks.
        state->button->click();
        return TRUE;
    case BM_SETCHECK: {
        const bool checked = SHORT1FROMMP(mp1) != 0;
        const bool was = state->button->isChecked();
        // setChecked does not emit clicked, so a check set by message sends the owner no
        // BN_CLICKED. The reply is the state before the change.
        state->button->setChecked(checked);
        return was ? 1 : 0;
    }
    case BM_QUERYCHECK:
        return state->button->isChecked() ? 1 : 0;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// Mouse moves over a button reach its window procedure as WM_MOUSEMOVE.
class ButtonInput : public QObject {
public:
    ButtonInput(HWND hwnd, QObject* parent) : QObject(parent), hwnd_(hwnd) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseMove)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Qt counts y downwards from the top, the window procedure upwards from the bottom. In a
        // button 20 high, Qt's y of 0 becomes 19, and 19 becomes 0.
        WinSendMsg(hwnd_, WM_MOUSEMOVE,
                   MPFROM2SHORT(static_cast<SHORT>(point.x()), static_cast<SHORT>(widget->height() - 1 - point.y())),
                   0);
        // The event is not consumed, so the button still handles the move itself.
        return false;
    }

private:
    HWND hwnd_;
};

QWidget* CreateButtonWidget(Window& window, QWidget* parentWidget)
{
    auto state = std::make_unique<ButtonState>();
    const HWND hwnd = window.hwnd;
    QAbstractButton* button = nullptr;
    if (IsCheckBox(window.style)) {
        auto* box = new QCheckBox(parentWidget);
        // The handler keeps the handle and looks the window up at each click, so it holds no
        // pointer that could outlive the window. Qt has already toggled the box by then, and an
        // owner that asks with BM_QUERYCHECK gets the new state.
        QObject::connect(box, &QCheckBox::clicked, box, [hwnd] {
            if (Window* clicked = FindWindow(hwnd))
                NotifyOwner(*clicked, BN_CLICKED);
        });
        button = box;
    } else {
        auto* push = new QPushButton(parentWidget);
        push->setDefault((window.style & BS_DEFAULT) != 0);
        push->setAutoDefault(false);
        QObject::connect(push, &QPushButton::clicked, push, [hwnd] {
            Window* clicked = FindWindow(hwnd);
            if (clicked == nullptr)
                return;
            WinSendMsg(clicked->owner, WM_COMMAND, MPFROMSHORT(static_cast<SHORT>(clicked->id)),
                       MPFROM2SHORT(static_cast<SHORT>(CMDSRC_PUSHBUTTON), TRUE));
        });
        button = push;
    }
    button->setFocusPolicy((window.style & BS_NOPOINTERFOCUS) != 0 ? Qt::NoFocus : Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a mouse button is held, and the filter would
    // miss plain hovering.
    button->setMouseTracking(true);
    button->installEventFilter(new ButtonInput(hwnd, button));
    state->button = button;
    state->bitmap = (window.style & BS_BITMAP) != 0;
    window.control = std::move(state);
    // The initial text or bitmap is put on the button here, which needs both the button and the
    // bitmap flag set above.
    window.control->textChanged(window);
    return button;
}

}  // namespace

WindowClass ButtonClass()
{
    return WindowClass{&ButtonProc, 0, &CreateButtonWidget};
}

}  // namespace platform
