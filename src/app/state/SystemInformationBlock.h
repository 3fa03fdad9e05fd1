#pragma once
// SYSTEM.INI in the user folder: the instrument's identity (maker, model,
// special version, serial number), its language region and power code, the
// Ethernet hardware address, the monitor state and the write counters of the
// three flash areas that hold the file. Getters create a missing key with its
// default in the in-memory document; setters change only the document; the
// file is written only by SaveCounted, SaveToFile and WriteRaw, always through
// a temporary file beside it and with owner-only access (it holds the
// network identity).

#include "platform/util/KeyFile.h"

#include <cstdint>

class CSystemInformationBlock : public lumidoc::util::CKeyFile {
public:
    // The largest SYSTEM.INI that Reload takes: a 64 KiB container less its header.
    static constexpr uint32_t kMaxFileBytes = 65484;
    // The flash areas that can hold the file, each with its write counter.
    static constexpr int32_t kFlashAreas = 3;

    CSystemInformationBlock(); // stored path: the user folder's "SYSTEM.INI"

    virtual const char* GetCompany();
    virtual bool SetCompany(const char* text);
    virtual const char* GetModel();
    virtual bool SetModel(const char* text);
    virtual int32_t GetSpecial();
    virtual bool SetSpecial(int32_t value);
    virtual const char* GetSerial();
    virtual bool SetSerial(const char* text);
    virtual const char* GetLanguageRegion();
    virtual bool SetLanguageRegion(const char* text);
    virtual const char* GetPowerCode();
    virtual bool SetPowerCode(const char* text);
    virtual const char* GetMacAddress();
    virtual bool SetMacAddress(const char* text);
    virtual bool SetMonitorState(uint8_t value);
    virtual bool IsMonitorStateOn(); // [MONITOR] STATE is 1
    virtual bool SetWriteCount(int32_t index, int32_t value);
    virtual int32_t GetWriteCount(int32_t index);
    virtual bool IsSaved();
    // Saves with write counting, trying the flash areas 0, 1 and 2 in turn:
    // each attempt takes back the previous area's count, counts itself and
    // saves; the first success sets the saved marker. Returns the last save's
    // result (0 on success).
    virtual int32_t SaveCounted();
    // Replaces SYSTEM.INI with the bytes; true when all of them are in place.
    virtual bool WriteRaw(const void* bytes, uint32_t length);
    // Re-reads SYSTEM.INI through a container built around it, up to the first
    // NUL or 0xFF byte. False (the document unchanged) when the file is
    // missing, unreadable, empty or larger than kMaxFileBytes.
    virtual bool Reload();
    // Reads SYSTEM.INI whole into the buffer of `capacity` bytes and gives its
    // size in `length`. False when the file is missing or unreadable, and when
    // it is larger than the buffer (nothing copied; `length` tells the size).
    virtual bool ReadRaw(void* buffer, uint32_t capacity, uint32_t& length);
    // Writes the document as SYSTEM.INI: 0, or -1 when the file could not be
    // written (the old file then stays as it was).
    virtual int32_t SaveToFile();

private:
    uint8_t saved_ = 0;
};
