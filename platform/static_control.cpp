// Static texts, group boxes and icons.
#include <QGroupBox>
#include <QLabel>

#include "platform/builtin_classes.h"
#include "platform/menus.h"
#include "platform/pm_win.h"

namespace platform {

namespace {

class StaticState : public ControlState {
public:
    QWidget* widget = nullptr;
    ULONG kind = SS_TEXT;

    void textChanged(Window& window) override
    {
        if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            group->setTitle(MenuText(window.text));
            return;
        }
        auto* label = qobject_cast<QLabel*>(widget);
        if (label == nullptr)
            return;
        if (kind == SS_ICON) {
            const ULONG id = window.text.size() > 1 && window.text[0] == '#'
                                 ? static_cast<ULONG>(std::strtoul(window.text.c_str() + 1, nullptr, 10))
                                 : 0;
            label->setPixmap(IconResource(id).pixmap(32, 32));
            return;
        }
        label->setText(MenuText(window.text));
    }
};

MRESULT StaticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

QWidget* CreateStaticWidget(Window& window, QWidget* parentWidget)
{
    auto state = std::make_unique<StaticState>();
    state->kind = window.style & 0x007F;
    if (state->kind == SS_GROUPBOX) {
        state->widget = new QGroupBox(parentWidget);
    } else {
        auto* label = new QLabel(parentWidget);
        if (state->kind == SS_ICON)
            label->setAlignment(Qt::AlignCenter);
        state->widget = label;
    }
    QWidget* widget = state->widget;
    // Static controls let the mouse through to what lies beneath them, and a
    // group box lies beneath the controls it frames.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (state->kind == SS_GROUPBOX)
        widget->lower();
    window.control = std::move(state);
    window.control->textChanged(window);
    return widget;
}

}  // namespace

WindowClass StaticClass()
{
    return WindowClass{&StaticProc, 0, &CreateStaticWidget};
}

}  // namespace platform
