// The power meter's logging CSV, the load of a loss-test-set (LTS) file into
// the light-source and power-meter settings, and the remote open of a file of
// the current folder by name (File 4 remote).

#include "grams/file/FileFileGram.h"

#include "fileio/LtsFile.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "grams/file/FileTaskServices.h"
#include "grams/file/FileTextLines.h"
#include "measure/PowerMeterData.h"
#include "params/Gram.h"
#include "params/PowerMeterLog.h"
#include "params/areas/LightSourceBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/messages/MessageIds.h"

#include <ctime>
#include <mutex>

using namespace lumidoc::message_ids;

namespace {

// Moves power-meter data out to a file and stored settings back in. The logging CSV is built as
// one text in the shared work buffer, under that buffer's lock, and written in a single call. The
// LTS load first reads and checks the whole file, then passes its values to the light-source gram,
// the power-meter gram and the power-meter data, and finally has the areas copied to the task
// containers. The remote open runs the Valid step, joins the bare name to the current folder and
// hands the path to LoadFileByType.
constexpr int32_t kLtsUnreadable = 1;
constexpr uint16_t kLtsSettingSlots = 3;
// asctime's text: 24 characters and its line feed.
constexpr size_t kLoggingTimeTextSize = 26;

// Keeps the low 16 bits only, so -1 from the file arrives at a setter as 65535. No range is
// checked here.
uint16_t LtsWord(int32_t value)
{
    return static_cast<uint16_t>(value);
}

} // namespace

// A code outside 0 to 3 gives an empty text. That includes the -1 WriteLoggingCsv starts with, so
// without power-meter data the row reads "Modulation," and nothing more.
const char* CFileFileGram::GetModulationText(int32_t code)
{
    switch (code) {
    case 0: return "CW";
    case 1: return "270Hz";
    case 2: return "1kHz";
    case 3: return "2kHz";
    default: return "";
    }
}

// A missing owner or missing power-meter data is no error: the header is then written with an
// empty model, wavelength 0 and offset 0, and the logged values still follow.
int32_t CFileFileGram::WriteLoggingCsv(const char* path)
{
    CGram* gram = GetOwner();
    CPowerMeterData* data = gram != nullptr ? gram->GetPowerMeterManager() : nullptr;
    char model[32] = {};
    int32_t wavelength = 0;
    int32_t modulation = -1;
    int32_t offset = 0;
    if (data != nullptr) {
        data->GetModuleModel(0, model, sizeof model);
        wavelength = data->GetSettingWavelength(0);
        modulation = data->GetModulation();
        offset = data->GetCalibrationOffset(0);
    }
    const PowerMeterLog& logger = GetPowerMeterLog();
    const PowerMeterLogRecord& log = logger.Record();
    // The platform's standard time text: English names, its own line feed.
    char timeText[kLoggingTimeTextSize] = "\n";
    const auto start = static_cast<time_t>(logger.GetPowerLogStartTime());
    struct tm local {};
    // The time text brings its own line feed and another is appended after it, so an empty line
    // follows the start date. If either conversion fails, the text is set back to a lone line
    // feed, which leaves the date empty but the row layout unchanged.
    if (localtime_r(&start, &local) == nullptr || asctime_r(&local, timeText) == nullptr) {
        timeText[0] = '\n';
        timeText[1] = '\0';
    }
    // Caps the rows at the log's capacity, so that the loop below does not index log.values past
    // it.
    const uint32_t count = log.count < kPowerMeterLogCapacity ? log.count : kPowerMeterLogCapacity;

    // The lock has to last until the function returns, because text.data points into the shared
    // buffer and the file is written straight from it.
    const std::lock_guard held(GetSharedWorkBufferLock());
    FileTextArea text{reinterpret_cast<char*>(GetSharedWorkBuffer()),
                      static_cast<size_t>(GetSharedWorkBufferSize())};
    AppendFormat(text, "Company,%s\n", kSorMakerCompanyName);
    AppendFormat(text, "Model,%s\n", model);
    AppendText(text, "Function,Logging\n");
    AppendText(text, "Start Date,");
    AppendText(text, timeText);
    AppendText(text, "\n");
    AppendFormat(text, "Wavelength,%d\n", wavelength);
    AppendFormat(text, "Modulation,%s\n", GetModulationText(modulation));
    AppendFormat(text, "Offset,%d\n", offset);
    AppendText(text, "Unit,dBm\n");
    AppendFormat(text, "Interval(ms),%u\n", logger.GetPowerMeterLogInterval());
    AppendFormat(text, "Measurement Number,%u\n", logger.GetPowerMeterLogCount());
    AppendFormat(text, "Logging Count,%u\n\n\n", count);
    for (uint32_t i = 0; i < count; ++i) {
        AppendFormat(text, "%d\n", log.values[i]);
    }
    // The appends are not checked one by one. This single test catches a text that outgrew the
    // buffer, before a shortened file could be written.
    if (text.full) {
        return kMsgFailedToWriteFile;
    }
    return WriteWholeTextFile(path, text.data, text.length);
}

