#pragma once
// The CalibrateOTDR area (11): the calibration data of the installed OTDR
// unit (identity, laser drive and timing per wavelength, APD gains, receiver
// offsets and limits, power-monitor calibration, gate biases, noise
// parameters, options). The block mirrors the unit EEPROM; the acquisition
// side receives it as an image built by CopyCalibrationImage.
//
// Most values sit in tables. A table is addressed by its word number (its
// byte offset divided by its element width) and an element index; the
// operations without an index find it from the container's other areas each
// time they run (wavelength code, APD selector, light-source wavelength and
// modulation, power-monitor code and index). An index outside its table reads
// 0 and stores nothing.

#include "measure/OtdrCalibrationBlock.h"
#include "params/AreaGram.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/CalibrateOTDRFunction.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// Process-wide, 1 at start: the acquisition data filter applies its linear
// filters only while it is non-zero. Only function 16 writes it.
extern std::atomic<uint32_t> LinearFilterSwitch;

class CCalibrateOTDRBaseGram : public CAreaBlockGram<kAreaCalibrateOTDR, OtdrCalibrationBlock> {
public:
    static constexpr size_t kPartTextLimit = 15;
    static constexpr size_t kModelTextLimit = 10;
    static constexpr size_t kConnectorTextLimit = 4;

    // Fills the block with the calibration defaults.
    explicit CCalibrateOTDRBaseGram(CGram* owner);

    // The block keeps its contents.
    void SetDefaults() override {}
    int32_t Dispatch(GramFunctionRequest* request) override;

    // ---- Tables (and single values, index 0), by word number ----
    virtual int32_t GetCalibrationEntry(uint16_t word, uint16_t index);
    virtual int32_t SetCalibrationEntry(uint16_t word, int32_t value, uint16_t index);
    // True when the offset starts a table (or single value) that holds the index.
    static bool HasCalibrationEntry(uint16_t word, uint16_t index);
    // At the table's current index; they call the raw operations above.
    virtual int32_t GetCurrentCalibrationEntry(uint16_t word);
    virtual int32_t SetCurrentCalibrationEntry(uint16_t word, int32_t value);

    // ---- Identity ----
    virtual int64_t GetCalibrationTime();
    // Texts: a get copies the stored text into at most `size` bytes of the
    // buffer; a set keeps at most the field's limit of characters.
    virtual int32_t GetPartNameAt(char* buffer, size_t size, uint16_t index);
    virtual int32_t SetPartNameAt(const char* text, uint16_t index);
    virtual int32_t GetPartSerialNumberAt(char* buffer, size_t size, uint16_t index);
    virtual int32_t SetPartSerialNumberAt(const char* text, uint16_t index);
    virtual int32_t GetModelName(char* buffer, size_t size);
    virtual int32_t SetModelName(const char* text);
    virtual int32_t GetSerialNumber(char* buffer, size_t size);
    virtual int32_t SetSerialNumber(const char* text);
    virtual int32_t GetConnector(char* buffer, size_t size);
    virtual int32_t SetConnector(const char* text);
    virtual uint8_t IsCalibrationValid();
    virtual int32_t SetCalibrationValid(uint8_t value);

    // ---- Power-meter absolute value: selector 0 for power-monitor code 3 ----
    virtual int32_t GetOpmAbsValue();
    virtual int32_t SetOpmAbsValue(int32_t value);
    virtual int32_t GetOpmAbsValueAt(uint16_t selector);
    virtual int32_t SetOpmAbsValueAt(uint16_t selector, int32_t value);

    // ---- Power-monitor calibration, kept in the power-monitor data object ----
    virtual int32_t GetOpmZeroDaAt(uint16_t index);
    virtual int32_t GetOpmZeroDa();
    virtual int32_t SetOpmZeroDaAt(int32_t value, uint16_t index);
    virtual int32_t SetOpmZeroDa(int32_t value);
    virtual int32_t GetOpmZeroAdAt(uint16_t index);
    virtual int32_t GetOpmZeroAd();
    virtual int32_t SetOpmZeroAdAt(int32_t value, uint16_t index);
    virtual int32_t SetOpmZeroAd(int32_t value);

    // ---- Noise state: a set also re-applies the display colour ----
    virtual uint16_t GetNoiseState();
    virtual int32_t SetNoiseState(uint16_t value);

    // ---- LinearFilterSwitch ----
    virtual int32_t SetLinearFilter(uint16_t value);
    virtual uint16_t GetLinearFilter();

    // ---- Commands and values the kinds give their effect ----
    virtual int32_t WriteEeprom() { return 0; }
    virtual int32_t SetEepromStatus(uint16_t) { return 0; }
    virtual uint16_t GetEepromStatus() { return 0; }
    virtual int32_t RunFunction17() { return 0; }
    virtual int32_t InitializeCalibration() { return 0; }
    virtual int32_t RunFunction7(uint16_t) { return 0; }
    virtual int32_t StartOffsetCalibration() { return 0; }
    virtual int32_t StartAutoOffsetCalibration() { return 0; }
    virtual int32_t SetClockOut(uint16_t) { return 0; }
    virtual uint16_t GetMdocMode() { return 0; }
    virtual int32_t SetMdocMode(uint16_t) { return 0; }
    virtual int32_t GetMdocMeasureTime() { return mdocMeasureTime_; }
    virtual int32_t SetMdocMeasureTime(int32_t) { return 0; }
    virtual int32_t SetDivisionAttenuation(int32_t) { return 0; }
    virtual int32_t GetDivisionAttenuation() { return 0; }
    virtual int32_t SetDivisionAverage(int32_t) { return 0; }
    virtual int32_t GetDivisionAverage() { return 0; }
    virtual int32_t SetDivisionBottom(int32_t) { return 0; }
    virtual int32_t GetDivisionBottom() { return 0; }

    // Fills an image laid out like the block through the getters above, so
    // kinds' overrides apply. The division index, the calibration-valid byte,
    // the reserved bytes and the bytes after each text's terminator keep what
    // the image held.
    void CopyCalibrationImage(OtdrCalibrationBlock* image);

private:
    // The table's index at this moment; kNoIndex when the area that gives it
    // is missing.
    uint16_t CurrentIndex(uint8_t kind);
    int32_t ReadEntry(uint16_t word, uint16_t index) const;
    int32_t WriteEntry(uint16_t word, int32_t value, uint16_t index);

    int32_t mdocMeasureTime_ = 200;
};

// Registers the base gram for every kind of the CalibrateOTDR area (the ROM
// kind too: its block holds the same defaults).
void RegisterCalibrateOTDRBaseGram();
