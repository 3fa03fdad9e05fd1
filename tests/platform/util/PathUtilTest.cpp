/*
 * Checks the helpers that cut and join backslash paths, and the settings table that the whole
 * process shares. Helpers that fill a caller's buffer take its size and return 1 or 0, while the
 * others return an owned text read through get(). Lists of parts end with a null pointer. The
 * settings test relies on its key not having been set earlier in the same process.
 */
#include "platform/util/PathUtil.h"
#include "platform/util/ProgramSettings.h"

#include "platform/os/HostPath.h"
#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace lumidoc::util {
namespace {

TEST(PathUtilTest, DirectoryAndFileParts)
{
    struct Case {
        const char* path;
        size_t size;
        int result;
        const char* part;
    };
    // The directory part keeps its trailing backslash, and a path without any backslash gives ".".
    // A buffer that is too small gives 0 and leaves no partial text.
    const Case cases[] = {
        {"C:\\DATA\\A.SOR", 260, 1, "C:\\DATA\\"},
        {"A.SOR", 260, 1, "."},
        {"C:\\DATA\\A.SOR", 7, 0, ""},
        {"C:\\DATA\\A.SOR", 8, 0, ""}, // the part and its terminator need 9 bytes
        {"C:\\DATA\\A.SOR", 9, 1, "C:\\DATA\\"},
        {"A.SOR", 2, 0, ""},
    };
    for (const Case& c : cases) {
        char buffer[260] = {};
        EXPECT_EQ(GetDirectoryPart(c.path, buffer, c.size), c.result) << c.path << " " << c.size;
        EXPECT_STREQ(buffer, c.part) << c.path << " " << c.size;
    }
    // The size passed below counts characters without the terminator, so the array is one byte
    // larger than the 3 that is given.
    char name[4] = {};
    EXPECT_EQ(GetFileNamePart("C:\\DATA\\A.SOR", name, 3), 1);
    EXPECT_STREQ(name, "A.S");
    // Without a backslash there is no file name part to report, even though the whole text is a
    // name.
    EXPECT_EQ(GetFileNamePart("A.SOR", name, 3), 0);
    EXPECT_EQ(GetFileNamePart("C:/DATA/A.SOR", name, 3), 0); // "/" is no separator
    EXPECT_STREQ(GetLastPathComponent("C:\\DATA\\A.SOR").get(), "A.SOR");
}

TEST(PathUtilTest, JoinsAreBoundedToTheOutput)
{
    const char* parts[] = {"C:\\", "DATA", "x", nullptr};
    char output[260];
    // "C:\\" already ends in a backslash, so none is added after it; one is added between DATA and
    // x.
    EXPECT_EQ(JoinPathParts(parts, output, sizeof(output)), 1);
    EXPECT_STREQ(output, "C:\\DATA\\x");
    EXPECT_EQ(JoinPathParts(parts, output, 10), 1); // nine characters and the terminator
    EXPECT_STREQ(output, "C:\\DATA\\x");
    char small[9];
    std::memset(small, 'z', sizeof(small));
    // Nine bytes lack room for the terminator. The output becomes an empty text instead of a cut
    // path.
    EXPECT_EQ(JoinPathParts(parts, small, sizeof(small)), 0);
    EXPECT_STREQ(small, "");
    std::string longPart(300, 'a');
    const char* longParts[] = {"C:\\", longPart.c_str(), nullptr};
    EXPECT_EQ(JoinPathParts(longParts, output, sizeof(output)), 0);

    const char* two[] = {"C:\\", "DATA", nullptr};
    // Unlike JoinPathParts, this puts a separator between all parts without looking at how they
    // end, so the backslash is doubled.
    EXPECT_STREQ(JoinWithBackslash(two).get(), "C:\\\\DATA");
    EXPECT_STREQ(JoinWithSeparator("/", two).get(), "C:\\/DATA");
    // The suffix comes first and the text it is added to second.
    EXPECT_STREQ(AppendText(".SOR", JoinWithBackslash(two)).get(), "C:\\\\DATA.SOR");
}

TEST(PathUtilTest, CurrentDirectoryIsAnInstrumentPath)
{
    std::string expected;
    ASSERT_TRUE(os::ToInstrumentPath(os::CurrentDirectory(), expected));
    UtilText current = GetCurrentDirectoryCopy();
    ASSERT_NE(current, nullptr);
    // A working directory longer than the path limit is cut to kMaxPathSize - 1 characters, so the
    // test holds wherever it is run.
    EXPECT_EQ(std::string(current.get()), expected.substr(0, kMaxPathSize - 1));
}

TEST(ProgramSettingsTest, OverwriteOnlyWhenAsked)
{
    // Static storage keeps the two texts valid after the test ends, since the table goes on
    // holding their addresses.
    static const char a[] = "A";
    static const char b[] = "B";
    EXPECT_EQ(SetProgramSetting("prgname", a, 0), 1);
    EXPECT_EQ(SetProgramSetting("prgname", b, 0), 0);
    // EXPECT_EQ on character pointers compares addresses, so this proves that the table keeps the
    // caller's pointer and that the refused call left it alone.
    EXPECT_EQ(GetProgramSetting("prgname"), a);
    EXPECT_EQ(SetProgramSetting("prgname", b, 1), 1);
    EXPECT_EQ(GetProgramSetting("prgname"), b);
    SetApplicationNameSetting(a);
    EXPECT_EQ(GetProgramSetting("application_name"), a);
    EXPECT_EQ(GetProgramSetting("never stored"), nullptr);
    EXPECT_EQ(HashTextIndex("a"), 97u);
    // Each step multiplies by 137, adds the next character and reduces modulo 1987: 97 * 137 + 98
    // = 13387, which leaves 1465.
    EXPECT_EQ(HashTextIndex("ab"), (97u * 137u + 98u) % 1987u);
}

} // namespace
} // namespace lumidoc::util
