/*
 * Answers numbered requests about the power meter: Dispatch picks a row by function number, and
 * the row calls a setter, a getter or an action and, for a get, puts the result into the request.
 * Plain settings are fields of the block that Data() returns, while meterText_ and meterValue98_
 * are members of the object itself. The cursor methods share a selected cursor, a position per
 * cursor and a moved flag, which RunFunction106 clears. The three mode switches are built from the
 * same setters and also reach the menu and light-source grams through the owner, so they depend on
 * the order in which those setters run.
 */
#include "params/areas/PowerMeterBaseGram.h"

#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"
#include "params/areas/LightSourceBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/PowerMeterRomGram.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

using PowerMeterGram = CPowerMeterBaseGram;
using namespace gram_rows;

// The area's answer to a function it lacks; a cursor number other than 0 or
// 1 is refused with it too, and nothing is stored.
constexpr int32_t kPowerMeterUnknownFunction = GetGramAreaInfo(kAreaPowerMeter).unknownFunctionResult;
constexpr uint16_t kMenuPowerMeter = 5; // MenuFunction "PMETER"
constexpr int32_t kCursorMoved = 1;
constexpr int32_t kRelative = 1;
constexpr int32_t kAbsolute = 0;

using IndexedGet32 = int32_t (PowerMeterGram::*)(uint16_t);
using IndexedSet32 = int32_t (PowerMeterGram::*)(uint16_t, int32_t);

// Takes a signed 32-bit number so that both the 16-bit selection from the block and a caller's
// signed cursor number can be tested before they index CursorPosition. -1 and 65535 are both
// refused.
bool IsCursor(int32_t cursor)
{
    return cursor >= 0 && cursor < kPowerMeterCursorCount;
}

// A 32-bit set/get row for one fixed channel, whatever the request's index.
int32_t SetGetChannel32(GramFunctionRequest& request, PowerMeterGram& gram, uint16_t channel, IndexedSet32 set,
                        IndexedGet32 get)
{
    // The lambdas fix the channel, so the row sees an ordinary setter and getter without an index.
    // They capture the parameters by reference and must therefore be called before this function
    // returns.
    return SetGet32(
        request, gram, [&](PowerMeterGram& g, int32_t value) { return (g.*set)(channel, value); },
        [&](PowerMeterGram& g) { return (g.*get)(channel); });
}

// A 16-bit get row that acts whatever `operation` holds.
int32_t GetAlways16(GramFunctionRequest& request, PowerMeterGram& gram, uint16_t (PowerMeterGram::*get)())
{
    // A request that carries the set word is answered like a get: the value it brought is
    // overwritten with the getter's result.
    request.SetValue16((gram.*get)());
    return kGramDone;
}

} // namespace

CPowerMeterBaseGram* CGram::GetPowerMeterGram() const
{
    // Unchecked cast: each class registered for this area, the Rom one included, has to derive
    // from CPowerMeterBaseGram.
    return static_cast<CPowerMeterBaseGram*>(GetAreaGram(kAreaPowerMeter));
}

void RegisterPowerMeterBaseGram()
{
    RegisterGramForEveryKind(kAreaPowerMeter, &MakeGram<CPowerMeterBaseGram>);
    // The line above covers the Rom kind too. This one comes second so that the class meant for
    // Rom is the last one registered for it.
    RegisterGramKind(kAreaPowerMeter, GramKind::Rom, &MakeGram<CPowerMeterRomGram>);
}

void CPowerMeterBaseGram::SetDefaults() { RunSlot7Default(); }

// Turns the horizontal zoom of the log view into a step factor by table lookup: zoom 0 gives 1,
// zoom 3 gives 10 and zoom 5 gives 50. SetFunction105 does not limit the zoom, so 6 or more can
// occur and gives 1 instead of reading past the table.
int32_t CPowerMeterBaseGram::GetStepValue()
{
    constexpr int32_t kFactors[] = {1, 2, 5, 10, 20, 50};
    const uint16_t zoom = Data().LogHorizontalZoom;
    return zoom < std::size(kFactors) ? kFactors[zoom] : 1;
}

// ---- Block values ----

