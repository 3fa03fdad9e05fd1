#pragma once
// The Label area's gram in the analysis task's container: the label texts and
// values go into the information record of the trace in use, or of every
// measurement entry's trace in the multi-trace view; a numbered label is
// composed from the label text, the core letter and the fibre number.
// Texts are cut to 36 bytes without splitting a two-byte character.

#include "grams/valid/LabelValidGram.h"

#include <cstddef>
#include <cstdint>

class CMiscInformation;

class CLabelAnalysisGram : public CLabelValidGram {
public:
    // The label text before the core letter and fibre number.
    static constexpr size_t kNumberedTextLength = 31;

    explicit CLabelAnalysisGram(CGram* owner) : CLabelValidGram(owner) {}

    // ---- Handlers (Label function in brackets) ----
    int32_t SetOperator(const char* text) override;               // [0]
    int32_t SetCompany(const char* text) override;                // [1]
    int32_t SetCableId(const char* text) override;                // [2]
    int32_t SetFiberId(const char* text) override;                // [3]
    int32_t SetFiberType(uint16_t value) override;                // [4]
    int32_t SetOriginatingLocation(const char* text) override;    // [5]
    int32_t SetTerminatingLocation(const char* text) override;    // [6]
    int32_t SetCableCode(const char* text) override;              // [7]
    int32_t SetCurrentDataFlag(uint16_t value) override;          // [8]
    int32_t SetLabel(const char* text) override;                  // [9]
    int32_t SetFunction10(uint16_t value) override;               // [10]
    int32_t RunFunction11() override;                             // [11]
    int32_t SetFunction12(int32_t value) override;                // [12] fibre number
    int32_t SetFunction13(uint16_t value) override;               // [13] tape type
    int32_t SetFunction14(int32_t value) override;                // [14] core index
    int32_t SetFunction16(uint16_t value) override;               // [16]
    int32_t SetFunction17Text(const char* text) override;         // [17]
    int32_t SetFunction18Text(const char* text) override;         // [18]

    // The label of the viewer in use: its text (cut to 31 bytes) padded
    // with spaces to 31, the core letter (a space without tapes) and the
    // fibre number as four digits. Nothing unless Label function 10 reads 1.
    void ComposeNumberedLabel();
    // The numbered label of a text; `letter` is the core letter's text
    // (null: a space). 36 bytes and the terminator.
    static void FormatNumberedLabel(const char* text, const char* letter, int32_t fiber, char* out, size_t size);

private:
    // The value to every measurement entry's record in the multi-trace view
    // (the first refusal ends the walk with 1), else to the viewer in use's.
    template <typename Store>
    int32_t ApplyToTargets(Store&& store);
    int32_t ApplyText(const char* text, bool (CMiscInformation::*set)(const char*));
    // The viewer in use's record: 1 when it refuses (or is missing), else 0.
    template <typename Store>
    int32_t ApplyToViewerInUse(Store&& store);
    // The sync copy's MultiFiber gram marked for update.
    void MarkProjectUpdate();
};
