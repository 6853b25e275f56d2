/*
 * Carries out the Gpi and Win calls for painting, fonts, colours and the pointer with Qt widgets
 * and painters. A PaintScope announces the painter for a window, WinBeginPaint copies it into a
 * presentation space, and the drawing calls find that space again by its handle. Presentation
 * parameters are stored in the Window record first and then pushed to its widget, so the widget
 * can be set up again from the record at any time. Window and screen coordinates on the calling
 * side count y upwards from the bottom, Qt's count downwards from the top, and the calls here
 * convert between them.
 */
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/gpi_internal.h"
#include "platform/palette_colors.h"
#include "platform/pm_gpi.h"
#include "platform/pm_win.h"
#include "platform/window_registry.h"

namespace platform {
namespace {

// What a handle stands for. The window is kept as a handle and looked up again on each use, so a
// space may outlive its window. The painter is borrowed and stays null for a space that cannot
// draw; area is in Qt's coordinates.
struct PresentationSpace {
    HWND hwnd = NULLHANDLE;
    QPainter* painter = nullptr;
    QRect area;
};

std::map<HPS, PresentationSpace>& Spaces()
{
    static std::map<HPS, PresentationSpace> spaces;
    return spaces;
}

// Starts at 1 because 0 is what WinGetPS and WinBeginPaint return on failure. It only counts up,
// so a released handle does not soon come to mean another space.
HPS g_nextSpace = 1;
// The painter and the area to paint for windows with a live PaintScope. WinBeginPaint reads it; a
// window without an entry gets a space without a painter.
std::map<HWND, std::pair<QPainter*, QRect>> g_painting;

// These two carry a hit test's result from WinSetPointer to EndHitTest. There is a single pair, so
// hit tests must not nest.
QWidget* g_hitTestWidget = nullptr;
bool g_pointerSetInHitTest = false;

// A line of text in a control needs a few pixels above and below the glyphs;
// the reported line height includes them so that a control as high as one
// line shows its text whole.
constexpr int kLinePadding = 6;

// Maps a face name to a font family. An entry with an empty family stands for the application's
// own font family, looked up at each call so that it follows a changed desktop font. A face that
// is not listed passes through unchanged.
QString FamilyFor(const std::string& face)
{
    static const std::map<std::string, QString> known = {
        {"Helv", "DejaVu Sans"},           {"Helvetica", "DejaVu Sans"},
        {"System", QString()},             {"System Proportional", QString()},
        {"WarpSans", QString()},           {"Tms Rmn", "DejaVu Serif"},
        {"Times New Roman", "DejaVu Serif"}, {"Courier", "DejaVu Sans Mono"},
        {"System Monospaced", "DejaVu Sans Mono"},
    };
    auto found = known.find(face);
    if (found == known.end())
        return QString::fromStdString(face);
    if (found->second.isEmpty())
        return QApplication::font().family();
    return found->second;
}

}  // namespace

// The map has one entry per window, so two scopes for the same window must not overlap: the second
// would replace the first one's painter, and whichever ended first would remove the entry.
PaintScope::PaintScope(HWND hwnd, QPainter* painter, QRect area) : hwnd_(hwnd)
{
    g_painting[hwnd] = {painter, area};
}

// Spaces already opened keep their copy of the painter pointer, so WinEndPaint has to come before
// the painter goes away.
PaintScope::~PaintScope()
{
    g_painting.erase(hwnd_);
}

void BeginHitTest(QWidget* widget)
{
    g_hitTestWidget = widget;
    g_pointerSetInHitTest = false;
}

// Takes the widget again instead of using the stored one, so pass the same widget as to
// BeginHitTest; null skips the cursor reset.
void EndHitTest(QWidget* widget)
{
    if (!g_pointerSetInHitTest && widget != nullptr)
        widget->unsetCursor();
    g_hitTestWidget = nullptr;
}

// Starts from the application's font and replaces only what the text gives: "8.Helv" yields 8
// points of DejaVu Sans. Without a full stop, or with one at the very start, the application's
// font comes back unchanged.
QFont FontFromNameSize(const std::string& nameSize)
{
    const std::size_t dot = nameSize.find('.');
    QFont font = QApplication::font();
    if (dot == std::string::npos || dot == 0)
        return font;
    const int points = std::atoi(nameSize.substr(0, dot).c_str());
    const std::string face = nameSize.substr(dot + 1);
    if (!face.empty())
        font.setFamily(FamilyFor(face));
    // atoi gives 0 for text that is no number, so such a size, like one of 200 or more, leaves the
    // application's size in place while the face still applies.
    if (points > 0 && points < 200)
        font.setPointSize(points);
    return font;
}

void ReadPresParamBlock(Window& window, const void* block)
{
    if (block == nullptr)
        return;
    // The block is a four-byte total followed by entries of id, size and value, where total counts
    // the bytes after itself. For a single font "8.Helv" with its terminator, size is 7 and total
    // 15: the value starts at byte 12, and offset then moves from 0 to 15, which ends the loop.
    const auto* bytes = static_cast<const unsigned char*>(block);
    ULONG total = 0;
    std::memcpy(&total, bytes, sizeof total);
    ULONG offset = 0;
    while (offset + 8 <= total) {
        ULONG id = 0;
        ULONG size = 0;
        // Copied rather than read through a pointer, because an entry after a value of odd length
        // is not aligned.
        std::memcpy(&id, bytes + 4 + offset, 4);
        std::memcpy(&size, bytes + 8 + offset, 4);
        const unsigned char* value = bytes + 12 + offset;
        if (offset + 8 + size > total)
            break;
        // Colour values are the first four bytes; a shorter value counts as 0.
        LONG number = 0;
        if (size >= 4)
            std::memcpy(&number, value, 4);
        switch (id) {
        case PP_FOREGROUNDCOLORINDEX: window.presParams.foregroundIndex = number; break;
        case PP_BACKGROUNDCOLORINDEX: window.presParams.backgroundIndex = number; break;
        case PP_BACKGROUNDCOLOR: window.presParams.backgroundRgb = static_cast<ULONG>(number); break;
        case PP_FONTNAMESIZE: {
            // An empty font text names no font: the window keeps the one it inherits.
            std::string font(reinterpret_cast<const char*>(value), strnlen(reinterpret_cast<const char*>(value), size));
            if (!font.empty())
                window.presParams.fontNameSize = std::move(font);
            break;
        }
        // Unknown ids are passed over by their size, so entries behind them are still read.
        default: break;
        }
        offset += 8 + size;
    }
}

void ApplyPresColors(Window& window)
{
    QWidget* widget = window.widget.data();
    if (widget == nullptr)
        return;
    const PresParams& params = window.presParams;
    // Tests whether a value is present, not whether it is zero: colour index 0 is a colour that
    // was set.
    if (!params.foregroundIndex && !params.backgroundIndex && !params.backgroundRgb) {
        widget->setPalette(QPalette());  // the theme's, following it
        return;
    }
    // Builds on the application's palette for this widget, not on the widget's current one, so
    // colours from an earlier call do not linger after they are removed.
    widget->setPalette(ControlPalette(QApplication::palette(widget), params.foregroundIndex, params.backgroundIndex,
                                      params.backgroundRgb));
}

void FollowThemeChanges()
{
    // The colours that come from the theme are set again from the new one
    // when the user changes the theme while the program runs, and the
    // layout follows a new desktop font.
    class ThemeWatch : public QObject {
    public:
        using QObject::QObject;
        // A filter on the application object sees the events of all its objects, hence the
        // comparison with qApp. It runs before the event is delivered, which is why the new layout
        // is posted and not sent. Returning false lets the event go on to its receiver.
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
                for (HWND hwnd : LiveWindows())
                    if (Window* window = FindWindow(hwnd))
                        ApplyPresColors(*window);
            }
            // The windows that follow the desktop's font take the new one
            // themselves; each frame is asked to lay its client out again
            // for it, once they have.
            if (watched == qApp && event->type() == QEvent::ApplicationFontChange) {
                for (HWND hwnd : LiveWindows())
                    if (Window* window = FindWindow(hwnd); window != nullptr && window->className == WC_FRAME)
                        WinPostMsg(hwnd, WM_SIZE, 0, 0);
            }
            return false;
        }
    };
    static ThemeWatch* watch = nullptr;
    // Further calls change nothing once the filter exists. Without an application object nothing
    // is installed, and a later call can still do it.
    if (watch == nullptr && qApp != nullptr) {
        watch = new ThemeWatch(qApp);
        qApp->installEventFilter(watch);
    }
}

