/*
 * Fixes the byte layout of one calibration record that is copied raw. Each alignment gap is a
 * named reserved field, so the compiler adds no padding of its own. COtdrUnitSpec fills the record
 * from the EEPROM, spreading values stored by list position over entries indexed by code, and
 * gathers them again on save. An int32 entry travels as one 16-bit word, so a value must fit 16
 * bits to survive the trip. Some fields have no EEPROM word; a load sets them to a constant,
 * zeroes them or leaves them alone.
 */
#pragma once
// The calibration block of the installed OTDR unit: the CalibrateOTDR area's
// data block and the in-memory image of the unit's calibration EEPROM. The
// measurement objects and the settings area share it, so it lives here.

#include <cstddef>
#include <cstdint>

// 2504 bytes, little-endian, persisted raw by the settings backup; it mirrors
// the unit EEPROM. Tables are indexed by wavelength code (10 entries), APD
// selector (2), light-source wavelength code (10), modulation (4),
// power-monitor code (10) or power-monitor index (7).
struct OtdrCalibrationBlock {
    // Seconds since 1970. A load joins two EEPROM words into it; a save stores the current clock
    // instead of this value.
    int64_t calibrationTime; // 0
    uint16_t moduleType; // 8
    // Eight EEPROM words per text. A load zeroes the last byte, which leaves at most 15
    // characters.
    char partNames[2][16]; // 10
    char partSerialNumbers[2][16]; // 42
    // Fills bytes 74 and 75 so that partVersions starts on a multiple of four.
    uint8_t reserved74[2]; // 74
    int32_t partVersions[2]; // 76
    int32_t hardwareVersion; // 84
    // Has no EEPROM word: a load sets it to 1 and a save skips it. offsetData1 is treated alike,
    // with 2048.
    uint16_t offsetSwitch; // 88
    uint8_t reserved90[2]; // 90
    int32_t offsetData1; // 92
    int32_t offsetData2; // 96
    int32_t offsetData3; // 100
    // Indexed by wavelength code, not list position; a load zeroes the entries whose code is not
    // in the unit's list.
    int32_t referenceDistance[10]; // 104
    // The row is the table and the column the APD: [10][1], high for APD 1, lies at 144 + (10 * 2
    // + 1) * 4 = 228.
    int32_t apdTables[13][2]; // 144: M1 to M10, high, extra, low; by APD index
    // Row d holds pulse drive d + 1 for the ten wavelength codes.
    int32_t laserPulse[15][10]; // 248
    // Temperatures are loaded as signed words, so 0xFFFF becomes -1.
    int32_t laserTempHigh[10]; // 848
    int32_t laserTempLow[10]; // 888
    int32_t plug[10]; // 928
    int32_t reference1[10]; // 968
    // Neither this table nor reference3 has an EEPROM word; a load zeroes both and a save skips
    // them.
    int32_t reference2[10]; // 1008
    int32_t reference3[10]; // 1048
    int32_t laserCw[10]; // 1088
    int32_t laserTempCwA[10]; // 1128
    int32_t laserTempCwB[10]; // 1168
    // Zeroed by a load and not written by a save.
    int32_t laserChop[10]; // 1208
    // A load accepts only delays below 128; a larger word leaves the entry 0.
    int32_t laserDelay[4]; // 1248
    int32_t opmAbsValue0; // 1264
    int32_t opmZeroDa[7]; // 1268
    int32_t opmZeroAd[7]; // 1296
    int32_t opmStep[7]; // 1324
    // Indexed by power-monitor code, whereas the seven-entry tables above go by monitor index.
    // Loaded as signed words.
    int32_t opmLambda[10]; // 1352
    int32_t opmApdDa[2]; // 1392
    // The EEPROM load and save touch neither this field nor function151.
    int32_t function150[2]; // 1400
    int32_t function151[2]; // 1408
    int32_t ddf2[10]; // 1416
    int32_t ddf5[10]; // 1456
    int32_t ddf10[10]; // 1496
    int32_t ddf20[10]; // 1536
    // Ten 16-bit entries take 20 bytes, so laserBias follows at 1596 without a gap.
    uint16_t olsRange[10]; // 1576
    int32_t laserBias; // 1596
    int32_t laserBias2; // 1600
    int32_t offsetLimitTop; // 1604
    int32_t offsetLimitSecond; // 1608
    int32_t offsetLimitThird; // 1612
    // Left as it was by the EEPROM load and save.
    int32_t divisionIndex; // 1616
    // Row g holds gate bias g + 1, loaded as signed words.
    int32_t gateBias[16][10]; // 1620
    // The EEPROM holds ten characters; a load puts the terminator at index 10. serialNumber works
    // the same way.
    char modelName[12]; // 2260
    char serialNumber[12]; // 2272
    // Four characters and the terminator; reserved2289 evens out the odd size for the 16-bit
    // fields after it.
    char connector[5]; // 2284
    uint8_t reserved2289; // 2289
    uint16_t optionPc; // 2290
    uint16_t optionSls; // 2292
    uint8_t reserved2294[2]; // 2294
    int32_t opmAbsValue1; // 2296
    int32_t function180[10]; // 2300
    int32_t function179[10]; // 2340
    // The EEPROM load does not set this byte, so it keeps its earlier value across a load.
    uint8_t calibrationValid; // 2380
    uint8_t reserved2381; // 2381
    uint16_t noiseState; // 2382
    int32_t noiseSlope[10]; // 2384
    int32_t noiseUpper[10]; // 2424
    int32_t noiseMargin[10]; // 2464
};

