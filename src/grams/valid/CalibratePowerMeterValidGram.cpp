/*
 * Serves the optical power meter's calibration values with their limits applied and loads them
 * from the module's memory. Queries go to the owner's CPowerMeterData object, while the detector
 * type lives in a separate detector table. Getters clamp the table values they read; setters clamp
 * and hand the value to a Store hook, except the wavelength correction, which goes straight to the
 * base class. ReadModuleMemory fills both the data object and the detector table, and its
 * identification block has to be read before the calibration block, because the model text stored
 * by the first decides the detector type in the second.
 */
#include "grams/valid/CalibratePowerMeterValidGram.h"

#include "measure/PowerMeterData.h"
#include "measure/PowerMeterDetectorTable.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "platform/drivers/DriverAccessInstrument.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

constexpr int32_t kOpmValueLimit = 99999;
constexpr int32_t kOpmTableBLimit = 4095;
constexpr int32_t kOpmTableALimit = 65535;

// The module memory of the optical power meter, 16-bit little-endian words.
constexpr int32_t kOpmIdentificationWords = 15;
constexpr int32_t kOpmCalibrationWords = 512;
constexpr int32_t kOpmTextAddress = 256;
constexpr int32_t kOpmTextWords = 37;
constexpr size_t kOpmModelBytes = 10;
constexpr size_t kOpmShortIdOffset = 10;
constexpr size_t kOpmShortIdBytes = 6;
constexpr size_t kOpmIdOffset = 16;
constexpr size_t kOpmIdBytes = 12;
constexpr size_t kOpmOptionOffset = 28;
constexpr size_t kOpmModuleTextBytes = 10;
constexpr size_t kOpmModuleText2Offset = 32;
constexpr size_t kOpmModuleText2Bytes = 12;
constexpr uint16_t kOpmRanges = 15;
constexpr uint16_t kOpmModulations = 4;
constexpr int32_t kOpmCorrectionPoints = 150;

