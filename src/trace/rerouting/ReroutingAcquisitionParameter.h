#pragma once
// The acquisition parameters of the rerouting trace record. A setter stores
// the value as the plain record does and then into the measurement settings
// of every fibre trace of every fibre, core and phase at the viewer's
// wavelengths; a getter reads the trace that the viewer selects, or answers
// the record's own value when that trace is missing. Flag E is the plain
// record's alone.

#include "trace/model/AcquisitionParameter.h"
#include "trace/rerouting/ReroutingRecordLink.h"

#include <cstdint>

class CReroutingAcquisitionParameter : public CAcquisitionParameter {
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

    void SetReroutingViewer(CReroutingWaveformViewer* viewer) { link_.SetViewer(viewer); }

private:
    // The value of the selected fibre trace, else the fallback.
    template <typename Getter, typename Value>
    Value ReadSelected(Getter get, Value fallback) const
    {
        return static_cast<Value>(link_.ReadSetting(get, fallback));
    }

    CReroutingRecordLink link_;
};
