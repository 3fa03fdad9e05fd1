/*
 * Lets the menu container's acquisition and display grams answer from the master copy instead of
 * from their own settings. A forwarded operation calls Master(), which yields a gram to ask and,
 * when that gram is the master's, a guard held while it is asked. Without an announced master, or
 * when the master has no gram for the area, the menu gram itself comes back and its base class
 * operation answers. Nothing is cached here, so a later call sees what the master holds by then.
 * The factories must be registered before the menu container is built, and the master announced
 * before its values can be seen.
 */
#include "params/MenuReaderGrams.h"

#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/MasterGram.h"

// Run this before the menu container is constructed, because its slots are filled from the
// registry at that moment. A registration simply overwrites the slot, so calling
// RegisterGramForEveryKind later for either area would put its own gram in place of these readers.
void RegisterMenuReaderGrams()
{
    RegisterGramKind(kAreaAcquisition, GramKind::Menu, &MakeGram<CAcquisitionMenuGram>);
    RegisterGramKind(kAreaDisplay, GramKind::Menu, &MakeGram<CDisplayMenuGram>);
}

namespace {

// The master copy's gram of the area under the master copy's guard; the
// caller itself, without a lock, when there is no master copy or gram.
template <typename Base>
MasterGramRead<Base> ReadMaster(Base& self, Base* (CGram::*get)() const)
{
    // Loaded once into a local, so the null test and the calls below work on the same pointer even
    // if another thread announces or withdraws a master in between.
    CGram* master = GetMasterGram();
    if (master == nullptr) {
        // The empty guard locks nothing, and the reference names the caller. Callers recognise
        // this case by comparing the gram's address with their own.
        return {{}, self};
    }
    // The member pointer selects the area, which lets one template serve both menu grams. The
    // lookup comes before the guard is taken, so a master without this gram is never locked.
    Base* gram = (master->*get)();
    if (gram == nullptr) {
        return {{}, self};
    }
    // The guard moves out with the result, so the lock outlasts this function and ends with the
    // caller's local. Braced initialisers run from left to right: the lock is taken first, then
    // the reference is bound.
    return {master->LockGuard(), *gram};
}

} // namespace

MasterGramRead<CAcquisitionBaseGram> CAcquisitionMenuGram::Master()
{
    // The base type has to be written out. Deduction would find CAcquisitionMenuGram from *this
    // but the base gram from the getter, and the call would not compile.
    return ReadMaster<CAcquisitionBaseGram>(*this, &CGram::GetAcquisitionGram);
}

MasterGramRead<CDisplayBaseGram> CDisplayMenuGram::Master()
{
    // The guard belongs to the whole master container, not to one area, so a display read also
    // waits while another thread dispatches an acquisition function there.
    return ReadMaster<CDisplayBaseGram>(*this, &CGram::GetDisplayGram);
}

// A call on the menu gram itself (no master copy) must reach the base
// operation, not this override again.

int32_t CAcquisitionMenuGram::RunFunction11(void* result)
{
    // This local keeps the guard until the function ends. The return value is computed before
    // locals are destroyed, so the operation below runs completely under the lock.
    const auto master = Master();
    // The class-qualified call switches virtual dispatch off. A plain RunFunction11(result) in
    // that branch would come back to this override, find itself again and recurse without end. The
    // other branch is an ordinary call on the master's gram, so an override of its kind is
    // honoured.
    return &master.gram == this ? CAcquisitionBaseGram::RunFunction11(result) : master.gram.RunFunction11(result);
}

// The result pointer is passed on as received, without a null test, and the number returned is
// whatever the chosen operation gave.
int32_t CAcquisitionMenuGram::RunFunction14(void* result)
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::RunFunction14(result) : master.gram.RunFunction14(result);
}

int32_t CAcquisitionMenuGram::RunFunction57(void* result)
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::RunFunction57(result) : master.gram.RunFunction57(result);
}

