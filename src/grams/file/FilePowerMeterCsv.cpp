// The power-meter and multi-fibre loss-test results as CSV text: composed
// into a file or into the text area of the mode (which the settings backup
// keeps), and parsed back from a file or from that area. The multi-fibre
// project's power-meter readings are written in the same layout.

#include "grams/file/FileFileGram.h"

#include "grams/file/FileTextLines.h"
#include "measure/LossTestResultRecord.h"
#include "measure/MultiFiberLossTestSetting.h"
#include "measure/PowerMeterData.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/messages/MessageIds.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <mutex>

using namespace lumidoc::message_ids;

namespace {

// Turns loss-test and power-meter results into CSV lines and reads such text back. The live export
// and the project export share the helpers for the head, the layout lines and the rows, so both
// give the same row format. Composing appends to a bounded text area and looks at its full mark
// once, after the last row. Parsing runs top down over one reader and hands each reading to the
// power-meter manager as soon as its line is accepted. The same compose and parse pair serves
// files, through the shared work buffer, and the static text areas, each with its own lock.
constexpr uint16_t kPowerMeterCsvMeterMode = 5;
constexpr uint16_t kPowerMeterCsvLossTestMode = 11;
// Longest row text, without line end or closing zero; AppendPowerMeterCsvRows cuts a row here.
constexpr size_t kPowerMeterCsvRowLength = 127;
// A row field holds at most this many characters; a longer one refuses the file.
constexpr size_t kPowerMeterCsvFieldLength = 49;
// The fields from Core to Date. The tenth column, SKIP, is not split off; the parser looks for its
// word in the whole line.
constexpr int32_t kPowerMeterCsvFields = 9;
// Limits fibres times cores, not text lines: each such pair takes kLossTestSlots lines. With eight
// cores, 12 fibres make 96 and pass, 13 make 104 and are refused.
constexpr int32_t kPowerMeterCsvMaxRows = 100;
// How many lines after the layout lines may be read in search of "Data,Ver". Composed text has one
// empty line before it.
constexpr int32_t kPowerMeterCsvDataSearchLines = 10;
constexpr int32_t kPowerMeterCsvMinimumYear = 2009;
// Used less one, as 65535, the written form of an unset wavelength.
constexpr int32_t kPowerMeterCsvUnsignedWord = 65536;
constexpr int32_t kPowerMeterCsvModelSize = 16;
// Only this many characters of the Function value are compared, so "Multi Fibe" is enough to mark
// a loss-test file.
constexpr int32_t kPowerMeterCsvHeadCompare = 10;

// One kept CSV text with the mutex that guards it; hold the lock for as long as the text is read
// or written.
struct PowerMeterCsvTextArea {
    std::mutex lock;
    // Zeroed at the start, so an area that was never filled reads as an empty text.
    char text[kPowerMeterCsvTextSize] = {};
};

// Picks the area of a mode. The function statics are built once, on first use, and last until the
// program ends, so the references and pointers handed out stay valid. Every mode but the loss test
// shares the meter area, and with it one lock.
PowerMeterCsvTextArea& PowerMeterCsvArea(uint16_t mode)
{
    static PowerMeterCsvTextArea lossTest;
    static PowerMeterCsvTextArea meter;
    return mode == kPowerMeterCsvLossTestMode ? lossTest : meter;
}

// Gives the Function value of the head. When the text is parsed, only the loss-test value is
// recognised by its first characters; the other two both count as meter mode.
const char* PowerMeterCsvFunctionText(uint16_t mode)
{
    switch (mode) {
    case kPowerMeterCsvMeterMode: return "PowerMeter";
    case kPowerMeterCsvLossTestMode: return "Multi Fiber LossTest";
    default: return "Optical Power Meter";
    }
}

// Splits a row at its commas into nine fields (the last ends at the line);
// the field count, or -1 for a field above the length limit. An empty field
// ends the scan, as a scan that needs at least one character per field does.
int32_t SplitPowerMeterRow(const char* line, char (&fields)[kPowerMeterCsvFields][kPowerMeterCsvFieldLength + 1])
{
    int32_t count = 0;
    const char* p = line;
    while (count < kPowerMeterCsvFields) {
        // The first eight fields end only at a comma; the ninth also ends at the line end, so a
        // file without the SKIP column still gives a clean date.
        const size_t length = count + 1 < kPowerMeterCsvFields ? std::strcspn(p, ",") : std::strcspn(p, ",\n");
        // Rows without data depend on this stop: "12,1,,,,,,,,SKIP" gives the fields "12" and "1"
        // and a count of 2, which the parser takes as a row with no reading.
        if (length == 0) {
            break;
        }
        // The limit leaves the last byte of each field for its closing zero.
        if (length > kPowerMeterCsvFieldLength) {
            return -1;
        }
        std::memcpy(fields[count], p, length);
        fields[count][length] = '\0';
        ++count;
        p += length;
        // Anything but a comma here is the end of the row; stepping over it could pass the closing
        // zero.
        if (*p != ',') {
            break;
        }
        ++p;
    }
    return count;
}

// The head lines (Company, Model of module 0, Function).
void AppendPowerMeterCsvHead(FileTextArea& text, CPowerMeterData* data, const char* function)
{
    char model[kPowerMeterCsvModelSize] = {};
    // The project export may pass no manager; the zeroed model then selects the series prefix
    // below.
    if (data != nullptr) {
        data->GetModuleModel(0, model, sizeof model);
    }
    // A module that reports no model is written as the maker's series, so
    // the file reads back.
    AppendFormat(text, "Company,%s\n", kSorMakerCompanyName);
    AppendFormat(text, "Model,%s\n", model[0] != '\0' ? model : kPowerMeterSeriesPrefix);
    AppendFormat(text, "Function,%s\n", function);
}

// The lines from "Start No" to the column heads.
void AppendPowerMeterCsvLayout(FileTextArea& text, int32_t start, int32_t tape, int32_t fibres)
{
    AppendFormat(text, "Start No,%d\n", start);
    // The tape value is the index of the last core: 0 is an undivided fibre with one core, 1 is
    // written as a-b and 7 as a-h, eight cores. ParseTapeNoType reverses this.
    if (tape == 0) {
        AppendText(text, "Tape No Type,off\n");
    } else {
        AppendFormat(text, "Tape No Type,a-%c\n", static_cast<char>('a' + tape));
    }
    AppendFormat(text, "Number Of Fibers,%d\n\n", fibres);
    AppendText(text, "Data,Ver1.00\n");
    AppendText(text, "Core,No,nm,Data,Unit,Modulation,Reference(dBm),Offset(dB),Date,SKIP\n");
}

// The three rows of one fibre or core: the Data field is the stored power,
// or with convertData the power in the row's unit. False when a time has no
// local form.
bool AppendPowerMeterCsvRows(FileTextArea& text, int32_t fibre, int32_t core, int32_t tape,
                             const LossTestResultRecord& record, bool convertData)
{
    for (int32_t k = 0; k < kLossTestSlots; ++k) {
        char row[kPowerMeterCsvRowLength + 2];
        // The core letter is joined to the fibre number: fibre 12, core 2, slot 0 starts "12c,1,".
        // Without tape the same row starts "12,1,". ParseCoreLabel takes the first field apart
        // again.
        int used = tape != 0 ? FormatInCLocale(row, sizeof row, "%d%c,%d,", fibre, static_cast<char>('a' + core), k + 1)
                             : FormatInCLocale(row, sizeof row, "%d,%d,", fibre, k + 1);
        // A failed format counts as no characters, so the rest is written from the start of the
        // row and not before it.
        const size_t at = used > 0 ? static_cast<size_t>(used) : 0;
        // The skip mark wins over measured slots: every row of a skipped fibre carries the word
        // and no values. With the two commas of the row start, SKIP lands in the tenth column.
        if (record.skip == 1) {
            FormatInCLocale(row + at, sizeof row - at, ",,,,,,,SKIP");
        } else if (record.measured[k] != 0) {
            const auto when = static_cast<time_t>(record.time[k]);
            struct tm local {};
            if (localtime_r(&when, &local) == nullptr) {
                return false;
            }
            uint16_t unit = static_cast<uint16_t>(record.unit[k]);
            const int32_t converted = CPowerMeterData::GetPowerInUnit(record.power[k], unit, record.reference[k]);
            char unitText[8] = {};
            CFileFileGram::GetPowerUnitText(unit, unitText, sizeof unitText);
            // Power, reference and offset are held in thousandths: a power of -12500 is written as
            // -12.500 and an offset of 250 as 0.25. The comma after the time leaves the SKIP
            // column present but empty.
            FormatInCLocale(row + at, sizeof row - at, "%d,%6.3f,%s,%s,%3.2f,%3.2f,%04d/%02d/%02d %02d:%02d:%02d,",
                            record.wavelength[k], (convertData ? converted : record.power[k]) / 1000.0, unitText,
                            CFileFileGram::GetModulationText(record.modulation[k]), record.reference[k] / 1000.0,
                            record.offset[k] / 1000.0, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                            local.tm_hour, local.tm_min, local.tm_sec);
        } else {
            // An unmeasured slot still gets its row, since the parser counts kLossTestSlots lines
            // for each fibre and core.
            FormatInCLocale(row + at, sizeof row - at, ",,,,,,,");
        }
        // The buffer is two bytes longer than the limit, so this cut is always inside it; a
        // shorter row keeps its own earlier end.
        row[kPowerMeterCsvRowLength] = '\0';
        AppendText(text, row);
        AppendText(text, "\n");
    }
    return true;
}

// A project entry's power-meter readings as a loss-test result: the entry's
// mark skips it; reading k fills slot k, its settings A to D being power,
// unit, modulation and offset and its level the reference. No entry: no
// results.
LossTestResultRecord PowerMeterCsvProjectRecord(CMulticoreFiber* entry)
{
    // Starts from zero, so a missing entry or reading comes out as unmeasured rows and the row
    // count still fits the layout lines.
    LossTestResultRecord record{};
    if (entry == nullptr) {
        return record;
    }
    // Any non-zero mark becomes 1, because the row writer tests skip for exactly 1.
    record.skip = entry->GetMeasured() != 0 ? 1 : 0;
    for (int32_t k = 0; k < kLossTestSlots; ++k) {
        const CMulticorePowerMeterData* reading = entry->GetPowerMeterData(k);
        if (reading == nullptr) {
            continue;
        }
        record.measured[k] = reading->GetDataFlag() != 0 ? 1 : 0;
        record.power[k] = reading->GetPower();
        record.unit[k] = reading->GetUnit();
        record.wavelength[k] = reading->GetWavelength();
        record.modulation[k] = reading->GetModulation();
        record.reference[k] = reading->GetReference();
        record.offset[k] = reading->GetCalibrationOffset();
        record.time[k] = static_cast<int64_t>(reading->GetDateTime());
    }
    return record;
}

} // namespace

