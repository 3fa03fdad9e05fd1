/*
 * Serves one parameter area through numbered functions: a request enters at Dispatch and is
 * carried out by one of the virtual methods. Methods defined out of line work on state the gram
 * holds itself, while those with an inline body returning 0 are slots for derived grams that have
 * a trace to work on. That state is the AnalysisBlock, whose layout the assertions pin byte by
 * byte, plus two members outside it that a backup does not carry. SuspendCursorLink has to come
 * before ResumeCursorLink, because the first leaves behind the value that the second puts back.
 */
#pragma once
// The Analysis area (10): event-analysis settings and the operations on the
// current trace's events, markers, sections and cursor. The block holds the
// mode words, the current event index, the macrobending and launch-fibre
// settings, four short texts, a value table and two saved free-marker sets;
// most functions work on the trace model, so their base bodies return 0 and
// store nothing, and the Valid and kind grams give the behaviour.

#include "params/AreaGram.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/AnalysisFunction.h"

#include <cstddef>
#include <cstdint>

// Size of a whole slot in bytes. It is part of the stored layout: another value would move
// value392 and the fields after it and stop the build at the assertions.
inline constexpr int32_t kAnalysisTextSize = 62;          // functions 61 to 64
inline constexpr int32_t kAnalysisFunction53TextSize = 112;
// Seven 4-byte entries fill bytes 412 to 439, so function142 follows directly at 440.
inline constexpr int32_t kAnalysisTableEntries = 7;
inline constexpr int32_t kAnalysisFreeMarkerSets = 2;
// Two sets of six 4-byte values take 48 bytes, which carries the block from offset 460 to its end
// at 508.
inline constexpr int32_t kAnalysisFreeMarkers = 6;

// 508 bytes, little-endian, persisted raw by the settings backup.
struct AnalysisBlock {
    // Zero is a real mode, two-point, so the clearing done by SuspendCursorLink leaves the
    // two-point setting in force and not an unset one.
    uint16_t markerMode;              // 35: 0 two-point ... 3 six-point markers
    // While the link is suspended this word is 0 and the previous value sits in the gram's
    // savedCursorLink_. A backup taken in that state therefore records 0.
    uint16_t cursorLink;              // 36
    // Not a plain array index: the cursor's 10 lies beyond the six entries of a free-marker set,
    // and 1 is not among the listed values. Test for 10 before using it to pick a marker.
    uint16_t selectedMarker;          // 11: 10 the cursor, 0, 2, 3, 4, 5 markers
    uint16_t eventFixState;           // 43
    // The entry meant when a per-event get is called with index -1.
    int32_t currentEventIndex;        // 44
    uint8_t reserved12[12];
    char function53Text[kAnalysisFunction53TextSize];
    // Reading function 54 does not bring this word back: after SetFunction54(5) the base
    // GetFunction54 still returns 0.
    uint16_t function54;              // stored by the set only
    uint16_t secondSelectedMarker;    // 22
    // Holds bytes 140 to 143 so that the texts start at 144. Characters need no alignment, so
    // without this member the compiler would add no gap and the texts would move to 140.
    uint8_t reserved140[4];
    // Four adjoining slots starting at 144, 206, 268 and 330. Together they take 4 * 62 = 248
    // bytes, a multiple of 4, so the 32-bit value after them lands on 392 without padding.
    char texts[4][kAnalysisTextSize]; // 61 to 64
    // No operation of the class carries this name, but the field must stay: it occupies bytes 392
    // to 395, and removing it would pull function79 and its followers forward.
    int32_t value392;
    // Signed because -1 is a legal value; in an unsigned 16-bit field it would read back as 65535.
    int32_t function79;               // index into the current list, -1 allowed
    uint16_t traceShift;              // 137
    uint16_t function93;              // argument of the overall pass/fail query
    uint16_t macrobendingDisplay;     // 96
    // Spells out the two bytes that bring the next 32-bit field to offset 408, a multiple of 4.
    // Naming them keeps the block free of hidden padding.
    uint16_t reserved406;
    int32_t macrobendingThreshold;    // 97
    // Valid entries run from 0 at offset 412 to 6 at offset 436. An unchecked entry 7 would land
    // on offset 440 and overlay function142 and targetPartitionLine.
    int32_t table[kAnalysisTableEntries];
    uint16_t function142;
    uint16_t targetPartitionLine;     // 143
    // Not alignment padding, as its neighbours are 16-bit too. Removing it would shift
    // thresholdPreset from 446 to 444.
    uint16_t reserved444;
    uint16_t thresholdPreset;         // 156
    // The stored word does not decide what is reported; IsDummyFiberActive works the state out
    // from the four fields that follow.
    uint16_t function157;             // stored by the set; the get is computed
    // Chooses which of the next three fields count. With mode 1, start 5 and length 0 the fibre is
    // inactive, since only the length is considered; with mode 0 and the same values it is active
    // because the start is non-zero.
    uint16_t dummyFiberMode;          // 158: non-zero sets the fibre by length
    uint16_t dummyFiberStart;         // 159
    uint16_t dummyFiberEnd;           // 160
    // Signed, and tested as above 0, so a negative length counts as no launch fibre just as 0
    // does.
    int32_t dummyFiberLength;         // 161
    // Because -1 marks an empty place, 0 remains an ordinary marker value. Filling a set with zero
    // bytes would therefore not empty it.
    int32_t savedFreeMarkers[kAnalysisFreeMarkerSets][kAnalysisFreeMarkers]; // -1 none
};

