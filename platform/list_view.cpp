#include "platform/list_view.h"

#include <QCommonStyle>
#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>

#include "platform/accessibility.h"
#include "platform/item_marks.h"
#include "platform/list_accessibility.h"

namespace platform {

ListView::ListView(QWidget* parent) : QAbstractItemView(parent)
{
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    measureRow();
    InstallAccessibleFactory();
}

void ListView::setModel(QAbstractItemModel* model)
{
    if (this->model() != nullptr)
        disconnect(this->model(), &QAbstractItemModel::rowsRemoved, this, nullptr);
    QAbstractItemView::setModel(model);
    if (model != nullptr)
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { rowsRemoved(); });
}

void ListView::setContentWidth(int width)
{
    if (width == contentWidth_)
        return;
    contentWidth_ = width;
    updateGeometries();
    viewport()->update();
}

int ListView::rowCount() const
{
    return model() == nullptr ? 0 : model()->rowCount(rootIndex());
}

int ListView::rowWidth() const
{
    return std::max(contentWidth_ + markIndent(), viewport()->width());
}

int ListView::markIndent() const
{
    return marksShown_ ? markSide_ + fontMetrics().averageCharWidth() : 0;
}

void ListView::setMarkSource(MarkSource source)
{
    markSource_ = std::move(source);
}

void ListView::showMarks(bool show)
{
    if (show != marksShown_) {
        marksShown_ = show;
        updateGeometries();
    }
    viewport()->update();
}

ListView::RowMark ListView::markOf(int row) const
{
    if (!marksShown_ || !markSource_ || row < 0 || row >= rowCount())
        return {};
    RowMark mark = markSource_(row);
    if (!IsDrawnMark(mark.kind))
        return {};
    return mark;
}

// The description is told when it differs from what the reader last heard
// of the current row, so that an owner that shows its marks again after
// every change does not make the reader repeat itself.
void ListView::tellCurrentMark()
{
    if (!ScreenReaderListens())
        return;
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    const QString note = markOf(current.row()).note;
    if (current.row() == toldMarkRow_ && note == toldMarkNote_)
        return;
    toldMarkRow_ = current.row();
    toldMarkNote_ = note;
    TellRowDescribed(this, current.row());
}

int ListView::rowsInSight() const
{
    return std::max(1, viewport()->height() / rowHeight_);
}

int ListView::topRow() const
{
    return verticalScrollBar()->value();
}

QRect ListView::rowsRect(int first, int last) const
{
    return QRect(-horizontalOffset(), (first - topRow()) * rowHeight_, rowWidth(), (last - first + 1) * rowHeight_);
}

// One row's height, as the style draws an item of one line in the font.
void ListView::measureRow()
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("Xg");
    const QSize size = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
    rowHeight_ = std::max(1, size.height());
    markSide_ = std::max(1, fontMetrics().height());
}

QRect ListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QRect();
    return rowsRect(index.row(), index.row());
}

void ListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    const int inSight = rowsInSight();
    const int top = topRow();
    QScrollBar* bar = verticalScrollBar();
    switch (hint) {
    case PositionAtTop: bar->setValue(row); break;
    case PositionAtBottom: bar->setValue(row - inSight + 1); break;
    case PositionAtCenter: bar->setValue(row - inSight / 2); break;
    case EnsureVisible:
        if (row < top)
            bar->setValue(row);
        else if (row >= top + inSight)
            bar->setValue(row - inSight + 1);
        break;
    }
}

QModelIndex ListView::indexAt(const QPoint& point) const
{
    if (model() == nullptr || point.y() < 0)
        return QModelIndex();
    const int x = point.x() + horizontalOffset();
    if (x < 0 || x >= rowWidth())
        return QModelIndex();
    const int row = topRow() + point.y() / rowHeight_;
    if (row >= rowCount())
        return QModelIndex();
    return model()->index(row, 0, rootIndex());
}

int ListView::sizeHintForRow(int) const
{
    return rowHeight_;
}

