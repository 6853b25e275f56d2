// The view under a list box: one column of rows of one height, placed by
// arithmetic. Row r is at (r - top) * row height and nothing is laid out, so
// a row that comes or goes in a list of tens of thousands costs no more than
// in a list of ten: the rows under it move on the screen and only the row
// that came, or the one uncovered, is painted. The view selects nothing and
// moves no current item by itself: the list box tells it what is selected.
//
// The view may show a mark at the start of each row. It keeps none: it asks
// its mark source for the rows it paints, and for the row under a tool tip
// or read by a screen reader, so that marks follow whatever the owner does
// to the rows.
#pragma once

#include <QAbstractItemView>
#include <QString>

#include <functional>

#include "platform/pm_types.h"

class QPainter;

namespace platform {

class ListView : public QAbstractItemView {
    Q_OBJECT

public:
    explicit ListView(QWidget* parent);

    void setModel(QAbstractItemModel* model) override;
    using QAbstractItemView::executeDelayedItemsLayout;

    // The rows are as wide as the widest text needs, and at least as wide
    // as the viewport, so that a long text can be scrolled into sight.
    void setContentWidth(int width);

    // The rows wholly in sight, at least one.
    int rowsInSight() const;
    int topRow() const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint) override;
    QModelIndex indexAt(const QPoint& point) const override;
    int sizeHintForRow(int row) const override;

    // The mark of a row: its kind (LIM_) and its note, the row's tool tip
    // and accessible description.
    struct RowMark {
        USHORT kind = 0;
        QString note;
    };
    using MarkSource = std::function<RowMark(int row)>;
    void setMarkSource(MarkSource source);
    // Shows the mark column or hides it; either way the rows in sight are
    // painted anew.
    void showMarks(bool show);
    bool marksShown() const { return marksShown_; }
    // The row's mark; none while marks are hidden or for a row there is not.
    RowMark markOf(int row) const;
    // Tells a screen reader, when one listens, of a new description of the
    // current row.
    void tellCurrentMark();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int first, int last) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void focusInEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int rowCount() const;
    int rowWidth() const;
    // Where the rows first to last are in the viewport, in sight or not.
    QRect rowsRect(int first, int last) const;
    void measureRow();
    void drawFocusFrame(QPainter& painter, const QStyleOptionViewItem& row) const;
    void drawMark(QPainter& painter, const QStyleOptionViewItem& row, const RowMark& mark) const;
    // How far the text of a row stands in for the mark column; 0 without.
    int markIndent() const;
    void rowsRemoved();
    void shiftRows(int first, int rows);

    int rowHeight_ = 1;
    int contentWidth_ = 0;
    int removedFrom_ = 0;
    int removedCount_ = 0;
    MarkSource markSource_;
    bool marksShown_ = false;
    // The side of the mark column's square: the height of a line of text.
    int markSide_ = 1;
    // The current row and its description as a screen reader last heard.
    int toldMarkRow_ = -1;
    QString toldMarkNote_;
};

}  // namespace platform
