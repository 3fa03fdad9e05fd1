// The report names of one call of the shell: no report of the call takes a
// name another has taken, letters compared without regard to case, nor a
// name the disk maps onto a file the call wrote.

#include "shell/ReportCallNames.h"

#include "support/platform/util/UtilTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using lumidoc::util::test::TempFolder;

// Names equal but for letter case are one name: each later report takes the
// next free number, whatever case its own name has.
TEST(ReportCallNamesTest, NamesThatDifferOnlyInCaseAreOneName)
{
    CReportCallNames names;
    names.Begin();
    const char* const claimed[][2] = {
        {"C:\\out\\LINK.PDF", "C:\\out\\LINK.PDF"},     {"C:\\out\\link.PDF", "C:\\out\\link_2.PDF"},
        {"C:\\out\\Link.pdf", "C:\\out\\Link_3.pdf"},   {"C:\\out\\LINK_2.PDF", "C:\\out\\LINK_2_2.PDF"},
        {"C:\\other\\LINK.PDF", "C:\\other\\LINK.PDF"}, {"C:\\out\\A.PDF", "C:\\out\\A.PDF"},
    };
    for (const auto& [path, expected] : claimed) {
        EXPECT_EQ(names.Claim(path), expected) << path;
    }
    // A new call starts afresh; outside a call names stay as they are.
    names.End();
    EXPECT_EQ(names.Claim("C:\\out\\link.PDF"), "C:\\out\\link.PDF");
    names.Begin();
    EXPECT_EQ(names.Claim("C:\\out\\link.PDF"), "C:\\out\\link.PDF");
}

// A name the file system maps onto a file this call wrote (as a case-blind
// one maps "Ä.PDF" onto "ä.PDF"; here a link stands for it) is taken.
TEST(ReportCallNamesTest, ANameOnAFileTheCallWroteIsTaken)
{
    TempFolder folder;
    CReportCallNames names;
    names.Begin();
    const std::string first = names.Claim(folder.Host("A.PDF"));
    ASSERT_EQ(first, folder.Host("A.PDF"));
    lumidoc::util::test::WriteHostFile(first, "%PDF");
    names.Written(first);
    std::filesystem::create_symlink(folder.Host("A.PDF"), folder.Host("B.PDF"));
    EXPECT_EQ(names.Claim(folder.Host("B.PDF")), folder.Host("B_2.PDF"));
    // A file the call did not write may be replaced.
    lumidoc::util::test::WriteHostFile(folder.Host("C.PDF"), "old");
    EXPECT_EQ(names.Claim(folder.Host("C.PDF")), folder.Host("C.PDF"));
    names.End();
}

// The call's result names the reports written under a number: a numbered
// name whose write failed is not among them; they stay until the next call.
TEST(ReportCallNamesTest, TheReportsWrittenUnderANumberAreKeptForTheResult)
{
    CReportCallNames names;
    names.Begin();
    names.Written(names.Claim("C:\\out\\A.PDF"));
    const std::string failed = names.Claim("C:\\out\\A.PDF"); // its write failed
    names.Written(names.Claim("C:\\out\\a.PDF"));
    names.End();
    EXPECT_EQ(failed, "C:\\out\\A_2.PDF");
    EXPECT_EQ(names.Numbered(), std::vector<std::string>{"C:\\out\\a_3.PDF"});
    names.Begin();
    EXPECT_TRUE(names.Numbered().empty());
    names.End();
}

} // namespace
