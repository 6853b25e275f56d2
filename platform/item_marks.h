// The marks at the start of list rows: a small shape for each kind, drawn
// with the painter in the row's own colours, so that it grows with the font
// and the screen and reads in light and dark themes alike.
#pragma once

#include <QColor>
#include <QPalette>
#include <QRectF>

#include "platform/pm_types.h"

class QPainter;

namespace platform {

// Whether a mark of the kind is drawn: LIM_GOOD to LIM_DUPLICATE.
bool IsDrawnMark(USHORT kind);

// The colour of a mark on a row: on a highlighted row its text colour; on
// the plain background the text colour, tinted for the kinds that have a
// tint, as far as the tint still reads on that background.
QColor MarkColor(USHORT kind, const QPalette& palette, QPalette::ColorGroup group, bool onHighlight);

// Draws the mark's shape, antialiased, in a square whose bottom edge lies
// on the baseline of the row's text and whose side is the height of its
// capitals.
void DrawItemMark(QPainter& painter, USHORT kind, const QRectF& box, const QColor& color);

}  // namespace platform
