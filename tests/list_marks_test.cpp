// Marks on list rows: the list asks its owner for the marks of the rows it
// shows, draws each kind as a shape of its own in the theme's colours, and
// gives a mark's note as the row's tool tip and accessible description.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/palette_colors.h"
#include "platform/pm.h"
#include "platform/test_access.h"
#include "tests/support/list_rows.h"
#include "tests/support/pump.h"
#include "tests/support/theme_palettes.h"

namespace {

constexpr ULONG kListId = 7;

struct Mark {
    USHORT kind;
    std::string note;
};
// The owner's marks by row, and every row it was asked for.
std::map<int, Mark> g_marks;
std::vector<int> g_asked;

MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_QUERYITEMMARK) {
        EXPECT_EQ(SHORT2FROMMP(mp1), static_cast<SHORT>(kListId));
        const int row = SHORT1FROMMP(mp1);
        g_asked.push_back(row);
        auto* mark = static_cast<ITEMMARK*>(PVOIDFROMMP(mp2));
        if (const auto found = g_marks.find(row); found != g_marks.end()) {
            mark->Kind = found->second.kind;
            mark->Note = found->second.note.c_str();
        }
        return TRUE;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

struct Heard {
    QAccessible::Event type;
    int child;
    QString description;
};
std::vector<Heard> g_heard;

void Record(QAccessibleEvent* event)
{
    QString description;
    if (QAccessibleInterface* iface = event->accessibleInterface())
        description = iface->text(QAccessible::Description);
    g_heard.push_back({event->type(), event->child(), description});
}

// The pixels of an image that differ from its top left corner, the row's
// background there.
std::vector<bool> Ink(const QImage& image)
{
    const QRgb background = image.pixel(0, 0);
    std::vector<bool> ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink.push_back(image.pixel(x, y) != background);
    return ink;
}

// The strongest contrast of a pixel of the image with its background.
double StrongestContrast(const QImage& image)
{
    double strongest = 1.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            strongest = std::max(strongest, platform::ContrastRatio(image.pixel(x, y), image.pixel(0, 0)));
    return strongest;
}

class ListMarksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WinRegisterClass(0, "ListMarksTestOwner", OwnerProc, 0, 0);
        owner = WinCreateWindow(HWND_DESKTOP, "ListMarksTestOwner", "", WS_VISIBLE, 0, 0, 300, 300, NULLHANDLE,
                                HWND_TOP, 1, nullptr, nullptr);
        list = WinCreateWindow(owner, WC_LISTBOX, "", WS_VISIBLE, 0, 0, 240, 200, owner, HWND_TOP, kListId, nullptr,
                               nullptr);
        for (int i = 0; i < 60; ++i)
            WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(("item " + std::to_string(i)).c_str()));
        PumpMessages();
        g_marks.clear();
        g_asked.clear();
    }
    void TearDown() override
    {
        platform::ListenAsScreenReader(nullptr);
        WinDestroyWindow(owner);
        PumpMessages();
        g_heard.clear();
    }

    QAbstractItemView* view() { return ViewOf(list); }
    void showMarks(bool show) { WinSendMsg(list, LM_SHOWITEMMARKS, MPFROMLONG(show ? TRUE : FALSE), 0); }
    QRect rowRect(int row) { return view()->visualRect(view()->model()->index(row, 0)); }
    QImage rowImage(int row) { return view()->viewport()->grab(rowRect(row)).toImage(); }
    // The part of a row where its mark stands: as wide as the row is high.
    QImage markImage(int row)
    {
        const QRect rect = rowRect(row);
        return view()->viewport()->grab(QRect(rect.topLeft(), QSize(rect.height(), rect.height()))).toImage();
    }
    // Paints the whole list as the screen would.
    void paint() { view()->viewport()->grab(); }
    QString description(int row)
    {
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(view())->child(row);
        return item == nullptr ? QString() : item->text(QAccessible::Description);
    }
    // Sends a tool tip request over the middle of the row; whether it was
    // taken (a tip shown).
    bool askToolTip(int row)
    {
        const QPoint at = RowCenter(list, row);
        QHelpEvent event(QEvent::ToolTip, at, view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view()->viewport(), &event);
        return event.isAccepted();
    }

    HWND owner = NULLHANDLE;
    HWND list = NULLHANDLE;
};

