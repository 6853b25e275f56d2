/*
 * Answers accessibility queries about a list view and announces its row changes. The list's
 * interface hands out one small item per row and keeps their ids in a map by row number; each item
 * reads its text, place and state from the view and model at the moment it is asked, so nothing
 * shown is cached. The model's signals keep the map and each item's own row number in step, and
 * these two must change together. Apart from that, the free functions at the end turn a row number
 * into an event on the view, sent only when a screen reader listens.
 */
#include "platform/list_accessibility.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QItemSelectionModel>
#include <QPointer>

#include <map>
#include <vector>

#include "platform/accessibility.h"
#include "platform/list_view.h"

namespace platform {

namespace {

// A missing view or model counts as no rows, which makes every row check built on this fail
// without a further null test.
int RowCount(const ListView* view)
{
    return view == nullptr || view->model() == nullptr ? 0 : view->model()->rowCount();
}

// One row of a list view; it names the row by its index, which the list
// keeps in step as rows come and go above it.
class ListItemAccessible : public QAccessibleInterface {
public:
    ListItemAccessible(ListView* view, int row) : view_(view), row_(row) {}

    ListView* view() const { return view_.data(); }
    int row() const { return row_; }
    void setRow(int row) { row_ = row; }

    // The guarded view pointer turns null when the view is destroyed, so an item that outlives it
    // becomes invalid instead of reaching through a dead pointer. The methods that use the view
    // test this first.
    bool isValid() const override { return row_ >= 0 && row_ < RowCount(view_); }
    QObject* object() const override { return nullptr; }
    // A row has no QObject of its own, so its window is found by way of the list.
    QWindow* window() const override
    {
        QAccessibleInterface* list = parent();
        return list == nullptr ? nullptr : list->window();
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        if (t == QAccessible::Name)
            return view_->model()->index(row_, 0).data(Qt::DisplayRole).toString();
        if (t == QAccessible::Description)
            return view_->markOf(row_).note;
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // The view gives the row's rectangle in viewport coordinates, while accessibility wants
        // screen coordinates; only the corner needs mapping, as the size stays the same.
        const QRect inViewport = view_->visualRect(view_->model()->index(row_, 0));
        return QRect(view_->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        const QModelIndex index = view_->model()->index(row_, 0);
        if (const QItemSelectionModel* selection = view_->selectionModel(); selection != nullptr) {
            state.selected = selection->isSelected(index);
            // The current row counts as focused only while the view itself has the keyboard focus;
            // selection does not depend on that.
            state.focused = view_->hasFocus() && selection->currentIndex() == index;
        }
        // A row scrolled wholly out of the viewport is still a valid child, only marked as unseen;
        // one partly in sight counts as visible.
        if (!view_->viewport()->rect().intersects(view_->visualRect(index))) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }

private:
    QPointer<ListView> view_;
    int row_;
};

// The list: its children are its rows, made when first asked for and kept
// until their row goes or the list does.
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(ListView* view) : QAccessibleWidget(view, QAccessible::List)
    {
        QAbstractItemModel* model = view->model();
        if (model == nullptr)
            return;
        // The model's rows have already changed when this arrives. Inserting rows 2 to 3 gives a
        // shift of 2 from row 2 on, so the item at row 2 moves to row 4.
        connections_.push_back(QObject::connect(model, &QAbstractItemModel::rowsInserted, view,
                                                [this](const QModelIndex&, int first, int last) {
                                                    shiftItems(first, last - first + 1);
                                                }));
        connections_.push_back(QObject::connect(model, &QAbstractItemModel::rowsRemoved, view,
                                                [this](const QModelIndex&, int first, int last) {
                                                    // The removed rows' items must go before the later
                                                    // ones move into their numbers. Removing rows 2 to 3
                                                    // drops those two, then shifts from row 4 by -2, so
                                                    // row 4 becomes row 2.
                                                    forgetItems(first, last);
                                                    shiftItems(last + 1, -(last - first + 1));
                                                }));
        connections_.push_back(
            QObject::connect(model, &QAbstractItemModel::modelReset, view, [this] { forgetItems(0, INT_MAX); }));
        // A new layout may put the rows in another order, and a row number cannot tell where its
        // row went, so all items are dropped and made anew on demand.
        connections_.push_back(QObject::connect(model, &QAbstractItemModel::layoutChanged, view,
                                                [this] { forgetItems(0, INT_MAX); }));
        connections_.push_back(QObject::connect(model, &QAbstractItemModel::dataChanged, view,
                                                [this](const QModelIndex& from, const QModelIndex& to) {
                                                    renamed(from.row(), to.row());
                                                }));
    }

