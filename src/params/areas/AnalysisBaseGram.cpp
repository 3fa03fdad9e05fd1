#include "params/areas/AnalysisBaseGram.h"

#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AnalysisRomGram.h"
#include "params/areas/GramText.h"

#include <algorithm>
#include <iterator>

namespace {

using Gram = CAnalysisBaseGram;
using namespace gram_rows;

// The area's answer to a function it lacks; a saved-set number or table
// entry outside the block is refused with it too, and nothing is stored.
constexpr int32_t kUnknownFunction = GetGramAreaInfo(kAreaAnalysis).unknownFunctionResult;

// The request index 255 stands for the current entry.
constexpr uint16_t kCurrentEntryIndex = 255;
constexpr int32_t kCurrentEntry = -1;

constexpr AnalysisBlock MakeFactoryBlock()
{
    AnalysisBlock block{};
    block.selectedMarker = 10;
    block.secondSelectedMarker = 10;
    block.value392 = 1;
    block.macrobendingThreshold = 100;
    for (int32_t entry = 4; entry < kAnalysisTableEntries; ++entry) {
        block.table[entry] = 0x7FFFFFFF;
    }
    for (auto& set : block.savedFreeMarkers) {
        for (int32_t& position : set) {
            position = -1;
        }
    }
    return block;
}

constexpr AnalysisBlock kFactoryBlock = MakeFactoryBlock();

int32_t EntryIndex(const GramFunctionRequest& request)
{
    const uint16_t index = request.Index16();
    return index == kCurrentEntryIndex ? kCurrentEntry : index;
}

// A 32-bit get-only row whose operation takes the entry index.
int32_t GetEntry32(GramFunctionRequest& request, Gram& gram, int32_t (Gram::*get)(int32_t))
{
    return Get32(request, gram, [&](Gram& g) { return (g.*get)(EntryIndex(request)); });
}

// A 32-bit get-only row whose operation takes the raw 16-bit index.
int32_t GetIndexed32(GramFunctionRequest& request, Gram& gram, int32_t (Gram::*get)(uint16_t))
{
    return Get32(request, gram, [&](Gram& g) { return (g.*get)(request.Index16()); });
}

// A run row that takes the 32-bit value.
int32_t Run32(GramFunctionRequest& request, Gram& gram, int32_t (Gram::*run)(int32_t))
{
    return Run(request, gram, [&](Gram& g) { return (g.*run)(static_cast<int32_t>(request.GetValue32())); });
}

// A run row whose dispatch result is the low 16 bits of the operation's.
int32_t RunResult16(GramFunctionRequest& request, Gram& gram, int32_t (Gram::*run)())
{
    return Run(request, gram, [&](Gram& g) { return static_cast<int32_t>(static_cast<uint16_t>((g.*run)())); });
}

bool IsFreeMarkerSet(uint16_t set)
{
    return set < kAnalysisFreeMarkerSets;
}

// A set that stores its value in the block.
template <typename T>
int32_t Store(T& field, T value)
{
    field = value;
    return 0;
}

} // namespace

void CAnalysisBaseGram::LoadFactoryDefaults() { Data() = kFactoryBlock; }
void CAnalysisBaseGram::SetDefaults() { LoadFactoryDefaults(); RestoreFromRomGram(); }

// ---- Block values ----

