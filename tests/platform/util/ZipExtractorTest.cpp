/*
 * Drives the archive extractor, the name listing and the buffered stream against small ZIP files
 * and compares return codes and the files left on disk. Most archives are built in memory by
 * BuildArchive, sometimes damaged by hand, and written through the fixture, whose folder has a
 * host path for checking and an instrument path for the calls under test. One test lets the zip
 * tool make the archives, so the reader is also held against bytes that this project did not
 * produce. Refusal cases check both the error code and that nothing was created or replaced.
 */
#include "platform/util/ZipExtractor.h"

#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"
#include "platform/util/ZipArchive.h"
#include "platform/util/ZipListing.h"
#include "platform/util/ZipStream.h"
#include "support/platform/util/UtilTestSupport.h"
#include "support/platform/util/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace lumidoc::util {
namespace {

using test::BuildArchive;
using test::CraftedMember;
using test::Quoted;
using test::ReadHostFile;
using test::TempFolder;
using test::WriteHostFile;
namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so archives and output folders are set up
// afresh and short names such as "out" can be used again in another test.
class ZipExtractorTest : public ::testing::Test {
protected:
    // Writes the bytes as an archive in the test folder; returns its instrument path.
    std::string WriteArchive(const std::string& name, const std::string& bytes)
    {
        // The write goes through the host path while the caller gets the instrument path, because
        // the extractor takes instrument paths and the standard library calls need host paths.
        WriteHostFile(folder_.Host(name), bytes);
        return folder_.Path(name);
    }

    // Raw deflate of the text, encrypted with the password when one is given.
    static std::string Deflated(const std::string& text, const char* password)
    {
        // Deflate can make short or incompressible text longer, and encryption puts a 12-byte
        // header in front, so the buffer has 64 bytes more than the text.
        std::vector<uint8_t> out(text.size() + 64);
        ZipDeflateJob job;
        job.source = reinterpret_cast<const uint8_t*>(text.data());
        job.sourceSize = static_cast<uint32_t>(text.size());
        job.destination = out.data();
        job.destinationRoom = static_cast<uint32_t>(out.size());
        job.flags = password != nullptr ? kZipFlagEncrypted : 0;
        job.password = password;
        // A helper that returns a value cannot use ASSERT_EQ, so a failed deflate marks the test
        // as failed but still runs on to the return.
        EXPECT_EQ(ZipDeflateEntry(job), 0);
        // The length is passed explicitly because compressed or encrypted bytes may contain zeros,
        // where a plain C string would end.
        return std::string(reinterpret_cast<const char*>(out.data()), job.compressedSize);
    }

