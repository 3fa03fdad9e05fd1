// The fibre-surface section: the trace's companion picture with the result
// of its end-face inspection, read from the CSV file beside the picture.

#include "report/compose/PdfPageManager.h"

#include "platform/messages/MessageIds.h"
#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/ValueTextBuilder.h"
#include "report/compose/PdfReportText.h"
#include "report/layout/Pdf10gGraph.h"
#include "report/layout/Pdf10gListPanel.h"
#include "report/layout/Pdf10gPage.h"
#include "report/layout/Pdf10gText.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

using namespace lumidoc::message_ids;

namespace {

using lumidoc::values::CopyStringBounded;
using lumidoc::values::ValueTextBuilder;

constexpr int32_t kSurfaceRows = 7;
constexpr int32_t kSurfaceResultRow = 1;
constexpr int32_t kSurfaceStandardRow = 3;
constexpr int32_t kSurfaceFirstZoneRow = 4;
constexpr int32_t kSurfaceZoneCount = 3;
constexpr int32_t kSurfaceRed = 9;
constexpr int32_t kSurfaceLabels[kSurfaceRows] = {kMsgFileName, kMsgResult, kMsgFiberType, kMsgStandard, kMsgCore,
                                                  kMsgCladding, kMsgContact};
constexpr const char* kSurfaceZones[kSurfaceZoneCount] = {"Core", "Cladding", "Contact"};

// The companion picture is 640 x 480 pixels.
constexpr int32_t kSurfacePictureWidth = 640;
constexpr int32_t kSurfacePictureHeight = 480;
constexpr float kSurfaceAspect = 0.75F;
constexpr float kSurfaceNarrowWidth = 110.0F;

// A field is read up to the next "," or line feed, at most 255 characters.
constexpr size_t kSurfaceFieldSize = 256;
using SurfaceField = char[kSurfaceFieldSize];

using SurfaceCells = char[kSurfaceRows][CPdfPageManager::kCellTextSize];

bool SurfaceLineStarts(const char* line, std::string_view prefix)
{
    return std::strncmp(line, prefix.data(), prefix.size()) == 0;
}

// The line feed ending the line at `line`; null when none follows.
const char* SurfaceLineEnd(const char* line)
{
    return std::strchr(line, '\n');
}

// The second field of a line: 1 when read.
int ReadSurfaceSecondField(const char* line, SurfaceField& value)
{
    SurfaceField name = {};
    return std::sscanf(line, "%255[^,\n],%255[^,\n]", name, value) == 2 ? 1 : 0;
}

// A zone line's count is 0 to this; a larger or malformed count makes the
// whole inspection result unreadable.
constexpr int64_t kSurfaceCountLimit = 999999;

// Totals and flags of one zone of the inspection (the totals of any number
// of lines within the file's size limit fit 64 bits).
struct SurfaceZone {
    int64_t scratches = 0;
    int64_t defects = 0;
    bool scratchFailed = false;
    bool defectFailed = false;
    bool passed = false;

