// The view a list window shows its items in, and where its rows are, for
// tests that click, drag and drop on the rows as a user does.
#pragma once

#include <QAbstractItemView>
#include <QPoint>

#include "platform/pm.h"
#include "platform/test_access.h"

inline QAbstractItemView* ViewOf(HWND list)
{
    return qobject_cast<QAbstractItemView*>(platform::WidgetOfWindow(list));
}

// The middle of a row, in the coordinates of the view's viewport.
inline QPoint RowCenter(HWND list, int row)
{
    QAbstractItemView* view = ViewOf(list);
    return view->visualRect(view->model()->index(row, 0)).center();
}