// Keys move nothing here: the list box moves its selection itself.
QModelIndex ListView::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    return currentIndex();
}

int ListView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int ListView::verticalOffset() const
{
    return topRow() * rowHeight_;
}

bool ListView::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void ListView::setSelection(const QRect&, QItemSelectionModel::SelectionFlags) {}

QRegion ListView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QItemSelectionRange& range : selection)
        if (range.isValid())
            region += rowsRect(range.top(), range.bottom()).intersected(viewport()->rect());
    return region;
}

// The scroll ranges: by rows downwards, the last row wholly in sight at the
// bottom; by pixels sideways.
void ListView::updateGeometries()
{
    const int inSight = rowsInSight();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setSingleStep(1);
    vertical->setPageStep(inSight);
    vertical->setRange(0, std::max(0, rowCount() - inSight));
    QScrollBar* horizontal = horizontalScrollBar();
    const int width = viewport()->width();
    horizontal->setSingleStep(std::max(1, fontMetrics().averageCharWidth() * 2));
    horizontal->setPageStep(std::max(1, width));
    horizontal->setRange(0, std::max(0, contentWidth_ + markIndent() - width));
    QAbstractItemView::updateGeometries();
}

void ListView::scrollContentsBy(int dx, int dy)
{
    QAbstractItemView::scrollContentsBy(dx, dy * rowHeight_);
}

void ListView::paintEvent(QPaintEvent* event)
{
    const int count = rowCount();
    if (count == 0)
        return;
    QPainter painter(viewport());
    const QRect area = event->rect();
    const int top = topRow();
    const int first = std::clamp(top + area.top() / rowHeight_, 0, count - 1);
    const int last = std::clamp(top + area.bottom() / rowHeight_, 0, count - 1);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    if (marksShown_) {
        // The mark column stands where the style puts an item's icon: the
        // text moves aside, and the selection covers the column as the
        // style covers icons.
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.decorationPosition = QStyleOptionViewItem::Left;
        option.decorationSize = QSize(markSide_, markSide_);
    }
    const QStyle::State base = option.state;
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus();
    const bool active = isActiveWindow();
    QItemSelectionModel* selection = selectionModel();
    for (int row = first; row <= last; ++row) {
        const RowMark mark = markOf(row);
        // The owner, asked for the mark, may have taken rows away.
        if (row >= rowCount())
            break;
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = rowsRect(row, row);
        option.state = base;
        if (selection != nullptr && selection->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focused && index == current)
            option.state |= QStyle::State_HasFocus;
        if (active)
            option.state |= QStyle::State_Active;
        else
            option.state &= ~QStyle::State_Active;
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
        itemDelegateForIndex(index)->paint(&painter, option, index);
        if (mark.kind != 0)
            drawMark(painter, option, mark);
        if (focused && index == current)
            drawFocusFrame(painter, option);
    }
}

// The row that has the keyboard gets a focus frame, whether or not the
// keyboard brought the focus there: it shows which list has it. The frame is
// the common style's focus rectangle, a line in black or white, whichever
// stands out from the row; some styles draw theirs as a faint tint over the
// whole row, which cannot be told on a selected row and pales its text.
void ListView::drawFocusFrame(QPainter& painter, const QStyleOptionViewItem& row) const
{
    static QCommonStyle* const common = new QCommonStyle;
    QStyleOptionFocusRect frame;
    frame.rect = row.rect;
    frame.palette = row.palette;
    frame.direction = row.direction;
    frame.fontMetrics = row.fontMetrics;
    frame.styleObject = row.styleObject;
    frame.state = row.state | QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const bool selected = (row.state & QStyle::State_Selected) != 0;
    frame.backgroundColor = row.palette.color(selected ? QPalette::Highlight : QPalette::Base);
    common->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

// The mark sits in the middle of the icon's place, on the text's baseline,
// as tall as a capital. On a row the style highlights under its icon too,
// it takes the highlighted text's colour.
void ListView::drawMark(QPainter& painter, const QStyleOptionViewItem& row, const RowMark& mark) const
{
    const QRect column = style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &row, this);
    const QFontMetricsF metrics(row.font);
    const double side = std::min<double>(metrics.capHeight(), column.width());
    // The text is one line centred in the row.
    const int lineTop = row.rect.top() + (row.rect.height() - static_cast<int>(metrics.height())) / 2;
    const double baseline = lineTop + metrics.ascent();
    const QRectF box(column.left() + (column.width() - side) / 2, baseline - side, side, side);
    const bool selected = (row.state & QStyle::State_Selected) != 0;
    const bool onHighlight = selected && style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, &row, this);
    QPalette::ColorGroup group = QPalette::Disabled;
    if ((row.state & QStyle::State_Enabled) != 0)
        group = (row.state & QStyle::State_Active) != 0 ? QPalette::Active : QPalette::Inactive;
    DrawItemMark(painter, mark.kind, box, MarkColor(mark.kind, row.palette, group, onHighlight));
}

void ListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QAbstractItemView::currentChanged(current, previous);
    TellCurrentRow(this, current.isValid() ? current.row() : -1);
    // A reader that comes to a row reads its description with it.
    if (marksShown_ && ScreenReaderListens()) {
        toldMarkRow_ = current.isValid() ? current.row() : -1;
        toldMarkNote_ = markOf(toldMarkRow_).note;
    }
}

// Over a marked row the tool tip is the mark's note; elsewhere there is none.
bool ListView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !marksShown_)
        return QAbstractItemView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const RowMark mark = index.isValid() ? markOf(index.row()) : RowMark{};
    if (mark.kind == 0 || mark.note.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(), mark.note, viewport(), visualRect(index));
    return true;
}

void ListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    if (!ScreenReaderListens())
        return;
    const int added = selected.isEmpty() ? -1 : selected.first().top();
    const int removed = deselected.isEmpty() ? -1 : deselected.first().top();
    TellSelectedRows(this, added, removed);
}

// The keyboard coming back to the list lands on its current row. Qt tells
// of the list's own focus after this event, so the row is told once that is
// done, or a screen reader would be left on the list.
void ListView::focusInEvent(QFocusEvent* event)
{
    QAbstractItemView::focusInEvent(event);
    if (!ScreenReaderListens())
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QModelIndex current = currentIndex();
            TellCurrentRow(this, current.isValid() ? current.row() : -1);
        },
        Qt::QueuedConnection);
}

void ListView::changeEvent(QEvent* event)
{
    QAbstractItemView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        measureRow();
        updateGeometries();
        viewport()->update();
    }
}

// A row that comes or goes moves the rows after it: those in sight are
// moved on the screen as they are, the row that comes or the one uncovered
// at the bottom is painted, and the scroll range follows at once.
void ListView::rowsInserted(const QModelIndex& parent, int first, int last)
{
    QAbstractItemView::rowsInserted(parent, first, last);
    updateGeometries();
    shiftRows(first, last - first + 1);
}

void ListView::rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    QAbstractItemView::rowsAboutToBeRemoved(parent, first, last);
    removedFrom_ = first;
    removedCount_ = last - first + 1;
}

void ListView::rowsRemoved()
{
    updateGeometries();
    shiftRows(removedFrom_, -removedCount_);
}

// The rows from first on moved by rows places, down or (negative) up.
void ListView::shiftRows(int first, int rows)
{
    const QRect area = viewport()->rect();
    const int top = topRow();
    const int y = (first - top) * rowHeight_;
    if (y >= area.height())
        return;
    if (y <= 0 || std::abs(rows) * rowHeight_ >= area.height() - y) {
        viewport()->update(QRect(area.left(), std::max(0, y), area.width(), area.height() - std::max(0, y)));
        return;
    }
    viewport()->scroll(0, rows * rowHeight_, QRect(area.left(), y, area.width(), area.height() - y));
}

}  // namespace platform
