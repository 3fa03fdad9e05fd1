/*
 * Couples the acquisition parameters to the rerouting measure settings reached through the link. A
 * setter stores the value in the base object first and passes it to the link only if the base
 * accepts it, so its result is true only when both steps succeed. A getter goes through
 * ReadSelected, giving it the settings' getter and the base object's own value. The pairs follow
 * one pattern, and a new value needs its setter and getter to name the matching settings
 * functions.
 */
#include "trace/rerouting/ReroutingAcquisitionParameter.h"

namespace {

using ReroutingAcqSettings = CReroutingMeasureParameter;

} // namespace

bool CReroutingAcquisitionParameter::SetFlagA(int32_t flag)
{
    // The order matters: a flag that the base refuses does not reach the link, while a refusal by
    // the link comes after the base has already accepted the flag. The base is named explicitly
    // because a plain SetFlagA would call this function again without end.
    return CAcquisitionParameter::SetFlagA(flag) && link_.WriteSetting(&ReroutingAcqSettings::SetFlagA, flag);
}

uint8_t CReroutingAcquisitionParameter::GetFlagA() const
{
    // The base value is an argument, so it is fetched on each call, whichever value ReadSelected
    // answers.
    return ReadSelected(&ReroutingAcqSettings::GetFlagA, CAcquisitionParameter::GetFlagA());
}

bool CReroutingAcquisitionParameter::SetFlagB(int32_t flag)
{
    return CAcquisitionParameter::SetFlagB(flag) && link_.WriteSetting(&ReroutingAcqSettings::SetFlagB, flag);
}

uint8_t CReroutingAcquisitionParameter::GetFlagB() const
{
    return ReadSelected(&ReroutingAcqSettings::GetFlagB, CAcquisitionParameter::GetFlagB());
}

bool CReroutingAcquisitionParameter::SetFlagC(int32_t flag)
{
    return CAcquisitionParameter::SetFlagC(flag) && link_.WriteSetting(&ReroutingAcqSettings::SetFlagC, flag);
}

uint8_t CReroutingAcquisitionParameter::GetFlagC() const
{
    return ReadSelected(&ReroutingAcqSettings::GetFlagC, CAcquisitionParameter::GetFlagC());
}

bool CReroutingAcquisitionParameter::SetSettingCode(int32_t code)
{
    // No range is checked here; the base's answer alone decides whether the code goes on to the
    // settings.
    return CAcquisitionParameter::SetSettingCode(code) &&
           link_.WriteSetting(&ReroutingAcqSettings::SetSettingCode, code);
}

int32_t CReroutingAcquisitionParameter::GetSettingCode() const
{
    return ReadSelected(&ReroutingAcqSettings::GetSettingCode, CAcquisitionParameter::GetSettingCode());
}

bool CReroutingAcquisitionParameter::SetSearchValue(int32_t value)
{
    return CAcquisitionParameter::SetSearchValue(value) &&
           link_.WriteSetting(&ReroutingAcqSettings::SetSearchValue, value);
}

int32_t CReroutingAcquisitionParameter::GetSearchValue() const
{
    return ReadSelected(&ReroutingAcqSettings::GetSearchValue, CAcquisitionParameter::GetSearchValue());
}

bool CReroutingAcquisitionParameter::SetFlagD(int32_t flag)
{
    // Flags go in as int32_t but come back as uint8_t, unlike the codes and values, which are
    // int32_t both ways.
    return CAcquisitionParameter::SetFlagD(flag) && link_.WriteSetting(&ReroutingAcqSettings::SetFlagD, flag);
}

uint8_t CReroutingAcquisitionParameter::GetFlagD() const
{
    return ReadSelected(&ReroutingAcqSettings::GetFlagD, CAcquisitionParameter::GetFlagD());
}

bool CReroutingAcquisitionParameter::SetMeasurementMode(int32_t mode)
{
    // A false answer does not tell which of the two steps refused the mode.
    return CAcquisitionParameter::SetMeasurementMode(mode) &&
           link_.WriteSetting(&ReroutingAcqSettings::SetMeasurementMode, mode);
}

int32_t CReroutingAcquisitionParameter::GetMeasurementMode() const
{
    return ReadSelected(&ReroutingAcqSettings::GetMeasurementMode, CAcquisitionParameter::GetMeasurementMode());
}

bool CReroutingAcquisitionParameter::SetFlagF(int32_t flag)
{
    return CAcquisitionParameter::SetFlagF(flag) && link_.WriteSetting(&ReroutingAcqSettings::SetFlagF, flag);
}

uint8_t CReroutingAcquisitionParameter::GetFlagF() const
{
    return ReadSelected(&ReroutingAcqSettings::GetFlagF, CAcquisitionParameter::GetFlagF());
}

bool CReroutingAcquisitionParameter::SetAveragingUnit(int32_t unit)
{
    // The unit, the count code and the time code travel in separate calls; setting the unit here
    // passes on neither code.
    return CAcquisitionParameter::SetAveragingUnit(unit) &&
           link_.WriteSetting(&ReroutingAcqSettings::SetAveragingUnit, unit);
}

int32_t CReroutingAcquisitionParameter::GetAveragingUnit() const
{
    return ReadSelected(&ReroutingAcqSettings::GetAveragingUnit, CAcquisitionParameter::GetAveragingUnit());
}

bool CReroutingAcquisitionParameter::SetAverageCountCode(int32_t code)
{
    return CAcquisitionParameter::SetAverageCountCode(code) &&
           link_.WriteSetting(&ReroutingAcqSettings::SetAverageCountCode, code);
}

int32_t CReroutingAcquisitionParameter::GetAverageCountCode() const
{
    return ReadSelected(&ReroutingAcqSettings::GetAverageCountCode, CAcquisitionParameter::GetAverageCountCode());
}

bool CReroutingAcquisitionParameter::SetAveragingTimeCode(int32_t code)
{
    return CAcquisitionParameter::SetAveragingTimeCode(code) &&
           link_.WriteSetting(&ReroutingAcqSettings::SetAveragingTimeCode, code);
}

int32_t CReroutingAcquisitionParameter::GetAveragingTimeCode() const
{
    // Both arguments must name the same value, here the time code; the count code's getter has the
    // same type and would compile unnoticed.
    return ReadSelected(&ReroutingAcqSettings::GetAveragingTimeCode, CAcquisitionParameter::GetAveragingTimeCode());
}

bool CReroutingAcquisitionParameter::SetFlagG(int32_t flag)
{
    // The flag is passed on as the caller gave it, not as the base stored it.
    return CAcquisitionParameter::SetFlagG(flag) && link_.WriteSetting(&ReroutingAcqSettings::SetFlagG, flag);
}

uint8_t CReroutingAcquisitionParameter::GetFlagG() const
{
    return ReadSelected(&ReroutingAcqSettings::GetFlagG, CAcquisitionParameter::GetFlagG());
}
