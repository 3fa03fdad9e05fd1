/*
 * Handles requests to the Acquisition area of a parameter container. Dispatch turns a function
 * number into a call on one of the gram's operations, passing the request's value in on a set and
 * writing the result back on a get. The operations are defaults: some keep a word in the gram's
 * data block, others do nothing and report success, and derived grams replace the ones they need.
 * Tests on top of them combine settings, lists and the container's Menu function to tell whether
 * another wavelength or step follows and whether PON applies. The filter values and one flag sit
 * outside the block, shared by the grams of every container.
 */
#include "params/areas/AcquisitionBaseGram.h"

#include "measure/OtdrUnitCapabilities.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/areas/AcquisitionRomGram.h"
#include "params/areas/CalibrateOTDRFunction.h"
#include "params/areas/MenuBaseGram.h"

#include <atomic>

using namespace gram_rows;

namespace {

using A = CAcquisitionBaseGram;

// Values shared by the Acquisition grams of every container: neither in the
// block nor backed up. Written by the synchronisation task's requests, read
// by the acquisition filters and controller.
std::atomic<uint8_t> filterSwitch{0};
// Holds -1 until the first set, and no setter checks the range. Each of these values is atomic by
// itself only, so a reader that loads two of them may get one from before a set and the other from
// after it.
std::atomic<int32_t> filterRefIndex{-1};
// Read from outside through ReadAverageCount, whose name does not mention epsilon.
std::atomic<int32_t> filterEpsilon{-1};
// Read from outside through ReadMedianCount.
std::atomic<int32_t> filterMedian{-1};
// Holds 0 or 1 only, because SetFunction95Flag reduces what it is given.
std::atomic<uint8_t> function95Flag{0};

// MenuFunction values the run-mode tests look for.
constexpr uint16_t kMenuOtdr = 1;
// The one Menu function for which GetEffectivePonState passes the PON state on without looking at
// the setting.
constexpr uint16_t kMenuFunction9 = 9;
// HasRemainingSteps needs this Menu function whenever the container has a menu gram.
constexpr uint16_t kMenuStepped = 13;
// Treated like the OTDR function when looking for a next wavelength and when working out the PON
// state.
constexpr uint16_t kMenuFunction14 = 14;

// One of three conditions that CheckSettingMode accepts, so the wavelength list can be in use with
// another setting too.
constexpr uint16_t kSettingMulti = 3;      // several wavelengths in turn
// Matters to IsPonSelectable, where it lets an automatic pulse width count as suitable.
constexpr uint16_t kSettingStepped = 5;    // the stepped multi-trace measurement
// A marker that shares its field with widths in nanoseconds, so it has to be tested before the
// numeric comparison: taken as a width, 1 would fall below the minimum of 50.
constexpr uint16_t kPulseWidthAuto = 1;
// Inclusive limit: a width of 50 is enough for PON.
constexpr uint16_t kMinPonPulseWidth = 50; // ns
// The OTDR module type (CalibrateOTDR function 2) that has no PON measurement.
constexpr uint16_t kModuleWithoutPon = 9;

// A query hands the operation the pointer in the value field (the caller's
// own result object, which the operation fills); only a plain get calls it.
int32_t Query(GramFunctionRequest& request, A& gram, int32_t (A::*query)(void*))
{
    // The operation's own return value is dropped. A set or run request skips the call and still
    // reports kGramDone.
    if (IsPlainGet(request)) {
        (gram.*query)(request.GetValuePointer());
    }
    return kGramDone;
}

// Taking the array by reference ties the parameter to the exact list size at compile time. The
// caller chooses what an index past the end reads as: the pulse width and wavelength lists pass
// the empty marker, the PON states and average indexes pass 0.
uint16_t ReadEntry(const uint16_t (&list)[kAcquisitionListSize], uint16_t index, uint16_t outside)
{
    return index < kAcquisitionListSize ? list[index] : outside;
}

// An index past the end changes nothing and still gives kGramDone, so the result does not tell a
// caller whether the value was stored. The value itself is not checked, which lets the empty
// marker be written to clear an entry.
int32_t StoreAcquisitionListEntry(uint16_t (&list)[kAcquisitionListSize], uint16_t index, uint16_t value)
{
    if (index < kAcquisitionListSize) {
        list[index] = value;
    }
    return kGramDone;
}

// Entries of a four-entry list other than the empty marker, read through the
// gram's (possibly overridden) get operation.
int32_t CountEntries(A& gram, uint16_t (A::*get)(uint16_t))
{
    // Counts filled entries, not the position of the last one: 3, none, 5, 6 gives 3 although the
    // last value sits at index 3.
    int32_t count = 0;
    for (uint16_t i = 0; i < kAcquisitionListSize; ++i) {
        if ((gram.*get)(i) != kAcquisitionNoEntry) {
            ++count;
        }
    }
    return count;
}

} // namespace

// The cast is not checked at run time, so whatever is registered for kAreaAcquisition must derive
// from CAcquisitionBaseGram. A null from GetAreaGram stays null, and callers such as ContainerGram
// test for it.
CAcquisitionBaseGram* CGram::GetAcquisitionGram() const
{
    return static_cast<CAcquisitionBaseGram*>(GetAreaGram(kAreaAcquisition));
}

void RegisterAcquisitionBaseGram()
{
    // The Rom kind falls under both calls, so the order counts: the general registration comes
    // first and the specific one after it.
    RegisterGramForEveryKind(kAreaAcquisition, &MakeGram<CAcquisitionBaseGram>);
    RegisterGramKind(kAreaAcquisition, GramKind::Rom, &MakeGram<CAcquisitionRomGram>);
}

