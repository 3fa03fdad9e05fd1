/*
 * Carries a whole settings file between the remote link and the calibrate services. Execute checks
 * the parameter's count, kind and size before it reads the block into the buffer and passes the
 * received bytes on; Query fills the same buffer from the services and writes it out as a block.
 * Because both directions share that buffer, its content holds only for the command in progress,
 * and two transfers must not overlap.
 */
#include "remote/tree/CalSystBinSeq.h"

#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CommExecuteControl.h"
#include "remote/core/CommQueryFormat.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/RemoteCoreObjects.h"
#include "remote/tree/CalibrateCommandExecutors.h"
#include "remote/tree/CommandRules.h"
#include "remote/tree/FileCommandRules.h"
#include "remote/tree/RemoteInstrumentServices.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr int kBinaryReadExact = 0;
constexpr int kBinaryReadLast = 1;
constexpr uint32_t kCalSystBinBytes = CCalSystBinSeq::kTransferBytes;

// Static storage keeps the 65536 bytes off the caller's stack. Old bytes stay behind after a
// shorter transfer, so callers must go by the count or length of their own read.
std::array<uint8_t, CCalSystBinSeq::kTransferBytes>& SystemIniTransferBuffer()
{
    static std::array<uint8_t, CCalSystBinSeq::kTransferBytes> buffer;
    return buffer;
}

} // namespace

int CCalSystBinSeq::Execute(const ParameterRecord*, ParsedUnit& message)
{
    if (message.parameterCount == 0) {
        return remote_error::kMissingParameter;
    }
    if (message.parameterCount > 1) {
        return remote_error::kParameterNotAllowed;
    }
    const ParsedParameter& block = message.parameters[0];
    if (block.kind != kParameterBlock) {
        return remote_error::kDataType;
    }
    // A block of exactly 65536 bytes still passes; 65537 is refused.
    if (block.textLength > kTransferBytes) {
        // Read to its end and dropped: the file stays as it is.
        DrainRemoteBlock(SystemIniTransferBuffer().data(), kCalSystBinBytes, block.textLength);
        return remote_error::kTooMuchData;
    }
    std::array<uint8_t, kTransferBytes>& buffer = SystemIniTransferBuffer();
    uint32_t count = 0;
    cQXCommExecuteControl& control = *GetRemoteCoreObjects().executeControl;
    if (const int result = control.ReadBinaryData(buffer.data(), kCalSystBinBytes, &count, kBinaryReadLast, false);
        result != 0) {
        return result;
    }
    // An empty block is refused before the write, so it cannot replace the file with nothing.
    if (count == 0) {
        return remote_error::kSyntax;
    }
    return GetCalibrateServices().WriteSystemIniImage(buffer.data(), count) ? 0 : remote_error::kExecutionError;
}

int CCalSystBinSeq::Query(const ParameterRecord*, ParsedUnit& message)
{
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    std::array<uint8_t, kTransferBytes>& buffer = SystemIniTransferBuffer();
    size_t length = 0;
    const RemoteSystemIniRead read = GetCalibrateServices().ReadSystemIniImage(buffer.data(), buffer.size(), length);
    if (read == RemoteSystemIniRead::kTooLarge) {
        return remote_error::kTooMuchData;
    }
    // Any other failed read is answered as an empty block, not as an error.
    if (read != RemoteSystemIniRead::kRead) {
        length = 0;
    }
    // The reply goes straight to the output, so the message is left without header or parameters
    // of its own.
    message.parameterCount = 0;
    message.headerLength = 0;
    cQXCommQueryFormat& output = *GetRemoteCoreObjects().queryFormat;
    if (const int result = output.WriteBlockHeader(static_cast<int64_t>(length), true); result != 0) {
        return result;
    }
    return length == 0 ? 0
                       : output.WriteText(reinterpret_cast<const char*>(buffer.data()), static_cast<uint32_t>(length));
}
