/*
 * Holds a report preset and converts it to and from a flat binary record. CPresetArchive either
 * collects bytes or reads them from a given span, and Serialize picks Store or Load by that
 * direction. The record has no tags or lengths, so both must walk the fields in the same order and
 * sizes. Load ends with TerminateTexts, which makes the raw text fields usable as UTF-8 strings.
 */
#include "shell/Settings.h"

#include "platform/messages/CodePageConverter.h"
#include "platform/messages/MessageTextRegistry.h"
#include "platform/messages/TextBytes.h"
#include "platform/os/HostPath.h"

#include <algorithm>
#include <cstring>
#include <string>

CPresetArchive::CPresetArchive() : storing_(true) {}

CPresetArchive::CPresetArchive(std::span<const uint8_t> bytes) : storing_(false), source_(bytes) {}

// Writes the low byte first, whatever the machine's byte order: 0x01020304 becomes 04 03 02 01.
// The unsigned copy keeps the shifts plain for negative values.
void CPresetArchive::WriteInt32(int32_t value)
{
    const auto word = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        written_.push_back(static_cast<uint8_t>(word >> shift));
    }
}

void CPresetArchive::WriteBytes(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    written_.insert(written_.end(), bytes, bytes + size);
}

// Gives what is left when that is less than asked, and leaves the rest of data untouched. With 3
// bytes left, a request for 8 copies 3 and returns 3; at the end it returns 0.
size_t CPresetArchive::ReadBytes(void* data, size_t size)
{
    const size_t count = std::min(size, source_.size() - position_);
    if (count > 0) {
        std::memcpy(data, source_.data() + position_, count);
        position_ += count;
    }
    return count;
}

// Replaces just the bytes that were there: with one byte 05 left, a value of 1 becomes 5 and the
// result is false. With none left the value stays, so a field keeps what it held before.
bool CPresetArchive::ReadInt32(int32_t& value)
{
    uint8_t bytes[4];
    const size_t count = ReadBytes(bytes, sizeof bytes);
    auto word = static_cast<uint32_t>(value);
    for (size_t i = 0; i < count; ++i) {
        word = (word & ~(0xFFu << (8 * i))) | (static_cast<uint32_t>(bytes[i]) << (8 * i));
    }
    value = static_cast<int32_t>(word);
    return count == sizeof bytes;
}

// The file form, field by field, in file order (the ninth column flag comes
// before the section flags).
static_assert(341 + CSettings::kEventColumnCount + 1 + CSettings::kSectionCount ==
              CSettings::kSizeBeforeIntegrate);
// Stands for pdfFolder, the integrateReports byte and integratedFileName. A changed field size
// stops the build here instead of shifting the fields behind it in saved files.
static_assert(CSettings::kSizeBeforeIntegrate + CSettings::kPathTextSize + 1 + CSettings::kPathTextSize ==
              CSettings::kSizeBeforeLogo);
static_assert(CSettings::kSizeBeforeLogo + 1 + CSettings::kPathTextSize == CSettings::kRecordSize);

CSettings::CSettings()
{
    SetDefaults();
}

// Sets each field that Store writes. Text fields are cleared over their full length, because Store
// writes whole arrays and old bytes behind a short text would reach the file.
void CSettings::SetDefaults()
{
    format = 0;
    order = 1;
    idPosition = 1;
    sortOrder = 0;
    useFileData = 1;
    std::memset(label, 0, sizeof label);
    std::memset(companyName, 0, sizeof companyName);
    std::memset(name, 0, sizeof name);
    std::memset(fiberId, 0, sizeof fiberId);
    fiberType = 0;
    std::memset(cableId, 0, sizeof cableId);
    std::memset(cableCode, 0, sizeof cableCode);
    std::memset(reportingDate, 0, sizeof reportingDate);
    std::memset(originatingLocation, 0, sizeof originatingLocation);
    std::memset(terminatingLocation, 0, sizeof terminatingLocation);
    currentDataFlag = 0;
    static constexpr uint8_t kDefaultColumns[kEventColumnCount] = {1, 1, 1, 1, 0, 0, 0, 0};
    std::memcpy(eventColumns, kDefaultColumns, sizeof eventColumns);
    // Ordered by byte position in the record, which the preview looks up by section number through
    // SettingsSectionByte.
    static constexpr uint8_t kDefaultSections[kSectionCount] = {1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1};
    std::memcpy(sections, kDefaultSections, sizeof sections);
    sectionIorColumn = 0;
    std::memset(pdfFolder, 0, sizeof pdfFolder);
    CopyPathText(pdfFolder, sizeof pdfFolder, lumidoc::os::DocumentsFolder().c_str());
    integrateReports = 0;
    std::memset(integratedFileName, 0, sizeof integratedFileName);
    useMakerLogo = 1;
    std::memset(logoPath, 0, sizeof logoPath);
}

void CSettings::Serialize(CPresetArchive& archive)
{
    if (archive.IsStoring()) {
        Store(archive);
    } else {
        Load(archive);
    }
}

