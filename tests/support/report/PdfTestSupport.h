#pragma once
// Shared helpers of the PDF tests: a fresh temporary folder (also LUMIDOC_HOME),
// the poppler tools run with an argument vector, the inflated page content of a
// saved PDF with its operators, text boxes from pdftotext -bbox in PDF
// coordinates, and 72-dpi renders.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumidoc::report::test {

constexpr double kPageHeight = 841.0;

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(std::string_view name = {}) const;

private:
    std::string host_;
};

struct ToolResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

bool HaveTool(const char* name);
// Runs a program found on PATH with its arguments; no shell is involved.
ToolResult RunTool(const std::vector<std::string>& arguments);

#define LUMIDOC_SKIP_WITHOUT(tool)                                                                                     \
    do {                                                                                                               \
        if (!::lumidoc::report::test::HaveTool(tool)) {                                                                \
            GTEST_SKIP() << tool << " is not installed";                                                               \
        }                                                                                                              \
    } while (false)

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view content);
bool FileExists(const std::string& path);

// Every content stream of the file (streams whose dictionary names no
// /Subtype: pages, not images or fonts), inflated and joined in file order.
std::string PageContent(const std::string& pdfPath);

// One operator of a content stream with its numeric operands and, for text
// operators, the string operand.
struct ContentOp {
    std::string op;
    std::vector<double> numbers;
    std::string text;
};
std::vector<ContentOp> ParseContent(const std::string& content);
std::vector<ContentOp> OpsNamed(const std::vector<ContentOp>& ops, std::string_view name);
// The string shown by each Tj with the fill colour ("rg") in force and the
// position of its "Td".
struct ShownText {
    std::string text;
    double x = 0;
    double y = 0;
    double red = 0;
    double green = 0;
    double blue = 0;
    double size = 0;
};
std::vector<ShownText> ShownTexts(const std::vector<ContentOp>& ops);
// Every "l" segment as (x0, y0, x1, y1) after its "m".
struct Segment {
    double x0, y0, x1, y1;
};
std::vector<Segment> Segments(const std::vector<ContentOp>& ops);

// Words of pdftotext -bbox with y turned upwards (bottom < top).
struct Word {
    std::string text;
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
    int page = 0;
};
std::vector<Word> Words(const std::string& pdfPath);
const Word* FindWord(const std::vector<Word>& words, std::string_view text, int page = 0);

// The value of a "Name:   value" line of pdfinfo's output; empty when absent.
std::string PdfInfoField(const std::string& info, const std::string& name);
// Page and object number of every image that pdfimages -list shows.
std::vector<std::pair<int, int>> ListedImages(const std::string& pdfPath);

// A page rendered by pdftoppm (RGB); empty on failure.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    std::string err;
    int exitCode = -1;
    const uint8_t* At(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
};
Raster Render(const std::string& pdfPath, int page, int dpi);

// Full-width ASCII forms (U+FF01 to U+FF5E) and the ideographic space become
// ASCII, as NFKC does for them.
std::string FoldFullWidth(const std::string& utf8);

// UTF-8 text converted into a code page through the project's converter.
std::string ToCodePage(int32_t kind, const std::string& utf8);

} // namespace lumidoc::report::test
