/*
 * Keeps the start settings and a numbered list of start items as keys in named sections: one BOOT
 * section for the general values and one section for each item. Item numbers in the list run from
 * 1 up to the NUMBER value, and IsItem guards the per-item arrays against numbers out of range.
 * RegisterItem and RemoveItem change the list and then save it, while the single setters here
 * leave saving to the caller. The file path that SetDefaultPath builds is the one from which
 * SaveCreatingFolder takes the folder to create.
 */
#include "app/state/BootInformationBlock.h"

#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"
#include "platform/util/PathUtil.h"
#include "platform/util/TextUtil.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

namespace util = lumidoc::util;

constexpr char kBootSection[] = "BOOT";
constexpr char kBootTitleKey[] = "TITLE";
constexpr char kBootDriveKey[] = "DRIVE";
constexpr char kBootFolderKey[] = "FOLDER";
constexpr char kBootFileKey[] = "FILE";
constexpr char kBootRunKey[] = "RUN";

// "ITEM%02d" of an item number.
struct BootItemSection {
    // Pads to two digits: item 3 gives "ITEM03" and item 12 gives "ITEM12". The text is a member,
    // so a temporary used as a call argument keeps it valid until that full expression ends; its
    // pointer must not be stored.
    explicit BootItemSection(int32_t item) { std::snprintf(text, sizeof text, "ITEM%02d", item); }
    char text[CBootInformationBlock::kItemSectionSize];
};

bool BootPathFits(const char* text)
{
    // The length must stay below kItemPathSize so that the terminator fits as well; null is
    // refused here for all callers.
    return text != nullptr && strnlen(text, CBootInformationBlock::kItemPathSize) < CBootInformationBlock::kItemPathSize;
}

} // namespace

bool CBootInformationBlock::SetMode(int32_t value)
{
    return SetInt(kBootSection, "MODE", value);
}

int32_t CBootInformationBlock::GetMode()
{
    return GetInt(kBootSection, "MODE", 0);
}

bool CBootInformationBlock::SetNumber(int32_t value)
{
    return SetInt(kBootSection, "NUMBER", value);
}

int32_t CBootInformationBlock::GetNumber()
{
    return GetInt(kBootSection, "NUMBER", 0);
}

bool CBootInformationBlock::SetAutorun(int32_t value)
{
    return SetInt(kBootSection, "AUTORUN", value);
}

int32_t CBootInformationBlock::GetAutorun()
{
    // The fallback value is 1 here and for TOUCH, while MODE, NUMBER and LOG use 0.
    return GetInt(kBootSection, "AUTORUN", 1);
}

bool CBootInformationBlock::SetTouch(int32_t value)
{
    return SetInt(kBootSection, "TOUCH", value);
}

int32_t CBootInformationBlock::GetTouch()
{
    return GetInt(kBootSection, "TOUCH", 1);
}

bool CBootInformationBlock::SetLog(int32_t value)
{
    return SetInt(kBootSection, "LOG", value);
}

int32_t CBootInformationBlock::GetLog()
{
    return GetInt(kBootSection, "LOG", 0);
}

bool CBootInformationBlock::SetItemTitle(int32_t item, const char* text)
{
    return IsItem(item) && text != nullptr && SetString(BootItemSection(item).text, kBootTitleKey, text);
}

const char* CBootInformationBlock::GetItemTitle(int32_t item)
{
    // A bad item number and a null result both end as an empty text, so RegisterItem can compare
    // titles without testing for null.
    const char* text = IsItem(item) ? GetString(BootItemSection(item).text, kBootTitleKey, "DZN") : nullptr;
    return text != nullptr ? text : "";
}

bool CBootInformationBlock::SetItemDrive(int32_t item, const char* text)
{
    return IsItem(item) && StoreItemPath(item, kBootDriveKey, drives_[item], text);
}

const char* CBootInformationBlock::GetItemDrive(int32_t item)
{
    if (!IsItem(item)) {
        return "";
    }
    char userFolder[util::kDirectoryEntrySize] = {};
    std::snprintf(userFolder, sizeof userFolder, "%s", util::GetUserFolder());
    // Brings the default into the form with forward slashes that StoreItemPath writes, so
    // LoadItemPath converts a default and a stored value alike.
    util::ReplaceCharacters(userFolder, "\\", '/');
    return LoadItemPath(item, kBootDriveKey, drives_[item], userFolder);
}

bool CBootInformationBlock::SetItemFolder(int32_t item, const char* text)
{
    return IsItem(item) && StoreItemPath(item, kBootFolderKey, folders_[item], text);
}

const char* CBootInformationBlock::GetItemFolder(int32_t item)
{
    return IsItem(item) ? LoadItemPath(item, kBootFolderKey, folders_[item], "system") : "";
}

bool CBootInformationBlock::SetItemFile(int32_t item, const char* text)
{
    return IsItem(item) && text != nullptr && SetString(BootItemSection(item).text, kBootFileKey, text);
}

const char* CBootInformationBlock::GetItemFile(int32_t item)
{
    const char* text = IsItem(item) ? GetString(BootItemSection(item).text, kBootFileKey, "*.MIF") : nullptr;
    return text != nullptr ? text : "";
}

bool CBootInformationBlock::SetItemRun(int32_t item, int32_t value)
{
    return IsItem(item) && SetInt(BootItemSection(item).text, kBootRunKey, value);
}

