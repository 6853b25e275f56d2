// The list box: byte-string items in a model of its own, shown by a
// view of one column. The list box, not the view, owns the items and the selection;
// the view only shows them. Mouse and keys are handled here, so the view
// never selects anything on its own (not on focus, not by typing). Links
// dragged in from other programs go to the owner (WM_DROPLINKS).
#include <QAbstractListModel>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include <map>
#include <string_view>

#include "platform/builtin_classes.h"
#include "platform/focus.h"
#include "platform/item_sequence.h"
#include "platform/keys.h"
#include "platform/list_item.h"
#include "platform/list_view.h"
#include "platform/mime_links.h"
#include "platform/pm_drop.h"
#include "platform/pm_win.h"
#include "platform/qt_text.h"

namespace platform {

namespace {

// The most items a list holds: indexes are 16-bit.
constexpr std::size_t kMaxItems = 32767;
constexpr SHORT LIT_MEMERROR = -2;

class ListBoxState;

class ListModel : public QAbstractListModel {
public:
    explicit ListModel(ListBoxState& state, QObject* parent) : QAbstractListModel(parent), state_(&state) {}
    int rowCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    ListBoxState* state() const { return state_; }

    // The window and its items are gone while Qt may still ask the view, which
    // is deleted later; from now on the model is empty.
    void detach()
    {
        beginResetModel();
        state_ = nullptr;
        endResetModel();
    }

    using QAbstractListModel::beginInsertRows;
    using QAbstractListModel::beginRemoveRows;
    using QAbstractListModel::beginResetModel;
    using QAbstractListModel::endInsertRows;
    using QAbstractListModel::endRemoveRows;
    using QAbstractListModel::endResetModel;

    void rowChanged(int row) { rowsChanged(row, row); }

    void rowsChanged(int first, int last) { emit dataChanged(index(first), index(last)); }

private:
    ListBoxState* state_;
};

class ListBoxState : public ControlState {
public:
    ~ListBoxState() override
    {
        if (model)
            model->detach();
    }

    ItemSequence<ListItem> items;
    SHORT selected = LIT_NONE;
    // Counts the changes of the items.
    ULONG version = 0;
    ListView* view = nullptr;
    QPointer<ListModel> model;
    bool resetPending = false;  // the view was told a reset is under way
    SHORT frozenTop = 0;
    // While the left button pressed in the list is held: where the pointer
    // was last seen (viewport coordinates), and the row it stood at when the
    // selection last followed it.
    bool leftHeld = false;
    QPoint heldPoint;
    int pointerRow = -1;

    int count() const { return static_cast<int>(items.size()); }

    // After every change of the items: a new content version, and the rows
    // as wide as the widest text.
    void itemsChanged()
    {
        ++version;
        showWidth();
    }

    // How many items have each length of text, so that the widest is known
    // without going through the items.
    void textAdded(std::string_view text) { ++lengths[text.size()]; }
    void textRemoved(std::string_view text)
    {
        const auto counted = lengths.find(text.size());
        if (counted != lengths.end() && --counted->second == 0)
            lengths.erase(counted);
    }

    void showWidth()
    {
        const std::size_t longest = lengths.empty() ? 0 : lengths.rbegin()->first;
        const int charWidth = view->fontMetrics().averageCharWidth();
        view->setContentWidth(static_cast<int>(longest) * charWidth + 2 * charWidth);
    }

    std::map<std::size_t, int> lengths;
    bool showing(const Window& window) const { return window.updatesEnabled && !resetPending; }

    // Before a change while drawing is off, the view is told once that its
    // items are being replaced; it hears the end when drawing comes back.
    void beforeFrozenChange()
    {
        if (resetPending)
            return;
        frozenTop = topIndex();
        model->beginResetModel();
        resetPending = true;
    }

    SHORT topIndex() const
    {
        if (resetPending)
            return frozenTop;
        view->executeDelayedItemsLayout();
        return static_cast<SHORT>(view->verticalScrollBar()->value());
    }

    void setTopIndex(int index)
    {
        if (resetPending) {
            frozenTop = static_cast<SHORT>(index);
            return;
        }
        view->executeDelayedItemsLayout();
        view->verticalScrollBar()->setValue(index);
    }