void CAcquisitionBaseGram::SetDefaults()
{
    // Passes false, the same value that Dispatch passes when function 0 arrives as a plain get.
    // The base body does nothing, so defaults are filled in only by a gram that overrides
    // RestoreFromRomGram.
    RestoreFromRomGram(false);
}

// Shared by the functions that take their index from the request and those whose number implies
// it. The accessors come as member pointers and are called on this object, so overrides still
// apply.
int32_t CAcquisitionBaseGram::DispatchListEntry(GramFunctionRequest& r, uint16_t index,
                                                uint16_t (A::*get)(uint16_t),
                                                int32_t (A::*set)(uint16_t, uint16_t, int32_t))
{
    // The 1 goes to the setter's third parameter, which the base setters ignore; an override may
    // use it.
    if (IsSetOrRun(r)) {
        return (this->*set)(index, r.GetValue16(), 1);
    }
    // A get with an index past the end also succeeds, handing back whatever the getter returns for
    // it, which is the empty marker for both lists dispatched here.
    r.SetValue16((this->*get)(index));
    return kGramDone;
}

// The request must not be null, as it is dereferenced at once. Each row names a base member, but a
// call through a pointer to a virtual member reaches the override, so derived grams change
// behaviour without a switch of their own. The row helper decides which kinds of request reach the
// operation: Query, for one, acts on a plain get only.
int32_t CAcquisitionBaseGram::Dispatch(GramFunctionRequest* request)
{
    GramFunctionRequest& r = *request;
    const uint16_t function = r.Function16();
    switch (function) {
    // Not a Run row: the operation is called for a get as well, and the flag tells it which kind
    // of request came in.
    case 0: return RestoreFromRomGram(IsSetOrRun(r));
    case 1: return Run(r, *this, &A::StartAveraging);
    case 2: return Run(r, *this, &A::StopAveraging);
    case 3: return Run(r, *this, &A::RunFunction3);
    case 4: return Run(r, *this, &A::StartRealtime);
    case 5: return Run(r, *this, &A::StopRealtime);
    case 6: return Run(r, *this, &A::RunFunction6);
    case 7: return Run(r, *this, &A::RunFunction7);
    case 8: return Run(r, *this, &A::StartAutoRange);
    case 9: return Run(r, *this, &A::RunFunction9);
    case 10: return Set16(r, *this, &A::RunFunction10);
    case 11: return Query(r, *this, &A::RunFunction11);
    case 12: return Run(r, *this, &A::RunFunction12);
    case 13: return Set16(r, *this, &A::RunFunction13);
    case 14: return Query(r, *this, &A::RunFunction14);
    case 15: return SetGet16(r, *this, &A::SetSetting, &A::GetSetting);
    case 16: return SetGet16(r, *this, &A::SetWavelength, &A::GetWavelength);
    case 20: return SetGet16(r, *this, &A::SetDistanceRange, &A::GetDistanceRange);
    case 21: return SetGet16(r, *this, &A::SetPulseWidth, &A::GetPulseWidth);
    case 22: return SetGet16(r, *this, &A::SetAttenuation, &A::GetAttenuation);
    case 23: return SetGet16(r, *this, &A::SetFunction23, &A::GetFunction23);
    case 24: return SetGet16(r, *this, &A::SetAverageMode, &A::GetAverageMode);
    case 25: return SetGet16(r, *this, &A::SetAverageType, &A::GetAverageType);
    case 26: return SetGet16(r, *this, &A::SetAverageIndex, &A::GetAverageIndex);
    case 27: return SetGet16(r, *this, &A::SetAverageTime, &A::GetAverageTime);
    case 28: return SetGet16(r, *this, &A::SetSamplingInterval, &A::GetSamplingInterval);
    case 31: return SetGet32(r, *this, &A::SetFunction31, &A::GetFunction31);
    case 32: return SetGet32(r, *this, &A::SetOffset, &A::GetOffset);
    case 33: return SetGet16(r, *this, &A::SetAutoEventSearch, &A::GetAutoEventSearch);
    case 34: return SetGet16(r, *this, &A::SetAutoDataSave, &A::GetAutoDataSave);
    case 35: return SetGet32(r, *this, &A::SetBackscatterCoefficient, &A::GetBackscatterCoefficient);
    case 36: return SetGet32(r, *this, &A::SetListBackscatterCoefficient0, &A::GetListBackscatterCoefficient0);
    case 37: return SetGet32(r, *this, &A::SetListBackscatterCoefficient1, &A::GetListBackscatterCoefficient1);
    case 38: return SetGet32(r, *this, &A::SetListBackscatterCoefficient2, &A::GetListBackscatterCoefficient2);
    case 39: return SetGet32(r, *this, &A::SetListBackscatterCoefficient3, &A::GetListBackscatterCoefficient3);
    case 40: return SetGet32(r, *this, &A::SetIndexOfRefraction, &A::GetIndexOfRefraction);
    case 41: return SetGet32(r, *this, &A::SetListIndexOfRefraction0, &A::GetListIndexOfRefraction0);
    case 42: return SetGet32(r, *this, &A::SetListIndexOfRefraction1, &A::GetListIndexOfRefraction1);
    case 43: return SetGet32(r, *this, &A::SetListIndexOfRefraction2, &A::GetListIndexOfRefraction2);
    case 44: return SetGet32(r, *this, &A::SetListIndexOfRefraction3, &A::GetListIndexOfRefraction3);
    case 45: return SetGet16(r, *this, &A::SetFunction45, &A::GetFunction45);
    case 46: return SetGet16(r, *this, &A::SetPlugCheck, &A::GetPlugCheck);
    case 47: return SetGet16(r, *this, &A::SetFunction47, &A::GetFunction47);
    case 48: return Set16(r, *this, &A::ApplyFunction48);
    case 49:
        // A get only runs the count; nothing is written back.
        if (IsPlainGet(r)) {
            GetAverageCount();
            return kGramDone;
        }
        // Setting function 49 does exactly what setting function 48 does.
        return Set16(r, *this, &A::ApplyFunction48);
    case 51: return Get32(r, *this, &A::GetCurrentTraceWavelength);
    case 52: return Get32(r, *this, &A::GetAutoDistanceRange);
    case 53: return Get32(r, *this, &A::GetAutoPulseWidth);
    case 54: return Get32(r, *this, &A::GetAutoAttenuation);
    case 55: return Get32(r, *this, &A::GetSamplingIntervalValue);
    case 57: return Query(r, *this, &A::RunFunction57);
    case 58: return Query(r, *this, &A::RunFunction58);
    case 59: return Query(r, *this, &A::RunFunction59);
    case 60: return Run(r, *this, &A::RunFunction60);
    case 61: return Run(r, *this, &A::RunFunction61);
    case 62: return Query(r, *this, &A::RunFunction62);
    case 63: return SetGet16(r, *this, &A::SetSaveFolderMode, &A::GetSaveFolderMode);
    case 64: return SetGet16(r, *this, &A::SetNotification, &A::GetNotification);
    case 65: return SetGet16(r, *this, &A::SetNotificationMessage, &A::GetNotificationMessage);
    case 66: return SetGet16(r, *this, &A::SetNotificationAlarm, &A::GetNotificationAlarm);
    case 67: return SetGet16(r, *this, &A::SetConfirmationMode, &A::GetConfirmationMode);
    case 68: return SetGet16(r, *this, &A::SetFunction68, &A::GetFunction68);
    case 69: return SetGet16(r, *this, &A::SetFunction69, &A::GetFunction69);
    // Hands out the stored word whatever the unit can do. The capability test is applied in
    // GetFunction69IfSupported, which no function number reaches.
    case 70: return Get16(r, *this, &A::GetUnitCapability);
    // The get gives the chosen PON state, not the one in effect. GetEffectivePonState also weighs
    // the module, pulse width, Menu function and setting.
    case 71: return SetGet16(r, *this, &A::SetPonState, &A::GetPonState);
    case 72: return Get16(r, *this, &A::IsPonSelectable);
    case 73: return SetGet16(r, *this, &A::SetFilterState, &A::GetFilterState);
    case 74: return SetGet32(r, *this, &A::SetFilterRefIndex, &A::GetFilterRefIndex);
    case 75: return SetGet32(r, *this, &A::SetFilterEpsilon, &A::GetFilterEpsilon);
    case 76: return SetGet32(r, *this, &A::SetFilterMedian, &A::GetFilterMedian);
    case 77: return SetGet16(r, *this, &A::SetFunction77, &A::GetFunction77);
    case 78: return SetGet16(r, *this, &A::SetFunction78, &A::GetFunction78);
    case 79: return SetGet32(r, *this, &A::SetFunction79, &A::GetFunction79);
    case 80: return SetGet16(r, *this, &A::SetSplitterStage, &A::GetSplitterStage);
    case 81: return SetGet16(r, *this, &A::SetPonDirection, &A::GetPonDirection);
    case 82: return SetGet16(r, *this, &A::SetFunction82, &A::GetFunction82);
    case 83: return SetGet16(r, *this, &A::SetFunction83, &A::GetFunction83);
    case 84: return SetGet16(r, *this, &A::SetDetailView, &A::GetDetailView);
    // Here the caller supplies the index, so it may lie outside the list; the base accessors check
    // the range.
    case 85: return DispatchListEntry(r, r.Index16(), &A::GetWavelengthListEntry, &A::SetFunction85);
    case 86:
    case 87:
    case 88:
    // The function number carries the index: 86 is entry 0, and 88 gives 88 - 86 = 2.
    case 89: return DispatchListEntry(r, function - 86, &A::GetWavelengthListEntry, &A::SetFunction85);
    case 90: return Run(r, *this, &A::RunFunction90);
    case 91: return Set16(r, *this, &A::RunFunction91);
    case 92: return SetGet16(r, *this, &A::SetCounter, &A::GetCounter);
    case 93: return Get32(r, *this, &A::GetWavelengthListCount);
    case 94: return Run(r, *this, &A::RunFunction94);
    case 95:
        // Kinds replace the set only; the get reads the flag itself.
        if (IsSetOrRun(r)) {
            return SetFunction95Flag(r.GetValue16());
        }
        // The flag is shared, so a get through one container's gram sees what was set through
        // another's.
        r.SetValue16(function95Flag.load() == 1 ? 1 : 0);
        return kGramDone;
    case 96: return SetGet16(r, *this, &A::SetStepRun, &A::GetStepRun);
    case 97: return DispatchListEntry(r, r.Index16(), &A::GetStepPulseWidth, &A::SetStepPulseWidth);
    case 98:
    case 99:
    case 100:
    // Same scheme as the wavelength list with base 98, so 101 is entry 3. The subtraction must
    // follow the case labels if these are ever renumbered.
    case 101: return DispatchListEntry(r, function - 98, &A::GetStepPulseWidth, &A::SetStepPulseWidth);
    case 102: return Run(r, *this, &A::RunFunction102);
    case 103: return Set16(r, *this, &A::RunFunction103);
    case 104: return SetGet16(r, *this, &A::SetCurrentStep, &A::GetCurrentStep);
    case 105: return Get32(r, *this, &A::GetStepCount);
    case 106: return SetGet16(r, *this, &A::SetAllWavelengthsRequest, &A::GetAllWavelengthsRequest);
    case 107: return SetGet16(r, *this, &A::SetBackscatterLevelBase, &A::GetBackscatterLevelBase);
    case 108: return SetGet16(r, *this, &A::SetMaxData, &A::GetMaxData);
    case 109: return Run(r, *this, &A::RunFunction109);
    // The numbers without a row (17 to 19, 29, 30, 50, 56 and those above 109) end here. The
    // result comes from the area's table entry, not from a constant in this switch.
    default: return GetGramAreaInfo(kAreaAcquisition).unknownFunctionResult;
    }
}