int32_t CBootInformationBlock::GetItemRun(int32_t item)
{
    // An item out of range reads 0 rather than the fallback 1, so it does not count as one to run.
    return IsItem(item) ? GetInt(BootItemSection(item).text, kBootRunKey, 1) : 0;
}

void CBootInformationBlock::SetDefaultPath()
{
    char path[util::kMaxPathSize] = {};
    const char* parts[] = {util::GetUserFolder(), "BACKUP", "BOOT.INI", nullptr};
    util::JoinPath(parts, path, sizeof path);
    SetFilePath(path);
}

bool CBootInformationBlock::RegisterItem(const char* title, const char* drive, const char* folder, const char* file)
{
    // Everything that can refuse the arguments is tested before the first entry is changed.
    if (title == nullptr || file == nullptr || !BootPathFits(drive) || !BootPathFits(folder)) {
        return false;
    }
    const size_t titleLength = std::strlen(title);
    bool listed = false;
    // This pass only looks for the title. The loop is held by IsItem as well as by NUMBER, because
    // a stored count may be larger than the list allows.
    for (int32_t item = 1; item <= GetNumber() && IsItem(item); ++item) {
        listed = listed || std::strcmp(GetItemTitle(item), title) == 0;
    }
    const int32_t next = GetNumber() + 1;
    // A full list refuses only a new title; a listed one can still be updated. A negative stored
    // count is caught too: NUMBER -1 gives next = 0, which is below 1. The test stands before the
    // second loop because that loop already changes entries.
    if (!listed && (next < 1 || !IsItem(next))) {
        return false;
    }
    bool found = false;
    for (int32_t item = 1; item <= GetNumber() && IsItem(item); ++item) {
        const char* itemTitle = GetItemTitle(item);
        if (std::strlen(itemTitle) != titleLength) {
            SetItemRun(item, 0);
        } else if (std::strcmp(itemTitle, title) == 0) {
            // The loop does not stop at a match, so every item with this title gets the new
            // values.
            StoreItem(item, title, drive, folder, file);
            found = true;
        }
    }
    if (!found) {
        // With NUMBER 2 and an unlisted title, the item goes to ITEM03 and NUMBER becomes 3.
        // Updating a listed title leaves the count alone.
        StoreItem(next, title, drive, folder, file);
        SetNumber(next);
    }
    return SaveCreatingFolder();
}

bool CBootInformationBlock::RemoveItem(int32_t item)
{
    if (!IsItem(item)) {
        return false;
    }
    const BootItemSection section(item);
    for (const char* key : {kBootTitleKey, kBootDriveKey, kBootFolderKey, kBootFileKey, kBootRunKey}) {
        RemoveKey(section.text, key);
    }
    // The lower bound keeps the count from going negative when an item is removed while NUMBER is
    // already 0.
    SetNumber(std::max(GetNumber() - 1, 0));
    return SaveCreatingFolder();
}

bool CBootInformationBlock::SaveCreatingFolder()
{
    char folder[util::kMaxPathSize] = {};
    // A path without a folder part skips the creation and goes straight to Save, whose result is
    // the only one returned.
    if (util::GetDirectoryPart(GetFilePath(), folder, sizeof folder) != 0 && util::TestPathKind(folder, 4) == 0) {
        util::MakeDirectoryTree(folder);
    }
    return Save();
}

bool CBootInformationBlock::LoadStored()
{
    return Load();
}

void CBootInformationBlock::ItemSection(int32_t item, char* buffer, size_t size)
{
    if (buffer != nullptr && size > 0) {
        // The number is not checked with IsItem here. A buffer that is too small receives a
        // shortened but still terminated name.
        std::snprintf(buffer, size, "%s", BootItemSection(item).text);
    }
}

bool CBootInformationBlock::StoreItemPath(int32_t item, const char* key, char* buffer, const char* text)
{
    // A path that does not fit is refused before the item's buffer is touched.
    if (!BootPathFits(text)) {
        return false;
    }
    std::snprintf(buffer, kItemPathSize, "%s", text);
    // Paths are stored with forward slashes and handed out with backslashes: "a\b" is stored as
    // "a/b", and LoadItemPath turns it back into "a\b".
    util::ReplaceCharacters(buffer, "/\\", '/');
    return SetString(BootItemSection(item).text, key, buffer);
}

const char* CBootInformationBlock::LoadItemPath(int32_t item, const char* key, char* buffer, const char* defaultValue)
{
    const char* text = GetString(BootItemSection(item).text, key, defaultValue);
    if (!BootPathFits(text)) {
        // A missing or overlong text yields an empty path, not a cut one that could name a
        // different folder.
        buffer[0] = '\0';
        return buffer;
    }
    std::snprintf(buffer, kItemPathSize, "%s", text);
    util::ReplaceCharacters(buffer, "/", '\\');
    // The result points into the item's own buffer, which the next get or set of the same field
    // rewrites; a caller that needs the text longer must copy it.
    return buffer;
}

void CBootInformationBlock::StoreItem(int32_t item, const char* title, const char* drive, const char* folder,
                                      const char* file)
{
    // The results are not checked here; RegisterItem has already tested the item number, the null
    // pointers and the path lengths.
    SetItemTitle(item, title);
    SetItemDrive(item, drive);
    SetItemFolder(item, folder);
    SetItemFile(item, file);
    SetItemRun(item, 1);
}