// A field added or moved here needs the same change in Load and in the size checks above.
void CSettings::Store(CPresetArchive& archive) const
{
    archive.WriteInt32(format);
    archive.WriteInt32(order);
    archive.WriteInt32(idPosition);
    archive.WriteInt32(sortOrder);
    archive.WriteBytes(&useFileData, 1);
    archive.WriteBytes(label, sizeof label);
    archive.WriteBytes(companyName, sizeof companyName);
    archive.WriteBytes(name, sizeof name);
    archive.WriteBytes(fiberId, sizeof fiberId);
    archive.WriteInt32(fiberType);
    archive.WriteBytes(cableId, sizeof cableId);
    archive.WriteBytes(cableCode, sizeof cableCode);
    archive.WriteBytes(reportingDate, sizeof reportingDate);
    archive.WriteBytes(originatingLocation, sizeof originatingLocation);
    archive.WriteBytes(terminatingLocation, sizeof terminatingLocation);
    archive.WriteInt32(currentDataFlag);
    archive.WriteBytes(eventColumns, sizeof eventColumns);
    archive.WriteBytes(&sectionIorColumn, 1);
    archive.WriteBytes(sections, sizeof sections);
    archive.WriteBytes(pdfFolder, sizeof pdfFolder);
    archive.WriteBytes(&integrateReports, 1);
    archive.WriteBytes(integratedFileName, sizeof integratedFileName);
    archive.WriteBytes(&useMakerLogo, 1);
    archive.WriteBytes(logoPath, sizeof logoPath);
}

// The results of the reads before the trailing pairs are not needed: a record that ends early
// leaves those fields as they were, which are the defaults in a newly made object.
void CSettings::Load(CPresetArchive& archive)
{
    archive.ReadInt32(format);
    archive.ReadInt32(order);
    archive.ReadInt32(idPosition);
    archive.ReadInt32(sortOrder);
    archive.ReadBytes(&useFileData, 1);
    archive.ReadBytes(label, sizeof label);
    archive.ReadBytes(companyName, sizeof companyName);
    archive.ReadBytes(name, sizeof name);
    archive.ReadBytes(fiberId, sizeof fiberId);
    archive.ReadInt32(fiberType);
    archive.ReadBytes(cableId, sizeof cableId);
    archive.ReadBytes(cableCode, sizeof cableCode);
    archive.ReadBytes(reportingDate, sizeof reportingDate);
    archive.ReadBytes(originatingLocation, sizeof originatingLocation);
    archive.ReadBytes(terminatingLocation, sizeof terminatingLocation);
    archive.ReadInt32(currentDataFlag);
    archive.ReadBytes(eventColumns, sizeof eventColumns);
    archive.ReadBytes(&sectionIorColumn, 1);
    archive.ReadBytes(sections, sizeof sections);
    archive.ReadBytes(pdfFolder, sizeof pdfFolder);
    // The two trailing pairs are optional: a file that ends before a pair's
    // flag gives that pair its default.
    if (archive.ReadBytes(&integrateReports, 1) == 1) {
        archive.ReadBytes(integratedFileName, sizeof integratedFileName);
    } else {
        integrateReports = 0;
        std::memset(integratedFileName, 0, sizeof integratedFileName);
    }
    if (archive.ReadBytes(&useMakerLogo, 1) == 1) {
        archive.ReadBytes(logoPath, sizeof logoPath);
    } else {
        useMakerLogo = 1;
        std::memset(logoPath, 0, sizeof logoPath);
    }
    TerminateTexts();
}

// Text read from a file may fill its field without a closing zero, so this has to run before the
// fields are used as C strings.
void CSettings::TerminateTexts()
{
    // Job texts of an earlier version's file are in the current language's
    // code page: they become UTF-8 here.
    for (char* field : {label, companyName, name, fiberId, cableId, cableCode, originatingLocation,
                        terminatingLocation}) {
        // JobTextUtf8 returns a separate string, which matters because CopyPathText clears the
        // field before it copies. Passing the field itself as the text would leave it empty.
        CopyJobText(field, kJobTextSize, JobTextUtf8(field, kJobTextSize).c_str());
    }
    CopyJobText(reportingDate, sizeof reportingDate, JobTextUtf8(reportingDate, sizeof reportingDate).c_str());
    for (char* field : {pdfFolder, integratedFileName, logoPath}) {
        // Path texts are cut but not converted. The cut has to stay below kPathTextSize for the
        // zero to land inside the field.
        const int32_t cut =
            lumidoc::messages::FindUtf8CutPosition(field, static_cast<int32_t>(kPathTextSize));
        field[cut] = '\0';
    }
}

void CSettings::CopyJobText(char* field, size_t fieldSize, const char* text)
{
    CopyPathText(field, fieldSize, text);
}

// strnlen stops at the field's end, so a field without a closing zero can be read. Text that is
// already UTF-8 comes back unchanged, which lets a loaded preset be stored and loaded again
// without a second conversion.
std::string CSettings::JobTextUtf8(const char* field, size_t fieldSize)
{
    const std::string text(field, strnlen(field, fieldSize));
    if (lumidoc::messages::IsUtf8Text(text)) {
        return text;
    }
    // A local character takes at most 3 bytes in UTF-8.
    std::string converted(text.size() * 3 + 1, '\0');
    // A text of 10 bytes gets a buffer of 31, the last for the closing zero. A length of 0 or less
    // gives an empty text, and otherwise the resize drops the unused zeros.
    const int32_t length = lumidoc::messages::ConvertLocalTextToUtf8(
        lumidoc::messages::GetTextCodePageKind(), text.c_str(), converted.data(), converted.size());
    converted.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return converted;
}

// Fills the whole field with zeros first, so a text shorter than the field is closed and no old
// bytes remain behind it. A null text leaves the field empty, and text must not point into the
// field.
void CSettings::CopyPathText(char* field, size_t fieldSize, const char* text)
{
    if (field == nullptr || fieldSize == 0) {
        return;
    }
    std::memset(field, 0, fieldSize);
    if (text != nullptr) {
        const int32_t cut =
            lumidoc::messages::FindUtf8CutPosition(text, static_cast<int32_t>(fieldSize));
        std::memcpy(field, text, static_cast<size_t>(cut));
    }
}