// Hands out the raw storage, kPowerMeterCsvTextSize bytes, without locking. The caller holds
// GetPowerMeterCsvTextLock of the same mode while it uses the text.
char* GetPowerMeterCsvTextArea(uint16_t mode)
{
    return PowerMeterCsvArea(mode).text;
}

// StorePowerMeterCsvText and RestorePowerMeterCsvText take this lock themselves. A std::mutex
// cannot be locked twice by one thread, so release it before calling either of them for a mode
// with the same area.
std::mutex& GetPowerMeterCsvTextLock(uint16_t mode)
{
    return PowerMeterCsvArea(mode).lock;
}

// The position in the table is the unit code, and ParsePowerUnitText must keep the same numbers.
// For an unknown code the text is left as it was; the row writer passes a zeroed buffer and so
// gets an empty unit.
bool CFileFileGram::GetPowerUnitText(int32_t unit, char* text, size_t size)
{
    static constexpr const char* kTexts[] = {"dB", "dBm", "w", "mw", "uw", "nw", "pw", "fw"};
    if (unit < 0 || unit >= static_cast<int32_t>(std::size(kTexts)) || text == nullptr || size == 0) {
        return false;
    }
    std::snprintf(text, size, "%s", kTexts[unit]);
    return true;
}

void CFileFileGram::ClearLossTestRecord(LossTestResultRecord& record)
{
    record = LossTestResultRecord{};
}