int32_t CAcquisitionMenuGram::RunFunction58(void* result)
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::RunFunction58(result) : master.gram.RunFunction58(result);
}

int32_t CAcquisitionMenuGram::RunFunction59(void* result)
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::RunFunction59(result) : master.gram.RunFunction59(result);
}

int32_t CAcquisitionMenuGram::RunFunction62(void* result)
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::RunFunction62(result) : master.gram.RunFunction62(result);
}

// The value is fetched afresh on each call. If another task changes the setting in the master
// between two calls, the second call returns the new value without any copy into the menu
// container.
uint16_t CAcquisitionMenuGram::GetSetting()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetSetting() : master.gram.GetSetting();
}

uint16_t CAcquisitionMenuGram::GetCurrentWavelengthGroup()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetCurrentWavelengthGroup() : master.gram.GetCurrentWavelengthGroup();
}

uint16_t CAcquisitionMenuGram::GetWavelength()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetWavelength() : master.gram.GetWavelength();
}

// Each getter locks and unlocks for itself. Reading this and then GetPulseWidth can therefore
// combine a range from before a change with a pulse width from after it, unless the caller already
// holds the master's guard across both calls.
uint16_t CAcquisitionMenuGram::GetDistanceRange()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetDistanceRange() : master.gram.GetDistanceRange();
}

// The calling thread can block here for as long as another thread's dispatch on the master lasts.
uint16_t CAcquisitionMenuGram::GetPulseWidth()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetPulseWidth() : master.gram.GetPulseWidth();
}

uint16_t CAcquisitionMenuGram::GetAttenuation()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetAttenuation() : master.gram.GetAttenuation();
}

uint16_t CAcquisitionMenuGram::GetFunction23()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetFunction23() : master.gram.GetFunction23();
}

// A thread that already holds the master's guard may call this: the mutex behind it is recursive,
// so the second lock succeeds at once and is released first.
uint16_t CAcquisitionMenuGram::GetAverageMode()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetAverageMode() : master.gram.GetAverageMode();
}

uint16_t CAcquisitionMenuGram::GetAverageType()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetAverageType() : master.gram.GetAverageType();
}

uint16_t CAcquisitionMenuGram::GetAverageIndex()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetAverageIndex() : master.gram.GetAverageIndex();
}

uint16_t CAcquisitionMenuGram::GetAverageTime()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetAverageTime() : master.gram.GetAverageTime();
}

uint16_t CAcquisitionMenuGram::GetSamplingInterval()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetSamplingInterval() : master.gram.GetSamplingInterval();
}

int32_t CAcquisitionMenuGram::GetFunction31()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetFunction31() : master.gram.GetFunction31();
}

// Signed, so a negative value survives a 32-bit get row: -5 is written into the request as
// 0xFFFFFFFB and reads back as -5 when taken as int32_t.
int32_t CAcquisitionMenuGram::GetOffset()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetOffset() : master.gram.GetOffset();
}

uint16_t CAcquisitionMenuGram::GetAutoEventSearch()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetAutoEventSearch() : master.gram.GetAutoEventSearch();
}

uint16_t CAcquisitionMenuGram::GetAutoDataSave()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetAutoDataSave() : master.gram.GetAutoDataSave();
}

uint16_t CAcquisitionMenuGram::GetSaveFolderMode()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetSaveFolderMode() : master.gram.GetSaveFolderMode();
}

// GetBackscatterCoefficientFor also answers through this method, so a change here alters both.
int32_t CAcquisitionMenuGram::GetBackscatterCoefficient()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetBackscatterCoefficient() : master.gram.GetBackscatterCoefficient();
}

// The list entries have one operation each instead of an index, so reading all three takes the
// guard three times.
int32_t CAcquisitionMenuGram::GetListBackscatterCoefficient0()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetListBackscatterCoefficient0() : master.gram.GetListBackscatterCoefficient0();
}

