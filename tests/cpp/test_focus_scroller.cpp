// Where a form scrolls to show the field that takes keyboard focus.
#include "qml_bridge/focus_scroller.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *what;
    qreal top, height, contentY, expected;
};

TEST(FocusScroller, ShowsTheFocusedItemMovingAsLittleAsPossible)
{
    // A view 600 high on content 2000 high, with a margin of 24.
    const Case cases[] = {
        {"already in sight: stays", 300, 50, 0, 0},
        {"below the fold: its bottom and margin come to the bottom edge", 900, 60, 0, 900 + 60 + 24 - 600},
        {"above the top: its top and margin come to the top edge", 100, 50, 500, 76},
        {"taller than the view: its top shows", 700, 900, 0, 676},
        {"near the start: never before the content", 10, 40, 300, 0},
        {"near the end: never past the content", 1960, 40, 0, 1400},
        {"the margin counts: just inside without it", 560, 30, 0, 14},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(FocusScroller::contentYShowing(c.top, c.height, c.contentY, 600, 2000, 24), c.expected) << c.what;
}

TEST(FocusScroller, ContentShorterThanTheViewNeverScrolls)
{
    EXPECT_DOUBLE_EQ(FocusScroller::contentYShowing(350, 50, 0, 600, 400, 24), 0);
}

} // namespace
