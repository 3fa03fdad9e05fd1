/*
 * Collects judgements in a small array and turns them into one picture, loaded anew for each
 * drawing and placed by the first entry alone. AddJudgement must come before DrawJudgement, which
 * empties the array for the next round.
 */
#include "report/pdf/PdfPassFailIcon.h"

#include "report/pdf/PdfBuiltInPictures.h"

namespace {

constexpr int32_t kPassFailIconWidth = lumidoc::report::kJudgementWidth;
constexpr int32_t kPassFailIconHeight = lumidoc::report::kJudgementHeight;

} // namespace

void CPdfPassFailIcon::AddJudgement(float a, float b, float c, float d, uint8_t pass)
{
    if (count_ >= kMaxEntries) {
        return;
    }
    entries_[count_] = JudgementEntry{a, b, c, d, pass};
    ++count_;
}

void CPdfPassFailIcon::DrawJudgement()
{
    if (count_ > 0 && CanUseLibrary() && Page() != nullptr) {
        bool pass = entries_[0].pass != 0;
        // One later failure decides the icon: 1, 1, 0 gives the red cross.
        for (int32_t i = 1; i < count_; ++i) {
            pass = pass && entries_[i].pass == 1;
        }
        image_ = HPDF_LoadRawImageFromMem(Document(), lumidoc::report::BuiltInJudgementIcon(pass),
                                          kPassFailIconWidth, kPassFailIconHeight, HPDF_CS_DEVICE_RGB, 8);
        if (image_ != nullptr) {
            HPDF_Page_DrawImage(Page(), image_, entries_[0].a, entries_[0].d, kPassFailIconWidth, kPassFailIconHeight);
        }
    }
    count_ = 0;
}