int32_t CAcquisitionMenuGram::GetListBackscatterCoefficient1()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetListBackscatterCoefficient1() : master.gram.GetListBackscatterCoefficient1();
}

int32_t CAcquisitionMenuGram::GetListBackscatterCoefficient2()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetListBackscatterCoefficient2() : master.gram.GetListBackscatterCoefficient2();
}

int32_t CAcquisitionMenuGram::GetIndexOfRefraction()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetIndexOfRefraction() : master.gram.GetIndexOfRefraction();
}

int32_t CAcquisitionMenuGram::GetListIndexOfRefraction0()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetListIndexOfRefraction0() : master.gram.GetListIndexOfRefraction0();
}

int32_t CAcquisitionMenuGram::GetListIndexOfRefraction1()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetListIndexOfRefraction1() : master.gram.GetListIndexOfRefraction1();
}

int32_t CAcquisitionMenuGram::GetListIndexOfRefraction2()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetListIndexOfRefraction2() : master.gram.GetListIndexOfRefraction2();
}

uint16_t CAcquisitionMenuGram::GetFunction45()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetFunction45() : master.gram.GetFunction45();
}

uint16_t CAcquisitionMenuGram::GetPlugCheck()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetPlugCheck() : master.gram.GetPlugCheck();
}

uint16_t CAcquisitionMenuGram::GetFunction47()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetFunction47() : master.gram.GetFunction47();
}

int32_t CAcquisitionMenuGram::GetAverageCount()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetAverageCount() : master.gram.GetAverageCount();
}

// Not interchangeable with GetWavelength: that is a separate operation with a 16-bit result, while
// this one returns 32 bits.
int32_t CAcquisitionMenuGram::GetCurrentTraceWavelength()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetCurrentTraceWavelength() : master.gram.GetCurrentTraceWavelength();
}

int32_t CAcquisitionMenuGram::GetAutoDistanceRange()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetAutoDistanceRange() : master.gram.GetAutoDistanceRange();
}

int32_t CAcquisitionMenuGram::GetAutoPulseWidth()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetAutoPulseWidth() : master.gram.GetAutoPulseWidth();
}

int32_t CAcquisitionMenuGram::GetAutoAttenuation()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetAutoAttenuation() : master.gram.GetAutoAttenuation();
}

// Separate from GetSamplingInterval, which returns 16 bits and asks a different operation of the
// gram.
int32_t CAcquisitionMenuGram::GetSamplingIntervalValue()
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetSamplingIntervalValue() : master.gram.GetSamplingIntervalValue();
}

// The wavelength goes unchecked to whichever gram answers, so handling of an unknown one is left
// to that gram.
int32_t CAcquisitionMenuGram::GetIndexOfRefractionFor(uint16_t wavelength)
{
    const auto master = Master();
    return &master.gram == this ? CAcquisitionBaseGram::GetIndexOfRefractionFor(wavelength) : master.gram.GetIndexOfRefractionFor(wavelength);
}

int32_t CAcquisitionMenuGram::GetBackscatterCoefficientFor(uint16_t)
{
    // The wavelength has no influence: arguments 0 and 1 give the same coefficient. No guard is
    // taken here because the called getter finds the master and locks it by itself.
    return GetBackscatterCoefficient();
}

uint16_t CDisplayMenuGram::GetFunction4()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetFunction4() : master.gram.GetFunction4();
}

uint16_t CDisplayMenuGram::GetFunction6()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetFunction6() : master.gram.GetFunction6();
}

uint16_t CDisplayMenuGram::GetFunction8()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetFunction8() : master.gram.GetFunction8();
}

// The fallback is decided per area and per call. A master that had an acquisition gram but no
// display gram would still serve the acquisition getters, while this one would answer from the
// menu container's own display settings.
uint16_t CDisplayMenuGram::GetCursorType()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetCursorType() : master.gram.GetCursorType();
}

uint16_t CDisplayMenuGram::GetFunction10()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetFunction10() : master.gram.GetFunction10();
}