int32_t CAnalysisBaseGram::SetFunction93(uint16_t value) { return Store(Data().function93, value); }
uint16_t CAnalysisBaseGram::GetFunction93() { return Data().function93; }
uint16_t CAnalysisBaseGram::GetFunction11() { return Data().selectedMarker; }
int32_t CAnalysisBaseGram::SetFunction11(uint16_t value) { return Store(Data().selectedMarker, value); }
uint16_t CAnalysisBaseGram::GetFunction35() { return Data().markerMode; }
int32_t CAnalysisBaseGram::SetFunction35(uint16_t value) { return Store(Data().markerMode, value); }
uint16_t CAnalysisBaseGram::GetCursorLink() { return Data().cursorLink; }
int32_t CAnalysisBaseGram::SetCursorLink(uint16_t value) { return Store(Data().cursorLink, value); }
uint16_t CAnalysisBaseGram::GetEventFixState() { return Data().eventFixState; }
int32_t CAnalysisBaseGram::SetEventFixState(uint16_t value) { return Store(Data().eventFixState, value); }
int32_t CAnalysisBaseGram::GetCurrentEventIndex() { return Data().currentEventIndex; }
int32_t CAnalysisBaseGram::SetCurrentEventIndex(int32_t value) { return Store(Data().currentEventIndex, value); }
int32_t CAnalysisBaseGram::GetCurrentEventLoss() { return GetEventLoss(GetCurrentEventIndex()); }
int32_t CAnalysisBaseGram::GetCurrentEventReturnLoss() { return GetEventReturnLoss(GetCurrentEventIndex()); }
int32_t CAnalysisBaseGram::GetCurrentEventCumulativeLoss() { return GetEventCumulativeLoss(GetCurrentEventIndex()); }
int32_t CAnalysisBaseGram::GetCurrentEventUnitLoss() { return GetEventUnitLoss(GetCurrentEventIndex()); }
int32_t CAnalysisBaseGram::GetCurrentEventType() { return GetEventType(GetCurrentEventIndex()); }

void CAnalysisBaseGram::GetFunction53Text(char* buffer, size_t size)
{
    LoadGramText(Data().function53Text, buffer, size);
}

int32_t CAnalysisBaseGram::SetFunction54(uint16_t value) { return Store(Data().function54, value); }
uint16_t CAnalysisBaseGram::GetFunction22() { return Data().secondSelectedMarker; }
int32_t CAnalysisBaseGram::SetFunction22(uint16_t value) { return Store(Data().secondSelectedMarker, value); }
int32_t CAnalysisBaseGram::SetFunction56(uint16_t value) { return Store(viewMode_, value); }

int32_t CAnalysisBaseGram::ApplyFunction55(int32_t value, int32_t)
{
    return SetFunction55(static_cast<uint16_t>(value));
}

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
    SetFunction35(0);
    savedCursorLink_ = GetCursorLink();
    SetCursorLink(0);
    return 0;
}

int32_t CAnalysisBaseGram::ResumeCursorLink() { SetCursorLink(savedCursorLink_); return 0; }
int32_t CAnalysisBaseGram::SetTraceShift(uint16_t value) { return Store(Data().traceShift, value); }
uint16_t CAnalysisBaseGram::GetTraceShift() { return Data().traceShift; }

int32_t CAnalysisBaseGram::GetTableValue(uint16_t entry)
{
    return entry < kAnalysisTableEntries ? Data().table[entry] : kUnknownFunction;
}

int32_t CAnalysisBaseGram::SetTableValue(uint16_t entry, int32_t value)
{
    return entry < kAnalysisTableEntries ? Store(Data().table[entry], value) : kUnknownFunction;
}

uint16_t CAnalysisBaseGram::GetFunction142() { return Data().function142; }
int32_t CAnalysisBaseGram::SetFunction142(uint16_t value) { return Store(Data().function142, value); }
uint16_t CAnalysisBaseGram::GetTargetPartitionLine() { return Data().targetPartitionLine; }
int32_t CAnalysisBaseGram::SetTargetPartitionLine(uint16_t value) { return Store(Data().targetPartitionLine, value); }
int32_t CAnalysisBaseGram::SetFunction156(uint16_t value) { return Store(Data().thresholdPreset, value); }
uint16_t CAnalysisBaseGram::GetFunction156() { return Data().thresholdPreset; }
int32_t CAnalysisBaseGram::SetFunction157(uint16_t value) { return Store(Data().function157, value); }

