#pragma once
// The "SectionAnalysisParams" sub-block of the maker-special block: the
// interval (section) analysis range, its approximation, reference point and
// two optional values.

#include "trace/model/TraceServices.h"

#include <cstdint>

class CByteReader;
class CByteWriter;

class CSorQuentaraSpecialSectionAnalysisParametersBlock {
public:
    virtual const char* GetName() const { return name_; }
    virtual bool SetName(const char* text) { return StoreText(name_, text); }
    // Data-point indexes; -1 when unset.
    virtual int32_t GetSectionStart() const { return sectionStart_; }
    virtual bool SetSectionStart(int32_t value) { sectionStart_ = value; return true; }
    virtual int32_t GetSectionEnd() const { return sectionEnd_; }
    virtual bool SetSectionEnd(int32_t value) { sectionEnd_ = value; return true; }
    virtual const char* GetSectionApproximation() const { return sectionApproximation_; }
    virtual bool SetSectionApproximation(const char* text) { return StoreText(sectionApproximation_, text); }
    virtual uint8_t GetHasSectionValue1() const { return hasSectionValue1_; }
    virtual bool SetHasSectionValue1(uint8_t value) { hasSectionValue1_ = value; return true; }
    virtual int32_t GetSectionValue1() const { return sectionValue1_; }
    virtual bool SetSectionValue1(int32_t value) { sectionValue1_ = value; return true; }
    // -1: none.
    virtual int32_t GetSectionReferencePoint() const { return sectionReferencePoint_; }
    virtual bool SetSectionReferencePoint(int32_t value) { sectionReferencePoint_ = value; return true; }
    virtual uint8_t GetHasSectionValue2() const { return hasSectionValue2_; }
    virtual bool SetHasSectionValue2(uint8_t value) { hasSectionValue2_ = value; return true; }
    virtual int32_t GetSectionValue2() const { return sectionValue2_; }
    virtual bool SetSectionValue2(int32_t value) { sectionValue2_ = value; return true; }
    virtual void Initialize();

    void Read(CByteReader& in);
    void Write(CByteWriter& out) const;
    int32_t GetWrittenSize() const;

private:
    char name_[22] = "SectionAnalysisParams";
    int32_t sectionStart_ = -1;
    int32_t sectionEnd_ = -1;
    char sectionApproximation_[4] = "LSA";
    uint8_t hasSectionValue1_ = 0;
    int32_t sectionValue1_ = 0;
    int32_t sectionReferencePoint_ = -1;
    uint8_t hasSectionValue2_ = 0;
    int32_t sectionValue2_ = 0;
};