// The block is saved as raw bytes, so a moved field would make an existing backup load into the
// wrong settings. These checks turn such a move into a build error. A new field can keep the total
// at 508 only by taking over reserved bytes.
static_assert(sizeof(AnalysisBlock) == 508);
static_assert(offsetof(AnalysisBlock, markerMode) == 0);
static_assert(offsetof(AnalysisBlock, cursorLink) == 2);
static_assert(offsetof(AnalysisBlock, selectedMarker) == 4);
static_assert(offsetof(AnalysisBlock, eventFixState) == 6);
static_assert(offsetof(AnalysisBlock, currentEventIndex) == 8);
static_assert(offsetof(AnalysisBlock, reserved12) == 12);
static_assert(offsetof(AnalysisBlock, function53Text) == 24);
static_assert(offsetof(AnalysisBlock, function54) == 136);
static_assert(offsetof(AnalysisBlock, secondSelectedMarker) == 138);
static_assert(offsetof(AnalysisBlock, reserved140) == 140);
static_assert(offsetof(AnalysisBlock, texts) == 144);
// The next three checks cover the starts of the later text slots, which the offset of the array
// alone does not show: 144 + 62 = 206, then 268 and 330.
static_assert(offsetof(AnalysisBlock, texts) + 1 * kAnalysisTextSize == 206);
static_assert(offsetof(AnalysisBlock, texts) + 2 * kAnalysisTextSize == 268);
static_assert(offsetof(AnalysisBlock, texts) + 3 * kAnalysisTextSize == 330);
static_assert(offsetof(AnalysisBlock, value392) == 392);
static_assert(offsetof(AnalysisBlock, function79) == 396);
static_assert(offsetof(AnalysisBlock, traceShift) == 400);
static_assert(offsetof(AnalysisBlock, function93) == 402);
static_assert(offsetof(AnalysisBlock, macrobendingDisplay) == 404);
static_assert(offsetof(AnalysisBlock, reserved406) == 406);
static_assert(offsetof(AnalysisBlock, macrobendingThreshold) == 408);
static_assert(offsetof(AnalysisBlock, table) == 412);
static_assert(offsetof(AnalysisBlock, function142) == 440);
static_assert(offsetof(AnalysisBlock, targetPartitionLine) == 442);
static_assert(offsetof(AnalysisBlock, reserved444) == 444);
static_assert(offsetof(AnalysisBlock, thresholdPreset) == 446);
static_assert(offsetof(AnalysisBlock, function157) == 448);
static_assert(offsetof(AnalysisBlock, dummyFiberMode) == 450);
static_assert(offsetof(AnalysisBlock, dummyFiberStart) == 452);
static_assert(offsetof(AnalysisBlock, dummyFiberEnd) == 454);
static_assert(offsetof(AnalysisBlock, dummyFiberLength) == 456);
static_assert(offsetof(AnalysisBlock, savedFreeMarkers) == 460);
// Start of the second saved set: 460 + 4 * 6 = 484. One more set of 24 bytes ends exactly at the
// block size, 508.
static_assert(offsetof(AnalysisBlock, savedFreeMarkers) + sizeof(int32_t) * kAnalysisFreeMarkers == 484);