uint16_t CAnalysisBaseGram::IsDummyFiberActive()
{
    if (GetFunction158() != 0) {
        return GetFunction161() > 0 ? 1 : 0;
    }
    return GetDummyFiberStart() != 0 || GetDummyFiberEnd() != 0 ? 1 : 0;
}

int32_t CAnalysisBaseGram::SetFunction158(uint16_t value) { return Store(Data().dummyFiberMode, value); }
uint16_t CAnalysisBaseGram::GetFunction158() { return Data().dummyFiberMode; }
int32_t CAnalysisBaseGram::SetDummyFiberStart(uint16_t value) { return Store(Data().dummyFiberStart, value); }
uint16_t CAnalysisBaseGram::GetDummyFiberStart() { return Data().dummyFiberStart; }
int32_t CAnalysisBaseGram::SetDummyFiberEnd(uint16_t value) { return Store(Data().dummyFiberEnd, value); }
uint16_t CAnalysisBaseGram::GetDummyFiberEnd() { return Data().dummyFiberEnd; }
int32_t CAnalysisBaseGram::SetFunction161(int32_t value) { return Store(Data().dummyFiberLength, value); }
int32_t CAnalysisBaseGram::GetFunction161() { return Data().dummyFiberLength; }

int32_t CAnalysisBaseGram::SaveFreeMarkerSet(uint16_t set)
{
    if (!IsFreeMarkerSet(set)) {
        return kUnknownFunction;
    }
    for (int32_t marker = 0; marker < kAnalysisFreeMarkers; ++marker) {
        Data().savedFreeMarkers[set][marker] = GetFreeMarkerPosition(static_cast<uint16_t>(marker));
    }
    return 0;
}

int32_t CAnalysisBaseGram::ClearFreeMarkerSet(uint16_t set)
{
    if (!IsFreeMarkerSet(set)) {
        return kUnknownFunction;
    }
    std::fill(std::begin(Data().savedFreeMarkers[set]), std::end(Data().savedFreeMarkers[set]), -1);
    return 0;
}

// ---- Dispatcher ----

