#pragma once
// The paint procedures that give every control its look: text boxes and
// static texts, group boxes, step radio buttons, pop-ups, rotary lists,
// buttons, check buttons, bitmaps, icons, cluster title bars, the rounded
// soft-key panel and file-dialog cells. Each paints into the widget plane,
// cuts picture parts from the background plane and keeps no state (except
// the frame style of the frame glyphs). Inside each: face or frame first,
// then outline parts, then label, then value: text lies on top.
//
// A control hands its descriptor's words over in a PaintDescriptor, filled
// from its own record at each call. Drawing states: 0 normal, 1 active,
// 2 selected, 3 focused, 4 disabled. Texts: the text-box texts (editing
// text, rows, content) are in the local code of the display language and
// are converted while drawing; every other text is UTF-8. Message ids are
// loaded in the current language. Called under the widget-drawing lock.

#include "widgets/core/WidgetRect.h"
#include "widgets/core/WidgetStyle.h"
#include "widgets/paint/WidgetDrawingSupport.h"
#include "widgets/paint/WidgetTextPainting.h"

#include <cstdint>

struct WidgetDescriptor;

// Option flags read by the paint procedures.
inline constexpr uint32_t kPaintItemsVertical = 0x1;     // step radio: items stacked
inline constexpr uint32_t kPaintListColumns = 0x2;       // rotary lists: columns
inline constexpr uint32_t kPaintFacePartOnly = 0x4;      // buttons: the part only
inline constexpr uint32_t kPaintLabelOutline = 0x8;      // pop-ups: outlined label
inline constexpr uint32_t kPaintNoFace = 0x10;           // no face or frame
inline constexpr uint32_t kPaintLabelAtLeft = 0x20;      // pop-ups: label at the left, no value
inline constexpr uint32_t kPaintNoArrow = 0x40;          // no arrow, no list header
inline constexpr uint32_t kPaintActiveBackground = 0x100; // texts on the active background
inline constexpr uint32_t kPaintHeaderPlus = 0x2000;     // list header with "+"
inline constexpr uint32_t kPaintPanelFullTitle = 0x1;    // rounded panel: full-width title
inline constexpr uint32_t kPaintPanelPlainTitle = 0x10;  // rounded panel: title without plate

// One item of a radio, step or rotary list: a message id, or (id 0) a text.
struct PaintListItem {
    int32_t messageId;
    const char* text; // UTF-8; null for none
    uint8_t enabled;  // 0: drawn in the disabled pair
};

// The descriptor words a paint procedure reads.
struct PaintDescriptor {
    uint16_t typeCode = 0;
    uint32_t flags = 0;
    const FrameGlyphRecord* parts = nullptr; // part code per state, or null
    int32_t labelId = 0;
    int32_t alignment = kTextAlignCentre;    // 0 right, 2 left, else centred
    const PaintListItem* items = nullptr;
    int32_t itemCount = 0;
    int32_t maxLength = 0;                   // text boxes: the longest text in bytes
    uint16_t markCodes[2][2] = {};           // check buttons: {unchecked, checked}, normal then second set
    uint8_t listControlType = 0;             // pop-ups: type of their list control, 0 none
    int32_t rowCount = 0;                    // rounded panel: soft-key rows
};

// Type code, flags and label of a framed control's record.
PaintDescriptor MakePaintDescriptor(const WidgetDescriptor& descriptor);

// Text boxes and static texts ------------------------------------------------

// The edited text at left + 16, top + font height (moved to row and column of
// the character index when perRow is not 0): in highlight colours (normal
// background on selected foreground) as a whole with the flag 0 or the mark
// at the end, else up to the mark, the rest in plain colours.
void DrawEditingText(const PaintDescriptor& descriptor, const WidgetRect& rect, const char* text,
                     int32_t highlight, const char* mark, const char* end, int32_t index, int32_t perRow,
                     int32_t font);
// The text in rows of rowLength bytes (0: one row) from the packed origin; in
// the double-byte languages a row never ends on a lead byte. The row holding
// the cursor (-1: none) is drawn with its character marked. A text filling
// its last row exactly gets one more, empty row.
void DrawTextRows(uint32_t origin, const char* text, int32_t rowLength, int32_t cursor, int32_t colour,
                  int32_t options, int32_t font);
// The text aligned in the rectangle, centred vertically, clipped to it; in
// the state's foreground, on the active background with flag 0x100.
void DrawAlignedTextClipped(const PaintDescriptor& descriptor, const WidgetRect& rect, const char* text,
                            int32_t alignment, int32_t state);
// The label message aligned by the descriptor, centred vertically.
void DrawStaticLabel(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t state);
// Type 7: the state's part cut to the rectangle; others a sunken box.
void DrawTextBoxFrame(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t state);
// The frame in state 0 and an outline in colour 0.
void DrawTextBoxOutline(const PaintDescriptor& descriptor, const WidgetRect& rect);
// Frame, then the text (at most 767 bytes) with the cursor when editing.
void DrawTextBoxContent(const PaintDescriptor& descriptor, const WidgetRect& rect, const char* text,
                        int32_t editing, const char* cursor, const char* end, int32_t state, int32_t fixedLength,
                        int32_t font);