// Appends the whole CSV text to the area given and returns 0 or the write error. It takes no lock
// on the target memory; WritePowerMeterCsvFile and StorePowerMeterCsvText hold the right one
// around the call.
int32_t CFileFileGram::ComposePowerMeterCsv(uint16_t mode, FileTextArea& text)
{
    CGram* gram = GetOwner();
    CPowerMeterData* data = gram != nullptr ? gram->GetPowerMeterManager() : nullptr;
    if (data == nullptr) {
        return kMsgFailedToWriteFile;
    }
    AppendPowerMeterCsvHead(text, data, PowerMeterCsvFunctionText(mode));
    if (mode == kPowerMeterCsvLossTestMode) {
        CMultiFiberLossTestSetting& setting = GetMultiFiberLossTestSetting();
        char project[CMultiFiberLossTestSetting::kProjectNameSize] = {};
        setting.GetProjectName(project, sizeof project);
        AppendFormat(text, "Project Name,%s\n", project);
        // An unset wavelength is written as 65535, as files have always had it.
        for (uint16_t k = 0; k < CMultiFiberLossTestSetting::kWavelengthCount; ++k) {
            AppendFormat(text, "Wavelength%u,%u\n", k + 1U, static_cast<unsigned>(static_cast<uint16_t>(setting.GetWavelength(k))));
        }
        AppendFormat(text, "Offset,%d\n", data->GetCalibrationOffset(0));
    }
    const int32_t start = data->GetLossTestStartNumber();
    const int32_t tape = data->GetLossTestTapeType();
    const int32_t fibres = data->GetLossTestFiberCount();
    AppendPowerMeterCsvLayout(text, start, tape, fibres);
    // Core runs up to and including the tape value. Start 5, two fibres and tape 1 give the groups
    // 5a, 5b, 6a, 6b, the (tape + 1) * fibres groups the parser expects.
    for (int32_t fibre = start; fibre < start + fibres; ++fibre) {
        for (int32_t core = 0; core <= tape; ++core) {
            // A new record for each core keeps values of the core before out of its rows.
            LossTestResultRecord record{};
            data->GetLossTestResult(fibre, core, record);
            // The stored power goes out unconverted here; the project export asks for conversion
            // to the unit of the row.
            if (!AppendPowerMeterCsvRows(text, fibre, core, tape, record, false)) {
                return kMsgFailedToWriteFile;
            }
        }
    }
    // The appends report nothing themselves, so a text that outgrew its area is caught here,
    // before anything is written to a file.
    return text.full ? kMsgFailedToWriteFile : 0;
}