    bool Seen() const { return scratchFailed || defectFailed || passed; }
    bool Failed() const { return scratchFailed || defectFailed; }
};

// The result panel's values and row colours from the text of the file.
struct SurfaceResults {
    SurfaceCells values = {};
    bool red[kSurfaceRows] = {};
};

// Rows 1 to 3 from the header lines before the "Area," line; returns the
// "Area," line (null when there is none).
const char* ReadSurfaceHeader(const char* text, SurfaceResults& results)
{
    const char* line = text;
    for (const char* end = SurfaceLineEnd(line); end != nullptr; line = end + 1, end = SurfaceLineEnd(line)) {
        if (SurfaceLineStarts(line, "Area,")) {
            return line;
        }
        int32_t row = -1;
        if (SurfaceLineStarts(line, "Result")) {
            row = kSurfaceResultRow;
        } else if (SurfaceLineStarts(line, "Fiber Type")) {
            row = 2;
        } else if (SurfaceLineStarts(line, "Standard")) {
            row = kSurfaceStandardRow;
        }
        SurfaceField value = {};
        if (row >= 0 && ReadSurfaceSecondField(line, value) != 0) {
            CopyStringBounded(results.values[row], value, CPdfPageManager::kCellTextSize);
        }
    }
    return nullptr;
}

// A count field: decimal digits between optional spaces, 0 to the limit.
bool ReadSurfaceCount(const char* field, int64_t& count)
{
    std::string_view text(field);
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    return !text.empty() && text.front() != '-' && error == std::errc() && stop == end && count >= 0 &&
           count <= kSurfaceCountLimit;
}

// The zone lines from the "Area," line on; false for a line of a zone whose
// count cannot be read.
bool ReadSurfaceZones(const char* line, SurfaceZone (&zones)[kSurfaceZoneCount])
{
    for (const char* end = SurfaceLineEnd(line); end != nullptr; line = end + 1, end = SurfaceLineEnd(line)) {
        SurfaceField fields[6] = {};
        if (std::sscanf(line, "%255[^,\n],%255[^,\n],%255[^,\n],%255[^,\n],%255[^,\n],%255[^,\n]", fields[0],
                        fields[1], fields[2], fields[3], fields[4], fields[5]) != 6) {
            continue;
        }
        for (int32_t zone = 0; zone < kSurfaceZoneCount; ++zone) {
            if (std::strcmp(fields[0], kSurfaceZones[zone]) != 0) {
                continue;
            }
            SurfaceZone& totals = zones[zone];
            const bool scratch = SurfaceLineStarts(fields[1], "Scratch");
            int64_t count = 0;
            if (!ReadSurfaceCount(fields[4], count)) {
                return false;
            }
            (scratch ? totals.scratches : totals.defects) += count;
            if (fields[5][0] == 'F') {
                (scratch ? totals.scratchFailed : totals.defectFailed) = true;
            } else if (fields[5][0] == 'P') {
                totals.passed = true;
            }
        }
    }
    return true;
}

// Drops the carriage return before each line feed, as a text-mode read does.
void StripSurfaceCarriageReturns(char* text)
{
    char* to = text;
    for (const char* from = text; *from != '\0'; ++from) {
        if (*from == '\r' && from[1] == '\n') {
            continue;
        }
        *to++ = *from;
    }
    *to = '\0';
}

} // namespace

int32_t CPdfPageManager::ReadInspectionFile(const char* path, std::unique_ptr<char[]>& text, size_t& length)
{
    text.reset();
    length = 0;
    // Anything but a regular file (a FIFO would block the open) counts as missing.
    lumidoc::util::FilePtr file = lumidoc::util::OpenRegularFile(path);
    lumidoc::os::FileInfo info;
    if (file == nullptr || lumidoc::os::StatStream(file.get(), info) != 0) {
        return 1;
    }
    const auto size = static_cast<uint64_t>(info.size);
    if (info.size < 0 || size > kInspectionFileLimit) {
        return -1;
    }
    // Room for the terminator after the bytes read.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<size_t>(size) + 1]);
    if (buffer == nullptr) {
        return -1;
    }
    const size_t read = std::fread(buffer.get(), 1, static_cast<size_t>(size), file.get());
    if (read != size) {
        return -1;
    }
    buffer[read] = '\0';
    text = std::move(buffer);
    length = read;
    return 0;
}

int32_t CPdfPageManager::FindInspectionResult(const char* picturePath, char* csvPathOut, size_t csvSize,
                                              char* resultOut, size_t resultSize)
{
    if (resultOut != nullptr && resultSize > 0) {
        resultOut[0] = '\0';
    }
    if (csvPathOut == nullptr || csvSize == 0) {
        return -1;
    }
    const std::string_view path = picturePath != nullptr ? picturePath : "";
    const size_t dot = path.rfind('.');
    const std::string_view stem = path.substr(0, dot);
    ValueTextBuilder(csvPathOut, csvSize).Append(stem).Append(".CSV");
    if (stem.size() + 4 >= csvSize) {
        return -1; // a cut path could name another file
    }

    std::unique_ptr<char[]> text;
    size_t length = 0;
    const int32_t read = ReadInspectionFile(csvPathOut, text, length);
    if (read != 0) {
        return read;
    }
    // A zone count that cannot be read makes the whole result unreadable.
    SurfaceResults header;
    SurfaceZone zones[kSurfaceZoneCount];
    const char* const area = ReadSurfaceHeader(text.get(), header);
    if (area != nullptr && !ReadSurfaceZones(area, zones)) {
        return -1;
    }
    char pictureName[kPathSize] = {};
    MakeCompanionFileName(picturePath, pictureName, sizeof pictureName);

    // A zero byte inside the file ends the walk as the end of the text would.
    const char* line = text.get();
    for (const char* end = SurfaceLineEnd(line); end != nullptr; line = end + 1, end = SurfaceLineEnd(line)) {
        SurfaceField value = {};
        if (SurfaceLineStarts(line, "BMP File")) {
            // The name is compared exactly: a carriage return belongs to it.
            if (ReadSurfaceSecondField(line, value) == 0 || std::strcmp(value, pictureName) != 0) {
                return -1;
            }
            continue;
        }
        if (SurfaceLineStarts(line, "Result") && ReadSurfaceSecondField(line, value) != 0 &&
            (value[0] == 'P' || value[0] == 'F')) {
            if (resultOut != nullptr && resultSize > 0) {
                CopyStringBounded(resultOut, value, resultSize);
            }
            return 0;
        }
        return -1;
    }
    return 0;
}

