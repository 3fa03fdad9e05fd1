/*
 * Answers numbered requests for the Analysis area and keeps the area's settings in one block. A
 * request enters Dispatch, whose switch ties function numbers to set, get and run helpers working
 * on the gram's member functions; a number without a row there goes on to DispatchIndexed, and one
 * that neither knows gets the area's unknown-function result. Small accessors read and write the
 * block, and combined answers are built on top of them. The view mode and the suspended cursor
 * link sit in members outside the block, so reloading the factory block leaves them as they are.
 */
#include "params/areas/AnalysisBaseGram.h"

#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AnalysisRomGram.h"
#include "params/areas/GramText.h"

#include <algorithm>
#include <iterator>

namespace {

using AnalysisGram = CAnalysisBaseGram;
using namespace gram_rows;

// The area's answer to a function it lacks; a saved-set number or table
// entry outside the block is refused with it too, and nothing is stored.
constexpr int32_t kAnalysisUnknownFunction = GetGramAreaInfo(kAreaAnalysis).unknownFunctionResult;

// The request index 255 stands for the current entry.
constexpr uint16_t kCurrentEntryIndex = 255;
// Index16 yields 0 to 65535, so a negative marker cannot collide with an index taken from a
// request.
constexpr int32_t kCurrentEntry = -1;

constexpr AnalysisBlock MakeAnalysisFactoryBlock()
{
    // Value initialisation zeroes the whole block first, so a field that is not named below has
    // the factory value 0. A new field with another default needs its own line here.
    AnalysisBlock block{};
    block.selectedMarker = 10;
    block.secondSelectedMarker = 10;
    block.value392 = 1;
    block.macrobendingThreshold = 100;
    // Entries 0 to 3 keep the 0 from the initialisation; from entry 4 on, the table starts at the
    // largest int32_t value.
    for (int32_t entry = 4; entry < kAnalysisTableEntries; ++entry) {
        block.table[entry] = 0x7FFFFFFF;
    }
    // Saved positions start at -1 and not 0. ClearFreeMarkerSet writes the same value, so a
    // cleared set equals one that was never saved.
    for (auto& set : block.savedFreeMarkers) {
        for (int32_t& position : set) {
            position = -1;
        }
    }
    return block;
}

// Evaluated at compile time, so an index outside the table or the marker sets in the function
// above stops the build instead of corrupting memory at run time.
constexpr AnalysisBlock kAnalysisFactoryBlock = MakeAnalysisFactoryBlock();

// Turns the request index into the form the per-entry operations take: 3 stays 3, and 255 becomes
// -1. Other values pass unchecked, so the range test is up to the operation. Entry number 255
// itself cannot be addressed through this path.
int32_t EntryIndex(const GramFunctionRequest& request)
{
    const uint16_t index = request.Index16();
    return index == kCurrentEntryIndex ? kCurrentEntry : index;
}

// A 32-bit get-only row whose operation takes the entry index.
int32_t GetEntry32(GramFunctionRequest& request, AnalysisGram& gram, int32_t (AnalysisGram::*get)(int32_t))
{
    // The member pointer is called through the lambda because the get helper passes the gram
    // alone; the index has to come from the captured request.
    return Get32(request, gram, [&](AnalysisGram& g) { return (g.*get)(EntryIndex(request)); });
}

// A run row whose dispatch result is the low 16 bits of the operation's.
int32_t RunResult16(GramFunctionRequest& request, AnalysisGram& gram, int32_t (AnalysisGram::*run)())
{
    // The inner cast drops the upper half and the outer one widens without a sign: 0x00010002
    // gives 2, and -1 gives 65535. A negative result of the operation therefore never shows up as
    // a negative dispatch result.
    return Run(request, gram, [&](AnalysisGram& g) { return static_cast<int32_t>(static_cast<uint16_t>((g.*run)())); });
}

// The bound for the first index of savedFreeMarkers. The argument is unsigned, so the upper limit
// is the only test needed.
bool IsFreeMarkerSet(uint16_t set)
{
    return set < kAnalysisFreeMarkerSets;
}

} // namespace

// Replaces the block as a whole, including texts, table and saved marker sets. Members held
// outside the block, such as viewMode_ and savedCursorLink_, are not touched.
void CAnalysisBaseGram::LoadFactoryDefaults() { Data() = kAnalysisFactoryBlock; }
// The order matters: the block is assigned first, so whatever the restore then stores in it
// survives. Reversed, the assignment would overwrite those values. Function 0 of the dispatcher
// runs the restore alone, without reloading the block.
void CAnalysisBaseGram::SetDefaults() { LoadFactoryDefaults(); RestoreFromRomGram(); }

// ---- Block values ----

