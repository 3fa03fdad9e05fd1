#pragma once
// The File area's gram of the file task's container (CGramOfFile): loading
// trace files into the trace model, the report run over the marked entries
// of the first file accessor, the instrument's file-name rules and paths,
// and the internal drive's reset (File 20). Every operation runs the File
// Valid gram's operation of the same function first and returns its
// non-zero result unchanged.

#include "fileio/sor/SorSupParams.h"
#include "fileio/translate/Translate.h"
#include "grams/valid/FileValidGram.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CMulticoreFiberProject;
class CReroutingProject;
class CSorVer2;
struct FileTextArea;
struct LossTestResultRecord;
class IFileInterface;
class IOtdrFileIo;
class IWaveformViewer;
namespace lumidoc::os {
struct BrokenDownTime;
}
namespace lumidoc::util {
class PrivateFolder;
}

class CFileFileGram : public CFileValidGram {
public:
    // Paths are joined in buffers of this size ("%s/%s").
    static constexpr size_t kPathBufferSize = 512;
    // A name is copied to at most this many characters before it is checked.
    static constexpr size_t kNameCopyLimit = 256;
    // Report list: 560 slots, the entries in use ended by -1.
    static constexpr int32_t kReportListSize = 560;
    static constexpr int32_t kMaxReportEntries = kReportListSize - 1;
    // File 23's operation of a report of the screen (File 62): named with
    // the report's extension and written by the report composer.
    static constexpr uint16_t kScreenReportOperation = 13;
    using ReportList = std::array<int32_t, kReportListSize>;

    explicit CFileFileGram(CGram* owner);
    ~CFileFileGram() override;

    // ---- File functions of the file kind ----
    // File 4 (local): loads the entry under the file dialog's cursor.
    int32_t ExecuteLoad() override;
    // File 20: the internal drive with empty DATA and IMAGE folders; 19.
    int32_t RunFunction20() override;
    // File 62, 66 to 69: the report runs.
    int32_t ExecuteReport() override;
    int32_t RunFunction66() override;
    int32_t SetFunction67(uint16_t value) override;
    int32_t RunFunction68() override;
    int32_t RunFunction69() override;

    // File 0 and 3: the save loop over the trace positions; 7 stops it with
    // its state kept for File 42, which continues it (1) or puts the file
    // numbers back (other values).
    int32_t ExecuteSave() override;
    int32_t SetFunction42(uint16_t value) override;

    // ---- Saving by file type (FileSaveRouter.cpp) ----
    // The name or path joined to the current folder (608), the medium (646),
    // an existing file or picture without the overwrite flag (7, 717 while
    // remote), then the writer of the display task's file type; 1 for a type
    // without writer.
    int32_t SaveFileByType(const char* target);
    // True when the text after the last "." of the last path component is
    // extension, case included.
    static bool HasFileExtension(const char* path, const char* extension);

    // ---- Screen pictures, save variants and the project archive ----
    // Picture kinds of SaveScreenPicture.
    static constexpr int32_t kPictureBmp = 6;
    static constexpr int32_t kPicturePng = 7;
    static constexpr int32_t kPictureJpeg = 8;
    // The screen (800 x 600 pixels of 8 bits with the LCD palette) as a BMP,
    // PNG or JPEG with Exif file at path: 0, the write error (620, 629, else
    // 704), 1 when the picture cannot be loaded, -1 without a picture
    // context; another kind writes nothing and answers 0. The picture
    // replaces a file of the name only once it is written whole: a failure
    // leaves that file as it was and no partial file behind.
    int32_t SaveScreenPicture(int32_t kind, const char* path);
    // File 1: the information picture of the value (0 to 4) in the DATA
    // folder, a picture of the same name replaced; 1 above 4.
    int32_t SetFunction1(uint16_t value) override;
    // File 3: the save (File 0 without the multi-save permission) into the
    // day's folder of the drive's root (646 without it), or into the current
    // folder in the schedule measurement and while Acquisition 15 and 63 are
    // both set; file types other than 1, 4, 6, 7, 8, 18, 19, 20 become 1.
    int32_t SetFunction3() override;
    // The multi-fibre project's file, its CSV beside it and every measured
    // trace and end-face picture file as a ZIP archive: 0, 731 for a missing
    // measured file, 648 for more members than the archive list holds (547
    // beside a CSV, 548 without), 645 for a path too long, -1 for a missing
    // fibre entry or item, 704 when the archive cannot be written. Every
    // refusal comes before anything is written.
    int32_t PackProjectArchive(const char* archivePath);
    static constexpr int32_t kArchiveListSize = 550;
    // The power-meter or loss-test CSV of the menu function in use.
    int32_t SavePowerMeterCsvByMenu(const char* path);

