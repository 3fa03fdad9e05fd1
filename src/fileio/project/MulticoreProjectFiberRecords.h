/*
 * Holds all that a project keeps about one fibre as records nested by value.
 * CMulticoreFiberFiberDataParams is the outermost and owns the traces, readings, probe status and
 * label; callers fill them through pointers that stay valid as long as the fibre record itself.
 * Setters answer false for a refused value, and the counts are stored apart from the fixed arrays,
 * so code that loads a record has to set both. Constructors call Reset, so a new record starts
 * from its defaults.
 */
#pragma once
// The per-fibre records of a multicore project file: the fibre record
// ("FiberDataParams") with its four traces, three power-meter readings
// ("PowerMeterDataPts"), the end-face inspection ("FiberInspecProbeStatus"
// with its picture, "FiberInspecProbeOverview") and the label texts
// ("LabelDataParams").

#include "fileio/project/MulticoreProjectTraceRecords.h"

// The template argument 18 is the 17 characters of "PowerMeterDataPts" plus the terminator; change
// the two together.
class CMulticoreFiberPowerMeterDataParams : public CNamedProjectRecord<18> {
public:
    static constexpr uint16_t kDefaultRevision = 100;

    // The qualified name binds the call to this class's own Reset, which is the one that can run
    // during construction anyway: an override in a derived class takes effect only on later calls.
    CMulticoreFiberPowerMeterDataParams() { CMulticoreFiberPowerMeterDataParams::Reset(); }

    const char* GetName() const override { return "PowerMeterDataPts"; }
    virtual int32_t GetFirstSetting() const { return firstSetting_; }
    virtual bool SetFirstSetting(int32_t value) { return StoreProjectValue(firstSetting_, value); }
    virtual int32_t GetWavelength() const { return wavelength_; }
    virtual bool SetWavelength(int32_t value) { return StoreProjectValue(wavelength_, value); }
    virtual uint16_t GetSecondSetting() const { return secondSetting_; }
    // Takes any 16-bit value, so it never returns false; the bool just keeps the same form as the
    // setters that can refuse.
    virtual bool SetSecondSetting(uint16_t value)
    {
        secondSetting_ = value;
        return true;
    }
    virtual int32_t GetLevel() const { return level_; }
    virtual bool SetLevel(int32_t value) { return StoreProjectValue(level_, value); }
    virtual int32_t GetFourthSetting() const { return fourthSetting_; }
    virtual bool SetFourthSetting(int32_t value) { return StoreProjectValue(fourthSetting_, value); }
    virtual uint16_t GetThirdSetting() const { return thirdSetting_; }
    virtual bool SetThirdSetting(uint16_t value)
    {
        thirdSetting_ = value;
        return true;
    }
    // The low 32 bits of the reading's date and time.
    virtual int32_t GetDateTime() const { return dateTime_; }
    virtual bool SetDateTime(int32_t value) { return StoreProjectValue(dateTime_, value); }
    // Leaves the wavelength as it is.
    virtual uint16_t Reset();

private:
    int32_t firstSetting_ = 0;
    // This initialiser is what defines the wavelength of a new reading, since Reset does not touch
    // it. A record reused after Reset still carries its previous wavelength until SetWavelength is
    // called.
    int32_t wavelength_ = 0;
    uint16_t secondSetting_ = 0;
    int32_t level_ = 0;
    int32_t fourthSetting_ = 0;
    uint16_t thirdSetting_ = 0;
    int32_t dateTime_ = 0;
};

// The picture store sits inside the object at full capacity whatever the count says, so 100 fibre
// records carry 100 x 6912 = 691,200 bytes of it.
class CMulticoreFiberFiberInspecOverviewDataPts : public CNamedProjectRecord<25> {
public:
    static constexpr uint16_t kDefaultRevision = 104;
    static constexpr int32_t kByteCapacity = 6912;

    CMulticoreFiberFiberInspecOverviewDataPts() { CMulticoreFiberFiberInspecOverviewDataPts::Reset(); }

    const char* GetName() const override { return "FiberInspecProbeOverview"; }
    virtual int32_t GetCount() const { return count_; }
    // 0 .. 6912: a count beyond the store is refused.
    virtual bool SetCount(int32_t count) { return StoreProjectRanged(count_, count, 0, kByteCapacity); }
    // Points at the whole store, not at a copy; GetCount tells how many of the bytes count as
    // picture data.
    virtual const uint8_t* GetBytes() const { return bytes_.data(); }
    // Copies length bytes (1 .. 6912); another length or null is refused.
    virtual bool SetBytes(const uint8_t* bytes, int32_t length);
    // Index 0 .. 6911; another index is refused.
    virtual bool SetByte(int32_t index, uint8_t value);
    virtual uint16_t Reset();

private:
    // SetCount changes this number alone and does not check that the bytes were filled, so set the
    // bytes as well.
    int32_t count_ = 0;
    std::array<uint8_t, kByteCapacity> bytes_{};
};