TEST_F(ListMarksTest, TheOwnerIsAskedOnlyWhileMarksShowAndOnlyForRowsInSight)
{
    g_marks[1] = {LIM_GOOD, "OK: 200"};
    paint();
    askToolTip(1);
    EXPECT_EQ(description(1), QString());
    EXPECT_TRUE(g_asked.empty());

    const int inSight = view()->viewport()->height() / rowRect(0).height();
    for (const int top : {0, 30}) {
        SCOPED_TRACE(top);
        WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(top), 0);
        showMarks(true);
        g_asked.clear();
        paint();
        std::sort(g_asked.begin(), g_asked.end());
        g_asked.erase(std::unique(g_asked.begin(), g_asked.end()), g_asked.end());
        ASSERT_FALSE(g_asked.empty());
        EXPECT_EQ(g_asked.front(), top);
        // The rows wholly in sight and the one cut off at the bottom.
        EXPECT_GE(g_asked.back(), top + inSight - 1);
        EXPECT_LE(g_asked.back(), top + inSight);
        EXPECT_EQ(static_cast<int>(g_asked.size()), g_asked.back() - top + 1);
    }

    // Shown again, the rows in sight are painted anew with the owner's
    // marks as they are now; nothing else paints them.
    PumpMessages();
    g_asked.clear();
    PumpMessages();
    EXPECT_TRUE(g_asked.empty());
    showMarks(true);
    PumpMessages();
    EXPECT_FALSE(g_asked.empty());

    showMarks(false);
    g_asked.clear();
    paint();
    askToolTip(1);
    EXPECT_EQ(description(1), QString());
    EXPECT_TRUE(g_asked.empty());
}

// While marks show, every row's text stands aside for the mark column, and
// a row without a mark shows nothing there.
TEST_F(ListMarksTest, TheTextStandsAsideForTheMarkColumn)
{
    const auto firstInk = [this] {
        const std::vector<bool> ink = Ink(rowImage(0));
        const int width = rowRect(0).width();
        int first = width;
        for (std::size_t i = 0; i < ink.size(); ++i)
            if (ink[i])
                first = std::min(first, static_cast<int>(i % static_cast<std::size_t>(width)));
        return first;
    };
    const int without = firstInk();
    showMarks(true);
    const int with = firstInk();
    ASSERT_LT(with, rowRect(0).width());
    EXPECT_GE(with - without, view()->fontMetrics().height());
}

// Each kind has a shape of its own (told apart by its pixels, whatever their
// colour) that stands out from the row's background in a light and a dark
// theme, on a plain and on a selected row.
TEST_F(ListMarksTest, EachKindHasItsOwnShapeThatReadsInLightAndDarkThemes)
{
    showMarks(true);
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
    for (const auto& [theme, palette] : {std::pair{"light", LightPalette()}, std::pair{"dark", DarkPalette()}}) {
        view()->setPalette(palette);
        for (const int row : {0, 1}) {
            SCOPED_TRACE(std::string(theme) + (row == 1 ? " selected" : " plain"));
            g_marks.erase(row);
            const std::vector<bool> blank = Ink(markImage(row));
            std::vector<std::vector<bool>> shapes;
            for (USHORT kind = LIM_GOOD; kind <= LIM_DUPLICATE; ++kind) {
                SCOPED_TRACE(kind);
                g_marks[row] = {kind, "note"};
                const QImage image = markImage(row);
                EXPECT_GE(StrongestContrast(image), 3.0);
                const std::vector<bool> shape = Ink(image);
                EXPECT_NE(shape, blank);
                for (const std::vector<bool>& other : shapes)
                    EXPECT_NE(shape, other);
                shapes.push_back(shape);
            }
        }
    }
}

TEST_F(ListMarksTest, TheNoteIsTheToolTipAndTheDescriptionOfAMarkedRow)
{
    const std::string note = "Moved: 301 \xE2\x86\x92 https://example.org/new";
    g_marks[1] = {LIM_MOVED, note};
    g_marks[2] = {LIM_NONE, "never shown"};
    g_marks[3] = {99, "no such kind"};
    showMarks(true);

    EXPECT_TRUE(askToolTip(1));
    EXPECT_EQ(QToolTip::text(), QString::fromStdString(note));
    EXPECT_EQ(description(1), QString::fromStdString(note));
    for (const int row : {0, 2, 3}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(askToolTip(row));
        EXPECT_EQ(description(row), QString());
    }
    // The list keeps no mark: the owner's new one is there at once.
    g_marks[1] = {LIM_BAD, "Dead: 404"};
    EXPECT_EQ(description(1), QString("Dead: 404"));
    QToolTip::hideText();
}

// A screen reader hears that the current row's description changed when the
// owner shows its marks again after a change, and only then.
TEST_F(ListMarksTest, AReaderHearsTheCurrentRowsNewDescription)
{
    platform::ListenAsScreenReader(&Record);
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
    g_marks[2] = {LIM_TROUBLE, "Failing: timed out"};
    g_heard.clear();
    showMarks(true);
    const auto described = [] {
        std::vector<Heard> found;
        for (const Heard& heard : g_heard)
            if (heard.type == QAccessible::DescriptionChanged)
                found.push_back(heard);
        return found;
    };
    ASSERT_EQ(described().size(), 1u);
    EXPECT_EQ(described()[0].child, 2);
    EXPECT_EQ(described()[0].description, QString("Failing: timed out"));

    g_heard.clear();
    showMarks(true);
    EXPECT_TRUE(described().empty());

    g_marks[2] = {LIM_GOOD, "OK: 200"};
    showMarks(true);
    ASSERT_EQ(described().size(), 1u);
    EXPECT_EQ(described()[0].description, QString("OK: 200"));

    g_heard.clear();
    showMarks(false);
    ASSERT_EQ(described().size(), 1u);
    EXPECT_EQ(described()[0].description, QString());
}

}  // namespace
