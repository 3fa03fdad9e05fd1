#pragma once
// Result numbers of the remote-control core: SCPI error numbers without sign
// (0 = success; 1 to 99 are events that do not end a unit) and the internal
// signals of the exchange.

#include <cstdint>

namespace remote_error {
inline constexpr int kNone = 0;
inline constexpr int kOpcInMessage = 50;          // event: OPC/? exists in message
inline constexpr int kSyntax = 102;               // "Syntax error"
inline constexpr int kInvalidSeparator = 103;
inline constexpr int kDataType = 104;
inline constexpr int kParameterNotAllowed = 108;
inline constexpr int kMissingParameter = 109;
inline constexpr int kHeaderSeparator = 111;
inline constexpr int kMnemonicTooLong = 112;
inline constexpr int kUndefinedHeader = 113;
inline constexpr int kNumericData = 120;
inline constexpr int kExponentTooLarge = 123;
inline constexpr int kTooManyDigits = 124;
inline constexpr int kInvalidSuffix = 131;
inline constexpr int kSuffixTooLong = 134;
inline constexpr int kInvalidCharacterData = 141;
inline constexpr int kCharacterDataTooLong = 144;
inline constexpr int kStringData = 150;
inline constexpr int kInvalidStringData = 151;
inline constexpr int kInvalidBlockData = 161;
inline constexpr int kInvalidExpression = 171;
inline constexpr int kExecutionError = 200;
inline constexpr int kCommandProtected = 203;  // the administrator right is missing
inline constexpr int kDataOutOfRange = 222;
inline constexpr int kTooMuchData = 223;
inline constexpr int kIllegalParameterValue = 224;
// A file transfer that failed, by its cause.
inline constexpr int kMassStorage = 250;      // "Mass storage error": a read or write failed
inline constexpr int kMediaFull = 254;        // no room left on the medium
inline constexpr int kFileNameNotFound = 256; // the file, its folder or its drive is not there
inline constexpr int kFileExists = 257;       // a new file's name is taken
inline constexpr int kMediaProtected = 258;   // writing is not permitted there
inline constexpr int kCommunicationFault = 399;   // "Fatal error in Communication-driver"
inline constexpr int kQueryAfterIndefinite = 440;
inline constexpr int kKernelWaitFailed = -1003;
} // namespace remote_error