// Extends the area's block gram with one virtual method per operation. A derived gram overrides
// the operations it can carry out and inherits the rest; an inherited inline body ignores its
// arguments and leaves the block as it was, so a 0 from it is not a measurement.
class CAnalysisBaseGram : public CAreaBlockGram<kAreaAnalysis, AnalysisBlock> {
public:
    // A new gram starts with view mode 0 and no saved cursor link. Filling in the factory settings
    // is a separate step, done by SetDefaults.
    explicit CAnalysisBaseGram(CGram* owner) : CAreaBlockGram(owner) {}

    // Loads the factory defaults, then runs function 0 (RestoreFromRomGram).
    void SetDefaults() override;
    // The request is passed by pointer here but by reference to DispatchIndexed, so it must be
    // known to be non-null before it is handed on.
    int32_t Dispatch(GramFunctionRequest* request) override;

    // The operations. Values are 16-bit (uint16_t) or 32-bit (int32_t) as
    // the function table gives them; sets and runs return a dispatch result.
    // An entry index is -1 for the current entry. Text gets fill at most
    // `size` bytes of the caller's buffer, terminator included.
    virtual int32_t RestoreFromRomGram() { return 0; }
    // An override must repeat the parameter types exactly. Writing int32_t where a slot takes
    // uint16_t declares a new method that hides this one, and calls through the base would still
    // reach the body here; the override keyword makes the compiler catch it.
    virtual uint16_t GetFreeMarkerTechnique() { return 0; }
    virtual int32_t SetFreeMarkerTechnique(uint16_t) { return 0; }
    virtual uint16_t GetEventMarkerTechnique() { return 0; }
    virtual int32_t SetEventMarkerTechnique(uint16_t) { return 0; }
    virtual uint16_t GetSectionTechnique() { return 0; }
    virtual int32_t SetSectionTechnique(uint16_t) { return 0; }
    virtual uint16_t GetFunction34() { return 0; }
    virtual int32_t SetFunction34(uint16_t) { return 0; }
    virtual int32_t SetFunction93(uint16_t value);
    virtual uint16_t GetFunction93();
    virtual int32_t RunFunction1(int32_t) { return 0; }
    virtual int32_t RunFunction2(int32_t) { return 0; }
    virtual int32_t StoreValue20(int32_t) { return 0; }
    virtual int32_t DeleteCursor() { return 0; }
    // Slots without a function number: the cursor moved elsewhere (the
    // screens follow it), and the trace panel's value changed (function 65's
    // Valid handler calls it with 0).
    virtual int32_t RefreshCursor() { return 0; }
    virtual int32_t SetTracePanelValue(uint16_t /*value*/) { return 0; }
    virtual int32_t SetCursorDistance(int32_t) { return 0; }
    virtual int32_t GetCursorDistance() { return 0; }
    virtual int32_t GetFunction4() { return 0; }
    virtual int32_t GetCursorDecibel() { return 0; }
    virtual int32_t SetReferenceDistance(int32_t) { return 0; }
    virtual int32_t DeleteReference(int32_t) { return 0; }
    virtual int32_t RunFunction10() { return 0; }
    virtual int32_t RunFunction12(uint16_t) { return 0; }
    virtual int32_t RunFunction15(uint16_t) { return 0; }
    virtual int32_t DeleteFreeMarker() { return 0; }
    virtual int32_t RunFunction17() { return 0; }
    virtual int32_t RunFunction13() { return 0; }
    virtual int32_t RunFunction14() { return 0; }
    // Function 11 is the selectedMarker word of the block.
    virtual uint16_t GetFunction11();
    virtual int32_t SetFunction11(uint16_t value);
    // Function 35 is the markerMode word, which SuspendCursorLink also writes. A caller that holds
    // on to an earlier result can be out of date after a suspend.
    virtual uint16_t GetFunction35();
    virtual int32_t SetFunction35(uint16_t value);
    virtual uint16_t GetCursorLink();
    virtual int32_t SetCursorLink(uint16_t value);
    virtual int32_t GetFreeMarkerPosition(uint16_t) { return 0; }
    virtual int32_t GetFreeMarkerLeftDistance() { return 0; }
    virtual int32_t StoreValue43(int32_t) { return 0; }
    virtual int32_t GetFreeMarkerLeftLoss() { return 0; }
    virtual int32_t GetFreeMarkerLeftUnitLoss() { return 0; }
    virtual int32_t GetFreeMarkerRightDistance() { return 0; }
    virtual int32_t GetFreeMarkerRightLoss() { return 0; }
    virtual int32_t GetFreeMarkerRightUnitLoss() { return 0; }
    virtual int32_t StoreValue49(int32_t) { return 0; }
    virtual int32_t GetFreeMarkerLoss() { return 0; }
    virtual int32_t GetFreeMarkerReturnLoss() { return 0; }
    virtual int32_t GetFreeMarkerReflection() { return 0; }
    virtual int32_t RunFunction8() { return 0; }
    virtual int32_t GetAutoSearchEventCount() { return 0; }
    virtual int32_t ExecuteAutoSearch() { return 0; }
    virtual int32_t RunFunction19() { return 0; }
    virtual int32_t GetSpliceLossThreshold() { return 0; }
    virtual int32_t SetSpliceLossThreshold(int32_t) { return 0; }
    virtual int32_t GetReturnLossThreshold() { return 0; }
    virtual int32_t SetReturnLossThreshold(int32_t) { return 0; }
    virtual int32_t GetEndOfFiberThreshold() { return 0; }
    virtual int32_t SetEndOfFiberThreshold(int32_t) { return 0; }
    virtual int32_t GetSplitterLossThreshold() { return 0; }
    virtual int32_t SetSplitterLossThreshold(int32_t) { return 0; }
    virtual int32_t SetSplitterState(uint16_t) { return 0; }
    virtual uint16_t GetSplitterState() { return 0; }
    virtual uint16_t GetFailEventDetection() { return 0; }
    virtual int32_t SetFailEventDetection(uint16_t) { return 0; }
    virtual int32_t GetFesLossThreshold() { return 0; }
    virtual int32_t SetFesLossThreshold(int32_t) { return 0; }
    virtual int32_t GetFerLossThreshold() { return 0; }
    virtual int32_t SetFerLossThreshold(int32_t) { return 0; }
    virtual int32_t GetFespLossThreshold() { return 0; }
    virtual int32_t SetFespLossThreshold(int32_t) { return 0; }
    virtual int32_t GetFecLossThreshold() { return 0; }
    virtual int32_t SetFecLossThreshold(int32_t) { return 0; }
    virtual uint16_t GetEventFixState();
    virtual int32_t SetEventFixState(uint16_t value);
    // The 0 returned here means that no events were examined; it must not be read as a trace that
    // passed.
    virtual int32_t GetFailedEventCount() { return 0; }
    // The index is kept in the block, so it can be stored without a trace. Turning it into a
    // distance, or finding the event at a distance, needs the trace, which is why the two distance
    // methods after it are empty slots.
    virtual int32_t GetCurrentEventIndex();
    virtual int32_t SetCurrentEventIndex(int32_t value);
    virtual int32_t GetCurrentEventDistance() { return 0; }
    virtual int32_t SetCurrentEventDistance(int32_t) { return 0; }
    virtual int32_t GetCurrentEventLoss();
    virtual int32_t GetCurrentEventReturnLoss();
    virtual int32_t GetCurrentEventCumulativeLoss();
    virtual int32_t GetCurrentEventUnitLoss();
    virtual int32_t GetCurrentEventType();
    virtual int32_t GetCurrentEventIor() { return 0; }
    virtual int32_t SetCurrentEventIor(int32_t) { return 0; }
    virtual int32_t GetFunction52() { return 0; }
    virtual int32_t SetFunction52(int32_t) { return 0; }
    // There is no return value, so a shortened text is not reported. A buffer of
    // kAnalysisFunction53TextSize bytes has room for whatever the 112-byte field can hold as a
    // terminated string.
    virtual void GetFunction53Text(char* buffer, size_t size);
    virtual int32_t SetFunction53(const char*) { return 0; }
    virtual uint16_t GetFunction54() { return 0; }
    virtual int32_t SetFunction54(uint16_t value);
    virtual int32_t InsertEvent() { return 0; }
    virtual int32_t DeleteEvent() { return 0; }
    // Function 22 is the secondSelectedMarker word, kept apart from the marker chosen through
    // function 11.
    virtual uint16_t GetFunction22();
    virtual int32_t SetFunction22(uint16_t value);
    virtual int32_t RunFunction23(uint16_t) { return 0; }
    virtual int32_t RunFunction24(uint16_t) { return 0; }
    virtual int32_t GetFunction101(int32_t) { return 0; }
    virtual int32_t GetEventMarkerM2(int32_t) { return 0; }
    virtual int32_t GetFunction132(int32_t) { return 0; }
    virtual int32_t GetEventLoss(int32_t) { return 0; }
    virtual int32_t GetEventReturnLoss(int32_t) { return 0; }
    virtual int32_t GetEventCumulativeLoss(int32_t) { return 0; }
    virtual int32_t GetEventUnitLoss(int32_t) { return 0; }
    virtual int32_t GetEventType(int32_t) { return 0; }
    virtual int32_t GetFunction108(int32_t) { return 0; }
    // The result goes through an untyped pointer, so caller and override must agree on its type
    // and size. This body writes nothing, so the caller should initialise the memory before the
    // call if it reads it afterwards.
    virtual void QueryFunction109(int32_t, void*) {}
    virtual int32_t GetFunction165(int32_t) { return 0; }
    virtual int32_t GetFunction75() { return 0; }
    virtual int32_t GetTotalLoss() { return 0; }
    virtual int32_t GetEventMarkerM1(int32_t) { return 0; }
    virtual int32_t GetEventMarkerM3(int32_t) { return 0; }
    virtual int32_t GetEventMarkerY2(int32_t) { return 0; }
    virtual int32_t GetFunction119(int32_t) { return 0; }
    virtual int32_t GetFunction110(int32_t) { return 0; }
    virtual int32_t GetFunction111(int32_t) { return 0; }
    virtual int32_t GetFunction112(int32_t) { return 0; }
    virtual int32_t GetFunction113(int32_t) { return 0; }
    virtual int32_t GetFunction114(int32_t) { return 0; }
    virtual int32_t GetFunction115(int32_t) { return 0; }
    // Function 56, the trace view in use: a member of the gram, not of the
    // block, so it is neither backed up nor copied between containers.
    virtual uint16_t GetFunction56() { return viewMode_; }
    // The mode is held in viewMode_, so restoring a saved block leaves the current view unchanged.
    virtual int32_t SetFunction56(uint16_t value);
    // Functions 55, 80 and 84 share this get.
    virtual uint16_t GetFunction55() { return 0; }
    // Takes a signed 32-bit value, whereas SetFunction55 takes 16 unsigned bits. The range matters
    // when a value passes from one to the other: 70000 would arrive there as 70000 - 65536 = 4464.
    virtual int32_t ApplyFunction55(int32_t value, int32_t);
    virtual int32_t SetFunction55(uint16_t) { return 0; }
    // The size is that of the caller's buffer, not of the stored slot. With 62 bytes there is room
    // for 61 characters and the terminator.
    virtual void GetFunction61Text(char* buffer, size_t size);
    virtual int32_t SetFunction61Text(const char* text);
    virtual void GetFunction62Text(char* buffer, size_t size);
    virtual int32_t SetFunction62Text(const char* text);
    virtual void GetFunction63Text(char* buffer, size_t size);
    virtual int32_t SetFunction63Text(const char* text);
    virtual void GetFunction64Text(char* buffer, size_t size);
    virtual int32_t SetFunction64Text(const char* text);
    virtual int32_t SetFunction57() { return 0; }
    virtual int32_t RunFunction58(uint16_t) { return 0; }
    virtual int32_t SetFunction59() { return 0; }
    virtual int32_t SetFunction79(int32_t value);
    virtual int32_t GetFunction79();
    // There is no get with this number: the value is read through GetFunction55, so an override of
    // that get also changes what functions 80 and 84 report.
    virtual int32_t SetFunction80(uint16_t) { return 0; }
    virtual uint16_t GetFunction60() { return 0; }
    virtual int32_t SetFunction60(uint16_t) { return 0; }
    virtual int32_t GetFunction120(int32_t) { return 0; }
    virtual int32_t GetFunction121(int32_t) { return 0; }
    virtual int32_t GetFunction122(int32_t) { return 0; }
    virtual int32_t GetFunction123(int32_t) { return 0; }
    virtual int32_t GetFunction124(int32_t) { return 0; }
    virtual int32_t GetFunction125(int32_t) { return 0; }
    virtual int32_t GetFunction126(int32_t) { return 0; }
    virtual int32_t GetFunction91() { return 0; }
    virtual int32_t RunFunction83() { return 0; }
    virtual int32_t RunFunction25(uint16_t) { return 0; }
    virtual int32_t RunFunction26() { return 0; }
    virtual int32_t SetFunction81() { return 0; }
    virtual int32_t RunFunction82() { return 0; }
    virtual int32_t SetFunction84(uint16_t) { return 0; }
    virtual int32_t SetSectionReference() { return 0; }
    virtual int32_t DeleteSection() { return 0; }
    virtual int32_t RunFunction29(uint16_t) { return 0; }
    virtual int32_t RunFunction30(uint16_t) { return 0; }
    virtual int32_t GetSectionStart() { return 0; }
    virtual int32_t GetSectionEnd() { return 0; }
    virtual int32_t GetSectionBaseLevel() { return 0; }
    virtual int32_t GetSectionDistance() { return 0; }
    virtual int32_t GetSectionLoss() { return 0; }
    virtual int32_t GetSectionReturnLoss() { return 0; }
    virtual int32_t GetFunction92() { return 0; }
    virtual uint16_t GetFunction65() { return 0; }
    virtual int32_t SetFunction65(uint16_t) { return 0; }
    virtual uint16_t GetDistanceUnit() { return 0; }
    virtual int32_t SetDistanceUnit(uint16_t) { return 0; }
    virtual int32_t GetDecibelValue(uint16_t) { return 0; }
    virtual int32_t GetDecibelMarkerPeak() { return 0; }
    virtual int32_t GetDecibelMarkerSlope() { return 0; }
    virtual int32_t GetDecibelMarkerIntercept() { return 0; }
    virtual int32_t RunMacrobendingAnalysis() { return 0; }
    virtual uint16_t GetMacrobendingDisplay();
    virtual int32_t SetMacrobendingDisplay(uint16_t value);
    virtual int32_t GetMacrobendingThreshold();
    virtual int32_t SetMacrobendingThreshold(int32_t value);
    // Function 98: clears the marker mode and the cursor link, keeping the
    // link for ResumeCursorLink (function 99).
    virtual int32_t SuspendCursorLink();
    // Brings back the link only. The marker mode cleared by the suspend has no saved copy in this
    // class, so a caller that wants the old mode must keep it and set it again.
    virtual int32_t ResumeCursorLink();
    virtual int32_t GetFunction133() { return 0; }
    virtual int32_t GetFunction131() { return 0; }
    virtual int32_t SetTraceShift(uint16_t value);
    virtual uint16_t GetTraceShift();
    // The value table, entries 0 to 6; other entries are refused.
    virtual int32_t GetTableValue(uint16_t entry);
    // The entry is unsigned, so a caller's -1 arrives as 65535 and falls under the same upper
    // limit as other entries above 6; no separate test for negative values is needed.
    virtual int32_t SetTableValue(uint16_t entry, int32_t value);
    virtual int32_t RunFunction138(uint16_t) { return 0; }
    virtual int32_t RunFunction139(uint16_t) { return 0; }
    virtual int32_t StoreValue195(int32_t) { return 0; }
    virtual int32_t StoreValue196(int32_t, int32_t) { return 0; }
    virtual int32_t SetFunction140(uint16_t) { return 0; }
    virtual int32_t SetFunction141(uint16_t) { return 0; }
    virtual uint16_t GetFunction142();
    virtual int32_t SetFunction142(uint16_t value);
    virtual uint16_t GetTargetPartitionLine();
    virtual int32_t SetTargetPartitionLine(uint16_t value);
    virtual int32_t RunFunction145() { return 0; }
    virtual int32_t SetFeuLossThreshold(int32_t) { return 0; }
    virtual int32_t GetFeuLossThreshold() { return 0; }
    virtual int32_t SetFunction147(int32_t) { return 0; }
    virtual int32_t GetFunction147() { return 0; }
    virtual int32_t SetFunction148(int32_t) { return 0; }
    virtual int32_t GetFunction148() { return 0; }
    virtual int32_t SetFunction149(int32_t) { return 0; }
    virtual int32_t GetFunction149() { return 0; }
    virtual int32_t SetFunction150(int32_t) { return 0; }
    virtual int32_t GetFunction150() { return 0; }
    virtual int32_t SetFetLossThreshold(int32_t) { return 0; }
    virtual int32_t GetFetLossThreshold() { return 0; }
    virtual int32_t SetFunction152(int32_t) { return 0; }
    virtual int32_t GetFunction152() { return 0; }
    virtual int32_t SetFunction153(int32_t) { return 0; }
    virtual int32_t GetFunction153() { return 0; }
    virtual int32_t SetFunction154(int32_t) { return 0; }
    virtual int32_t GetFunction154() { return 0; }
    virtual int32_t SetFunction155(int32_t) { return 0; }
    virtual int32_t GetFunction155() { return 0; }
    // Function 156 is the thresholdPreset word. The individual loss thresholds are not fields of
    // the block and have their own get and set slots.
    virtual int32_t SetFunction156(uint16_t value);
    virtual uint16_t GetFunction156();
    // Has no matching GetFunction157. To change what IsDummyFiberActive reports, set the mode,
    // start, end or length instead.
    virtual int32_t SetFunction157(uint16_t value);
    // 1 while a launch fibre is set: by length (function 161 above 0) when
    // function 158 is non-zero, else by a non-zero start or end.
    virtual uint16_t IsDummyFiberActive();
    // Switching the mode can change the active state while start, end and length stay as they are,
    // because it changes which of them are looked at.
    virtual int32_t SetFunction158(uint16_t value);
    virtual uint16_t GetFunction158();
    virtual int32_t SetDummyFiberStart(uint16_t value);
    virtual uint16_t GetDummyFiberStart();
    virtual int32_t SetDummyFiberEnd(uint16_t value);
    virtual uint16_t GetDummyFiberEnd();
    // Function 161 is the dummyFiberLength field. It affects the active state only while function
    // 158 is non-zero.
    virtual int32_t SetFunction161(int32_t value);
    virtual int32_t GetFunction161();
    virtual uint16_t GetTotalLossMode() { return 0; }
    virtual int32_t SetTotalLossMode(uint16_t) { return 0; }
    virtual uint16_t GetTotalReturnLossMode() { return 0; }
    virtual int32_t SetTotalReturnLossMode(uint16_t) { return 0; }
    // Saved free-marker sets 0 and 1; other set numbers are refused.
    virtual int32_t SaveFreeMarkerSet(uint16_t set);
    virtual int32_t ClearFreeMarkerSet(uint16_t set);
    // Saving and clearing concern values in the block, but putting markers back acts on the trace,
    // so this step is left to derived grams.
    virtual int32_t RestoreFreeMarkerSet(uint16_t) { return 0; }
    virtual int32_t GetSavedFreeMarker0(uint16_t) { return 0; }
    virtual int32_t GetSavedFreeMarker1(uint16_t) { return 0; }

protected:
    // The factory defaults into the block.
    void LoadFactoryDefaults();

private:
    // Private and not virtual, so a derived gram can neither call nor replace it. Such a gram
    // changes behaviour by overriding Dispatch or the individual operations.
    int32_t DispatchIndexed(GramFunctionRequest& request, uint16_t function);

    uint16_t viewMode_ = 0;
    // Holds the link between a suspend and the matching resume. It is 0 in a new gram and lies
    // outside the persisted block, so a suspended link does not survive into another gram through
    // a backup.
    uint16_t savedCursorLink_ = 0;
};

// Registers the base gram for every kind of the Analysis area.
void RegisterAnalysisBaseGram();