    // ---- Power-meter and loss-test CSV (FilePowerMeterCsv.cpp) ----
    // Mode 11 is the loss test, 5 the power meter; any other is written as an
    // optical-power-meter file and read as the power meter's.
    // 0, or 704 when a time has no local form or the text does not fit.
    int32_t ComposePowerMeterCsv(uint16_t mode, FileTextArea& text);
    // 0, 704 (nothing written), 620 or 629; a file of the name is replaced
    // only by a whole new one.
    int32_t WritePowerMeterCsvFile(const char* path, uint16_t mode);
    // The multi-fibre project's power-meter readings (MultiFiber functions
    // 30 to 32 give the fibres) in the power-meter layout, the Data field
    // in the row's unit: 0, 704 (nothing written), 620 or 629.
    int32_t WriteProjectResultCsv(const char* path);
    // The mode's text area composed afresh / parsed (under its lock).
    int32_t StorePowerMeterCsvText(uint16_t mode);
    int32_t RestorePowerMeterCsvText(uint16_t mode);
    // 700 when the file cannot be opened, else the parse.
    int32_t ReadPowerMeterCsvFile(const char* path, uint16_t mode);
    // 0 or 703; results stored before a refusal stay.
    int32_t ParsePowerMeterCsv(uint16_t mode, const char* text, size_t length);
    static bool ParseTapeNoType(const char* text, int32_t& tape);
    static bool ParseCoreLabel(const char* text, int32_t start, int32_t fibres, int32_t tape, int32_t& fibre,
                               int32_t& core);
    static bool ParsePowerUnitText(const char* text, int32_t& unit);
    static bool ParseModulationText(const char* text, int32_t& modulation);
    // "%d/%d/%d %d:%d:%d" as local time; false outside the accepted ranges.
    static bool ParseCsvDateTime(const char* text, int64_t& seconds);
    static void ClearLossTestRecord(LossTestResultRecord& record);
    // "dB", "dBm", "w", "mw", "uw", "nw", "pw", "fw"; false for another code.
    static bool GetPowerUnitText(int32_t unit, char* text, size_t size);

    // ---- Trace and event-table CSV exports (FileCsvExport.cpp) ----
    // File types 4 (trace) and 5 (event table, the merged one in the
    // two-trace merge view): 705 without trace data, 706 without events,
    // else the export's error code or 0; other types write nothing (0).
    int32_t SaveCsvByType(uint16_t type, const char* path);
    // Each composes the file in the buffer and writes it to path (a new file,
    // or one that exists replaced whole); 0, or 1 with the writer's error.
    int32_t ExportTraceCsv(const char* path, uint8_t* buffer, int32_t size, int32_t& error);
    int32_t ExportEventListCsv(const char* path, uint8_t* buffer, int32_t size, int32_t& error);
    int32_t ExportMergedEventListCsv(const char* path, uint8_t* buffer, int32_t size, int32_t& error);
    // ---- Trace and settings files (FileTraceSave.cpp, FileSettingsSave.cpp) ----
    // The forms of the SOR file format: a settings file (SET) without data
    // points, or a trace file (SOR) of the trace in use.
    static constexpr uint16_t kSettingsForm = 0;
    static constexpr uint16_t kTraceForm = 1;
    // Both locks of the shared work buffer and of the SOR file object, taken
    // together: FileDataLock held(GetSharedWorkBufferLock(), GetFileTaskSorFileLock()).
    using FileDataLock = std::scoped_lock<std::mutex, std::mutex>;

