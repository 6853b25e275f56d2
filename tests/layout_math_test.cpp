// The window's layout arithmetic, over numbers alone.
#include "ui/layout_math.h"

#include <gtest/gtest.h>

namespace {

TEST(LayoutMathTest, FontFigures)
{
    struct Case {
        LONG lineHeight, charWidth, lineStep, statusUnit, entryBand;
    };
    // The entry band truncates at each step: a quarter of the step, times 7,
    // over 1.5.
    for (const Case& c : {Case{0, 0, 0, 0, 0}, Case{12, 5, 21, 60, 23}, Case{16, 7, 28, 84, 32},
                          Case{17, 8, 29, 96, 32}, Case{40, 20, 70, 240, 79}}) {
        SCOPED_TRACE(c.lineHeight);
        EXPECT_EQ(LineStepFor(c.lineHeight), c.lineStep);
        EXPECT_EQ(StatusUnitFor(c.charWidth), c.statusUnit);
        EXPECT_EQ(EntryBandFor(c.lineStep), c.entryBand);
    }
}

TEST(LayoutMathTest, BandsOfTheLayoutPass)
{
    struct Case {
        LONG frameHeight, captionHeight, entryHeight, statusHeight;
        LONG entryBottom, listBottom, listHeight;
    };
    for (const Case& c : {Case{400, 40, 16, 12, 301, 21, 275}, Case{600, 50, 20, 14, 487, 23, 459},
                          // Too low for the lists: they get no height.
                          Case{100, 40, 16, 12, 1, 21, 0}, Case{30, 40, 16, 12, -69, 21, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.frameHeight << "/" << c.captionHeight);
        const LayoutBands b = WindowBands(c.frameHeight, c.captionHeight, c.entryHeight, c.statusHeight);
        EXPECT_EQ(b.EntryHeight, c.entryHeight);
        EXPECT_EQ(b.EntryBottom, c.entryBottom);
        EXPECT_EQ(b.ListBottom, c.listBottom);
        EXPECT_EQ(b.ListHeight, c.listHeight);
    }
}

TEST(LayoutMathTest, BandsAtCreation)
{
    // Line step 28: band 32, entry 17; lists from 19 up to below the entry
    // row and the caption.
    LayoutBands b = StartBands(400, 40, 28);
    EXPECT_EQ(b.EntryHeight, 17);
    EXPECT_EQ(b.ListBottom, 19);
    EXPECT_EQ(b.ListHeight, 400 - 17 - 19 - 40 - 34);
    b = StartBands(60, 40, 28);
    EXPECT_EQ(b.ListHeight, 0);
}

TEST(LayoutMathTest, ColumnsBesideTheSplitBar)
{
    LayoutBands bands;
    bands.EntryBottom = 300;
    bands.EntryHeight = 16;
    bands.ListBottom = 21;
    bands.ListHeight = 274;
    struct Case {
        LONG width, offset;
        LayoutBox titleList, titleEntry, urlList, urlEntry;
    };
    for (const Case& c : {
             Case{600, 0, {0, 21, 298, 274}, {3, 300, 294, 16}, {302, 21, 288, 274}, {303, 300, 286, 16}},
             // An odd width: the columns share its even part.
             Case{741, 37, {0, 21, 405, 274}, {3, 300, 401, 16}, {409, 21, 321, 274}, {410, 300, 319, 16}},
             Case{500, -40, {0, 21, 208, 274}, {3, 300, 204, 16}, {212, 21, 278, 274}, {213, 300, 276, 16}},
             // The gap past either edge: no window gets a negative width.
             Case{100, -60, {0, 21, 0, 274}, {3, 300, 0, 16}, {-8, 21, 98, 274}, {-7, 300, 96, 16}},
             Case{100, 60, {0, 21, 108, 274}, {3, 300, 104, 16}, {112, 21, 0, 274}, {113, 300, 0, 16}},
         }) {
        SCOPED_TRACE(::testing::Message() << c.width << " offset " << c.offset);
        const LayoutColumns columns = SplitColumns(c.width, c.offset, bands);
        EXPECT_EQ(columns.TitleList, c.titleList);
        EXPECT_EQ(columns.TitleEntry, c.titleEntry);
        EXPECT_EQ(columns.UrlList, c.urlList);
        EXPECT_EQ(columns.UrlEntry, c.urlEntry);
    }
}

TEST(LayoutMathTest, ColumnsAtCreation)
{
    LayoutBands bands;
    bands.EntryHeight = 17;
    bands.ListBottom = 19;
    bands.ListHeight = 290;
    const LayoutColumns c = StartColumns(620, bands, 330);
    EXPECT_EQ(c.TitleList, (LayoutBox{10, 19, 300, 290}));
    EXPECT_EQ(c.TitleEntry, (LayoutBox{13, 330, 295, 17}));
    EXPECT_EQ(c.UrlList, (LayoutBox{310, 19, 290, 290}));
    EXPECT_EQ(c.UrlEntry, (LayoutBox{313, 330, 284, 17}));
}

TEST(LayoutMathTest, StatusLine)
{
    LayoutStatusLine s = WindowStatusLine(600, 6, 12);
    EXPECT_EQ(s.TagCounter, (LayoutBox{498, 4, 90, 12}));
    EXPECT_EQ(s.ChangeState, (LayoutBox{400, 4, 90, 12}));
    EXPECT_EQ(s.MessageLine, (LayoutBox{4, 4, 388, 12}));
    // Narrower than the two fields: the message line has no width left.
    EXPECT_EQ(WindowStatusLine(150, 6, 12).MessageLine.cx, 0);

    s = StartStatusLine(600, 60, 14);
    EXPECT_EQ(s.TagCounter, (LayoutBox{501, 7, 76, 14}));
    EXPECT_EQ(s.ChangeState, (LayoutBox{440, 7, 60, 14}));
    EXPECT_EQ(s.MessageLine, (LayoutBox{13, 7, 410, 14}));
}

TEST(LayoutMathTest, Toolbar)
{
    // Groups of two, 5 pixels apart; the two sorts and Undo Sort are one
    // group of three.
    const LONG expected[14] = {0, 25, 55, 80, 110, 135, 165, 190, 220, 245, 275, 300, 325, 355};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(ToolbarButtonX(i, 25), expected[i]) << "button " << i;
    EXPECT_EQ(ToolbarButtonX(13, 35), 13 * 35 + 30);
    EXPECT_EQ(ToolbarButtonY(400, 40), 325);
    EXPECT_EQ(CaptionHeightFor(20, 18, 0), 38);
    EXPECT_EQ(CaptionHeightFor(20, 18, 20), 48);
}

TEST(LayoutMathTest, SplitBar)
{
    EXPECT_EQ(GapMiddle(600, 0), 300);
    EXPECT_EQ(GapMiddle(741, -37), 333);

    LayoutBands bands;
    bands.ListBottom = 20;
    bands.EntryBottom = 300;
    struct Point {
        LONG x, y;
        bool inside;
    };
    // Two pixels either side of the middle, strictly between the lists'
    // bottom and the entry row.
    for (const Point& p : {Point{300, 150, true}, Point{298, 150, true}, Point{302, 150, true},
                           Point{297, 150, false}, Point{303, 150, false}, Point{300, 21, true},
                           Point{300, 20, false}, Point{300, 299, true}, Point{300, 300, false}}) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(InSplitZone(p.x, p.y, 300, bands), p.inside);
    }

    const GapRange range = SplitGapRange(601);
    EXPECT_EQ(range.Lowest, 100);
    EXPECT_EQ(range.Highest, 500);

    // The title list ends 2 pixels before the gap's middle.
    EXPECT_EQ(SplitOffsetFor(348, 600), 50);
    EXPECT_EQ(SplitOffsetFor(SplitColumns(741, -20, LayoutBands{}).TitleList.cx, 741), -20);
}

TEST(LayoutMathTest, TheSplitOffsetKeepsItsShareOfTheWidth)
{
    struct Case {
        LONG offset, referenceWidth, width, expected;
    };
    for (const Case& c : {Case{50, 600, 600, 50}, Case{50, 600, 900, 75}, Case{-60, 600, 300, -30},
                          Case{7, 600, 500, 5}, Case{-7, 600, 500, -5},
                          // No width to scale from: the offset stays.
                          Case{40, 0, 800, 40}, Case{40, 600, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.offset << " " << c.referenceWidth << "->" << c.width);
        EXPECT_EQ(RescaledSplitOffset(c.offset, c.referenceWidth, c.width), c.expected);
    }
}

}  // namespace