// ---- Run-mode tests ----

CMenuBaseGram* CAcquisitionBaseGram::MenuGram() const
{
    const CGram* owner = GetOwner();
    return owner != nullptr ? owner->GetMenuGram() : nullptr;
}

uint16_t CAcquisitionBaseGram::ReadMenuFunction() const
{
    // The fallback 0 equals none of the Menu values defined above (1, 9, 13, 14), but it does not
    // show whether a menu gram exists. Callers for which that matters test MenuGram as well.
    CMenuBaseGram* menu = MenuGram();
    return menu != nullptr ? menu->GetMenuFunction() : 0;
}

// Gives the gram that the owning container holds for this area, which need not be this object. It
// falls back to this object, so the returned reference is valid with no owner too.
CAcquisitionBaseGram& CAcquisitionBaseGram::ContainerGram()
{
    const CGram* owner = GetOwner();
    CAcquisitionBaseGram* gram = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    return gram != nullptr ? *gram : *this;
}

// True while a step run is on and the current step is below the number of filled pulse widths.
// With three widths, step 2 still gives true and step 3 gives false.
bool CAcquisitionBaseGram::HasRemainingSteps()
{
    if (MenuGram() != nullptr && ReadMenuFunction() != kMenuStepped) {
        return false;
    }
    CAcquisitionBaseGram& container = ContainerGram();
    if (container.GetStepRun() == 0) {
        return false;
    }
    // The step comes from this gram, while the run flag and count come from the container's gram.
    // The base count lies between 0 and 4, so narrowing it to 16 bits loses nothing.
    return GetCurrentStep() < static_cast<uint16_t>(container.GetStepCount());
}