int32_t CFileFileGram::WritePowerMeterCsvFile(const char* path, uint16_t mode)
{
    // Held until the file is written, because the text lives in the shared buffer up to that
    // point.
    const std::lock_guard held(GetSharedWorkBufferLock());
    FileTextArea text{reinterpret_cast<char*>(GetSharedWorkBuffer()),
                      static_cast<size_t>(GetSharedWorkBufferSize())};
    // Composing comes before any file access, so a failure here leaves an existing file alone.
    if (const int32_t composed = ComposePowerMeterCsv(mode, text); composed != 0) {
        return composed;
    }
    return WriteWholeTextFile(path, text.data, text.length);
}

// The open menu function serves as the mode. One that is neither 5 nor 11 gets the head "Optical
// Power Meter" and the layout without loss-test settings.
int32_t CFileFileGram::SavePowerMeterCsvByMenu(const char* path)
{
    return WritePowerMeterCsvFile(path, MenuFunction());
}

// Fibre range and tape come from the multi-fibre settings, not from the power-meter manager, and
// the readings from the project entries. The head names the meter mode, so the parser takes the
// file in that mode and refuses it as a loss test.
int32_t CFileFileGram::WriteProjectResultCsv(const char* path)
{
    CGram* gram = GetOwner();
    if (gram == nullptr) {
        return kMsgFailedToWriteFile;
    }
    CMultiFiberBaseGram* multiFiber = gram->GetMultiFiberGram();
    const int32_t start = ReadSetting(multiFiber, &CMultiFiberBaseGram::GetFunction30);
    const int32_t fibres = ReadSetting(multiFiber, &CMultiFiberBaseGram::GetFunction31);
    const int32_t tape = ReadSetting(multiFiber, &CMultiFiberBaseGram::GetFunction32);
    CMulticoreFiberProjectDataBase* project = gram->GetMulticoreProjectDataBase();
    const std::lock_guard held(GetSharedWorkBufferLock());
    FileTextArea text{reinterpret_cast<char*>(GetSharedWorkBuffer()),
                      static_cast<size_t>(GetSharedWorkBufferSize())};
    AppendPowerMeterCsvHead(text, gram->GetPowerMeterManager(), PowerMeterCsvFunctionText(kPowerMeterCsvMeterMode));
    AppendPowerMeterCsvLayout(text, start, tape, fibres);
    for (int32_t fibre = start; fibre < start + fibres; ++fibre) {
        for (int32_t core = 0; core <= tape; ++core) {
            // A missing project or entry still produces its rows, as unmeasured ones.
            CMulticoreFiber* entry = project != nullptr ? project->GetFiberEntry(fibre, core) : nullptr;
            if (!AppendPowerMeterCsvRows(text, fibre, core, tape, PowerMeterCsvProjectRecord(entry), true)) {
                return kMsgFailedToWriteFile;
            }
        }
    }
    return text.full ? kMsgFailedToWriteFile : WriteWholeTextFile(path, text.data, text.length);
}

