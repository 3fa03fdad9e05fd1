#pragma once
// The acquisition parameters of the multicore trace record. A setter stores
// the value as the plain record does and then writes it into every fibre
// trace of the wide selection (flags D, E and G into the project's plug
// check, auto-search and fibre-in-use alarm switches); a getter reads the
// first selected fibre trace (or the project), or answers the record's own
// value when there is none.

#include "trace/model/AcquisitionParameter.h"
#include "trace/multicore/MulticoreRecordLink.h"

#include <cstdint>

class CMulticoreAcquisitionParameter : public CAcquisitionParameter {
public:
    bool SetFlagA(int32_t flag) override;
    uint8_t GetFlagA() const override;
    bool SetFlagB(int32_t flag) override;
    uint8_t GetFlagB() const override;
    bool SetFlagC(int32_t flag) override;
    uint8_t GetFlagC() const override;
    bool SetSettingCode(int32_t code) override;
    int32_t GetSettingCode() const override;
    bool SetSearchValue(int32_t value) override;
    int32_t GetSearchValue() const override;
    bool SetFlagD(int32_t flag) override;
    uint8_t GetFlagD() const override;
    bool SetFlagE(int32_t flag) override;
    uint8_t GetFlagE() const override;
    bool SetMeasurementMode(int32_t mode) override;
    int32_t GetMeasurementMode() const override;
    bool SetFlagF(int32_t flag) override;
    uint8_t GetFlagF() const override;
    bool SetAveragingUnit(int32_t unit) override;
    int32_t GetAveragingUnit() const override;
    bool SetAverageCountCode(int32_t code) override;
    int32_t GetAverageCountCode() const override;
    bool SetAveragingTimeCode(int32_t code) override;
    int32_t GetAveragingTimeCode() const override;
    bool SetFlagG(int32_t flag) override;
    uint8_t GetFlagG() const override;

    void SetMulticoreViewer(CMulticoreWaveformViewer* viewer) { link_.SetViewer(viewer); }

private:
    // Writes the value through the wide selection.
    template <typename Setter>
    bool WriteWide(Setter set, int32_t value) const
    {
        return link_.WriteAcquisition(CMulticoreRecordLink::Scope::Wide, set, value);
    }
    // The value of the first selected fibre trace, else the fallback.
    template <typename Getter, typename Value>
    Value ReadSelected(Getter get, Value fallback) const
    {
        return static_cast<Value>(link_.ReadAcquisition(get, fallback));
    }
    // Stores a project switch; false without a project.
    bool WriteProjectFlag(bool (CMulticoreFiberProjectDataBase::*set)(int32_t), int32_t flag) const;
    // A project switch, or the fallback without a project.
    uint8_t ReadProjectFlag(uint8_t (CMulticoreFiberProjectDataBase::*get)() const, uint8_t fallback) const;

    CMulticoreRecordLink link_;
};