void CPdfPageManager::WriteFiberSurfaceImageSection(CGram* /*gram*/, CPdf10gPage* page,
                                                    const PageComponentIndex& table, float left, float bottom,
                                                    float right, float top)
{
    if (page == nullptr) {
        return;
    }
    using namespace PdfLayoutKey;
    const bool narrow = right - left <= kSurfaceNarrowWidth;
    top = narrow ? top + 4.0F : top - 10.0F;
    left += 14.0F;
    right -= 10.0F;

    const bool twoTrace = pass_ == ReportPass::kFirstOfTwo || pass_ == ReportPass::kSecondOfTwo;
    const float picTop = top - 4.0F;
    float picRight = 0.0F;
    float picBottom = 0.0F;
    if (twoTrace) {
        picRight = right - 3.0F;
        if (picRight - left > 118.0F) {
            picRight = left + 80.0F / kSurfaceAspect;
        }
        picBottom = picTop - (picRight - left) * kSurfaceAspect;
    } else {
        picBottom = picTop - 90.0F;
        picRight = left + 90.0F / kSurfaceAspect;
    }

    auto* picture = FindComponent<CPdf10gGraph>(page, table, kFiberImage);
    if (picture != nullptr) {
        picture->SetFrame(left, picBottom, picRight, picTop);
        const BmpImage* loaded = pictures_[pass_ == ReportPass::kSecondOfTwo ? 1 : 0].get();
        if (loaded != nullptr) {
            picture->SetPicture(loaded);
        } else {
            picture->SetPictureWidth(kSurfacePictureWidth);
            picture->SetPictureHeight(kSurfacePictureHeight);
            picture->SetPicturePath(picturePath_);
        }
    }

    const int32_t fontCode = GetPdfFontCode();
    float sectionTop = top;
    auto* title = narrow ? nullptr : FindComponent<CPdf10gText>(page, table, kFiberImageTitle);
    if (title != nullptr) {
        title->SetFontSizeCode(2);
        title->SetTextColor(CPdf10gComponent::kColorBlack);
        title->SetBackColor(CPdf10gComponent::kColorLightGrey);
        title->SetBorder(CPdf10gComponent::kSideAll, true);
        title->SetAlign(CPdf10gText::kAlignLeft, CPdf10gText::kAlignCentre);
        title->SetFontCode(fontCode);
        char text[kCellTextSize] = {};
        GetPdfMessageText(kMsgFiberSurfaceImage, text, sizeof text);
        title->SetText(text, sizeof text);
        const float lineHeight = title->GetPreferredHeight();
        title->SetFrame(left - 4.0F, top, right, top + lineHeight);
        sectionTop = top + lineHeight;
        page->FitChild(title);
    }

    auto* panel = FindComponent<CPdf10gListPanel>(page, table, kInspectionResults);
    if (panel != nullptr) {
        panel->SetFrame(picRight - 8.0F, bottom, right + 10.0F, sectionTop - 4.0F);
        panel->SetBorder(CPdf10gComponent::kSideAll, false);
        panel->SetLineWidth(1.0F);
        panel->SetBodyAlign(CPdf10gText::kAlignLeft, CPdf10gText::kAlignCentre);
        panel->SetFontCode(fontCode);
        panel->LayoutCells();

        SurfaceCells labels = {};
        for (int32_t row = 0; row < kSurfaceRows; ++row) {
            GetPdfMessageText(kSurfaceLabels[row], labels[row], kCellTextSize);
        }
        SurfaceResults results;
        if (!narrow) {
            MakeCompanionFileName(picturePath_, results.values[0], kCellTextSize);
        }
        FillInspectionResults(results.values, results.red);
        if (narrow) {
            // Only the overall result, in row 3.
            const bool failed = results.red[kSurfaceResultRow];
            CopyStringBounded(labels[kSurfaceStandardRow], labels[kSurfaceResultRow], kCellTextSize);
            CopyStringBounded(results.values[kSurfaceStandardRow], results.values[kSurfaceResultRow],
                              kCellTextSize);
            for (int32_t row = 0; row < kSurfaceRows; ++row) {
                if (row != kSurfaceStandardRow) {
                    labels[row][0] = '\0';
                    results.values[row][0] = '\0';
                }
                results.red[row] = row == kSurfaceStandardRow && failed;
            }
            panel->SetFrame(left - 10.0F, bottom, right + 10.0F, sectionTop - 4.0F);
            panel->LayoutCells();
        }
        AppendColonToLabels(labels[0], kCellTextSize, kSurfaceRows);
        WriteLabelValueRows(*panel, labels, results.values, kSurfaceRows);
        for (int32_t row = 0; row < kSurfaceRows; ++row) {
            const int32_t colour = results.red[row] ? kSurfaceRed : CPdf10gComponent::kColorBlack;
            panel->SetCellTextColor(row, 0, colour);
            panel->SetCellTextColor(row, 1, colour);
        }
        page->FitChild(panel);
    }

    auto* box = narrow ? nullptr : FindComponent<CPdf10gText>(page, table, kFiberImageFrame);
    if (box != nullptr) {
        box->SetFontSizeCode(2);
        box->SetTextColor(CPdf10gComponent::kColorBlack);
        box->SetBackColor(CPdf10gComponent::kColorNone);
        box->SetBorder(CPdf10gComponent::kSideAll, true);
        box->SetAlign(CPdf10gText::kAlignLeft, CPdf10gText::kAlignCentre);
        box->SetFontCode(fontCode);
        box->SetText("", 1);
        float boxBottom = picBottom - 13.0F;
        if (panel != nullptr) {
            Pdf10gRect frame;
            panel->GetFrame(frame);
            boxBottom = frame.bottom;
        }
        box->SetFrame(left - 4.0F, boxBottom, right, top);
        box->SetMargin(CPdf10gComponent::kSideBottom, 10.0F);
        page->FitChild(box);
    }

    CPdf10gComponent* const parts[] = {picture, title, panel, box};
    bool visible = true;
    for (const CPdf10gComponent* part : parts) {
        visible = visible && (part == nullptr || part->IsVisible());
    }
    if (visible) {
        for (const int32_t key : {kFiberImage, kFiberImageTitle, kInspectionResults, kFiberImageFrame}) {
            SetPlaced(key, true);
        }
        return;
    }
    for (CPdf10gComponent* part : parts) {
        if (part != nullptr) {
            part->SetVisible(false);
        }
    }
}

