// Inside the platform layer: the colours of the program's colour indexes,
// taken from the desktop's palette so that the window follows the user's
// light or dark theme. Only the plain colours (blue, red, yellow, white and
// black by number) and colours given as RGB are fixed.
#pragma once

#include <QPalette>
#include <QRgb>
#include <optional>

#include "platform/pm_types.h"

namespace platform {

// Relative luminance (0 black .. 1 white) and the contrast ratio of two
// colours (1 .. 21), as accessibility guidelines measure them.
double RelativeLuminance(QRgb rgb);
double ContrastRatio(QRgb a, QRgb b);

// Small text reads when it has this contrast with its background.
inline constexpr double kReadableContrast = 4.5;

// An accent colour for text on background: the accent itself when it reads
// there, otherwise the accent moved towards text (a colour that reads) just
// far enough to read.
QRgb ReadableAccent(QRgb accent, QRgb text, QRgb background);

// The colour index filling an area, in the theme's palette; an invalid
// colour for an index that names none.
QColor FillColor(LONG index, const QPalette& theme);

// The palette of a control with these colour parameters: the theme's
// palette for its kind of control, with the roles the parameters name.
QPalette ControlPalette(const QPalette& theme, std::optional<LONG> foregroundIndex,
                        std::optional<LONG> backgroundIndex, std::optional<ULONG> backgroundRgb);

}  // namespace platform