// No setting is touched until the file has passed LoadChecked and the owner is known, so an
// unreadable file leaves the settings as they were. Each of the three targets is optional: one
// that is null is skipped, and the answer is still 0.
int32_t CFileFileGram::LoadLtsFile(const char* path)
{
    const CFileAccessBusyScope busy;
    CLtsFile file;
    if (path == nullptr || !file.LoadChecked(path)) {
        return kLtsUnreadable;
    }
    CGram* gram = GetOwner();
    if (gram == nullptr) {
        return kLtsUnreadable;
    }
    if (CLightSourceBaseGram* light = gram->GetLightSourceGram()) {
        light->SetWavelength(LtsWord(file.GetLightSourceWavelength()));
        light->SetModulation(LtsWord(file.GetLightSourceModulation()));
        light->SetFunction11(LtsWord(file.GetLightSourceAutoModeWavelength1()));
        light->SetFunction12(LtsWord(file.GetLightSourceAutoModeWavelength2()));
        light->SetFunction13(LtsWord(file.GetLightSourceAutoModeWavelength3()));
    }
    if (CPowerMeterBaseGram* meter = gram->GetPowerMeterGram()) {
        meter->SetWavelengthMode(LtsWord(file.GetPowerMeterWavelengthMode()));
        meter->SetWavelengthDetail(0, file.GetPowerMeterWavelengthValue(0));
        meter->SetMaxMinState(LtsWord(file.GetPowerMeterMaxMinDisplay()));
        meter->SetFunction30(LtsWord(file.GetPowerMeterAutoMode()));
        meter->SetLinkState(LtsWord(file.GetPowerMeterLsOpmSettingSame()));
        meter->SetFunction32(LtsWord(file.GetPowerMeterAutoModeWavelength1()));
        meter->SetFunction33(LtsWord(file.GetPowerMeterAutoModeWavelength2()));
        meter->SetFunction34(LtsWord(file.GetPowerMeterAutoModeWavelength3()));
    }
    if (CPowerMeterData* data = gram->GetPowerMeterManager()) {
        data->SetModulation(LtsWord(file.GetPowerMeterModulation()));
        for (uint16_t slot = 0; slot < kLtsSettingSlots; ++slot) {
            data->SetSettingWavelength(slot, file.GetPowerMeterWavelength(slot));
            data->SetReference(slot, file.GetPowerMeterReference(slot));
            data->SetCalibrationOffset(slot, file.GetPowerMeterCalibrate(slot));
            data->SetUpperThreshold(slot, file.GetPowerMeterThresholdUpper(slot));
            data->SetLowerThreshold(slot, file.GetPowerMeterThresholdLower(slot));
            data->SetAverageTimes(slot, file.GetPowerMeterAverageTimes(slot));
            data->SetChannelReference(slot, file.GetPowerMeterAutoModeReference(slot));
        }
        data->SetUnit(LtsWord(file.GetPowerMeterUnit()));
        data->SetUnitForAuto(LtsWord(file.GetPowerMeterUnitForAuto()));
        data->SetMaxMinMode(LtsWord(file.GetPowerMeterMaxMinMode()));
    }
    // Comes after all three blocks, so the copy is taken once every value of the file has been
    // handed over.
    GetFileTaskServices().CopyAreasToTaskContainers(gram);
    return 0;
}

// The Valid step decides first; when its answer is not 0 that answer is returned and no file is
// opened.
int32_t CFileFileGram::ExecuteLoadForRemote(const char* text)
{
    const int32_t valid = CFileValidGram::ExecuteLoadForRemote(text);
    return valid != 0 ? valid : LoadFileByName(text);
}

int32_t CFileFileGram::LoadFileByName(const char* name)
{
    // A remote request names a file of the current folder, never a path.
    if (name == nullptr || !IsAcceptableName(name)) {
        return kMsgInvalidFileName;
    }
    char folder[kPathBufferSize];
    GetFirstFileAccessor()->CopyCurrentPath(folder, sizeof folder);
    char path[kPathBufferSize];
    // A result other than 0 means no path was joined, and it goes back to the caller as it is.
    if (const int32_t joined = FolderFilePath(folder, name, path, sizeof path); joined != 0) {
        return joined;
    }
    return LoadFileByType(path, name);
}
