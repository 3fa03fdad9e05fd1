#pragma once
// The "SetupParams" sub-block of the maker-special block: the number of data
// points of the trace (also in settings-only files, which carry no points).

#include "trace/model/TraceServices.h"

#include <cstdint>

class CByteReader;
class CByteWriter;

class CSorQuentaraSpecialSetupParametersBlock {
public:
    virtual const char* GetName() const { return name_; }
    virtual bool SetName(const char* text) { return StoreText(name_, text); }
    virtual int32_t GetPointCount() const { return pointCount_; }
    virtual bool SetPointCount(int32_t value) { pointCount_ = value; return true; }
    virtual void Initialize();

    void Read(CByteReader& in);
    void Write(CByteWriter& out) const;
    int32_t GetWrittenSize() const;

private:
    char name_[12] = "SetupParams";
    int32_t pointCount_ = 0;
};
