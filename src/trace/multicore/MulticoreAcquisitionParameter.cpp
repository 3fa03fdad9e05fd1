#include "trace/multicore/MulticoreAcquisitionParameter.h"

namespace {

using MulticoreAcqValues = CMulticoreFiberAcquisitionParameter;
using MulticoreAcqProject = CMulticoreFiberProjectDataBase;

} // namespace

bool CMulticoreAcquisitionParameter::WriteProjectFlag(bool (CMulticoreFiberProjectDataBase::*set)(int32_t),
                                                      int32_t flag) const
{
    CMulticoreFiberProjectDataBase* project = link_.GetProject();
    return project != nullptr && (project->*set)(flag);
}

uint8_t CMulticoreAcquisitionParameter::ReadProjectFlag(uint8_t (CMulticoreFiberProjectDataBase::*get)() const,
                                                        uint8_t fallback) const
{
    const CMulticoreFiberProjectDataBase* project = link_.GetProject();
    return project != nullptr ? (project->*get)() : fallback;
}

bool CMulticoreAcquisitionParameter::SetFlagA(int32_t flag)
{
    return CAcquisitionParameter::SetFlagA(flag) && WriteWide(&MulticoreAcqValues::SetFlagA, flag);
}

uint8_t CMulticoreAcquisitionParameter::GetFlagA() const
{
    return ReadSelected(&MulticoreAcqValues::GetFlagA, CAcquisitionParameter::GetFlagA());
}

bool CMulticoreAcquisitionParameter::SetFlagB(int32_t flag)
{
    return CAcquisitionParameter::SetFlagB(flag) && WriteWide(&MulticoreAcqValues::SetFlagB, flag);
}

uint8_t CMulticoreAcquisitionParameter::GetFlagB() const
{
    return ReadSelected(&MulticoreAcqValues::GetFlagB, CAcquisitionParameter::GetFlagB());
}

bool CMulticoreAcquisitionParameter::SetFlagC(int32_t flag)
{
    return CAcquisitionParameter::SetFlagC(flag) && WriteWide(&MulticoreAcqValues::SetFlagC, flag);
}

uint8_t CMulticoreAcquisitionParameter::GetFlagC() const
{
    return ReadSelected(&MulticoreAcqValues::GetFlagC, CAcquisitionParameter::GetFlagC());
}

bool CMulticoreAcquisitionParameter::SetSettingCode(int32_t code)
{
    return CAcquisitionParameter::SetSettingCode(code) && WriteWide(&MulticoreAcqValues::SetSettingCode, code);
}

int32_t CMulticoreAcquisitionParameter::GetSettingCode() const
{
    return ReadSelected(&MulticoreAcqValues::GetSettingCode, CAcquisitionParameter::GetSettingCode());
}

bool CMulticoreAcquisitionParameter::SetSearchValue(int32_t value)
{
    return CAcquisitionParameter::SetSearchValue(value) && WriteWide(&MulticoreAcqValues::SetSearchValue, value);
}

int32_t CMulticoreAcquisitionParameter::GetSearchValue() const
{
    return ReadSelected(&MulticoreAcqValues::GetSearchValue, CAcquisitionParameter::GetSearchValue());
}

bool CMulticoreAcquisitionParameter::SetFlagD(int32_t flag)
{
    return CAcquisitionParameter::SetFlagD(flag) && WriteProjectFlag(&MulticoreAcqProject::SetPlugCheckOn, flag);
}

uint8_t CMulticoreAcquisitionParameter::GetFlagD() const
{
    return ReadProjectFlag(&MulticoreAcqProject::GetPlugCheckOn, CAcquisitionParameter::GetFlagD());
}

bool CMulticoreAcquisitionParameter::SetFlagE(int32_t flag)
{
    return CAcquisitionParameter::SetFlagE(flag) && WriteProjectFlag(&MulticoreAcqProject::SetAutoSearchOn, flag);
}

uint8_t CMulticoreAcquisitionParameter::GetFlagE() const
{
    return ReadProjectFlag(&MulticoreAcqProject::GetAutoSearchOn, CAcquisitionParameter::GetFlagE());
}

bool CMulticoreAcquisitionParameter::SetMeasurementMode(int32_t mode)
{
    return CAcquisitionParameter::SetMeasurementMode(mode) && WriteWide(&MulticoreAcqValues::SetMeasurementMode, mode);
}

int32_t CMulticoreAcquisitionParameter::GetMeasurementMode() const
{
    return ReadSelected(&MulticoreAcqValues::GetMeasurementMode, CAcquisitionParameter::GetMeasurementMode());
}

bool CMulticoreAcquisitionParameter::SetFlagF(int32_t flag)
{
    return CAcquisitionParameter::SetFlagF(flag) && WriteWide(&MulticoreAcqValues::SetFlagF, flag);
}

uint8_t CMulticoreAcquisitionParameter::GetFlagF() const
{
    return ReadSelected(&MulticoreAcqValues::GetFlagF, CAcquisitionParameter::GetFlagF());
}

bool CMulticoreAcquisitionParameter::SetAveragingUnit(int32_t unit)
{
    return CAcquisitionParameter::SetAveragingUnit(unit) && WriteWide(&MulticoreAcqValues::SetAveragingUnit, unit);
}

int32_t CMulticoreAcquisitionParameter::GetAveragingUnit() const
{
    return ReadSelected(&MulticoreAcqValues::GetAveragingUnit, CAcquisitionParameter::GetAveragingUnit());
}

bool CMulticoreAcquisitionParameter::SetAverageCountCode(int32_t code)
{
    return CAcquisitionParameter::SetAverageCountCode(code) &&
           WriteWide(&MulticoreAcqValues::SetAverageCountCode, code);
}

int32_t CMulticoreAcquisitionParameter::GetAverageCountCode() const
{
    return ReadSelected(&MulticoreAcqValues::GetAverageCountCode, CAcquisitionParameter::GetAverageCountCode());
}

bool CMulticoreAcquisitionParameter::SetAveragingTimeCode(int32_t code)
{
    return CAcquisitionParameter::SetAveragingTimeCode(code) &&
           WriteWide(&MulticoreAcqValues::SetAveragingTimeCode, code);
}

int32_t CMulticoreAcquisitionParameter::GetAveragingTimeCode() const
{
    return ReadSelected(&MulticoreAcqValues::GetAveragingTimeCode, CAcquisitionParameter::GetAveragingTimeCode());
}

bool CMulticoreAcquisitionParameter::SetFlagG(int32_t flag)
{
    return CAcquisitionParameter::SetFlagG(flag) && WriteProjectFlag(&MulticoreAcqProject::SetFiberInUseAlarmOn, flag);
}

uint8_t CMulticoreAcquisitionParameter::GetFlagG() const
{
    return ReadProjectFlag(&MulticoreAcqProject::GetFiberInUseAlarmOn, CAcquisitionParameter::GetFlagG());
}
