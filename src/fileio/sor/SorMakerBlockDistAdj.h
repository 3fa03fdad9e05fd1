#pragma once
// The "DistAdjParams" sub-block of the maker-special block: a distance
// adjustment mode (0 or 1) and eight adjustment values.

#include "fileio/sor/SorArrayField.h"
#include "trace/model/TraceServices.h"

#include <cstdint>

class CByteReader;
class CByteWriter;

class CSorQuentaraSpecialDistAdjParametersBlock {
public:
    virtual const char* GetName() const { return name_; }
    virtual bool SetName(const char* text) { return StoreText(name_, text); }
    // Index 0 to 7.
    virtual int32_t GetAdjustmentValue(int32_t index) const { return GetArrayField(adjustmentValues_, index); }
    virtual bool SetAdjustmentValue(int32_t index, int32_t value)
    {
        return SetArrayField(adjustmentValues_, index, value);
    }
    virtual void Initialize();

    uint16_t GetAdjustmentMode() const { return adjustmentMode_; }
    // Stores 0 or 1; refuses any larger value and keeps the mode.
    bool SetAdjustmentMode(uint16_t value);

    // A mode above 1 in the file leaves the mode as it was.
    void Read(CByteReader& in);
    void Write(CByteWriter& out) const;
    int32_t GetWrittenSize() const;

private:
    char name_[14] = "DistAdjParams";
    uint16_t adjustmentMode_ = 0;
    int32_t adjustmentValues_[8] = {};
};
