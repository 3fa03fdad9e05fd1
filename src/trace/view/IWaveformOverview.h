/*
 * Declares the pure virtual calls that drive an overview strip, from set-up and clearing to
 * cursor, zoom box and columns, so that callers need not know the class behind it.
 */
#pragma once
// The overview strip of a trace as its viewer and the screens reach it.

#include <cstdint>

class IWaveformOverview {
public:
    virtual void Initialise() = 0;
    virtual void Reset() = 0;
    virtual void Clear() = 0;
    virtual void CopyFrom(const IWaveformOverview* overview) = 0;
    virtual bool HasCursor() const = 0;
    virtual int32_t GetCursorColumn() = 0;
    virtual int32_t GetFirstDataColumn() = 0;
    virtual int32_t GetLastDataColumn() = 0;
    virtual int32_t GetZoomBoxStartColumn() = 0;
    virtual int32_t GetZoomBoxEndColumn() = 0;
    virtual bool ComputeColumns(int32_t* dst, int32_t count, int32_t* copied) = 0;
    virtual bool ShiftAcquisitionOffset(int32_t n) = 0;
    virtual bool CentreAcquisitionOnCursor(int32_t cursorInterval) = 0;
    virtual int32_t FindColumnOfPoint(int32_t point) = 0;

protected:
    // Protected and not virtual: an overview cannot be deleted through this interface, only by
    // code that knows its concrete type.
    ~IWaveformOverview() = default;
};
