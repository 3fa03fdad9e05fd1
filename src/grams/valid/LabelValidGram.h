#pragma once
// The Valid gram of the Label area (18): its getters read the label record
// of the trace viewer in use rather than the area block (texts of at most 36
// characters and the terminator, never more than the caller's size), and
// function 20 the label of the current multicore project entry. The setters
// are the base ones.

#include "params/areas/LabelBaseGram.h"

#include <cstddef>
#include <cstdint>

class CMiscInformation;

class CLabelValidGram : public CLabelBaseGram {
public:
    using CLabelBaseGram::CLabelBaseGram;

    void GetLabel(char* buffer, size_t size) override;
    void GetFunction18Text(char* buffer, size_t size) override;
    void GetOperator(char* buffer, size_t size) override;
    void GetCompany(char* buffer, size_t size) override;
    void GetCableId(char* buffer, size_t size) override;
    void GetFiberId(char* buffer, size_t size) override;
    uint16_t GetFiberType() override;
    void GetOriginatingLocation(char* buffer, size_t size) override;
    void GetTerminatingLocation(char* buffer, size_t size) override;
    void GetCableCode(char* buffer, size_t size) override;
    uint16_t GetCurrentDataFlag() override;
    // The label number (12), format (13), suffix position (14) and suffix
    // kind (16) of the label record.
    int32_t GetFunction12() override;
    uint16_t GetFunction13() override;
    int32_t GetFunction14() override;
    uint16_t GetFunction16() override;
    // The comment of the label record.
    void GetFunction17Text(char* buffer, size_t size) override;
    // The label of the current multicore project entry, copied whole (37
    // bytes) into the caller's buffer; the empty text without one.
    void QueryFunction20(void* buffer) override;

private:
    // The label record of the viewer in use; null without one.
    const CMiscInformation* LabelRecord() const;
    void CopyLabelText(const char* (CMiscInformation::*text)() const, char* buffer, size_t size) const;
    // A number of the label record; 0 without one.
    template <typename Number>
    int32_t LabelNumber(Number (CMiscInformation::*number)() const) const;
};

// Registers the Label Valid gram for the Valid kind.
void RegisterLabelValidGram();
