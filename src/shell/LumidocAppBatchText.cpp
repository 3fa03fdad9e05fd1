// Batch mode's words to the user: the options that are no trace files and
// the line that says why an argument gave no report.

#include "platform/messages/MessageIds.h"
#include "shell/LumidocApp.h"

#include "fileio/sor/SorRelabel.h"
#include "fileio/sor/SorSupParams.h"
#include "grams/file/FileFileGram.h"
#include "platform/os/Os.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

using namespace lumidoc::message_ids;

namespace {

// SOR files are a few megabytes; a larger file is not read to tell why.
constexpr std::streamsize kBatchInspectLimit = 64 << 20;
// Compared with what ReportTraceType gives for an argument; a match selects the event-map wording
// in DescribeBatchFailure.
constexpr uint16_t kBatchFgmType = 21;

} // namespace

// Judges the container first and the supplier name only when the container is whole, so a damaged
// file is never blamed on another maker. A file that can not be opened also gives "", and
// DescribeBatchFailure then falls back to its general wording.
std::string CLumidocApp::DescribeTraceFileBytes(const std::string& hostPath)
{
    std::ifstream input(hostPath, std::ios::binary);
    if (!input) {
        return {};
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(4096);
    std::istreambuf_iterator<char> at(input);
    for (std::streamsize n = 0; at != std::istreambuf_iterator<char>() && n < kBatchInspectLimit; ++at, ++n) {
        bytes.push_back(static_cast<uint8_t>(*at));
    }
    const SorFileInspection inspection = InspectSorFile(bytes);
    switch (inspection.shape) {
    case SorFileShape::kNotSor:
        // An empty file is told apart here, within the not-SOR shape.
        return bytes.empty() ? "the file is empty" : "the file is not a SOR trace file";
    case SorFileShape::kDamaged:
        // Too few bytes means a cut-off file: 40000 bytes whose blocks take 52000 read "40000
        // bytes of the 52000 its blocks take". Otherwise shortness is not the cause and the block
        // map is named.
        if (inspection.neededBytes > bytes.size()) {
            return "the file is damaged or truncated (" + std::to_string(bytes.size()) + " bytes of the " +
                   std::to_string(inspection.neededBytes) + " its blocks take)";
        }
        return "the file is damaged (its block map can not be read)";
    case SorFileShape::kWhole:
        break;
    }
    if (!CFileFileGram::IsMakerSupplierName(inspection.supplierName.c_str())) {
        const std::string& name = inspection.supplierName;
        // Trims the padding spaces for the message: in "  ABC " first is 2 and the last non-space
        // is 4, so 4 + 1 - 2 = 3 characters remain. An empty or all-space name gives npos and must
        // not reach substr.
        const size_t first = name.find_first_not_of(' ');
        const std::string supplier =
            first == std::string::npos
                ? "no supplier name"
                : "supplier \"" + name.substr(first, name.find_last_not_of(' ') + 1 - first) + "\"";
        return "the trace was written by another maker's instrument (" + supplier + "); only " + kSorMakerName +
               " traces are reported";
    }
    return {};
}

// Reads every argument before deciding, so the result does not depend on the order: a bad option
// outranks help, help outranks version, and version outranks the run. The files are collected even
// when an option stops the run.
int32_t CLumidocApp::ParseBatchOptions(int argc, char** argv, std::vector<std::string>& files, std::string& unknown)
{
    files.clear();
    unknown.clear();
    bool optionsEnd = false;
    int32_t option = kBatchRun;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        // A lone "-" and an empty argument count as files. After "--" so does "-x.SOR", which
        // would otherwise be an unknown option.
        if (optionsEnd || argument[0] != '-' || argument[1] == '\0') {
            files.emplace_back(argument);
        } else if (std::strcmp(argument, "--") == 0) {
            optionsEnd = true;
        } else if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            option = option == kBatchBadOption ? option : kBatchHelp;
        } else if (std::strcmp(argument, "--version") == 0) {
            option = option == kBatchRun ? kBatchVersion : option;
        } else {
            option = kBatchBadOption;
            if (unknown.empty()) {
                unknown = argument;
            }
        }
    }
    // Leaves unknown empty, by which InitInstance tells a missing file from a bad option. A
    // command line of just "--" ends here too.
    if (option == kBatchRun && files.empty()) {
        return kBatchBadOption;
    }
    return option;
}