// A group box with the label as its title in a gap of the top edge.
void DrawStaticBox(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t state);

// Aliases of the text-box and static-text painters.
inline constexpr auto& PaintTextBoxText = DrawAlignedTextClipped;
inline constexpr auto& PaintTextBoxFrame = DrawTextBoxFrame;
inline constexpr auto& PaintStaticText = DrawStaticLabel;
inline constexpr auto& PaintStaticBox = DrawStaticBox;

// Step radio buttons ----------------------------------------------------------

// Text and frame pairs: state 2 the selected pair and it without background,
// state 4 the disabled pair twice, state 3 focused and active, else normal
// and active.
void GetStepStateColours(const WidgetStyle& style, int32_t state, WidgetColorPair* text, WidgetColorPair* frame);
void DrawStepRadioButton(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t labelId,
                         int32_t selected, int32_t state);
// Whether the items need equal cells: vertical, or their message widths do
// not exactly fill the row with one cell width between neighbours.
bool StepItemsNeedCells(const PaintDescriptor& descriptor, const WidgetRect& rect);
void DrawStepItems(const PaintDescriptor& descriptor, const WidgetRect& rect, bool hasLabel, int32_t selected,
                   const WidgetColorPair& selectedPair, uint32_t foreground);

// Pop-ups ----------------------------------------------------------------------

void DrawPopup(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t labelId, const char* value,
               int32_t state);
void DrawPopupWithMessage(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t labelId,
                          int32_t valueId, int32_t state);
void DrawPopupFace(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t labelId, const char* value,
                   int32_t state);
void DrawPopupFacePart(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t labelId,
                       const char* value, int32_t state);

// Rotary selector lists ---------------------------------------------------------

// The list margin of the toolkit's metrics.
inline constexpr int32_t kListMargin = 4;
// The height of picture part 36 (the scroll mark).
int32_t GetListMarkHeight();
// The taller of picture parts 32 and 8, plus 4.
int32_t GetPopupRowHeight();

// Clear, list box, and (unless flag 0x40 or state 2) the header.
void DrawRotaryListFrame(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t state);
void DrawRotaryListFrameColours(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t state,
                                const WidgetColorPair& text);
// Part 32, and with flag 0x2000 a "+" and part 8.
void DrawListHeader(const PaintDescriptor& descriptor, const WidgetRect& rect, uint32_t foreground);
// The rows' rectangle inside a list frame.
WidgetRect GetListRowsRect(const WidgetRect& frame);
// Items first .. first + count - 1 (cut to the item count) in their rows.
void DrawListRows(const PaintDescriptor& descriptor, const WidgetRect& list, int32_t selected, int32_t first,
                  int32_t count, const WidgetColorPair& normal, const WidgetColorPair& selectedPair);
// Upward mark when first > 0, downward when first + visible < total.
void DrawListScrollMarks(const WidgetRect& frame, int32_t first, int32_t visible, int32_t total);
void DrawPoppedRotaryList(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t selected,
                          int32_t first, int32_t visible, int32_t total, int32_t state);
void DrawRotaryListAll(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t selected, int32_t state);
// As DrawPoppedRotaryList with the texts of the array (UTF-8).
void DrawTextRotaryList(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t selected,
                        int32_t first, int32_t visible, int32_t total, const char* const* texts, int32_t state);

// Buttons, check buttons, bitmaps, icons, clusters, panels ------------------------

// The outline parts over the rectangle: part 60 in state 1, part 111 in any
// state but 4 (nothing while the frame style is none).
void DrawStateOutline(const WidgetRect& rect, int32_t state);

void DrawButtonFace(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t labelId, int32_t state);
void DrawCheckButton(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t labelId, int32_t checked,
                     int32_t state);
// The registered image at the rectangle's top left, within the rectangle.
void DrawBitmapControl(int32_t imageId, const WidgetRect& rect);
// Part 6 in state 1, part 5 otherwise, at the packed point.
void DrawIconControl(const PaintDescriptor& descriptor, uint32_t point, int32_t state);
// A 21-pixel bar at the rectangle's top, cut from the title-bar picture in
// three keyed slices, with the label in colour 215.
void DrawClusterTitleBar(const WidgetRect& rect, const char* label, int32_t alignment);
void DrawClusterTitleBarWithMessage(const WidgetRect& rect, int32_t labelId, int32_t alignment);
// Clears the band from 41 to 1 pixels above the rectangle, across its width.
void ClearClusterTitleBand(const WidgetRect& rect);
// The soft-key panel: rounded left corners, separators between the soft-key
// rows (rowCount of the descriptor), the title on a plate above it.
void DrawRoundedPanel(const PaintDescriptor& descriptor, const WidgetRect& rect, const char* title, int32_t state);
void DrawRoundedPanelWithMessage(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t titleId,
                                 int32_t state);
// Unless flag 0x10, the state's part cut to the cell.
void DrawFileDialogCell(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t state);

// The face of a blank soft key: the record's part of the state (97, 67, 56,
// 77, 78 without one) cut to the rectangle.
inline constexpr auto& DrawBlankSoftKey = DrawStateGlyphFrame;
