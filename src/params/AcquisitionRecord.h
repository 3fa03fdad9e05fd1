#pragma once
// The acquisition container's record of the objects its measurement work
// uses: the acquisition context (the container's kind context) and the trace
// in use with its search objects, the unit capability object and the first
// normal trace manager. The record holds pointers only; each object belongs
// to its own owner.

class IWaveform;
class IWaveformViewer;
class CAutoSearch;
class IAutoSearchAdapter;
class COtdrUnitSpec;
class CNormalWaveformManager;

class CAcquisitionRecord {
public:
    void SetKindContext(void* context) { kindContext_ = context; }
    void SetWaveform(IWaveform* waveform) { waveform_ = waveform; }
    void SetAutoSearch(CAutoSearch* engine) { autoSearch_ = engine; }
    void SetAutoSearchAdapter(IAutoSearchAdapter* adapter) { autoSearchAdapter_ = adapter; }
    void SetWaveformViewer(IWaveformViewer* viewer) { viewer_ = viewer; }
    void SetOtdrUnitSpec(COtdrUnitSpec* unitSpec) { unitSpec_ = unitSpec; }
    void SetNormalWaveformManager(CNormalWaveformManager* manager) { normalManager_ = manager; }

    void* GetKindContext() const { return kindContext_; }
    IWaveform* GetWaveform() const { return waveform_; }
    CAutoSearch* GetAutoSearch() const { return autoSearch_; }
    IAutoSearchAdapter* GetAutoSearchAdapter() const { return autoSearchAdapter_; }
    IWaveformViewer* GetWaveformViewer() const { return viewer_; }
    COtdrUnitSpec* GetOtdrUnitSpec() const { return unitSpec_; }
    CNormalWaveformManager* GetNormalWaveformManager() const { return normalManager_; }

private:
    void* kindContext_ = nullptr;
    IWaveform* waveform_ = nullptr;
    CAutoSearch* autoSearch_ = nullptr;
    IAutoSearchAdapter* autoSearchAdapter_ = nullptr;
    IWaveformViewer* viewer_ = nullptr;
    COtdrUnitSpec* unitSpec_ = nullptr;
    CNormalWaveformManager* normalManager_ = nullptr;
};
