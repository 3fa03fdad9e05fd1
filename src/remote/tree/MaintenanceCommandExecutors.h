#pragma once
// The executors of the maintenance commands: the trace output's switch
// (DEBUG), reads and writes of the dump area as hexadecimal texts (DUMP) or
// blocks (DUMPBIN), which exist only after DUMPENABLE, and the register access
// of the optical power meter that no header reaches.
//
// DUMP and DUMPBIN reach nothing but the 40-byte dump area: an access that
// would reach outside it is refused with 224 before anything is read or
// written.

#include "remote/core/CommActive.h"
#include "remote/core/CommMessage.h"

#include <array>
#include <atomic>
#include <cstdint>

struct GramFunctionRequest;

inline constexpr uint32_t kDumpAreaBytes = 40;
inline constexpr uint32_t kDumpStagingBytes = 65536;
// The most data a DUMPBIN query asks for before its count is cut to the
// staging buffer.
inline constexpr int64_t kDumpbinQueryLimit = 1048576;

// Element widths: read and written, then (writes only) filled.
enum DumpWidth : int32_t {
    kDumpByte = 0,
    kDumpWord = 1,
    kDumpLong = 2,
    kDumpFillByte = 3,
    kDumpFillWord = 4,
    kDumpFillLong = 5,
};

// 00 11 22 33 44 55 66 77 and 32 zeros at start; kept until the program ends.
std::array<uint8_t, kDumpAreaBytes>& DumpArea();
// DUMPENABLE 1, DUMPDISABLE 0; DUMP and DUMPBIN test its low 16 bits.
std::atomic<int32_t>& DumpEnableFlag();
std::array<uint8_t, kDumpStagingBytes>& DumpStagingBuffer();

// 1, 2 or 4 bytes per element of the width.
uint32_t DumpElementSize(int32_t width);
// Words at even, longs at multiples of 4; else 224.
int CheckDumpAlignment(int32_t width, uint32_t address);
// count elements of size bytes between the area at the byte offset and the
// caller's buffer, in the host's byte order; 224 (nothing copied) when they
// reach outside the area. The space is not looked at.
int ReadDumpArea(void* destination, int32_t space, uint32_t address, int64_t count, uint32_t size);
int WriteDumpArea(const void* source, int32_t space, uint32_t address, int64_t count, uint32_t size);
// An optional comma, then "#H" and the value's upper-case hexadecimal digits
// (2, 4 or 8 by width) written character by character; the comma's error.
int WriteHexValue(uint32_t value, int32_t width, bool commaFirst);

class ActiveDebug : public cQXActive {
public:
    int IsActive(int argument) override;
};

class cCommDebugLogStateSequence : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommDebugLogSaveExecOnly : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

// The address, count, width and space every DUMP and DUMPBIN unit starts
// with.
struct DumpAccess {
    uint32_t address = 0;
    int32_t count = 1;
    int32_t width = kDumpByte;
    int32_t space = 0;
};

class DumpSequence : public cQXCommMessage {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class DumpbinSequence : public cQXCommMessage {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
    // The block header of count x size bytes, then the staging buffer's
    // bytes; the first error.
    static int SendBlock(int32_t width, int64_t count);
    // Parameter 5's block into the staging buffer and on into the area.
    static int ReceiveBlock(ParsedUnit& message, int64_t length, const DumpAccess& access, uint32_t& received);
};

class DumpEnableSequence : public cQXCommMessage {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

class DumpDisableSequence : public cQXCommMessage {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

// No node names the three below.
class cCommDebugLogGetQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommDebugLogInitializeExecOnly : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
};

// Registers of the optical power meter module: address, count and (writes)
// the value. The value holds two registers, so a count above 2 gives 224.
class ModbusSequence : public cQXCommMessage {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};
