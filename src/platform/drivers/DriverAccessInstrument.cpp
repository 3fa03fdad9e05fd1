/*
 * Reaches three instrument drivers through short sessions that open, act and close within each
 * call. Power-meter transfers share one block layout and differ only in the command code, and
 * their control answer goes back unchanged. FUNC_DRV reads return a word through the pointer and a
 * session result beside it, while its handler and switch calls use the shared command helpers.
 * EEPROM calls reduce their outcome to 1 or 0, or to the word read, and turn word addresses into
 * byte positions.
 */
#include "platform/drivers/DriverAccessInstrument.h"

#include "platform/drivers/DriverAccess.h"

namespace drv = lumidoc::drivers;

namespace {

constexpr const char* kOpmName = "OPM_DRV";
constexpr const char* kFuncName = "FUNC_DRV";
constexpr const char* kEepromName = "EEPROM";
constexpr int32_t kSaveBanks = '<', kWriteBank6000 = '=', kReadBank6000 = '>';
constexpr int32_t kModbusWrite = '?', kModbusRead = '@', kWriteBank7000 = 'B';
constexpr int32_t kReadBank7000 = 'C', kWriteWord8000 = 'D', kReadWord8000 = 'E';
constexpr int32_t kFuncAcqHandler = 50, kFuncOpmHandler = 51, kFuncSwitch = 52;
constexpr int32_t kFuncTemperature = 65, kFuncStateCode = 66, kFuncHardwareVersion = 68;
constexpr int32_t kEepromStoreChecksum = 17, kEepromVerifyChecksum = 18;
// Ten-thousandths of a degree; readings below it are too cold.
constexpr int32_t kFuncTemperatureLowLimit = -119999;

// The address takes two words after start and count, which makes the 16 bytes. The caller's array
// must hold count words, as the driver gets only its address.
int32_t OpmTransfer(int32_t command, int32_t start, int32_t count, uint16_t* buffer)
{
    uint8_t block[16]{};
    drv::SetBlockWord(block, 0, start);
    drv::SetBlockWord(block, 1, count);
    drv::SetBlockAddress(block, 2, buffer);
    return drv::DriverControlAnswer(kOpmName, "", command, block);
}

// Stores the word the driver gives; answers the open's result.
int32_t FuncRead(const char* mode, int32_t code, int32_t* value)
{
    // Zeroed so that a failed open, after which the control has no effect, still yields 0.
    uint8_t block[4]{};
    drv::DriverSession session(kFuncName, mode);
    session.Control(code, block);
    session.Close();
    *value = drv::BlockWord(block, 0);
    // Close leaves the stored handle as it was, so the open's result can still be read here.
    return session.OpenResult();
}

// The word's device position: twice the word address taken as 16 bits.
int32_t EepromPosition(int32_t address)
{
    // Word address 3 gives byte 6; 0x10003 also gives 6, because the upper bits are cut off first.
    return static_cast<int32_t>(static_cast<uint16_t>(address)) * 2;
}

} // namespace

int32_t OpmDrvModbusRead(int32_t start, int32_t count, uint16_t* buffer)
{
    return OpmTransfer(kModbusRead, start, count, buffer);
}

int32_t OpmDrvModbusWrite(int32_t start, int32_t count, uint16_t* buffer)
{
    return OpmTransfer(kModbusWrite, start, count, buffer);
}

int32_t OpmDrvReadWord8000(int32_t start, int32_t count, uint16_t* buffer)
{
    return OpmTransfer(kReadWord8000, start, count, buffer);
}

int32_t OpmDrvWriteWord8000(int32_t start, int32_t count, uint16_t* buffer)
{
    return OpmTransfer(kWriteWord8000, start, count, buffer);
}

int32_t OpmDrvReadBank7000(int32_t start, int32_t count, uint16_t* buffer)
{
    return OpmTransfer(kReadBank7000, start, count, buffer);
}

