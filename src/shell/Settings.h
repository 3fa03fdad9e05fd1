#pragma once
// The shell's report preset: everything that shapes a report made on the PC.
// The application keeps two of them; the settings dialog edits them, the
// bridge sends the one in use to the instrument application before each
// report run, and the PC report composer reads its texts, logo and file
// fields directly.
//
// Job texts are UTF-8, so that they survive a change of the display
// language; a field that is no UTF-8 (a file of an earlier version) holds
// the code page of the current language. The composer converts them only
// to print them. The three path fields are host paths (UTF-8). A text always
// ends within its field, and a cut never splits a character.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Reads or writes the preset record's file form: the raw bytes of each field,
// integers 32-bit little-endian, no header, no tags, no padding.
class CPresetArchive {
public:
    // A storing archive that collects the bytes written.
    CPresetArchive();
    // A loading archive over the bytes of a file.
    explicit CPresetArchive(std::span<const uint8_t> bytes);

    bool IsStoring() const { return storing_; }
    const std::vector<uint8_t>& Bytes() const { return written_; }

    void WriteInt32(int32_t value);
    void WriteBytes(const void* data, size_t size);
    // Fills as many bytes as the file still holds (the rest of the field keeps
    // its content) and returns that count.
    size_t ReadBytes(void* data, size_t size);
    // False when the file holds fewer than 4 further bytes; a partial value
    // keeps its missing high bytes.
    bool ReadInt32(int32_t& value);

private:
    bool storing_;
    std::vector<uint8_t> written_;
    std::span<const uint8_t> source_;
    size_t position_ = 0;
};

class CSettings {
public:
    static constexpr size_t kJobTextSize = 37;   // at most 35 characters entered
    static constexpr size_t kDateTextSize = 20;  // at most 18 characters entered
    static constexpr size_t kPathTextSize = 256; // at most 255 characters
    static constexpr int kEventColumnCount = 8;
    static constexpr int kSectionCount = 11;
    // The whole record in its file form.
    static constexpr size_t kRecordSize = 1131;
    // Where a short file ends before the optional pairs.
    static constexpr size_t kSizeBeforeIntegrate = 361;
    static constexpr size_t kSizeBeforeLogo = 874;

    // Bytes of `sections`: the section numbers the user sees, with (9) and
    // (10) in swapped places.
    enum SectionByte : int {
        kSectionJobInformation = 0,    // (1)
        kSectionLinkSummary = 1,       // (2)
        kSectionFiberSurfaceImage = 2, // (3)
        kSectionMap = 3,               // (4)
        kSectionTrace = 4,             // (5)
        kSectionMarkerInformation = 5, // (6)
        kSectionMeasureCondition = 6,  // (7)
        kSectionOverview = 7,          // (8)
        kSectionPassFail = 8,          // (10)
        kSectionEventSearch = 9,       // (9)
        kSectionEventList = 10,        // (11)
    };

    CSettings();
    virtual ~CSettings() = default;
    CSettings(const CSettings&) = default;
    CSettings& operator=(const CSettings&) = default;

    // Every field to its default: texts cleared, pdfFolder the documents folder.
    void SetDefaults();
    // Stores the record in its file form, or loads it: the fields in file
    // order with the same widths; when the file ends before the integrate
    // pair or the logo pair, that pair takes its default. Texts are then
    // terminated inside their fields.
    virtual void Serialize(CPresetArchive& archive);

    // Copies a job text or a host path (UTF-8) into a field, cut to the field
    // without splitting a character.
    static void CopyJobText(char* field, size_t fieldSize, const char* text);
    static void CopyPathText(char* field, size_t fieldSize, const char* text);
    // A job field as UTF-8: as it is when it is UTF-8, else read in the code
    // page of the current language.
    static std::string JobTextUtf8(const char* field, size_t fieldSize);

    int32_t format;
    int32_t order;
    int32_t idPosition;
    int32_t sortOrder;
    uint8_t useFileData;
    char label[kJobTextSize];
    char companyName[kJobTextSize];
    char name[kJobTextSize];
    char fiberId[kJobTextSize];
    int32_t fiberType;
    char cableId[kJobTextSize];
    char cableCode[kJobTextSize];
    char reportingDate[kDateTextSize];
    char originatingLocation[kJobTextSize];
    char terminatingLocation[kJobTextSize];
    int32_t currentDataFlag;
    uint8_t eventColumns[kEventColumnCount];
    uint8_t sections[kSectionCount];
    uint8_t sectionIorColumn;
    char pdfFolder[kPathTextSize];
    uint8_t integrateReports;
    char integratedFileName[kPathTextSize];
    uint8_t useMakerLogo;
    char logoPath[kPathTextSize];

private:
    void Store(CPresetArchive& archive) const;
    void Load(CPresetArchive& archive);
    // Ends every text inside its field after a load.
    void TerminateTexts();
};
