#pragma once
// The "ViewParams" sub-block of the maker-special block: the trace display's
// level range, start point, zoom span, level position and scale, and from
// revision 101 a view flag.

#include "trace/model/TraceServices.h"

#include <cstdint>

class CByteReader;
class CByteWriter;

class CSorQuentaraSpecialViewParametersBlock {
public:
    // The first revision that carries the view flag.
    static constexpr uint16_t kFlagRevision = 101;

    virtual const char* GetName() const { return name_; }
    virtual bool SetName(const char* text) { return StoreText(name_, text); }
    virtual int32_t GetLevelRange() const { return levelRange_; }
    virtual bool SetLevelRange(int32_t value) { levelRange_ = value; return true; }
    virtual int32_t GetStartPoint() const { return startPoint_; }
    virtual bool SetStartPoint(int32_t value) { startPoint_ = value; return true; }
    // Negative: the whole trace.
    virtual int32_t GetZoomSpan() const { return zoomSpan_; }
    virtual bool SetZoomSpan(int32_t value) { zoomSpan_ = value; return true; }
    virtual int32_t GetLevelPosition() const { return levelPosition_; }
    virtual bool SetLevelPosition(int32_t value) { levelPosition_ = value; return true; }
    virtual int32_t GetLevelScale() const { return levelScale_; }
    virtual bool SetLevelScale(int32_t value) { levelScale_ = value; return true; }
    virtual uint8_t GetViewFlag() const { return viewFlag_; }
    virtual bool SetViewFlag(uint8_t value) { viewFlag_ = value; return true; }
    virtual void Initialize();

    // The view flag is in the sub-block above revision 100.
    void Read(CByteReader& in, uint16_t revision);
    void Write(CByteWriter& out, uint16_t revision) const;
    int32_t GetWrittenSize(uint16_t revision) const;

private:
    char name_[11] = "ViewParams";
    int32_t levelRange_ = 40000;
    int32_t startPoint_ = 0;
    int32_t zoomSpan_ = 0;
    int32_t levelPosition_ = 40000;
    int32_t levelScale_ = 5000;
    uint8_t viewFlag_ = 1;
};