int32_t OpmDrvWriteBank7000(int32_t start, int32_t count, uint16_t* buffer)
{
    return OpmTransfer(kWriteBank7000, start, count, buffer);
}

int32_t OpmDrvReadBank6000(int32_t start, int32_t count, uint16_t* buffer)
{
    return OpmTransfer(kReadBank6000, start, count, buffer);
}

int32_t OpmDrvWriteBank6000(int32_t start, int32_t count, uint16_t* buffer)
{
    return OpmTransfer(kWriteBank6000, start, count, buffer);
}

int32_t OpmDrvSaveBanks()
{
    uint8_t block[4]{};
    drv::SetBlockWord(block, 0, 1);
    return drv::DriverControlAnswer(kOpmName, "", kSaveBanks, block);
}

int32_t FuncDrvReadHardwareVersion(int32_t* value)
{
    return FuncRead("w", kFuncHardwareVersion, value);
}

int32_t FuncDrvReadStateCode(int32_t* value)
{
    return FuncRead("r", kFuncStateCode, value);
}

int32_t FuncDrvReadTemperature(int32_t* value)
{
    uint8_t block[4]{};
    drv::DriverSession session(kFuncName, "r");
    session.Control(kFuncTemperature, block);
    // After a failed open this is negative too, which is how IsTemperatureBelowLimit notices a
    // failed read.
    const int32_t closed = session.Close();
    *value = drv::BlockWord(block, 0);
    return closed;
}

bool IsTemperatureBelowLimit()
{
    int32_t value = 0;
    if (FuncDrvReadTemperature(&value) < 0) {
        return false;
    }
    // Strict comparison: -120000 (-12 degrees) is below, -119999 is not.
    return value < kFuncTemperatureLowLimit;
}

int32_t FuncDrvSetAcqHandler(DriverRoutine routine)
{
    return drv::DriverRoutineCommand(kFuncName, "w", kFuncAcqHandler, routine);
}

int32_t FuncDrvSetOpmHandler(DriverRoutine routine)
{
    return drv::DriverRoutineCommand(kFuncName, "w", kFuncOpmHandler, routine);
}

int32_t FuncDrvWriteSwitch(int32_t value)
{
    return drv::DriverWordCommand(kFuncName, "w", kFuncSwitch, value);
}

int32_t EepromVerifyChecksum()
{
    drv::DriverSession session(kEepromName, "w");
    if (!session.IsOpen()) {
        return 0;
    }
    const int32_t answer = session.Control(kEepromVerifyChecksum, nullptr);
    session.Close();
    return answer >= 0 ? 1 : 0;
}

int32_t EepromStoreChecksum()
{
    // No separate open check is needed: after a failed open both control and close answer below 0,
    // which gives 0.
    drv::DriverSession session(kEepromName, "w");
    const int32_t answer = session.Control(kEepromStoreChecksum, nullptr);
    const int32_t closed = session.Close();
    return answer >= 0 && closed >= 0 ? 1 : 0;
}

int32_t EepromReadWord(int32_t address)
{
    drv::DriverSession session(kEepromName, "r");
    // Seek runs only on an open driver; on an early return the destructor closes the session.
    if (!session.IsOpen() || session.Seek(EepromPosition(address)) != 0) {
        return 0;
    }
    uint8_t bytes[2]{};
    if (session.Read(bytes, sizeof bytes) != sizeof bytes) {
        return 0;
    }
    // High byte first: 0x12 and 0x34 give 0x1234. A stored 0 looks the same as a failed read.
    return bytes[0] << 8 | bytes[1];
}

int32_t EepromWriteWord(int32_t address, int32_t value)
{
    drv::DriverSession session(kEepromName, "w");
    if (!session.IsOpen() || session.Seek(EepromPosition(address)) != 0) {
        return 0;
    }
    // Same byte order as EepromReadWord; only the low 16 bits are kept, so 0x12345 goes out as
    // 0x2345.
    const uint8_t bytes[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    return session.Write(bytes, sizeof bytes) >= 0 ? 1 : 0;
}