int32_t CFileFileGram::StorePowerMeterCsvText(uint16_t mode)
{
    PowerMeterCsvTextArea& area = PowerMeterCsvArea(mode);
    const std::lock_guard held(area.lock);
    // Clears the older text first, so a shorter new one is not followed by the tail of the old.
    std::memset(area.text, 0, sizeof area.text);
    // The last byte stays zero: the text ends at its first zero byte.
    FileTextArea text{area.text, sizeof area.text - 1};
    return ComposePowerMeterCsv(mode, text);
}

int32_t CFileFileGram::RestorePowerMeterCsvText(uint16_t mode)
{
    PowerMeterCsvTextArea& area = PowerMeterCsvArea(mode);
    const std::lock_guard held(area.lock);
    // The scan for the end stops at the size of the area, so text put there from outside without a
    // zero byte is not read past its end.
    return ParsePowerMeterCsv(mode, area.text, strnlen(area.text, sizeof area.text));
}

int32_t CFileFileGram::ReadPowerMeterCsvFile(const char* path, uint16_t mode)
{
    // The parser gets the text with its length and works in the buffer, without a copy of its own.
    return ParseTextFileInWorkBuffer(
        path, [&](const char* text, size_t length) { return ParsePowerMeterCsv(mode, text, length); });
}

// Gives the index of the last core: "off" is 0, "a-b" is 1 and "a-i" is 8. Other texts, "a-a"
// among them, are refused and leave tape unchanged.
bool CFileFileGram::ParseTapeNoType(const char* text, int32_t& tape)
{
    if (std::strcmp(text, "off") == 0) {
        tape = 0;
        return true;
    }
    if (std::strlen(text) == 3 && text[0] == 'a' && text[1] == '-' && text[2] >= 'b' && text[2] <= 'i') {
        tape = text[2] - 'a';
        return true;
    }
    return false;
}

bool CFileFileGram::ParseCoreLabel(const char* text, int32_t start, int32_t fibres, int32_t tape, int32_t& fibre,
                                   int32_t& core)
{
    char letter = '\0';
    // At most four digits are read as the number. With start 10, five fibres and tape 3, "12c"
    // gives fibre 12 and core 2, while "15a" is out of range. fibre may be changed even when the
    // label is refused.
    const int scanned = std::sscanf(text, "%4d%c", &fibre, &letter);
    if (scanned < 1 || fibre < start || fibre > start + fibres - 1) {
        return false;
    }
    core = 0;
    // Without tape a letter after the number is ignored and the core is 0; with tape the letter is
    // required.
    if (tape > 0) {
        if (scanned < 2 || letter < 'a' || letter > 'a' + tape) {
            return false;
        }
        core = letter - 'a';
    }
    return true;
}

