// The view under a list box: one column of rows of one height, placed by
// arithmetic. Row r is at (r - top) * row height and nothing is laid out, so
// a row that comes or goes in a list of tens of thousands costs no more than
// in a list of ten: the rows under it move on the screen and only the row
// that came, or the one uncovered, is painted. The view selects nothing and
// moves no current item by itself: the list box tells it what is selected.
#pragma once

#include <QAbstractItemView>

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

private:
    int rowCount() const;
    int rowWidth() const;
    // Where the rows first to last are in the viewport, in sight or not.
    QRect rowsRect(int first, int last) const;
    void measureRow();
    void drawFocusFrame(QPainter& painter, const QStyleOptionViewItem& row) const;
    void rowsRemoved();
    void shiftRows(int first, int rows);

    int rowHeight_ = 1;
    int contentWidth_ = 0;
    int removedFrom_ = 0;
    int removedCount_ = 0;
};

}  // namespace platform