// Tells whether the wavelength list is to be worked through. Any one condition is enough: the
// multi setting, a request equal to exactly 1, or the stepped Menu function while no step run is
// on. Without a menu gram the last one cannot hold, since ReadMenuFunction gives 0.
bool CAcquisitionBaseGram::CheckSettingMode()
{
    return GetSetting() == kSettingMulti || GetAllWavelengthsRequest() == 1 ||
           (ReadMenuFunction() == kMenuStepped && GetStepRun() == 0);
}

// The list may have gaps (3, none, 5, 6): the current wavelength is looked for
// in all four entries, and any non-empty entry after it is a further one.
bool CAcquisitionBaseGram::HasNextWavelength()
{
    const uint16_t menuFunction = ReadMenuFunction();
    // Any other Menu function, 9 included, ends the search here. Without a menu gram this test is
    // skipped and the settings alone decide.
    if (MenuGram() != nullptr && menuFunction != kMenuOtdr &&
        menuFunction != kMenuStepped && menuFunction != kMenuFunction14) {
        return false;
    }
    CAcquisitionBaseGram& container = ContainerGram();
    if (!container.CheckSettingMode()) {
        return false;
    }
    // Mode, wavelength and list are all read from the container's gram, so they describe the same
    // measurement even when this object is a different gram.
    const uint16_t wavelength = container.GetWavelength();
    bool current = false;
    for (uint16_t i = 0; i < kAcquisitionListSize; ++i) {
        const uint16_t entry = container.GetWavelengthListEntry(i);
        if (entry == kAcquisitionNoEntry) {
            continue;
        }
        // Tested before the comparison, so the current entry is not taken for its own successor.
        // For 3, none, 5, 6 at wavelength 5, the third entry sets the flag and the 6 returns true;
        // at wavelength 6 the loop runs out and gives false.
        if (current) {
            return true;
        }
        // Cannot clear a flag already set, because the next filled entry returns first. A
        // wavelength missing from the list never sets it, so the answer is false. In a list
        // holding 5 twice, the second 5 counts as a further entry.
        current = entry == wavelength;
    }
    return false;
}

// ---- Operations with bodies of their own ----

int32_t CAcquisitionBaseGram::RestoreFromRomGram(bool) { return kGramDone; }

// Looks the value up for the wavelength selected at the moment of the call, so the same call gives
// another coefficient's value after the wavelength changes.
int32_t CAcquisitionBaseGram::GetBackscatterCoefficient()
{
    return GetBackscatterCoefficientFor(GetWavelength());
}

int32_t CAcquisitionBaseGram::SetBaseBackscatterCoefficientFor(uint16_t wavelength, int32_t value)
{
    // The class name in front bypasses any override, so a derived gram can reach the base version
    // even where its own SetBackscatterCoefficientFor would be called.
    return CAcquisitionBaseGram::SetBackscatterCoefficientFor(wavelength, value);
}

int32_t CAcquisitionBaseGram::SetBackscatterCoefficient(int32_t value)
{
    // Stores under the current wavelength; a caller that changes both must select the wavelength
    // first.
    return SetBackscatterCoefficientFor(GetWavelength(), value);
}