    // The settings and the trace in use, in the kind's form, to a file at
    // path: a new file is created, an existing one replaced only when the
    // new file is complete. A failed write leaves no new file and an old
    // one whole. 704 without writer or when the stores fail, 707 for a
    // settings file with an unset acquisition condition, 708 for a trace
    // not measured by this instrument model, else the writer's code.
    int32_t SaveTraceOrSettingsFile(uint16_t kind, const char* path);
    int32_t SaveSettingsFile(const char* path) { return SaveTraceOrSettingsFile(kSettingsForm, path); }
    int32_t SaveTraceFile(const char* path) { return SaveTraceOrSettingsFile(kTraceForm, path); }
    // The trace file image of the trace in use, composed in the shared work
    // buffer: valid while the caller holds `held`. 704, 708 or the writer's
    // code; address and length are untouched then.
    int32_t ComposeTraceImage(const FileDataLock& held, const uint8_t*& address, int32_t& length);
    // For the remote trace transfer (any thread): the image is composed under
    // both locks and copied into a buffer of this gram that stays valid until
    // the next composition for transfer. Address and length read null and 0
    // from the start of a composition until it succeeded.
    int32_t ComposeTraceImageForTransfer();
    const uint8_t* GetComposedImageAddress() const { return composedImageAddress_.load(); }
    int32_t GetComposedImageLength() const { return composedImageLength_.load(); }
    // True when the file data names this instrument's maker and model exactly.
    static bool HasMakerIdentity(CSorVer2& sor);
    // "0000.SET" in the rerouting folder, an existing one replaced; 645 for
    // a path that does not fit, else as SaveSettingsFile.
    int32_t SaveReroutingSettings();
    // "MultiFiberBackUp.Set" in folder: 608, 645, 646, then as
    // SaveSettingsFile, an existing file replaced.
    int32_t SaveMultiFiberBackupSettings(const char* folder);
    // Reads that file of folder and applies its settings and trace: 608,
    // 645, 703 without reader or for a file that is no settings file, the
    // reader's or the checks' code, 700 when it cannot be applied.
    int32_t LoadMultiFiberBackupSettings(const char* folder);

    // ---- Trace loading ----
    int32_t LoadFileByType(const char* path, const char* name);
    int32_t LoadTraceFile(const char* path, const char* name, uint16_t type);
    // The maker test of a supplier name: its first 30 characters, in upper
    // case, contain the maker's name.
    static bool IsMakerSupplierName(const char* supplierName);

    // ---- Loading a trace into a trace position (FileSlotLoad.cpp) ----
    // File 6, 7 and 8 (local): the selected file into position n of the
    // manager the current mode selects, of the two-trace merge manager and of
    // the differential manager. Only the target's current position takes the
    // file's settings. 614 for a missing file (nothing changed), 646 without
    // the medium (6, 7), 703 without reader, 700 when it cannot be applied,
    // 39 for a newer SOR layout (loaded), else the reader's or checks' code.
    int32_t RunFunction6WithType(uint16_t type) override;
    int32_t RunFunction7WithType(uint16_t type) override;
    int32_t RunFunction8WithType(uint16_t type) override;
    int32_t LoadSelectedTraceIntoSlot(int32_t n);
    // A SOR file into trace n; the trace takes the name given, or the
    // selected entry's name.
    int32_t LoadTraceIntoSlot(const char* path, int32_t n, const char* name = nullptr);
    int32_t LoadMergeTrace(int32_t n);
    int32_t LoadDifferentialTrace(int32_t n);
    // The entry under the file dialog's cursor: its name, and its path in
    // the first accessor's folder; false when there is none or it does not fit.
    bool GetSelectedFileName(char* name, size_t size) const;
    bool GetSelectedFilePath(char* path, size_t size) const;

