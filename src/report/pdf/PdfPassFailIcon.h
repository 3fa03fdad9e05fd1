#pragma once
// The judgement icon of a report's first page: up to three judgements are
// collected while the page is composed; DrawJudgement draws a green check
// mark (44 x 36 points) when all passed, else a red cross, at the first
// entry's (a, d).

#include "report/pdf/PdfEdit.h"

#include <cstdint>

struct JudgementEntry {
    float a = 0.0F;
    float b = 0.0F;
    float c = 0.0F;
    float d = 0.0F;
    uint8_t pass = 0;
};

class CPdfPassFailIcon : public CPdfEdit {
public:
    static constexpr int32_t kMaxEntries = 3;

    explicit CPdfPassFailIcon(CPdfFile* file) : CPdfEdit(file) {}

    // The report draws the icon through DrawJudgement only.
    void Draw() override { DrawJudgement(); }
    // Draws nothing without entries; the entries are dropped in any case.
    virtual void DrawJudgement();
    // A fourth entry is ignored.
    virtual void AddJudgement(float a, float b, float c, float d, uint8_t pass);

    int32_t GetCount() const { return count_; }

private:
    JudgementEntry entries_[kMaxEntries];
    int32_t count_ = 0;
    HPDF_Image image_ = nullptr;
};
