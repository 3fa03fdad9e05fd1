#pragma once
// Helpers of the layout tests: a fixture with a fresh folder and font code 0
// that saves a PDF file and reads back its content, texts and words; a leaf
// that counts its drawings; pictures handed to picture components.

#include "support/report/PdfTestSupport.h"
#include "report/layout/Pdf10gComponent.h"
#include "report/picture/BmpImage.h"
#include "report/pdf/PdfEventTypeIcon.h"
#include "report/pdf/PdfFile.h"
#include "report/pdf/PdfFontCode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lumidoc::report::test {

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPdfFontCode(0);
        CPdfEventTypeIcon::ResetImageCache();
    }

    std::string Save(CPdfFile& file, const char* name = "layout.pdf")
    {
        const std::string path = folder_.Path(name);
        EXPECT_EQ(file.SaveToFile(path.c_str()), 0u);
        return path;
    }
    std::vector<ContentOp> SavedOps(CPdfFile& file, const char* name = "layout.pdf")
    {
        return ParseContent(PageContent(Save(file, name)));
    }
    // The shown texts without the "." that every measured text paints first.
    static std::vector<ShownText> Texts(const std::vector<ContentOp>& ops)
    {
        std::vector<ShownText> texts;
        for (const ShownText& shown : ShownTexts(ops)) {
            if (shown.text != ".") {
                texts.push_back(shown);
            }
        }
        return texts;
    }
    static const ShownText* FindText(const std::vector<ShownText>& texts, const std::string& text)
    {
        for (const ShownText& shown : texts) {
            if (shown.text == text) {
                return &shown;
            }
        }
        return nullptr;
    }

    TempFolder folder_;
};

// A leaf that counts how often it is drawn.
class CountingLeaf : public CPdf10gLeaf {
public:
    int32_t Draw(CPdfFile* file) override
    {
        ++draws;
        return CPdf10gLeaf::Draw(file);
    }
    int draws = 0;
};

inline Pdf10gRect FrameOf(const CPdf10gComponent& component)
{
    Pdf10gRect rect;
    component.GetFrame(rect);
    return rect;
}

struct BmpImageDeleter {
    void operator()(BmpImage* image) const { DestroyBmpImage(image); }
};
using BmpImagePtr = std::unique_ptr<BmpImage, BmpImageDeleter>;

// A picture of one colour, of the given depth (24: red, green, blue bytes).
inline BmpImagePtr SolidPicture(int32_t width, int32_t height, uint32_t bitsPerPixel, uint8_t value)
{
    BmpImagePtr image(CreateBmpImage(nullptr, nullptr, nullptr));
    BmpImageDesc desc{};
    desc.width = width;
    desc.height = height;
    desc.bitsPerPixel = bitsPerPixel;
    desc.rowBytes = static_cast<int32_t>(BmpRowBytes(width, bitsPerPixel));
    std::vector<uint8_t> pixels(static_cast<size_t>(desc.rowBytes) * static_cast<size_t>(height), value);
    desc.pixels = pixels.data();
    desc.imageBytes = static_cast<int32_t>(pixels.size());
    EXPECT_EQ(SetBmpImagePixels(image.get(), &desc), 0);
    return image;
}

} // namespace lumidoc::report::test