    // ---- Event-map sets (FileEventMapSet.cpp) ----
    // A set is a ZIP of "Header.CSV" and "PW01.SOR" to "PW04.SOR". Its files
    // are written into and read from a private folder below the user folder,
    // never the user's folders.
    static constexpr int32_t kEventMapTraces = 4;
    using EventMapValues = std::array<int32_t, kEventMapTraces>;
    // 705 without merged events (nothing left behind), else the header's,
    // a trace's or the pack's result.
    int32_t SaveEventMapSet(const char* archivePath);
    // "Header.CSV" of the private folder: 704, 705 with no data in trace 0.
    int32_t WriteEventMapHeader();
    // The header and the set's traces as the archive at the path: 0 or 704.
    int32_t PackEventMapSet(const char* archivePath);
    // Removes the private folder with the set's files.
    void DeleteEventMapFiles();
    // 614 for a missing set, 703 for a damaged one, 700 without header, 614
    // for a missing trace; the source folder is never written.
    int32_t LoadEventMapSet(const char* archivePath);
    int32_t ReadEventMapHeader(EventMapValues& shift, EventMapValues& divide);
    // 0 or 703; a header with more than four traces is refused before
    // anything is set.
    int32_t ParseEventMapHeader(const char* text, size_t length, EventMapValues& shift, EventMapValues& divide);

    // ---- Logging CSV, LTS load, remote open (FileLoggingLts.cpp) ----
    // The power meter's log as a CSV file at path, an existing file replaced
    // only when the new one is whole: 0, or 620, 629, 704 with no file left.
    int32_t WriteLoggingCsv(const char* path);
    // The LTS file's light-source and power-meter settings, then every
    // task's copy of the areas: 0, or 1 when the file cannot be read or is
    // not the maker's (nothing changed).
    int32_t LoadLtsFile(const char* path);
    // File 4 remote: a plain name of the current folder (608 for anything
    // else), opened by the file type.
    int32_t ExecuteLoadForRemote(const char* text) override;
    int32_t LoadFileByName(const char* name);
    // "CW", "270Hz", "1kHz", "2kHz"; empty for any other code.
    static const char* GetModulationText(int32_t code);

    // ---- Schedule measurement file (FileScheduleFile.cpp) ----
    // "%s/Schedule" of the root of the File area's drive; false when the
    // drive has no root or the path does not fit.
    bool GetScheduleFolder(char* buffer, size_t size);
    // The hour folder of a measurement at the time (calendar seconds) under
    // the schedule folder, each level made when missing and the hour folder
    // listed (the first accessor's current folder, where the measurement's
    // trace is saved): 0, 645, or the message of a failed make.
    int32_t PrepareScheduleOutput(int64_t measurementTime);
    // "<start>.CSV" in the schedule folder (made when missing), the master
    // copy told the drive: the write's result.
    int32_t SaveScheduleFile();
    // 705 with no measurement, 704, 620, 629 when it cannot be written.
    int32_t WriteScheduleFile(const char* path);
    // 700, 703 for a wrong line or more than 1440 measurements, 614 for a
    // missing trace (both before anything changed), else a trace load's code.
    int32_t ReadScheduleFile(const char* path);

    // ---- Report run ----
    int32_t MakeReports();
    int32_t MakeReport(const char* reportPath, const char* picturePath, int32_t position, int32_t flags);
    bool FindCompanionPicture(char* picturePath, size_t size, const char* reportPath);
    void InsertSorted(ReportList& list, int32_t entry);
    // "%s/%s" of the second accessor's folder and the cursor entry's name
    // with its extension replaced by "PDF"; false when it does not fit.
    bool BuildReportPath(char* buffer, size_t size);
    // Replaces the text after the last "." of the last path component by
    // extension; a name without "." is copied unchanged. False when the
    // result does not fit.
    static bool ReplaceFileExtension(const char* path, const char* extension, char* buffer, size_t size);

    // ---- Names, paths and time stamps ----
    int32_t IsValidFileName(const char* name);
    static bool IsReservedDeviceName(const char* name);
    // The name rules without the menu's exception, for names from outside
    // the instrument (a preset's integrated report name).
    static bool IsPlainFileName(const char* name);
    bool IsAcceptableName(const char* name);
    static bool IsAbsolutePath(const char* path);
    int32_t JoinCurrentFolder(const char* source, char* buffer, size_t maximum);
    bool SecondAccessorCursorPath(char* buffer, size_t size);
    bool CheckMedium();
    // The local time of the moment with the calendar year and the month 1 to 12.
    static lumidoc::os::BrokenDownTime LocalTimeNow();
    static void FormatShortDate(char* buffer, size_t size);
    static void FormatShortDateTime(char* buffer, size_t size);
    static void FormatYear(char* buffer, size_t size);
    static void FormatMonth(char* buffer, size_t size);
    static void FormatDay(char* buffer, size_t size);
    static void FormatHour(char* buffer, size_t size);
    int32_t MakeNamedFolder(uint16_t kind);
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    // The trace number of a name without extension; false when it has none.
    static bool ExtractTraceNumber(const char* name, char* number, size_t size);
    static uint32_t TrailingNumber(const char* name, uint16_t idPosition);