bool CFileFileGram::ParsePowerUnitText(const char* text, int32_t& unit)
{
    // strchr also finds the closing zero of its string, so an empty text needs the separate test.
    if (text == nullptr || std::strchr("dmwfpnu", text[0]) == nullptr || text[0] == '\0') {
        return false;
    }
    struct UnitText {
        const char* text;
        // True where the text must match in full. Without it "dBm" would match the "dB" entry
        // first and get code 0 in place of 1.
        bool whole;
        int32_t unit;
    };
    static constexpr UnitText kUnits[] = {{"dB", true, 0},  {"dBm", false, 1}, {"w", true, 2},  {"mw", false, 3},
                                          {"uw", false, 4}, {"nw", false, 5},  {"pw", false, 6}, {"fw", false, 7}};
    for (const UnitText& item : kUnits) {
        if (item.whole ? std::strcmp(text, item.text) == 0
                       : std::strncmp(text, item.text, std::strlen(item.text)) == 0) {
            unit = item.unit;
            return true;
        }
    }
    return false;
}

bool CFileFileGram::ParseModulationText(const char* text, int32_t& modulation)
{
    if (text == nullptr || std::strchr("C12", text[0]) == nullptr || text[0] == '\0') {
        return false;
    }
    // The position is the modulation code, and only the head is compared, so "270Hz" and "270"
    // both give 1.
    static constexpr const char* kHeads[] = {"CW", "270", "1kH", "2kH"};
    for (int32_t code = 0; code < static_cast<int32_t>(std::size(kHeads)); ++code) {
        if (std::strncmp(text, kHeads[code], std::strlen(kHeads[code])) == 0) {
            modulation = code;
            return true;
        }
    }
    return false;
}

