#pragma once
// The "MiscParams" sub-block of the maker-special block: instrument variant,
// fibre type text, a second identification text and, from revision 101, the
// trace label settings.

#include "trace/model/TraceServices.h"

#include <cstdint>

class CByteReader;
class CByteWriter;

class CSorQuentaraSpecialMiscParametersBlock {
public:
    virtual const char* GetName() const { return name_; }
    virtual bool SetName(const char* text) { return StoreText(name_, text); }
    virtual const char* GetInstrumentVariant() const { return instrumentVariant_; }
    virtual bool SetInstrumentVariant(const char* text) { return StoreText(instrumentVariant_, text); }
    virtual const char* GetFiberTypeText() const { return fiberTypeText_; }
    virtual bool SetFiberTypeText(const char* text) { return StoreText(fiberTypeText_, text); }
    virtual const char* GetSecondIdText() const { return secondIdText_; }
    virtual bool SetSecondIdText(const char* text) { return StoreText(secondIdText_, text); }
    // 1 when the label fields were read (revision 101 and later).
    virtual uint8_t GetHasLabelSettings() const { return hasLabelSettings_; }
    virtual bool SetHasLabelSettings(uint8_t value) { hasLabelSettings_ = value; return true; }
    virtual const char* GetLabelFormat() const { return labelFormat_; }
    virtual bool SetLabelFormat(const char* text) { return StoreText(labelFormat_, text); }
    virtual const char* GetLabelText() const { return labelText_; }
    virtual bool SetLabelText(const char* text) { return StoreText(labelText_, text); }
    virtual uint16_t GetLabelNumber() const { return labelNumber_; }
    virtual bool SetLabelNumber(uint16_t value) { labelNumber_ = value; return true; }
    virtual uint8_t GetHasLabelSuffix() const { return hasLabelSuffix_; }
    virtual bool SetHasLabelSuffix(uint8_t value) { hasLabelSuffix_ = value; return true; }
    virtual const char* GetLabelSuffixRange() const { return labelSuffixRange_; }
    virtual bool SetLabelSuffixRange(const char* text) { return StoreText(labelSuffixRange_, text); }
    virtual uint16_t GetLabelSuffixPosition() const { return labelSuffixPosition_; }
    virtual bool SetLabelSuffixPosition(uint16_t value) { labelSuffixPosition_ = value; return true; }
    virtual void Initialize();

    // "Unknown" 0, "Standard" 1, "WorldWide" 2; other 0 / "Unknown".
    static int32_t InstrumentVariantToIndex(const char* text);
    static const char* IndexToInstrumentVariant(int32_t index);
    // "Unknown" 0, "SM" 1, "GI" 2; other 0 / "Unknown".
    static int32_t FiberTypeTextToIndex(const char* text);
    static const char* IndexToFiberTypeText(int32_t index);
    // "No" 0, "Comment" 1, "Comment+No" 2, "No+Comment" 3, "Comment+WL+No" 4,
    // "No+Comment+WL" 5, "WL+Comment+No" 6, "WL+No" 7, "No+WL" 8; other 2 /
    // "Comment+No".
    static int32_t LabelFormatToIndex(const char* text);
    static const char* IndexToLabelFormat(int32_t index);
    // "a-b" 1 to "a-h" 7; other text 0, other index "a-b".
    static int32_t LabelSuffixRangeToIndex(const char* text);
    static const char* IndexToLabelSuffixRange(int32_t index);

    // Reads the sub-block from its name on: the label fields when the
    // revision is above 100 (the label flag then becomes 1); otherwise the
    // label fields and the flag keep their values.
    void Read(CByteReader& in, uint16_t revision);
    // Writes the sub-block with the label fields when the revision is above 100.
    void Write(CByteWriter& out, uint16_t revision) const;
    int32_t GetWrittenSize(uint16_t revision) const;

private:
    char name_[12] = "MiscParams";
    char instrumentVariant_[10] = "Unknown";
    char fiberTypeText_[8] = "Unknown";
    char secondIdText_[37] = " ";
    uint8_t hasLabelSettings_ = 0;
    char labelFormat_[14] = "Comment+No";
    char labelText_[37] = " ";
    uint16_t labelNumber_ = 0;
    uint8_t hasLabelSuffix_ = 0;
    char labelSuffixRange_[4] = "a-b";
    uint16_t labelSuffixPosition_ = 0;
};
