/*
 * Builds archives with ZipCreateArchive and checks them in three ways: by fixed byte offsets, by
 * reading the records back in sequence, and by extracting them again. An archive holds a local
 * header, name and data for each entry, then a central header for each entry in the same order,
 * then one end record. Method 0 stores data and method 8 deflates it. Archive and source paths are
 * given in instrument form, while the test files are prepared and read through host paths.
 */
#include "platform/util/ZipArchive.h"
#include "platform/util/ZipExtractor.h"
#include "platform/util/ZipRecord.h"
#include "platform/util/ZipStream.h"

#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"
#include "support/platform/util/UtilTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace lumidoc::util {
namespace {

using test::Quoted;
using test::ReadHostFile;
using test::TempFolder;
using test::WriteHostFile;
namespace fs = std::filesystem;

// A packed header field copied into a value of its own: EXPECT_EQ takes its
// arguments by reference, and a reference to a field that lies at an odd
// address is a misaligned access.
template <typename T>
T FieldValue(T field)
{
    return field;
}

std::vector<ZipRecord> ReadRecords(const std::string& archivePath)
{
    std::vector<ZipRecord> records;
    std::unique_ptr<ZipStream> stream = StreamNew(kZipStreamBufferSize);
    EXPECT_EQ(StreamOpen(*stream, archivePath.c_str(), "rb"), 0);
    std::vector<uint8_t> scratch(4096);
    ZipRecord record;
    // Any result other than kZipOk ends the loop, be it the end of the archive or damage, so
    // callers check the number of records. The end record is returned as a record too.
    while (ZipReadRecord(*stream, record) == kZipOk) {
        // The data has to be passed over before the next read, or the stream would stand in the
        // middle of the contents instead of at a header.
        EXPECT_EQ(ZipSkipData(*stream, record, scratch.data(), scratch.size()), kZipOk);
        records.push_back(record);
    }
    return records;
}

// Every central header repeats what its local header says.
void ExpectHeadersAgree(const std::vector<ZipRecord>& records)
{
    // These pointers refer into the caller's vector, which does not change while they are in use.
    std::vector<const ZipRecord*> locals;
    std::vector<const ZipRecord*> centrals;
    for (const ZipRecord& record : records) {
        (record.signature == kZipLocalSignature ? locals : centrals).push_back(&record);
    }
    // Everything that is not a local header was put in this list, so its last element is the end
    // record. The records must therefore include at least that one.
    centrals.pop_back(); // the end record
    ASSERT_EQ(locals.size(), centrals.size());
    for (size_t i = 0; i < locals.size(); ++i) {
        // Entries are paired by position, which also checks that the directory keeps the order of
        // the local headers.
        const ZipLocalHeader& l = locals[i]->local;
        const ZipCentralHeader& c = centrals[i]->central;
        EXPECT_EQ(FieldValue(l.crc32), FieldValue(c.crc32)) << i;
        EXPECT_EQ(FieldValue(l.compressedSize), FieldValue(c.compressedSize)) << i;
        EXPECT_EQ(FieldValue(l.uncompressedSize), FieldValue(c.uncompressedSize)) << i;
        EXPECT_EQ(FieldValue(l.method), FieldValue(c.method)) << i;
        EXPECT_EQ(locals[i]->name, centrals[i]->name) << i;
    }
}

TEST(ZipArchiveTest, EmptyListGivesTheEndRecordAlone)
{
    TempFolder folder;
    const char* names[] = {nullptr};
    ASSERT_EQ(ZipCreateArchive(folder.Path("e.zip").c_str(), folder.Path().c_str(), names, 8, nullptr), 0);
    const std::string archive = ReadHostFile(folder.Host("e.zip"));
    ASSERT_EQ(archive.size(), 22u);
    ZipEndRecord end{};
    // Copying into a local structure avoids reading header fields through a pointer to unaligned
    // bytes.
    std::memcpy(&end, archive.data(), sizeof(end));
    EXPECT_EQ(FieldValue(end.signature), kZipEndSignature);
    EXPECT_EQ(FieldValue(end.totalEntries), 0);
}

TEST(ZipArchiveTest, OneStoredFileHasTheFixedLayout)
{
    TempFolder folder;
    WriteHostFile(folder.Host("A.TXT"), "hello");
    // Years count from 1900 and months from 0, so this is 15 March 2024, 13:45:30. DOS times have
    // a resolution of two seconds; the even number lets the time come back exactly at the end of
    // the test.
    const int64_t modified = os::FromLocalTime(os::BrokenDownTime{124, 2, 15, 13, 45, 30, 0, 0});
    SetFileTimes(folder.Path("A.TXT").c_str(), modified, modified);
    const char* names[] = {"A.TXT", nullptr};
    ASSERT_EQ(ZipCreateArchive(folder.Path("a.zip").c_str(), folder.Path().c_str(), names, 0, nullptr), 0);
    const std::string archive = ReadHostFile(folder.Host("a.zip"));
    // Local header, name and data, then central header and name, then the end record: 113 bytes.
    ASSERT_EQ(archive.size(), 30u + 5 + 5 + 46 + 5 + 22);

    ZipLocalHeader local{};
    std::memcpy(&local, archive.data(), sizeof(local));
    EXPECT_EQ(FieldValue(local.signature), kZipLocalSignature);
    EXPECT_EQ(FieldValue(local.versionNeeded), 20);
    EXPECT_EQ(FieldValue(local.flags), 0);
    EXPECT_EQ(FieldValue(local.method), 0);
    EXPECT_EQ(FieldValue(local.date), MakeDosDate(2024, 3, 15));
    EXPECT_EQ(FieldValue(local.time), MakeDosTime(13, 45, 30));
    EXPECT_EQ(FieldValue(local.crc32), Crc32(5, "hello"));
    EXPECT_EQ(FieldValue(local.compressedSize), 5u);
    EXPECT_EQ(FieldValue(local.uncompressedSize), 5u);
    // The name follows the 30-byte header directly, with no terminator, and the data follows the
    // name.
    EXPECT_EQ(archive.substr(30, 10), "A.TXThello");

    ZipCentralHeader central{};
    // The directory starts after 30 + 5 + 5 bytes. Its name then lies at 40 + 46 = 86 and the end
    // record at 91.
    std::memcpy(&central, archive.data() + 40, sizeof(central));
    EXPECT_EQ(FieldValue(central.signature), kZipCentralSignature);
    EXPECT_EQ(FieldValue(central.versionMadeBy), 20);
    EXPECT_EQ(FieldValue(central.internalAttributes), 1);
    EXPECT_EQ(FieldValue(central.externalAttributes), 32u);
    EXPECT_EQ(FieldValue(central.localHeaderOffset), 0u);
    EXPECT_EQ(archive.substr(86, 5), "A.TXT");

    ZipEndRecord end{};
    std::memcpy(&end, archive.data() + 91, sizeof(end));
    EXPECT_EQ(FieldValue(end.signature), kZipEndSignature);
    EXPECT_EQ(FieldValue(end.entriesOnDisk), 1);
    EXPECT_EQ(FieldValue(end.totalEntries), 1);
    // One central header of 46 bytes and its 5-byte name.
    EXPECT_EQ(FieldValue(end.centralDirectorySize), 51u);
    EXPECT_EQ(FieldValue(end.centralDirectoryOffset), 40u);
    EXPECT_EQ(DosDateTimeToTime(local.date, local.time), modified);
}

TEST(ZipArchiveTest, RefusesBeforeWriting)
{
    TempFolder folder;
    WriteHostFile(folder.Host("A.TXT"), "hello");
    const char* names[] = {"A.TXT", "MISSING.SOR", nullptr};
    EXPECT_EQ(ZipCreateArchive(folder.Path("m.zip").c_str(), folder.Path().c_str(), names, 8, nullptr),
              kZipErrMissingFile);
    // The existing file comes first in the list, so finding no archive shows that nothing remains
    // of a run that met a missing name.
    EXPECT_FALSE(fs::exists(folder.Host("m.zip")));
    const char* good[] = {"A.TXT", nullptr};
    EXPECT_EQ(ZipCreateArchive(nullptr, folder.Path().c_str(), good, 8, nullptr), kZipErrArgument);
    // Method 5 is neither stored nor deflated, and it is refused as an argument.
    EXPECT_EQ(ZipCreateArchive(folder.Path("m.zip").c_str(), folder.Path().c_str(), good, 5, nullptr),
              kZipErrArgument);
    EXPECT_FALSE(fs::exists(folder.Host("m.zip")));
}

TEST(ZipArchiveTest, EmptyFileIsStoredWhenDeflating)
{
    TempFolder folder;
    WriteHostFile(folder.Host("EMPTY.CSV"), "");
    const char* names[] = {"EMPTY.CSV", nullptr};
    ASSERT_EQ(ZipCreateArchive(folder.Path("z.zip").c_str(), folder.Path().c_str(), names, 8, nullptr), 0);
    const std::vector<ZipRecord> records = ReadRecords(folder.Path("z.zip"));
    // One local header, one central header and the end record.
    ASSERT_EQ(records.size(), 3u);
    // Method 8 was asked for, but an empty file is entered as stored, with a checksum and both
    // sizes of 0.
    EXPECT_EQ(FieldValue(records[0].local.method), 0);
    EXPECT_EQ(FieldValue(records[0].local.crc32), 0u);
    EXPECT_EQ(FieldValue(records[0].local.compressedSize), 0u);
    EXPECT_EQ(FieldValue(records[0].local.uncompressedSize), 0u);
}

TEST(ZipArchiveTest, MeasurementSetRoundTripsAndUnzipAcceptsIt)
{
    TempFolder folder;
    std::string trace;
    // Gives 40000 bytes in two interleaved repeating patterns, regular enough for deflating to
    // make them smaller.
    for (int i = 0; i < 20000; ++i) {
        trace += static_cast<char>((i * 7) % 251);
        trace += static_cast<char>(i % 13);
    }
    WriteHostFile(folder.Host("set/Header.CSV"), "Name,Value\r\nA,1\r\n");
    WriteHostFile(folder.Host("set/PW01.SOR"), trace);
    WriteHostFile(folder.Host("set/SUB/PW02.SOR"), trace.substr(1000));
    // The folder is listed as an entry of its own before the file inside it. Names use backslashes
    // here and "/" in the archive.
    const char* names[] = {"Header.CSV", "PW01.SOR", "SUB", "SUB\\PW02.SOR", nullptr};
    for (int method : {0, 8}) {
        SCOPED_TRACE(method);
        std::vector<std::string> calls;
        const ZipPackProgress progress = [&](const char* path, uint64_t done, uint64_t total) {
            calls.push_back(std::string(path) + " " + std::to_string(done) + "/" + std::to_string(total));
        };
        const std::string archive = folder.Path("set" + std::to_string(method) + ".zip");
        ASSERT_EQ(ZipCreateArchive(archive.c_str(), folder.Path("set").c_str(), names, method, progress), 0);
        // Checked with ASSERT because front() and back() below are undefined on an empty vector.
        ASSERT_EQ(calls.size(), 8u);
        // Header.CSV has 17 bytes and the second trace is 1000 shorter than the first: 17 + 80000
        // - 1000 = 79017. The folder adds nothing.
        const uint64_t total = 17 + trace.size() * 2 - 1000;
        EXPECT_EQ(calls.front(), folder.Path("set\\Header.CSV") + " 0/" + std::to_string(total));
        EXPECT_EQ(calls.back(), folder.Path("set\\SUB\\PW02.SOR") + " " + std::to_string(total) + "/" +
                                    std::to_string(total));

        const std::vector<ZipRecord> records = ReadRecords(archive);
        // Four local headers, four central headers and the end record. Index 6 is thus the central
        // header of the third name, the folder.
        ASSERT_EQ(records.size(), 9u);
        EXPECT_EQ(records[2].name, "SUB/");
        EXPECT_EQ(records[3].name, "SUB/PW02.SOR");
        EXPECT_EQ(FieldValue(records[6].central.externalAttributes), 16u);
        if (method == 8) {
            EXPECT_LT(FieldValue(records[1].local.compressedSize), FieldValue(records[1].local.uncompressedSize));
        }
        ExpectHeadersAgree(records);

        // Each method extracts to its own folder, so the second pass cannot succeed on files left
        // by the first.
        const std::string out = "out" + std::to_string(method);
        ASSERT_EQ(ZipExtractArchive(archive.c_str(), folder.Path(out).c_str(), nullptr), 0);
        EXPECT_EQ(ReadHostFile(folder.Host(out + "/PW01.SOR")), trace);
        EXPECT_EQ(ReadHostFile(folder.Host(out + "/SUB/PW02.SOR")), trace.substr(1000));

        if (test::HaveTool("unzip")) {
            std::string host;
            // The archive path is in instrument form, and the shell command needs the host's form.
            ASSERT_TRUE(HostPathOf(archive.c_str(), host));
            EXPECT_EQ(test::RunCommand("unzip -tq " + Quoted(host) + " >/dev/null"), 0);
        }
    }
}

TEST(ZipArchiveTest, CentralDirectoryRepeatsTheLocalPass)
{
    TempFolder folder;
    WriteHostFile(folder.Host("A.TXT"), "first content");
    WriteHostFile(folder.Host("B.TXT"), "b");
    const char* names[] = {"A.TXT", "B.TXT", nullptr};
    // The file changes once it is packed; the directory must still describe
    // what the archive holds.
    const ZipPackProgress progress = [&](const char* path, uint64_t done, uint64_t) {
        // "first content" is 13 bytes, so this count is reached when A.TXT has been packed. The
        // name check keeps a call for B.TXT at the same count from changing the file.
        if (done == 13 && std::string(path).ends_with("A.TXT")) {
            WriteHostFile(folder.Host("A.TXT"), "changed and longer content");
        }
    };
    ASSERT_EQ(ZipCreateArchive(folder.Path("c.zip").c_str(), folder.Path().c_str(), names, 8, progress), 0);
    // A directory built by looking at the file again would give 26 bytes for A.TXT instead of 13.
    ExpectHeadersAgree(ReadRecords(folder.Path("c.zip")));
    ASSERT_EQ(ZipExtractArchive(folder.Path("c.zip").c_str(), folder.Path("out").c_str(), nullptr), 0);
    EXPECT_EQ(ReadHostFile(folder.Host("out/A.TXT")), "first content");
}

TEST(ZipArchiveTest, AFullDiskIsAnError)
{
    TempFolder folder;
    std::string data;
    for (int i = 0; i < 200000; ++i) {
        // The unsigned product wraps at 32 bits, and its top byte gives varied but repeatable
        // data.
        data += static_cast<char>((i * 2654435761u) >> 24);
    }
    WriteHostFile(folder.Host("BIG.SOR"), data);
    WriteHostFile(folder.Host("SMALL.SOR"), std::string(100, 's'));
    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write fail with an error that can be reported.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    for (const char* name : {"BIG.SOR", "SMALL.SOR"}) {
        SCOPED_TRACE(name);
        const char* names[] = {name, nullptr};
        // The small archive fails only when the stream's buffer is written at the close.
        limited.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &limited);
        const int result = ZipCreateArchive(folder.Path("full.zip").c_str(), folder.Path().c_str(), names, 0, nullptr);
        // The limit is lifted before the result is checked, so that a failure report written to a
        // file is not cut off by it.
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_EQ(result, kZipErrWrite);
    }
}

} // namespace
} // namespace lumidoc::util