int32_t CAnalysisBaseGram::SetFunction93(uint16_t value) { return Store(Data().function93, value); }
uint16_t CAnalysisBaseGram::GetFunction93() { return Data().function93; }
// Several accessors carry a function number where the block field has a descriptive name: 11 is
// selectedMarker, 35 markerMode, 22 secondSelectedMarker, 156 thresholdPreset, 158 dummyFiberMode
// and 161 dummyFiberLength. Search for both forms when changing one of these values.
uint16_t CAnalysisBaseGram::GetFunction11() { return Data().selectedMarker; }
int32_t CAnalysisBaseGram::SetFunction11(uint16_t value) { return Store(Data().selectedMarker, value); }
uint16_t CAnalysisBaseGram::GetFunction35() { return Data().markerMode; }
int32_t CAnalysisBaseGram::SetFunction35(uint16_t value) { return Store(Data().markerMode, value); }
uint16_t CAnalysisBaseGram::GetCursorLink() { return Data().cursorLink; }
int32_t CAnalysisBaseGram::SetCursorLink(uint16_t value) { return Store(Data().cursorLink, value); }
uint16_t CAnalysisBaseGram::GetEventFixState() { return Data().eventFixState; }
int32_t CAnalysisBaseGram::SetEventFixState(uint16_t value) { return Store(Data().eventFixState, value); }
int32_t CAnalysisBaseGram::GetCurrentEventIndex() { return Data().currentEventIndex; }
// The index is stored as given, with no check against the number of events. The five getters below
// pass it on unchanged, so the per-event operations have to cope with an index that has no event.
int32_t CAnalysisBaseGram::SetCurrentEventIndex(int32_t value) { return Store(Data().currentEventIndex, value); }
// The current-event getters fetch the stored index and hand it to the per-event operation. With
// index 2 stored, function 46 asks GetEventLoss(2), the same call that function 103 makes for
// request index 2. Request index 255 on function 103 passes -1 instead, so there the operation
// itself has to resolve the current entry.
int32_t CAnalysisBaseGram::GetCurrentEventLoss() { return GetEventLoss(GetCurrentEventIndex()); }
int32_t CAnalysisBaseGram::GetCurrentEventReturnLoss() { return GetEventReturnLoss(GetCurrentEventIndex()); }
int32_t CAnalysisBaseGram::GetCurrentEventCumulativeLoss() { return GetEventCumulativeLoss(GetCurrentEventIndex()); }
int32_t CAnalysisBaseGram::GetCurrentEventUnitLoss() { return GetEventUnitLoss(GetCurrentEventIndex()); }
int32_t CAnalysisBaseGram::GetCurrentEventType() { return GetEventType(GetCurrentEventIndex()); }

void CAnalysisBaseGram::GetFunction53Text(char* buffer, size_t size)
{
    // The size belongs to the caller's buffer, not to the stored field; it has to describe the
    // real capacity of the buffer.
    LoadGramText(Data().function53Text, buffer, size);
}

int32_t CAnalysisBaseGram::SetFunction54(uint16_t value) { return Store(Data().function54, value); }
uint16_t CAnalysisBaseGram::GetFunction22() { return Data().secondSelectedMarker; }
int32_t CAnalysisBaseGram::SetFunction22(uint16_t value) { return Store(Data().secondSelectedMarker, value); }
// Unlike its neighbours this value goes to viewMode_ and not to the block, so loading the factory
// block does not reset it.
int32_t CAnalysisBaseGram::SetFunction56(uint16_t value) { return Store(viewMode_, value); }

int32_t CAnalysisBaseGram::ApplyFunction55(int32_t value, int32_t)
{
    // Only the low 16 bits reach SetFunction55, so 65537 arrives as 1. The second argument has no
    // effect here.
    return SetFunction55(static_cast<uint16_t>(value));
}

