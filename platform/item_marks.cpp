#include "platform/item_marks.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

#include "platform/palette_colors.h"
#include "platform/pm_constants.h"

namespace platform {

namespace {

// The hue a kind leans to where the background lets it read; 0 for none.
QRgb Tint(USHORT kind, const QPalette& palette, QPalette::ColorGroup group)
{
    switch (kind) {
    case LIM_GOOD: return qRgb(0x1e, 0x8a, 0x3c);
    case LIM_MOVED: return palette.color(group, QPalette::Link).rgb();
    case LIM_BAD: return qRgb(0xd0, 0x20, 0x20);
    case LIM_TROUBLE: return qRgb(0xc0, 0x6a, 0x00);
    default: return 0;
    }
}

// Points of the unit square, y downwards, in the box.
QPointF At(const QRectF& box, double x, double y)
{
    return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
}

}  // namespace

bool IsDrawnMark(USHORT kind)
{
    return kind >= LIM_GOOD && kind <= LIM_DUPLICATE;
}

QColor MarkColor(USHORT kind, const QPalette& palette, QPalette::ColorGroup group, bool onHighlight)
{
    if (onHighlight)
        return palette.color(group, QPalette::HighlightedText);
    const QRgb text = palette.color(group, QPalette::Text).rgb();
    const QRgb tint = Tint(kind, palette, group);
    if (tint == 0)
        return QColor::fromRgb(text);
    return QColor::fromRgb(ReadableAccent(tint, text, palette.color(group, QPalette::Base).rgb()));
}

// The strokes are a seventh of the box, a pixel at least, and stay inside
// the box; the shapes keep clear of one another: a tick, an arrow, a cross,
// an upright bar over a dot, one low bar, two overlapping sheets.
void DrawItemMark(QPainter& painter, USHORT kind, const QRectF& box, const QColor& color)
{
    if (!IsDrawnMark(kind) || box.isEmpty())
        return;
    const double stroke = std::max(1.0, box.height() / 7.0);
    const QRectF inner = box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    switch (kind) {
    case LIM_GOOD:
        path.moveTo(At(inner, 0.0, 0.55));
        path.lineTo(At(inner, 0.36, 0.92));
        path.lineTo(At(inner, 1.0, 0.08));
        break;
    case LIM_MOVED:
        path.moveTo(At(inner, 0.0, 0.5));
        path.lineTo(At(inner, 1.0, 0.5));
        path.moveTo(At(inner, 0.55, 0.08));
        path.lineTo(At(inner, 1.0, 0.5));
        path.lineTo(At(inner, 0.55, 0.92));
        break;
    case LIM_BAD:
        path.moveTo(At(inner, 0.08, 0.08));
        path.lineTo(At(inner, 0.92, 0.92));
        path.moveTo(At(inner, 0.92, 0.08));
        path.lineTo(At(inner, 0.08, 0.92));
        break;
    case LIM_TROUBLE: {
        // The dot sits on the baseline, as a full stop does.
        const double dot = stroke * 0.75;
        const QPointF centre(inner.center().x(), box.bottom() - dot);
        path.moveTo(inner.center().x(), inner.top());
        path.lineTo(inner.center().x(), centre.y() - dot - stroke * 1.2);
        painter.drawPath(path);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(centre, dot, dot);
        painter.restore();
        return;
    }
    case LIM_SKIPPED:
        path.moveTo(At(inner, 0.15, 0.62));
        path.lineTo(At(inner, 0.85, 0.62));
        break;
    case LIM_DUPLICATE:
        // The sheet behind shows its top and left edges around the front one.
        path.moveTo(At(inner, 0.36, 0.64));
        path.lineTo(At(inner, 0.0, 0.64));
        path.lineTo(At(inner, 0.0, 0.0));
        path.lineTo(At(inner, 0.64, 0.0));
        path.lineTo(At(inner, 0.64, 0.36));
        path.addRect(QRectF(At(inner, 0.36, 0.36), At(inner, 1.0, 1.0)));
        break;
    default: break;
    }
    painter.drawPath(path);
    painter.restore();
}

}  // namespace platform