int32_t CPowerMeterBaseGram::SetFunction89(uint16_t value) { return Store(Data().MeterWord40, value); }
uint16_t CPowerMeterBaseGram::GetFunction89() { return Data().MeterWord40; }
int32_t CPowerMeterBaseGram::SetFunction90(uint16_t value) { return Store(Data().MeterWord24, value); }
uint16_t CPowerMeterBaseGram::GetFunction90() { return Data().MeterWord24; }
uint16_t CPowerMeterBaseGram::GetFunction64() { return Data().MeterWord2; }
int32_t CPowerMeterBaseGram::SetFunction64(uint16_t value) { return Store(Data().MeterWord2, value); }
uint16_t CPowerMeterBaseGram::GetWavelengthMode() { return Data().WavelengthMode; }
int32_t CPowerMeterBaseGram::SetWavelengthMode(uint16_t value) { return Store(Data().WavelengthMode, value); }
// HoldState is reached through function 27. Each of the three mode switches sets it to 0.
int32_t CPowerMeterBaseGram::SetFunction27(uint16_t value) { return Store(Data().HoldState, value); }
uint16_t CPowerMeterBaseGram::GetFunction27() { return Data().HoldState; }
int32_t CPowerMeterBaseGram::SetMaxMinState(uint16_t value) { return Store(Data().MaxMinState, value); }
uint16_t CPowerMeterBaseGram::GetMaxMinState() { return Data().MaxMinState; }
// SourceMode is one half of the mode choice; the other half is PonMode behind function 60. Setting
// one does not touch the other, which is why the mode switches write both.
int32_t CPowerMeterBaseGram::SetFunction30(uint16_t value) { return Store(Data().SourceMode, value); }
uint16_t CPowerMeterBaseGram::GetFunction30() { return Data().SourceMode; }
int32_t CPowerMeterBaseGram::SetLinkState(uint16_t value) { return Store(Data().LinkState, value); }
uint16_t CPowerMeterBaseGram::GetLinkState() { return Data().LinkState; }
// The number in a MeterWord name is not the function number: function 32 uses MeterWord14, 33 uses
// MeterWord16 and 40 uses MeterWord10. Check the pair before changing either side.
int32_t CPowerMeterBaseGram::SetFunction32(uint16_t value) { return Store(Data().MeterWord14, value); }
uint16_t CPowerMeterBaseGram::GetFunction32() { return Data().MeterWord14; }
int32_t CPowerMeterBaseGram::SetFunction33(uint16_t value) { return Store(Data().MeterWord16, value); }
uint16_t CPowerMeterBaseGram::GetFunction33() { return Data().MeterWord16; }
int32_t CPowerMeterBaseGram::SetFunction34(uint16_t value) { return Store(Data().MeterWord18, value); }
uint16_t CPowerMeterBaseGram::GetFunction34() { return Data().MeterWord18; }
int32_t CPowerMeterBaseGram::SetFunction40(uint16_t value) { return Store(Data().MeterWord10, value); }
uint16_t CPowerMeterBaseGram::GetFunction40() { return Data().MeterWord10; }
int32_t CPowerMeterBaseGram::SetFunction46(uint16_t value) { return Store(Data().MeterWord32, value); }
uint16_t CPowerMeterBaseGram::GetFunction46() { return Data().MeterWord32; }
int32_t CPowerMeterBaseGram::SetFunction47(uint16_t value) { return Store(Data().MeterWord34, value); }
uint16_t CPowerMeterBaseGram::GetFunction47() { return Data().MeterWord34; }
int32_t CPowerMeterBaseGram::SetFunction48(uint16_t value) { return Store(Data().MeterWord36, value); }
uint16_t CPowerMeterBaseGram::GetFunction48() { return Data().MeterWord36; }
int32_t CPowerMeterBaseGram::SetFunction49(uint16_t value) { return Store(Data().MeterWord38, value); }
uint16_t CPowerMeterBaseGram::GetFunction49() { return Data().MeterWord38; }
int32_t CPowerMeterBaseGram::SetLoggingInterval(uint16_t value) { return Store(Data().LoggingIntervalIndex, value); }
uint16_t CPowerMeterBaseGram::GetLoggingInterval() { return Data().LoggingIntervalIndex; }
int32_t CPowerMeterBaseGram::GetLoggingCount() { return Data().LoggingCount; }
int32_t CPowerMeterBaseGram::SetPonDirection(uint16_t value) { return Store(Data().PonDirection, value); }
uint16_t CPowerMeterBaseGram::GetPonDirection() { return Data().PonDirection; }
// With SourceMode this gives the mode. SelectNormalMode leaves PonMode 0 and SourceMode 0,
// SelectPonMode leaves 1 and 0, and SelectSourceMode leaves 0 and 1.
int32_t CPowerMeterBaseGram::SetFunction60(uint16_t value) { return Store(Data().PonMode, value); }
uint16_t CPowerMeterBaseGram::GetFunction60() { return Data().PonMode; }
uint16_t CPowerMeterBaseGram::GetFunction104() { return Data().LogVerticalZoom; }
int32_t CPowerMeterBaseGram::SetFunction104(uint16_t value) { return Store(Data().LogVerticalZoom, value); }
uint16_t CPowerMeterBaseGram::GetFunction105() { return Data().LogHorizontalZoom; }
// No range check here; GetStepValue copes with a zoom beyond its table.
int32_t CPowerMeterBaseGram::SetFunction105(uint16_t value) { return Store(Data().LogHorizontalZoom, value); }
uint16_t CPowerMeterBaseGram::GetFunction107() { return Data().MeterWord58; }
int32_t CPowerMeterBaseGram::SetFunction107(uint16_t value) { return Store(Data().MeterWord58, value); }
// Functions 109 and 104 share the field LogVerticalZoom, so a 3 set through one is read back
// through the other.
uint16_t CPowerMeterBaseGram::GetFunction109() { return Data().LogVerticalZoom; }
int32_t CPowerMeterBaseGram::SetFunction109(uint16_t value) { return Store(Data().LogVerticalZoom, value); }
// Held in the object, not in the block from Data(), so code that copies or resets only the block
// does not reach it.
uint16_t CPowerMeterBaseGram::GetFunction98() { return meterValue98_; }
int32_t CPowerMeterBaseGram::SetFunction98(uint16_t value) { return Store(meterValue98_, value); }

