#pragma once
// The FiberScope area's gram of the file task's container: the end-face
// picture (BMP, or JPEG with an Exif block) of the fibre scope and, when the
// end face was analysed, the result CSV of the same name beside it.

#include "grams/valid/FiberScopeValidGram.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CFiberScopeManager;

class CFiberScopeFileGram : public CFiberScopeValidGram {
public:
    // The classes of the result CSV: core, cladding and contact zone,
    // scratches and defects by size.
    static constexpr int32_t kClassCount = 11;
    static constexpr int32_t kNoLimit = -1;

    explicit CFiberScopeFileGram(CGram* owner);

    // Functions 4 and 12; the others as the Valid gram runs them.
    int32_t RunFunction(uint16_t function) override;
    // 4: 0, 608 for a name not accepted, 7 (menu functions 7 and 8) or 717
    // for an existing picture (717 always while remote), -1 without a
    // picture, or the write error (620, 629, 704; nothing new left).
    int32_t SaveInspectionPicture();
    // 12: the same with an existing picture replaced by the new one.
    int32_t OverwriteInspectionPicture();
    // The result CSV at path naming the picture: 0, or -1 when it cannot be
    // written.
    int32_t WriteInspectionResult(const char* csvPath, const char* pictureName);
    // The class's criterion for the fibre type (0 single-mode) rounded to an
    // integer; -1 (no limit) for a negative criterion; 0 for a class of 11
    // or more.
    int32_t ClassLimit(int32_t fiberType, int32_t cls);
    // The class's count of the last analysis; 0 for a class of 11 or more.
    int32_t ClassCount(int32_t cls);
    // The class's size condition; nothing for a class of 11 or more.
    void ClassConditionText(int32_t fiberType, int32_t cls, char* buffer, size_t size);
    // The name with its last extension replaced by ".CSV" (appended without one).
    static std::string ResultCsvName(const std::string& name);
    // The CSV's text: the head lines and one line per class.
    std::string ComposeEndFaceResult(const char* pictureName);

    // The manager the pictures and results come from (the instrument's one
    // unless replaced).
    void SetManager(CFiberScopeManager* manager) { manager_ = manager; }

private:
    int32_t SaveEndFacePicture(bool replaceExisting);
    // The picture's folder and name of the menu function in use; false when
    // they do not fit.
    bool EndFaceFolderAndName(std::string& folder, std::string& name);

    CFiberScopeManager* manager_;
};
