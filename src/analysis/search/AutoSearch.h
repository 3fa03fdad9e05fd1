#pragma once
// The event search the rest of the system sees. It holds the search engine
// (CAutoSearchKM5500) by value and forwards the operations and settings to
// it; three settings (analysis level, acquisition mode and offset) are kept
// here only and the engine's own stay 0. Exactly one is built for the run by the start-up, which announces it
// to the gram containers; with the engine's work memory it is large, so it
// is never built on a thread stack. Used by one thread at a time.

#include "analysis/search/AutoSearchKM5500.h"
#include "analysis/search/IAutoSearch.h"

#include <cstdint>

class CAutoSearch : public IAutoSearch {
public:
    CAutoSearch() = default;
    virtual ~CAutoSearch() = default;
    CAutoSearch(const CAutoSearch&) = delete;
    CAutoSearch& operator=(const CAutoSearch&) = delete;

    bool Reset() override;
    bool SetDataPoints(const uint16_t* points) override;
    bool SetDataPointCount(int32_t count) override;
    bool SetWavelength(int32_t nm) override;
    int32_t GetWavelength() const override;
    bool SetBackscatterCoefficient(int32_t milliDb) override;
    int32_t GetBackscatterCoefficient() const override;
    bool SetPulseWidth(int32_t ns) override;
    int32_t GetPulseWidth() const override;
    bool SetSamplingInterval(int32_t interval) override;
    int32_t GetSamplingInterval() const override;
    bool SetAcquisitionParameterValue(int32_t value) override;
    int32_t GetAcquisitionParameterValue() const override;
    bool SetAverageCount(int32_t count) override;
    int32_t GetAverageCount() const override;
    bool SetExtraValueC(int32_t value) override;
    int32_t GetExtraValueC() const override;
    // Kept here only.
    bool SetAnalysisLevel(int32_t milliDb) override;
    int32_t GetAnalysisLevel() const override { return analysisLevel_; }
    // True whatever the engine answers.
    bool SetAcquisitionParameterMode(int32_t mode) override;
    int32_t GetAcquisitionParameterMode() const override;
    // Kept here only.
    bool SetAcquisitionMode(int32_t mode) override;
    int32_t GetAcquisitionMode() const override { return acquisitionMode_; }
    bool SetEndOfFiberThreshold(int32_t milliDb) override;
    int32_t GetEndOfFiberThreshold() const override;
    // True even when the engine's pass fails: callers judge the run by the
    // fibre-end marker and the found events.
    bool SearchEvents() override;
    bool SearchEventsByExtrema() override;
    bool SearchLargeEvents() override;
    int32_t GetFiberStartIndex() const override;
    const CAutoSearchEventMarker* GetFiberEndMarker() const override;
    void CopyFoundEvents(CAutoSearchEventMarker* destination, int32_t& count) const override;
    bool SetUnitCode(const char* text) override;
    const char* GetUnitCode() const override;
    // Kept here only.
    bool SetAcquisitionOffset(int32_t offset) override;
    int32_t GetAcquisitionOffset() const override { return acquisitionOffset_; }
    bool SetLaunchIndex(int32_t index) override { return engine_.SetLaunchIndex(index); }
    int32_t GetLaunchIndex() const override { return engine_.GetLaunchIndex(); }
    int32_t GetExtraIndex() const override;
    bool SetExtraIndex(int32_t index) override;
    int16_t GetExtraShortA() const override;
    bool SetExtraShortA(int16_t value) override;
    int32_t GetExtraListCount() const override;
    bool SetExtraListCount(int32_t count) override;
    int32_t GetExtraListEntry(int32_t i) const override;
    bool SetExtraListEntry(int32_t i, int32_t value) override;
    // The engine's start search is not offered here: -1.
    int32_t FindFiberStart(int32_t, int32_t) override { return -1; }
    int32_t QueryExtensionA(int32_t, int32_t) override { return -1; }
    void ApplyExtensionA(int32_t, int32_t, int32_t, int32_t) override {}
    int32_t QueryExtensionB(int32_t, int32_t) override { return -1; }
    int32_t QueryExtensionC(int32_t, int32_t) override { return -1; }
    void ApplyExtensionB(int32_t, int32_t, int32_t, int32_t) override {}
    int32_t QueryExtensionD(int32_t, int32_t) override { return -1; }
    void ApplyExtensionC(int32_t, int32_t, int32_t, int32_t) override {}
    int32_t QueryExtensionE(int32_t, int32_t) override { return -1; }
    const uint16_t* GetDataPoints() const override;
    int32_t GetDataPointCount() const override;

    // The engine, for tests and diagnostics.
    const CAutoSearchKM5500& Engine() const { return engine_; }

private:
    int32_t analysisLevel_ = 0;
    int32_t acquisitionMode_ = 0;
    int32_t acquisitionOffset_ = 0;
    CAutoSearchKM5500 engine_;
};