// The count is a full 32-bit number, so values above 65535 are kept whole. Zero and negative
// counts are stored as they come.
int32_t CPowerMeterBaseGram::SetLoggingCount(int32_t value)
{
    Data().LoggingCount = value;
    return kGramDone;
}

// Replaces the whole text and answers kGramDone even when the input is refused. A null address or
// a count larger than the buffer leaves the text empty, so the old text is lost in each case.
int32_t CPowerMeterBaseGram::SetFunction88(const void* bytes, uint32_t count)
{
    // Clearing first also supplies the terminating zero for the copy below. The source must not
    // lie inside meterText_, because it would be wiped before it is read.
    std::memset(meterText_, 0, sizeof meterText_);
    if (bytes != nullptr && count <= sizeof meterText_) {
        // The last byte of the buffer stays zero. A count equal to the buffer size passes the test
        // above, but its final byte is dropped; one byte more and nothing is copied.
        std::memcpy(meterText_, bytes, std::min<size_t>(count, sizeof meterText_ - 1));
    }
    return kGramDone;
}

// ---- Cursors ----

uint16_t CPowerMeterBaseGram::GetSelectedCursor() { return Data().SelectedCursor; }

// Selects a cursor and raises the moved flag. A refused number changes neither the selection nor
// the flag.
int32_t CPowerMeterBaseGram::SetFunction101(uint16_t cursor)
{
    if (!IsCursor(cursor)) {
        return kPowerMeterUnknownFunction;
    }
    Data().SelectedCursor = cursor;
    // Raised even if the same cursor is selected again, since the old selection is not compared.
    Data().CursorMoved = kCursorMoved;
    return kGramDone;
}

// Goes through GetCursorAt, so a selection in the block that is not a valid cursor reads as 0 and
// does not index the array.
int32_t CPowerMeterBaseGram::GetCursorPosition() { return GetCursorAt(GetSelectedCursor()); }
int32_t CPowerMeterBaseGram::StepCursor(int32_t value) { return SetFunction103(GetSelectedCursor(), value, kRelative); }

// A result of 0 can mean a position of 0 or a cursor number that does not exist; callers that need
// to tell them apart have to check the number first.
int32_t CPowerMeterBaseGram::GetCursorAt(int32_t cursor)
{
    return IsCursor(cursor) ? Data().CursorPosition[cursor] : 0;
}

