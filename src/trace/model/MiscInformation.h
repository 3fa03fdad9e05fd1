#pragma once
// The identification and free texts of a measurement (operator, cable, fibre,
// locations, comment) and its label values. Texts are fixed fields, cut to fit
// and always terminated. Copying copies every field.

#include <cstdint>

class CMiscInformation {
public:
    // Empties every text; current-data code 1, maker code 2, the other numbers 0.
    void Clear();

    bool SetOperator(const char* text);
    const char* GetOperator() const { return operator_; }
    bool SetMakerText(const char* text);
    const char* GetMakerText() const { return makerText_; }
    bool SetCableId(const char* text);
    const char* GetCableId() const { return cableId_; }
    bool SetFiberId(const char* text);
    const char* GetFiberId() const { return fiberId_; }
    bool SetFiberTypeCode(int32_t code);
    int32_t GetFiberTypeCode() const { return fiberTypeCode_; }
    bool SetOriginatingLocation(const char* text);
    const char* GetOriginatingLocation() const { return originatingLocation_; }
    bool SetTerminatingLocation(const char* text);
    const char* GetTerminatingLocation() const { return terminatingLocation_; }
    bool SetCableCode(const char* text);
    const char* GetCableCode() const { return cableCode_; }
    // 0 "CC", 1 "BC", 2 "RC", 3 "OT".
    bool SetCurrentDataCode(int32_t code);
    int32_t GetCurrentDataCode() const { return currentDataCode_; }
    // The current data flag and whether a fibre type was given, as the
    // trace file holds them (a flag of another maker's files, such as "NC",
    // has no code; empty and false when the file gives none).
    bool SetCurrentDataText(const char* text);
    const char* GetCurrentDataText() const { return currentDataText_; }
    void SetFiberTypeGiven(bool given) { fiberTypeGiven_ = given; }
    bool IsFiberTypeGiven() const { return fiberTypeGiven_; }
    bool SetComment(const char* text);
    const char* GetComment() const { return comment_; }
    // Refused when the low 16 bits, unsigned, exceed 9.
    bool SetMakerCode(int32_t code);
    int16_t GetMakerCode() const { return makerCode_; }
    // Refused above 9999 taken unsigned (so every negative value).
    bool SetMakerNumber(int32_t number);
    int32_t GetMakerNumber() const { return makerNumber_; }
    // Refused when the low 16 bits, unsigned, exceed 7; resets the item index.
    bool SetItemCount(int32_t count);
    int16_t GetItemCount() const { return itemCount_; }
    // Refused below 0 or above the item count.
    bool SetItemIndex(int32_t index);
    int32_t GetItemIndex() const { return itemIndex_; }
    bool SetMakerText2(const char* text);
    const char* GetMakerText2() const { return makerText2_; }

private:
    char operator_[37] = {};
    char makerText_[37] = {};
    char cableId_[37] = {};
    char fiberId_[37] = {};
    int32_t fiberTypeCode_ = 0;
    char originatingLocation_[37] = {};
    char terminatingLocation_[37] = {};
    char cableCode_[37] = {};
    int32_t currentDataCode_ = 0;
    char currentDataText_[3] = {};
    bool fiberTypeGiven_ = false;
    char comment_[37] = {};
    int16_t makerCode_ = 0;
    int32_t makerNumber_ = 0;
    int16_t itemCount_ = 0;
    int32_t itemIndex_ = 0;
    char makerText2_[37] = {};
};