std::string CLumidocApp::DescribeArgumentFile(const std::string& hostPath)
{
    // Comes before the probe because such a file may well exist on the host; RunBatchReport still
    // refuses its path.
    if (hostPath.find('\\') != std::string::npos) {
        return "its path holds a backslash (\\), which the instrument's paths read as a separator: rename the "
               "folder or file";
    }
    // 0 or a negated errno value, hence the negative cases and the sign change before strerror.
    const int error = lumidoc::os::ProbeRegularFileForReading(hostPath);
    switch (error) {
    case 0:
        return {};
    case -ENOENT:
        return "there is no such file";
    case -ENOTDIR:
        return "a part of its path is a file, not a folder";
    case -EISDIR:
        return "it is a folder, not a trace file";
    case -EINVAL:
        return "it is not a regular file";
    case -EACCES:
    case -EPERM:
        return "the file can not be read (permission denied)";
    default:
        return std::string("the file can not be read (") + std::strerror(-error) + ")";
    }
}

// Looks for the most concrete cause first: the state of the argument's file, then its bytes, then
// the plain text of the result.
std::string CLumidocApp::DescribeBatchFailure(const std::string& argument, int32_t result, int32_t language,
                                              const std::string& pdfFolder)
{
    const bool eventMapSet = CInstrumentBridge::ReportTraceType(argument) == kBatchFgmType;
    // A result about the argument's own file: the file's own state says why
    // (none there, a folder, not to be read).
    const bool aboutTheFile = result == kMsgInvalidPathName || result == kMsgUnknownFileOrFolder ||
                              result == CInstrumentBridge::kReportJobNotStarted || result == kMsgFailedToOpenFile ||
                              result == kMsgFailedToReadFile || result == kMsgCannotLoadFile;
    if (aboutTheFile) {
        // An empty answer means the file is there and readable, so the result falls through to the
        // switch.
        const std::string why = DescribeArgumentFile(argument);
        if (!why.empty()) {
            const std::string lead = result == CInstrumentBridge::kReportJobNotStarted ? "Not reported"
                                     : result == kMsgCannotLoadFile                    ? "Cannot load this file"
                                                                                       : DescribeReportResult(result, language);
            return lead + ": " + why;
        }
    }
    switch (result) {
    case kMsgWritingNotAllowed:
        return "The report can not be written: the folder is not writable (" + pdfFolder + ")";
    case kMsgFreeSpaceNotEnough:
        return "The report can not be written: the disk is full (" + pdfFolder + ")";
    case kMsgFailedToWriteFile:
        return "The report can not be written (" + pdfFolder + ")";
    case kMsgFailedToOpenFile:
    case kMsgFailedToReadFile:
    case kMsgCannotLoadFile:
    case kMsgIrregularFileFormat: {
        std::string lead = result == kMsgIrregularFileFormat ? DescribeReportResult(result, language)
                                                        : "Cannot load this file";
        // The bytes of the argument are inspected as SOR only when it is no event-map set.
        if (eventMapSet) {
            return lead + ": the event-map set (its Header.CSV and PW01.SOR onwards) can not be read";
        }
        const std::string why = DescribeTraceFileBytes(argument);
        if (!why.empty()) {
            return lead + ": " + why;
        }
        // Reached when the bytes gave no reason, so the wording rests on the result alone.
        if (result == kMsgIrregularFileFormat) {
            return lead + ": the file holds no trace the instrument can show";
        }
        return lead + ": invalid file format";
    }
    default:
        // Also takes path results and kReportJobNotStarted when the file itself proved readable.
        return DescribeReportResult(result, language);
    }
}
