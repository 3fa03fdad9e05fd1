#pragma once
// Where a trace came from: the file it was loaded from and the instrument that
// recorded it. Texts are fixed fields, cut to fit and always terminated.

#include <cstdint>

class CSystemInformation {
public:
    void Initialise(); // runs Reset
    void Reset();      // runs Clear
    // Empties every text, sets the system code to 1 and the flag to 0.
    void Clear();

    bool SetFileName(const char* text);
    const char* GetFileName() const { return fileName_; }
    bool SetLanguageCode(const char* text);
    const char* GetLanguageCode() const { return languageCode_; }
    bool SetSupplierName(const char* text);
    const char* GetSupplierName() const { return supplierName_; }
    bool SetMainframeId(const char* text);
    const char* GetMainframeId() const { return mainframeId_; }
    bool SetMainframeSerialNumber(const char* text);
    const char* GetMainframeSerialNumber() const { return mainframeSerial_; }
    bool SetOpticalModuleId(const char* text);
    const char* GetOpticalModuleId() const { return moduleId_; }
    bool SetOpticalModuleSerialNumber(const char* text);
    const char* GetOpticalModuleSerialNumber() const { return moduleSerial_; }
    bool SetSoftwareRevision(const char* text);
    const char* GetSoftwareRevision() const { return softwareRevision_; }
    // 0 unknown, 1 standard, 2 world-wide variant.
    bool SetSystemCode(int32_t code);
    int32_t GetSystemCode() const { return systemCode_; }
    bool SetSystemTextA(const char* text);
    const char* GetSystemTextA() const { return systemTextA_; }
    bool SetSystemTextB(const char* text);
    const char* GetSystemTextB() const { return systemTextB_; }
    bool SetSystemTextC(const char* text);
    const char* GetSystemTextC() const { return systemTextC_; }
    bool SetSystemTextD(const char* text);
    const char* GetSystemTextD() const { return systemTextD_; }
    bool SetSystemTextE(const char* text);
    const char* GetSystemTextE() const { return systemTextE_; }
    bool SetSystemTextF(const char* text);
    const char* GetSystemTextF() const { return systemTextF_; }
    bool SetSystemTextG(const char* text); // the option list
    const char* GetSystemTextG() const { return systemTextG_; }
    uint8_t GetSystemFlag() const { return systemFlag_; }
    bool SetSystemFlag(int32_t flag); // keeps the low 8 bits

private:
    char fileName_[257] = {};
    char languageCode_[3] = {};
    char supplierName_[50] = {};
    char mainframeId_[37] = {};
    char mainframeSerial_[37] = {};
    char moduleId_[37] = {};
    char moduleSerial_[11] = {};
    char softwareRevision_[37] = {};
    int32_t systemCode_ = 0;
    char systemTextA_[6] = {};
    char systemTextB_[6] = {};
    char systemTextC_[16] = {};
    char systemTextD_[16] = {};
    char systemTextE_[16] = {};
    char systemTextF_[16] = {};
    char systemTextG_[100] = {};
    uint8_t systemFlag_ = 0;
};
