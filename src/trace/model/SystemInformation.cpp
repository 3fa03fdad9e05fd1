#include "trace/model/SystemInformation.h"

#include "trace/model/TraceServices.h"

void CSystemInformation::Initialise()
{
    Reset();
}

void CSystemInformation::Reset()
{
    Clear();
}

void CSystemInformation::Clear()
{
    *this = CSystemInformation();
    systemCode_ = 1;
}

bool CSystemInformation::SetFileName(const char* text)
{
    return StoreText(fileName_, text);
}

bool CSystemInformation::SetLanguageCode(const char* text)
{
    return StoreText(languageCode_, text);
}

bool CSystemInformation::SetSupplierName(const char* text)
{
    return StoreText(supplierName_, text);
}

bool CSystemInformation::SetMainframeId(const char* text)
{
    return StoreText(mainframeId_, text);
}

bool CSystemInformation::SetMainframeSerialNumber(const char* text)
{
    return StoreText(mainframeSerial_, text);
}

bool CSystemInformation::SetOpticalModuleId(const char* text)
{
    return StoreText(moduleId_, text);
}

bool CSystemInformation::SetOpticalModuleSerialNumber(const char* text)
{
    return StoreText(moduleSerial_, text);
}

bool CSystemInformation::SetSoftwareRevision(const char* text)
{
    return StoreText(softwareRevision_, text);
}

bool CSystemInformation::SetSystemCode(int32_t code)
{
    systemCode_ = code;
    return true;
}

bool CSystemInformation::SetSystemTextA(const char* text)
{
    return StoreText(systemTextA_, text);
}

bool CSystemInformation::SetSystemTextB(const char* text)
{
    return StoreText(systemTextB_, text);
}

bool CSystemInformation::SetSystemTextC(const char* text)
{
    return StoreText(systemTextC_, text);
}

bool CSystemInformation::SetSystemTextD(const char* text)
{
    return StoreText(systemTextD_, text);
}

bool CSystemInformation::SetSystemTextE(const char* text)
{
    return StoreText(systemTextE_, text);
}

bool CSystemInformation::SetSystemTextF(const char* text)
{
    return StoreText(systemTextF_, text);
}

bool CSystemInformation::SetSystemTextG(const char* text)
{
    return StoreText(systemTextG_, text);
}

bool CSystemInformation::SetSystemFlag(int32_t flag)
{
    systemFlag_ = static_cast<uint8_t>(flag);
    return true;
}
