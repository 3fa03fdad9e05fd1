#pragma once
// The key events block of a SOR file ("KeyEvents"): a header with the number
// of events, one record per event and a summary (end-to-end loss, optical
// return loss and their marker positions). Read and written in the issue-2
// layout only; the readers skip an issue-1 block.

#include "fileio/sor/SorArrayField.h"
#include "trace/model/TraceServices.h"

#include <cstdint>
#include <span>

class CByteReader;
class CByteWriter;

class CSorKeyEventBlockHeader {
public:
    virtual const char* GetName() const { return name_; }
    virtual bool SetName(const char* text) { return StoreText(name_, text); }
    virtual uint16_t GetKeyEventCount() const { return keyEventCount_; }
    virtual bool SetKeyEventCount(uint16_t value) { keyEventCount_ = value; return true; }
    virtual void Initialize();

private:
    char name_[10] = "KeyEvents";
    uint16_t keyEventCount_ = 0;
};

class CSorKeyEventBlock {
public:
    virtual uint16_t GetEventNumber() const { return eventNumber_; }
    virtual bool SetEventNumber(uint16_t value) { eventNumber_ = value; return true; }
    virtual int32_t GetPropagationTime() const { return propagationTime_; }
    virtual bool SetPropagationTime(int32_t value) { propagationTime_ = value; return true; }
    virtual uint16_t GetAttenuationCoefficient() const { return attenuationCoefficient_; }
    virtual bool SetAttenuationCoefficient(uint16_t value) { attenuationCoefficient_ = value; return true; }
    virtual uint16_t GetEventLoss() const { return eventLoss_; }
    virtual bool SetEventLoss(uint16_t value) { eventLoss_ = value; return true; }
    virtual int32_t GetReflectance() const { return reflectance_; }
    virtual bool SetReflectance(int32_t value) { reflectance_ = value; return true; }
    virtual const char* GetEventCode() const { return eventCode_; }
    virtual bool SetEventCode(const char* text) { return StoreText(eventCode_, text); }
    virtual const char* GetLossMeasurementTechnique() const { return lossMeasurementTechnique_; }
    virtual bool SetLossMeasurementTechnique(const char* text) { return StoreText(lossMeasurementTechnique_, text); }
    static constexpr int32_t kMarkerLocationCount = 5;
    // Index 0 to kMarkerLocationCount - 1.
    virtual int32_t GetMarkerLocation(int32_t index) const { return GetArrayField(markerLocations_, index); }
    virtual bool SetMarkerLocation(int32_t index, int32_t value)
    {
        return SetArrayField(markerLocations_, index, value);
    }
    virtual const char* GetComment() const { return comment_; }
    virtual bool SetComment(const char* text) { return StoreText(comment_, text); }
    virtual void Initialize();

    // 0 "A", 1 "M", 2 "E", 3 "F", 4 "O", 5 "D"; any other index "F".
    static const char* EventCodeLetter(int32_t index);

    void Read(CByteReader& in);
    void Write(CByteWriter& out) const;
    // 43 + the length of the comment.
    int32_t GetWrittenSize() const;

private:
    uint16_t eventNumber_ = 1;
    int32_t propagationTime_ = 0;
    uint16_t attenuationCoefficient_ = 0;
    uint16_t eventLoss_ = 0;
    int32_t reflectance_ = 0;
    char eventCode_[7] = "";
    char lossMeasurementTechnique_[3] = "2P";
    int32_t markerLocations_[kMarkerLocationCount] = {};
    char comment_[111] = " ";
};

class CSorKeyEventBlockFooter {
public:
    virtual int32_t GetEndToEndLoss() const { return endToEndLoss_; }
    virtual bool SetEndToEndLoss(int32_t value) { endToEndLoss_ = value; return true; }
    // Index 0 to 1.
    virtual int32_t GetEndToEndMarkerPosition(int32_t index) const
    {
        return GetArrayField(endToEndMarkerPositions_, index);
    }
    virtual bool SetEndToEndMarkerPosition(int32_t index, int32_t value)
    {
        return SetArrayField(endToEndMarkerPositions_, index, value);
    }
    virtual uint16_t GetOpticalReturnLoss() const { return opticalReturnLoss_; }
    virtual bool SetOpticalReturnLoss(uint16_t value) { opticalReturnLoss_ = value; return true; }
    // Index 0 to 1.
    virtual int32_t GetOrlMarkerPosition(int32_t index) const { return GetArrayField(orlMarkerPositions_, index); }
    virtual bool SetOrlMarkerPosition(int32_t index, int32_t value)
    {
        return SetArrayField(orlMarkerPositions_, index, value);
    }
    virtual void Initialize();

    void Read(CByteReader& in);
    void Write(CByteWriter& out) const;

private:
    int32_t endToEndLoss_ = 0;
    int32_t endToEndMarkerPositions_[2] = {};
    uint16_t opticalReturnLoss_ = 0;
    int32_t orlMarkerPositions_[2] = {};
};

// Parses the block at the cursor: name, count, the records (records past the
// span are read and dropped; the header keeps the file's count) and the
// summary. False when the bytes run out or the block does not take exactly
// blockSize bytes.
bool ReadSorKeyEvents(CByteReader& in, int32_t blockSize, CSorKeyEventBlockHeader& header,
                      std::span<CSorKeyEventBlock> events, CSorKeyEventBlockFooter& footer);

// The number of records a block of this header writes: the stored count, at
// most the records there are.
uint16_t GetSorKeyEventsWrittenCount(const CSorKeyEventBlockHeader& header,
                                     std::span<const CSorKeyEventBlock> events);
// Writes the block with the written count and that many records.
void WriteSorKeyEvents(CByteWriter& out, const CSorKeyEventBlockHeader& header,
                       std::span<const CSorKeyEventBlock> events, const CSorKeyEventBlockFooter& footer);
// 12 + each written record's size + 22.
int32_t GetSorKeyEventsWrittenSize(const CSorKeyEventBlockHeader& header,
                                   std::span<const CSorKeyEventBlock> events);
