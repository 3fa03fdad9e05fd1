#pragma once
// The "EventParams" sub-block of the maker-special block: per key event its
// group index and a value, and from revision 101 one extra value each.

#include "fileio/sor/SorArrayField.h"
#include "trace/model/TraceServices.h"

#include <cstdint>

class CByteReader;
class CByteWriter;

class CSorQuentaraSpecialEventParametersBlock {
public:
    // Every group index 148000, the other values 0.
    CSorQuentaraSpecialEventParametersBlock();

    virtual const char* GetName() const { return name_; }
    virtual bool SetName(const char* text) { return StoreText(name_, text); }
    virtual int32_t GetEventCount() const { return eventCount_; }
    virtual bool SetEventCount(int32_t value) { eventCount_ = value; return true; }
    // Index 0 to 100 for the three per-event values.
    virtual int32_t GetEventGroupIndex(int32_t index) const { return GetArrayField(eventGroupIndexes_, index); }
    virtual bool SetEventGroupIndex(int32_t index, int32_t value)
    {
        return SetArrayField(eventGroupIndexes_, index, value);
    }
    virtual int32_t GetEventValueA(int32_t index) const { return GetArrayField(eventValuesA_, index); }
    virtual bool SetEventValueA(int32_t index, int32_t value) { return SetArrayField(eventValuesA_, index, value); }
    virtual int32_t GetEventExtraValue(int32_t index) const { return GetArrayField(eventExtraValues_, index); }
    virtual bool SetEventExtraValue(int32_t index, int32_t value)
    {
        return SetArrayField(eventExtraValues_, index, value);
    }
    virtual void Initialize();

    // 1 when the extra values were read (revision 101 and later).
    uint8_t GetHasEventExtraValue() const { return hasEventExtraValue_; }
    bool SetHasEventExtraValue(uint8_t value) { hasEventExtraValue_ = value; return true; }

    // Reads the sub-block from its name on: the count, the pairs and, above
    // revision 100, the extra values; entries past index 100 are read and
    // dropped.
    void Read(CByteReader& in, uint16_t revision);
    // Writes every pair of the count, then (above revision 100) every extra
    // value; entries past index 100 are written as 0.
    void Write(CByteWriter& out, uint16_t revision) const;
    int32_t GetWrittenSize(uint16_t revision) const;

private:
    static constexpr int32_t kEntryCount = 101;

    char name_[12] = "EventParams";
    int32_t eventCount_ = 0;
    int32_t eventGroupIndexes_[kEntryCount] = {};
    int32_t eventValuesA_[kEntryCount] = {};
    int32_t eventExtraValues_[kEntryCount] = {};
    uint8_t hasEventExtraValue_ = 0;
};