// Reads a local time in the form the row writer uses and gives seconds since the epoch. All six
// numbers must be present; seconds is set only on success.
bool CFileFileGram::ParseCsvDateTime(const char* text, int64_t& seconds)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (std::sscanf(text, "%d/%d/%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) != 6 ||
        year < kPowerMeterCsvMinimumYear || month < 0 || month > 12 || day < 0 || day > 31 || hour < 0 ||
        hour > 24 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return false;
    }
    struct tm local {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    const time_t converted = mktime(&local);
    // mktime reports failure as -1, which no date from the minimum year on can yield.
    if (converted == static_cast<time_t>(-1)) {
        return false;
    }
    seconds = static_cast<int64_t>(converted);
    return true;
}

// Returns 0 or the one format error. Values are stored while the text is read and not taken back
// on a later refusal: project name and wavelengths first, then start, tape and count, then the
// readings.
int32_t CFileFileGram::ParsePowerMeterCsv(uint16_t mode, const char* text, size_t length)
{
    const CFileAccessBusyScope busy;
    CGram* gram = GetOwner();
    CPowerMeterData* data = gram != nullptr ? gram->GetPowerMeterManager() : nullptr;
    if (data == nullptr || text == nullptr) {
        return kMsgIrregularFileFormat;
    }
    // The open menu function, which may differ from mode: the project name and the test item are
    // changed only when the loss-test function is open.
    const uint16_t menu = MenuFunction();
    FileTextReader reader{text, text + length};
    char line[kTextLineLength + 1];
    char value[kTextLineLength + 1];
    if (!ReadTextLine(reader, line) || !CheckHeadLine(line, "Company,", kSorMakerName, true) ||
        !ReadTextLine(reader, line) || !CheckHeadLine(line, "Model,", kPowerMeterSeriesPrefix, true) ||
        !ReadTextLine(reader, line)) {
        return kMsgIrregularFileFormat;
    }
    // A third line without the Function label counts as a meter file.
    uint16_t fileMode = kPowerMeterCsvMeterMode;
    if (LineHasLabel(line, "Function,")) {
        if (!ReadLabelValue(line, "Function,", value, sizeof value)) {
            return kMsgIrregularFileFormat;
        }
        if (std::strncmp(value, "Multi Fiber LossTest", kPowerMeterCsvHeadCompare) == 0) {
            fileMode = kPowerMeterCsvLossTestMode;
        }
    }
    // All modes but the loss test are folded into the meter mode, so text headed "Optical Power
    // Meter" is accepted for the mode that wrote it.
    if (fileMode != (mode == kPowerMeterCsvLossTestMode ? kPowerMeterCsvLossTestMode : kPowerMeterCsvMeterMode)) {
        return kMsgIrregularFileFormat;
    }
    if (fileMode == kPowerMeterCsvLossTestMode) {
        CMultiFiberLossTestSetting& setting = GetMultiFiberLossTestSetting();
        if (!ReadTextLine(reader, line)) {
            return kMsgIrregularFileFormat;
        }
        if (menu == kPowerMeterCsvLossTestMode && ReadLabelValue(line, "Project Name,", value, sizeof value)) {
            setting.SetProjectName(value);
        }
        for (uint16_t k = 0; k < CMultiFiberLossTestSetting::kWavelengthCount; ++k) {
            char label[16];
            std::snprintf(label, sizeof label, "Wavelength%u,", k + 1U);
            if (!ReadTextLine(reader, line)) {
                return kMsgIrregularFileFormat;
            }
            // Lines are taken by position: one without the expected label is used up and leaves
            // its wavelength unchanged.
            if (ReadLabelValue(line, label, value, sizeof value)) {
                const int32_t nm = std::atoi(value);
                if (nm < 0) {
                    return kMsgIrregularFileFormat;
                }
                // 65535 is how an unset wavelength is written.
                setting.SetWavelength(k, nm == kPowerMeterCsvUnsignedWord - 1 ? CMultiFiberLossTestSetting::kUnsetWavelength : nm);
            }
        }
        if (!ReadTextLine(reader, line)) {
            return kMsgIrregularFileFormat;
        }
        // The offset, signed or in the unsigned 16-bit form of older files,
        // must be readable; it is not applied.
        if (LineHasLabel(line, "Offset,") && !ReadLabelValue(line, "Offset,", value, sizeof value)) {
            return kMsgIrregularFileFormat;
        }
    }
    // Start number, tape value and fibre count, in the order of the labels. An item whose line
    // lacks its label stays 0.
    int32_t items[3] = {};
    static constexpr const char* kItemLabels[] = {"Start No,", "Tape No Type,", "Number Of Fibers,"};
    for (int32_t i = 0; i < 3; ++i) {
        if (!ReadTextLine(reader, line)) {
            return kMsgIrregularFileFormat;
        }
        if (!LineHasLabel(line, kItemLabels[i])) {
            continue;
        }
        if (!ReadLabelValue(line, kItemLabels[i], value, sizeof value)) {
            return kMsgIrregularFileFormat;
        }
        if (i == 1) {
            if (!ParseTapeNoType(value, items[1])) {
                return kMsgIrregularFileFormat;
            }
        } else if ((items[i] = std::atoi(value)) < 1) {
            return kMsgIrregularFileFormat;
        }
    }
    const int32_t start = items[0];
    const int32_t tape = items[1];
    const int32_t fibres = items[2];
    // Each fibre has tape + 1 cores: tape 3 with 25 fibres makes 100 and just fits, 26 fibres make
    // 104 and are refused.
    const int32_t rows = (tape + 1) * fibres;
    if (rows > kPowerMeterCsvMaxRows) {
        return kMsgIrregularFileFormat;
    }
    bool found = false;
    for (int32_t i = 0; i < kPowerMeterCsvDataSearchLines && !found; ++i) {
        if (!ReadTextLine(reader, line)) {
            return kMsgIrregularFileFormat;
        }
        if (LineHasLabel(line, "Data,Ver")) {
            const char* version = line + std::strlen("Data,Ver");
            char versionText[kTextLineLength + 1] = {};
            // Cuts the version at a comma, so "Data,Ver1.00" with further columns still reads as
            // 1.00; it only has to be above zero.
            std::snprintf(versionText, sizeof versionText, "%.*s", static_cast<int>(std::strcspn(version, ",")), version);
            if (ParseRealInCLocale(versionText) <= 0.0) {
                return kMsgIrregularFileFormat;
            }
            found = true;
        }
    }
    // Reads the line of column heads and drops it, so that the next line is the first row.
    if (!found || !ReadTextLine(reader, line)) {
        return kMsgIrregularFileFormat;
    }
    // The range is set before any reading is put, and a value the manager does not accept ends the
    // parse here.
    if (!data->SetLossTestStartNumber(start) || !data->SetLossTestTapeType(tape) ||
        !data->SetLossTestFiberCount(fibres)) {
        return kMsgIrregularFileFormat;
    }
    // One pass takes the kLossTestSlots lines of one fibre and core. Which one it is comes from
    // the label, not from the pass number.
    for (int32_t row = 0; row < rows; ++row) {
        LossTestReadingRecord reading{};
        ClearLossTestRecord(reading.record);
        LossTestResultRecord& record = reading.record;
        int32_t fibre = 0;
        int32_t core = 0;
        for (int32_t k = 0; k < kLossTestSlots; ++k) {
            if (!ReadTextLine(reader, line)) {
                return kMsgIrregularFileFormat;
            }
            // The other lines of a skipped fibre are read but not checked, which keeps the reader
            // in step for the next group.
            if (record.skip == 1) {
                continue;
            }
            char fields[kPowerMeterCsvFields][kPowerMeterCsvFieldLength + 1] = {};
            const int32_t count = SplitPowerMeterRow(line, fields);
            if (count < 0) {
                return kMsgIrregularFileFormat;
            }
            // Two filled fields are fibre label and slot number alone: an unmeasured or skipped
            // row. Any other count below nine is a broken row.
            const bool empty = count == 2;
            if (!empty && count < kPowerMeterCsvFields) {
                return kMsgIrregularFileFormat;
            }
            // The slot numbers must run 1, 2 and so on within the group, as the writer puts them.
            if (!ParseCoreLabel(fields[0], start, fibres, tape, fibre, core) || std::atoi(fields[1]) != k + 1) {
                return kMsgIrregularFileFormat;
            }
            if (empty) {
                // Searches the whole line, since the split stopped at the first empty field, well
                // before the SKIP column.
                if (std::strstr(line, "SKIP") != nullptr) {
                    record.skip = 1;
                }
                continue;
            }
            int32_t unit = 0;
            int32_t modulation = 0;
            int64_t when = 0;
            if (!ParsePowerUnitText(fields[4], unit) || !ParseModulationText(fields[5], modulation) ||
                !ParseCsvDateTime(fields[8], when)) {
                return kMsgIrregularFileFormat;
            }
            record.wavelength[k] = std::atoi(fields[2]);
            // Back to thousandths, the reverse of the writer: "-12.500" becomes -12500. Digits
            // beyond the third decimal are dropped.
            record.power[k] = static_cast<int32_t>(ParseRealInCLocale(fields[3]) * 1000.0);
            record.unit[k] = unit;
            record.modulation[k] = modulation;
            record.reference[k] = static_cast<int32_t>(ParseRealInCLocale(fields[6]) * 1000.0);
            record.offset[k] = static_cast<int32_t>(ParseRealInCLocale(fields[7]) * 1000.0);
            record.time[k] = when;
            record.measured[k] = 1;
            reading.fibre = fibre;
            reading.core = core;
            reading.slot = k;
            // The record keeps the slots read so far in this group; slot tells which one this line
            // has just filled.
            if (!data->PutReading(reading)) {
                return kMsgIrregularFileFormat;
            }
        }
        // fibre and core are still those of the line with the SKIP word, as later lines of the
        // group are not parsed.
        if (record.skip == 1 && !data->SetFiberSkipped(fibre, core, 1)) {
            return kMsgIrregularFileFormat;
        }
    }
    // Reached only after every row was accepted.
    if (menu == kPowerMeterCsvLossTestMode) {
        GetMultiFiberLossTestSetting().SetTestItem(1);
    }
    return 0;
}