    // ---- File and folder operations (FileFolderOperations.cpp) ----
    // Each runs the Valid step of its function, needs the medium (646), sets
    // status bit 2 while it works and clears bit 2 and the file-access flag
    // at its end; accessor errors become message ids by the operation kind.
    int32_t MakeFolder(const char* text) override;     // 18
    int32_t RenameSelected(const char* text) override; // 17: 608, 605
    int32_t CopyFolder() override;                     // 12: the cursor's folder
    int32_t CopyFiles() override;                      // 10: marked files or the cursor's; bit 54
    int32_t SetFunction15() override;                  // 15: the cursor's folder deleted
    int32_t ExecuteDelete() override;                  // 14: marked files or the cursor's
    // 14 remote and the folder delete by name: a name in the current folder
    // or an absolute path, confined to the instrument's media (else 612).
    int32_t ExecuteDeleteForRemote(const char* text) override;
    int32_t DeleteFolderByName(const char* text);
    // True when the path holds no ".." and resolves (links resolved) inside
    // the internal memory or one of the three removable roots of the
    // directory table without being such a root; a path still to be made is
    // judged by its folder. The media table is not asked: on the PC it holds
    // the host's drives.
    static bool IsInsideInstrumentMedia(const char* path);

    // ---- System update and configuration file (FileSystemUpdate.cpp) ----
    // The model whose system files an update archive must hold.
    static constexpr const char* kUpdateModelName = kSorMakerModelName;
    // 925 without the AC adapter (nothing touched); else the restore of the
    // archive's system files under status bit 13 with the power-status hook
    // in place: 0, or 721 when it failed.
    int32_t RunSystemUpdate(const char* path);
    // File 54: "KM5510.QVX" of the DATA folder, the progress view opened
    // first; File 53: the entry under the file dialog's cursor. A restart is
    // requested after a successful update.
    int32_t LoadInstrumentDataFile();
    int32_t LoadCursorUpdateFile();
    int32_t ExecuteVersionUp() override;
    int32_t RunFunction53() override;
    // The system manager writes the configuration file; the write error
    // (620, 629, else 704) when it cannot. A file of the name stays whole.
    int32_t SaveConfigurationFile(const char* path);

    // ---- History and configuration copies (FileSystemUpdate.cpp) ----
    // The input method's "histories.txt" (user_input_dir) copied whole to or
    // from another file, replacing the target only when complete: 704, 702.
    int32_t ExportInputHistory(const char* destination);
    int32_t ImportInputHistory(const char* source);
    // "MultiFiberBackUp.CFG" in the folder: 645 for a path over 511
    // characters (nothing written), 704 or 703 when the configuration cannot
    // be written or read.
    int32_t SaveMultiFiberBackupConfig(const char* folder);
    int32_t LoadMultiFiberBackupConfig(const char* folder);

    // ---- Multi-fibre projects (FileMultiFiberProject.cpp) ----
    // File 52: the Valid step, then SaveMultiFiberProject.
    int32_t RunFunction52() override;
    int32_t ExecuteProjectSave();
    // The current project into its file (replaced only by a whole new one)
    // and the loss-test CSV beside it ("csv" for the last three characters;
    // its failure is not reported): 0, 645, 646, 704 or the writer's code.
    // MultiFiber 45 to 47 take drive, folder and file name after a write.
    int32_t SaveMultiFiberProject();
    // Reads the project file, makes its trace folder when missing, applies
    // it to the project database and recomputes the judgements: 0, 614,
    // 645, 646, 726, the reader's code or the folder creation's message.
    int32_t LoadMultiFiberProject(const char* path);
    // A packed project P.<ext>: 717 when P, P.mpj or P.MPJ exists in the
    // current folder. Its members are unpacked into a private folder made
    // there; only the project file, its CSV and its trace folder are moved
    // out, never over an existing name (717), then the project is opened.
    int32_t OpenPackedMultiFiberProject(const char* archivePath);
    // Unpacks the archive into the current folder: the extractor's code.
    int32_t ExtractArchiveHere(const char* archivePath);

