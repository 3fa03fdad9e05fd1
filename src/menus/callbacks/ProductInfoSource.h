#pragma once
// What the product-information screen reads beside the settings: the OTDR
// unit's identity in the synchronisation container's CalibrateOTDR gram, the
// option module of the power-meter managers, the two drivers' version words
// and the file-kind container's File gram for the screen picture. Start-up
// installs the application's answers (InstallProductInfoSource); until then
// there is no unit nor module, the drivers are asked directly and the file
// operations do nothing. Menu task only.

#include <cstddef>
#include <cstdint>

class IProductInfoSource {
public:
    virtual ~IProductInfoSource() = default;

    // The unit-present flag of the CalibrateOTDR block.
    virtual bool IsOtdrUnitPresent() { return false; }
    // The unit type word of the CalibrateOTDR block.
    virtual int32_t GetOtdrUnitType() { return 0; }
    // The display-kind container's power-meter manager: the module is fitted.
    virtual bool IsOptionModulePresent() { return false; }
    // The synchronisation container's power-meter manager: the module's
    // firmware and build-date texts, terminated, at most size - 1 bytes.
    virtual void GetOptionModuleFirmware(char* buffer, size_t size);
    virtual void GetOptionModuleBuildDate(char* buffer, size_t size);
    // The drivers' answers: 0 and the word stored, else non-zero.
    virtual int32_t ReadBoardVersion(int32_t* value);
    virtual int32_t ReadUnitHardwareVersion(int32_t* value);
    // The File gram's delete of a file and its screen-image save.
    virtual void DeleteFile(const char* /*path*/) {}
    virtual void SaveScreenImage(const char* /*path*/, int32_t /*pictureKind*/) {}
};

// Null restores the neutral answers.
void InstallProductInfoSource(IProductInfoSource* source);
IProductInfoSource& GetProductInfoSource();
