#pragma once
// The report's event map: every event a 29-point picture (its kind in a frame
// coloured by its judgement) in rows joined by a band, with its label, its
// distance and the section before it; the part that starts the map also has
// an overview bar with a tick per event, a kilometre scale and a fibre
// picture. The owner passes its frame as SetRect(left, top, width,
// bottom - top) and a record that stays valid until the drawing ends.

#include "report/pdf/PdfRect.h"

#include <cstddef>
#include <cstdint>

struct PdfEventMapData;
class CPdfText;

class CPdfDrawEventMapping : public CPdfRect {
public:
    static constexpr float kIconSize = 29.0F;
    static constexpr float kRowPitch = 44.0F;
    static constexpr int32_t kMaxRows = 21;

    // The first construction in the process composes the 24 map pictures.
    explicit CPdfDrawEventMapping(CPdfFile* file);

    void Draw() override;
    virtual void SetData(const PdfEventMapData* data) { data_ = data; }

    // Forgets the pictures loaded into the current document; the owner calls
    // it before each new document.
    static void ResetImageCache();
    // Starts every pixel near-white, then takes the kind picture's pixel and
    // over it the frame's, each unless it is the key colour.
    static void ComposeIcon(const uint8_t* kindPicture, const uint8_t* frame, uint8_t* output, int32_t pixelCount);
    // The pictures a part of the map can show in a frame (0 when none fit).
    static int32_t EventMapIconsThatFit(const PdfEventMapData& data, float left, float bottom, float right, float top);
    // The height of the part the record describes.
    static float EventMapHeight(const PdfEventMapData& data);
    // Copies text (at most textSize bytes, terminated or not) into output
    // without its blanks; output is always terminated.
    static void RemoveSpaces(const char* text, size_t textSize, char* output, size_t outputSize);

private:
    void DrawOverview();
    void DrawScale(float barLeft, float barWidth);
    void DrawIconRows();
    // Paints the label unless it would reach into the one before it (whose
    // right edge is freeFrom); a painted label moves freeFrom past itself.
    void DrawScaleLabel(CPdfText& label, const char* text, float x, int32_t alignment, float& freeFrom);
    void DrawComposedIcon(int32_t judgement, int32_t kind, float x, float y);

    const PdfEventMapData* data_ = nullptr;
    float left_ = 0.0F;
    float bottom_ = 0.0F;
    float right_ = 0.0F;
    float top_ = 0.0F;
};