    // ---- Project entry traces and rerouting files (FileProjectTraces.cpp) ----
    // The active slot's trace of the current project entry into the entry's
    // trace folder, reanalysed first when asked: 645, 646, 704, 708 or the
    // writer's code; a file of the name is replaced only by a whole new one.
    int32_t SaveEntryTrace(int32_t reanalyse);
    // File 61: File 0 for every slot of the fibre that holds a trace.
    int32_t RunFunction61() override;
    int32_t SaveEntryTraces();
    // File type 13: the rerouting project at path: 0, 646, 704 or the
    // writer's code (no file left then).
    int32_t SaveReroutingProject(const char* path);
    // The trace in use as the rerouting trace of the current fibre and phase
    // ("%d_%s.SOR" or "%d_%d_%s.SOR" in the rerouting folder): 999 without
    // data, 645, 646, 704, 708 or the writer's code.
    int32_t SaveReroutingTraceChecked();
    int32_t SaveReroutingTrace();
    // The rerouting trace's file name; false when it does not fit.
    bool BuildReroutingTraceName(char* name, size_t size);
    // The hooks of the rerouting project save: its progress and its end.
    static void ReroutingSaveProgress(int32_t done, int32_t total);
    static void ReroutingSaveFinished();

    // ---- Text result report and LTS file (FileResultText.cpp) ----
    // File type 22: 0, 704, or 731 for a missing measured trace (no file).
    int32_t SaveResultText(const char* path);
    // The report's header lines with the time of the latest measured trace
    // (local time; the start of 1970 without one) and the report's path.
    static std::string WriteResultTextHeader(CGram& container, int64_t time, bool measured, const char* path);
    // The report's Total RL in dB of Analysis 75: bit 20 (the beyond-range
    // mark) dropped.
    static double ResultTextReturnLoss(int32_t value);
    // File type 15: 0, or 1 when the key file cannot be saved.
    int32_t SaveLtsFile(const char* path);

    // ---- Flags and objects ----
    uint8_t GetOverwriteFlag() const { return overwriteFlag_; }
    uint8_t GetScreenReportFlag() const { return screenReportFlag_; }
    uint8_t GetDialogEntryFlag() const { return dialogEntryFlag_; }
    CSorVer2* GetSorFile() const { return sorFile_; }
    CTranslate& GetTranslate() { return translate_; }

private:
    // The byte rules and, unless anyStemLength, 1 to 60 bytes before the extension.
    static bool CheckFileNameText(const char* name, bool anyStemLength);
    void ClearReportFlags();
    // Name and path of the first accessor's entry n; false when there is none.
    bool ListingEntryName(int32_t n, char* name, size_t size) const;
    // Collects the marked entries sorted, or the cursor's entry; 648 for
    // more entries than the list holds, else 0 with the count.
    int32_t CollectReportEntries(ReportList& list, int32_t& count);
    // Loads entry n of the list (cursor moved to it) and reports it in the
    // two-trace pairing; waitingPath keeps a pair's first report path.
    int32_t ReportListEntry(int32_t entry, int32_t p, int32_t flags, bool changeMenu, char* waitingPath,
                            size_t waitingSize);
    void ListAccessorFolders(bool both);
    // The name of the entry under the file dialog's cursor and its path in
    // the first accessor's folder; false when there is no such entry.
    bool CursorEntryPath(char* name, size_t nameSize, char* path, size_t pathSize) const;
    // The path of a 14 remote or folder delete: joined (608) and confined to
    // the media (612).
    int32_t ResolveDeletePath(const char* text, char* path, size_t size);
    // The name in the folder ("%s\\%s"); 645 when it does not fit.
    static int32_t FolderFilePath(const char* folder, const char* name, char* path, size_t size);
    // -1, 0 or 1 as entry a sorts before, with or after entry b by the
    // report order.
    int32_t CompareReportEntries(int32_t a, int32_t b);

