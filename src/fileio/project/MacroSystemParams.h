#pragma once
// "SystemParams": the identity of the instrument that wrote a project. The
// first text stays in memory only; the code-page table turns the code page
// of the writing instrument's language into the name stored in the file.

#include "fileio/project/ProjectRecord.h"

#include <array>

class CMacroSystemParams : public CNamedProjectRecord<13> {
public:
    static constexpr uint16_t kDefaultRevision = 100;
    static constexpr int32_t kCodePageCount = 8;

    CMacroSystemParams() { CMacroSystemParams::Reset(); }

    const char* GetName() const override { return "SystemParams"; }
    virtual const char* GetIdentification() const { return identification_; }
    virtual bool SetIdentification(const char* text) { return StoreProjectText(identification_, text); }
    virtual const char* GetCodePageText() const { return codePageText_; }
    virtual bool SetCodePageText(const char* text) { return StoreProjectText(codePageText_, text); }
    virtual const char* GetModelName() const { return modelName_; }
    virtual bool SetModelName(const char* text) { return StoreProjectText(modelName_, text); }
    virtual const char* GetSerialNumber() const { return serialNumber_; }
    virtual bool SetSerialNumber(const char* text) { return StoreProjectText(serialNumber_, text); }
    virtual const char* GetUnitIdentification() const { return unitIdentification_; }
    virtual bool SetUnitIdentification(const char* text) { return StoreProjectText(unitIdentification_, text); }
    virtual const char* GetUnitSerialNumber() const { return unitSerialNumber_; }
    virtual bool SetUnitSerialNumber(const char* text) { return StoreProjectText(unitSerialNumber_, text); }
    virtual const char* GetIdentificationText() const { return identificationText_; }
    virtual bool SetIdentificationText(const char* text) { return StoreProjectText(identificationText_, text); }
    virtual const char* GetFirstVersion() const { return firstVersion_; }
    virtual bool SetFirstVersion(const char* text) { return StoreProjectText(firstVersion_, text); }
    virtual const char* GetSecondVersion() const { return secondVersion_; }
    virtual bool SetSecondVersion(const char* text) { return StoreProjectText(secondVersion_, text); }
    // Calibration texts 0 .. 3: first and second text of unit 0, then of unit 1.
    virtual const char* GetCalibrationText(int32_t n) const;
    virtual bool SetCalibrationText(int32_t n, const char* text);
    virtual const char* GetOptionText() const { return optionText_; }
    virtual bool SetOptionText(const char* text) { return StoreProjectText(optionText_, text); }
    virtual uint16_t Reset();

    // "Latin-1", "Latin-2", "Latin-3", "Latin-5", "Shift_JIS", "KSC",
    // "GB2312", "Arabic": the first name whose code-page number equals the
    // argument; the empty text when none does.
    const char* GetCodePageName(int32_t codePage) const;

    static constexpr size_t kCalibrationTextSize = 16;

private:
    char identification_[15] = {};
    char codePageText_[10] = {};
    char modelName_[37] = {};
    char serialNumber_[37] = {};
    char unitIdentification_[37] = {};
    char unitSerialNumber_[11] = {};
    char identificationText_[37] = {};
    char firstVersion_[6] = {};
    char secondVersion_[6] = {};
    char calibrationTexts_[4][kCalibrationTextSize] = {};
    char optionText_[100] = {};
    std::array<int32_t, kCodePageCount> codePages_{};
};
