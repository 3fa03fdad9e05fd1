#pragma once
// One of the five built-in event-type pictures (types 1 to 5), drawn with its
// lower left corner at (x1, y1), y2 - y1 high and twice as wide. Each picture
// is loaded into a document once and reused until the cache is emptied.

#include "report/pdf/PdfDrawBase.h"

#include <cstdint>

class CPdfEventTypeIcon : public CPdfRectBase {
public:
    explicit CPdfEventTypeIcon(CPdfFile* file) : CPdfRectBase(file) {}

    void Draw() override;
    void SetType(int32_t type) { type_ = type; }
    // Forgets every loaded picture; the owner calls it before a new document.
    static void ResetImageCache();

private:
    int32_t type_ = 0;
};
