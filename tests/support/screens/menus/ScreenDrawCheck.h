#pragma once
// Opens each view through the menu manager, draws it, checks that it painted
// the widget plane inside its rectangle and closes it again. The widget
// planes are made once per process: call it in a fresh process.

#include "menus/engine/MenuManager.h"
#include "support/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace lumidoc::screens::test {

struct ViewInRect {
    TView* view;
    WidgetRect rect;
};

inline void CheckViewsDrawInsideTheirRectangles(std::initializer_list<ViewInRect> cases)
{
    using namespace lumidoc::widgets::test;
    for (const ViewInRect& c : cases) {
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        GetMenuManager().OpenView(c.view);
        EXPECT_EQ(GetMenuManager().IsViewOpen(c.view), 1);
        c.view->Draw();
        EXPECT_GT(WidgetPaintedCount(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom), 0) << c.rect.left;
        while (GetMenuManager().GetTopView() != nullptr) {
            GetMenuManager().CloseTop();
        }
        EXPECT_EQ(GetMenuManager().IsViewOpen(c.view), 0);
    }
}

} // namespace lumidoc::screens::test