int32_t CAnalysisBaseGram::Dispatch(GramFunctionRequest* request)
{
    GramFunctionRequest& r = *request;
    Gram& g = *this;
    switch (r.Function16()) {
    case 0: return Run(r, g, &Gram::RestoreFromRomGram);
    case 1: return Run32(r, g, &Gram::RunFunction1);
    case 2: return Run32(r, g, &Gram::RunFunction2);
    case 3: return SetGet32(r, g, &Gram::SetCursorDistance, &Gram::GetCursorDistance);
    case 4: return Get32(r, g, &Gram::GetFunction4);
    case 5: return Get32(r, g, &Gram::GetCursorDecibel);
    case 6: return Run(r, g, &Gram::DeleteCursor);
    case 7: return Run(r, g, [](Gram& x) { return x.SetReferenceDistance(0); });
    case 8: return Run(r, g, &Gram::RunFunction8);
    case 9: return Run(r, g, [](Gram& x) { return x.DeleteReference(0); });
    case 10: return Run(r, g, &Gram::RunFunction10);
    case 11: return SetGet16(r, g, &Gram::SetFunction11, &Gram::GetFunction11);
    case 12: return Set16(r, g, &Gram::RunFunction12);
    case 13: return Run(r, g, &Gram::RunFunction13);
    case 14: return Run(r, g, &Gram::RunFunction14);
    case 15: return Set16(r, g, &Gram::RunFunction15);
    case 16: return Run(r, g, &Gram::DeleteFreeMarker);
    case 17: return Run(r, g, &Gram::RunFunction17);
    case 18: return Run(r, g, &Gram::ExecuteAutoSearch);
    case 19: return Run(r, g, &Gram::RunFunction19);
    case 20: return Run(r, g, &Gram::InsertEvent);
    case 21: return Run(r, g, &Gram::DeleteEvent);
    case 22: return SetGet16(r, g, &Gram::SetFunction22, &Gram::GetFunction22);
    case 23: return Set16(r, g, &Gram::RunFunction23);
    case 24: return Set16(r, g, &Gram::RunFunction24);
    case 25: return Set16(r, g, &Gram::RunFunction25);
    case 26: return Run(r, g, &Gram::RunFunction26);
    case 27: return Run(r, g, &Gram::SetSectionReference);
    case 28: return Run(r, g, &Gram::DeleteSection);
    case 29: return Set16(r, g, &Gram::RunFunction29);
    case 30: return Set16(r, g, &Gram::RunFunction30);
    case 31: return SetGet16(r, g, &Gram::SetFreeMarkerTechnique, &Gram::GetFreeMarkerTechnique);
    case 32: return SetGet16(r, g, &Gram::SetEventMarkerTechnique, &Gram::GetEventMarkerTechnique);
    case 33: return SetGet16(r, g, &Gram::SetSectionTechnique, &Gram::GetSectionTechnique);
    case 34: return SetGet16(r, g, &Gram::SetFunction34, &Gram::GetFunction34);
    case 35: return SetGet16(r, g, &Gram::SetFunction35, &Gram::GetFunction35);
    case 36: return SetGet16(r, g, &Gram::SetCursorLink, &Gram::GetCursorLink);
    case 37: return SetGet32(r, g, &Gram::SetSpliceLossThreshold, &Gram::GetSpliceLossThreshold);
    case 38: return SetGet32(r, g, &Gram::SetReturnLossThreshold, &Gram::GetReturnLossThreshold);
    case 39: return SetGet32(r, g, &Gram::SetEndOfFiberThreshold, &Gram::GetEndOfFiberThreshold);
    case 40: return SetGet16(r, g, &Gram::SetFailEventDetection, &Gram::GetFailEventDetection);
    case 41: return SetGet32(r, g, &Gram::SetFesLossThreshold, &Gram::GetFesLossThreshold);
    case 42: return SetGet32(r, g, &Gram::SetFerLossThreshold, &Gram::GetFerLossThreshold);
    case 43: return SetGet16(r, g, &Gram::SetEventFixState, &Gram::GetEventFixState);
    case 44: return SetGet32(r, g, &Gram::SetCurrentEventIndex, &Gram::GetCurrentEventIndex);
    case 45: return SetGet32(r, g, &Gram::SetCurrentEventDistance, &Gram::GetCurrentEventDistance);
    case 46: return Get32(r, g, &Gram::GetCurrentEventLoss);
    case 47: return Get32(r, g, &Gram::GetCurrentEventReturnLoss);
    case 48: return Get32(r, g, &Gram::GetCurrentEventCumulativeLoss);
    case 49: return Get32(r, g, &Gram::GetCurrentEventUnitLoss);
    case 50: return Get32(r, g, &Gram::GetCurrentEventType);
    case 51: return SetGet32(r, g, &Gram::SetCurrentEventIor, &Gram::GetCurrentEventIor);
    case 52: return SetGet32(r, g, &Gram::SetFunction52, &Gram::GetFunction52);
    case 53:
        return SetGetText(r, g, &Gram::SetFunction53, &Gram::GetFunction53Text,
                          kAnalysisFunction53TextSize);
    case 54: return SetGet16(r, g, &Gram::SetFunction54, &Gram::GetFunction54);
    case 55: return SetGet16(r, g, &Gram::SetFunction55, &Gram::GetFunction55);
    case 56: return SetGet16(r, g, &Gram::SetFunction56, &Gram::GetFunction56);
    case 57: return Run(r, g, &Gram::SetFunction57);
    case 58: return Set16(r, g, &Gram::RunFunction58);
    case 59: return Run(r, g, &Gram::SetFunction59);
    case 60: return SetGet16(r, g, &Gram::SetFunction60, &Gram::GetFunction60);
    case 61: return SetGetText(r, g, &Gram::SetFunction61Text, &Gram::GetFunction61Text, kAnalysisTextSize);
    case 62: return SetGetText(r, g, &Gram::SetFunction62Text, &Gram::GetFunction62Text, kAnalysisTextSize);
    case 63: return SetGetText(r, g, &Gram::SetFunction63Text, &Gram::GetFunction63Text, kAnalysisTextSize);
    case 64: return SetGetText(r, g, &Gram::SetFunction64Text, &Gram::GetFunction64Text, kAnalysisTextSize);
    case 65: return SetGet16(r, g, &Gram::SetFunction65, &Gram::GetFunction65);
    case 66: return Get32(r, g, &Gram::GetFreeMarkerLoss);
    case 67: return Get32(r, g, &Gram::GetFreeMarkerReturnLoss);
    case 68: return Get32(r, g, &Gram::GetFreeMarkerReflection);
    case 69: return Get32(r, g, &Gram::GetFreeMarkerLeftDistance);
    case 70: return Get32(r, g, &Gram::GetFreeMarkerLeftLoss);
    case 71: return Get32(r, g, &Gram::GetFreeMarkerLeftUnitLoss);
    case 72: return Get32(r, g, &Gram::GetFreeMarkerRightDistance);
    case 73: return Get32(r, g, &Gram::GetFreeMarkerRightLoss);
    case 74: return Get32(r, g, &Gram::GetFreeMarkerRightUnitLoss);
    case 75: return Get32(r, g, &Gram::GetFunction75);
    case 76: return Get32(r, g, &Gram::GetTotalLoss);
    case 77: return Get32(r, g, &Gram::GetAutoSearchEventCount);
    case 78: return SetGet16(r, g, &Gram::SetDistanceUnit, &Gram::GetDistanceUnit);
    case 79: return SetGet32(r, g, &Gram::SetFunction79, &Gram::GetFunction79);
    case 80: return SetGet16(r, g, &Gram::SetFunction80, &Gram::GetFunction55);
    case 81: return Run(r, g, &Gram::SetFunction81);
    case 82: return Run(r, g, &Gram::RunFunction82);
    case 83: return Run(r, g, &Gram::RunFunction83);
    case 84: return SetGet16(r, g, &Gram::SetFunction84, &Gram::GetFunction55);
    case 85: return Get32(r, g, &Gram::GetSectionStart);
    case 86: return Get32(r, g, &Gram::GetSectionEnd);
    case 87: return Get32(r, g, &Gram::GetSectionBaseLevel);
    case 88: return Get32(r, g, &Gram::GetSectionDistance);
    case 89: return Get32(r, g, &Gram::GetSectionLoss);
    case 90: return Get32(r, g, &Gram::GetSectionReturnLoss);
    case 91: return Get32(r, g, &Gram::GetFunction91);
    case 92: return Get32(r, g, &Gram::GetFunction92);
    case 93: return SetGet16(r, g, &Gram::SetFunction93, &Gram::GetFunction93);
    case 94: return Get32(r, g, &Gram::GetFailedEventCount);
    case 95:
        // A run of the macrobending analysis whose result is then set as
        // function 96; any other flag reads function 96.
        if (IsSetOrRun(r)) {
            const int32_t result = RunMacrobendingAnalysis();
            r.SetValue32(static_cast<uint32_t>(result));
            return SetMacrobendingDisplay(static_cast<uint16_t>(result));
        }
        return SetGet16(r, g, &Gram::SetMacrobendingDisplay, &Gram::GetMacrobendingDisplay);
    case 96: return SetGet16(r, g, &Gram::SetMacrobendingDisplay, &Gram::GetMacrobendingDisplay);
    case 97: return SetGet32(r, g, &Gram::SetMacrobendingThreshold, &Gram::GetMacrobendingThreshold);
    case 98: return RunResult16(r, g, &Gram::SuspendCursorLink);
    case 99: return RunResult16(r, g, &Gram::ResumeCursorLink);
    case 137:
        // A set of the trace shift is followed by function 83, whose result
        // is the dispatch result.
        if (IsSetOrRun(r)) {
            SetTraceShift(r.GetValue16());
            return RunFunction83();
        }
        return SetGet16(r, g, &Gram::SetTraceShift, &Gram::GetTraceShift);
    case 138: return Set16(r, g, &Gram::RunFunction138);
    case 139: return Set16(r, g, &Gram::RunFunction139);
    case 140: return Set16(r, g, &Gram::SetFunction140);
    case 141: return Set16(r, g, &Gram::SetFunction141);
    case 142: return SetGet16(r, g, &Gram::SetFunction142, &Gram::GetFunction142);
    case 143: return SetGet16(r, g, &Gram::SetTargetPartitionLine, &Gram::GetTargetPartitionLine);
    case 145: return Run(r, g, &Gram::RunFunction145);
    case 146: return SetGet32(r, g, &Gram::SetFeuLossThreshold, &Gram::GetFeuLossThreshold);
    case 147: return SetGet32(r, g, &Gram::SetFunction147, &Gram::GetFunction147);
    case 148: return SetGet32(r, g, &Gram::SetFunction148, &Gram::GetFunction148);
    case 149: return SetGet32(r, g, &Gram::SetFunction149, &Gram::GetFunction149);
    case 150: return SetGet32(r, g, &Gram::SetFunction150, &Gram::GetFunction150);
    case 151: return SetGet32(r, g, &Gram::SetFetLossThreshold, &Gram::GetFetLossThreshold);
    case 152: return SetGet32(r, g, &Gram::SetFunction152, &Gram::GetFunction152);
    case 153: return SetGet32(r, g, &Gram::SetFunction153, &Gram::GetFunction153);
    case 154: return SetGet32(r, g, &Gram::SetFunction154, &Gram::GetFunction154);
    case 155: return SetGet32(r, g, &Gram::SetFunction155, &Gram::GetFunction155);
    case 156: return SetGet16(r, g, &Gram::SetFunction156, &Gram::GetFunction156);
    case 157: return SetGet16(r, g, &Gram::SetFunction157, &Gram::IsDummyFiberActive);
    case 158: return SetGet16(r, g, &Gram::SetFunction158, &Gram::GetFunction158);
    case 159: return SetGet16(r, g, &Gram::SetDummyFiberStart, &Gram::GetDummyFiberStart);
    case 160: return SetGet16(r, g, &Gram::SetDummyFiberEnd, &Gram::GetDummyFiberEnd);
    case 161: return SetGet32(r, g, &Gram::SetFunction161, &Gram::GetFunction161);
    case 162: return SetGet32(r, g, &Gram::SetFecLossThreshold, &Gram::GetFecLossThreshold);
    case 163: return SetGet16(r, g, &Gram::SetTotalLossMode, &Gram::GetTotalLossMode);
    case 164: return SetGet16(r, g, &Gram::SetTotalReturnLossMode, &Gram::GetTotalReturnLossMode);
    case 166: return Set16(r, g, &Gram::SaveFreeMarkerSet);
    case 167: return Set16(r, g, &Gram::ClearFreeMarkerSet);
    case 168: return Set16(r, g, &Gram::RestoreFreeMarkerSet);
    default: return DispatchIndexed(r, r.Function16());
    }
}

