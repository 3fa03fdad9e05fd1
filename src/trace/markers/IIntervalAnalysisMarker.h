#pragma once
// The interval analysis of a trace slot: two data-point indexes between which
// the loss (by a fitted line) and the integrated return loss are measured,
// placed automatically from the event table or by hand. Indexes are -1 when
// unset.

#include <cstdint>

class IWaveformViewer;

class IIntervalAnalysisMarker {
public:
    // Method 0, then Reset.
    virtual void Initialise() = 0;
    // Automatic, start, end and origin unset.
    virtual void Reset() = 0;
    virtual void ClearApproximationMethod() = 0;
    virtual void CopyFrom(const IIntervalAnalysisMarker* source) = 0;
    virtual bool IsAutomatic() const = 0;
    virtual bool SetAutomatic(bool automatic) = 0;
    // From the table's origin to just past its last event; false (and
    // automatic) when the table is not analysed or holds no events.
    virtual bool PlaceFromEventTable() = 0;
    // Setting an index by hand ends the automatic placement.
    virtual bool SetStart(int32_t index) = 0;
    virtual int32_t GetStart() const = 0;
    virtual bool SetEnd(int32_t index) = 0;
    virtual int32_t GetEnd() const = 0;
    // end - start, or -1.
    virtual int32_t GetLength() const = 0;
    virtual bool SetApproximationMethod(int32_t method) = 0;
    virtual int32_t GetApproximationMethod() const = 0;
    // Loss (dB) of the line fitted from start to end.
    virtual double GetLoss(bool& valid) = 0;
    virtual bool GetLossAndLength(double& loss, int32_t& length) = 0;
    virtual bool SetOrigin(int32_t index) = 0;
    virtual bool HasOrigin() const = 0;
    // The origin, or the start when no origin is set.
    virtual int32_t GetOrigin() const = 0;
    // Integrated return loss (dB) from start to end against the origin.
    virtual double GetReturnLoss(bool& valid, bool& overLimit) = 0;
    // Binds the slot's viewer (its trace and event table), then Reset.
    virtual bool AttachViewer(IWaveformViewer* viewer) = 0;

protected:
    ~IIntervalAnalysisMarker() = default;
};