void CPdfPageManager::FillInspectionResults(char (*values)[kCellTextSize], bool* red) const
{
    if (inspectionCsvPath_[0] == '\0') {
        return;
    }
    std::unique_ptr<char[]> text;
    size_t length = 0;
    if (ReadInspectionFile(inspectionCsvPath_, text, length) != 0) {
        return; // rows 1 to 6 stay empty
    }
    StripSurfaceCarriageReturns(text.get());
    SurfaceResults results;
    const char* area = ReadSurfaceHeader(text.get(), results);
    SurfaceZone zones[kSurfaceZoneCount];
    if (area != nullptr && !ReadSurfaceZones(area, zones)) {
        return; // an unreadable count: rows 1 to 6 stay empty, as for a missing file
    }
    for (int32_t row = kSurfaceResultRow; row <= kSurfaceStandardRow; ++row) {
        CopyStringBounded(values[row], results.values[row], kCellTextSize);
    }
    red[kSurfaceResultRow] = values[kSurfaceResultRow][0] == 'F';

    const bool twoTrace = pass_ == ReportPass::kFirstOfTwo || pass_ == ReportPass::kSecondOfTwo;
    const char* scratchLabel = twoTrace ? "S" : "Scratch";
    const char* defectLabel = twoTrace ? "D" : "Defect";
    for (int32_t zone = 0; zone < kSurfaceZoneCount; ++zone) {
        const SurfaceZone& totals = zones[zone];
        if (!totals.Seen()) {
            continue;
        }
        ValueTextBuilder(values[kSurfaceFirstZoneRow + zone], kCellTextSize)
            .Append(scratchLabel)
            .Append(": ")
            .Append(totals.scratchFailed ? "*" : "")
            .AppendInt(totals.scratches)
            .Append(", ")
            .Append(defectLabel)
            .Append(": ")
            .Append(totals.defectFailed ? "*" : "")
            .AppendInt(totals.defects);
        red[kSurfaceFirstZoneRow + zone] = totals.Failed();
    }
}
