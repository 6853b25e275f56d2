// Static texts, group boxes and icons.
#include <QGroupBox>
#include <QLabel>
#include <algorithm>

#include "platform/builtin_classes.h"
#include "platform/menus.h"
#include "platform/pm_win.h"

namespace platform {

namespace {

constexpr LONG kIconSize = 32;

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
            label->setPixmap(IconResource(id).pixmap(kIconSize, kIconSize));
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
        if (state->kind == SS_ICON) {
            label->setAlignment(Qt::AlignCenter);
            // An icon control is at least as large as its icon, grown
            // evenly around its centre, so that no edge of the icon is cut.
            const LONG growX = std::max<LONG>(kIconSize - window.cx, 0);
            const LONG growY = std::max<LONG>(kIconSize - window.cy, 0);
            window.x -= growX / 2;
            window.y -= growY / 2;
            window.cx += growX;
            window.cy += growY;
        }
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
