#pragma once
// The "MultiAcqParams" sub-block of the maker-special block: per wavelength
// of a multi-wavelength measurement its wavelength, fibre type text, group
// index, backscatter coefficient and, from revision 101, two event-table
// thresholds. Room for 4 wavelengths; the count keeps what the file said.

#include "fileio/sor/SorArrayField.h"
#include "trace/model/TraceServices.h"

#include <cstdint>

class CByteReader;
class CByteWriter;

class CSorQuentaraSpecialMultiAcquisitionParametersBlock {
public:
    static constexpr int32_t kEntryCapacity = 4;

    CSorQuentaraSpecialMultiAcquisitionParametersBlock();

    virtual const char* GetName() const { return name_; }
    virtual bool SetName(const char* text) { return StoreText(name_, text); }
    virtual int32_t GetWavelengthCount() const { return wavelengthCount_; }
    virtual bool SetWavelengthCount(int32_t value) { wavelengthCount_ = value; return true; }
    // Index 0 to 3 for every per-entry value.
    virtual uint16_t GetWavelength(int32_t index) const { return GetArrayField(wavelengths_, index); }
    virtual bool SetWavelength(int32_t index, uint16_t value) { return SetArrayField(wavelengths_, index, value); }
    virtual const char* GetFiberTypeText(int32_t index) const { return GetArrayText(fiberTypeTexts_, index); }
    virtual bool SetFiberTypeText(int32_t index, const char* text)
    {
        return SetArrayText(fiberTypeTexts_, index, text);
    }
    virtual int32_t GetGroupIndex(int32_t index) const { return GetArrayField(groupIndexes_, index); }
    virtual bool SetGroupIndex(int32_t index, int32_t value) { return SetArrayField(groupIndexes_, index, value); }
    virtual uint16_t GetBackscatterCoefficient(int32_t index) const
    {
        return GetArrayField(backscatterCoefficients_, index);
    }
    virtual bool SetBackscatterCoefficient(int32_t index, uint16_t value)
    {
        return SetArrayField(backscatterCoefficients_, index, value);
    }
    virtual int32_t GetEventTableThreshold4(int32_t index) const { return GetArrayField(thresholds4_, index); }
    virtual bool SetEventTableThreshold4(int32_t index, int32_t value)
    {
        return SetArrayField(thresholds4_, index, value);
    }
    virtual int32_t GetEventTableThreshold5(int32_t index) const { return GetArrayField(thresholds5_, index); }
    virtual bool SetEventTableThreshold5(int32_t index, int32_t value)
    {
        return SetArrayField(thresholds5_, index, value);
    }
    virtual void Initialize();

    // Reads the sub-block from its name on; entries past the fourth are read
    // and dropped; below revision 101 each entry read gets the thresholds
    // 1000 and 10000.
    void Read(CByteReader& in, uint16_t revision);
    // Writes the count, at most 4 (0 for a negative count), and that many entries.
    void Write(CByteWriter& out, uint16_t revision) const;
    int32_t GetWrittenSize(uint16_t revision) const;

private:
    // Reads one entry into index i (dropped past the capacity).
    void ReadEntry(CByteReader& in, uint16_t revision, int32_t i);

    char name_[15] = "MultiAcqParams";
    int32_t wavelengthCount_ = 0;
    uint16_t wavelengths_[kEntryCapacity];
    char fiberTypeTexts_[kEntryCapacity][3] = {};
    int32_t groupIndexes_[kEntryCapacity];
    uint16_t backscatterCoefficients_[kEntryCapacity];
    int32_t thresholds4_[kEntryCapacity];
    int32_t thresholds5_[kEntryCapacity];
};
