#pragma once
// The MultiFiber area's gram of the file task's container: the project's
// trace folder and drive, reloading and deleting the current entry's
// traces, setting up the project (or its group projects) and opening a
// project by the three names of the menus. Each handler runs the Valid
// step of its function first and returns its non-zero result unchanged.

#include "fileio/translate/Translate.h"
#include "grams/valid/MultiFiberValidGram.h"

#include <cstdint>
#include <memory>

class CSorVer2;
class CFileFileGram;

// Called at the end of every project set-up (function 23), however it
// ended: the menu clears its set-up flag there.
using ProjectSetupEndHook = void (*)();
void SetProjectSetupEndHook(ProjectSetupEndHook hook);

class CMultiFiberFileGram : public CMultiFiberValidGram {
public:
    explicit CMultiFiberFileGram(CGram* owner);
    ~CMultiFiberFileGram() override;

    // 13 with value 1: the File area's drive becomes the project's medium.
    int32_t SetProjectState(uint16_t value) override;
    int32_t RunFunction(uint16_t function) override;
    int32_t RunFunctionWithValue(uint16_t function, uint16_t value) override;

    // 15: the measured traces of the current entry into their slots, with
    // the entry's analysis settings: 645, 614, the reader's or check's
    // code, 700; the first failure ends the reload.
    int32_t RunFunction15();
    // 23: the project saved and its trace folder made, or (function 56 = 1)
    // one project per block of fibres that the overall range (functions 58
    // and 57) touches (function 59), in a folder of the project's name, the
    // first of them opened at the end.
    int32_t RunFunction23();
    // 38 with value 1: the current entry's trace files and its picture
    // deleted: 645, 614 before anything is deleted for a missing trace, or
    // the delete's message.
    int32_t RunFunction38(uint16_t value);
    // 44: the project named by functions 45, 46 and 47 opened.
    int32_t RunFunction44();
    // 53: the end-face result file (FiberScope 4) of the current fibre;
    // its result.
    int32_t RunFunction53();
    // The medium check of these handlers: always met here.
    virtual bool CheckMedium();
    // The project's trace folder made when missing: 608 for a path too
    // long, the accessor's message when it cannot be made, else 0.
    int32_t CreateProjectTraceFolder();
    // A measurement condition changed: every entry of the project becomes
    // unmeasured with its results reset, the multicore trace record is
    // cleared, the project file takes the project's own name again and its
    // trace folder is emptied (deleted and made again, so the next
    // measurement can be saved). 608 for a project name that cannot name
    // files (nothing deleted), else as CreateProjectTraceFolder.
    int32_t ReleaseProjectMeasurements();

private:
    CFileFileGram* FileGram() const;
    // The project's trace folder (kProjectPathSize bytes); false without a
    // project or when it does not fit.
    bool CurrentTraceFolder(char* folder);
    // One group project of the set-up: names, entries and marks, then saved.
    int32_t SetUpGroupProject(const char* baseName, int32_t first, int32_t count, int32_t overallFirst,
                              int32_t overallCount);
    int32_t RunGroupSetUp();

    CTranslate translate_;
    std::unique_ptr<CSorVer2> sor_;
};
