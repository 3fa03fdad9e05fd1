#pragma once
// The persistent words of the instrument drivers, one 16-bit word per key
// "ADDRESS<index>" of a key file in the user folder:
//   instance 0: section "EEPROM", 1000 words, "EEPROM.INI" (the EEPROM image);
//   instance 1: section "SUBSYSTEM", 36864 words, "SUBSYSTEM.INI" (the optical
//   power meter's register banks).
// A word that was never written reads 65535 and is created with that value.
// Several tasks use a block at once: every operation holds the block's lock.

#include "platform/util/KeyFile.h"

#include <cstdint>
#include <mutex>

class CEepromInformationBlock : public lumidoc::util::CKeyFile {
public:
    // Instance 0 or 1; any other has no words.
    explicit CEepromInformationBlock(int32_t instance);
    ~CEepromInformationBlock() override;

    bool Load() override;
    bool Save() override;

    // 0 for an index outside the words; a missing key is created with 65535.
    virtual int32_t ReadWord(int32_t index);
    // Stores the value's low 16 bits; -1 for an index outside the words, else 0.
    virtual int32_t WriteWord(int32_t value, int32_t index);
    // Writes every word back as ReadWord gives it (creating missing keys).
    virtual bool WriteBackAllWords();
    // Reads every key (65535 when missing) and stores it as a 16-bit word.
    virtual bool ReloadAllWords();

    int32_t Instance() const { return instance_; }
    int32_t WordCount() const;

private:
    const char* Section() const;
    int32_t ReadWordLocked(int32_t index);
    int32_t WriteWordLocked(int32_t value, int32_t index);

    int32_t instance_;
    std::mutex mutex_;
};

inline constexpr int32_t kEepromInstance = 0;
inline constexpr int32_t kSubsystemInstance = 1;

// The process's block of the instance, built on first use; null above 1.
CEepromInformationBlock* GetEepromInformationBlock(int32_t instance);

// Set the block's file to the user folder's "EEPROM.INI" / "SUBSYSTEM.INI" and
// load it (a missing file leaves the document empty).
bool LoadEepromIni();
bool LoadSubsystemIni();
bool SaveEepromBlock();
bool SaveSubsystemBlock();
int32_t ReadEepromWord(int32_t index);
int32_t ReadSubsystemWord(int32_t index);
int32_t WriteEepromWord(int32_t value, int32_t index);
int32_t WriteSubsystemWord(int32_t value, int32_t index);