// The cursor is tested before it is used as an index, and a refused one leaves the positions
// alone. The position itself is not limited, and the moved flag is not raised here.
int32_t CPowerMeterBaseGram::SetFunction103(int32_t cursor, int32_t value, int32_t)
{
    if (!IsCursor(cursor)) {
        return kPowerMeterUnknownFunction;
    }
    Data().CursorPosition[cursor] = value;
    return kGramDone;
}

// Counterpart of SetFunction101: lowers the flag that IsCursorMoved reports and keeps the
// selection and positions.
int32_t CPowerMeterBaseGram::RunFunction106()
{
    Data().CursorMoved = 0;
    return kGramDone;
}

// Only the exact value 1 counts as moved; any other content of the field reads as 0.
uint16_t CPowerMeterBaseGram::IsCursorMoved() { return Data().CursorMoved == kCursorMoved ? 1 : 0; }

// ---- Mode switches ----

namespace {

void SelectPowerMeterMenu(CGram* owner)
{
    // Without an owner or a menu gram the step is skipped, and the mode switch that called it
    // carries on.
    if (CMenuBaseGram* menu = owner != nullptr ? owner->GetMenuGram() : nullptr) {
        menu->SetMenuFunction(kMenuPowerMeter);
    }
}

CLightSourceBaseGram* LightSourceOf(CGram* owner)
{
    return owner != nullptr ? owner->GetLightSourceGram() : nullptr;
}

} // namespace

// Clears both mode words before the menu is switched, so code that runs inside SetMenuFunction
// already finds the new mode. Results of the single steps are not looked at; the answer is
// kGramDone.
int32_t CPowerMeterBaseGram::SelectNormalMode()
{
    SetFunction60(0);
    SetFunction30(0);
    SelectPowerMeterMenu(GetOwner());
    SetFunction27(0);
    SetFunction28(0);
    if (CLightSourceBaseGram* lightSource = LightSourceOf(GetOwner())) {
        // The wavelength is handed back unchanged; the point of the call is to run the setter
        // again after the mode change.
        lightSource->SetWavelength(lightSource->GetWavelength());
    }
    return kGramDone;
}

int32_t CPowerMeterBaseGram::SelectPonMode()
{
    // SourceMode goes to 0 before PonMode goes to 1, so the switch itself does not pass through a
    // state with both at 1. SelectSourceMode keeps the same clear-then-set order.
    SetFunction30(0);
    SetFunction60(1);
    // The stored direction stays as it was and only passes through its setter again, now with
    // PonMode on.
    SetPonDirection(GetPonDirection());
    SelectPowerMeterMenu(GetOwner());
    SetFunction27(0);
    // This mode sets the unit and leaves function 28 alone, whereas the other two set function 28
    // to 0 and do not touch the unit.
    SetUnit(1); // "DBM"
    return kGramDone;
}

// Besides the mode words and the menu, this brings the light source into line, if there is one.
// The last two meter settings are handled even without a light source.
int32_t CPowerMeterBaseGram::SelectSourceMode()
{
    SetFunction60(0);
    SetFunction30(1);
    SelectPowerMeterMenu(GetOwner());
    SetFunction27(0);
    SetFunction28(0);
    if (CLightSourceBaseGram* lightSource = LightSourceOf(GetOwner())) {
        lightSource->SetModulation(0); // "CW"
        // Functions 11 to 13 get their own current values back, after the modulation has been set,
        // so their setters run under the new modulation.
        lightSource->SetFunction11(lightSource->GetFunction11());
        lightSource->SetFunction12(lightSource->GetFunction12());
        lightSource->SetFunction13(lightSource->GetFunction13());
    }
    // Of the three mode switches, this is the one that resets meterValue98_. The next call keeps
    // MeterWord24 and only sends it through its setter again.
    SetFunction98(0);
    SetFunction90(GetFunction90());
    return kGramDone;
}

// ---- Dispatcher ----