    void showSelection(bool scroll)
    {
        if (resetPending)
            return;
        QItemSelectionModel* selection = view->selectionModel();
        if (selected == LIT_NONE || selected >= count()) {
            selection->clearSelection();
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            return;
        }
        const QModelIndex index = model->index(selected);
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        if (scroll)
            view->scrollTo(index, QAbstractItemView::EnsureVisible);
    }

    void updatesEnabledChanged(Window& window) override
    {
        if (!window.updatesEnabled || !resetPending)
            return;
        resetPending = false;
        model->endResetModel();
        setTopIndex(frozenTop);
        showSelection(false);
    }

    void presParamsChanged(Window&) override
    {
        showSelection(false);
        showWidth();
    }
};

int ListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || state_ == nullptr ? 0 : state_->count();
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (state_ == nullptr || role != Qt::DisplayRole || !index.isValid() || index.row() >= state_->count())
        return QVariant();
    return DisplayText(state_->items[static_cast<std::size_t>(index.row())].text());
}

MRESULT ListBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The owner's mark for a row of the list, as the view asks for it.
ListView::RowMark QueryMark(HWND hwnd, int row)
{
    const Window* window = FindWindow(hwnd);
    if (window == nullptr)
        return {};
    ITEMMARK mark;
    WinSendMsg(window->owner, WM_QUERYITEMMARK, MPFROM2SHORT(static_cast<SHORT>(row), static_cast<SHORT>(window->id)),
               MPFROMP(&mark));
    return {mark.Kind, QString::fromUtf8(mark.Note == nullptr ? "" : mark.Note)};
}

// A window of the list box class holds a list box's state; no other does.
ListBoxState* StateOf(Window* window)
{
    if (window == nullptr || window->classProc != &ListBoxProc)
        return nullptr;
    return static_cast<ListBoxState*>(window->control.get());
}

const char* TextParam(MPARAM mp)
{
    const auto* text = static_cast<const char*>(PVOIDFROMMP(mp));
    return text == nullptr ? "" : text;
}

SHORT SortedPosition(const ListBoxState& state, const ListItem& item, bool ascending)
{
    // Equal titles keep their order: a new one goes after those already there.
    const std::size_t place = state.items.partitionPoint([&item, ascending](const ListItem& other) {
        const int order = other.compare(item);
        return ascending ? order <= 0 : order >= 0;
    });
    return static_cast<SHORT>(place);
}

MRESULT InsertItem(Window& window, ListBoxState& state, SHORT where, const char* text)
{
    if (state.items.size() >= kMaxItems)
        return MRFROMSHORT(LIT_MEMERROR);
    const bool sorted = where == LIT_SORTASCENDING || where == LIT_SORTDESCENDING;
    ListItem item = sorted ? ListItem::Keyed(text) : ListItem(text);
    SHORT index = 0;
    if (sorted)
        index = SortedPosition(state, item, where == LIT_SORTASCENDING);
    else if (where < 0 || where > state.count())
        index = static_cast<SHORT>(state.count());
    else
        index = where;

    const bool showing = state.showing(window);
    if (showing)
        state.model->beginInsertRows(QModelIndex(), index, index);
    else
        state.beforeFrozenChange();
    state.textAdded(item.text());
    state.items.insert(static_cast<std::size_t>(index), std::move(item));
    state.itemsChanged();
    if (state.selected != LIT_NONE && state.selected >= index)
        ++state.selected;
    if (showing)
        state.model->endInsertRows();
    return MRFROMSHORT(index);
}

MRESULT DeleteItem(Window& window, ListBoxState& state, SHORT index)
{
    if (index < 0 || index >= state.count())
        return MRFROMSHORT(static_cast<SHORT>(state.count()));
    const bool showing = state.showing(window);
    if (showing)
        state.model->beginRemoveRows(QModelIndex(), index, index);
    else
        state.beforeFrozenChange();
    state.textRemoved(state.items[static_cast<std::size_t>(index)].text());
    state.items.erase(static_cast<std::size_t>(index));
    state.itemsChanged();
    if (state.selected == index)
        state.selected = LIT_NONE;
    else if (state.selected > index)
        --state.selected;
    if (showing) {
        state.model->endRemoveRows();
        state.showSelection(false);
    }
    return MRFROMSHORT(static_cast<SHORT>(state.count()));
}

// The item keeps its text, so the widths stay as they are.
MRESULT MoveItem(Window& window, ListBoxState& state, SHORT from, SHORT where)
{
    if (from < 0 || from >= state.count())
        return MRFROMSHORT(LIT_NONE);
    const SHORT last = static_cast<SHORT>(state.count() - 1);
    const SHORT to = where < 0 || where > last ? last : where;
    const bool showing = state.showing(window);
    if (!showing)
        state.beforeFrozenChange();
    ListItem item = std::move(state.items[static_cast<std::size_t>(from)]);
    state.items.erase(static_cast<std::size_t>(from));
    state.items.insert(static_cast<std::size_t>(to), std::move(item));
    ++state.version;
    if (state.selected == from)
        state.selected = LIT_NONE;
    else if (state.selected != LIT_NONE) {
        if (state.selected > from)
            --state.selected;
        if (state.selected >= to)
            ++state.selected;
    }
    if (showing) {
        state.model->rowsChanged(std::min(from, to), std::max(from, to));
        state.showSelection(false);
    }
    return MRFROMSHORT(to);
}

void DeleteAll(Window& window, ListBoxState& state)
{
    const bool showing = state.showing(window);
    if (showing)
        state.model->beginResetModel();
    else
        state.beforeFrozenChange();
    state.items.clear();
    state.lengths.clear();
    state.itemsChanged();
    state.selected = LIT_NONE;
    if (!showing) {
        state.frozenTop = 0;
        return;
    }
    state.model->endResetModel();
    state.showSelection(false);
}

// Selects an item; the owner hears of it (LN_SELECT) before this returns,
// and only when the selection really changed.
MRESULT SelectItem(Window& window, ListBoxState& state, SHORT index, bool select)
{
    if (!select) {
        if (index != LIT_NONE && index != state.selected)
            return TRUE;
        if (state.selected == LIT_NONE)
            return TRUE;
        state.selected = LIT_NONE;
    } else {
        if (index < 0 || index >= state.count())
            return FALSE;
        if (index == state.selected)
            return TRUE;
        state.selected = index;
    }
    state.showSelection(true);
    NotifyOwner(window, LN_SELECT);
    return TRUE;
}

bool SearchMatches(const QString& item, const QString& wanted, USHORT flags)
{
    const Qt::CaseSensitivity cs = (flags & LSS_CASESENSITIVE) != 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if ((flags & LSS_SUBSTRING) != 0)
        return item.contains(wanted, cs);
    if ((flags & LSS_PREFIX) != 0)
        return item.startsWith(wanted, cs);
    return item.compare(wanted, cs) == 0;
}

// Searches from the item after start, around past the end; the start item
// itself is examined last. A start of LIT_NONE begins with the first item.
SHORT SearchString(const ListBoxState& state, USHORT flags, SHORT start, const char* text)
{
    const int count = state.count();
    if (count == 0)
        return LIT_NONE;
    const QString wanted = DisplayText(text);
    const int first = start < 0 || start >= count ? 0 : start + 1;
    for (int k = 0; k < count; ++k) {
        const int index = (first + k) % count;
        if (SearchMatches(DisplayText(state.items[static_cast<std::size_t>(index)].text()), wanted, flags))
            return static_cast<SHORT>(index);
    }
    return LIT_NONE;
}

int VisibleRows(const ListBoxState& state)
{
    return state.view->rowsInSight();
}

// The row at the height of a point of the viewport, or -1 where no row is
// shown. A row is as wide as the list.
int RowUnder(const ListBoxState& state, QPoint point)
{
    const QRect area = state.view->viewport()->rect();
    if (point.y() < area.top() || point.y() > area.bottom())
        return -1;
    const QModelIndex index = state.view->indexAt(QPoint(std::clamp(point.x(), area.left(), area.right()), point.y()));
    return index.isValid() ? index.row() : -1;
}

// The row a held pointer stands at: the row under it, and the last row
// below the rows. Sideways past the list it is the row at its height; past
// the top or bottom edge, the row wholly in sight at that edge, so that
// reaching an edge scrolls nothing by itself.
int RowAtPointer(const ListBoxState& state, QPoint point)
{
    const int count = state.count();
    if (count == 0)
        return -1;
    const QRect area = state.view->viewport()->rect();
    const int top = state.topIndex();
    if (point.y() < area.top())
        return top;
    if (point.y() > area.bottom())
        return std::min(count - 1, top + VisibleRows(state) - 1);
    const int row = RowUnder(state, point);
    return row >= 0 ? row : count - 1;
}

// The held pointer seen at a point: the selection goes to the row the
// pointer now stands at, when that is another row than before. Rows that
// move under a still pointer (the owner taking an item above away, the list
// bringing a row partly in sight into view) are no move of the pointer and
// select nothing.
void FollowPointer(HWND hwnd, QPoint point)
{
    Window* window = FindWindow(hwnd);
    ListBoxState* state = StateOf(window);
    if (state == nullptr)
        return;
    state->heldPoint = point;
    const int row = RowAtPointer(*state, point);
    if (row < 0 || row == state->pointerRow)
        return;
    if (row != state->selected) {
        SelectItem(*window, *state, static_cast<SHORT>(row), true);
        // The owner hears of the selection and may have done anything.
        state = StateOf(FindWindow(hwnd));
        if (state == nullptr)
            return;
    }
    state->pointerRow = RowAtPointer(*state, point);
}

// On the owner's drag tick: past the top or bottom edge with the button
// held, the list scrolls one row that way and the selection follows.
bool DragScroll(HWND hwnd, ListBoxState& state)
{
    if (!state.leftHeld || state.count() == 0 || state.resetPending)
        return false;
    const QRect area = state.view->viewport()->rect();
    int step = 0;
    if (state.heldPoint.y() < area.top())
        step = -1;
    else if (state.heldPoint.y() > area.bottom())
        step = 1;
    state.view->executeDelayedItemsLayout();
    QScrollBar* scroll = state.view->verticalScrollBar();
    const int top = scroll->value() + step;
    if (step == 0 || top < scroll->minimum() || top > scroll->maximum())
        return false;
    scroll->setValue(top);
    FollowPointer(hwnd, state.heldPoint);
    return true;
}

// The item at a point in the list's own coordinates, or LIT_NONE.
SHORT ItemAtPoint(const Window& window, const ListBoxState& state, SHORT x, SHORT y)
{
    state.view->executeDelayedItemsLayout();
    const QPoint inViewport = state.view->viewport()->mapFrom(state.view, QPoint(x, window.cy - 1 - y));
    if (!state.view->viewport()->rect().contains(inViewport))
        return LIT_NONE;
    const int row = RowUnder(state, inViewport);
    return row >= 0 ? static_cast<SHORT>(row) : LIT_NONE;
}

bool MoveSelectionByKey(Window& window, ListBoxState& state, USHORT key)
{
    const int count = state.count();
    const int current = state.selected;
    int target = current;
    switch (key) {
    case VK_UP: target = current == LIT_NONE ? 0 : current - 1; break;
    case VK_DOWN: target = current == LIT_NONE ? 0 : current + 1; break;
    case VK_PAGEUP: target = current == LIT_NONE ? 0 : current - VisibleRows(state); break;
    case VK_PAGEDOWN: target = current == LIT_NONE ? 0 : current + VisibleRows(state); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    default: return false;
    }
    if (count > 0)
        SelectItem(window, state, static_cast<SHORT>(std::clamp(target, 0, count - 1)), true);
    return true;
}

MRESULT ListBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    Window* window = FindWindow(hwnd);
    ListBoxState* state = StateOf(window);
    if (window == nullptr || state == nullptr)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case LM_QUERYITEMCOUNT:
        return MRFROMSHORT(static_cast<SHORT>(state->count()));
    case LM_QUERYCONTENTVERSION:
        return static_cast<MRESULT>(state->version);
    case LM_INSERTITEM:
        return InsertItem(*window, *state, SHORT1FROMMP(mp1), TextParam(mp2));
    case LM_DELETEITEM:
        return DeleteItem(*window, *state, SHORT1FROMMP(mp1));
    case LM_MOVEITEM:
        return MoveItem(*window, *state, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2));
    case LM_DELETEALL:
        DeleteAll(*window, *state);
        return TRUE;
    case LM_SETITEMTEXT: {
        const SHORT index = SHORT1FROMMP(mp1);
        if (index < 0 || index >= state->count())
            return FALSE;
        ListItem& item = state->items[static_cast<std::size_t>(index)];
        const bool showing = state->showing(*window);
        if (!showing)
            state->beforeFrozenChange();
        state->textRemoved(item.text());
        item = ListItem(TextParam(mp2));
        state->textAdded(item.text());
        state->itemsChanged();
        if (showing)
            state->model->rowChanged(index);
        return TRUE;
    }
    case LM_QUERYITEMTEXT: {
        const SHORT index = SHORT1FROMMP(mp1);
        auto* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
        const LONG length = SHORT2FROMMP(mp1);
        if (index < 0 || index >= state->count()) {
            CopyToBuffer("", buffer, length);
            return 0;
        }
        return CopyToBuffer(state->items[static_cast<std::size_t>(index)].text(), buffer, length);
    }
    case LM_QUERYITEMBYTES: {
        const SHORT index = SHORT1FROMMP(mp1);
        auto* view = static_cast<std::string_view*>(PVOIDFROMMP(mp2));
        if (index < 0 || index >= state->count()) {
            if (view != nullptr)
                *view = {};
            return MRFROMSHORT(LIT_NONE);
        }
        const std::string_view text = state->items[static_cast<std::size_t>(index)].text();
        if (view != nullptr)
            *view = text;
        return static_cast<MRESULT>(text.size());
    }
    case LM_QUERYITEMTEXTLENGTH: {
        const SHORT index = SHORT1FROMMP(mp1);
        if (index < 0 || index >= state->count())
            return MRFROMSHORT(LIT_NONE);
        return static_cast<MRESULT>(state->items[static_cast<std::size_t>(index)].text().size());
    }
    case LM_SELECTITEM:
        return SelectItem(*window, *state, SHORT1FROMMP(mp1), mp2 != 0);
    case LM_QUERYSELECTION:
        return MRFROMSHORT(state->selected);
    case LM_SEARCHSTRING:
        return MRFROMSHORT(SearchString(*state, USHORT1FROMMP(mp1), SHORT2FROMMP(mp1), TextParam(mp2)));
    case LM_QUERYTOPINDEX:
        return MRFROMSHORT(state->count() == 0 ? LIT_NONE : state->topIndex());
    case LM_SETTOPINDEX:
        state->setTopIndex(std::max<int>(SHORT1FROMMP(mp1), 0));
        return TRUE;
    case LM_QUERYITEMATPOINT:
        return MRFROMSHORT(ItemAtPoint(*window, *state, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)));
    case LM_DRAGSCROLL:
        return DragScroll(hwnd, *state) ? TRUE : FALSE;
    case LM_SHOWITEMMARKS:
        state->view->showMarks(mp1 != 0);
        // Whatever row is current while the items are replaced is no row yet.
        if (!state->resetPending)
            state->view->tellCurrentMark();
        return TRUE;
    case WM_CHAR: {
        const USHORT flags = USHORT1FROMMP(mp1);
        const USHORT key = USHORT2FROMMP(mp2);
        if ((flags & KC_VIRTUALKEY) != 0 && (flags & KC_KEYUP) == 0 && MoveSelectionByKey(*window, *state, key))
            return TRUE;
        if ((flags & KC_VIRTUALKEY) != 0 && (flags & KC_KEYUP) != 0) {
            switch (key) {
            case VK_UP: case VK_DOWN: case VK_PAGEUP: case VK_PAGEDOWN: case VK_HOME: case VK_END:
                return TRUE;
            default: break;
            }
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// Mouse, keys and focus of the view, turned into the list box's behaviour.
class ListInput : public QObject {
public:
    ListInput(HWND hwnd, QObject* parent) : QObject(parent), hwnd_(hwnd) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        Window* window = FindWindow(hwnd_);
        ListBoxState* state = StateOf(window);
        if (window == nullptr || state == nullptr)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (IsContextMenuKey(*key)) {
                if (event->type() == QEvent::KeyPress)
                    SendContextMenu(hwnd_, selectedRowPoint(*window, *state));
                return true;
            }
            SendKeyMessage(hwnd_, *key);
            return true;
        }
        case QEvent::ShortcutOverride:
            // The pop-up keys are the list's, not a shortcut's (F10's).
            if (IsContextMenuKey(*static_cast<QKeyEvent*>(event)))
                event->accept();
            return false;
        case QEvent::FocusIn:
            if (watched == state->view)
                QtFocusIn(hwnd_, static_cast<QFocusEvent*>(event)->reason());
            return false;
        case QEvent::FocusOut:
            if (watched == state->view)
                QtFocusOut(hwnd_, static_cast<QFocusEvent*>(event)->reason());
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (watched == state->view->viewport())
                return mousePress(*window, *state, *static_cast<QMouseEvent*>(event));
            return false;
        case QEvent::MouseMove:
            if (watched == state->view->viewport())
                return mouseMove(*window, *state, *static_cast<QMouseEvent*>(event));
            return false;
        case QEvent::MouseButtonRelease:
            if (watched == state->view->viewport())
                return mouseRelease(*window, *state, *static_cast<QMouseEvent*>(event));
            return false;
        case QEvent::ContextMenu:
            return true;
        case QEvent::DragEnter:
            if (watched == state->view->viewport())
                return dragEnter(*static_cast<QDragEnterEvent*>(event));
            return false;
        case QEvent::DragMove:
            if (watched == state->view->viewport())
                return dragMove(*static_cast<QDragMoveEvent*>(event));
            return false;
        case QEvent::DragLeave:
            return watched == state->view->viewport();
        case QEvent::Drop:
            if (watched == state->view->viewport())
                return drop(*window, *state, *static_cast<QDropEvent*>(event));
            return false;
        default:
            return false;
        }
    }