// Brings the widget in line with the stored parameters. A default QFont sets no attribute of its
// own, so the widget inherits its font again. The control is told last, when font and palette are
// already in place and can be measured.
void ApplyPresParams(Window& window)
{
    QWidget* widget = window.widget.data();
    if (widget == nullptr)
        return;
    const PresParams& params = window.presParams;
    widget->setFont(params.fontNameSize ? FontFromNameSize(*params.fontNameSize) : QFont());
    ApplyPresColors(window);
    if (window.control)
        window.control->presParamsChanged(window);
}

}  // namespace platform

using platform::FindWindow;
using platform::Window;

// This space has no painter: it serves font queries, while GpiErase and WinFillRect return FALSE
// for it. Release it with WinReleasePS, or its entry stays in the map.
HPS WinGetPS(HWND hwnd)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr)
        return 0;
    const HPS hps = platform::g_nextSpace++;
    platform::Spaces()[hps] = {hwnd, nullptr, QRect()};
    return hps;
}

// Releasing a handle twice, or one never given out, returns FALSE.
BOOL WinReleasePS(HPS hps)
{
    return platform::Spaces().erase(hps) == 1 ? TRUE : FALSE;
}

BOOL GpiQueryFontMetrics(HPS hps, LONG length, FONTMETRICS* metrics)
{
    auto found = platform::Spaces().find(hps);
    if (found == platform::Spaces().end() || metrics == nullptr || length <= 0)
        return FALSE;
    Window* window = FindWindow(found->second.hwnd);
    // Measures with the widget's font, which already reflects the presentation parameters; if the
    // window or its widget is gone, the application's font stands in.
    const QFont font = window != nullptr && window->widget ? window->widget->font() : QApplication::font();
    const QFontMetrics fm(font);
    const QFontInfo info(font);
    FONTMETRICS result;
    const QByteArray family = info.family().toUtf8();
    std::strncpy(result.szFamilyname, family.constData(), sizeof result.szFamilyname - 1);
    std::strncpy(result.szFacename, family.constData(), sizeof result.szFacename - 1);
    result.lAveCharWidth = fm.averageCharWidth();
    // Because of the padding this exceeds ascender plus descender: a font height of 17 is reported
    // as 23.
    result.lMaxBaselineExt = fm.height() + platform::kLinePadding;
    result.lMaxAscender = fm.ascent();
    result.lMaxDescender = fm.descent();
    // The size is in tenths of a point, so 10.5 points become 105.
    result.sNominalPointSize = static_cast<SHORT>(std::lround(info.pointSizeF() * 10));
    // A caller with a shorter structure gets only its leading bytes, and nothing is written beyond
    // length.
    std::memcpy(metrics, &result, std::min<std::size_t>(sizeof result, static_cast<std::size_t>(length)));
    return TRUE;
}