    // Host() names a file for direct checks and Path() names the same file for the code under
    // test.
    TempFolder folder_;
};

TEST_F(ZipExtractorTest, ArchivesMadeByZipAreRead)
{
    // The archives come from an external program, so a machine without it skips the test and does
    // not fail it.
    if (!test::HaveTool("zip")) {
        GTEST_SKIP() << "zip is not installed";
    }
    std::string trace;
    for (int i = 0; i < 100000; ++i) {
        // Runs through the letters 'a' to 'q' in a scattered order that repeats after 17
        // characters: i = 0 gives 'a', i = 1 gives 31 % 17 = 14, 'o', and i = 2 gives 62 % 17 =
        // 11, 'l'. The text compresses well, yet a misplaced block would normally show.
        trace += static_cast<char>('a' + (i * 31) % 17);
    }
    WriteHostFile(folder_.Host("src/Header.CSV"), "Name,Value\r\n");
    WriteHostFile(folder_.Host("src/SUB/PW01.SOR"), trace);
    const int64_t modified = os::FromLocalTime(os::BrokenDownTime{123, 5, 1, 8, 30, 10, 0, 0});
    // The time has to be set before zip runs, since the archive takes it from the file. ZIP
    // headers keep local time in steps of two seconds, so the exact comparison further down relies
    // on a time that survives this rounding.
    SetFileTimes(folder_.Path("src\\SUB\\PW01.SOR").c_str(), modified, modified);
    struct Case {
        const char* options;
        const char* password;
    };
    // Option -0 stores and -6 deflates; together with and without -P the four rows cover both
    // methods, plain and encrypted.
    const Case cases[] = {{"-0", nullptr}, {"-6", nullptr}, {"-0 -P secret", "secret"}, {"-6 -P secret", "secret"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const std::string name = "made" + std::to_string(n++) + ".zip";
        // Running inside src makes the member names relative, Header.CSV and SUB/PW01.SOR, which
        // are the paths looked up in the output. The assertion ends the test if zip fails, as the
        // rest needs the archive.
        ASSERT_EQ(test::RunCommand("cd " + Quoted(folder_.Host("src")) + " && zip -qr " + c.options + " " +
                                   Quoted(folder_.Host(name)) + " Header.CSV SUB"),
                  0);
        const std::string archive = folder_.Path(name);
        // A separate output folder for each archive keeps files from an earlier case from
        // satisfying the checks of a later one.
        const std::string out = "out-" + name;
        ASSERT_EQ(ZipExtractArchiveEx(archive.c_str(), folder_.Path(out).c_str(), nullptr, c.password), 0);
        EXPECT_EQ(ReadHostFile(folder_.Host(out + "/Header.CSV")), "Name,Value\r\n");
        EXPECT_EQ(ReadHostFile(folder_.Host(out + "/SUB/PW01.SOR")), trace);
        struct stat st {};
        ASSERT_EQ(stat(folder_.Host(out + "/SUB/PW01.SOR").c_str(), &st), 0);
        EXPECT_EQ(st.st_mtime, modified);
        if (c.password != nullptr) {
            EXPECT_EQ(ZipExtractArchive(archive.c_str(), folder_.Path("nopw").c_str(), nullptr), kZipErrNoPassword);
            const int wrong = ZipExtractArchiveEx(archive.c_str(), folder_.Path("wrong").c_str(), nullptr, "wrong");
            // A wrong password decrypts to noise. Stored noise is noticed by its checksum, while
            // deflated noise may already fail to inflate or may inflate to wrong bytes, so either
            // code is accepted.
            EXPECT_TRUE(wrong == kZipErrCrc || wrong == kZipErrInflate) << wrong;
        }
    }
}

TEST_F(ZipExtractorTest, EncryptedMembersNeedThePassword)
{
    const std::string text(5000, 'e');
    // The size and checksum describe the plain text, not the encrypted bytes, because they are
    // compared after decrypting and inflating.
    const std::string archive = WriteArchive(
        "enc.zip", BuildArchive({{"D.TXT", Deflated(text, "pw"), kZipMethodDeflated, kZipFlagEncrypted,
                                  static_cast<uint32_t>(text.size()), Crc32(text.size(), text.data())}}));
    EXPECT_EQ(ZipExtractArchive(archive.c_str(), folder_.Path("a").c_str(), nullptr), kZipErrNoPassword);
    // The missing password has to be noticed before the output file appears, so not even an empty
    // D.TXT may remain.
    EXPECT_FALSE(fs::exists(folder_.Host("a/D.TXT")));
    ASSERT_EQ(ZipExtractArchiveEx(archive.c_str(), folder_.Path("b").c_str(), nullptr, "pw"), 0);
    EXPECT_EQ(ReadHostFile(folder_.Host("b/D.TXT")), text);
    // The single-member call takes the password as its last argument and must decrypt just as the
    // whole-archive call does.
    ASSERT_EQ(ZipExtractOneMember(archive.c_str(), folder_.Path("c").c_str(), nullptr, "D.TXT", "pw"), 0);
    EXPECT_EQ(ReadHostFile(folder_.Host("c/D.TXT")), text);
}

TEST_F(ZipExtractorTest, DamageIsReported)
{
    const std::string text = "measurement data 0123456789";
    std::string stored = BuildArchive({{"A.TXT", text}});
    // A local header has 30 bytes and the name A.TXT has 5, so the data begins at 35 and this hits
    // its fourth byte, turning the 's' of "measurement" into 'r'. The sizes still fit, which
    // leaves the checksum as the only sign of damage.
    stored[30 + 5 + 3] ^= 0x01; // a data byte
    const std::string flipped = WriteArchive("flip.zip", stored);
    EXPECT_EQ(ZipExtractArchive(flipped.c_str(), folder_.Path("f").c_str(), nullptr), kZipErrCrc);
    // The damaged member is not written, and never replaces a file of its name.
    EXPECT_FALSE(fs::exists(folder_.Host("f/A.TXT")));
    WriteHostFile(folder_.Host("f/A.TXT"), "good");
    EXPECT_EQ(ZipExtractArchive(flipped.c_str(), folder_.Path("f").c_str(), nullptr), kZipErrCrc);
    EXPECT_EQ(ReadHostFile(folder_.Host("f/A.TXT")), "good");
    // The one entry is the "good" file written above, so the failed extraction left no partial or
    // temporary file beside it.
    EXPECT_EQ(test::CountEntries(folder_.Host("f")), 1u);

    std::string deflated = BuildArchive({{"B.TXT", Deflated(std::string(4000, 'b'), nullptr), kZipMethodDeflated, 0,
                                          4000, Crc32(4000, std::string(4000, 'b').data())}});
    // The low bit of a deflate stream marks the last block and the next two give its type. 0xFF
    // sets both type bits, and type 3 is reserved, so inflating stops at the first block.
    deflated[30 + 5] = static_cast<char>(0xFF); // an invalid block type
    const std::string broken = WriteArchive("inflate.zip", deflated);
    EXPECT_EQ(ZipExtractArchive(broken.c_str(), folder_.Path("g").c_str(), nullptr), kZipErrInflate);

    const std::string whole = BuildArchive({{"C.TXT", text}});
    // Keeps the header, the name and 10 of the 27 data bytes, so the file ends in the middle of a
    // member.
    const std::string truncated = WriteArchive("trunc.zip", whole.substr(0, 30 + 5 + 10));
    EXPECT_EQ(ZipExtractArchive(truncated.c_str(), folder_.Path("h").c_str(), nullptr), kZipErrRead);
    // Begins with the letters PK like a real header, so the check must look at the whole signature
    // and not only at its first two bytes.
    const std::string garbage = WriteArchive("garbage.zip", "PK\x09\x09 not a header at all");
    EXPECT_EQ(ZipExtractArchive(garbage.c_str(), folder_.Path("i").c_str(), nullptr), kZipErrSignature);
    // A missing archive and a null archive path are told apart: the first gives kZipErrFailed, the
    // second kZipErrArgument.
    EXPECT_EQ(ZipExtractArchive(folder_.Path("none.zip").c_str(), folder_.Path("j").c_str(), nullptr),
              kZipErrFailed);
    EXPECT_EQ(ZipExtractArchive(nullptr, folder_.Path("j").c_str(), nullptr), kZipErrArgument);
}

TEST_F(ZipExtractorTest, MembersWithoutDataAreSkippedWhole)
{
    // An encrypted empty member still carries its 12-byte header; a member of an
    // unknown method is not extracted; the members behind both are.
    const std::string archive = WriteArchive(
        "skip.zip", BuildArchive({{"EMPTY.TXT", std::string(12, 'h'), kZipMethodStored, kZipFlagEncrypted, 0, 0},
                                  {"BZ.TXT", "bzip2 data", 12},
                                  {"SUB/", ""},
                                  {"LAST.TXT", "last"}}));
    // The result is 0 although BZ.TXT was passed over, so success does not mean that every member
    // was written. LAST.TXT proves that the reader stepped over exactly the 12 header bytes, the
    // bzip2 data and the folder entry.
    ASSERT_EQ(ZipExtractArchive(archive.c_str(), folder_.Path("out").c_str(), nullptr), 0);
    EXPECT_EQ(ReadHostFile(folder_.Host("out/LAST.TXT")), "last");
    EXPECT_FALSE(fs::exists(folder_.Host("out/BZ.TXT")));
    // Looking for one member must step over the same entries, as LAST.TXT is the fourth.
    ASSERT_EQ(ZipExtractOneMember(archive.c_str(), folder_.Path("one").c_str(), nullptr, "LAST.TXT", nullptr), 0);
    EXPECT_EQ(ReadHostFile(folder_.Host("one/LAST.TXT")), "last");
}

TEST_F(ZipExtractorTest, StreamedDataDescriptorsAreRefused)
{
    const std::string text = "streamed";
    std::string bytes = BuildArchive({{"S.TXT", text, kZipMethodStored, kZipFlagDataDescriptor, 0, 0}});
    // A streaming writer leaves the sizes at 0 in the local header.
    const uint32_t zero = 0;
    // The archive begins with its first local header, so the field's offset in the structure is
    // also its offset in the bytes.
    std::memcpy(bytes.data() + offsetof(ZipLocalHeader, compressedSize), &zero, sizeof(zero));
    const std::string archive = WriteArchive("stream.zip", bytes);
    EXPECT_EQ(ZipExtractArchive(archive.c_str(), folder_.Path("out").c_str(), nullptr), kZipErrDataDescriptor);
    // X is not in the archive, yet the call is refused: with a size of 0 in the header, the search
    // cannot know where the next member begins.
    EXPECT_EQ(ZipExtractOneMember(archive.c_str(), folder_.Path("out").c_str(), nullptr, "X", nullptr),
              kZipErrDataDescriptor);
}

TEST_F(ZipExtractorTest, NamesThatLeaveTheDestinationAreRefused)
{
    WriteHostFile(folder_.Host("outside/keep.txt"), "keep");
    // Covers climbing with either separator, absolute paths and a drive letter. "a/../../evil.txt"
    // enters one folder and climbs two, ending one above the destination; "sub/.." ends at the
    // destination itself and so names no file.
    const char* names[] = {"../evil.txt", "a/../../evil.txt", "/tmp/evil.txt", "\\evil.txt", "C:\\evil.txt",
                           "a\\..\\..\\evil.txt", "sub/.."};
    int n = 0;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string archive = WriteArchive("slip" + std::to_string(n++) + ".zip", BuildArchive({{name, "evil"}}));
        EXPECT_EQ(ZipExtractArchive(archive.c_str(), folder_.Path("dest").c_str(), nullptr), kZipErrUnsafeName);
        // Asking for the member by its exact name must not get round the check made for whole
        // archives.
        EXPECT_EQ(ZipExtractOneMember(archive.c_str(), folder_.Path("dest").c_str(), nullptr, name, nullptr),
                  kZipErrUnsafeName);
    }
    // This is where "../evil.txt" would land when taken from dest.
    EXPECT_FALSE(fs::exists(folder_.Host("evil.txt")));
    EXPECT_FALSE(fs::exists("/tmp/evil.txt"));

    // A link inside the destination must not carry a member outside.
    fs::create_directories(folder_.Host("dest"));
    // The link exists before extraction and the member names contain no "..", so a check of the
    // text alone would let them pass; the folders on disk have to be examined too.
    fs::create_directory_symlink(folder_.Host("outside"), folder_.Host("dest/link"));
    const std::string viaLink = WriteArchive("link.zip", BuildArchive({{"link/keep.txt", "overwritten"}}));
    EXPECT_EQ(ZipExtractArchive(viaLink.c_str(), folder_.Path("dest").c_str(), nullptr), kZipErrUnsafeName);
    const std::string deeper = WriteArchive("deeper.zip", BuildArchive({{"link/new/x.txt", "x"}}));
    EXPECT_EQ(ZipExtractArchive(deeper.c_str(), folder_.Path("dest").c_str(), nullptr), kZipErrUnsafeName);
    // The links have to be checked before missing folders are made, otherwise "new" would appear
    // behind the link even though the file itself was refused.
    EXPECT_FALSE(fs::exists(folder_.Host("outside/new")));
    // Here the member's own name is the link, so the last part of the path needs the check as well
    // as the folders above it.
    fs::create_symlink(folder_.Host("outside/keep.txt"), folder_.Host("dest/file-link"));
    const std::string toLink = WriteArchive("file.zip", BuildArchive({{"file-link", "overwritten"}}));
    EXPECT_EQ(ZipExtractArchive(toLink.c_str(), folder_.Path("dest").c_str(), nullptr), kZipErrUnsafeName);
    EXPECT_EQ(ReadHostFile(folder_.Host("outside/keep.txt")), "keep");

    // Names that only look odd stay allowed.
    const std::string fine = WriteArchive("fine.zip", BuildArchive({{"a/..b/./c..txt", "ok"}}));
    // "..b" and "c..txt" merely contain two dots and count as ordinary names, and the single "."
    // adds no folder, so the file lands in a/..b/c..txt.
    ASSERT_EQ(ZipExtractArchive(fine.c_str(), folder_.Path("dest").c_str(), nullptr), 0);
    EXPECT_EQ(ReadHostFile(folder_.Host("dest/a/..b/c..txt")), "ok");
}

TEST_F(ZipExtractorTest, ProgressAndOneMember)
{
    const std::string big(150000, 'p');
    const std::string archive =
        WriteArchive("p.zip", BuildArchive({{"DIR/A.TXT", big}, {"B.TXT", "bee"}}));
    std::vector<std::string> calls;
    const ZipExtractProgress progress = [&](const char* destination, const char* member, uint64_t done,
                                            uint64_t total) {
        // The numbers are turned into text at once, so one string comparison covers destination,
        // member, bytes done and total.
        calls.push_back(std::string(destination) + "|" + member + "|" + std::to_string(done) + "/" +
                        std::to_string(total));
    };
    ASSERT_EQ(ZipExtractArchive(archive.c_str(), folder_.Path("out").c_str(), progress), 0);
    // The four blocks give 4 * 2 = 8 calls. A change of the extractor's block size changes this
    // number.
    ASSERT_EQ(calls.size(), 8u); // 3 blocks of A.TXT and 1 of B.TXT, before and after each
    const std::string destination = folder_.Path("out") + "\\";
    // The destination arrives with a closing backslash and the member name with backslashes in
    // place of slashes. The total of 150003 is the sum of both members, so progress runs across
    // the whole archive.
    EXPECT_EQ(calls.front(), destination + "|DIR\\A.TXT|0/150003");
    EXPECT_EQ(calls.back(), destination + "|B.TXT|150003/150003");

    calls.clear();
    ASSERT_EQ(ZipExtractOneMember(archive.c_str(), folder_.Path("one").c_str(), progress, "B.TXT", nullptr), 0);
    EXPECT_EQ(ReadHostFile(folder_.Host("one/B.TXT")), "bee");
    EXPECT_FALSE(fs::exists(folder_.Host("one/DIR")));
    ASSERT_EQ(calls.size(), 2u);
    // A single-member call reports a total of 0, so a progress display must not divide by it.
    EXPECT_EQ(calls.back(), folder_.Path("one") + "\\|B.TXT|3/0");

    // The name differs from DIR/A.TXT in case and does not match. The call still returns 0 and
    // does not create the destination, so a caller who needs the file must check that it exists.
    EXPECT_EQ(ZipExtractOneMember(archive.c_str(), folder_.Path("none").c_str(), nullptr, "dir/a.txt", nullptr), 0);
    EXPECT_FALSE(fs::exists(folder_.Host("none")));
    EXPECT_EQ(ZipExtractOneMember(archive.c_str(), folder_.Path("none").c_str(), nullptr, nullptr, nullptr),
              kZipErrArgument);
}

TEST_F(ZipExtractorTest, UpdatePasswordIsASetting)
{
    const std::string standard = GetUpdateArchivePassword();
    // Only the length and the alphabet are checked, so the test does not have to spell out the
    // value.
    EXPECT_EQ(standard.size(), 26u);
    EXPECT_EQ(standard.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"), std::string::npos);
    // The setting is reached through free functions and outlives the fixture, which is why the
    // test ends with the standard value back in place.
    SetUpdateArchivePassword("another_secret");
    EXPECT_EQ(GetUpdateArchivePassword(), "another_secret");
    SetUpdateArchivePassword("");
    EXPECT_EQ(GetUpdateArchivePassword(), standard);
}

TEST_F(ZipExtractorTest, ListingNamesEveryHeaderInWholeLines)
{
    const std::string archive = WriteArchive(
        "list.zip", BuildArchive({{"PKG/update.ini", "[Title]"}, {"PKG/IMAGE.MIF", std::string(70000, 'i')}}));
    char buffer[2048];
    const std::string expected = "PKG/update.ini\nPKG/IMAGE.MIF\nPKG/update.ini\nPKG/IMAGE.MIF\n";
    // Each name appears twice, once for its local header and once for its central directory entry.
    // The result counts the terminator: 2 * (15 + 14) + 1 = 59.
    EXPECT_EQ(ZipListEntryNames(archive.c_str(), buffer, sizeof(buffer)), static_cast<int32_t>(expected.size() + 1));
    EXPECT_EQ(std::string(buffer), expected);
    // Only whole names fit: 15 + 14 bytes and the terminator.
    EXPECT_EQ(ZipListEntryNames(archive.c_str(), buffer, 30), 30);
    EXPECT_EQ(std::string(buffer), "PKG/update.ini\nPKG/IMAGE.MIF\n");
    // One byte fewer than the 30 needed drops the second name whole, leaving 15 bytes and the
    // terminator.
    EXPECT_EQ(ZipListEntryNames(archive.c_str(), buffer, 29), 16);
    EXPECT_EQ(std::string(buffer), "PKG/update.ini\n");
    EXPECT_EQ(ZipListEntryNames(folder_.Path("none.zip").c_str(), buffer, sizeof(buffer)), -1);
}

TEST(ZipStreamTest, ReadNearTheEndDeliversWhatIsLeft)
{
    TempFolder folder;
    std::string content(100000, 'r');
    WriteHostFile(folder.Host("f"), content);
    std::unique_ptr<ZipStream> stream = StreamNew(kZipStreamBufferSize);
    ASSERT_EQ(StreamOpen(*stream, folder.Path("f").c_str(), "rb"), 0);
    std::vector<char> buffer(100000);
    EXPECT_EQ(StreamRead(*stream, 10, buffer.data()), 10);
    EXPECT_EQ(StreamRead(*stream, 99986, buffer.data()), 99986); // larger than the buffer: read directly
    // 10 + 99986 bytes are consumed, so 4 of the 100000 are left and a request for 10 returns 4,
    // not an error.
    EXPECT_EQ(StreamRead(*stream, 10, buffer.data()), 4);
    EXPECT_EQ(StreamTotal(*stream), 100000u);
    EXPECT_EQ(StreamClose(*stream), 0);
    // Closing a stream that is already closed is reported with -1.
    EXPECT_EQ(StreamClose(*stream), -1);
}

} // namespace
} // namespace lumidoc::util