// The bytes of little-endian words.
template <size_t Words>
std::array<uint8_t, Words * 2> OpmBytes(const std::array<uint16_t, Words>& words)
{
    // Shifts and masks keep the result independent of the host's byte order: word 0x4D4B gives
    // 0x4B then 0x4D, the characters K and M.
    std::array<uint8_t, Words * 2> bytes{};
    for (size_t i = 0; i < Words; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(words[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
    }
    return bytes;
}

// The text of a field when it is terminated within the field, else empty.
std::string_view OpmTerminatedText(const uint8_t* field, size_t size)
{
    const auto* text = reinterpret_cast<const char*>(field);
    // A field filled to its last byte has no terminator and counts as empty, so a ten-byte field
    // yields at most nine characters. The view points into the caller's bytes and must not outlive
    // them.
    const void* end = std::memchr(text, 0, size);
    return end != nullptr ? std::string_view(text, static_cast<const char*>(end) - text) : std::string_view();
}

constexpr uint8_t kOpmErasedByte = 0xFF;

// A field copied into a terminated buffer, cut at the field's size. Erased
// module memory reads 0xFF: the text ends at the first such byte, so a blank
// module shows no text.
template <size_t N>
void OpmFieldText(const uint8_t* field, size_t size, char (&buffer)[N])
{
    static_assert(N > 0);
    // One byte stays free for the terminator. A zero inside the field is copied as it is and ends
    // the text there; unlike in OpmTerminatedText, a completely filled field is kept.
    const size_t limit = std::min(size, N - 1);
    const uint8_t* const erased = std::find(field, field + limit, kOpmErasedByte);
    const size_t length = static_cast<size_t>(erased - field);
    std::memcpy(buffer, field, length);
    buffer[length] = '\0';
}

} // namespace

void RegisterCalibratePowerMeterValidGram()
{
    RegisterGramKind(kAreaCalibratePowerMeter, GramKind::Valid, &MakeGram<CCalibratePowerMeterValidGram>);
}

CPowerMeterData* CCalibratePowerMeterValidGram::PowerMeterData() const
{
    // Null without an owner or without a manager; the simple queries below turn that into 0,
    // ReadModuleMemory into a short read.
    return GetOwner() != nullptr ? GetOwner()->GetPowerMeterManager() : nullptr;
}

uint16_t CCalibratePowerMeterValidGram::GetDetectorType(uint16_t detector)
{
    uint16_t type = 0;
    return GetPowerMeterDetectorTable().GetDetectorType(detector, type) ? type : 0;
}

int64_t CCalibratePowerMeterValidGram::GetCalibrationTime()
{
    return PowerMeterData() != nullptr ? PowerMeterData()->GetCalibrationTime() : 0;
}

int32_t CCalibratePowerMeterValidGram::GetDetectorCalibrationWord(uint16_t detector)
{
    return PowerMeterData() != nullptr ? PowerMeterData()->GetDetectorCalibrationWord(detector) : 0;
}

int32_t CCalibratePowerMeterValidGram::GetModuleModel(uint16_t index, char* buffer, size_t size)
{
    return PowerMeterData() != nullptr ? PowerMeterData()->GetModuleModel(index, buffer, size) : 0;
}

int32_t CCalibratePowerMeterValidGram::GetModuleIdText(uint16_t index, char* buffer, size_t size)
{
    return PowerMeterData() != nullptr ? PowerMeterData()->GetModuleIdText(index, buffer, size) : 0;
}

int32_t CCalibratePowerMeterValidGram::GetDetectorCalibrationWord2(uint16_t detector)
{
    const int32_t value = PowerMeterData() != nullptr ? PowerMeterData()->GetDetectorCalibrationWord2(detector) : 0;
    return std::clamp(value, -kOpmValueLimit, kOpmValueLimit);
}

int32_t CCalibratePowerMeterValidGram::SetDetectorCalibrationWord2(uint16_t detector, int32_t value)
{
    return StoreDetectorCalibrationWord2(detector, std::clamp(value, -kOpmValueLimit, kOpmValueLimit));
}

uint16_t CCalibratePowerMeterValidGram::GetHighPowerAdjust()
{
    return PowerMeterData() != nullptr ? PowerMeterData()->GetCalibrationWordA() : 0;
}

uint16_t CCalibratePowerMeterValidGram::IsModuleOptionSet()
{
    return PowerMeterData() != nullptr && PowerMeterData()->GetModuleOptionFlag() == 1 ? 1 : 0;
}

uint16_t CCalibratePowerMeterValidGram::IsDetectorInstalled()
{
    return GetDetectorType(0) != 0 ? 1 : 0;
}

int32_t CCalibratePowerMeterValidGram::GetTableBValue(uint16_t detector, uint16_t range)
{
    // The qualified call is required: GetZeroDaAt is overridden to call this method, so an
    // unqualified call would recurse without end. The same holds for the other table and
    // correction getters below.
    return std::clamp(CCalibratePowerMeterBaseGram::GetZeroDaAt(detector, range), 0, kOpmTableBLimit);
}

int32_t CCalibratePowerMeterValidGram::SetTableBValue(uint16_t detector, int32_t value, uint16_t range)
{
    return StoreTableBValue(detector, std::clamp(value, 0, kOpmTableBLimit), range);
}

int32_t CCalibratePowerMeterValidGram::GetTableAValue(uint16_t detector, uint16_t range)
{
    return std::clamp(CCalibratePowerMeterBaseGram::GetZeroAdAt(detector, range), 0, kOpmTableALimit);
}

int32_t CCalibratePowerMeterValidGram::SetTableAValue(uint16_t detector, int32_t value, uint16_t range)
{
    return StoreTableAValue(detector, std::clamp(value, 0, kOpmTableALimit), range);
}

int32_t CCalibratePowerMeterValidGram::GetTableCValue(uint16_t detector, uint16_t range)
{
    return std::clamp(CCalibratePowerMeterBaseGram::GetStepAt(detector, range), -kOpmValueLimit, kOpmValueLimit);
}

int32_t CCalibratePowerMeterValidGram::SetTableCValue(uint16_t detector, int32_t value, uint16_t range)
{
    return StoreTableCValue(detector, std::clamp(value, -kOpmValueLimit, kOpmValueLimit), range);
}

int32_t CCalibratePowerMeterValidGram::GetCorrectionValue(uint16_t detector, int32_t wavelength)
{
    return std::clamp(CCalibratePowerMeterBaseGram::GetLambdaAt(detector, wavelength), -kOpmValueLimit,
                      kOpmValueLimit);
}

int32_t CCalibratePowerMeterValidGram::SetCorrectionValue(uint16_t detector, int32_t wavelength, int32_t value)
{
    // Qualified for the same reason, since SetLambdaAt leads back here. This value is passed to
    // the base class directly, with no Store hook.
    return CCalibratePowerMeterBaseGram::SetLambdaAt(detector, wavelength,
                                                     std::clamp(value, -kOpmValueLimit, kOpmValueLimit));
}

// ---- Module memory ----

int32_t CCalibratePowerMeterValidGram::ReadModuleMemory()
{
    CPowerMeterData* data = PowerMeterData();
    if (data == nullptr) {
        return kModuleShortRead;
    }
    int32_t result = 0;
    // The braced list runs the three reads from left to right before the loop body starts, so a
    // failed block does not stop the later ones. Steps of -2, -1 and 0 give -1, because a later
    // success leaves an earlier failure in place.
    for (int32_t step : {ReadIdentificationBlock(*data), ReadCalibrationBlock(*data), ReadTextBlock(*data)}) {
        result = step != 0 ? step : result;
    }
    uint16_t vlsWord = 0;
    if (OpmDrvReadWord8000(0, 1, &vlsWord) == 1) {
        data->SetCalibrationWordB(vlsWord);
    } else {
        // This replaces a checksum failure too: -1 comes back only when the text block and this
        // word were read in full.
        result = kModuleShortRead;
    }
    return result;
}

int32_t CCalibratePowerMeterValidGram::ReadIdentificationBlock(CPowerMeterData& data)
{
    std::array<uint16_t, kOpmIdentificationWords> words{};
    if (OpmDrvReadBank7000(0, kOpmIdentificationWords, words.data()) != kOpmIdentificationWords) {
        // Nothing has been stored yet, so the previous module texts stay, and ReadCalibrationBlock
        // then works with the previous model.
        return kModuleShortRead;
    }
    const auto bytes = OpmBytes(words);
    const std::string_view model = OpmTerminatedText(bytes.data(), kOpmModelBytes);
    char text[kOpmIdBytes + 1] = {};
    data.SetModuleModel(0, "");
    std::copy(model.begin(), model.end(), text);
    data.SetModuleModel(0, text);
    const std::string_view id = OpmTerminatedText(bytes.data() + kOpmIdOffset, kOpmIdBytes);
    // The copies write no terminator, so the buffer is cleared between fields; otherwise id 12
    // after model ABCDE would read 12CDE.
    std::fill(std::begin(text), std::end(text), '\0');
    data.SetModuleIdText(0, "");
    std::copy(id.begin(), id.end(), text);
    data.SetModuleIdText(0, text);
    const std::string_view shortId = OpmTerminatedText(bytes.data() + kOpmShortIdOffset, kOpmShortIdBytes);
    std::fill(std::begin(text), std::end(text), '\0');
    data.SetModuleShortIdText(0, "");
    std::copy(shortId.begin(), shortId.end(), text);
    data.SetModuleShortIdText(0, text);
    const auto option = static_cast<uint16_t>(bytes[kOpmOptionOffset] | (bytes[kOpmOptionOffset + 1] << 8));
    const bool plainModel = model != "KM4410" && model != "KM4411";
    data.SetModuleOptionFlag(plainModel && option == 1 ? 1 : 0);
    return 0;
}

int32_t CCalibratePowerMeterValidGram::ReadCalibrationBlock(CPowerMeterData& data)
{
    auto words = std::make_unique<std::array<uint16_t, kOpmCalibrationWords>>();
    if (OpmDrvReadBank6000(0, kOpmCalibrationWords, words->data()) != kOpmCalibrationWords) {
        return kModuleShortRead;
    }
    const auto& w = *words;
    // Adds the single bytes, not the words, and keeps 16 bits: words 0x0102 and 0x0304 add 1 + 2 +
    // 3 + 4 = 10.
    uint16_t sum = 0;
    for (int32_t i = 0; i < kOpmCalibrationWords - 1; ++i) {
        sum = static_cast<uint16_t>(sum + (w[i] & 0xFF) + (w[i] >> 8));
    }
    if (sum != w[kOpmCalibrationWords - 1]) {
        // Returning before the first store keeps the old calibration whole when the sum does not
        // match.
        return kModuleChecksumWrong;
    }
    char model[kOpmModelBytes + 1] = {};
    data.GetModuleModel(0, model, sizeof model);
    // The index must advance in exactly the stored order. Three leading words are followed by 15
    // ranges of seven words (3 to 107), the count at 108, two skipped words and 150 pairs from 111
    // to 410, so the checksum at 511 is never reached.
    size_t at = 0;
    const uint16_t typeWord = w[at++];
    GetPowerMeterDetectorTable().SetDetectorType(0, std::string_view(model) == "KM6610" ? typeWord : 0);
    data.SetDetectorCalibrationWord(0, w[at++]);
    // A signed value in an unsigned word: 0xFFFE becomes -2. Tables C and D and the correction
    // values are converted likewise, while tables A and B stay unsigned.
    data.SetDetectorCalibrationWord2(0, static_cast<int16_t>(w[at++]));
    for (uint16_t range = 0; range < kOpmRanges; ++range) {
        data.SetCalibrationTableB(0, w[at++], range);
        data.SetCalibrationTableA(0, w[at++], range);
        // Here the range comes before the value, the reverse of the table A and B calls.
        data.SetCalibrationTableC(0, range, static_cast<int16_t>(w[at++]));
        for (uint16_t modulation = 0; modulation < kOpmModulations; ++modulation) {
            data.SetCalibrationTableD(0, range, modulation, static_cast<int16_t>(w[at++]));
        }
    }
    // A count of 200 is cut to 150, the array size; the loop below still copies all 150 pairs.
    const int32_t count = std::min<int32_t>(w[at++], kOpmCorrectionPoints);
    at += 2; // reserved
    int32_t wavelengths[kOpmCorrectionPoints] = {};
    int32_t values[kOpmCorrectionPoints] = {};
    for (int32_t i = 0; i < kOpmCorrectionPoints; ++i) {
        wavelengths[i] = w[at++];
        values[i] = static_cast<int16_t>(w[at++]);
    }
    data.LoadCorrectionTable(0, count, wavelengths, values);
    return 0;
}

int32_t CCalibratePowerMeterValidGram::ReadTextBlock(CPowerMeterData& data)
{
    std::array<uint16_t, kOpmTextWords> words{};
    if (OpmDrvReadBank7000(kOpmTextAddress, kOpmTextWords, words.data()) != kOpmTextWords) {
        return kModuleShortRead;
    }
    const auto bytes = OpmBytes(words);
    char text[kOpmModuleText2Bytes + 1] = {};
    char text1[kOpmModuleTextBytes + 1] = {};
    OpmFieldText(bytes.data(), kOpmModuleTextBytes, text1);
    data.SetModuleText(text1);
    OpmFieldText(bytes.data() + kOpmModuleText2Offset, kOpmModuleText2Bytes, text);
    data.SetModuleText2(text);
    return 0;
}
