#pragma once
// The fixed parameters block of a SOR file ("FxdParams"): time stamp, units,
// wavelength, offsets, the single pulse width with its spacing and point
// count, group index, backscatter coefficient, averaging, range, noise floor,
// thresholds, trace type and window coordinates.

#include "fileio/sor/SorArrayField.h"
#include "trace/model/TraceServices.h"

#include <cstdint>

class CByteReader;
class CByteWriter;

class CSorFixedParametersBlock {
public:
    virtual const char* GetName() const { return name_; }
    virtual bool SetName(const char* text) { return StoreText(name_, text); }
    virtual uint32_t GetDateTimeStamp() const { return dateTimeStamp_; }
    virtual bool SetDateTimeStamp(uint32_t value) { dateTimeStamp_ = value; return true; }
    virtual const char* GetUnitsOfDistance() const { return unitsOfDistance_; }
    // "mt" is stored as "km" and "ft" as "kf"; any other text as it is.
    virtual bool SetUnitsOfDistance(const char* text);
    virtual uint16_t GetActualWavelength() const { return actualWavelength_; }
    virtual bool SetActualWavelength(uint16_t value) { actualWavelength_ = value; return true; }
    virtual int32_t GetAcquisitionOffset() const { return acquisitionOffset_; }
    virtual bool SetAcquisitionOffset(int32_t value) { acquisitionOffset_ = value; return true; }
    virtual int32_t GetAcquisitionOffsetDistance() const { return acquisitionOffsetDistance_; }
    virtual bool SetAcquisitionOffsetDistance(int32_t value) { acquisitionOffsetDistance_ = value; return true; }
    virtual uint16_t GetPulseWidthCount() const { return pulseWidthCount_; }
    virtual bool SetPulseWidthCount(uint16_t value) { pulseWidthCount_ = value; return true; }
    virtual uint16_t GetPulseWidth() const { return pulseWidth_; }
    virtual bool SetPulseWidth(uint16_t value) { pulseWidth_ = value; return true; }
    virtual int32_t GetDataSpacing() const { return dataSpacing_; }
    virtual bool SetDataSpacing(int32_t value) { dataSpacing_ = value; return true; }
    virtual int32_t GetDataPointCount() const { return dataPointCount_; }
    virtual bool SetDataPointCount(int32_t value) { dataPointCount_ = value; return true; }
    virtual int32_t GetGroupIndex() const { return groupIndex_; }
    virtual bool SetGroupIndex(int32_t value) { groupIndex_ = value; return true; }
    virtual uint16_t GetBackscatterCoefficient() const { return backscatterCoefficient_; }
    virtual bool SetBackscatterCoefficient(uint16_t value) { backscatterCoefficient_ = value; return true; }
    virtual int32_t GetAverageCount() const { return averageCount_; }
    virtual bool SetAverageCount(int32_t value) { averageCount_ = value; return true; }
    virtual uint16_t GetAveragingTime() const { return averagingTime_; }
    virtual bool SetAveragingTime(uint16_t value) { averagingTime_ = value; return true; }
    virtual int32_t GetAcquisitionRange() const { return acquisitionRange_; }
    virtual bool SetAcquisitionRange(int32_t value) { acquisitionRange_ = value; return true; }
    virtual int32_t GetAcquisitionRangeDistance() const { return acquisitionRangeDistance_; }
    virtual bool SetAcquisitionRangeDistance(int32_t value) { acquisitionRangeDistance_ = value; return true; }
    virtual int32_t GetFrontPanelOffset() const { return frontPanelOffset_; }
    virtual bool SetFrontPanelOffset(int32_t value) { frontPanelOffset_ = value; return true; }
    virtual uint16_t GetNoiseFloorLevel() const { return noiseFloorLevel_; }
    virtual bool SetNoiseFloorLevel(uint16_t value) { noiseFloorLevel_ = value; return true; }
    virtual uint16_t GetNoiseFloorScaleFactor() const { return noiseFloorScaleFactor_; }
    virtual bool SetNoiseFloorScaleFactor(uint16_t value) { noiseFloorScaleFactor_ = value; return true; }
    virtual uint16_t GetPowerOffsetFirstPoint() const { return powerOffsetFirstPoint_; }
    virtual bool SetPowerOffsetFirstPoint(uint16_t value) { powerOffsetFirstPoint_ = value; return true; }
    virtual uint16_t GetLossThreshold() const { return lossThreshold_; }
    virtual bool SetLossThreshold(uint16_t value) { lossThreshold_ = value; return true; }
    virtual uint16_t GetReflectanceThreshold() const { return reflectanceThreshold_; }
    virtual bool SetReflectanceThreshold(uint16_t value) { reflectanceThreshold_ = value; return true; }
    virtual uint16_t GetEndOfFiberThreshold() const { return endOfFiberThreshold_; }
    virtual bool SetEndOfFiberThreshold(uint16_t value) { endOfFiberThreshold_ = value; return true; }
    virtual const char* GetTraceType() const { return traceType_; }
    virtual bool SetTraceType(const char* text) { return StoreText(traceType_, text); }
    // Index 0 to 3; outside it the getter gives 0 and the setter refuses.
    virtual int32_t GetWindowCoordinate(int32_t index) const { return GetArrayField(windowCoordinates_, index); }
    virtual bool SetWindowCoordinate(int32_t index, int32_t value)
    {
        return SetArrayField(windowCoordinates_, index, value);
    }
    virtual void Initialize();

    // "km" 0, "mt" 1, "ft" 2, "kf" 3, "mi" 4; any other text 0.
    static int32_t UnitsOfDistanceToIndex(const char* text);
    // 1 "mt", 2 "ft", 3 "kf", 4 "mi"; any other index "km".
    static const char* IndexToUnitsOfDistance(int32_t index);

    // Parses the block at the cursor (issue 2: its name first and the fields
    // issue 2 added). False when the total number of pulse widths is not 1,
    // the bytes run out or the block does not take exactly blockSize bytes.
    bool Read(CByteReader& in, bool issue2, int32_t blockSize);
    void Write(CByteWriter& out) const;
    // 92 with its name.
    int32_t GetWrittenSize() const;

private:
    char name_[10] = "FxdParams";
    uint32_t dateTimeStamp_ = 0;
    char unitsOfDistance_[3] = "km";
    uint16_t actualWavelength_ = 13100;
    int32_t acquisitionOffset_ = 0;
    int32_t acquisitionOffsetDistance_ = 0;
    uint16_t pulseWidthCount_ = 1;
    uint16_t pulseWidth_ = 5000;
    int32_t dataSpacing_ = 16000000;
    int32_t dataPointCount_ = 20000;
    int32_t groupIndex_ = 148000;
    uint16_t backscatterCoefficient_ = 800;
    int32_t averageCount_ = 0;
    uint16_t averagingTime_ = 0;
    int32_t acquisitionRange_ = 2000000;
    int32_t acquisitionRangeDistance_ = 400;
    int32_t frontPanelOffset_ = 0;
    uint16_t noiseFloorLevel_ = 65535;
    uint16_t noiseFloorScaleFactor_ = 1000;
    uint16_t powerOffsetFirstPoint_ = 0;
    uint16_t lossThreshold_ = 200;
    uint16_t reflectanceThreshold_ = 4000;
    uint16_t endOfFiberThreshold_ = 3000;
    char traceType_[3] = "ST";
    int32_t windowCoordinates_[4] = {0, 15535, 0, 65535};
};