// Inside a PaintScope the space takes over its painter and area. Outside one it covers the whole
// window but has no painter, so drawing calls on it return FALSE.
HPS WinBeginPaint(HWND hwnd, HPS, RECTL* updateRect)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr)
        return 0;
    auto painting = platform::g_painting.find(hwnd);
    const HPS hps = platform::g_nextSpace++;
    platform::PresentationSpace space{hwnd, nullptr, QRect(0, 0, window->cx, window->cy)};
    if (painting != platform::g_painting.end()) {
        space.painter = painting->second.first;
        space.area = painting->second.second;
    }
    platform::Spaces()[hps] = space;
    if (updateRect != nullptr) {
        updateRect->xLeft = space.area.left();
        // QRect::right() and bottom() name the last pixel inside, while RECTL's right and top
        // edges lie just outside. In a window 100 high, an area with top 10 and height 20 has
        // bottom() 29 and becomes yTop 90 and yBottom 70.
        updateRect->xRight = space.area.right() + 1;
        updateRect->yTop = window->cy - space.area.top();
        updateRect->yBottom = window->cy - space.area.bottom() - 1;
    }
    return hps;
}

// Only the handle is dropped; the painter stays active for the code that owns it.
BOOL WinEndPaint(HPS hps)
{
    return WinReleasePS(hps);
}

BOOL GpiErase(HPS hps)
{
    auto found = platform::Spaces().find(hps);
    if (found == platform::Spaces().end() || found->second.painter == nullptr)
        return FALSE;
    Window* window = FindWindow(found->second.hwnd);
    if (window == nullptr || !window->widget)
        return FALSE;
    found->second.painter->fillRect(found->second.area, window->widget->palette().color(QPalette::Window));
    return TRUE;
}

BOOL WinFillRect(HPS hps, const RECTL* rect, LONG colorIndex)
{
    auto found = platform::Spaces().find(hps);
    if (found == platform::Spaces().end() || found->second.painter == nullptr || rect == nullptr)
        return FALSE;
    Window* window = FindWindow(found->second.hwnd);
    if (window == nullptr)
        return FALSE;
    // The reverse of the conversion in WinBeginPaint: with a window height of 100, yTop 90 and
    // yBottom 70 give a rectangle at y 10 that is 20 high.
    const QRect area(rect->xLeft, window->cy - rect->yTop, rect->xRight - rect->xLeft, rect->yTop - rect->yBottom);
    const QColor color = platform::FillColor(
        colorIndex, window->widget ? window->widget->palette() : QApplication::palette());
    // A colour index without a valid colour paints nothing, yet the call still succeeds.
    if (color.isValid())
        found->second.painter->fillRect(area, color);
    return TRUE;
}

BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG size, const void* value)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr || value == nullptr)
        return FALSE;
    LONG number = 0;
    if (size >= 4)
        std::memcpy(&number, value, 4);
    switch (id) {
    case PP_FOREGROUNDCOLORINDEX: window->presParams.foregroundIndex = number; break;
    case PP_BACKGROUNDCOLORINDEX: window->presParams.backgroundIndex = number; break;
    case PP_BACKGROUNDCOLOR: window->presParams.backgroundRgb = static_cast<ULONG>(number); break;
    case PP_FONTNAMESIZE:
        window->presParams.fontNameSize =
            std::string(static_cast<const char*>(value), strnlen(static_cast<const char*>(value), size));
        break;
    default: return FALSE;
    }
    // The widget is updated before the message goes out, so a handler of WM_PRESPARAMCHANGED that
    // measures text sees the new font. An unknown id has returned by now and sends nothing.
    platform::ApplyPresParams(*window);
    WinSendMsg(hwnd, WM_PRESPARAMCHANGED, MPFROMLONG(static_cast<LONG>(id)), 0);
    return TRUE;
}

// An emptied parameter makes ApplyPresParams fall back to the inherited font or the theme's
// colour. Removing one that was not set still succeeds and sends the message.
BOOL WinRemovePresParam(HWND hwnd, ULONG id)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr)
        return FALSE;
    switch (id) {
    case PP_FOREGROUNDCOLORINDEX: window->presParams.foregroundIndex.reset(); break;
    case PP_BACKGROUNDCOLORINDEX: window->presParams.backgroundIndex.reset(); break;
    case PP_BACKGROUNDCOLOR: window->presParams.backgroundRgb.reset(); break;
    case PP_FONTNAMESIZE: window->presParams.fontNameSize.reset(); break;
    default: return FALSE;
    }
    platform::ApplyPresParams(*window);
    WinSendMsg(hwnd, WM_PRESPARAMCHANGED, MPFROMLONG(static_cast<LONG>(id)), 0);
    return TRUE;
}

// Walks from the window up through its parents to the first one with a font of its own;
// QPP_NOINHERIT stops after the window itself. Returns the bytes copied, or 0 if no font was found
// or asked for.
ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, ULONG* foundId, ULONG size, void* value, ULONG options)
{
    // Only the font is asked for; the colours come from the palette.
    for (Window* window = FindWindow(hwnd); window != nullptr; window = FindWindow(window->parent)) {
        const std::optional<std::string>& font = window->presParams.fontNameSize;
        if ((id1 == PP_FONTNAMESIZE || id2 == PP_FONTNAMESIZE) && font) {
            // Counts the terminator: "8.Helv" needs 7 bytes. With size 4 the caller gets "8.H" and
            // a terminator, and 4 is returned.
            const ULONG copied = std::min<ULONG>(static_cast<ULONG>(font->size() + 1), size);
            if (value != nullptr && copied > 0) {
                std::memcpy(value, font->c_str(), copied);
                static_cast<char*>(value)[copied - 1] = '\0';
            }
            if (foundId != nullptr)
                *foundId = PP_FONTNAMESIZE;
            return copied;
        }
        if ((options & QPP_NOINHERIT) != 0)
            break;
    }
    return 0;
}

// The pointer.

HPOINTER WinQuerySysPointer(HWND, LONG id, BOOL)
{
    return static_cast<HPOINTER>(0x100 + id);
}

// Takes effect only between BeginHitTest and EndHitTest; at other times it returns TRUE and
// changes nothing. The handle is compared with the number WinQuerySysPointer makes, and anything
// but SPTR_SIZEWE shows the arrow.
BOOL WinSetPointer(HWND, HPOINTER pointer)
{
    const Qt::CursorShape shape = pointer == 0x100 + SPTR_SIZEWE ? Qt::SizeHorCursor : Qt::ArrowCursor;
    if (platform::g_hitTestWidget != nullptr) {
        platform::g_hitTestWidget->setCursor(shape);
        platform::g_pointerSetInHitTest = true;
    }
    return TRUE;
}

BOOL WinQueryPointerPos(HWND, POINTL* point)
{
    if (point == nullptr)
        return FALSE;
    const QPoint position = QCursor::pos();
    point->x = position.x();
    // On a screen 1080 high, Qt's top row 0 becomes 1079 and its bottom row 1079 becomes 0.
    // WinSetPointerPos applies the same formula, which undoes itself.
    point->y = platform::ScreenHeight() - 1 - position.y();
    return TRUE;
}

BOOL WinSetPointerPos(HWND, LONG x, LONG y)
{
    // Where windows cannot be placed, the pointer cannot be moved either.
    if (WinCanPlaceWindows() == FALSE)
        return FALSE;
    QCursor::setPos(x, platform::ScreenHeight() - 1 - y);
    return TRUE;
}
