#pragma once
// The static records of the dialogs and alerts: the dialog descriptor (the
// framed-control record followed by the dialog's words), its pages and title
// selector, and the alert descriptor. Views read them in place at every use;
// the current page byte, the focus bytes and the rectangles are written.

#include "widgets/core/WidgetDescriptor.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <cstddef>
#include <cstdint>

class TView;

// One page of a dialog.
struct DialogPage {
    uint32_t controlCount;          // low byte
    TView* const* controls;         // focus order
    uint32_t staticCount;           // low byte
    TView* const* statics;          // drawn, never focused
    TView* const* subViews;         // or null
    uint8_t* focusIndex;            // the page's focus index byte
    uint8_t* subViewIndex;          // the shown sub-view's index byte
    uint32_t tabId;                 // tab label id, 0 = no tab
    TView* const* grid;             // focus grid (null entries allowed), or null
    uint32_t gridSize;              // columns in the low 16 bits, entries per column in the high 16 bits
    uint32_t altGuideTextId;        // default second guide text
    uint32_t guideTextId;           // default guide text
};

// The title selector: an index into a table of message ids.
struct DialogTitleSelector {
    uint16_t (*selector)();
    const uint32_t* ids;
};

// The dialog form of the framed-control record (type code 14).
struct DialogDescriptor : WidgetDescriptor {
    uint32_t painterWord6;
    uint32_t painterWord7;
    const DialogPage* pages;
    uint8_t* currentPage;                        // shared with the menu callbacks
    uint8_t (*pageSelector)();                   // the page byte to show, or null
    uint32_t pageWord;                           // page count low 16 bits, tabs per row high 16 bits
    void (*tabCallback)(int32_t tabIndex);       // EXEC after a tab was touched, or null
    uint32_t painterWord13;
    const FrameGlyphRecord* frameGlyphs;         // or null: drawn faces
    const FrameGlyphRecord* tabGlyphs;           // or null: drawn faces
    uint32_t guideLine;                          // non-zero: the dialog shows a guide line
    const DialogTitleSelector* titleSelector;    // or null
};

inline uint32_t DialogPageCount(const DialogDescriptor& descriptor)
{
    return descriptor.pageWord & 0xFFFFu;
}
// The number of controls of the page (its count's low byte).
inline int32_t DialogControlCount(const DialogPage& page)
{
    return static_cast<int32_t>(page.controlCount & 0xFFu);
}
inline uint32_t DialogTabsPerRow(const DialogDescriptor& descriptor)
{
    return descriptor.pageWord >> 16;
}
inline WidgetRect DialogFrameRect(const WidgetDescriptor& descriptor)
{
    return RectFromCorners(descriptor.topLeft, descriptor.bottomRight);
}

// Option flag: focus moves stop at the first and last control.
inline constexpr uint32_t kDialogFocusStops = 0x100;
// Tab entries a dialog may hold.
inline constexpr int32_t kDialogMaxTabs = 30;

// The alert form of the record (type code 14); rectangles are two packed corners.
struct AlertDescriptor {
    uint32_t typeCode;
    uint32_t titleId;       // 0 = no title bar
    uint32_t messageId;     // 0 = none
    uint32_t firstLabelId;
    uint32_t secondLabelId;
    uint32_t frameTopLeft;
    uint32_t frameBottomRight;
    uint32_t messageTopLeft;
    uint32_t messageBottomRight;
    uint32_t firstTopLeft;
    uint32_t firstBottomRight;
    uint32_t secondTopLeft;
    uint32_t secondBottomRight;
    uint32_t flags;             // bit 0: the second button is preselected
    uint32_t pressedKeyValue;   // stored as the pressed-key value on a key press
    const FrameGlyphRecord* buttonGlyphs; // or null: drawn buttons
};
static_assert(offsetof(AlertDescriptor, frameTopLeft) == 20 && offsetof(AlertDescriptor, flags) == 52);

// Alert option: the second button is the preselected answer.
inline constexpr uint32_t kAlertSecondPreselected = 0x1;
