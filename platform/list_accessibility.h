// What a screen reader sees of a list view: a list whose children are its
// rows, each a list item named by its text and described by its mark's
// note while the list shows marks. The items are made when they are
// first asked for, so a list of tens of thousands of rows costs nothing until
// someone reads it, and then only the rows read.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace platform {

class ListView;

// The accessible interface of a list view.
QAccessibleInterface* NewListAccessible(ListView* view);

// Tells a screen reader, when one listens, that the row became the current
// one of the focused view, or that rows became selected or not; -1 for none.
void TellCurrentRow(ListView* view, int row);
void TellSelectedRows(ListView* view, int selected, int deselected);
// Tells a screen reader that the row's description (its mark) changed.
void TellRowDescribed(ListView* view, int row);

}  // namespace platform
