// COtdrUnitSpec's move of the OTDR calibration block between the unit EEPROM
// (16-bit words 0 to 442) and memory. Per-wavelength values sit in the EEPROM
// at the wavelength's position p in the unit's list and in the block at its
// wavelength code; APD values at their APD index k.

#include "measure/OtdrCalibrationBlock.h"
#include "measure/OtdrUnitCapabilities.h"
#include "platform/drivers/DriverAccessInstrument.h"

#include <algorithm>
#include <ctime>
#include <iterator>

namespace otdr::eeprom_words {
namespace {

constexpr int32_t kTimeHigh = 0;
constexpr int32_t kTimeLow = 1;
constexpr int32_t kModuleType = 2;
// The texts start at words 3, 11, 19 and 27, and the last ends at 34, just before the versions.
constexpr int32_t kPartTexts = 3;       // names 0 and 1, serial numbers 0 and 1, eight words each
constexpr int32_t kPartTextWords = 8;
constexpr int32_t kVersions = 35;
constexpr int32_t kLaserCw = 38;
constexpr int32_t kLaserTempCwA = 44;
constexpr int32_t kOlsRange = 51;
constexpr int32_t kLaserDelay = 57;
constexpr int32_t kLaserTempCwB = 61;
// Read and dropped by a load, written as 0 by a save; it has no field in the block.
constexpr int32_t kIgnoredWord = 67;
constexpr int32_t kOffsetData2 = 70;
// The list positions p must stay below 6: the table fills words 72 to 77, and p = 6 would land on
// the first APD word. Other per-wavelength tables are packed just as closely.
constexpr int32_t kReferenceDistance = 72;
constexpr int32_t kApdM1 = 78;          // M1 to M10 two words apart, then high
constexpr int32_t kApdHigh = 98;
constexpr int32_t kApdLow = 100;
constexpr int32_t kLaserTempHigh = 138;
constexpr int32_t kLaserTempLow = 144;
constexpr int32_t kPlug = 150;
constexpr int32_t kApdExtra = 159;
constexpr int32_t kDdf[4] = {161, 167, 173, 179};
constexpr int32_t kReference1 = 185;
constexpr int32_t kPowerMonitorDac = 205;
constexpr int32_t kPowerMonitorCoefficient = 212;
constexpr int32_t kPowerMeterStep = 219;
constexpr int32_t kPowerMeterLambda = 226;
constexpr int32_t kPowerMeterAbsValue = 233;
constexpr int32_t kPowerMeterApdDa = 234;
constexpr int32_t kLaserBias = 272;     // bias, bias 2, offset limits top, second, third
// The base word 289 itself belongs to pulse drive 15. As i starts at 1, gate bias 1 begins at 295
// and gate bias 16 ends at 390, right before the model text.
constexpr int32_t kGateBias = 289;      // gate bias i (1 to 16) at 289 + 6 i
constexpr int32_t kModelText = 391;
constexpr int32_t kSerialText = 399;
constexpr int32_t kConnectorText = 407;
constexpr int32_t kOptionPc = 409;
constexpr int32_t kOptionSls = 410;
constexpr int32_t kPowerMeterAbsValue2 = 411;
constexpr int32_t kTable180 = 412;
constexpr int32_t kTable179 = 418;
constexpr int32_t kNoiseState = 424;
// With six positions the margin table ends at word 442, the last word used.
constexpr int32_t kNoise[3] = {425, 431, 437}; // slope, upper, margin

// Pulse drives 1 to 15.
constexpr int32_t kPulseDrive[15] = {102, 108, 114, 236, 242, 248, 120, 126, 132, 254, 260, 266, 277, 283, 289};

constexpr int32_t kApdWords = 13; // M1 to M10, high, extra, low
constexpr int32_t kDelayLimit = 128;
constexpr int32_t kTextWordsModel = 5;
constexpr int32_t kTextWordsConnector = 2;
// These two values have no EEPROM word; each load that gets past the unit type puts them in the
// block.
constexpr int32_t kLoadedOffsetSwitch = 1;
constexpr int32_t kLoadedOffsetData1 = 2048;

// The word of APD table t (0 to 12) at APD index k.
constexpr int32_t ApdWord(int32_t table, int32_t k)
{
    // Extra and low do not follow high in table order, so they need their own bases. Table 3 at k
    // = 1 is word 78 + 6 + 1 = 85, table 11 at k = 1 is word 160.
    return table < 10 ? kApdM1 + 2 * table + k : table == 10 ? kApdHigh + k : table == 11 ? kApdExtra + k
                                                                                         : kApdLow + k;
}

uint16_t Unsigned(int32_t address) { return static_cast<uint16_t>(EepromReadWord(address)); }
// The cast through int16_t restores the sign: word 0xFF38 becomes -200, where Unsigned gives
// 65336.
int32_t Signed(int32_t address) { return static_cast<int16_t>(Unsigned(address)); }

// Two characters a word, the first in the low byte as the block holds it.
void ReadText(char* text, int32_t firstWord, int32_t words)
{
    // Word 0x4241 yields 'A' and then 'B'. No terminator is added, so the caller must place one;
    // text needs room for 2 * words characters.
    for (int32_t i = 0; i < words; ++i) {
        const uint16_t word = Unsigned(firstWord + i);
        text[2 * i] = static_cast<char>(word & 0xFF);
        text[2 * i + 1] = static_cast<char>(word >> 8);
    }
}

uint16_t TextWord(const char* text, int32_t index)
{
    // The casts to uint8_t keep a character above 0x7F from being sign-extended, which would set
    // all bits of the high byte. 'A' and 'B' give 0x4241, the reverse of ReadText.
    return static_cast<uint16_t>(static_cast<uint8_t>(text[2 * index]) |
                                 static_cast<uint8_t>(text[2 * index + 1]) << 8);
}

template <typename T, size_t N>
void Clear(T (&values)[N])
{
    // The array size is deduced from the reference, so one template serves the tables of 4 and of
    // 10 entries.
    std::fill(std::begin(values), std::end(values), T{});
}

// Writes words until the first refused one; every later write is skipped.
class EepromWordWriter {
public:
    void Put(int32_t address, int32_t value)
    {
        if (ok_) {
            // The mask stores a negative value as its low 16 bits, -200 as 0xFF38, which Signed
            // turns back on a load. Only a result of 1 counts as written.
            ok_ = EepromWriteWord(address, value & 0xFFFF) == 1;
        }
    }
    void PutText(int32_t firstWord, const char* text, int32_t words)
    {
        for (int32_t i = 0; i < words; ++i) {
            Put(firstWord + i, TextWord(text, i));
        }
    }
    bool Ok() const { return ok_; }

private:
    // Once false it stays false, so a single Ok() after a run of Put calls answers for all of
    // them.
    bool ok_ = true;
};

bool LoadBlock(COtdrUnitSpec& unit, OtdrCalibrationBlock& b)
{
    // The checksum and the unit type are tested before the block is touched, so a failure in
    // either leaves the caller's block unchanged.
    if (EepromVerifyChecksum() != 1) {
        return false;
    }
    const uint16_t type = Unsigned(kModuleType);
    if (!unit.SetUnitType(type)) {
        return false;
    }
    b.moduleType = type;
    // High word first: 0x6553 and 0xF100 make 0x6553F100, or 1700000000 seconds. Widening to 64
    // bits before the shift keeps times from 2^31 on positive.
    b.calibrationTime = int64_t{Unsigned(kTimeHigh)} << 16 | Unsigned(kTimeLow);

    // Identity texts, each terminated in its last byte whatever the EEPROM holds.
    char (*partTexts[4])[16] = {&b.partNames[0], &b.partNames[1], &b.partSerialNumbers[0], &b.partSerialNumbers[1]};
    for (int32_t t = 0; t < 4; ++t) {
        ReadText(*partTexts[t], kPartTexts + t * kPartTextWords, kPartTextWords);
        (*partTexts[t])[sizeof *partTexts[t] - 1] = '\0';
    }
    b.partVersions[0] = Unsigned(kVersions);
    b.partVersions[1] = Unsigned(kVersions + 1);
    b.hardwareVersion = Unsigned(kVersions + 2);
    b.offsetSwitch = kLoadedOffsetSwitch;
    b.offsetData1 = kLoadedOffsetData1;
    b.offsetData2 = Unsigned(kOffsetData2);
    b.offsetData3 = Unsigned(kOffsetData2 + 1);

    WavelengthCodeList wavelengths;
    // A failure here returns false with the identity and offset fields already overwritten, so the
    // block is usable only after true.
    if (!unit.GetSelectableWavelengths(&wavelengths)) {
        return false;
    }
    // Clearing first makes codes outside the unit's list read 0 instead of keeping values from an
    // earlier load.
    Clear(b.referenceDistance);
    for (int32_t p = 0; p < wavelengths.count; ++p) {
        // Position becomes code: if the second listed wavelength has code 4, word 73 goes to entry
        // 4.
        b.referenceDistance[wavelengths.codes[p]] = Unsigned(kReferenceDistance + p);
    }
    for (int32_t k = 0; k < 2; ++k) {
        for (int32_t t = 0; t < kApdWords; ++t) {
            b.apdTables[t][k] = Unsigned(ApdWord(t, k));
        }
        b.opmApdDa[k] = Unsigned(kPowerMeterApdDa + k);
    }

    for (auto& drive : b.laserPulse) {
        Clear(drive);
    }
    // reference2 and reference3 are only cleared, as no EEPROM word feeds them.
    for (auto* table : {&b.function179, &b.function180, &b.laserTempHigh, &b.laserTempLow, &b.plug, &b.reference1,
                        &b.reference2, &b.reference3, &b.ddf2, &b.ddf5, &b.ddf10, &b.ddf20}) {
        Clear(*table);
    }
    Clear(b.olsRange);
    for (auto& bias : b.gateBias) {
        Clear(bias);
    }
    int32_t(*const ddf[4])[10] = {&b.ddf2, &b.ddf5, &b.ddf10, &b.ddf20};
    for (int32_t p = 0; p < wavelengths.count; ++p) {
        const uint16_t code = wavelengths.codes[p];
        for (int32_t d = 0; d < 15; ++d) {
            b.laserPulse[d][code] = Unsigned(kPulseDrive[d] + p);
        }
        b.laserTempHigh[code] = Signed(kLaserTempHigh + p);
        b.laserTempLow[code] = Signed(kLaserTempLow + p);
        b.plug[code] = Unsigned(kPlug + p);
        for (int32_t d = 0; d < 4; ++d) {
            (*ddf[d])[code] = Unsigned(kDdf[d] + p);
        }
        b.reference1[code] = Signed(kReference1 + p);
        for (int32_t g = 0; g < 16; ++g) {
            // g counts from 0 but the word layout from 1: g = 0 at p = 2 reads word 289 + 6 + 2 =
            // 297.
            b.gateBias[g][code] = Signed(kGateBias + 6 * (g + 1) + p);
        }
    }

    // laserChop is only cleared; the other three are filled by the loop below.
    for (auto* table : {&b.laserChop, &b.laserCw, &b.laserTempCwA, &b.laserTempCwB}) {
        Clear(*table);
    }
    Clear(b.laserDelay);
    for (int32_t p = 0; p < wavelengths.count; ++p) {
        const uint16_t code = wavelengths.codes[p];
        b.laserCw[code] = Unsigned(kLaserCw + p);
        b.laserTempCwA[code] = Signed(kLaserTempCwA + p);
        b.laserTempCwB[code] = Signed(kLaserTempCwB + p);
        b.olsRange[code] = Unsigned(kOlsRange + p);
    }
    for (int32_t i = 0; i < 4; ++i) {
        const uint16_t delay = Unsigned(kLaserDelay + i);
        // A word of 128 or more is dropped, leaving the 0 that Clear put there.
        if (delay < kDelayLimit) {
            b.laserDelay[i] = delay;
        }
    }

    Unsigned(kIgnoredWord);
    for (int32_t i = 0; i < 7; ++i) {
        b.opmZeroDa[i] = Unsigned(kPowerMonitorDac + i);
        b.opmZeroAd[i] = Unsigned(kPowerMonitorCoefficient + i);
        // The step is signed, while the two zero values above are taken as unsigned.
        b.opmStep[i] = Signed(kPowerMeterStep + i);
    }
    b.opmAbsValue0 = Signed(kPowerMeterAbsValue);

    // Wavelength offsets are signed like the other power-meter corrections,
    // so a negative offset survives a save and a load.
    Clear(b.opmLambda);
    WavelengthCodeList monitorCodes;
    // Without a monitor list the load goes on with all offsets 0, unlike a missing wavelength
    // list, which ends it.
    if (unit.GetPowerMonitorWavelengths(&monitorCodes)) {
        for (int32_t q = 0; q < monitorCodes.count; ++q) {
            const uint16_t code = monitorCodes.codes[q];
            // A code beyond the ten entries is skipped, yet its position still counts, so the
            // codes after it keep their own words.
            if (code < std::size(b.opmLambda)) {
                b.opmLambda[code] = Signed(kPowerMeterLambda + q);
            }
        }
    }

    b.laserBias = Signed(kLaserBias);
    b.laserBias2 = Signed(kLaserBias + 1);
    b.offsetLimitTop = Signed(kLaserBias + 2);
    b.offsetLimitSecond = Signed(kLaserBias + 3);
    b.offsetLimitThird = Signed(kLaserBias + 4);

    ReadText(b.modelName, kModelText, kTextWordsModel);
    // Five words fill indices 0 to 9, so the terminator goes to index 10.
    b.modelName[2 * kTextWordsModel] = '\0';
    ReadText(b.serialNumber, kSerialText, kTextWordsModel);
    b.serialNumber[2 * kTextWordsModel] = '\0';
    ReadText(b.connector, kConnectorText, kTextWordsConnector);
    b.connector[2 * kTextWordsConnector] = '\0';

    b.optionPc = Unsigned(kOptionPc);
    b.optionSls = Unsigned(kOptionSls);
    b.opmAbsValue1 = Signed(kPowerMeterAbsValue2);
    for (int32_t p = 0; p < wavelengths.count; ++p) {
        const uint16_t code = wavelengths.codes[p];
        b.function180[code] = Unsigned(kTable180 + p);
        b.function179[code] = Unsigned(kTable179 + p);
    }
    b.noiseState = Unsigned(kNoiseState);
    for (int32_t p = 0; p < wavelengths.count; ++p) {
        const uint16_t code = wavelengths.codes[p];
        b.noiseSlope[code] = Signed(kNoise[0] + p);
        b.noiseUpper[code] = Signed(kNoise[1] + p);
        b.noiseMargin[code] = Signed(kNoise[2] + p);
    }
    return true;
}

bool SaveBlock(const COtdrUnitSpec& unit, const OtdrCalibrationBlock& b)
{
    EepromWordWriter out;
    // The save stamps the present time, not b.calibrationTime, and leaves the const block as it
    // is. 32 unsigned bits last until 2106.
    const auto now = static_cast<uint32_t>(std::time(nullptr));
    out.Put(kTimeHigh, static_cast<int32_t>(now >> 16));
    out.Put(kTimeLow, static_cast<int32_t>(now & 0xFFFF));
    out.Put(kModuleType, b.moduleType);
    const char* partTexts[4] = {b.partNames[0], b.partNames[1], b.partSerialNumbers[0], b.partSerialNumbers[1]};
    for (int32_t i = 0; i < kPartTextWords; ++i) {
        // The four texts are written interleaved, word i of each in turn; the addresses match the
        // load's, only the order differs.
        for (int32_t t = 0; t < 4; ++t) {
            out.Put(kPartTexts + t * kPartTextWords + i, TextWord(partTexts[t], i));
        }
    }
    out.Put(kVersions, b.partVersions[0]);
    out.Put(kVersions + 1, b.partVersions[1]);
    out.Put(kVersions + 2, b.hardwareVersion);
    out.Put(kOffsetData2, b.offsetData2);
    out.Put(kOffsetData2 + 1, b.offsetData3);

    WavelengthCodeList wavelengths;
    // Stops here after a refused write or without a wavelength list. Words already written stay
    // changed, but no new checksum is stored.
    if (!out.Ok() || !unit.GetSelectableWavelengths(&wavelengths)) {
        return false;
    }
    for (int32_t p = 0; p < wavelengths.count; ++p) {
        // The reverse of the load: the entry at the wavelength's code goes back to its list
        // position p.
        out.Put(kReferenceDistance + p, b.referenceDistance[wavelengths.codes[p]]);
    }
    for (int32_t k = 0; k < 2; ++k) {
        // M10 down to M1, then high, extra and low. The order does not affect the addresses, only
        // which words are already stored if a write is refused.
        for (int32_t t = 9; t >= 0; --t) {
            out.Put(ApdWord(t, k), b.apdTables[t][k]);
        }
        for (int32_t t = 10; t < kApdWords; ++t) {
            out.Put(ApdWord(t, k), b.apdTables[t][k]);
        }
        out.Put(kPowerMeterApdDa + k, b.opmApdDa[k]);
    }
    const int32_t(*const ddf[4])[10] = {&b.ddf2, &b.ddf5, &b.ddf10, &b.ddf20};
    for (int32_t p = 0; p < wavelengths.count; ++p) {
        const uint16_t code = wavelengths.codes[p];
        for (int32_t d = 0; d < 12; ++d) {
            out.Put(kPulseDrive[d] + p, b.laserPulse[d][code]);
        }
        out.Put(kLaserTempHigh + p, b.laserTempHigh[code]);
        out.Put(kLaserTempLow + p, b.laserTempLow[code]);
        out.Put(kPlug + p, b.plug[code]);
        for (int32_t d = 0; d < 4; ++d) {
            out.Put(kDdf[d] + p, (*ddf[d])[code]);
        }
        out.Put(kReference1 + p, b.reference1[code]);
        // Pulse drives 13 to 15 follow only after the ddf and reference1 words; drives 1 to 12
        // were written above.
        for (int32_t d = 12; d < 15; ++d) {
            out.Put(kPulseDrive[d] + p, b.laserPulse[d][code]);
        }
        for (int32_t g = 0; g < 16; ++g) {
            out.Put(kGateBias + 6 * (g + 1) + p, b.gateBias[g][code]);
        }
    }
    for (int32_t p = 0; p < wavelengths.count; ++p) {
        const uint16_t code = wavelengths.codes[p];
        out.Put(kLaserCw + p, b.laserCw[code]);
        out.Put(kLaserTempCwA + p, b.laserTempCwA[code]);
        out.Put(kLaserTempCwB + p, b.laserTempCwB[code]);
        out.Put(kOlsRange + p, b.olsRange[code]);
    }
    for (int32_t i = 0; i < 4; ++i) {
        out.Put(kLaserDelay + i, b.laserDelay[i]);
    }
    out.Put(kIgnoredWord, 0);
    for (int32_t i = 0; i < 7; ++i) {
        out.Put(kPowerMonitorDac + i, b.opmZeroDa[i]);
        out.Put(kPowerMonitorCoefficient + i, b.opmZeroAd[i]);
        out.Put(kPowerMeterStep + i, b.opmStep[i]);
    }
    out.Put(kPowerMeterAbsValue, b.opmAbsValue0);

    WavelengthCodeList monitorCodes;
    // Without a monitor list the offset words keep their old content and the save continues.
    if (unit.GetPowerMonitorWavelengths(&monitorCodes)) {
        for (int32_t q = 0; q < monitorCodes.count; ++q) {
            const uint16_t code = monitorCodes.codes[q];
            // A code beyond the table stores 0 in its word, which avoids reading past opmLambda;
            // the load ignores that word.
            out.Put(kPowerMeterLambda + q, code < std::size(b.opmLambda) ? b.opmLambda[code] : 0);
        }
    }

    // The array order is the word order: 272 to 276, ending just before pulse drive 13 at 277.
    const int32_t biasAndLimits[5] = {b.laserBias, b.laserBias2, b.offsetLimitTop, b.offsetLimitSecond,
                                      b.offsetLimitThird};
    for (int32_t i = 0; i < 5; ++i) {
        out.Put(kLaserBias + i, biasAndLimits[i]);
    }
    // Only the ten characters are stored. The terminator is not, which is why the load adds it
    // again.
    out.PutText(kModelText, b.modelName, kTextWordsModel);
    out.PutText(kSerialText, b.serialNumber, kTextWordsModel);
    out.PutText(kConnectorText, b.connector, kTextWordsConnector);
    out.Put(kOptionPc, b.optionPc);
    out.Put(kOptionSls, b.optionSls);
    out.Put(kPowerMeterAbsValue2, b.opmAbsValue1);
    for (int32_t p = 0; p < wavelengths.count; ++p) {
        // These two tables have no separate clearing in a save: only listed wavelengths are
        // written, and words of unused positions keep their content.
        out.Put(kTable180 + p, b.function180[wavelengths.codes[p]]);
        out.Put(kTable179 + p, b.function179[wavelengths.codes[p]]);
    }
    out.Put(kNoiseState, b.noiseState);
    for (int32_t p = 0; p < wavelengths.count; ++p) {
        const uint16_t code = wavelengths.codes[p];
        out.Put(kNoise[0] + p, b.noiseSlope[code]);
        out.Put(kNoise[1] + p, b.noiseUpper[code]);
        out.Put(kNoise[2] + p, b.noiseMargin[code]);
    }
    // The checksum is stored only if every write was accepted. After a refused one the old
    // checksum stays, so the next load's check can notice a half-written EEPROM.
    return out.Ok() && EepromStoreChecksum() == 1;
}

} // namespace
} // namespace otdr::eeprom_words

bool COtdrUnitSpec::LoadCalibrationFromEeprom(OtdrCalibrationBlock* block)
{
    // A null block gives false before any EEPROM access. A load may also change this object, since
    // it sets the unit type.
    return block != nullptr && otdr::eeprom_words::LoadBlock(*this, *block);
}

bool COtdrUnitSpec::SaveCalibrationToEeprom(const OtdrCalibrationBlock* block) const
{
    // Const, unlike the load: the unit's type and lists are only read, and the type word comes
    // from the block.
    return block != nullptr && otdr::eeprom_words::SaveBlock(*this, *block);
}