class CMulticoreFiberFiberInspecProbeStatus : public CNamedProjectRecord<23> {
public:
    static constexpr uint16_t kDefaultRevision = 104;
    // Room for 256 characters and the terminator.
    static constexpr size_t kFileNameSize = 257;

    CMulticoreFiberFiberInspecProbeStatus() { CMulticoreFiberFiberInspecProbeStatus::Reset(); }

    // The name is virtual so that a derived record can offer another default.
    virtual const char* GetDefaultFileName() const { return "1310nm0001.BMP"; }
    const char* GetName() const override { return "FiberInspecProbeStatus"; }
    virtual const char* GetFileName() const { return fileName_; }
    virtual bool SetFileName(const char* text) { return StoreProjectText(fileName_, text); }
    virtual uint16_t GetJudgement() const { return judgement_; }
    // 0 none, 1 pass, 2 fail; a larger value is refused.
    virtual bool SetJudgement(uint16_t value);
    virtual int32_t GetDateTime() const { return dateTime_; }
    // Stored without a check; negative values are accepted, as the number is a bit pattern and not
    // a range.
    virtual bool SetDateTime(int32_t value)
    {
        dateTime_ = value;
        return true;
    }
    // Also resets the picture.
    virtual uint16_t Reset();
    // Never null: it points at a member, so the caller must neither delete it nor keep it beyond
    // this record.
    CMulticoreFiberFiberInspecOverviewDataPts* GetOverview() { return &overview_; }
    const CMulticoreFiberFiberInspecOverviewDataPts* GetOverview() const { return &overview_; }

private:
    char fileName_[kFileNameSize] = {};
    uint16_t judgement_ = 0;
    int32_t dateTime_ = 0;
    CMulticoreFiberFiberInspecOverviewDataPts overview_;
};

// The label texts of one fibre. Only GetName is virtual.
class CMulticoreFiberLabelParams {
public:
    static constexpr uint16_t kDefaultRevision = 104;
    static constexpr int32_t kTextCount = 8;
    static constexpr size_t kTextSize = 37;
    static constexpr uint16_t kDefaultFiberType = 652;

    // Reset is not virtual in this class, so the call needs no qualification.
    CMulticoreFiberLabelParams() { Reset(); }
    virtual ~CMulticoreFiberLabelParams() = default;

    virtual const char* GetName() const { return "LabelDataParams"; }
    // The name as last stored by SetName, which may differ from the fixed block name that GetName
    // returns.
    const char* GetNameBuffer() const { return nameBuffer_; }
    // SetName, SetRevision and SetBodySize, with GetName, are the members ReadProjectRecordBlock
    // calls on a record. This class does not derive from CNamedProjectRecord, so it has to declare
    // them with matching signatures itself.
    bool SetName(const char* name) { return StoreProjectText(nameBuffer_, name); }
    uint16_t GetRevision() const { return revision_; }
    bool SetRevision(uint16_t revision)
    {
        revision_ = revision;
        return true;
    }
    int32_t GetBodySize() const { return bodySize_; }
    // Takes the size unchecked; a size that comes through ReadProjectBlockHeader has already been
    // tested to be non-negative and inside the data.
    bool SetBodySize(int32_t size)
    {
        bodySize_ = size;
        return true;
    }
    // Texts 1 .. 8 (L1 the fibre's label, L2 maker text, L3 operator, L4
    // cable ID, L5 fibre ID, L6 cable code, L7 originating and L8 terminating
    // location); another number reads empty and is refused.
    const char* GetText(int32_t n) const;
    bool SetText(int32_t n, const char* text);
    uint16_t GetFiberType() const { return fiberType_; }
    bool SetFiberType(uint16_t value)
    {
        fiberType_ = value;
        return true;
    }
    const char* GetCurrentData() const { return currentData_; }
    bool SetCurrentData(const char* text) { return StoreProjectText(currentData_, text); }
    // Any text but the operator's set, or a fibre type or current-data text
    // other than the defaults.
    bool IsInUse() const;
    uint16_t Reset();

private:
    // Fits "LabelDataParams" exactly: 15 characters and the terminator.
    char nameBuffer_[16] = {};
    uint16_t revision_ = 0;
    int32_t bodySize_ = 0;
    // Each row holds up to 36 characters and a terminator. Callers number the texts from 1 while
    // the rows count from 0.
    char texts_[kTextCount][kTextSize] = {};
    uint16_t fiberType_ = kDefaultFiberType;
    // Two characters and the terminator.
    char currentData_[3] = {};
};

