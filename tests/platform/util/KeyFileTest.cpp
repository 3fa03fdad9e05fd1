/*
 * Drives CKeyFile through host files, plain text and caller buffers, and checks both the returned
 * values and the exact bytes written. The usual path is SetFilePath, Load, getters or setters,
 * then Save. A getter that misses its key stores the default it was given, so asking for a value
 * can change what the next save writes. Whether Save may write depends on how the last Load ended:
 * a missing or empty file allows it, a refused one does not. Each test builds its own objects, so
 * no state passes between them.
 */
#include "platform/util/KeyFile.h"

#include "support/platform/util/UtilTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace lumidoc::util {
namespace {

using test::ReadHostFile;
using test::TempFolder;
using test::WriteHostFile;

TEST(KeyFileTest, MissingKeysAreCreatedAndSavedOwnerOnly)
{
    TempFolder folder;
    CKeyFile file;
    file.SetFilePath(folder.Path("SYSTEM.INI").c_str());
    // Load reports false for a missing file but keeps the path, so the later Save can create it.
    EXPECT_FALSE(file.Load());
    EXPECT_EQ(file.GetInt("SYSTEM", "Count", 7), 7);
    EXPECT_STREQ(file.GetString("SYSTEM", "Name", "unit"), "unit");
    // The index is appended to the key name in decimal, giving Reference10; the last argument is
    // the default.
    EXPECT_EQ(file.GetIndexedInt("SYSTEM", "Reference", 10, 3), 3);
    ASSERT_TRUE(file.Save());
    // Keys are written in the order they were first asked for, with CRLF line ends, although no
    // setter has been called yet.
    EXPECT_EQ(ReadHostFile(folder.Host("SYSTEM.INI")), "[SYSTEM]\r\nCount=7\r\nName=unit\r\nReference10=3\r\n");
    struct stat st {};
    ASSERT_EQ(stat(folder.Host("SYSTEM.INI").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A read-only file becomes writable.
    chmod(folder.Host("SYSTEM.INI").c_str(), 0444);
    // Replaces the 7 that the getter stored. The next save must get past mode 0444 and end at 0600
    // again.
    file.SetInt("SYSTEM", "Count", 8);
    ASSERT_TRUE(file.Save());
    ASSERT_EQ(stat(folder.Host("SYSTEM.INI").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A second object has to read the disk, so the values cannot come from the first one's memory.
    // The defaults of 0 differ from the stored 8 and 3, so a lost key would show.
    CKeyFile reread;
    ASSERT_TRUE(reread.LoadFile(folder.Path("SYSTEM.INI").c_str()));
    EXPECT_EQ(reread.GetInt("SYSTEM", "Count", 0), 8);
    EXPECT_EQ(reread.GetIndexedInt("SYSTEM", "Reference", 10, 0), 3);
}

TEST(KeyFileTest, AFailedSaveLeavesTheOldFileWhole)
{
    TempFolder folder;
    const std::string old = "[S]\r\nk=old\r\n";
    WriteHostFile(folder.Host("CONFIG.INI"), old);
    CKeyFile file;
    file.SetFilePath(folder.Path("CONFIG.INI").c_str());
    ASSERT_TRUE(file.Load());
    EXPECT_STREQ(file.GetFilePath(), folder.Path("CONFIG.INI").c_str());
    // 4096 value bytes cannot fit under the 1024-byte limit set below, so the save fails on the
    // write itself.
    file.SetString("S", "k", std::string(4096, 'n').c_str());
    {
        const test::FileSizeLimit full(1024);
        EXPECT_FALSE(file.Save());
    }
    EXPECT_EQ(ReadHostFile(folder.Host("CONFIG.INI")), old);
    // A default-constructed directory_iterator is the end position, so the distance is the number
    // of entries in the folder: CONFIG.INI alone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Host()), std::filesystem::directory_iterator()),
              1); // no temporary file left
}

TEST(KeyFileTest, KeyWithoutValueIsNotReplaced)
{
    CKeyFile file;
    const std::string text = "[S]\r\nk=\r\n";
    ASSERT_TRUE(file.LoadFromText(text.data(), static_cast<uint32_t>(text.size())));
    // A key that is present with an empty value gives nullptr, not the default. The default is
    // used and stored only when the key is absent.
    EXPECT_EQ(file.GetString("S", "k", "default"), nullptr);
    char buffer[64] = {};
    uint32_t length = 0;
    // The 9 bytes come back unchanged, which proves that the read above did not store "default"
    // under the key.
    ASSERT_TRUE(file.SaveToBuffer(buffer, sizeof(buffer), &length));
    EXPECT_EQ(std::string(buffer, length), text);
    file.RemoveKey("S", "k");
    EXPECT_FALSE(file.HasKey("S", "k"));
}

TEST(KeyFileTest, LoadsAddUp)
{
    TempFolder folder;
    WriteHostFile(folder.Host("one.ini"), "[S]\r\na=1\r\nb=1\r\n");
    WriteHostFile(folder.Host("two.ini"), "[S]\r\nb=2\r\nc=2\r\n");
    CKeyFile file;
    ASSERT_TRUE(file.LoadFile(folder.Path("one.ini").c_str()));
    // A second load merges into what is already held: a survives from the first file, b changes
    // from 1 to 2, and c is added.
    ASSERT_TRUE(file.LoadFile(folder.Path("two.ini").c_str()));
    EXPECT_EQ(file.GetInt("S", "a", 0), 1);
    EXPECT_EQ(file.GetInt("S", "b", 0), 2);
    EXPECT_EQ(file.GetInt("S", "c", 0), 2);
}

TEST(KeyFileTest, ARefusedFileIsNeverSavedOver)
{
    TempFolder folder;
    const std::string user = "# my notes\r\n[S]\r\nk=user\r\n";
    WriteHostFile(folder.Host("user.ini"), user);
    CKeyFile file;
    file.SetFilePath(folder.Path("user.ini").c_str());
    // The "#" line makes the whole text unacceptable, although the section and key after it are
    // well formed.
    EXPECT_FALSE(file.Load());
    // Nothing of the refused text is kept, so the key counts as missing and k=user is not seen.
    EXPECT_STREQ(file.GetString("S", "k", "default"), "default");
    // After a refused load the object holds less than the file does, so saving would lose the
    // user's lines.
    EXPECT_FALSE(file.Save());
    EXPECT_EQ(ReadHostFile(folder.Host("user.ini")), user);

    // A byte-order mark in front of the text is skipped.
    WriteHostFile(folder.Host("bom.ini"), "\xEF\xBB\xBF[S]\r\nk=bom\r\n");
    CKeyFile bom;
    bom.SetFilePath(folder.Path("bom.ini").c_str());
    ASSERT_TRUE(bom.Load());
    EXPECT_STREQ(bom.GetString("S", "k", "default"), "bom");
    EXPECT_TRUE(bom.Save());
    // The mark is not written back; the saved file is three bytes shorter than the loaded one.
    EXPECT_EQ(ReadHostFile(folder.Host("bom.ini")), "[S]\r\nk=bom\r\n");

    // An empty file holds nothing to lose.
    WriteHostFile(folder.Host("empty.ini"), "");
    CKeyFile empty;
    empty.SetFilePath(folder.Path("empty.ini").c_str());
    // The result is false, as for a refused file, but here Save stays allowed.
    EXPECT_FALSE(empty.Load());
    empty.SetInt("S", "k", 1);
    EXPECT_TRUE(empty.Save());
}

TEST(KeyFileTest, TextAndBuffers)
{
    CKeyFile file;
    // Only the given length is read, though no NUL follows it.
    const char text[] = {'[', 'S', ']', '\n', 'a', '=', '1', '\n', 'b', '=', '2'};
    // Eight bytes cover "[S]\na=1\n" exactly, so b=2 lies outside the given length.
    ASSERT_TRUE(file.LoadFromText(text, 8));
    EXPECT_TRUE(file.HasKey("S", "a"));
    EXPECT_FALSE(file.HasKey("S", "b"));
    const char stopped[] = "[T]\nx=1\n\0y=2\n";
    // The size reaches past the embedded NUL, yet reading stops there and y is never seen.
    ASSERT_TRUE(file.LoadFromText(stopped, sizeof(stopped)));
    EXPECT_FALSE(file.HasKey("T", "y"));

    CKeyFile small;
    small.SetString("S", "k", "v"); // "[S]\r\nk=v\r\n": 10 bytes
    char buffer[10];
    uint32_t length = 0;
    // Nine bytes are one too few. Ten are enough because the length is returned separately and no
    // terminator needs room.
    EXPECT_FALSE(small.SaveToBuffer(buffer, 9, &length));
    ASSERT_TRUE(small.SaveToBuffer(buffer, 10, &length));
    EXPECT_EQ(length, 10u);
    char stored[32] = "[S]\r\nk=w\r\n";
    // The size is that of the whole array, so the load has to stop at the NUL after the 10 bytes
    // of text.
    small.SetBuffer(stored, sizeof(stored));
    ASSERT_TRUE(small.LoadFromStoredBuffer());
    EXPECT_STREQ(small.GetString("S", "k", ""), "w");
    EXPECT_TRUE(small.SaveToStoredBuffer());

    char copy[30];
    // The fill leaves no stray NUL in the array, so a missing terminator would show in the
    // comparison below.
    std::memset(copy, 'z', sizeof(copy));
    EXPECT_TRUE(file.CopyText(std::string(29, 'a').c_str(), copy, 30));
    EXPECT_EQ(std::string(copy), std::string(29, 'a'));
    // 30 characters and a terminator need 31 bytes. The copy is refused outright, not cut, and the
    // earlier text stays.
    EXPECT_FALSE(file.CopyText(std::string(30, 'b').c_str(), copy, 30));
    EXPECT_EQ(std::string(copy), std::string(29, 'a'));
    int32_t value = 0;
    EXPECT_TRUE(file.CopyInt(42, &value));
    EXPECT_EQ(value, 42);
}

} // namespace
} // namespace lumidoc::util
