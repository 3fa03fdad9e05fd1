/*
 * Builds the loss test's messages as byte words: a four-letter tag followed by fields with the
 * high byte first. Each Make function feeds a temporary writer field by field and returns a copy
 * of the finished word. The order of the calls is the layout of the word, so reordering them
 * changes the format.
 */
#include "grams/acq/LossTestWord.h"

#include "measure/LossTestResultRecord.h"


namespace {

// Appends to a word without passing its capacity.
class LossTestWordWriter {
public:
    // The tag must hold at least four characters; its terminating zero is not written.
    explicit LossTestWordWriter(const char* tag)
    {
        for (int32_t i = 0; i < 4; ++i) {
            Byte(static_cast<uint32_t>(static_cast<uint8_t>(tag[i])));
        }
    }
    // Keeps the low 8 bits. Bytes past the capacity are dropped silently, so an overlong word
    // comes out cut short rather than reported.
    LossTestWordWriter& Byte(uint32_t value)
    {
        if (word_.length < LossTestWord::kCapacity) {
            word_.bytes[word_.length++] = static_cast<uint8_t>(value & 0xFF);
        }
        return *this;
    }
    // Keeps the low 16 bits: 1550 becomes 06 0E.
    LossTestWordWriter& Big16(int32_t value)
    {
        const auto bits = static_cast<uint32_t>(value);
        return Byte(bits >> 8).Byte(bits);
    }
    // Negative values go out in two's complement, -5 as FF FF FB, so a signed value must lie
    // within -8388608 to 8388607.
    LossTestWordWriter& Big24(int32_t value)
    {
        const auto bits = static_cast<uint32_t>(value);
        return Byte(bits >> 16).Byte(bits >> 8).Byte(bits);
    }
    LossTestWordWriter& Big32(uint32_t bits) { return Byte(bits >> 24).Byte(bits >> 16).Byte(bits >> 8).Byte(bits); }
    LossTestWordWriter& Bytes(const uint8_t* bytes, int32_t count)
    {
        for (int32_t i = 0; i < count; ++i) {
            Byte(bytes[i]);
        }
        return *this;
    }
    LossTestWord Done() const { return word_; }

private:
    LossTestWord word_;
};

constexpr int32_t kLossTestUnsetWavelength = 0xFFFF;

} // namespace

LossTestWord MakePmesWord(int32_t nanometres, int32_t item, int32_t count)
{
    // Item and count share one byte, so both must stay below 16: item 2 of 3 gives 0x23.
    return LossTestWordWriter("PMES")
        .Big16(nanometres)
        .Byte((static_cast<uint32_t>(item) << 4) | static_cast<uint32_t>(count))
        .Done();
}

LossTestWord MakeCoreWord(int32_t fibre, int32_t core)
{
    return LossTestWordWriter("CORE").Big16(fibre).Byte(static_cast<uint32_t>(core)).Done();
}

LossTestWord MakeSkipWord(int32_t fibre, int32_t core, bool skipped)
{
    // Bit 0 carries the skip mark and the core sits above it: core 5 skipped gives 0x0B.
    return LossTestWordWriter("SKIP")
        .Big16(fibre)
        .Byte((static_cast<uint32_t>(core) << 1) | (skipped ? 1u : 0u))
        .Done();
}

LossTestWord MakeDsenWord(int32_t fibre, int32_t core, const LossTestResultRecord& record, int32_t slot)
{
    // The slot indexes the record's arrays unchecked, so the caller must pass a valid one. It
    // shares a byte with the measured mark, which must be 0 or 1: slot 2 measured gives 5.
    const auto s = static_cast<size_t>(slot);
    return LossTestWordWriter("DSEN")
        .Big16(fibre)
        .Byte(static_cast<uint32_t>(core))
        .Byte(record.skip)
        .Byte((static_cast<uint32_t>(slot) << 1) | record.measured[s])
        .Big16(record.wavelength[s])
        .Big24(record.power[s])
        .Byte(static_cast<uint32_t>(record.unit[s]))
        .Byte(static_cast<uint32_t>(record.modulation[s]))
        .Big24(record.reference[s])
        .Big24(record.offset[s])
        .Big32(static_cast<uint32_t>(record.time[s]))
        .Done();
}

LossTestWord MakeDendWord() { return LossTestWordWriter("DEND").Done(); }

LossTestWord MakeStopWord() { return LossTestWordWriter("STOP").Done(); }

// Carries only the first part of the name; MakePse2Word continues at the byte where this one ends.
LossTestWord MakePse1Word(const uint8_t (&name)[kLossTestNameBytes])
{
    return LossTestWordWriter("PSE1").Bytes(name, kLossTestPse1NameBytes).Done();
}

LossTestWord MakePse2Word(const uint8_t (&name)[kLossTestNameBytes], const LossTestProjectLayout& layout)
{
    LossTestWordWriter writer("PSE2");
    writer.Bytes(name + kLossTestPse1NameBytes, kLossTestNameBytes - kLossTestPse1NameBytes)
        .Big16(layout.startFibre)
        .Byte(static_cast<uint32_t>(layout.tapeType))
        .Big16(layout.fiberCount);
    for (int32_t nanometres : layout.wavelengths) {
        // A wavelength of -1 is an unused slot and goes out as FF FF, so the fields behind it keep
        // their positions.
        writer.Big16(nanometres == -1 ? kLossTestUnsetWavelength : nanometres);
    }
    return writer.Big24(layout.calibrationOffset).Done();
}
