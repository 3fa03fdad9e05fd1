#include "trace/model/AcquisitionParameter.h"

void CAcquisitionParameter::Initialise()
{
    flagA_ = 0;
    flagB_ = 0;
    flagC_ = 0;
    searchValue_ = -1;
    flagD_ = 0;
    flagE_ = 0;
    flagF_ = 0;
    averagingUnit_ = 0;
    averageCountCode_ = 1;
    averagingTimeCode_ = 1;
    flagG_ = 1;
}

bool CAcquisitionParameter::SetFlagA(int32_t flag)
{
    flagA_ = static_cast<uint8_t>(flag);
    return true;
}

bool CAcquisitionParameter::SetFlagB(int32_t flag)
{
    flagB_ = static_cast<uint8_t>(flag);
    return true;
}

bool CAcquisitionParameter::SetFlagC(int32_t flag)
{
    flagC_ = static_cast<uint8_t>(flag);
    return true;
}

bool CAcquisitionParameter::SetSettingCode(int32_t code)
{
    settingCode_ = code;
    return true;
}

bool CAcquisitionParameter::SetSearchValue(int32_t value)
{
    searchValue_ = value;
    return true;
}

bool CAcquisitionParameter::SetFlagD(int32_t flag)
{
    flagD_ = static_cast<uint8_t>(flag);
    return true;
}

bool CAcquisitionParameter::SetFlagE(int32_t flag)
{
    flagE_ = static_cast<uint8_t>(flag);
    return true;
}

bool CAcquisitionParameter::SetMeasurementMode(int32_t mode)
{
    measurementMode_ = mode;
    return true;
}

bool CAcquisitionParameter::SetFlagF(int32_t flag)
{
    flagF_ = static_cast<uint8_t>(flag);
    return true;
}

bool CAcquisitionParameter::SetAveragingUnit(int32_t unit)
{
    averagingUnit_ = unit;
    return true;
}

bool CAcquisitionParameter::SetAverageCountCode(int32_t code)
{
    averageCountCode_ = code;
    return true;
}

bool CAcquisitionParameter::SetAveragingTimeCode(int32_t code)
{
    averagingTimeCode_ = code;
    return true;
}

bool CAcquisitionParameter::SetFlagG(int32_t flag)
{
    flagG_ = static_cast<uint8_t>(flag);
    return true;
}