int32_t CAcquisitionBaseGram::GetIndexOfRefraction()
{
    return GetIndexOfRefractionFor(GetWavelength());
}

// Follows the selected wavelength in the same way as the backscatter coefficient, so the
// wavelength has to be set before the index.
int32_t CAcquisitionBaseGram::SetIndexOfRefraction(int32_t value)
{
    return SetIndexOfRefractionFor(GetWavelength(), value);
}

// Gives 0 without an owner or a unit specification, which GetFunction69IfSupported treats as not
// supported.
uint16_t CAcquisitionBaseGram::GetUnitCapability()
{
    const CGram* owner = GetOwner();
    const COtdrUnitSpec* unit = owner != nullptr ? owner->GetOtdrUnitSpec() : nullptr;
    return unit != nullptr ? unit->GetUnitColumn14() : 0;
}

uint16_t CAcquisitionBaseGram::GetFunction69IfSupported()
{
    // Only a capability of exactly 1 lets the stored word through; other non-zero values count as
    // unsupported.
    return GetUnitCapability() == 1 ? GetFunction69() : 0;
}

// The module type rules PON out before anything else, a test that is skipped without an owner.
// Then the pulse width decides: 50 gives 1 and 49 gives 0. The automatic marker 1 gives 1 with
// setting 5, and with any other setting it fails the comparison with 50 and gives 0.
uint16_t CAcquisitionBaseGram::IsPonSelectable()
{
    const CGram* owner = GetOwner();
    if (owner != nullptr &&
        ReadAreaWord(*owner, kAreaCalibrateOTDR, CalibrateOTDRFunction::ModuleType) == kModuleWithoutPon) {
        return 0;
    }
    const uint16_t pulseWidth = GetPulseWidth();
    if (pulseWidth == kPulseWidthAuto && GetSetting() == kSettingStepped) {
        return 1;
    }
    return pulseWidth >= kMinPonPulseWidth ? 1 : 0;
}

// Narrows the chosen PON state to the situations where it applies, and 0 stands for every other
// case. With a suitable module, Menu function 1, setting 3 and a width of 100, the chosen state is
// returned; with setting 0 or 6 the answer is 0.
uint16_t CAcquisitionBaseGram::GetEffectivePonState()
{
    if (IsPonSelectable() != 1 || MenuGram() == nullptr) {
        return 0;
    }
    switch (ReadMenuFunction()) {
    case kMenuOtdr:
    case kMenuFunctionMultiFiber:
    case kMenuStepped:
    case kMenuFunction14: {
        const uint16_t setting = GetSetting();
        return setting >= 1 && setting <= 5 ? GetPonState() : 0;
    }
    // No setting test here, but the selectable test above has already been passed.
    case kMenuFunction9: return GetPonState();
    default: return 0;
    }
}

int32_t CAcquisitionBaseGram::SetFilterState(uint16_t value)
{
    // Any value other than 1 switches the filter off. The change holds for every container, as the
    // switch is not part of the block.
    filterSwitch.store(value == 1 ? 1 : 0);
    return kGramDone;
}

// Goes through the free function that outside readers use, so both see the same 0 or 1.
uint16_t CAcquisitionBaseGram::GetFilterState() { return ReadFilterAdjust(); }

int32_t CAcquisitionBaseGram::SetFilterRefIndex(int32_t value)
{
    filterRefIndex.store(value);
    return kGramDone;
}

int32_t CAcquisitionBaseGram::GetFilterRefIndex() { return filterRefIndex.load(); }

int32_t CAcquisitionBaseGram::SetFilterEpsilon(int32_t value)
{
    filterEpsilon.store(value);
    return kGramDone;
}

// ReadAverageCount returns the stored epsilon, not an average count.
int32_t CAcquisitionBaseGram::GetFilterEpsilon() { return ReadAverageCount(); }

int32_t CAcquisitionBaseGram::SetFilterMedian(int32_t value)
{
    filterMedian.store(value);
    return kGramDone;
}

int32_t CAcquisitionBaseGram::GetFilterMedian() { return ReadMedianCount(); }

int32_t CAcquisitionBaseGram::SetFunction79(int32_t value)
{
    Data().function79 = value;
    return kGramDone;
}

int32_t CAcquisitionBaseGram::GetFunction79() { return Data().function79; }

// An index past the end reads as an empty entry, so callers need only one test for both.
uint16_t CAcquisitionBaseGram::GetWavelengthListEntry(uint16_t index)
{
    return ReadEntry(Data().wavelengthList, index, kAcquisitionNoEntry);
}

int32_t CAcquisitionBaseGram::SetFunction85(uint16_t index, uint16_t value, int32_t)
{
    return StoreAcquisitionListEntry(Data().wavelengthList, index, value);
}

int32_t CAcquisitionBaseGram::GetWavelengthListCount()
{
    // Reads through the getter rather than the array, so a gram that overrides
    // GetWavelengthListEntry gets a count matching its own list.
    return CountEntries(*this, &A::GetWavelengthListEntry);
}

int32_t CAcquisitionBaseGram::SetFunction95Flag(uint16_t value)
{
    function95Flag.store(value == 1 ? 1 : 0);
    return kGramDone;
}

uint16_t CAcquisitionBaseGram::GetStepPulseWidth(uint16_t index)
{
    return ReadEntry(Data().stepPulseWidths, index, kAcquisitionNoEntry);
}

int32_t CAcquisitionBaseGram::SetStepPulseWidth(uint16_t index, uint16_t value, int32_t)
{
    return StoreAcquisitionListEntry(Data().stepPulseWidths, index, value);
}

