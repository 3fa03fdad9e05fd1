#pragma once
// The display kind's FiberScope gram: the fibre-scope screen follows the
// probe picture's size (and the probe manager the rectangle it draws in),
// the next file name and the name of the picture just saved, the picture
// file type of the file dialog, and redraws for the other functions.

#include "grams/display/DisplayKindGram.h"
#include "grams/valid/FiberScopeValidGram.h"

#include <cstddef>
#include <cstdint>

class CFiberScopeRootContainer;

class CFiberScopeDisplayGram : public CDisplayKindGram<CFiberScopeValidGram> {
public:
    // The next file name and the saved file name as the screen takes them.
    static constexpr size_t kFileNameTextSize = 61;

    explicit CFiberScopeDisplayGram(CGram* owner) : CDisplayKindGram<CFiberScopeValidGram>(owner) {}

    // The view size (0 normal, 1 enlarged, 2 whole screen) on the base step
    // alone; any other value answers 1. The screen redraws in every case.
    int32_t SetFunction0(uint16_t value) override;
    int32_t SetFunction1(uint16_t value) override;
    // 4 (save) and 13 tell the screens; 2, 3 and 12 pass through.
    int32_t RunFunction(uint16_t function) override;
    int32_t RunFunction11(uint16_t value) override;
    int32_t RunFunction14() override;
    int32_t SetImageFileType(uint16_t value) override; // 5
    int32_t SetFileNamingMode(uint16_t value) override; // 7
    int32_t SetFileNumber(int32_t value) override;      // 8
    int32_t SetFileComment(const char* text) override;  // 9
    int32_t SetFunction10(int32_t value) override;

private:
    bool IsFiberScopeMenu() const;
    CFiberScopeRootContainer* Root() const;
    // The next file name (function 10) handed to the screen.
    void ShowNextName();
    // Next name, then the screen redraws.
    void ShowNextNameAndRedraw();
    // The name filter of the picture file type and the listing re-read.
    void ApplyFileTypeFilter();
};