// Functions 61 to 64 share the texts array, with the slot being the function number less 61:
// function 63 uses texts[2]. The setters return 0 whatever the length of the text, so a caller
// learns nothing from the result about how much was stored.
void CAnalysisBaseGram::GetFunction61Text(char* buffer, size_t size) { LoadGramText(Data().texts[0], buffer, size); }
int32_t CAnalysisBaseGram::SetFunction61Text(const char* text) { StoreGramText(Data().texts[0], text); return 0; }
void CAnalysisBaseGram::GetFunction62Text(char* buffer, size_t size) { LoadGramText(Data().texts[1], buffer, size); }
int32_t CAnalysisBaseGram::SetFunction62Text(const char* text) { StoreGramText(Data().texts[1], text); return 0; }
void CAnalysisBaseGram::GetFunction63Text(char* buffer, size_t size) { LoadGramText(Data().texts[2], buffer, size); }
int32_t CAnalysisBaseGram::SetFunction63Text(const char* text) { StoreGramText(Data().texts[2], text); return 0; }
void CAnalysisBaseGram::GetFunction64Text(char* buffer, size_t size) { LoadGramText(Data().texts[3], buffer, size); }
int32_t CAnalysisBaseGram::SetFunction64Text(const char* text) { StoreGramText(Data().texts[3], text); return 0; }
int32_t CAnalysisBaseGram::SetFunction79(int32_t value) { return Store(Data().function79, value); }
int32_t CAnalysisBaseGram::GetFunction79() { return Data().function79; }
uint16_t CAnalysisBaseGram::GetMacrobendingDisplay() { return Data().macrobendingDisplay; }
int32_t CAnalysisBaseGram::SetMacrobendingDisplay(uint16_t value) { return Store(Data().macrobendingDisplay, value); }
int32_t CAnalysisBaseGram::GetMacrobendingThreshold() { return Data().macrobendingThreshold; }
int32_t CAnalysisBaseGram::SetMacrobendingThreshold(int32_t value) { return Store(Data().macrobendingThreshold, value); }

int32_t CAnalysisBaseGram::SuspendCursorLink()
{
    // Marker mode goes to 0 as well, and ResumeCursorLink does not bring it back; a caller that
    // needs the earlier mode has to keep it.
    SetFunction35(0);
    // The link has to be saved before it is cleared in the next step, or the resume would put back
    // 0. There is one saved value, not a stack: suspend and resume are to be paired, since a
    // second suspend in a row records the already cleared link.
    savedCursorLink_ = GetCursorLink();
    SetCursorLink(0);
    return 0;
}

// Writes the remembered value through the normal setter and keeps the copy, so resuming twice
// gives the same link again. It relies on SuspendCursorLink having run before.
int32_t CAnalysisBaseGram::ResumeCursorLink() { SetCursorLink(savedCursorLink_); return 0; }
int32_t CAnalysisBaseGram::SetTraceShift(uint16_t value) { return Store(Data().traceShift, value); }
uint16_t CAnalysisBaseGram::GetTraceShift() { return Data().traceShift; }

int32_t CAnalysisBaseGram::GetTableValue(uint16_t entry)
{
    // The refusal travels in the same int32_t as a table value. A caller that must tell the two
    // apart has to compare the index with kAnalysisTableEntries itself.
    return entry < kAnalysisTableEntries ? Data().table[entry] : kAnalysisUnknownFunction;
}

int32_t CAnalysisBaseGram::SetTableValue(uint16_t entry, int32_t value)
{
    // The index is tested before the element is touched, so a refused entry leaves the table
    // unchanged.
    return entry < kAnalysisTableEntries ? Store(Data().table[entry], value) : kAnalysisUnknownFunction;
}

uint16_t CAnalysisBaseGram::GetFunction142() { return Data().function142; }
int32_t CAnalysisBaseGram::SetFunction142(uint16_t value) { return Store(Data().function142, value); }
uint16_t CAnalysisBaseGram::GetTargetPartitionLine() { return Data().targetPartitionLine; }
int32_t CAnalysisBaseGram::SetTargetPartitionLine(uint16_t value) { return Store(Data().targetPartitionLine, value); }
int32_t CAnalysisBaseGram::SetFunction156(uint16_t value) { return Store(Data().thresholdPreset, value); }
uint16_t CAnalysisBaseGram::GetFunction156() { return Data().thresholdPreset; }
int32_t CAnalysisBaseGram::SetFunction157(uint16_t value) { return Store(Data().function157, value); }

// Derives the answer behind function 157 from the dummy-fibre settings; the value stored by
// SetFunction157 plays no part in it. The mode decides which settings count, and those of the
// other mode are ignored.
uint16_t CAnalysisBaseGram::IsDummyFiberActive()
{
    // With a mode other than 0 only the length counts, and it is signed, so 0 and negative lengths
    // both mean inactive. Mode 1 with length 0 and end 2 gives 0.
    if (GetFunction158() != 0) {
        return GetFunction161() > 0 ? 1 : 0;
    }
    // In mode 0 one nonzero end is enough: start 0 and end 2 give 1, both 0 give 0. The
    // conditional operator binds more loosely than ||, so it applies to the whole test.
    return GetDummyFiberStart() != 0 || GetDummyFiberEnd() != 0 ? 1 : 0;
}