class CMulticoreFiberFiberDataParams : public CNamedProjectRecord<16> {
public:
    static constexpr uint16_t kDefaultRevision = 104;
    // Sizes the trace array and also caps SetTraceCount, so the count cannot pass the array.
    static constexpr int32_t kTraceCount = 4;
    static constexpr int32_t kPowerMeterCount = 3;

    CMulticoreFiberFiberDataParams() { CMulticoreFiberFiberDataParams::Reset(); }

    const char* GetName() const override { return "FiberDataParams"; }
    virtual int32_t GetFiberNumber() const { return fiberNumber_; }
    virtual bool SetFiberNumber(int32_t value) { return StoreProjectRanged(fiberNumber_, value, 1, 9999); }
    virtual int32_t GetCoreIndex() const { return coreIndex_; }
    virtual bool SetCoreIndex(int32_t value) { return StoreProjectRanged(coreIndex_, value, 0, 8); }
    virtual int32_t GetTraceCount() const { return traceCount_; }
    // At least one trace is required, so 0 is refused. The count does not limit GetTrace: with a
    // count of 2, index 3 still gives a record.
    virtual bool SetTraceCount(int32_t value) { return StoreProjectRanged(traceCount_, value, 1, kTraceCount); }
    virtual uint8_t GetAllMeasured() const { return allMeasured_; }
    // The argument is wider than the stored byte so that the helper sees the whole value; narrowed
    // to a byte first, 256 would arrive as 0.
    virtual bool SetAllMeasured(int32_t value) { return StoreProjectFlag(allMeasured_, value); }
    virtual uint8_t GetMeasured() const { return measured_; }
    virtual bool SetMeasured(int32_t value) { return StoreProjectFlag(measured_, value); }
    virtual int32_t GetGroupNumber() const { return groupNumber_; }
    virtual bool SetGroupNumber(int32_t value) { return StoreProjectRanged(groupNumber_, value, 0, 9); }
    virtual int32_t GetPowerMeterCount() const { return powerMeterCount_; }
    // Unlike the trace count this may be 0, for a fibre without power-meter readings.
    virtual bool SetPowerMeterCount(int32_t value)
    {
        return StoreProjectRanged(powerMeterCount_, value, 0, kPowerMeterCount);
    }
    virtual uint8_t GetInspection() const { return inspection_; }
    virtual bool SetInspection(int32_t value) { return StoreProjectFlag(inspection_, value); }
    // Index 0 .. 3, 0 .. 2; null otherwise.
    CMulticoreFiberTraceParams* GetTrace(int32_t n);
    const CMulticoreFiberTraceParams* GetTrace(int32_t n) const;
    CMulticoreFiberPowerMeterDataParams* GetPowerMeter(int32_t n);
    const CMulticoreFiberPowerMeterDataParams* GetPowerMeter(int32_t n) const;
    CMulticoreFiberFiberInspecProbeStatus* GetProbeStatus() { return &probeStatus_; }
    const CMulticoreFiberFiberInspecProbeStatus* GetProbeStatus() const { return &probeStatus_; }
    CMulticoreFiberLabelParams* GetLabel() { return &label_; }
    const CMulticoreFiberLabelParams* GetLabel() const { return &label_; }
    virtual uint16_t Reset();

private:
    int32_t fiberNumber_ = 1;
    int32_t coreIndex_ = 0;
    int32_t traceCount_ = 1;
    uint8_t allMeasured_ = 0;
    uint8_t measured_ = 0;
    int32_t groupNumber_ = 0;
    int32_t powerMeterCount_ = 0;
    uint8_t inspection_ = 0;
    // Held by value, so copying a fibre record copies its traces, readings, picture and label too.
    std::array<CMulticoreFiberTraceParams, kTraceCount> traces_;
    std::array<CMulticoreFiberPowerMeterDataParams, kPowerMeterCount> powerMeters_;
    CMulticoreFiberFiberInspecProbeStatus probeStatus_;
    CMulticoreFiberLabelParams label_;
};