// The upper bound for HasRemainingSteps: a step is present when its pulse width entry is filled,
// whatever its PON state or average index.
int32_t CAcquisitionBaseGram::GetStepCount()
{
    return CountEntries(*this, &A::GetStepPulseWidth);
}

// Dispatch has no function number for the steps' PON states or average indexes; they are reached
// by direct calls. Outside the list the answer is 0, not the empty marker.
uint16_t CAcquisitionBaseGram::GetStepPonState(uint16_t index)
{
    return ReadEntry(Data().stepPonStates, index, 0);
}

int32_t CAcquisitionBaseGram::SetStepPonState(uint16_t index, uint16_t value, int32_t)
{
    return StoreAcquisitionListEntry(Data().stepPonStates, index, value);
}

uint16_t CAcquisitionBaseGram::GetStepAverageIndex(uint16_t index)
{
    return ReadEntry(Data().stepAverageIndexes, index, 0);
}

int32_t CAcquisitionBaseGram::SetStepAverageIndex(uint16_t index, uint16_t value, int32_t)
{
    return StoreAcquisitionListEntry(Data().stepAverageIndexes, index, value);
}

// ---- Stored words and empty bodies ----

int32_t CAcquisitionBaseGram::StartAveraging() { return kGramDone; }
// The empty operations report kGramDone, so a run request to a gram that does not override them
// succeeds without any effect.
int32_t CAcquisitionBaseGram::StopAveraging() { return kGramDone; }
int32_t CAcquisitionBaseGram::RunFunction3() { return kGramDone; }
int32_t CAcquisitionBaseGram::StartRealtime() { return kGramDone; }
int32_t CAcquisitionBaseGram::StopRealtime() { return kGramDone; }
int32_t CAcquisitionBaseGram::RunFunction6() { return kGramDone; }
int32_t CAcquisitionBaseGram::RunFunction7() { return kGramDone; }
int32_t CAcquisitionBaseGram::StartAutoRange() { return kGramDone; }
int32_t CAcquisitionBaseGram::RunFunction9() { return kGramDone; }
int32_t CAcquisitionBaseGram::RunFunction10(uint16_t) { return kGramDone; }
int32_t CAcquisitionBaseGram::RunFunction11(void*) { return kGramDone; }
int32_t CAcquisitionBaseGram::RunFunction12() { return kGramDone; }
int32_t CAcquisitionBaseGram::RunFunction13(uint16_t) { return kGramDone; }
int32_t CAcquisitionBaseGram::RunFunction14(void*) { return kGramDone; }
// Words backed by the block survive a set followed by a get. The pairs below that return 0 and
// drop the value do not, unless a derived gram overrides them.
uint16_t CAcquisitionBaseGram::GetSetting() { return Data().setting; }
int32_t CAcquisitionBaseGram::SetSetting(uint16_t value) { return Store(Data().setting, value); }
// Kept apart from the setting in use and not reachable by a function number.
uint16_t CAcquisitionBaseGram::GetSavedSetting() { return Data().savedSetting; }
int32_t CAcquisitionBaseGram::SetSavedSetting(uint16_t value) { return Store(Data().savedSetting, value); }
uint16_t CAcquisitionBaseGram::GetCurrentWavelengthGroup() { return Data().wavelengthGroup; }
// Writes the field that GetCurrentWavelengthGroup reads. It is not the setter of function 27,
// which is SetAverageTime.
int32_t CAcquisitionBaseGram::SetValue27(uint16_t value) { return Store(Data().wavelengthGroup, value); }
// With this default the coefficient and refraction operations work on wavelength 0, and
// HasNextWavelength looks for 0 in the list.
uint16_t CAcquisitionBaseGram::GetWavelength() { return 0; }
int32_t CAcquisitionBaseGram::SetWavelength(uint16_t) { return kGramDone; }
uint16_t CAcquisitionBaseGram::GetDistanceRange() { return 0; }
int32_t CAcquisitionBaseGram::SetDistanceRange(uint16_t) { return kGramDone; }
// A width of 0 is neither the automatic marker nor at least 50, so PON is not selectable on a gram
// that keeps this default.
uint16_t CAcquisitionBaseGram::GetPulseWidth() { return 0; }
int32_t CAcquisitionBaseGram::SetPulseWidth(uint16_t) { return kGramDone; }
uint16_t CAcquisitionBaseGram::GetAttenuation() { return 0; }
int32_t CAcquisitionBaseGram::SetAttenuation(uint16_t) { return kGramDone; }
uint16_t CAcquisitionBaseGram::GetFunction23() { return 0; }
int32_t CAcquisitionBaseGram::SetFunction23(uint16_t) { return kGramDone; }
uint16_t CAcquisitionBaseGram::GetAverageMode() { return 0; }
int32_t CAcquisitionBaseGram::SetAverageMode(uint16_t) { return kGramDone; }
uint16_t CAcquisitionBaseGram::GetAverageType() { return 0; }
int32_t CAcquisitionBaseGram::SetAverageType(uint16_t) { return kGramDone; }
uint16_t CAcquisitionBaseGram::GetAverageIndex() { return 0; }
int32_t CAcquisitionBaseGram::SetAverageIndex(uint16_t) { return kGramDone; }
uint16_t CAcquisitionBaseGram::GetAverageTime() { return 0; }
int32_t CAcquisitionBaseGram::SetAverageTime(uint16_t) { return kGramDone; }
uint16_t CAcquisitionBaseGram::GetSamplingInterval() { return 0; }
int32_t CAcquisitionBaseGram::SetSamplingInterval(uint16_t) { return kGramDone; }
int32_t CAcquisitionBaseGram::GetFunction31() { return 0; }
int32_t CAcquisitionBaseGram::SetFunction31(int32_t) { return kGramDone; }
int32_t CAcquisitionBaseGram::GetOffset() { return 0; }
int32_t CAcquisitionBaseGram::SetOffset(int32_t) { return kGramDone; }
uint16_t CAcquisitionBaseGram::GetAutoEventSearch() { return 0; }
int32_t CAcquisitionBaseGram::SetAutoEventSearch(uint16_t) { return kGramDone; }
uint16_t CAcquisitionBaseGram::GetAutoDataSave() { return Data().autoDataSave; }
int32_t CAcquisitionBaseGram::SetAutoDataSave(uint16_t value) { return Store(Data().autoDataSave, value); }
uint16_t CAcquisitionBaseGram::GetSaveFolderMode() { return Data().saveFolderMode; }
int32_t CAcquisitionBaseGram::SetSaveFolderMode(uint16_t value) { return Store(Data().saveFolderMode, value); }
int32_t CAcquisitionBaseGram::GetBackscatterCoefficientFor(uint16_t) { return 0; }
int32_t CAcquisitionBaseGram::SetBackscatterCoefficientFor(uint16_t, int32_t) { return kGramDone; }
int32_t CAcquisitionBaseGram::GetListBackscatterCoefficient0() { return 0; }
int32_t CAcquisitionBaseGram::SetListBackscatterCoefficient0(int32_t) { return kGramDone; }
int32_t CAcquisitionBaseGram::GetListBackscatterCoefficient1() { return 0; }
int32_t CAcquisitionBaseGram::SetListBackscatterCoefficient1(int32_t) { return kGramDone; }
int32_t CAcquisitionBaseGram::GetListBackscatterCoefficient2() { return 0; }
int32_t CAcquisitionBaseGram::SetListBackscatterCoefficient2(int32_t) { return kGramDone; }
int32_t CAcquisitionBaseGram::GetListBackscatterCoefficient3() { return 0; }
int32_t CAcquisitionBaseGram::SetListBackscatterCoefficient3(int32_t) { return kGramDone; }
int32_t CAcquisitionBaseGram::GetIndexOfRefractionFor(uint16_t) { return 0; }
int32_t CAcquisitionBaseGram::SetIndexOfRefractionFor(uint16_t, int32_t) { return kGramDone; }
int32_t CAcquisitionBaseGram::GetListIndexOfRefraction0() { return 0; }
int32_t CAcquisitionBaseGram::SetListIndexOfRefraction0(int32_t) { return kGramDone; }
int32_t CAcquisitionBaseGram::GetListIndexOfRefraction1() { return 0; }
int32_t CAcquisitionBaseGram::SetListIndexOfRefraction1(int32_t) { return kGramDone; }
int32_t CAcquisitionBaseGram::GetListIndexOfRefraction2() { return 0; }
int32_t CAcquisitionBaseGram::SetListIndexOfRefraction2(int32_t) { return kGramDone; }
int32_t CAcquisitionBaseGram::GetListIndexOfRefraction3() { return 0; }
int32_t CAcquisitionBaseGram::SetListIndexOfRefraction3(int32_t) { return kGramDone; }
uint16_t CAcquisitionBaseGram::GetFunction45() { return 0; }
int32_t CAcquisitionBaseGram::SetFunction45(uint16_t) { return kGramDone; }
uint16_t CAcquisitionBaseGram::GetPlugCheck() { return 0; }
int32_t CAcquisitionBaseGram::SetPlugCheck(uint16_t) { return kGramDone; }
uint16_t CAcquisitionBaseGram::GetFunction47() { return 0; }
int32_t CAcquisitionBaseGram::SetFunction47(uint16_t) { return kGramDone; }
int32_t CAcquisitionBaseGram::ApplyFunction48(uint16_t) { return kGramDone; }
int32_t CAcquisitionBaseGram::GetAverageCount() { return 0; }
int32_t CAcquisitionBaseGram::GetCurrentTraceWavelength() { return 0; }
int32_t CAcquisitionBaseGram::GetAutoDistanceRange() { return 0; }
int32_t CAcquisitionBaseGram::GetAutoPulseWidth() { return 0; }
int32_t CAcquisitionBaseGram::GetAutoAttenuation() { return 0; }
int32_t CAcquisitionBaseGram::GetSamplingIntervalValue() { return 0; }
int32_t CAcquisitionBaseGram::RunFunction57(void*) { return kGramDone; }
int32_t CAcquisitionBaseGram::RunFunction58(void*) { return kGramDone; }
int32_t CAcquisitionBaseGram::RunFunction59(void*) { return kGramDone; }
int32_t CAcquisitionBaseGram::RunFunction60() { return kGramDone; }
int32_t CAcquisitionBaseGram::RunFunction61() { return kGramDone; }
int32_t CAcquisitionBaseGram::RunFunction62(void*) { return kGramDone; }
uint16_t CAcquisitionBaseGram::GetNotification() { return Data().notification; }
int32_t CAcquisitionBaseGram::SetNotification(uint16_t value) { return Store(Data().notification, value); }
uint16_t CAcquisitionBaseGram::GetNotificationMessage() { return Data().notificationMessage; }
int32_t CAcquisitionBaseGram::SetNotificationMessage(uint16_t value) { return Store(Data().notificationMessage, value); }
uint16_t CAcquisitionBaseGram::GetNotificationAlarm() { return Data().notificationAlarm; }
int32_t CAcquisitionBaseGram::SetNotificationAlarm(uint16_t value) { return Store(Data().notificationAlarm, value); }
uint16_t CAcquisitionBaseGram::GetConfirmationMode() { return Data().confirmationMode; }
int32_t CAcquisitionBaseGram::SetConfirmationMode(uint16_t value) { return Store(Data().confirmationMode, value); }
uint16_t CAcquisitionBaseGram::GetFunction68() { return 0; }
int32_t CAcquisitionBaseGram::SetFunction68(uint16_t) { return kGramDone; }
int32_t CAcquisitionBaseGram::RunFunction94() { return kGramDone; }
uint16_t CAcquisitionBaseGram::GetFunction69() { return Data().function69; }
int32_t CAcquisitionBaseGram::SetFunction69(uint16_t value) { return Store(Data().function69, value); }
// With this default GetEffectivePonState gives 0 in every case, even where PON is selectable.
uint16_t CAcquisitionBaseGram::GetPonState() { return 0; }
int32_t CAcquisitionBaseGram::SetPonState(uint16_t) { return kGramDone; }
uint16_t CAcquisitionBaseGram::GetFunction77() { return Data().function77; }
int32_t CAcquisitionBaseGram::SetFunction77(uint16_t value) { return Store(Data().function77, value); }
int32_t CAcquisitionBaseGram::SetFunction78(uint16_t value) { return Store(Data().function78, value); }
uint16_t CAcquisitionBaseGram::GetFunction78() { return Data().function78; }
// Chooses how GetEffectiveCount combines functions 82 and 83; the value is stored unchecked.
int32_t CAcquisitionBaseGram::SetSplitterStage(uint16_t value) { return Store(Data().splitterStage, value); }
uint16_t CAcquisitionBaseGram::GetSplitterStage() { return Data().splitterStage; }
int32_t CAcquisitionBaseGram::SetPonDirection(uint16_t value) { return Store(Data().ponDirection, value); }
uint16_t CAcquisitionBaseGram::GetPonDirection() { return Data().ponDirection; }
int32_t CAcquisitionBaseGram::SetFunction82(uint16_t value) { return Store(Data().function82, value); }
uint16_t CAcquisitionBaseGram::GetFunction82() { return Data().function82; }
int32_t CAcquisitionBaseGram::SetFunction83(uint16_t value) { return Store(Data().function83, value); }
uint16_t CAcquisitionBaseGram::GetFunction83() { return Data().function83; }

