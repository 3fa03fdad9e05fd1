// lumidoc-sorinfo: reads one SOR file with the system's reader and prints its
// key values as key=value lines (a test and support tool).
//
//   lumidoc-sorinfo FILE
//
// result= is 0 or the reader's file-error code; the other lines follow only
// after a successful read. Each key event gives its distance in km (from its
// propagation time and the file's group index), splice loss and reflectance
// in dB.

#include "fileio/io/FileInterface.h"
#include "fileio/sor/FileIoSor.h"
#include "fileio/sor/SorMap.h"
#include "platform/os/HostPath.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kWorkBufferLength = 1376256;
constexpr double kSpeedOfLight = 299792458.0;      // m/s
constexpr double kPropagationTimeUnit = 100e-12;   // s per unit of a key event's time
constexpr double kGroupIndexUnit = 100000.0;

std::string Trimmed(const char* text)
{
    std::string value = text;
    value.erase(0, value.find_first_not_of(' '));
    value.erase(value.find_last_not_of(' ') + 1);
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumidoc-sorinfo FILE\n");
        return 2;
    }
    std::error_code ignored;
    const std::filesystem::path hostPath = std::filesystem::absolute(argv[1], ignored);
    std::string path;
    if (!lumidoc::os::ToInstrumentPath(hostPath.string(), path)) {
        std::fprintf(stderr, "lumidoc-sorinfo: no drive holds %s\n", argv[1]);
        return 2;
    }

    std::vector<uint8_t> buffer(kWorkBufferLength);
    auto sor = std::make_unique<CSorVer2>();
    sor->Initialize();
    CFileInterface file;
    auto reader = std::make_unique<CFileIoSor>(); // holds a whole trace: off the stack
    reader->Attach(buffer.data(), kWorkBufferLength, &file);
    int32_t error = 0;
    const bool read = reader->Read(*sor, path.c_str(), error);
    std::printf("result=%d\n", read ? 0 : error);
    if (!read) {
        return 1;
    }

    const CSorFixedParametersBlock* fixed = sor->GetFixedParametersBlock();
    const double groupIndex = fixed->GetGroupIndex() / kGroupIndexUnit;
    const int32_t eventCount = sor->GetKeyEventBlockHeader()->GetKeyEventCount();
    std::printf("issue=%d\n", IsSorIssue2(buffer) ? 2 : 1);
    std::printf("supplier=%s\n", Trimmed(sor->GetSupplierParametersBlock()->GetSupplierName()).c_str());
    std::printf("actual_wavelength_nm=%.1f\n", fixed->GetActualWavelength() / 10.0);
    std::printf("pulse_width_ns=%d\n", fixed->GetPulseWidth());
    std::printf("group_index=%.6f\n", groupIndex);
    std::printf("data_points=%d\n", sor->GetDataPointsBlock()->GetDataPointCount());
    std::printf("key_events=%d\n", eventCount);
    for (int32_t i = 0; i < eventCount && i < static_cast<int32_t>(CSorVer2::kKeyEventCapacity); ++i) {
        const CSorKeyEventBlock* event = sor->GetKeyEventBlock(static_cast<uint32_t>(i));
        const double km = groupIndex > 0.0
                              ? event->GetPropagationTime() * kPropagationTimeUnit * kSpeedOfLight / groupIndex / 1000.0
                              : 0.0;
        std::printf("event%d=%.3f %.3f %.3f\n", i + 1, km, static_cast<int16_t>(event->GetEventLoss()) / 1000.0,
                    event->GetReflectance() / 1000.0);
    }
    return 0;
}
