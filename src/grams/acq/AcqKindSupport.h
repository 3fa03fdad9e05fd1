#pragma once
// What the acquisition-kind grams share: the acquisition context of their
// container, the temperature handed to the light source, and the calibration
// step (the OTDR calibration block as the container's CalibrateOTDR gram
// assembles it, handed to the context).

#include <cstdint>

class CAcqContext;
class CGram;
struct LightSourceSequenceBlock;
struct LossTestWord;
struct OtdrCalibrationBlock;

// Codes of the light-source engine and of a stop.
inline constexpr int32_t kAcqSequenceSent = 31;
inline constexpr int32_t kAcqStoppedCode = 5;

// The context in the container's kind-context slot; null without a container
// or an engine.
CAcqContext* AcqContextOf(const CGram* container);
// The internal temperature in tenths of a degree (FuncDrvReadTemperature / 1000).
int32_t ReadAcqTemperature();
// Fills the block from the container's CalibrateOTDR gram; false (block
// untouched) without one.
bool ReadAcqCalibrationBlock(const CGram* container, OtdrCalibrationBlock& block);
// Fills the block and hands it to the context (nothing without either).
void HandOverAcqCalibrationBlock(const CGram* container);
// 42 while the power-state code (the container's Misc function 24) is 0 or
// 1, the battery too low for a measurement; else 0 (also without a Misc gram).
int32_t CheckAcqBattery(const CGram* container);
inline constexpr int32_t kAcqBatteryLow = 42;
// Stops the measurement without force; 0 without a context.
int32_t StopAcqMeasurement(const CGram* container);

// Appends an item (the wavelength code it is sent on, its word) to the
// block; the block holds at most three.
void AddLightSourceItem(LightSourceSequenceBlock& block, uint16_t code, const LossTestWord& word);
// Takes the temperature into the block and hands the block to the light
// source; 0 without a context.
int32_t SendLightSourceSequence(const CGram* container, LightSourceSequenceBlock& block);