private:
    // A point of the viewport in the list's own coordinates.
    POINTL listPoint(const Window& window, const ListBoxState& state, QPointF position) const
    {
        const QPoint inView = state.view->viewport()->mapTo(state.view, position.toPoint());
        return POINTL{inView.x(), window.cy - 1 - inView.y()};
    }

    // The middle of the selected row's text, where the keyboard's pop-up
    // opens; the list's top left corner when no row is selected or shown.
    POINTL selectedRowPoint(const Window& window, const ListBoxState& state) const
    {
        QPointF at(4, 4);
        if (state.selected != LIT_NONE && state.selected < state.count()) {
            const QRect row = state.view->visualRect(state.model->index(state.selected));
            if (row.intersects(state.view->viewport()->rect()))
                at = QPointF(row.left() + std::min(row.width(), 40), row.center().y());
        }
        return listPoint(window, state, at);
    }

    POINTL ownerPoint(const Window& window, const ListBoxState& state, QPointF position) const
    {
        POINTL point = listPoint(window, state, position);
        WinMapWindowPoints(window.hwnd, window.owner, &point, 1);
        return point;
    }

    bool mousePress(Window& window, ListBoxState& state, const QMouseEvent& event)
    {
        if (event.button() == Qt::RightButton) {
            rightPressed_ = true;
            return true;
        }
        if (event.button() != Qt::LeftButton)
            return true;
        if (WinQueryFocus(HWND_DESKTOP) != hwnd_)
            WinSetFocus(HWND_DESKTOP, hwnd_);
        const QPoint at = event.position().toPoint();
        const int row = RowUnder(state, at);
        if (row >= 0)
            SelectItem(window, state, static_cast<SHORT>(row), true);
        if (event.type() == QEvent::MouseButtonDblClick && row >= 0)
            NotifyOwner(window, LN_ENTER);
        // The pointer stands at the row now under it: the selection may
        // have brought the row pressed on into view from partly in sight.
        state.leftHeld = true;
        state.heldPoint = at;
        state.pointerRow = RowAtPointer(state, at);
        const POINTL point = ownerPoint(window, state, event.position());
        WinSendMsg(window.owner, WM_BUTTON1DOWN, MPFROM2SHORT(static_cast<SHORT>(point.x), static_cast<SHORT>(point.y)),
                   0);
        return true;
    }

    bool mouseMove(Window& window, ListBoxState& state, const QMouseEvent& event)
    {
        if (!state.leftHeld || (event.buttons() & Qt::LeftButton) == 0)
            return true;
        FollowPointer(window.hwnd, event.position().toPoint());
        return true;
    }

    bool mouseRelease(Window& window, ListBoxState& state, const QMouseEvent& event)
    {
        if (event.button() == Qt::RightButton) {
            if (rightPressed_ && state.view->viewport()->rect().contains(event.position().toPoint())) {
                // The message goes to the list itself, so the point is the list's.
                const POINTL point = listPoint(window, state, event.position());
                WinSendMsg(hwnd_, WM_BUTTON2CLICK,
                           MPFROM2SHORT(static_cast<SHORT>(point.x), static_cast<SHORT>(point.y)), 0);
            }
            rightPressed_ = false;
            return true;
        }
        if (event.button() != Qt::LeftButton || !state.leftHeld)
            return true;
        // The drag ends where the user last saw the tag. Only a release at a
        // point the pointer was not seen at before moves it, as a motion
        // there would have.
        const QPoint at = event.position().toPoint();
        if (at != state.heldPoint)
            FollowPointer(hwnd_, at);
        Window* alive = FindWindow(hwnd_);
        ListBoxState* held = StateOf(alive);
        if (held == nullptr)
            return true;
        held->leftHeld = false;
        const POINTL point = ownerPoint(*alive, *held, event.position());
        WinSendMsg(alive->owner, WM_BUTTON1UP, MPFROM2SHORT(static_cast<SHORT>(point.x), static_cast<SHORT>(point.y)),
                   0);
        return true;
    }

    // The links a drag holds, if any it may copy.
    static DROPLINKS DraggedLinks(const QDropEvent& event)
    {
        const QMimeData* mime = event.mimeData();
        if (mime == nullptr || (event.possibleActions() & Qt::CopyAction) == 0)
            return {};
        return LinksOfDrag(platform::LinkDataOfMime(*mime));
    }

    // A drag is welcome, as a copy, only when it holds a link. Its data is
    // read once, as it comes in.
    bool dragEnter(QDragEnterEvent& event)
    {
        dragHasLinks_ = !DraggedLinks(event).links.empty();
        return dragMove(event);
    }

    bool dragMove(QDragMoveEvent& event)
    {
        if (!dragHasLinks_) {
            event.ignore();
            return true;
        }
        event.setDropAction(Qt::CopyAction);
        event.accept();
        return true;
    }

    // The links go to the owner with the row under the pointer; below the
    // last row they go to the end.
    bool drop(Window& window, ListBoxState& state, QDropEvent& event)
    {
        dragHasLinks_ = false;
        const DROPLINKS links = DraggedLinks(event);
        if (links.links.empty()) {
            event.ignore();
            return true;
        }
        if (!state.resetPending)
            state.view->executeDelayedItemsLayout();
        const int row = state.resetPending ? -1 : RowUnder(state, event.position().toPoint());
        const MRESULT taken = WinSendMsg(window.owner, WM_DROPLINKS,
                                         MPFROMSHORT(row < 0 ? LIT_END : static_cast<SHORT>(row)), MPFROMP(&links));
        if (taken == 0) {
            event.ignore();
            return true;
        }
        event.setDropAction(Qt::CopyAction);
        event.accept();
        return true;
    }

    HWND hwnd_;
    bool rightPressed_ = false;
    bool dragHasLinks_ = false;
};

QWidget* CreateListWidget(Window& window, QWidget* parentWidget)
{
    auto state = std::make_unique<ListBoxState>();
    auto* view = new ListView(parentWidget);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setDragEnabled(false);
    view->setHorizontalScrollBarPolicy((window.style & LS_HORZSCROLL) != 0 ? Qt::ScrollBarAsNeeded
                                                                            : Qt::ScrollBarAlwaysOff);
    view->setFocusPolicy(Qt::ClickFocus);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    view->setTextElideMode(Qt::ElideNone);
    state->view = view;
    view->setMarkSource([hwnd = window.hwnd](int row) { return QueryMark(hwnd, row); });
    state->model = new ListModel(*state, view);
    view->setModel(state->model);
    auto* input = new ListInput(window.hwnd, view);
    view->installEventFilter(input);
    view->viewport()->installEventFilter(input);
    view->viewport()->setMouseTracking(false);
    view->viewport()->setAcceptDrops(true);
    window.control = std::move(state);
    window.setFocusCode = LN_SETFOCUS;
    window.killFocusCode = LN_KILLFOCUS;
    return view;
}

}  // namespace

WindowClass ListBoxClass()
{
    return WindowClass{&ListBoxProc, 0, &CreateListWidget};
}

}  // namespace platform