int32_t CAnalysisBaseGram::SetFunction158(uint16_t value) { return Store(Data().dummyFiberMode, value); }
uint16_t CAnalysisBaseGram::GetFunction158() { return Data().dummyFiberMode; }
int32_t CAnalysisBaseGram::SetDummyFiberStart(uint16_t value) { return Store(Data().dummyFiberStart, value); }
uint16_t CAnalysisBaseGram::GetDummyFiberStart() { return Data().dummyFiberStart; }
int32_t CAnalysisBaseGram::SetDummyFiberEnd(uint16_t value) { return Store(Data().dummyFiberEnd, value); }
uint16_t CAnalysisBaseGram::GetDummyFiberEnd() { return Data().dummyFiberEnd; }
// Kept as a signed 32-bit value, unlike the 16-bit start and end, so function 161 uses the 32-bit
// row in the dispatcher.
int32_t CAnalysisBaseGram::SetFunction161(int32_t value) { return Store(Data().dummyFiberLength, value); }
int32_t CAnalysisBaseGram::GetFunction161() { return Data().dummyFiberLength; }

int32_t CAnalysisBaseGram::SaveFreeMarkerSet(uint16_t set)
{
    // The set number comes straight from the request and is used as an array index below, so it
    // must be refused before the loop starts.
    if (!IsFreeMarkerSet(set)) {
        return kAnalysisUnknownFunction;
    }
    for (int32_t marker = 0; marker < kAnalysisFreeMarkers; ++marker) {
        // Takes a snapshot of the positions GetFreeMarkerPosition reports at this moment; later
        // marker moves do not change the saved set. The marker number is passed as a plain index
        // from 0, and an earlier snapshot in the same set is overwritten.
        Data().savedFreeMarkers[set][marker] = GetFreeMarkerPosition(static_cast<uint16_t>(marker));
    }
    return 0;
}

int32_t CAnalysisBaseGram::ClearFreeMarkerSet(uint16_t set)
{
    if (!IsFreeMarkerSet(set)) {
        return kAnalysisUnknownFunction;
    }
    // Fills the one chosen set and leaves the others alone. The live free markers are not changed
    // either, since only the saved copy is written.
    std::fill(std::begin(Data().savedFreeMarkers[set]), std::end(Data().savedFreeMarkers[set]), -1);
    return 0;
}

// ---- Dispatcher ----

