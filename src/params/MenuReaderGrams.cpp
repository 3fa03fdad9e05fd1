#include "params/MenuReaderGrams.h"

#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/MasterGram.h"

void RegisterMenuReaderGrams()
{
    RegisterGramKind(kAreaAcquisition, GramKind::Menu, &MakeGram<CAcquisitionMenuGram>);
    RegisterGramKind(kAreaDisplay, GramKind::Menu, &MakeGram<CDisplayMenuGram>);
}

CAcquisitionBaseGram& CAcquisitionMenuGram::Master()
{
    CGram* master = GetMasterGram();
    CAcquisitionBaseGram* gram = master != nullptr ? master->GetAcquisitionGram() : nullptr;
    return gram != nullptr ? *gram : *this;
}

CDisplayBaseGram& CDisplayMenuGram::Master()
{
    CGram* master = GetMasterGram();
    CDisplayBaseGram* gram = master != nullptr ? master->GetDisplayGram() : nullptr;
    return gram != nullptr ? *gram : *this;
}

// A call on the menu gram itself (no master copy) must reach the base
// operation, not this override again.

int32_t CAcquisitionMenuGram::RunFunction11(void* result)
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::RunFunction11(result) : master.RunFunction11(result);
}

int32_t CAcquisitionMenuGram::RunFunction14(void* result)
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::RunFunction14(result) : master.RunFunction14(result);
}

int32_t CAcquisitionMenuGram::RunFunction57(void* result)
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::RunFunction57(result) : master.RunFunction57(result);
}

int32_t CAcquisitionMenuGram::RunFunction58(void* result)
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::RunFunction58(result) : master.RunFunction58(result);
}

int32_t CAcquisitionMenuGram::RunFunction59(void* result)
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::RunFunction59(result) : master.RunFunction59(result);
}

int32_t CAcquisitionMenuGram::RunFunction62(void* result)
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::RunFunction62(result) : master.RunFunction62(result);
}

uint16_t CAcquisitionMenuGram::GetSetting()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetSetting() : master.GetSetting();
}

uint16_t CAcquisitionMenuGram::GetCurrentWavelengthGroup()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetCurrentWavelengthGroup() : master.GetCurrentWavelengthGroup();
}

uint16_t CAcquisitionMenuGram::GetWavelength()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetWavelength() : master.GetWavelength();
}

uint16_t CAcquisitionMenuGram::GetDistanceRange()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetDistanceRange() : master.GetDistanceRange();
}

uint16_t CAcquisitionMenuGram::GetPulseWidth()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetPulseWidth() : master.GetPulseWidth();
}

uint16_t CAcquisitionMenuGram::GetAttenuation()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetAttenuation() : master.GetAttenuation();
}

uint16_t CAcquisitionMenuGram::GetFunction23()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetFunction23() : master.GetFunction23();
}

uint16_t CAcquisitionMenuGram::GetAverageMode()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetAverageMode() : master.GetAverageMode();
}

uint16_t CAcquisitionMenuGram::GetAverageType()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetAverageType() : master.GetAverageType();
}

uint16_t CAcquisitionMenuGram::GetAverageIndex()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetAverageIndex() : master.GetAverageIndex();
}

uint16_t CAcquisitionMenuGram::GetAverageTime()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetAverageTime() : master.GetAverageTime();
}

uint16_t CAcquisitionMenuGram::GetSamplingInterval()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetSamplingInterval() : master.GetSamplingInterval();
}

int32_t CAcquisitionMenuGram::GetFunction31()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetFunction31() : master.GetFunction31();
}

int32_t CAcquisitionMenuGram::GetOffset()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetOffset() : master.GetOffset();
}

uint16_t CAcquisitionMenuGram::GetAutoEventSearch()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetAutoEventSearch() : master.GetAutoEventSearch();
}

uint16_t CAcquisitionMenuGram::GetAutoDataSave()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetAutoDataSave() : master.GetAutoDataSave();
}

uint16_t CAcquisitionMenuGram::GetSaveFolderMode()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetSaveFolderMode() : master.GetSaveFolderMode();
}

int32_t CAcquisitionMenuGram::GetBackscatterCoefficient()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetBackscatterCoefficient() : master.GetBackscatterCoefficient();
}

int32_t CAcquisitionMenuGram::GetListBackscatterCoefficient0()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetListBackscatterCoefficient0() : master.GetListBackscatterCoefficient0();
}

int32_t CAcquisitionMenuGram::GetListBackscatterCoefficient1()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetListBackscatterCoefficient1() : master.GetListBackscatterCoefficient1();
}

int32_t CAcquisitionMenuGram::GetListBackscatterCoefficient2()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetListBackscatterCoefficient2() : master.GetListBackscatterCoefficient2();
}

int32_t CAcquisitionMenuGram::GetIndexOfRefraction()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetIndexOfRefraction() : master.GetIndexOfRefraction();
}

int32_t CAcquisitionMenuGram::GetListIndexOfRefraction0()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetListIndexOfRefraction0() : master.GetListIndexOfRefraction0();
}

int32_t CAcquisitionMenuGram::GetListIndexOfRefraction1()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetListIndexOfRefraction1() : master.GetListIndexOfRefraction1();
}

int32_t CAcquisitionMenuGram::GetListIndexOfRefraction2()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetListIndexOfRefraction2() : master.GetListIndexOfRefraction2();
}

