// Names and roles for a screen reader: the program names its controls, and
// the platform's own widgets that Qt does not know get interfaces of their own.
#include "platform/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/frame_window.h"
#include "platform/list_accessibility.h"
#include "platform/list_view.h"
#include "platform/pm_win.h"
#include "platform/test_access.h"
#include "platform/window_registry.h"

namespace platform {

namespace {

void (*g_testListener)(QAccessibleEvent*) = nullptr;

QAccessibleInterface* PlatformAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(ListView::staticMetaObject.className()))
        return NewListAccessible(static_cast<ListView*>(object));
    // The frame is a top-level window with a title, not a filler.
    if (className == QLatin1String(FrameWidget::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

void InstallAccessibleFactory()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&PlatformAccessible);
}

bool ScreenReaderListens()
{
    return g_testListener != nullptr || QAccessible::isActive();
}

void TellScreenReader(QAccessibleEvent& event)
{
    if (g_testListener != nullptr) {
        g_testListener(&event);
        return;
    }
    QAccessible::updateAccessibility(&event);
}

void ListenAsScreenReader(void (*listener)(QAccessibleEvent*))
{
    g_testListener = listener;
}

// A read-only field that announces its texts tells a screen reader of each
// new one, as a value that changed; the text also becomes the field's
// description, whose change Qt's AT-SPI bridge passes on (it passes value
// changes on only for controls with a numeric value).
void AnnounceText(const Window& window, const QString& text)
{
    if (!window.announceText || !window.widget)
        return;
    window.widget->setAccessibleDescription(text);
    if (!ScreenReaderListens())
        return;
    QAccessibleValueChangeEvent event(window.widget.data(), text);
    TellScreenReader(event);
}

}  // namespace platform

BOOL WinSetAccessibleName(HWND hwnd, const char* name)
{
    platform::Window* window = platform::FindWindow(hwnd);
    if (window == nullptr || !window->widget)
        return FALSE;
    window->widget->setAccessibleName(QString::fromUtf8(name == nullptr ? "" : name));
    return TRUE;
}

BOOL WinAnnounceTextChanges(HWND hwnd, BOOL announce)
{
    platform::Window* window = platform::FindWindow(hwnd);
    if (window == nullptr || !window->widget)
        return FALSE;
    window->announceText = announce != FALSE;
    return TRUE;
}