int32_t CAnalysisBaseGram::Dispatch(GramFunctionRequest* request)
{
    // The request is dereferenced at once, so callers must pass a valid pointer. The switch works
    // on the 16-bit function number, and the row helper picked must match the width of the
    // operation: SetGet16 or Set16 for uint16_t values, SetGet32 or Get32 for int32_t ones.
    GramFunctionRequest& r = *request;
    AnalysisGram& g = *this;
    switch (r.Function16()) {
    case 0: return Run(r, g, &AnalysisGram::RestoreFromRomGram);
    case 1: return Run32(r, g, &AnalysisGram::RunFunction1);
    case 2: return Run32(r, g, &AnalysisGram::RunFunction2);
    case 3: return SetGet32(r, g, &AnalysisGram::SetCursorDistance, &AnalysisGram::GetCursorDistance);
    case 4: return Get32(r, g, &AnalysisGram::GetFunction4);
    case 5: return Get32(r, g, &AnalysisGram::GetCursorDecibel);
    case 6: return Run(r, g, &AnalysisGram::DeleteCursor);
    // Functions 7 and 9 run operations that need an argument. The lambda fixes it at 0, because a
    // run row hands over the gram alone.
    case 7: return Run(r, g, [](AnalysisGram& x) { return x.SetReferenceDistance(0); });
    case 8: return Run(r, g, &AnalysisGram::RunFunction8);
    case 9: return Run(r, g, [](AnalysisGram& x) { return x.DeleteReference(0); });
    case 10: return Run(r, g, &AnalysisGram::RunFunction10);
    case 11: return SetGet16(r, g, &AnalysisGram::SetFunction11, &AnalysisGram::GetFunction11);
    case 12: return Set16(r, g, &AnalysisGram::RunFunction12);
    case 13: return Run(r, g, &AnalysisGram::RunFunction13);
    case 14: return Run(r, g, &AnalysisGram::RunFunction14);
    case 15: return Set16(r, g, &AnalysisGram::RunFunction15);
    case 16: return Run(r, g, &AnalysisGram::DeleteFreeMarker);
    case 17: return Run(r, g, &AnalysisGram::RunFunction17);
    case 18: return Run(r, g, &AnalysisGram::ExecuteAutoSearch);
    case 19: return Run(r, g, &AnalysisGram::RunFunction19);
    case 20: return Run(r, g, &AnalysisGram::InsertEvent);
    case 21: return Run(r, g, &AnalysisGram::DeleteEvent);
    case 22: return SetGet16(r, g, &AnalysisGram::SetFunction22, &AnalysisGram::GetFunction22);
    case 23: return Set16(r, g, &AnalysisGram::RunFunction23);
    case 24: return Set16(r, g, &AnalysisGram::RunFunction24);
    case 25: return Set16(r, g, &AnalysisGram::RunFunction25);
    case 26: return Run(r, g, &AnalysisGram::RunFunction26);
    case 27: return Run(r, g, &AnalysisGram::SetSectionReference);
    case 28: return Run(r, g, &AnalysisGram::DeleteSection);
    case 29: return Set16(r, g, &AnalysisGram::RunFunction29);
    case 30: return Set16(r, g, &AnalysisGram::RunFunction30);
    case 31: return SetGet16(r, g, &AnalysisGram::SetFreeMarkerTechnique, &AnalysisGram::GetFreeMarkerTechnique);
    case 32: return SetGet16(r, g, &AnalysisGram::SetEventMarkerTechnique, &AnalysisGram::GetEventMarkerTechnique);
    case 33: return SetGet16(r, g, &AnalysisGram::SetSectionTechnique, &AnalysisGram::GetSectionTechnique);
    case 34: return SetGet16(r, g, &AnalysisGram::SetFunction34, &AnalysisGram::GetFunction34);
    case 35: return SetGet16(r, g, &AnalysisGram::SetFunction35, &AnalysisGram::GetFunction35);
    case 36: return SetGet16(r, g, &AnalysisGram::SetCursorLink, &AnalysisGram::GetCursorLink);
    case 37: return SetGet32(r, g, &AnalysisGram::SetSpliceLossThreshold, &AnalysisGram::GetSpliceLossThreshold);
    case 38: return SetGet32(r, g, &AnalysisGram::SetReturnLossThreshold, &AnalysisGram::GetReturnLossThreshold);
    case 39: return SetGet32(r, g, &AnalysisGram::SetEndOfFiberThreshold, &AnalysisGram::GetEndOfFiberThreshold);
    case 40: return SetGet16(r, g, &AnalysisGram::SetFailEventDetection, &AnalysisGram::GetFailEventDetection);
    case 41: return SetGet32(r, g, &AnalysisGram::SetFesLossThreshold, &AnalysisGram::GetFesLossThreshold);
    case 42: return SetGet32(r, g, &AnalysisGram::SetFerLossThreshold, &AnalysisGram::GetFerLossThreshold);
    case 43: return SetGet16(r, g, &AnalysisGram::SetEventFixState, &AnalysisGram::GetEventFixState);
    case 44: return SetGet32(r, g, &AnalysisGram::SetCurrentEventIndex, &AnalysisGram::GetCurrentEventIndex);
    case 45: return SetGet32(r, g, &AnalysisGram::SetCurrentEventDistance, &AnalysisGram::GetCurrentEventDistance);
    case 46: return Get32(r, g, &AnalysisGram::GetCurrentEventLoss);
    case 47: return Get32(r, g, &AnalysisGram::GetCurrentEventReturnLoss);
    case 48: return Get32(r, g, &AnalysisGram::GetCurrentEventCumulativeLoss);
    case 49: return Get32(r, g, &AnalysisGram::GetCurrentEventUnitLoss);
    case 50: return Get32(r, g, &AnalysisGram::GetCurrentEventType);
    case 51: return SetGet32(r, g, &AnalysisGram::SetCurrentEventIor, &AnalysisGram::GetCurrentEventIor);
    case 52: return SetGet32(r, g, &AnalysisGram::SetFunction52, &AnalysisGram::GetFunction52);
    // This text has its own size constant; functions 61 to 64 share kAnalysisTextSize. The size
    // given to a row must fit the field behind its accessors.
    case 53:
        return SetGetText(r, g, &AnalysisGram::SetFunction53, &AnalysisGram::GetFunction53Text,
                          kAnalysisFunction53TextSize);
    case 54: return SetGet16(r, g, &AnalysisGram::SetFunction54, &AnalysisGram::GetFunction54);
    case 55: return SetGet16(r, g, &AnalysisGram::SetFunction55, &AnalysisGram::GetFunction55);
    case 56: return SetGet16(r, g, &AnalysisGram::SetFunction56, &AnalysisGram::GetFunction56);
    case 57: return Run(r, g, &AnalysisGram::SetFunction57);
    case 58: return Set16(r, g, &AnalysisGram::RunFunction58);
    case 59: return Run(r, g, &AnalysisGram::SetFunction59);
    case 60: return SetGet16(r, g, &AnalysisGram::SetFunction60, &AnalysisGram::GetFunction60);
    case 61:
        return SetGetText(r, g, &AnalysisGram::SetFunction61Text, &AnalysisGram::GetFunction61Text, kAnalysisTextSize);
    case 62:
        return SetGetText(r, g, &AnalysisGram::SetFunction62Text, &AnalysisGram::GetFunction62Text, kAnalysisTextSize);
    case 63:
        return SetGetText(r, g, &AnalysisGram::SetFunction63Text, &AnalysisGram::GetFunction63Text, kAnalysisTextSize);
    case 64:
        return SetGetText(r, g, &AnalysisGram::SetFunction64Text, &AnalysisGram::GetFunction64Text, kAnalysisTextSize);
    case 65: return SetGet16(r, g, &AnalysisGram::SetFunction65, &AnalysisGram::GetFunction65);
    case 66: return Get32(r, g, &AnalysisGram::GetFreeMarkerLoss);
    case 67: return Get32(r, g, &AnalysisGram::GetFreeMarkerReturnLoss);
    case 68: return Get32(r, g, &AnalysisGram::GetFreeMarkerReflection);
    case 69: return Get32(r, g, &AnalysisGram::GetFreeMarkerLeftDistance);
    case 70: return Get32(r, g, &AnalysisGram::GetFreeMarkerLeftLoss);
    case 71: return Get32(r, g, &AnalysisGram::GetFreeMarkerLeftUnitLoss);
    case 72: return Get32(r, g, &AnalysisGram::GetFreeMarkerRightDistance);
    case 73: return Get32(r, g, &AnalysisGram::GetFreeMarkerRightLoss);
    case 74: return Get32(r, g, &AnalysisGram::GetFreeMarkerRightUnitLoss);
    case 75: return Get32(r, g, &AnalysisGram::GetFunction75);
    case 76: return Get32(r, g, &AnalysisGram::GetTotalLoss);
    case 77: return Get32(r, g, &AnalysisGram::GetAutoSearchEventCount);
    case 78: return SetGet16(r, g, &AnalysisGram::SetDistanceUnit, &AnalysisGram::GetDistanceUnit);
    case 79: return SetGet32(r, g, &AnalysisGram::SetFunction79, &AnalysisGram::GetFunction79);
    // Functions 80 and 84 have setters of their own but read back through GetFunction55, so a get
    // on 55, 80 or 84 reports the same value.
    case 80: return SetGet16(r, g, &AnalysisGram::SetFunction80, &AnalysisGram::GetFunction55);
    case 81: return Run(r, g, &AnalysisGram::SetFunction81);
    case 82: return Run(r, g, &AnalysisGram::RunFunction82);
    case 83: return Run(r, g, &AnalysisGram::RunFunction83);
    case 84: return SetGet16(r, g, &AnalysisGram::SetFunction84, &AnalysisGram::GetFunction55);
    case 85: return Get32(r, g, &AnalysisGram::GetSectionStart);
    case 86: return Get32(r, g, &AnalysisGram::GetSectionEnd);
    case 87: return Get32(r, g, &AnalysisGram::GetSectionBaseLevel);
    case 88: return Get32(r, g, &AnalysisGram::GetSectionDistance);
    case 89: return Get32(r, g, &AnalysisGram::GetSectionLoss);
    case 90: return Get32(r, g, &AnalysisGram::GetSectionReturnLoss);
    case 91: return Get32(r, g, &AnalysisGram::GetFunction91);
    case 92: return Get32(r, g, &AnalysisGram::GetFunction92);
    case 93: return SetGet16(r, g, &AnalysisGram::SetFunction93, &AnalysisGram::GetFunction93);
    case 94: return Get32(r, g, &AnalysisGram::GetFailedEventCount);
    case 95:
        // A set runs the macrobending analysis and hands its result back in
        // the request; any other request does nothing.
        if (IsSetOrRun(r)) {
            // The result travels in the request as a 32-bit pattern, so -1 arrives as 0xFFFFFFFF.
            // The dispatch result is 0 in either case and says nothing about the analysis.
            r.SetValue32(static_cast<uint32_t>(RunMacrobendingAnalysis()));
        }
        return 0;
    case 96: return SetGet16(r, g, &AnalysisGram::SetMacrobendingDisplay, &AnalysisGram::GetMacrobendingDisplay);
    case 97: return SetGet32(r, g, &AnalysisGram::SetMacrobendingThreshold, &AnalysisGram::GetMacrobendingThreshold);
    // Suspend and resume return 0 in this class, so both rows answer 0 unless the operation is
    // given another result; then its low 16 bits are what the caller sees.
    case 98: return RunResult16(r, g, &AnalysisGram::SuspendCursorLink);
    case 99: return RunResult16(r, g, &AnalysisGram::ResumeCursorLink);
    case 137:
        // A set of the trace shift is followed by function 83, whose result
        // is the dispatch result.
        if (IsSetOrRun(r)) {
            // The shift is stored before function 83 runs, so that function 83 finds the new value
            // in the block. The result of the store itself is dropped.
            SetTraceShift(r.GetValue16());
            return RunFunction83();
        }
        return SetGet16(r, g, &AnalysisGram::SetTraceShift, &AnalysisGram::GetTraceShift);
    case 138: return Set16(r, g, &AnalysisGram::RunFunction138);
    case 139: return Set16(r, g, &AnalysisGram::RunFunction139);
    case 140: return Set16(r, g, &AnalysisGram::SetFunction140);
    case 141: return Set16(r, g, &AnalysisGram::SetFunction141);
    case 142: return SetGet16(r, g, &AnalysisGram::SetFunction142, &AnalysisGram::GetFunction142);
    case 143: return SetGet16(r, g, &AnalysisGram::SetTargetPartitionLine, &AnalysisGram::GetTargetPartitionLine);
    case 145: return Run(r, g, &AnalysisGram::RunFunction145);
    case 146: return SetGet32(r, g, &AnalysisGram::SetFeuLossThreshold, &AnalysisGram::GetFeuLossThreshold);
    case 147: return SetGet32(r, g, &AnalysisGram::SetFunction147, &AnalysisGram::GetFunction147);
    case 148: return SetGet32(r, g, &AnalysisGram::SetFunction148, &AnalysisGram::GetFunction148);
    case 149: return SetGet32(r, g, &AnalysisGram::SetFunction149, &AnalysisGram::GetFunction149);
    case 150: return SetGet32(r, g, &AnalysisGram::SetFunction150, &AnalysisGram::GetFunction150);
    case 151: return SetGet32(r, g, &AnalysisGram::SetFetLossThreshold, &AnalysisGram::GetFetLossThreshold);
    case 152: return SetGet32(r, g, &AnalysisGram::SetFunction152, &AnalysisGram::GetFunction152);
    case 153: return SetGet32(r, g, &AnalysisGram::SetFunction153, &AnalysisGram::GetFunction153);
    case 154: return SetGet32(r, g, &AnalysisGram::SetFunction154, &AnalysisGram::GetFunction154);
    case 155: return SetGet32(r, g, &AnalysisGram::SetFunction155, &AnalysisGram::GetFunction155);
    case 156: return SetGet16(r, g, &AnalysisGram::SetFunction156, &AnalysisGram::GetFunction156);
    // Set and get are not a pair here: the set stores function157, while the get computes the
    // dummy-fibre state. Writing 1 and reading back can give 0 when no dummy fibre is set up.
    case 157: return SetGet16(r, g, &AnalysisGram::SetFunction157, &AnalysisGram::IsDummyFiberActive);
    case 158: return SetGet16(r, g, &AnalysisGram::SetFunction158, &AnalysisGram::GetFunction158);
    case 159: return SetGet16(r, g, &AnalysisGram::SetDummyFiberStart, &AnalysisGram::GetDummyFiberStart);
    case 160: return SetGet16(r, g, &AnalysisGram::SetDummyFiberEnd, &AnalysisGram::GetDummyFiberEnd);
    case 161: return SetGet32(r, g, &AnalysisGram::SetFunction161, &AnalysisGram::GetFunction161);
    case 162: return SetGet32(r, g, &AnalysisGram::SetFecLossThreshold, &AnalysisGram::GetFecLossThreshold);
    case 163: return SetGet16(r, g, &AnalysisGram::SetTotalLossMode, &AnalysisGram::GetTotalLossMode);
    case 164: return SetGet16(r, g, &AnalysisGram::SetTotalReturnLossMode, &AnalysisGram::GetTotalReturnLossMode);
    case 166: return Set16(r, g, &AnalysisGram::SaveFreeMarkerSet);
    case 167: return Set16(r, g, &AnalysisGram::ClearFreeMarkerSet);
    case 168: return Set16(r, g, &AnalysisGram::RestoreFreeMarkerSet);
    // A number missing above is not refused yet; it gets a second lookup. A new row belongs in one
    // of the two switches, because a number handled here never reaches the other.
    default: return DispatchIndexed(r, r.Function16());
    }
}

