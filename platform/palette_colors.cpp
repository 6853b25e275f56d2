#include "platform/palette_colors.h"

#include <QColor>
#include <cmath>

#include "platform/pm_constants.h"

namespace platform {
namespace {

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The plain colours, the same in every theme.
std::optional<QRgb> FixedColor(LONG index)
{
    switch (index) {
    case 1: return qRgb(0, 0, 255);
    case 2: return qRgb(255, 0, 0);
    case 6: return qRgb(255, 255, 0);
    case 7: return qRgb(255, 255, 255);
    case 8: return qRgb(0, 0, 0);
    default: return std::nullopt;
    }
}

QRgb Blend(QRgb from, QRgb to, double share)
{
    auto mix = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return qRgb(mix(qRed(from), qRed(to)), mix(qGreen(from), qGreen(to)), mix(qBlue(from), qBlue(to)));
}

// Black or white, whichever reads better on a fixed background.
QRgb PlainTextOn(QRgb background)
{
    return ContrastRatio(qRgb(0, 0, 0), background) >= ContrastRatio(qRgb(255, 255, 255), background)
               ? qRgb(0, 0, 0)
               : qRgb(255, 255, 255);
}

}  // namespace

double RelativeLuminance(QRgb rgb)
{
    return 0.2126 * Linear(qRed(rgb)) + 0.7152 * Linear(qGreen(rgb)) + 0.0722 * Linear(qBlue(rgb));
}

double ContrastRatio(QRgb a, QRgb b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb ReadableAccent(QRgb accent, QRgb text, QRgb background)
{
    // Twenty steps are fine enough for the eye and end at text itself.
    for (int step = 0; step <= 20; ++step) {
        const QRgb candidate = Blend(accent, text, step / 20.0);
        if (ContrastRatio(candidate, background) >= kReadableContrast)
            return candidate;
    }
    return text;
}

QColor FillColor(LONG index, const QPalette& theme)
{
    switch (index) {
    case CLR_BACKGROUND: return theme.color(QPalette::Base);
    case CLR_BLACK: return theme.color(QPalette::WindowText);
    case CLR_PALEGRAY: return theme.color(QPalette::Window);
    case CLR_DARKBLUE: return theme.color(QPalette::Highlight);
    default: break;
    }
    if (const auto fixed = FixedColor(index))
        return QColor::fromRgb(*fixed);
    return {};
}

QPalette ControlPalette(const QPalette& theme, std::optional<LONG> foregroundIndex,
                        std::optional<LONG> backgroundIndex, std::optional<ULONG> backgroundRgb)
{
    QPalette palette = theme;

    // The background: a fixed colour, a role of the theme, or the theme's
    // own background for this kind of control (the desktop's default).
    std::optional<QRgb> fixedBackground;
    if (backgroundRgb)
        fixedBackground = static_cast<QRgb>(*backgroundRgb) | 0xFF000000u;
    else if (backgroundIndex)
        fixedBackground = FixedColor(*backgroundIndex);
    QColor background;
    if (fixedBackground)
        background = QColor::fromRgb(*fixedBackground);
    else if (backgroundIndex && *backgroundIndex != CLR_BACKGROUND)
        background = FillColor(*backgroundIndex, theme);
    if (background.isValid()) {
        palette.setColor(QPalette::Window, background);
        palette.setColor(QPalette::Base, background);
        palette.setColor(QPalette::Button, background);
    }

    // The theme's text colour that goes with that background: text on a
    // field, window text on a window-coloured area.
    const bool onWindowColour = backgroundIndex && *backgroundIndex == CLR_PALEGRAY && !backgroundRgb;
    const QRgb text = fixedBackground ? PlainTextOn(*fixedBackground)
                      : onWindowColour ? theme.color(QPalette::WindowText).rgb()
                                       : theme.color(QPalette::Text).rgb();
    const QRgb textBackground = palette.color(QPalette::Base).rgb();

    QColor foreground;
    if (foregroundIndex) {
        if (*foregroundIndex == CLR_BLACK)
            foreground = QColor::fromRgb(text);
        else if (*foregroundIndex == CLR_DARKBLUE)
            foreground = QColor::fromRgb(ReadableAccent(theme.color(QPalette::Highlight).rgb(), text, textBackground));
        else if (const auto fixed = FixedColor(*foregroundIndex))
            foreground = QColor::fromRgb(*fixed);
    } else if (background.isValid()) {
        foreground = QColor::fromRgb(text);
    }
    if (foreground.isValid()) {
        // Disabled text keeps the theme's greyed look, except on a fixed
        // background, where only the colour chosen for it is sure to read.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            if (group == QPalette::Disabled && !fixedBackground)
                continue;
            for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                palette.setColor(group, role, foreground);
        }
    }
    return palette;
}

}  // namespace platform
