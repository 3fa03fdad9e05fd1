/*
 * Carries calibration changes to the power meter controller and writes the calibration into the
 * module's memory. The setters reach the controller through the owner and either clear its
 * calibration state or update the visible light. WriteCalibration builds two word images from the
 * stored parameters for detector 0, sends them and the visible light value through the current
 * writer table, and commits at the end. The writer table is shared by the whole process and can be
 * exchanged.
 */
#include "grams/powermeter/CalibrateOpticalPowerMeterAcqGram.h"

#include "grams/powermeter/CalibrateOpticalPowerMeterManagerGram.h"
#include "grams/powermeter/PowerMeterOpticalPowerMeterAcqGram.h"
#include "measure/PowerMeterController.h"
#include "measure/PowerMeterData.h"
#include "measure/WavelengthCorrectionTable.h"
#include "params/GramContainers.h"
#include "platform/drivers/DriverAccessInstrument.h"

#include <atomic>
#include <cstring>

namespace {

constexpr OpmHeadMemoryWriter kOpmDriverHeadWriter{&OpmDrvWriteBank6000, &OpmDrvWriteBank7000,
                                                   &OpmDrvWriteWord8000, &OpmDrvSaveBanks};
// Never null, because SetOpmHeadMemoryWriter puts the driver's table in place of a null pointer.
// Only the address is kept, so a table set here must outlive its use.
std::atomic<const OpmHeadMemoryWriter*> gOpmHeadWriter{&kOpmDriverHeadWriter};

// The calibration table's layout (detector 0).
constexpr size_t kHeadRangeFirstWord = 3;
constexpr size_t kHeadCountWord = 108;
constexpr size_t kHeadPairFirstWord = 111;
constexpr size_t kHeadFillFirstWord = 411;
constexpr size_t kHeadSumWord = 511;
constexpr uint16_t kHeadFillWord = 0xFFFF;
constexpr int32_t kHeadPairs = WavelengthCorrectionTable::kCapacity;
// The pairs must fill words 111 to 410 exactly, which holds for a capacity of 150: 111 + 2 * 150 =
// 411. Another capacity stops the build.
static_assert(kHeadPairFirstWord + 2 * kHeadPairs == kHeadFillFirstWord);

// The identification fields: bytes 0-9 model, 10-15 connector, 16-27 serial,
// then the option word.
constexpr size_t kHeadModelOffset = 0;
constexpr size_t kHeadModelBytes = 10;
constexpr size_t kHeadConnectorOffset = 10;
constexpr size_t kHeadConnectorBytes = 6;
constexpr size_t kHeadSerialOffset = 16;
constexpr size_t kHeadSerialBytes = 12;

uint16_t HeadWord(int32_t value)
{
    // Keeps the low 16 bits, so -1 becomes 0xFFFF and 70000 becomes 4464.
    return static_cast<uint16_t>(value & 0xFFFF);
}

// A text into its field of the little-endian words, terminated when shorter.
template <size_t Words>
void PutHeadText(std::array<uint16_t, Words>& words, size_t offset, size_t size, const char* text)
{
    const size_t length = strnlen(text, size);
    // Running to i == length adds one zero byte when the text is shorter than the field; a text
    // that fills the field gets none. Bytes after the zero keep their earlier content: "AB" at
    // offset 10 gives word 5 = 0x4241 and, over a 0xFFFF fill, word 6 = 0xFF00.
    for (size_t i = 0; i < size && i <= length; ++i) {
        const auto byte = static_cast<uint16_t>(i < length ? static_cast<uint8_t>(text[i]) : 0);
        uint16_t& word = words[(offset + i) / 2];
        // Even offsets go to the low byte and odd ones to the high byte; the mask preserves the
        // other half.
        word = (offset + i) % 2 == 0 ? static_cast<uint16_t>((word & 0xFF00) | byte)
                                     : static_cast<uint16_t>((word & 0x00FF) | (byte << 8));
    }
}

} // namespace

void SetOpmHeadMemoryWriter(const OpmHeadMemoryWriter* writer)
{
    gOpmHeadWriter.store(writer != nullptr ? writer : &kOpmDriverHeadWriter);
}

int32_t CCalibrateOpticalPowerMeterAcqGram::SetPowerMeterType(uint16_t detector, uint16_t type)
{
    return StorePowerMeterDetectorType(detector, type);
}

int32_t CCalibrateOpticalPowerMeterAcqGram::ClearControllerCalibration()
{
    // With no controller there is no state to clear, and the result is still 0.
    if (CPowerMeterController* controller = CGramOfOpticalPowerMeterAcq::ControllerOf(GetOwner())) {
        controller->ClearCalibrationState();
    }
    return 0;
}

// This setter and the three after it ignore their arguments: here a change just makes the
// controller drop its calibration state.
int32_t CCalibrateOpticalPowerMeterAcqGram::SetHighPowerAdjust(uint16_t) { return ClearControllerCalibration(); }

int32_t CCalibrateOpticalPowerMeterAcqGram::StoreTableBValue(uint16_t, int32_t, uint16_t)
{
    return ClearControllerCalibration();
}

int32_t CCalibrateOpticalPowerMeterAcqGram::StoreTableAValue(uint16_t, int32_t, uint16_t)
{
    return ClearControllerCalibration();
}

int32_t CCalibrateOpticalPowerMeterAcqGram::SetLambdaAt(uint16_t, int32_t, int32_t)
{
    return ClearControllerCalibration();
}

