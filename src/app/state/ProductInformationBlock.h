#pragma once
// PRODUCT.INI in the user folder: the maker's production settings. PZRFLAG
// switches maker mode on; FLOWCONTROL and MONITOR_STATE are production
// values; twenty DUMMY keys are filler that a load creates when missing. The
// maker flag counts as present only when the last load found its key, so a
// flag set in this run without a key in the file stays absent until the next
// load. The transient flag lives in memory only.
//
// The timer, menu and synchronisation tasks read the flags (a menu redraw
// many times): one lock guards the document and the fields, and a reading
// task reloads the file only when it changed since the last load, which it
// tells from the file's stamp without listing the folder, looked at once a
// round (a report, at most a second) and after this block wrote the file.

#include "platform/util/FileStampWatch.h"
#include "platform/util/KeyFile.h"

#include <cstdint>
#include <mutex>

class CProductInformationBlock : public lumidoc::util::CKeyFile {
public:
    CProductInformationBlock() = default;

    // Field and key; the key store's result.
    virtual bool SetFlowControl(int32_t value);
    virtual int32_t GetFlowControl();
    // Field and key PZRFLAG; the present byte stays as the last load left it.
    virtual bool SetMakerFlag(int32_t value);
    virtual int32_t GetMakerFlag();
    // 1 when the last load found [PRODUCT] PZRFLAG.
    virtual uint8_t HasMakerFlag();
    // Keeps the low byte of the value; returns 1.
    virtual int32_t SetTransientFlag(int32_t value);
    virtual int32_t GetTransientFlag();
    // Writes the document to the user folder's PRODUCT.INI.
    bool Save() override;
    // Reads the user folder's PRODUCT.INI, then the fields, creating missing
    // keys with their defaults. False when the file could not be read (the
    // maker flag then counts as absent).
    bool Load() override;
    // Load when the file differs from the one the last load read (also after
    // this block saved it); true when nothing needed loading.
    bool LoadWhenChanged();

private:
    bool LoadLocked();

    std::mutex lock_;
    lumidoc::util::FileStampWatch stampWatch_;
    lumidoc::util::FileStamp loadedStamp_;
    bool loadedOnce_ = false;
    bool lastLoadResult_ = false;
    int32_t makerFlag_ = 0;
    uint8_t makerFlagPresent_ = 0;
    int32_t flowControl_ = 0;
    int32_t transientFlag_ = 0;
};
