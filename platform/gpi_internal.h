// Inside the platform layer: painting, fonts and colours.
#pragma once

#include <QFont>
#include <QRect>
#include <string>

#include "platform/pm_types.h"

class QPainter;
class QWidget;

namespace platform {

struct Window;

// While a PaintScope lives, WinBeginPaint on the window paints with painter.
class PaintScope {
public:
    PaintScope(HWND hwnd, QPainter* painter, QRect area);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

private:
    HWND hwnd_;
};

// Around a WM_HITTEST: a pointer set meanwhile stays on the widget, otherwise
// the widget shows the normal arrow.
void BeginHitTest(QWidget* widget);
void EndHitTest(QWidget* widget);

// A font presentation parameter ("8.Helv": points, a full stop, the face).
QFont FontFromNameSize(const std::string& nameSize);

// Applies the window's presentation parameters to its widget.
void ApplyPresParams(Window& window);
// Only their colours, in the theme's palette as it is now.
void ApplyPresColors(Window& window);
// From now on a change of the desktop's theme recolours every window.
void FollowThemeChanges();
// Reads a presentation parameter block into the window's parameters.
void ReadPresParamBlock(Window& window, const void* block);

}  // namespace platform