    ~ListAccessible() override
    {
        // The connections have the view as their context, and the view can outlive this interface;
        // left connected, the lambdas would call into a destroyed object.
        for (const QMetaObject::Connection& connection : connections_)
            QObject::disconnect(connection);
        forgetItems(0, INT_MAX);
    }

    ListView* view() const { return static_cast<ListView*>(object()); }

    int childCount() const override { return RowCount(view()); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (const auto known = items_.find(index); known != items_.end())
            return QAccessible::accessibleInterface(known->second);
        auto* item = new ListItemAccessible(view(), index);
        // Registering hands the item to Qt's accessibility cache, which owns it from then on; only
        // the id is kept here, and forgetItems gives the item up through it. Asking again for the
        // same row returns the same item.
        items_[index] = QAccessible::registerAccessibleInterface(item);
        return item;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The interface may be of another kind or belong to another list, so both are checked
        // before its row is believed.
        const auto* item = dynamic_cast<const ListItemAccessible*>(child);
        if (item == nullptr || item->view() != view() || !item->isValid())
            return -1;
        return item->row();
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        ListView* list = view();
        const QModelIndex index = list->indexAt(list->viewport()->mapFromGlobal(QPoint(x, y)));
        // A point below the last row hits no index and yields no child.
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        ListView* list = view();
        const QModelIndex current = list->currentIndex();
        if (!list->hasFocus() || !current.isValid())
            return nullptr;
        return child(current.row());
    }

private:
    // The items from row first on now stand rows places further down (or up).
    void shiftItems(int first, int rows)
    {
        // A second map is filled because keys cannot be changed in place, and moving row 2 to 3
        // would meet the entry still standing at 3.
        std::map<int, QAccessible::Id> moved;
        for (const auto& [row, id] : items_) {
            if (row < first) {
                moved.emplace(row, id);
                continue;
            }
            if (auto* item = static_cast<ListItemAccessible*>(QAccessible::accessibleInterface(id)))
                item->setRow(row + rows);
            moved.emplace(row + rows, id);
        }
        items_.swap(moved);
    }

    void forgetItems(int first, int last)
    {
        for (auto it = items_.lower_bound(first); it != items_.end() && it->first <= last;) {
            // This destroys the item, so a pointer to it obtained earlier must not be used
            // afterwards.
            QAccessible::deleteAccessibleInterface(it->second);
            it = items_.erase(it);
        }
    }

    // Rows whose text changed: a screen reader that holds them hears it.
    void renamed(int first, int last)
    {
        if (!ScreenReaderListens())
            return;
        // Only rows already asked for have an entry, so a change over a large range makes no new
        // items.
        for (auto it = items_.lower_bound(first); it != items_.end() && it->first <= last; ++it) {
            QAccessibleEvent event(QAccessible::accessibleInterface(it->second), QAccessible::NameChanged);
            TellScreenReader(event);
        }
    }

    mutable std::map<int, QAccessible::Id> items_;
    std::vector<QMetaObject::Connection> connections_;
};

void TellAboutRow(ListView* view, QAccessible::Event type, int row)
{
    if (row < 0)
        return;
    QAccessibleEvent event(view, type);
    // The event names the view and a child index counted from 0, the same number that child()
    // takes.
    event.setChild(row);
    TellScreenReader(event);
}

}  // namespace

QAccessibleInterface* NewListAccessible(ListView* view)
{
    return new ListAccessible(view);
}

void TellCurrentRow(ListView* view, int row)
{
    // A current row that changes in an unfocused list is not announced, since a focus event would
    // draw the reader away from where the user is.
    if (!ScreenReaderListens() || !view->hasFocus())
        return;
    TellAboutRow(view, QAccessible::Focus, row);
}

void TellSelectedRows(ListView* view, int selected, int deselected)
{
    if (!ScreenReaderListens())
        return;
    // Either row may be -1 and is then skipped: selected 4 with deselected -1 sends just the one
    // event, for row 4.
    TellAboutRow(view, QAccessible::SelectionAdd, selected);
    TellAboutRow(view, QAccessible::SelectionRemove, deselected);
}

void TellRowDescribed(ListView* view, int row)
{
    if (!ScreenReaderListens())
        return;
    TellAboutRow(view, QAccessible::DescriptionChanged, row);
}

}  // namespace platform