// The rows whose operation takes the request's index.
int32_t CAnalysisBaseGram::DispatchIndexed(GramFunctionRequest& r, uint16_t function)
{
    AnalysisGram& g = *this;
    switch (function) {
    // GetIndexed32 rows pass the request index without EntryIndex, so 255 is not turned into -1
    // for functions 100, 127, 169 and 170. Choose GetEntry32 for an operation that understands -1
    // as the current entry.
    case 100: return GetIndexed32(r, g, &AnalysisGram::GetFreeMarkerPosition);
    case 101: return GetEntry32(r, g, &AnalysisGram::GetFunction101);
    case 102: return GetEntry32(r, g, &AnalysisGram::GetEventMarkerM2);
    case 103: return GetEntry32(r, g, &AnalysisGram::GetEventLoss);
    case 104: return GetEntry32(r, g, &AnalysisGram::GetEventReturnLoss);
    case 105: return GetEntry32(r, g, &AnalysisGram::GetEventCumulativeLoss);
    case 106: return GetEntry32(r, g, &AnalysisGram::GetEventUnitLoss);
    case 107: return GetEntry32(r, g, &AnalysisGram::GetEventType);
    case 108: return GetEntry32(r, g, &AnalysisGram::GetFunction108);
    case 109:
        // The caller's result object is filled by the operation.
        if (IsPlainGet(r)) {
            // The answer is written through the pointer carried in the request, so the caller must
            // supply an object of the kind the operation fills. The dispatch result is kGramDone
            // whether or not the query ran.
            QueryFunction109(EntryIndex(r), r.GetValuePointer());
        }
        return kGramDone;
    case 110: return GetEntry32(r, g, &AnalysisGram::GetFunction110);
    case 111: return GetEntry32(r, g, &AnalysisGram::GetFunction111);
    case 112: return GetEntry32(r, g, &AnalysisGram::GetFunction112);
    case 113: return GetEntry32(r, g, &AnalysisGram::GetFunction113);
    case 114: return GetEntry32(r, g, &AnalysisGram::GetFunction114);
    case 115: return GetEntry32(r, g, &AnalysisGram::GetFunction115);
    case 116: return GetEntry32(r, g, &AnalysisGram::GetEventMarkerM1);
    case 117: return GetEntry32(r, g, &AnalysisGram::GetEventMarkerM3);
    case 118: return GetEntry32(r, g, &AnalysisGram::GetEventMarkerY2);
    case 119: return GetEntry32(r, g, &AnalysisGram::GetFunction119);
    case 120: return GetEntry32(r, g, &AnalysisGram::GetFunction120);
    case 121: return GetEntry32(r, g, &AnalysisGram::GetFunction121);
    case 122: return GetEntry32(r, g, &AnalysisGram::GetFunction122);
    case 123: return GetEntry32(r, g, &AnalysisGram::GetFunction123);
    case 124: return GetEntry32(r, g, &AnalysisGram::GetFunction124);
    case 125: return GetEntry32(r, g, &AnalysisGram::GetFunction125);
    case 126: return GetEntry32(r, g, &AnalysisGram::GetFunction126);
    case 127: return GetIndexed32(r, g, &AnalysisGram::GetDecibelValue);
    // Functions 128 to 131 and 133 to 136 ignore the request index, although they sit among the
    // indexed rows; their operations take no entry.
    case 128: return SetGet32(r, g, &AnalysisGram::SetSplitterLossThreshold, &AnalysisGram::GetSplitterLossThreshold);
    case 129: return SetGet16(r, g, &AnalysisGram::SetSplitterState, &AnalysisGram::GetSplitterState);
    case 130: return SetGet32(r, g, &AnalysisGram::SetFespLossThreshold, &AnalysisGram::GetFespLossThreshold);
    case 131: return Get32(r, g, &AnalysisGram::GetFunction131);
    case 132: return GetEntry32(r, g, &AnalysisGram::GetFunction132);
    case 133: return Get32(r, g, &AnalysisGram::GetFunction133);
    case 134: return Get32(r, g, &AnalysisGram::GetDecibelMarkerPeak);
    case 135: return Get32(r, g, &AnalysisGram::GetDecibelMarkerSlope);
    case 136: return Get32(r, g, &AnalysisGram::GetDecibelMarkerIntercept);
    case 165: return GetEntry32(r, g, &AnalysisGram::GetFunction165);
    case 169: return GetIndexed32(r, g, &AnalysisGram::GetSavedFreeMarker0);
    case 170: return GetIndexed32(r, g, &AnalysisGram::GetSavedFreeMarker1);
    default: return kAnalysisUnknownFunction; // 144 and ids above 170
    }
}

CAnalysisBaseGram* CGram::GetAnalysisGram() const
{
    // The cast is not checked at run time. It holds as long as each gram registered for this area
    // derives from CAnalysisBaseGram, as the two classes registered below must. A null pointer
    // stays null through the cast.
    return static_cast<CAnalysisBaseGram*>(GetAreaGram(kAreaAnalysis));
}

void RegisterAnalysisBaseGram()
{
    // The general registration comes first and the ROM kind is then registered again with its own
    // class. Keep this order, so that the specific class is the later entry for that kind.
    RegisterGramForEveryKind(kAreaAnalysis, &MakeGram<CAnalysisBaseGram>);
    RegisterGramKind(kAreaAnalysis, GramKind::Rom, &MakeGram<CAnalysisRomGram>);
}
