#pragma once
// The shared colour scheme of the screen layer: 103 colour words loaded from
// one of four built-in schemes. Panels keep pointers to the words (never the
// values), so loading another scheme recolours every screen at its next
// redraw. Words below 0x10000 are palette indices, 0x10000 to 0x10014 named
// colours that the graph toolkit resolves.

#include "gfx/toolkit/GTComponent.h"

#include <array>
#include <atomic>
#include <cstdint>

inline constexpr int32_t kColourSchemeWords = 103;
inline constexpr int32_t kColourSchemeCount = 4;

// The words of a scheme, named after what they colour. The spare words have
// no user on these screens; they keep their places so that every scheme
// keeps its 103-word layout.
enum class SchemeEntry : uint8_t {
    Text = 0,              // text of labels and panels
    AveragingBack = 1,     // status-bar averaging bar background, schedule text
    RootFill = 2,          // root screens and small OTDR panels; the accent slot
    PowerCheckerFill = 3,  // power checker and power-monitor panels
    LightSourceFill = 4,   // light-source panels
    AccentFill = 5,        // copied into RootFill by SelectAccentColour(4)
    TopFill = 6,           // top screen, power-meter memory labels
    PowerMeterFill = 7,    // power-meter panels and memory screen
    VisibleLightFill = 8,  // visible light source panels, touch buttons
    Spare9 = 9,
    Outline = 10,          // outline of panels
    StatusFill = 11,       // status bar, route icon
    StatusOutline = 12,    // status bar, route icon
    Spare13 = 13,
    MessageHighlight = 14, // status-bar message highlight, trace panel line
    Spare15 = 15,
    PanelText = 16,        // text of the tool and summary panels
    Trace1 = 17,           // traces 1 to 4
    Trace2 = 18,
    Trace3 = 19,
    Trace4 = 20,
    GraphFill = 21,        // graph and box backgrounds
    ValueText = 22,        // cursor values, event-map headers
    MarkerLine = 23,       // cursor, overview marker and threshold lines
    InfoPanelFill = 24,    // lower information panels
    TraceExtraLine = 25,   // the trace panel's third fixed line
    TraceGrid = 26,
    TraceMarks = 27,
    ScaleText = 28,
    ApproximationLine = 29,
    PointLine = 30,
    ListFill = 31,         // event list and summary panel
    CurrentItem = 32,      // selected list row, current event
    SelectedText = 33,
    FailedItem = 34,       // failed events in lists and maps
    PageFill = 35,
    HeadingFill = 36,
    ZoomWindow = 37,       // overview zoom window, normal mode
    RangeLine = 38,        // overview range lines
    ListSeparator = 39,
    ListScrollBar = 40,
    SecondTrace1 = 41,     // second colours of traces 1 to 4
    SecondTrace2 = 42,
    SecondTrace3 = 43,
    SecondTrace4 = 44,
    PreviewFill = 45,
    ValueFill = 46,        // value boxes and bars
    ValueOutline = 47,
    BarInside = 48,
    BarOutside = 49,
    FixedTrace = 50,
    HelpText = 51,         // one-line help bar
    HelpFill = 52,
    BarMark = 53,
    BarOutline = 54,
    ListKnob = 55,
    ShiftWindow = 56,      // overview zoom window and shift mark, shift mode
    SegmentLine = 57,
    ProgressBar = 58,      // averaging and warm-up bars
    ProgressText = 59,
    Spare60 = 60,
    ToleranceLine = 61,
    LabelFill = 62,        // multi-fiber and fibre-scope labels
    FocusHighlight = 63,   // multi-fiber focus and pressed arrows
    FiberText = 64,
    ChosenFiberText = 65,
    PassText = 66,
    FailText = 67,
    HoldText = 68,
    Spare69 = 69,
    Spare70 = 70,
    PrimarySideFill = 71,  // power-meter memory master side, loss-test sender
    SecondarySideFill = 72, // the other side, loss-test receiver
    PromptFill = 73,
    PromptText = 74,
    HelpKey = 75,          // one-line help bar
    Spare76 = 76,
    Spare77 = 77,
    GraphAux = 78,
    GraphValueText = 79,
    LightOn = 80,          // light-source state
    LightOff = 81,
    Spare82 = 82,
    ProbeImageFill = 83,   // fibre-scope image
    DifferenceLine = 84,   // difference trace, current event on the map strip
    MapStripMarker = 85,
    Spare86 = 86,
    MapStripOutline = 87,
    EventItem = 88,
    EventItemText = 89,
    MapStripBar = 90,
    MapStripCurrentFailed = 91,
    MapStripFailed = 92,
    TraceItem1 = 93,       // trace-panel item colours 1 to 5
    TraceItem2 = 94,
    TraceItem3 = 95,
    TraceItem4 = 96,
    TraceItem5 = 97,
    Handle = 98,           // grab handles and tabs (swapped with HandleEdge while dragged)
    HandleEdge = 99,
    IconBarFill = 100,
    AltText = 101,         // registration label, focus and highlight text
    HeaderFill = 102,      // summary and list headers
};
static_assert(static_cast<int32_t>(SchemeEntry::HeaderFill) + 1 == kColourSchemeWords);

// The entry offset places after first (consecutive entries such as traces).
constexpr SchemeEntry SchemeEntryAfter(SchemeEntry first, int32_t offset)
{
    return static_cast<SchemeEntry>(static_cast<int32_t>(first) + offset);
}

using ColourSchemeWords = std::array<uint32_t, kColourSchemeWords>;
static_assert(sizeof(ColourSchemeWords) == 412);

// The built-in scheme n (0 to 3).
const ColourSchemeWords& GetBuiltInColourScheme(int32_t n);

class ColourScheme {
public:
    ColourScheme();

    // Loads built-in scheme n (3 for anything above 3, 0 below 0) and stores
    // its index.
    void Load(int32_t n);
    // The address of the entry's word; word 0 for an entry outside the table.
    GtColourRef GetColourRef(SchemeEntry entry) const;
    // RootFill takes the loaded built-in scheme's AccentFill for type 4, its
    // own RootFill for any other type.
    void SelectAccentColour(int32_t type);
    int16_t GetLoadedIndex() const { return loaded_.load(); }
    uint32_t GetWord(SchemeEntry entry) const { return *GetColourRef(entry); }

private:
    // Written by the display task, read by panels drawing in other tasks:
    // each word is one aligned 32-bit store.
    ColourSchemeWords words_{};
    std::atomic<int16_t> loaded_{0};
};

// The one colour scheme of the screen layer (never destroyed).
ColourScheme& GetScreenColourScheme();
