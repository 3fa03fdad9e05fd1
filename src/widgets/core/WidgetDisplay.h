#pragma once
// The toolkit's display set-up and the small global state every paint
// routine reads: the plane windows, the widget colour scheme with its colour
// and style tables, the picture parts cut from the scheme picture, the
// display language's text ranges and fonts, and the widget-drawing lock.

#include "widgets/core/UiEvent.h"
#include "widgets/core/WidgetStyle.h"

#include <cstdint>

class cWMWindow;

// The widget plane (layer 7) has two ids of the same value; the background
// plane is the first layer-0 window. -1 before the screen start-up.
int32_t GetWidgetPlaneId();
int32_t GetWidgetPlaneSecondId();
int32_t GetBackgroundPlaneId();
// The spare layer-0 window (the scroll dialog's off-screen page) and the two
// scheme picture windows.
int32_t GetSparePlaneId();
int32_t GetSchemePicturePlaneId(int32_t scheme);

// Display start-up, once: windows, language, fonts of the font set, scheme
// pictures, colour scheme from the Display colour setting, image sets, the
// menu manager's key tables and the shared menu value record.
void InitWidgetDisplay(int32_t fontSetCode, int32_t displayLanguage);

// The instrument's region code ("HJ", ...) for the code-page override;
// installed by the system manager. Without it no region overrides.
using RegionCodeQuery = const char* (*)();
void SetRegionCodeQuery(RegionCodeQuery query);
// The region code through the installed query; "" without one.
const char* GetWidgetRegionCode();

// Maps the language (0 to 23) to the font-language and code-page codes and
// registers its text ranges; a number outside 0 to 23 registers none.
void SetDisplayLanguage(int32_t language);
// Selects the screen fonts of a font-language code.
void SetFontLanguageCode(int32_t code);
// The font-language code last set (0 until then).
int32_t GetFontLanguageCode();
int32_t FontLanguageCodeOf(int32_t language);
int32_t CodePageLanguageOf(int32_t language, const char* region);

inline constexpr int32_t kWidgetSchemeCount = 3;
// Stores the scheme (3 and above: 2; negative: 0) and shows its picture on
// the background plane. Callers redraw afterwards.
void SetColorScheme(int32_t scheme);
int32_t GetColorScheme();

// The colours of the widget scheme, named after what they colour: entries 0
// to 25 form the low bank, 100 to 104 the high bank. The spare entries have no
// user in the toolkit; they keep their places in the scheme tables.
enum class WidgetSchemeColour : int32_t {
    PlateFill = 0,             // inside of the label plate and the inset panel
    Spare1 = 1,
    SunkenFill = 2,            // sunken boxes and key faces
    RaisedFill = 3,            // raised boxes and title bars
    RaisedSelectedFill = 4,    // raised boxes in the selected state
    TabFill = 5,               // page tabs other than the current one
    CurrentTabFill = 6,        // the current page tab
    SelectedTabFill = 7,       // page tabs of a selected dialog
    ListFill = 8,              // list boxes and plain faces, the first error picture
    ListSelectedFill = 9,      // list boxes in the selected state, the second error picture
    ErrorTitleFill = 10,       // title bars of the error panel by severity
    WarningTitleFill = 11,
    InformationTitleFill = 12,
    CriticalTitleFill = 13,
    PanelFill = 14,            // soft-key and box radio panels
    Spare15 = 15,
    PanelSelectedFill = 16,    // soft-key panel in the selected state
    Spare17 = 17,
    IconFill = 18,             // open/close icon in the normal, active and focused states
    IconSelectedFill = 19,
    Spare20 = 20,
    IconDisabledFill = 21,
    LightEdge = 22,            // light bevel edges, outlines and curved panel edges
    DarkEdge = 23,             // dark bevel edges and separators
    RoundedOutline = 24,       // curved-corner outline, the error picture's cable
    Spare25 = 25,
    PlateRim = 100,            // rim of the label plate, panel strips and guide bands
    FocusOutline = 101,        // outlines of the focused control
    ScrollMark = 102,          // scroll arrows of lists and the scroll dialog's grip mark
    ScrollTrack = 103,         // scroll bar tracks
    ScrollThumb = 104,         // scroll bar thumbs and arrows
};

// The palette index of a scheme colour in the current scheme; 0 for a value
// outside both banks.
uint32_t GetSchemeColor(WidgetSchemeColour colour);

// The style of a control type code (its low byte) in the current scheme; a
// type without style gets the type-0 style.
const WidgetStyle* GetWidgetStyle(uint32_t typeCode);
// Whether the type (low byte) has a style of its own.
bool HasWidgetStyle(uint32_t typeCode);

// The fill colour of a panel kind in the current scheme; 0 above 8.
uint32_t GetPanelFillColor(int32_t kind);

inline constexpr int32_t kPartRectCount = 118;
struct PartRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};
static_assert(sizeof(PartRect) == 16);
// Copies the part's rectangle out of the part table; a code outside 0 to 117
// leaves the outputs alone and returns false.
bool GetPartRect(int32_t code, int32_t* x, int32_t* y, int32_t* width, int32_t* height);

// The widget-drawing lock (re-entered by its owner). Begin takes the
// trace-data lock, then the drawing lock and the cached references of the
// widget and background planes; End gives the references back and releases
// the drawing lock, then the trace-data lock.
void BeginWidgetDrawing();
void EndWidgetDrawing();

// The cached window of the widget plane (either id) or of the background
// plane, taking the reference when the cache is empty; null for any other id.
cWMWindow* GetWidgetPlaneWindow(int32_t planeId);
// The widget plane's window, as GetWidgetPlaneWindow(GetWidgetPlaneId()).
inline cWMWindow* WidgetPlaneWindow()
{
    return GetWidgetPlaneWindow(GetWidgetPlaneId());
}
// Paint routines asking for the widget plane draw into this window until
// EndWidgetDrawing.
void SetWidgetPlaneWindow(cWMWindow* window);

inline constexpr int32_t kHardKeyCodeCount = 61;
int32_t GetHardKeyCount();
int32_t IsInputModeSwitchEnabled();
// Accepts a key event and does nothing with it.
void PostKeyEvent(const UiEvent& event);