// These checks stop the build when a member is moved, resized or inserted, since existing raw
// backups would then be read at the wrong offsets.
static_assert(sizeof(OtdrCalibrationBlock) == 2504);
static_assert(offsetof(OtdrCalibrationBlock, calibrationTime) == 0);
static_assert(offsetof(OtdrCalibrationBlock, moduleType) == 8);
static_assert(offsetof(OtdrCalibrationBlock, partNames) == 10);
static_assert(offsetof(OtdrCalibrationBlock, partSerialNumbers) == 42);
static_assert(offsetof(OtdrCalibrationBlock, reserved74) == 74);
static_assert(offsetof(OtdrCalibrationBlock, partVersions) == 76);
static_assert(offsetof(OtdrCalibrationBlock, hardwareVersion) == 84);
static_assert(offsetof(OtdrCalibrationBlock, offsetSwitch) == 88);
static_assert(offsetof(OtdrCalibrationBlock, reserved90) == 90);
static_assert(offsetof(OtdrCalibrationBlock, offsetData1) == 92);
static_assert(offsetof(OtdrCalibrationBlock, offsetData2) == 96);
static_assert(offsetof(OtdrCalibrationBlock, offsetData3) == 100);
static_assert(offsetof(OtdrCalibrationBlock, referenceDistance) == 104);
static_assert(offsetof(OtdrCalibrationBlock, apdTables) == 144);
static_assert(offsetof(OtdrCalibrationBlock, laserPulse) == 248);
static_assert(offsetof(OtdrCalibrationBlock, laserTempHigh) == 848);
static_assert(offsetof(OtdrCalibrationBlock, laserTempLow) == 888);
static_assert(offsetof(OtdrCalibrationBlock, plug) == 928);
static_assert(offsetof(OtdrCalibrationBlock, reference1) == 968);
static_assert(offsetof(OtdrCalibrationBlock, reference2) == 1008);
static_assert(offsetof(OtdrCalibrationBlock, reference3) == 1048);
static_assert(offsetof(OtdrCalibrationBlock, laserCw) == 1088);
static_assert(offsetof(OtdrCalibrationBlock, laserTempCwA) == 1128);
static_assert(offsetof(OtdrCalibrationBlock, laserTempCwB) == 1168);
static_assert(offsetof(OtdrCalibrationBlock, laserChop) == 1208);
static_assert(offsetof(OtdrCalibrationBlock, laserDelay) == 1248);
static_assert(offsetof(OtdrCalibrationBlock, opmAbsValue0) == 1264);
static_assert(offsetof(OtdrCalibrationBlock, opmZeroDa) == 1268);
static_assert(offsetof(OtdrCalibrationBlock, opmZeroAd) == 1296);
static_assert(offsetof(OtdrCalibrationBlock, opmStep) == 1324);
static_assert(offsetof(OtdrCalibrationBlock, opmLambda) == 1352);
static_assert(offsetof(OtdrCalibrationBlock, opmApdDa) == 1392);
static_assert(offsetof(OtdrCalibrationBlock, function150) == 1400);
static_assert(offsetof(OtdrCalibrationBlock, function151) == 1408);
static_assert(offsetof(OtdrCalibrationBlock, ddf2) == 1416);
static_assert(offsetof(OtdrCalibrationBlock, ddf5) == 1456);
static_assert(offsetof(OtdrCalibrationBlock, ddf10) == 1496);
static_assert(offsetof(OtdrCalibrationBlock, ddf20) == 1536);
static_assert(offsetof(OtdrCalibrationBlock, olsRange) == 1576);
static_assert(offsetof(OtdrCalibrationBlock, laserBias) == 1596);
static_assert(offsetof(OtdrCalibrationBlock, laserBias2) == 1600);
static_assert(offsetof(OtdrCalibrationBlock, offsetLimitTop) == 1604);
static_assert(offsetof(OtdrCalibrationBlock, offsetLimitSecond) == 1608);
static_assert(offsetof(OtdrCalibrationBlock, offsetLimitThird) == 1612);
static_assert(offsetof(OtdrCalibrationBlock, divisionIndex) == 1616);
static_assert(offsetof(OtdrCalibrationBlock, gateBias) == 1620);
static_assert(offsetof(OtdrCalibrationBlock, modelName) == 2260);
static_assert(offsetof(OtdrCalibrationBlock, serialNumber) == 2272);
static_assert(offsetof(OtdrCalibrationBlock, connector) == 2284);
static_assert(offsetof(OtdrCalibrationBlock, reserved2289) == 2289);
static_assert(offsetof(OtdrCalibrationBlock, optionPc) == 2290);
static_assert(offsetof(OtdrCalibrationBlock, optionSls) == 2292);
static_assert(offsetof(OtdrCalibrationBlock, reserved2294) == 2294);
static_assert(offsetof(OtdrCalibrationBlock, opmAbsValue1) == 2296);
static_assert(offsetof(OtdrCalibrationBlock, function180) == 2300);
static_assert(offsetof(OtdrCalibrationBlock, function179) == 2340);
static_assert(offsetof(OtdrCalibrationBlock, calibrationValid) == 2380);
static_assert(offsetof(OtdrCalibrationBlock, reserved2381) == 2381);
static_assert(offsetof(OtdrCalibrationBlock, noiseState) == 2382);
static_assert(offsetof(OtdrCalibrationBlock, noiseSlope) == 2384);
static_assert(offsetof(OtdrCalibrationBlock, noiseUpper) == 2424);
static_assert(offsetof(OtdrCalibrationBlock, noiseMargin) == 2464);
