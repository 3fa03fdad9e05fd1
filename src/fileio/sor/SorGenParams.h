#pragma once
// The general parameters block of a SOR file ("GenParams"): language, cable
// and fibre identification, wavelength, locations, current data flag, user
// offsets, operator and comment.

#include "trace/model/TraceServices.h"

#include <cstdint>

class CByteReader;
class CByteWriter;

class CSorGeneralParametersBlock {
public:
    virtual const char* GetName() const { return name_; }
    virtual bool SetName(const char* text) { return StoreText(name_, text); }
    virtual const char* GetLanguageCode() const { return languageCode_; }
    virtual bool SetLanguageCode(const char* text) { return StoreText(languageCode_, text); }
    virtual const char* GetCableId() const { return cableId_; }
    virtual bool SetCableId(const char* text) { return StoreText(cableId_, text); }
    virtual const char* GetFiberId() const { return fiberId_; }
    virtual bool SetFiberId(const char* text) { return StoreText(fiberId_, text); }
    virtual uint16_t GetFiberType() const { return fiberType_; }
    virtual bool SetFiberType(uint16_t value) { fiberType_ = value; return true; }
    virtual uint16_t GetNominalWavelength() const { return nominalWavelength_; }
    virtual bool SetNominalWavelength(uint16_t value) { nominalWavelength_ = value; return true; }
    virtual const char* GetOriginatingLocation() const { return originatingLocation_; }
    virtual bool SetOriginatingLocation(const char* text) { return StoreText(originatingLocation_, text); }
    virtual const char* GetTerminatingLocation() const { return terminatingLocation_; }
    virtual bool SetTerminatingLocation(const char* text) { return StoreText(terminatingLocation_, text); }
    virtual const char* GetCableCode() const { return cableCode_; }
    virtual bool SetCableCode(const char* text) { return StoreText(cableCode_, text); }
    virtual const char* GetCurrentDataFlag() const { return currentDataFlag_; }
    virtual bool SetCurrentDataFlag(const char* text) { return StoreText(currentDataFlag_, text); }
    virtual int32_t GetUserOffset() const { return userOffset_; }
    virtual bool SetUserOffset(int32_t value) { userOffset_ = value; return true; }
    virtual int32_t GetUserOffsetDistance() const { return userOffsetDistance_; }
    virtual bool SetUserOffsetDistance(int32_t value) { userOffsetDistance_ = value; return true; }
    virtual const char* GetOperator() const { return operator_; }
    virtual bool SetOperator(const char* text) { return StoreText(operator_, text); }
    virtual const char* GetComment() const { return comment_; }
    virtual bool SetComment(const char* text) { return StoreText(comment_, text); }
    virtual void Initialize();

    // "CC" 0, "BC" 1, "RC" 2, "OT" 3; any other text 1.
    static int32_t CurrentDataFlagToIndex(const char* text);
    // 0 "CC", 2 "RC", 3 "OT"; any other index "BC".
    static const char* IndexToCurrentDataFlag(int32_t index);

    // Parses the block at the cursor (its name first in an issue 2 file; the
    // fibre type and user offset distance only in issue 2). False when the
    // bytes run out or the block does not take exactly blockSize bytes.
    bool Read(CByteReader& in, bool issue2, int32_t blockSize);
    // The block in the issue-2 layout.
    void Write(CByteWriter& out) const;
    // 33 + the lengths of the seven free texts.
    int32_t GetWrittenSize() const;

private:
    char name_[10] = "GenParams";
    char languageCode_[3] = "EN";
    char cableId_[37] = " ";
    char fiberId_[37] = " ";
    uint16_t fiberType_ = 652;
    uint16_t nominalWavelength_ = 1310;
    char originatingLocation_[37] = " ";
    char terminatingLocation_[37] = " ";
    char cableCode_[37] = " ";
    char currentDataFlag_[3] = "BC";
    int32_t userOffset_ = 0;
    int32_t userOffsetDistance_ = 0;
    char operator_[37] = " ";
    char comment_[37] = " ";
};