int32_t CDisplayMenuGram::GetDistanceLeft()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetDistanceLeft() : master.gram.GetDistanceLeft();
}

// Distinct from GetFunction26 further down, which is another operation with a 16-bit result.
int32_t CDisplayMenuGram::GetValue26()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetValue26() : master.gram.GetValue26();
}

int32_t CDisplayMenuGram::GetFunction16()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetFunction16() : master.gram.GetFunction16();
}

int32_t CDisplayMenuGram::GetDivideDistance()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetDivideDistance() : master.gram.GetDivideDistance();
}

int32_t CDisplayMenuGram::GetDecibelUpper()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetDecibelUpper() : master.gram.GetDecibelUpper();
}

// The width follows the base operation, since an override must keep its return type. Both branches
// then have the same type and no value is converted on the way.
uint16_t CDisplayMenuGram::GetDivideDecibel()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetDivideDecibel() : master.gram.GetDivideDecibel();
}

uint16_t CDisplayMenuGram::GetDigitDistance()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetDigitDistance() : master.gram.GetDigitDistance();
}

uint16_t CDisplayMenuGram::GetDigitDecibel()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetDigitDecibel() : master.gram.GetDigitDecibel();
}

// Both branches must name the same operation. Swapping in GetFunction23 in one of them would still
// compile, as the signatures agree, and the answer would then depend on whether a master is
// announced.
uint16_t CDisplayMenuGram::GetFunction22()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetFunction22() : master.gram.GetFunction22();
}

uint16_t CDisplayMenuGram::GetFunction23()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetFunction23() : master.gram.GetFunction23();
}

uint16_t CDisplayMenuGram::GetAline()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetAline() : master.gram.GetAline();
}

uint16_t CDisplayMenuGram::GetSecondCursor()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetSecondCursor() : master.gram.GetSecondCursor();
}

uint16_t CDisplayMenuGram::GetFunction26()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetFunction26() : master.gram.GetFunction26();
}

uint16_t CDisplayMenuGram::GetOverviewDisplay()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetOverviewDisplay() : master.gram.GetOverviewDisplay();
}

uint16_t CDisplayMenuGram::GetFunction29()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetFunction29() : master.gram.GetFunction29();
}

uint16_t CDisplayMenuGram::GetMarkerInformation()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetMarkerInformation() : master.gram.GetMarkerInformation();
}

uint16_t CDisplayMenuGram::GetFunction31()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetFunction31() : master.gram.GetFunction31();
}

uint16_t CDisplayMenuGram::GetColor()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetColor() : master.gram.GetColor();
}

uint16_t CDisplayMenuGram::GetCursorDecibelValue()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetCursorDecibelValue() : master.gram.GetCursorDecibelValue();
}

uint16_t CDisplayMenuGram::GetEventAutoZoom()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetEventAutoZoom() : master.gram.GetEventAutoZoom();
}

uint16_t CDisplayMenuGram::GetFunction38()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetFunction38() : master.gram.GetFunction38();
}

uint16_t CDisplayMenuGram::GetFunction39()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetFunction39() : master.gram.GetFunction39();
}

uint16_t CDisplayMenuGram::GetFunction40()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetFunction40() : master.gram.GetFunction40();
}

uint16_t CDisplayMenuGram::GetFunction41()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetFunction41() : master.gram.GetFunction41();
}

uint16_t CDisplayMenuGram::GetScale()
{
    const auto master = Master();
    return &master.gram == this ? CDisplayBaseGram::GetScale() : master.gram.GetScale();
}

void CDisplayMenuGram::QueryFunction33(void* result)
{
    const auto master = Master();
    // Both branches are void expressions, which a void function may return, so this query keeps
    // the same form as the getters. The caller's pointer is used while the guard is still held.
    return &master.gram == this ? CDisplayBaseGram::QueryFunction33(result) : master.gram.QueryFunction33(result);
}
