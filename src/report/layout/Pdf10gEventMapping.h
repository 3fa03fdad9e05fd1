#pragma once
// The report's event map: keeps its own copy of the map record and sizes
// itself to the event pictures that fit into the frame it is given; the
// number it can show only ever goes down.

#include "report/draw/PdfEventMapData.h"
#include "report/layout/Pdf10gComposite.h"

class CPdf10gEventMapping : public CPdf10gComposite {
public:
    // Draws the map into the frame, then the children and borders.
    int32_t Draw(CPdfFile* file) override;
    // Forgets the map pictures loaded into the document, then the composite's Reset.
    void Reset() override;
    // Lowers drawCount to the pictures that fit, then frames the map's
    // height from the top: (left, top - map height, right, top).
    void SetFrame(float left, float bottom, float right, float top) override;

    // The map makes no cells of its own; it is called as every composite
    // with cells is when the page is built.
    virtual void BuildCells() {}
    // Copies the whole record.
    virtual void SetEventMapData(const PdfEventMapData& data) { eventMap_ = data; }
    // -1 for a null text, else SetChildText's result.
    virtual int32_t SetChildTextByKey(const char* text, int32_t length, int32_t key);
    virtual void SetChildFontCode(int32_t code, int32_t key);
    // The pictures this part of the map shows.
    virtual int32_t GetDrawCount() const { return eventMap_.drawCount; }

    const PdfEventMapData& GetEventMapData() const { return eventMap_; }

private:
    PdfEventMapData eventMap_;
};
