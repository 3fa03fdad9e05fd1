#pragma once
// The print kind's gram of the Print area: Print 2 makes a hard copy. The
// job composes its pictures on the print plane (a title line, the whole
// screen and, when the event table is asked for, the automatic-search
// information panel and the event table in pages of 25 rows), writes them as
// "IMAGE%03d.BMP" into the IMAGE folder, tells the notify task through the
// print task, and hands the pictures to the default CUPS destination.

#include "grams/valid/PrintValidGram.h"

#include <array>
#include <cstdint>

class cWMWindow;

// Print codes of the job (the print task turns them into messages).
inline constexpr int32_t kPrintPrinterNotFound = 102;
inline constexpr int32_t kPrintLightEmitting = 104;

class CPrintPrintGram : public CPrintValidGram {
public:
    static constexpr int32_t kPictureWidth = 576;
    static constexpr int32_t kRowsPerPage = 25;
    static constexpr int32_t kMaxTablePages = 9;
    // The start item and every event, each with a comment row.
    static constexpr int32_t kRowTableCapacity = 204;
    static constexpr int16_t kEventRow = 0;
    static constexpr int16_t kCommentRow = 1;

    struct PrintRow {
        int32_t event; // -1 for the event list's own start item
        int16_t kind;  // kEventRow or kCommentRow
    };

    explicit CPrintPrintGram(CGram* owner);
    ~CPrintPrintGram() override;

    // Print 2: the print job; 0, 102 (no printer took it) or 104 (a light
    // source emits; the pictures are made all the same).
    int32_t ExecutePrint() override;
    // Print 4 and 5 do nothing in this kind.
    int32_t RunFunction4() override { return 0; }
    int32_t RunFunction5() override { return 0; }

    int32_t GetPictureWidth() const { return pictureWidth_; }
    int32_t GetPictureCount() const { return pictureCount_; }
    int32_t GetRowCount() const { return rowCount_; }
    const PrintRow& GetRow(int32_t n) const { return rows_[static_cast<size_t>(n)]; }

    // The job's pause before it composes; OsDelay unless a test replaces it
    // (null puts OsDelay back).
    using PrintDelay = void (*)(int32_t milliseconds);
    static void SetPrintDelay(PrintDelay delay);

private:
    // Composition, on the print plane (PrintPictures.cpp).
    void ComposePictures();
    bool IsMonochrome();
    void WriteTitlePicture();
    void WriteScreenPicture(bool monochrome);
    void WriteEventTablePictures(bool monochrome);
    void WritePanelPicture(bool monochrome);
    void WriteBlankPicture(int32_t height);
    // Loads the top-left width x height pixels of the print plane (monochrome
    // mapped when asked) and writes them as the next picture.
    void WritePlanePicture(int32_t height, bool monochrome);
    // Writes the packed 8-bit rows as the next "IMAGE%03d.BMP"; a picture
    // that does not load, or whose name is taken by a folder, is not written
    // and not counted.
    void WritePicture(const uint8_t* pixels, int32_t width, int32_t height);

    // The event table (PrintEventTable.cpp).
    void BuildRowTable();
    int32_t CountTablePages();
    void DrawTablePage(int32_t page, bool headings);
    void DrawEventRow(int32_t event, int32_t y);
    void DrawCommentRow(int32_t event, int32_t y);

    // Step 6: reads the job's pictures back and prints them.
    int32_t PrintPictures();

    int32_t pictureWidth_;
    cWMWindow* printWindow_ = nullptr;
    int32_t pictureCount_ = 0;
    std::array<PrintRow, kRowTableCapacity> rows_{};
    int32_t rowCount_ = 0;
};

// Registers the print kind's gram (Print area) and the file-print kind's
// grams (Print and Notify areas).
void RegisterPrintKindGrams();
