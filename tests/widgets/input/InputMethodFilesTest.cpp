/*
 * Tests how the input history and the user dictionary are read from and written to text files. The
 * fixture points the "user_input_dir" setting at a temporary folder before each test and empties
 * it afterwards. Put and Get bypass the tested functions and work in binary mode, so that line
 * ends are compared byte for byte, while Entries and Texts convert between strings and the
 * fixed-size entry buffers.
 */
#include "support/widgets/WidgetTestSupport.h"

#include "widgets/input/InputMethodFiles.h"

#include "platform/util/ProgramSettings.h"

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using lumidoc::util::SetProgramSetting;
using lumidoc::widgets::test::TempFolder;

class InputMethodFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SetProgramSetting("user_input_dir", resFolder.c_str(), 1), 1); }
    void TearDown() override { SetProgramSetting("user_input_dir", "", 1); }
    void Put(const char* name, const std::string& text) const
    {
        std::ofstream(folder.Host(name), std::ios::binary) << text;
    }
    std::string Get(const char* name) const
    {
        std::ifstream file(folder.Host(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    static std::vector<InputEntry> Entries(std::initializer_list<const char*> texts)
    {
        std::vector<InputEntry> entries(texts.size());
        size_t i = 0;
        for (const char* text : texts) {
            // The texts must fit an entry together with their terminating zero, since strcpy does
            // not check the length.
            std::strcpy(entries[i++].data(), text);
        }
        return entries;
    }
    // Takes only the first count entries, the number that a read returned. Unused buffers behind
    // them do not enter the comparison.
    static std::vector<std::string> Texts(const std::vector<InputEntry>& entries, int32_t count)
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < count; ++i) {
            texts.emplace_back(entries[static_cast<size_t>(i)].data());
        }
        return texts;
    }

    TempFolder folder;
    // Must stay declared after folder: members are initialised in the order of their declaration,
    // and this one calls folder.Host().
    std::string resFolder = folder.Host();
};

TEST_F(InputMethodFilesTest, HistoryReadingSkipsBlankAndRepeatedLinesAndKeepsLinesWhole)
{
    struct Case {
        std::string file;
        std::vector<std::string> expected;
    };
    // In the last case 900 characters are cut to 767, which with the terminating zero make 768
    // bytes. The other 133 characters are dropped and do not come back as a second entry.
    const Case cases[] = {
        {"abc\n\nabc\nde\n", {"abc", "de"}},
        {"abc\r\n \t\r\nabc\r\nde\r\n", {"abc", "de"}},
        {"my file\n", {"my file"}},
        {"first\nlast without end", {"first", "last without end"}},
        {std::string(900, 'x') + "\n", {std::string(767, 'x')}},
    };
    for (const Case& c : cases) {
        Put("histories.txt", c.file);
        std::vector<InputEntry> entries(4);
        EXPECT_EQ(Texts(entries, ReadHistory(entries.data(), 4)), c.expected) << c.file;
    }
    Put("histories.txt", "a\nb\nc\n");
    std::vector<InputEntry> two(2);
    EXPECT_EQ(Texts(two, ReadHistory(two.data(), 2)), (std::vector<std::string>{"a", "b"}));
}

TEST_F(InputMethodFilesTest, HistoryReadingStopsAfterItsReadLimit)
{
    // The spaces and the first line end use all but one byte of the limit, so of "ab" only the "a"
    // is still read. The line of spaces counts as blank and gives no entry.
    std::string text(kInputHistoryReadBytes - 2, ' ');
    text.append("\nab\ncd\n");
    Put("histories.txt", text);
    std::vector<InputEntry> entries(4);
    // The last byte read is "a": the line is taken as far as it was read.
    EXPECT_EQ(Texts(entries, ReadHistory(entries.data(), 4)), (std::vector<std::string>{"a"}));
}

TEST_F(InputMethodFilesTest, DictionaryReadingKeepsRepeatedLinesAndSkipsBlankOnes)
{
    Put("userDictionary.txt", "one\r\n\n  \none\ntwo");
    std::vector<InputEntry> entries(5);
    EXPECT_EQ(Texts(entries, ReadUserDictionary(entries.data(), 5)),
              (std::vector<std::string>{"one", "one", "two"}));
}

TEST_F(InputMethodFilesTest, MissingFilesReadNothing)
{
    std::vector<InputEntry> entries(2);
    EXPECT_EQ(ReadHistory(entries.data(), 2), 0);
    EXPECT_EQ(ReadUserDictionary(entries.data(), 2), 0);
}

TEST_F(InputMethodFilesTest, EveryEntryIsWrittenWithOneLineEnd)
{
    const std::vector<InputEntry> entries = Entries({"plain", "ended\n", "dos\r\n"});
    EXPECT_EQ(WriteHistory(entries.data(), 3), 1);
    EXPECT_EQ(Get("histories.txt"), "plain\nended\ndos\n");
    EXPECT_EQ(WriteUserDictionary(entries.data(), 1), 1);
    EXPECT_EQ(Get("userDictionary.txt"), "plain\n");
}

TEST_F(InputMethodFilesTest, AFailedWriteReturnsZeroAndLeavesTheOldFile)
{
    Put("histories.txt", "old\n");
    const std::vector<InputEntry> entries = Entries({"new entry"});
    {
        // Writes beyond one byte fail as on a full medium.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limited = saved;
        // Only the soft limit is lowered, so the process may raise it again afterwards. As SIGXFSZ
        // is ignored, a write beyond the limit returns an error instead of ending the process.
        limited.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &limited);
        EXPECT_EQ(WriteHistory(entries.data(), 1), 0);
        // The limit holds for the whole process, so it must be restored or later tests could not
        // write their files.
        setrlimit(RLIMIT_FSIZE, &saved);
    }
    EXPECT_EQ(Get("histories.txt"), "old\n");
    static const std::string missing = resFolder + "/missing";
    // No folder of this name was created, so the file cannot be opened for writing, which must
    // give 0 as well.
    SetProgramSetting("user_input_dir", missing.c_str(), 1);
    EXPECT_EQ(WriteHistory(entries.data(), 1), 0);
}

} // namespace