// Stage 0 gives 0, stage 1 gives function 82 alone, and every higher stage gives the product. With
// 4 and 8 stored, stage 1 yields 4 and stage 2 yields 32; stage 3 also yields 32, as no further
// factor exists.
int32_t CAcquisitionBaseGram::GetEffectiveCount()
{
    switch (GetSplitterStage()) {
    case 0: return 0;
    case 1: return GetFunction82();
    default: return static_cast<int32_t>(GetFunction82()) * GetFunction83();
    }
}

int32_t CAcquisitionBaseGram::SetDetailView(uint16_t value) { return Store(Data().detailView, value); }
uint16_t CAcquisitionBaseGram::GetDetailView() { return Data().detailView; }
int32_t CAcquisitionBaseGram::RunFunction90() { return kGramDone; }
int32_t CAcquisitionBaseGram::RunFunction91(uint16_t) { return kGramDone; }
uint16_t CAcquisitionBaseGram::GetCounter() { return Data().counter; }
int32_t CAcquisitionBaseGram::SetCounter(uint16_t value) { return Store(Data().counter, value); }
// Stored as given, but CheckSettingMode reacts only to the value 1.
uint16_t CAcquisitionBaseGram::GetAllWavelengthsRequest() { return Data().allWavelengthsRequest; }
int32_t CAcquisitionBaseGram::SetAllWavelengthsRequest(uint16_t value) { return Store(Data().allWavelengthsRequest, value); }
// Works in two directions: a non-zero value is needed for HasRemainingSteps, while 0 under the
// stepped Menu function makes CheckSettingMode accept the wavelength list.
uint16_t CAcquisitionBaseGram::GetStepRun() { return Data().stepRun; }
int32_t CAcquisitionBaseGram::SetStepRun(uint16_t value) { return Store(Data().stepRun, value); }
int32_t CAcquisitionBaseGram::RunFunction102() { return kGramDone; }
int32_t CAcquisitionBaseGram::RunFunction103(uint16_t) { return kGramDone; }
// Not limited to the number of steps. Storing a value equal to the step count is what makes
// HasRemainingSteps turn false.
int32_t CAcquisitionBaseGram::SetCurrentStep(uint16_t value) { return Store(Data().currentStep, value); }
uint16_t CAcquisitionBaseGram::GetCurrentStep() { return Data().currentStep; }
int32_t CAcquisitionBaseGram::SetBackscatterLevelBase(uint16_t value) { return Store(Data().backscatterLevelBase, value); }
uint16_t CAcquisitionBaseGram::GetBackscatterLevelBase() { return Data().backscatterLevelBase; }
int32_t CAcquisitionBaseGram::SetMaxData(uint16_t) { return kGramDone; }
uint16_t CAcquisitionBaseGram::GetMaxData() { return 0; }
int32_t CAcquisitionBaseGram::RunFunction109() { return kGramDone; }

// These three readers need no gram or container, so the filter code can call them from its own
// thread; the atomics make each load whole.
uint8_t ReadFilterAdjust() { return filterSwitch.load() == 1 ? 1 : 0; }

// Gives -1 until SetFilterEpsilon has been called.
int32_t ReadAverageCount() { return filterEpsilon.load(); }

// Gives -1 until SetFilterMedian has been called, so a caller must be ready for a negative number.
int32_t ReadMedianCount() { return filterMedian.load(); }