uint16_t CAcquisitionMenuGram::GetFunction45()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetFunction45() : master.GetFunction45();
}

uint16_t CAcquisitionMenuGram::GetPlugCheck()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetPlugCheck() : master.GetPlugCheck();
}

uint16_t CAcquisitionMenuGram::GetFunction47()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetFunction47() : master.GetFunction47();
}

int32_t CAcquisitionMenuGram::GetAverageCount()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetAverageCount() : master.GetAverageCount();
}

int32_t CAcquisitionMenuGram::GetCurrentTraceWavelength()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetCurrentTraceWavelength() : master.GetCurrentTraceWavelength();
}

int32_t CAcquisitionMenuGram::GetAutoDistanceRange()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetAutoDistanceRange() : master.GetAutoDistanceRange();
}

int32_t CAcquisitionMenuGram::GetAutoPulseWidth()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetAutoPulseWidth() : master.GetAutoPulseWidth();
}

int32_t CAcquisitionMenuGram::GetAutoAttenuation()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetAutoAttenuation() : master.GetAutoAttenuation();
}

int32_t CAcquisitionMenuGram::GetSamplingIntervalValue()
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetSamplingIntervalValue() : master.GetSamplingIntervalValue();
}

int32_t CAcquisitionMenuGram::GetIndexOfRefractionFor(uint16_t wavelength)
{
    CAcquisitionBaseGram& master = Master();
    return &master == this ? CAcquisitionBaseGram::GetIndexOfRefractionFor(wavelength) : master.GetIndexOfRefractionFor(wavelength);
}

int32_t CAcquisitionMenuGram::GetBackscatterCoefficientFor(uint16_t)
{
    return GetBackscatterCoefficient();
}

uint16_t CDisplayMenuGram::GetFunction4()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetFunction4() : master.GetFunction4();
}

uint16_t CDisplayMenuGram::GetFunction6()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetFunction6() : master.GetFunction6();
}

uint16_t CDisplayMenuGram::GetFunction8()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetFunction8() : master.GetFunction8();
}

uint16_t CDisplayMenuGram::GetCursorType()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetCursorType() : master.GetCursorType();
}

uint16_t CDisplayMenuGram::GetFunction10()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetFunction10() : master.GetFunction10();
}

int32_t CDisplayMenuGram::GetDistanceLeft()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetDistanceLeft() : master.GetDistanceLeft();
}

int32_t CDisplayMenuGram::GetValue26()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetValue26() : master.GetValue26();
}

int32_t CDisplayMenuGram::GetFunction16()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetFunction16() : master.GetFunction16();
}

int32_t CDisplayMenuGram::GetDivideDistance()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetDivideDistance() : master.GetDivideDistance();
}

int32_t CDisplayMenuGram::GetDecibelUpper()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetDecibelUpper() : master.GetDecibelUpper();
}

uint16_t CDisplayMenuGram::GetDivideDecibel()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetDivideDecibel() : master.GetDivideDecibel();
}

uint16_t CDisplayMenuGram::GetDigitDistance()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetDigitDistance() : master.GetDigitDistance();
}

uint16_t CDisplayMenuGram::GetDigitDecibel()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetDigitDecibel() : master.GetDigitDecibel();
}

uint16_t CDisplayMenuGram::GetFunction22()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetFunction22() : master.GetFunction22();
}

uint16_t CDisplayMenuGram::GetFunction23()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetFunction23() : master.GetFunction23();
}

uint16_t CDisplayMenuGram::GetAline()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetAline() : master.GetAline();
}

uint16_t CDisplayMenuGram::GetSecondCursor()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetSecondCursor() : master.GetSecondCursor();
}

uint16_t CDisplayMenuGram::GetFunction26()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetFunction26() : master.GetFunction26();
}

uint16_t CDisplayMenuGram::GetOverviewDisplay()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetOverviewDisplay() : master.GetOverviewDisplay();
}

uint16_t CDisplayMenuGram::GetFunction29()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetFunction29() : master.GetFunction29();
}

uint16_t CDisplayMenuGram::GetMarkerInformation()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetMarkerInformation() : master.GetMarkerInformation();
}

uint16_t CDisplayMenuGram::GetFunction31()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetFunction31() : master.GetFunction31();
}

uint16_t CDisplayMenuGram::GetColor()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetColor() : master.GetColor();
}

uint16_t CDisplayMenuGram::GetCursorDecibelValue()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetCursorDecibelValue() : master.GetCursorDecibelValue();
}

uint16_t CDisplayMenuGram::GetEventAutoZoom()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetEventAutoZoom() : master.GetEventAutoZoom();
}

uint16_t CDisplayMenuGram::GetFunction38()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetFunction38() : master.GetFunction38();
}

uint16_t CDisplayMenuGram::GetFunction39()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetFunction39() : master.GetFunction39();
}

uint16_t CDisplayMenuGram::GetFunction40()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetFunction40() : master.GetFunction40();
}

uint16_t CDisplayMenuGram::GetFunction41()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetFunction41() : master.GetFunction41();
}

uint16_t CDisplayMenuGram::GetScale()
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::GetScale() : master.GetScale();
}

void CDisplayMenuGram::QueryFunction33(void* result)
{
    CDisplayBaseGram& master = Master();
    return &master == this ? CDisplayBaseGram::QueryFunction33(result) : master.QueryFunction33(result);
}
