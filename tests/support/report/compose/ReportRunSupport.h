/*
 * Puts a composer test into a known state and runs the composer from it. SetUp fills the inherited
 * gram and viewer, calls LoadEvents for the trace and its event table, and then installs the
 * analysis queries. Run needs that state: it composes into the test folder, hands back the path
 * and leaves the return code in result_. WriteRunBmp stands apart and builds its picture in memory
 * from a colour rule before writing it out.
 */
#pragma once
// The report run's fixture: one trace "A001.SOR" with a reference entry and
// nine events, every report section switched on, English texts, and small
// BMP and CSV files written beside the output.

#include "support/report/compose/ComposeTraceSupport.h"

#include "params/areas/FileBaseGram.h"
#include "platform/values/MeasurementMath.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace lumidoc::report::test {

inline constexpr int32_t kRunEventCount = 9;

// Writes a 24-bit BMP file, rows bottom-up and padded to 4 bytes; the
// colour of (x, y), y counted from the top, as red, green, blue.
struct RunRgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};
inline void WriteRunBmp(const std::string& path, int32_t width, int32_t height,
                        const std::function<RunRgb(int32_t, int32_t)>& colour, uint16_t bits = 24)
{
    const int32_t bytesPerPixel = bits / 8;
    // Rounds up to a multiple of 4: at 24 bits a width of 5 needs 15 bytes and gets (15 + 3) / 4 *
    // 4 = 16.
    const int32_t rowBytes = (width * bytesPerPixel + 3) / 4 * 4;
    const uint32_t pixelBytes = static_cast<uint32_t>(rowBytes * height);
    // The zero fill supplies the row padding and the header fields not set below, among them the
    // compression field at 30, where 0 means uncompressed.
    std::vector<uint8_t> file(54 + pixelBytes, 0);
    const auto put16 = [&file](size_t at, uint32_t value) {
        file[at] = static_cast<uint8_t>(value);
        file[at + 1] = static_cast<uint8_t>(value >> 8);
    };
    // Low half first, so both helpers store little-endian whatever the host's byte order.
    const auto put32 = [&put16](size_t at, uint32_t value) {
        put16(at, value & 0xFFFF);
        put16(at + 2, value >> 16);
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    // Pixels start after the 14-byte file header and the 40-byte info header.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    put16(26, 1);
    put16(28, bits);
    put32(34, pixelBytes);
    for (int32_t y = 0; y < height; ++y) {
        // A positive height means bottom-up rows: with height 2, y = 0 goes to the second stored
        // row.
        uint8_t* row = file.data() + 54 + static_cast<size_t>(height - 1 - y) * rowBytes;
        for (int32_t x = 0; x < width; ++x) {
            const RunRgb c = colour(x, y);
            // BMP stores blue first; at 32 bits the fourth byte stays zero.
            row[x * bytesPerPixel] = c.blue;
            row[x * bytesPerPixel + 1] = c.green;
            row[x * bytesPerPixel + 2] = c.red;
        }
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
}

class ReportRunTest : public ComposeTest {
protected:
    void SetUp() override
    {
        ComposeTest::SetUp();
        CFileBaseGram& file = *gram_->GetFileGram();
        file.SetReportMeasureInfo(1);
        file.SetReportMeasureResult(1);
        file.SetFunction71(1);
        file.SetReportWave(1);
        file.SetFunction73(1);
        file.SetReportMeasureCondition(1);
        file.SetReportOverview(1);
        file.SetReportEventList(1);
        file.SetReportFiber(1);
        file.SetReportJudge(1);
        file.SetReportEventCondition(1);
        gram_->GetDisplayGram()->SetDecibelUpper(45000);
        gram_->GetDisplayGram()->SetDivideDecibel(5000);
        gram_->GetDisplayGram()->SetDigitDistance(2);
        Display().distancePerDivision = 100000;
        Display().distanceRight = 1000000;
        LoadEvents(kRunEventCount);
        viewer_.GetSystemInformation()->SetFileName("A001.SOR");
        viewer_.misc.SetFiberId("id1");
        Analysis().judgement = 1;
        SetReportAnalysisQueries(&queries);
    }

    // n events 2,000 points apart, the table analysed, with a reference entry.
    void LoadEvents(int32_t n)
    {
        // Draws the trace without events; they are inserted below so that each gets its analysis
        // values under the same index.
        LoadComposeTrace(viewer_, {});
        for (int32_t i = 0; i < n; ++i) {
            ASSERT_TRUE(viewer_.events.InsertEvent(i, ComposeEventAt(2000 + 2000 * i)));
            ComposeEventValues& values = Analysis().eventValues[i];
            // The last event gets number 0: nine events are numbered 1 to 8, then 0.
            values.number = i + 1 < n ? i + 1 : 0;
            values.distance = 40000 * (i + 1);
            values.type = 2;
        }
        // Point 500 lies before the first event, at 2000.
        ASSERT_TRUE(viewer_.events.SetReferencePoint(500));
        ASSERT_TRUE(viewer_.events.SetReferenceEventInUse(true));
        viewer_.events.SetAnalysed(true);
        Analysis().events = n;
    }

    // CreateReportFile into the folder; the output's path.
    std::string Run(int32_t pass, const char* name, const std::string& picture = {})
    {
        const std::string path = folder_.Path(name);
        result_ = composer_->CreateReportFile(gram_.get(), path.c_str(), picture.c_str(), pass, 0);
        return path;
    }

    ComposeMergedQueries queries;
    // Keeps -100 until Run stores the composer's return value; a later Run overwrites it.
    int32_t result_ = -100;
};

} // namespace lumidoc::report::test
