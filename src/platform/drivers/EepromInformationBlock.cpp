/*
 * Keeps two sets of 16-bit words in key files, with one shared block object per set. The free
 * functions pick the block, its public methods take the lock, and the Locked methods check the
 * index and touch the keys. A load function first gives the block its file path in the user
 * folder, which a later save relies on. Reads and writes work on the document in memory, and
 * saving is a separate step.
 */
#include "platform/drivers/EepromInformationBlock.h"

#include "platform/util/DirectoryTable.h"
#include "platform/util/PathUtil.h"

#include <array>
#include <memory>

namespace util = lumidoc::util;

namespace {

struct InstanceInfo {
    const char* section;
    int32_t wordCount;
    const char* fileName;
};

// The position in this table is the instance number, so the rows must stay in the order of
// kEepromInstance and kSubsystemInstance.
constexpr std::array<InstanceInfo, 2> kInstances = {{
    {"EEPROM", 1000, "EEPROM.INI"},
    {"SUBSYSTEM", 36864, "SUBSYSTEM.INI"},
}};

constexpr const char* kKeyStem = "ADDRESS";
constexpr int32_t kUnwrittenWord = 65535;

bool KnownInstance(int32_t instance)
{
    return instance >= 0 && instance < static_cast<int32_t>(kInstances.size());
}

bool LoadFromUserFolder(int32_t instance)
{
    // The instance must be a known one: neither the block pointer nor the table index is checked
    // here.
    CEepromInformationBlock* block = GetEepromInformationBlock(instance);
    const char* parts[] = {util::GetUserFolder(), kInstances[instance].fileName, nullptr};
    char path[util::kMaxPathSize];
    util::JoinPathParts(parts, path, sizeof path);
    // The path must be set before Load, which takes no path of its own.
    block->SetFilePath(path);
    return block->Load();
}

} // namespace

CEepromInformationBlock::CEepromInformationBlock(int32_t instance) : instance_(instance) {}

CEepromInformationBlock::~CEepromInformationBlock() = default;

bool CEepromInformationBlock::Load()
{
    std::lock_guard lock(mutex_);
    // The qualified name selects the base version. A plain Load() would call this override again
    // while the mutex is held.
    return CKeyFile::Load();
}

bool CEepromInformationBlock::Save()
{
    std::lock_guard lock(mutex_);
    return CKeyFile::Save();
}

int32_t CEepromInformationBlock::WordCount() const
{
    return KnownInstance(instance_) ? kInstances[instance_].wordCount : 0;
}

const char* CEepromInformationBlock::Section() const
{
    return KnownInstance(instance_) ? kInstances[instance_].section : "";
}

// The caller must already hold mutex_. It is not recursive, so the passes over all words use this
// method and not ReadWord, which would lock it a second time.
int32_t CEepromInformationBlock::ReadWordLocked(int32_t index)
{
    if (index < 0 || index >= WordCount()) {
        return 0;
    }
    return GetIndexedInt(Section(), kKeyStem, index, kUnwrittenWord);
}

int32_t CEepromInformationBlock::WriteWordLocked(int32_t value, int32_t index)
{
    if (index < 0 || index >= WordCount()) {
        return -1;
    }
    // Only the low 16 bits are kept: -1 is stored as 65535 and 70000 as 4464.
    SetIndexedInt(Section(), kKeyStem, index, static_cast<uint16_t>(value));
    return 0;
}

int32_t CEepromInformationBlock::ReadWord(int32_t index)
{
    std::lock_guard lock(mutex_);
    return ReadWordLocked(index);
}

int32_t CEepromInformationBlock::WriteWord(int32_t value, int32_t index)
{
    std::lock_guard lock(mutex_);
    return WriteWordLocked(value, index);
}

bool CEepromInformationBlock::WriteBackAllWords()
{
    // One lock covers the whole pass, so no other task's ReadWord or WriteWord can fall between
    // two words. An unknown instance has a word count of 0, and the pass then does nothing and
    // answers true.
    std::lock_guard lock(mutex_);
    for (int32_t index = 0; index < WordCount(); ++index) {
        SetIndexedInt(Section(), kKeyStem, index, ReadWordLocked(index));
    }
    return true;
}

bool CEepromInformationBlock::ReloadAllWords()
{
    std::lock_guard lock(mutex_);
    for (int32_t index = 0; index < WordCount(); ++index) {
        // Goes through WriteWordLocked for its 16-bit cast, so a key holding 70000 becomes 4464.
        // WriteBackAllWords puts values back without that cast.
        WriteWordLocked(GetIndexedInt(Section(), kKeyStem, index, kUnwrittenWord), index);
    }
    return true;
}

CEepromInformationBlock* GetEepromInformationBlock(int32_t instance)
{
    if (!KnownInstance(instance)) {
        return nullptr;
    }
    // Built on first use and kept until the process ends.
    static const std::array<std::unique_ptr<CEepromInformationBlock>, kInstances.size()> blocks = {
        std::make_unique<CEepromInformationBlock>(kEepromInstance),
        std::make_unique<CEepromInformationBlock>(kSubsystemInstance),
    };
    // The static array keeps ownership, so callers must not delete the block. Every caller asking
    // for the same instance shares one object and one lock.
    return blocks[instance].get();
}

bool LoadEepromIni()
{
    return LoadFromUserFolder(kEepromInstance);
}

bool LoadSubsystemIni()
{
    return LoadFromUserFolder(kSubsystemInstance);
}

bool SaveEepromBlock()
{
    // No null check is needed, because the constant instance is always a known one.
    return GetEepromInformationBlock(kEepromInstance)->Save();
}

bool SaveSubsystemBlock()
{
    return GetEepromInformationBlock(kSubsystemInstance)->Save();
}

int32_t ReadEepromWord(int32_t index)
{
    return GetEepromInformationBlock(kEepromInstance)->ReadWord(index);
}

int32_t ReadSubsystemWord(int32_t index)
{
    return GetEepromInformationBlock(kSubsystemInstance)->ReadWord(index);
}

int32_t WriteEepromWord(int32_t value, int32_t index)
{
    return GetEepromInformationBlock(kEepromInstance)->WriteWord(value, index);
}

int32_t WriteSubsystemWord(int32_t value, int32_t index)
{
    return GetEepromInformationBlock(kSubsystemInstance)->WriteWord(value, index);
}
