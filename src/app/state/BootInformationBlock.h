#pragma once
// BOOT.INI in the user folder's BACKUP folder: the boot options ([BOOT] MODE,
// NUMBER, AUTORUN, TOUCH, LOG) and the boot items ITEM01, ITEM02 ... with
// TITLE, DRIVE, FOLDER, FILE and RUN. DRIVE and FOLDER are stored with "/"
// and handed out with "\". Items are numbered 0 to 9; any other number, and
// a DRIVE or FOLDER text of 260 characters or more, is refused.

#include "platform/util/KeyFile.h"

#include <cstddef>
#include <cstdint>

class CBootInformationBlock : public lumidoc::util::CKeyFile {
public:
    static constexpr int32_t kItemCount = 10;
    static constexpr size_t kItemPathSize = 260;
    static constexpr size_t kItemSectionSize = 40;

    CBootInformationBlock() = default;

    // The [BOOT] keys; setters give the key store's result.
    virtual bool SetMode(int32_t value);
    virtual int32_t GetMode();
    virtual bool SetNumber(int32_t value);
    virtual int32_t GetNumber();
    virtual bool SetAutorun(int32_t value);
    virtual int32_t GetAutorun();
    virtual bool SetTouch(int32_t value);
    virtual int32_t GetTouch();
    virtual bool SetLog(int32_t value);
    virtual int32_t GetLog();

    // Item keys. Setters give the key store's result, false for a refused
    // item number or text. Text getters give the empty text for a refused
    // item number (and, for DRIVE and FOLDER, for a stored text too long for
    // the item's buffer); GetItemRun gives 0 for a refused number.
    virtual bool SetItemTitle(int32_t item, const char* text);
    virtual const char* GetItemTitle(int32_t item);
    virtual bool SetItemDrive(int32_t item, const char* text);
    virtual const char* GetItemDrive(int32_t item);
    virtual bool SetItemFolder(int32_t item, const char* text);
    virtual const char* GetItemFolder(int32_t item);
    virtual bool SetItemFile(int32_t item, const char* text);
    virtual const char* GetItemFile(int32_t item);
    virtual bool SetItemRun(int32_t item, int32_t value);
    virtual int32_t GetItemRun(int32_t item);

    // Stored path := the user folder's BACKUP\BOOT.INI.
    virtual void SetDefaultPath();
    // Updates the item with this title (RUN 1), or appends it as item NUMBER + 1;
    // items whose titles differ in length get RUN 0. Saves and gives the save's
    // result; false, nothing changed, for a DRIVE or FOLDER text too long or
    // an item number beyond 9.
    virtual bool RegisterItem(const char* title, const char* drive, const char* folder, const char* file);
    // Removes the item's keys (its section stays; later items keep their
    // numbers), lowers NUMBER by 1 (not below 0), saves and gives the save's
    // result; false for a refused item number.
    virtual bool RemoveItem(int32_t item);
    // Makes the stored path's folder when it is missing, then saves there.
    virtual bool SaveCreatingFolder();
    virtual bool LoadStored();
    // Writes "ITEM%02d" of the item into the buffer, cut to size - 1 characters.
    virtual void ItemSection(int32_t item, char* buffer, size_t size);

private:
    static bool IsItem(int32_t item) { return item >= 0 && item < kItemCount; }
    // Stores a DRIVE or FOLDER text with "/" separators through the item's buffer.
    bool StoreItemPath(int32_t item, const char* key, char* buffer, const char* text);
    // Reads a DRIVE or FOLDER key into the item's buffer with "\" separators.
    const char* LoadItemPath(int32_t item, const char* key, char* buffer, const char* defaultValue);
    void StoreItem(int32_t item, const char* title, const char* drive, const char* folder, const char* file);

    char drives_[kItemCount][kItemPathSize] = {};
    char folders_[kItemCount][kItemPathSize] = {};
};