int32_t CPowerMeterBaseGram::Dispatch(GramFunctionRequest* request)
{
    // Not const, unlike in the Notify dispatchers, because get rows write their result into the
    // request.
    GramFunctionRequest& r = *request;
    PowerMeterGram& g = *this;
    switch (r.Function16()) {
    case 0: return Run(r, g, &PowerMeterGram::RunFunction0);
    case 1: return Run(r, g, &PowerMeterGram::RunFunction1);
    case 2: return Run(r, g, &PowerMeterGram::RunFunction2);
    case 3: return Run(r, g, &PowerMeterGram::StartZeroSet);
    case 4: return SetGet16(r, g, &PowerMeterGram::SetUnit, &PowerMeterGram::GetUnit);
    case 5: return SetGet16(r, g, &PowerMeterGram::SetWavelengthMode, &PowerMeterGram::GetWavelengthMode);
    case 6: return SetGetIndexed16(r, g, &PowerMeterGram::SetFunction6, &PowerMeterGram::GetFunction6);
    case 7: return SetGetIndexed32(r, g, &PowerMeterGram::SetWavelengthDetail, &PowerMeterGram::GetWavelengthDetail);
    case 8: return SetGetIndexed32(r, g, &PowerMeterGram::SetReference, &PowerMeterGram::GetReference);
    // All four numbers do the same: the channel comes from the request's index, not from the
    // number. 69 is not among them and falls to the default. Functions 72 to 74 reach the same
    // offsets with a fixed channel.
    case 9:
    case 68:
    case 70:
    case 71: return SetGetIndexed32(r, g, &PowerMeterGram::SetPonOffset, &PowerMeterGram::GetPonOffset);
    case 10: return SetGet16(r, g, &PowerMeterGram::SetModulation, &PowerMeterGram::GetModulation);
    // Here too the request's index gives the channel for each of the four numbers; 78 to 80 are
    // the fixed-channel forms.
    case 11:
    case 75:
    case 76:
    case 77: return SetGetIndexed32(r, g, &PowerMeterGram::SetPonUpperThreshold, &PowerMeterGram::GetPonUpperThreshold);
    // Same pattern for the lower threshold, with 84 to 86 as the fixed-channel forms.
    case 12:
    case 81:
    case 82:
    case 83: return SetGetIndexed32(r, g, &PowerMeterGram::SetPonLowerThreshold, &PowerMeterGram::GetPonLowerThreshold);
    case 13: return SetGetIndexed16(r, g, &PowerMeterGram::SetAverageTimes, &PowerMeterGram::GetAverageTimes);
    case 14: return SetGetIndexed16(r, g, &PowerMeterGram::SetCalibrationRange, &PowerMeterGram::GetCalibrationRange);
    case 15: return SetGet16(r, g, &PowerMeterGram::SetCalibrationAutoRange, &PowerMeterGram::GetCalibrationAutoRange);
    case 16: return SetGetIndexed32(r, g, &PowerMeterGram::SetMeasurementData, &PowerMeterGram::GetMeasurementData);
    case 17:
    case 18:
    case 19:
        // The number itself gives the channel: 17 is channel 0, 18 is 1 and 19 is 2. The request's
        // index is ignored, unlike in function 16, which reaches the same data.
        return SetGetChannel32(r, g, static_cast<uint16_t>(r.Function16() - 17), &PowerMeterGram::SetMeasurementData,
                               &PowerMeterGram::GetMeasurementData);
    case 20: return GetIndexed32(r, g, &PowerMeterGram::GetLinearity);
    case 21: return GetIndexed32(r, g, &PowerMeterGram::GetRangeState);
    case 22: return GetIndexed32(r, g, &PowerMeterGram::GetUpperRangeLimit);
    case 23: return GetIndexed32(r, g, &PowerMeterGram::GetLowerRangeLimit);
    case 24: return Get32(r, g, &PowerMeterGram::GetMaxValue);
    case 25: return Get32(r, g, &PowerMeterGram::GetMinValue);
    // A lambda is needed because ExecuteDref takes the request's index, which a plain Run row does
    // not hand over.
    case 26: return Run(r, g, [&](PowerMeterGram& gram) { return gram.ExecuteDref(r.Index16()); });
    case 27: return SetGet16(r, g, &PowerMeterGram::SetFunction27, &PowerMeterGram::GetFunction27);
    case 28: return SetGet16(r, g, &PowerMeterGram::SetFunction28, &PowerMeterGram::GetFunction28);
    case 29: return SetGet16(r, g, &PowerMeterGram::SetMaxMinState, &PowerMeterGram::GetMaxMinState);
    case 30: return SetGet16(r, g, &PowerMeterGram::SetFunction30, &PowerMeterGram::GetFunction30);
    case 31: return Run32(r, g, &PowerMeterGram::SetFunction31);
    case 32: return SetGet16(r, g, &PowerMeterGram::SetFunction32, &PowerMeterGram::GetFunction32);
    case 33: return SetGet16(r, g, &PowerMeterGram::SetFunction33, &PowerMeterGram::GetFunction33);
    case 34: return SetGet16(r, g, &PowerMeterGram::SetFunction34, &PowerMeterGram::GetFunction34);
    case 35: return SetGetIndexed32(r, g, &PowerMeterGram::SetFunction35, &PowerMeterGram::GetFunction35);
    case 36: return Set16(r, g, &PowerMeterGram::SetLogging);
    case 37: return SetGet16(r, g, &PowerMeterGram::SetLoggingInterval, &PowerMeterGram::GetLoggingInterval);
    case 38: return SetGet32(r, g, &PowerMeterGram::SetLoggingCount, &PowerMeterGram::GetLoggingCount);
    case 39: return Run32(r, g, &PowerMeterGram::LogMeasurement);
    case 40: return SetGet16(r, g, &PowerMeterGram::SetFunction40, &PowerMeterGram::GetFunction40);
    case 41: return Run(r, g, &PowerMeterGram::RunFunction41);
    case 42: return SetGet32(r, g, &PowerMeterGram::SetFunction42, &PowerMeterGram::GetFunction42);
    case 43: return Run32(r, g, &PowerMeterGram::RunFunction43);
    case 44: return Run32(r, g, &PowerMeterGram::SetFunction44);
    case 45: return Run32(r, g, &PowerMeterGram::SetFunction45);
    case 46: return SetGet16(r, g, &PowerMeterGram::SetFunction46, &PowerMeterGram::GetFunction46);
    case 47: return SetGet16(r, g, &PowerMeterGram::SetFunction47, &PowerMeterGram::GetFunction47);
    case 48: return SetGet16(r, g, &PowerMeterGram::SetFunction48, &PowerMeterGram::GetFunction48);
    case 49: return SetGet16(r, g, &PowerMeterGram::SetFunction49, &PowerMeterGram::GetFunction49);
    case 50: return Run(r, g, &PowerMeterGram::RunFunction50);
    case 51: return Get16(r, g, &PowerMeterGram::GetFunction51);
    // Called directly, without a row, so the get/set word is not tested here: a get request
    // triggers it as well.
    case 52: return SetFunction52();
    case 53: return GetText(r, g, &PowerMeterGram::GetFunction53, kPowerMeterTextSize);
    case 54:
        // The row's own result is dropped, so this function answers kGramDone even where Set16
        // would report something else.
        Set16(r, g, &PowerMeterGram::SetFunction54);
        return kGramDone;
    case 55: return Set16(r, g, &PowerMeterGram::RunFunction55);
    case 56: return SetGet32(r, g, &PowerMeterGram::SetFunction56, &PowerMeterGram::GetFunction56);
    case 57: return SetGet32(r, g, &PowerMeterGram::SetFunction57, &PowerMeterGram::GetFunction57);
    case 58: return SetGet16(r, g, &PowerMeterGram::SetFunction58, &PowerMeterGram::GetFunction58);
    case 59: return SetGet16(r, g, &PowerMeterGram::SetFunction59, &PowerMeterGram::GetFunction59);
    case 60: return SetGet16(r, g, &PowerMeterGram::SetFunction60, &PowerMeterGram::GetFunction60);
    case 61: return SetGet16(r, g, &PowerMeterGram::SetPonDirection, &PowerMeterGram::GetPonDirection);
    case 62: return Get16(r, g, &PowerMeterGram::GetFunction62);
    case 63: return SetGet16(r, g, &PowerMeterGram::SetFunction63, &PowerMeterGram::GetFunction63);
    case 64: return SetGet16(r, g, &PowerMeterGram::SetFunction64, &PowerMeterGram::GetFunction64);
    case 65: return Get16(r, g, &PowerMeterGram::GetFunction65);
    case 66: return Get16(r, g, &PowerMeterGram::GetFunction66);
    case 67: return Get16(r, g, &PowerMeterGram::GetFunction67);
    case 72:
    case 73:
    case 74:
        // Subtracting the first number of the group gives the channel, for example 74 - 72 = 2.
        // The case labels have to stay consecutive for this to hold.
        return SetGetChannel32(r, g, static_cast<uint16_t>(r.Function16() - 72), &PowerMeterGram::SetPonOffset,
                               &PowerMeterGram::GetPonOffset);
    case 78:
    case 79:
    case 80:
        return SetGetChannel32(r, g, static_cast<uint16_t>(r.Function16() - 78), &PowerMeterGram::SetPonUpperThreshold,
                               &PowerMeterGram::GetPonUpperThreshold);
    case 84:
    case 85:
    case 86:
        return SetGetChannel32(r, g, static_cast<uint16_t>(r.Function16() - 84), &PowerMeterGram::SetPonLowerThreshold,
                               &PowerMeterGram::GetPonLowerThreshold);
    case 87: return SetGet16(r, g, &PowerMeterGram::SetLinkState, &PowerMeterGram::GetLinkState);
    case 88:
        // The value carries the address of the bytes, reserved1 their count.
        return Run(r, g, [&](PowerMeterGram& gram) { return gram.SetFunction88(r.GetValuePointer(), r.reserved1); });
    case 89: return SetGet16(r, g, &PowerMeterGram::SetFunction89, &PowerMeterGram::GetFunction89);
    case 90: return SetGet16(r, g, &PowerMeterGram::SetFunction90, &PowerMeterGram::GetFunction90);
    case 91: return GetAlways16(r, g, &PowerMeterGram::GetPonJudge1310);
    case 92: return GetAlways16(r, g, &PowerMeterGram::GetPonJudge1490);
    case 93: return GetAlways16(r, g, &PowerMeterGram::GetPonJudge1550);
    case 94: return Run(r, g, &PowerMeterGram::RunFunction94);
    case 95: return Run(r, g, &PowerMeterGram::SelectNormalMode);
    case 96: return Run(r, g, &PowerMeterGram::SelectPonMode);
    case 97: return Run(r, g, &PowerMeterGram::SelectSourceMode);
    case 98: return SetGet16(r, g, &PowerMeterGram::SetFunction98, &PowerMeterGram::GetFunction98);
    case 99: return Run(r, g, &PowerMeterGram::ResetLogZoom);
    case 100: return Run(r, g, &PowerMeterGram::RunFunction100);
    case 101: return SetGet16(r, g, &PowerMeterGram::SetFunction101, &PowerMeterGram::GetSelectedCursor);
    // Functions 102 and 103 read the same thing, the position of the selected cursor. On a set
    // they differ in the third argument they pass to SetFunction103: kRelative here, kAbsolute
    // there.
    case 102: return SetGet32(r, g, &PowerMeterGram::StepCursor, &PowerMeterGram::GetCursorPosition);
    case 103: {
        // Adapts the three-argument setter to the row. The selected cursor is looked up when the
        // row calls the lambda, and an invalid selection gives the unknown-function answer.
        const auto setSelected = [](PowerMeterGram& gram, int32_t value) {
            return gram.SetFunction103(gram.GetSelectedCursor(), value, kAbsolute);
        };
        const auto getSelected = [](PowerMeterGram& gram) { return gram.GetCursorAt(gram.GetSelectedCursor()); };
        return SetGet32(r, g, setSelected, getSelected);
    }
    case 104: return SetGet16(r, g, &PowerMeterGram::SetFunction104, &PowerMeterGram::GetFunction104);
    case 105: return SetGet16(r, g, &PowerMeterGram::SetFunction105, &PowerMeterGram::GetFunction105);
    case 106: return Run(r, g, &PowerMeterGram::RunFunction106);
    case 107: return SetGet16(r, g, &PowerMeterGram::SetFunction107, &PowerMeterGram::GetFunction107);
    case 108: return Run(r, g, &PowerMeterGram::FitLogVerticalZoom);
    case 109: return SetGet16(r, g, &PowerMeterGram::SetFunction109, &PowerMeterGram::GetFunction109);
    // Also catches the gap at 69. The answer is the same one that the cursor setters give for a
    // bad cursor number, so a caller cannot tell the two apart by the result.
    default: return kPowerMeterUnknownFunction;
    }
}
