/*
 * Builds the base window and its descriptor on first use, for good.
 */
#include "widgets/core/BaseWindow.h"

#include "widgets/core/View.h"

TWindow& GetBaseWindow()
{
    static WindowDescriptor descriptor{{0, 0, kWidgetScreenWidth - 1, kWidgetScreenHeight}};
    static TWindow window(&descriptor);
    return window;
}