// The rows whose operation takes the request's index.
int32_t CAnalysisBaseGram::DispatchIndexed(GramFunctionRequest& r, uint16_t function)
{
    Gram& g = *this;
    switch (function) {
    case 100: return GetIndexed32(r, g, &Gram::GetFreeMarkerPosition);
    case 101: return GetEntry32(r, g, &Gram::GetFunction101);
    case 102: return GetEntry32(r, g, &Gram::GetEventMarkerM2);
    case 103: return GetEntry32(r, g, &Gram::GetEventLoss);
    case 104: return GetEntry32(r, g, &Gram::GetEventReturnLoss);
    case 105: return GetEntry32(r, g, &Gram::GetEventCumulativeLoss);
    case 106: return GetEntry32(r, g, &Gram::GetEventUnitLoss);
    case 107: return GetEntry32(r, g, &Gram::GetEventType);
    case 108: return GetEntry32(r, g, &Gram::GetFunction108);
    case 109:
        // The caller's result object is filled by the operation.
        if (IsPlainGet(r)) {
            QueryFunction109(EntryIndex(r), r.GetValuePointer());
        }
        return kGramDone;
    case 110: return GetEntry32(r, g, &Gram::GetFunction110);
    case 111: return GetEntry32(r, g, &Gram::GetFunction111);
    case 112: return GetEntry32(r, g, &Gram::GetFunction112);
    case 113: return GetEntry32(r, g, &Gram::GetFunction113);
    case 114: return GetEntry32(r, g, &Gram::GetFunction114);
    case 115: return GetEntry32(r, g, &Gram::GetFunction115);
    case 116: return GetEntry32(r, g, &Gram::GetEventMarkerM1);
    case 117: return GetEntry32(r, g, &Gram::GetEventMarkerM3);
    case 118: return GetEntry32(r, g, &Gram::GetEventMarkerY2);
    case 119: return GetEntry32(r, g, &Gram::GetFunction119);
    case 120: return GetEntry32(r, g, &Gram::GetFunction120);
    case 121: return GetEntry32(r, g, &Gram::GetFunction121);
    case 122: return GetEntry32(r, g, &Gram::GetFunction122);
    case 123: return GetEntry32(r, g, &Gram::GetFunction123);
    case 124: return GetEntry32(r, g, &Gram::GetFunction124);
    case 125: return GetEntry32(r, g, &Gram::GetFunction125);
    case 126: return GetEntry32(r, g, &Gram::GetFunction126);
    case 127: return GetIndexed32(r, g, &Gram::GetDecibelValue);
    case 128: return SetGet32(r, g, &Gram::SetSplitterLossThreshold, &Gram::GetSplitterLossThreshold);
    case 129: return SetGet16(r, g, &Gram::SetSplitterState, &Gram::GetSplitterState);
    case 130: return SetGet32(r, g, &Gram::SetFespLossThreshold, &Gram::GetFespLossThreshold);
    case 131: return Get32(r, g, &Gram::GetFunction131);
    case 132: return GetEntry32(r, g, &Gram::GetFunction132);
    case 133: return Get32(r, g, &Gram::GetFunction133);
    case 134: return Get32(r, g, &Gram::GetDecibelMarkerPeak);
    case 135: return Get32(r, g, &Gram::GetDecibelMarkerSlope);
    case 136: return Get32(r, g, &Gram::GetDecibelMarkerIntercept);
    case 165: return GetEntry32(r, g, &Gram::GetFunction165);
    case 169: return GetIndexed32(r, g, &Gram::GetSavedFreeMarker0);
    case 170: return GetIndexed32(r, g, &Gram::GetSavedFreeMarker1);
    default: return kUnknownFunction; // 144 and ids above 170
    }
}

CAnalysisBaseGram* CGram::GetAnalysisGram() const
{
    return static_cast<CAnalysisBaseGram*>(GetAreaGram(kAreaAnalysis));
}

void RegisterAnalysisBaseGram()
{
    RegisterGramForEveryKind(kAreaAnalysis, &MakeGram<CAnalysisBaseGram>);
    RegisterGramKind(kAreaAnalysis, GramKind::Rom, &MakeGram<CAnalysisRomGram>);
}