    // The save's trace count: 5, or 4 with Analysis 65, for a trace-type
    // save in multi-wavelength mode; 1 in menu functions 5 and 7 or without
    // the multi-save permission.
    int32_t CountTracesToSave();
    void RestoreSaveNumbers();
    bool IsRemoteControlActive();
    // 7 (717 while remote) for an existing regular file at path unless the
    // overwrite flag is set or the user confirmed it.
    int32_t CheckExistingTarget(const char* path, bool confirmed);
    // Type 18: the report of the trace in use with the picture that the
    // report-picture setting (File 63) chooses.
    int32_t SaveReportFile(const char* path);

    // Fills the SOR file object in the kind's form and makes the kind's
    // check (704, 707, 708); the caller holds both locks.
    int32_t ComposeFileData(uint16_t kind);
    // Writes the composed SOR file object to path through the interface.
    int32_t WriteFileData(IFileInterface& file, const char* path);
    // Reads the file at path into the SOR file object (reader's code, 700
    // when it gives none); the caller holds both locks.
    int32_t ReadFileData(IOtdrFileIo& io, const char* path);
    // The checks of read file data before it is applied: its values, and
    // their limits unless in factory mode; 0 or the failing check's code.
    int32_t CheckReadFileData();
    // The settings-file test of read file data: no data points, and the
    // point count of the trace the settings were saved with.
    static bool HoldsSettingsOnly(CSorVer2& sor);
    // The load into the viewer shared by File 6, 7 and 8 (FileSlotLoad.cpp).
    int32_t LoadTraceIntoViewer(const char* path, uint16_t kind, IWaveformViewer* viewer, bool current,
                                int32_t n, const char* name);
    // Extracts the set's members into the private folder: 0 or 703.
    int32_t ExtractEventMapSet(const char* archivePath);
    // "%s/%s" of the private folder and the member name; false when it does not fit.
    bool EventMapMemberPath(const char* member, char* path, size_t size) const;
    // "MultiFiberBackUp.Set" of the folder: 608, 645.
    int32_t BackupSettingsPath(const char* folder, char* path, size_t size);

    CSorVer2* sorFile_;
    CTranslate translate_;
    uint8_t overwriteFlag_ = 0;
    uint8_t screenReportFlag_ = 0;
    uint8_t dialogEntryFlag_ = 0;
    // While a run walks its list the first accessor is listed again only at
    // its end: a new listing could move the entries the list points at.
    bool inReportRun_ = false;
    // Save-loop state kept between File 0 and its continuation by File 42.
    int32_t saveLoopCounter_ = 0;
    uint32_t keptSaveId_ = 0;
    uint32_t keptSubNumber_ = 0;
    bool overwriteContinuation_ = false;
    // The existing path File 42 confirmed to replace; empty when none.
    char confirmedPath_[kPathBufferSize] = {};
    // The project records of the multi-fibre and rerouting project files.
    std::unique_ptr<CMulticoreFiberProject> projectRecord_;
    std::unique_ptr<CReroutingProject> reroutingRecord_;
    // The private folder of the event-map set being saved or loaded.
    std::unique_ptr<lumidoc::util::PrivateFolder> eventMapFolder_;
    // The last image composed for transfer and where it lies.
    std::vector<uint8_t> transferImage_;
    std::atomic<const uint8_t*> composedImageAddress_{nullptr};
    std::atomic<int32_t> composedImageLength_{0};
};

// The two text areas of the power-meter CSV (mode 11 the loss test's, any
// other mode the power meter's), kept by the settings backup, and the lock
// each is used under.
inline constexpr size_t kPowerMeterCsvTextSize = 100000;
char* GetPowerMeterCsvTextArea(uint16_t mode);
std::mutex& GetPowerMeterCsvTextLock(uint16_t mode);

// The one SOR file object that traces are read into, and its lock: every
// user holds the lock around a use.
CSorVer2& GetFileTaskSorFile();
std::mutex& GetFileTaskSorFileLock();
