// lumidoc-sample-trace [--noise] OUT.SOR: writes the maker's SOR file of a
// simulated link, about 10 km of fibre measured at 1550 nm with a 100 ns
// pulse: the launch reflection, 0.2 dB/km, a 0.3 dB splice at 2 km, a
// reflective connector (0.5 dB) at 5 km and the fibre end with its
// reflection, then the noise floor. With --noise nothing is connected: the
// trace is the noise floor alone. The trace goes through the trace model and the SOR writer as
// a measured one does.

#include "fileio/io/FileInterface.h"
#include "fileio/sor/FileIoSor.h"
#include "fileio/sor/SorSupParams.h"
#include "fileio/sor/SorVer2.h"
#include "fileio/translate/Translate.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/os/HostPath.h"
#include "trace/model/Waveform.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int32_t kSamplePointCount = 12000;
constexpr int32_t kSampleInterval = 500;         // one-way time between points (10-ps units)
constexpr int32_t kSampleGroupIndex = 146820;    // 1.46820
constexpr int32_t kSampleWavelength = 1550;      // nm
constexpr int32_t kSamplePulseWidth = 100;       // ns
constexpr int32_t kSampleBackscatter = -81000;   // thousandths of a dB
constexpr double kSampleLaunchLevelDb = 27.0;    // below the top of the scale
constexpr double kSampleSlopeDbPerKm = 0.2;
constexpr double kSampleNoiseFloorDb = 52.0;
constexpr double kSamplePulseMetres = 10.2;      // half the pulse's length in fibre

struct SampleEvent {
    double metres;
    double lossDb;
    double reflectionDb; // height of the peak above the backscatter, 0 = none
};

// Metres of fibre between two points.
double SampleMetresPerPoint()
{
    const double seconds = kSampleInterval * 10e-12;
    return seconds * 299792458.0 / (kSampleGroupIndex / 1e5);
}

// The levels (dB below the top of the scale) of the simulated link, or of
// the noise floor alone.
std::vector<double> SimulateLink(bool noiseOnly)
{
    const SampleEvent events[] = {{2000.0, 0.3, 0.0}, {5000.0, 0.5, 14.0}};
    const double endMetres = 10000.0;
    const double endReflectionDb = 16.0;
    const double step = SampleMetresPerPoint();
    std::mt19937 random(1550);
    std::normal_distribution<double> gauss(0.0, 1.0);
    const double floorPower = std::pow(10.0, -kSampleNoiseFloorDb / 5.0);
    std::vector<double> levels(kSamplePointCount);
    for (int32_t i = 0; i < kSamplePointCount; ++i) {
        const double x = i * step;
        double level = kSampleLaunchLevelDb + kSampleSlopeDbPerKm * x / 1000.0;
        double peak = 0.0;
        // The launch reflection saturates the first metres.
        if (x < kSamplePulseMetres * 2) {
            peak = std::max(peak, 18.0 * (1.0 - x / (kSamplePulseMetres * 2)));
        }
        for (const SampleEvent& event : events) {
            if (x >= event.metres) {
                level += event.lossDb;
            }
            if (event.reflectionDb > 0 && x >= event.metres && x < event.metres + kSamplePulseMetres) {
                peak = std::max(peak, event.reflectionDb);
            }
        }
        double power = std::pow(10.0, -level / 5.0);
        if (noiseOnly || x >= endMetres) {
            power = 0.0;
            if (!noiseOnly && x < endMetres + kSamplePulseMetres) {
                power = std::pow(10.0, -(level - endReflectionDb) / 5.0);
            }
        }
        power *= noiseOnly ? 0.0 : std::pow(10.0, peak / 5.0);
        // Receiver noise: constant in linear power, so it shows as the
        // trace nears the floor and alone after the end.
        power = std::fabs(power + gauss(random) * floorPower);
        levels[i] = std::max(0.0, -5.0 * std::log10(std::max(power, 1e-12)));
    }
    return levels;
}

} // namespace

int main(int argc, char** argv)
{
    const bool noiseOnly = argc == 3 && std::string_view(argv[1]) == "--noise";
    if (argc != 2 && !noiseOnly) {
        std::fprintf(stderr, "usage: lumidoc-sample-trace [--noise] OUT.SOR\n");
        return 2;
    }
    const char* out = argv[argc - 1];
    auto trace = std::make_unique<CWaveform>();
    trace->SetDateTime(static_cast<int64_t>(std::time(nullptr)));
    trace->SetWavelength(kSampleWavelength);
    trace->SetPulseWidth(kSamplePulseWidth);
    trace->SetGroupIndex(kSampleGroupIndex);
    trace->SetBackscatterCoefficient(kSampleBackscatter);
    trace->SetFiberType(1);
    trace->SetSamplingInterval(kSampleInterval);
    trace->SetAcquisitionOffset(0);
    trace->SetAcquisitionRange(kSamplePointCount * kSampleInterval);
    trace->SetAcquisitionMode(1);
    trace->SetAverageCount(1024);
    trace->SetDataPointCount(kSamplePointCount);
    const std::vector<double> levels = SimulateLink(noiseOnly);
    for (int32_t i = 0; i < kSamplePointCount; ++i) {
        // The model holds 65535 minus thousandths of a dB below the top.
        const double milliDb = std::min(levels[i] * 1000.0, 65535.0);
        trace->SetDataPoint(i, static_cast<uint16_t>(65535 - static_cast<int32_t>(std::lround(milliDb))));
    }

    auto sor = std::make_unique<CSorVer2>();
    sor->Initialize();
    CTranslate translate;
    if (!translate.StoreWaveform(trace.get(), sor.get(), 0, 1)) {
        std::fprintf(stderr, "lumidoc-sample-trace: the trace could not be stored\n");
        return 1;
    }
    sor->GetSupplierParametersBlock()->SetSupplierName(kSorMakerCompanyName);

    std::error_code ignored;
    const std::string host = std::filesystem::absolute(out, ignored).lexically_normal().string();
    std::filesystem::remove(host, ignored);
    std::string path;
    if (!lumidoc::os::ToInstrumentPath(host, path)) {
        std::fprintf(stderr, "lumidoc-sample-trace: %s: no such drive\n", out);
        return 1;
    }
    CFileIoSor writer;
    CFileInterface file;
    writer.Attach(GetSharedWorkBuffer(), GetSharedWorkBufferSize(), &file);
    int32_t error = 0;
    if (!writer.Write(*sor, path.c_str(), error)) {
        std::fprintf(stderr, "lumidoc-sample-trace: %s: write error %d\n", out, error);
        return 1;
    }
    std::printf("%s\n", host.c_str());
    return 0;
}
