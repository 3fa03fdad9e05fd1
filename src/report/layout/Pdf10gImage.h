#pragma once
// A picture leaf: a loaded BMP picture (described, not copied: it must stay
// loaded until the page is drawn) or the path of a JPEG file, and the rule
// that fits the picture into the frame.

#include "report/layout/Pdf10gComponent.h"
#include "report/picture/BmpImage.h"

class CPdf10gImage : public CPdf10gLeaf {
public:
    static constexpr int32_t kPathSize = 256;

    CPdf10gImage();

    // Empties picture and path, then the component's Reset.
    void Reset() override;
    // The frame after FitImage.
    void GetFrame(Pdf10gRect& rect) const override;

    virtual void FitImage(Pdf10gRect& rect) const = 0;
    // Takes the description of a loaded picture; null is ignored.
    virtual void SetPicture(const BmpImage* image);
    virtual void SetPictureWidth(int32_t width) { width_ = width; }
    virtual void SetPictureHeight(int32_t height) { height_ = height; }
    // A JPEG file (instrument or host path), cut to 255 bytes; null is ignored.
    virtual void SetPicturePath(const char* path);

    const BmpImageDesc& GetPicture() const { return picture_; }
    const char* GetPicturePath() const { return path_; }

protected:
    // The picture's pixels when they can be handed to the library as packed
    // 24-bit RGB rows of width x height: null when there are none, or when
    // the description is of another depth or smaller than that size, which
    // the library would read past.
    const uint8_t* PackedRgbPixels(int32_t width, int32_t height) const;

    int32_t imageBytes_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    BmpImageDesc picture_;
    char path_[kPathSize] = {};
};