int32_t CCalibrateOpticalPowerMeterAcqGram::SetVlsDaValue(uint32_t) { return ApplyVlsModulation(); }

int32_t CCalibrateOpticalPowerMeterAcqGram::ApplyVlsModulation()
{
    CPowerMeterController* controller = CGramOfOpticalPowerMeterAcq::ControllerOf(GetOwner());
    if (controller == nullptr) {
        return 0;
    }
    // The block is handed over first, so the controller already has it when UpdateVisibleLight
    // runs.
    HandOverOpmCalibrationBlock(GetOwner(), *controller);
    return VisibleLightResult(controller->UpdateVisibleLight());
}

// ---- The module's calibration memory ----

void CCalibrateOpticalPowerMeterAcqGram::BuildCalibrationImage(CalibrationImage& words)
{
    words.fill(0);
    words[0] = GetPowerMeterType(0);
    words[1] = HeadWord(GetHardwareVersionAt(0));
    words[2] = HeadWord(GetAbsValueAt(0));
    // A running index: each range takes three words and then its kModulations adjustments, so the
    // order of these writes is the memory layout.
    size_t at = kHeadRangeFirstWord;
    for (uint16_t range = 0; range < PowerMeterCalibrationBlock::kRanges; ++range) {
        words[at++] = HeadWord(GetZeroDaAt(0, range));
        words[at++] = HeadWord(GetZeroAdAt(0, range));
        words[at++] = HeadWord(GetStepAt(0, range));
        for (uint16_t item = 0; item < PowerMeterCalibrationBlock::kModulations; ++item) {
            words[at++] = HeadWord(GetModulationAdjustAt(0, range, item));
        }
    }
    int32_t count = 0;
    int32_t wavelengths[kHeadPairs] = {};
    int32_t values[kHeadPairs] = {};
    const CPowerMeterData* data = GetOwner() != nullptr ? GetOwner()->GetPowerMeterManager() : nullptr;
    if (data == nullptr || !data->GetCorrectionTable(0, count, wavelengths, values)) {
        // A failed lookup may have touched the count, so it is reset and the table is written as
        // empty.
        count = 0;
    }
    words[kHeadCountWord] = HeadWord(count);
    // The second bound keeps the pairs out of the fill words. Pair 2 lands in words 115 and 116.
    for (int32_t i = 0; i < count && i < kHeadPairs; ++i) {
        words[kHeadPairFirstWord + 2 * static_cast<size_t>(i)] = HeadWord(wavelengths[i]);
        words[kHeadPairFirstWord + 2 * static_cast<size_t>(i) + 1] = HeadWord(values[i]);
    }
    // Must precede the sum, which includes these 100 words; they add 100 * 510 = 51000.
    std::fill(words.begin() + kHeadFillFirstWord, words.begin() + kHeadSumWord, kHeadFillWord);
    uint16_t sum = 0;
    for (size_t i = 0; i < kHeadSumWord; ++i) {
        // Adds bytes, not words, modulo 65536: 0x1234 contributes 0x34 + 0x12 = 70. The sum word
        // itself is left out.
        sum = static_cast<uint16_t>(sum + (words[i] & 0xFF) + (words[i] >> 8));
    }
    words[kHeadSumWord] = sum;
}

void CCalibrateOpticalPowerMeterAcqGram::BuildIdentificationImage(IdentificationImage& words)
{
    words.fill(0xFFFF);
    // One byte longer than the longest field, leaving room for a terminator. It is cleared between
    // reads so that no earlier text can remain in it.
    char text[kHeadSerialBytes + 1] = {};
    GetModelAt(0, text, sizeof text);
    PutHeadText(words, kHeadModelOffset, kHeadModelBytes, text);
    std::memset(text, 0, sizeof text);
    GetConnectorAt(0, text, sizeof text);
    PutHeadText(words, kHeadConnectorOffset, kHeadConnectorBytes, text);
    std::memset(text, 0, sizeof text);
    GetSerialAt(0, text, sizeof text);
    PutHeadText(words, kHeadSerialOffset, kHeadSerialBytes, text);
    words[kOptionWord] = GetVlsEnable() != 0 ? kVisibleLightOption : 0;
}

int32_t CCalibrateOpticalPowerMeterAcqGram::WriteCalibration()
{
    // Loaded once, so all steps use the same table even if another is set meanwhile.
    const OpmHeadMemoryWriter& writer = *gOpmHeadWriter.load();
    CalibrationImage calibration;
    BuildCalibrationImage(calibration);
    // Success means the full word count came back; a short write ends the sequence before the
    // commit.
    if (writer.writeCalibration(0, kCalibrationWords, calibration.data()) != kCalibrationWords) {
        return kWriteFailed;
    }
    IdentificationImage identification;
    BuildIdentificationImage(identification);
    if (writer.writeIdentification(0, kIdentificationWords, identification.data()) != kIdentificationWords) {
        return kWriteFailed;
    }
    uint16_t visibleLight = HeadWord(static_cast<int32_t>(GetVlsDaValue()));
    if (writer.writeVisibleLight(0, 1, &visibleLight) != 1) {
        return kWriteFailed;
    }
    // Reached only after all three writes were complete; here 0 means success, unlike the counts
    // above.
    return writer.commit() == 0 ? kWriteDone : kWriteFailed;
}
