/*
 * Installs a source of three callbacks, a status and two path writers, and checks which path
 * FillFileScreenPathLine puts into the caller's buffer. The answer is 1 when a path was written
 * and 0 when there is none.
 */
#include "screens/menus/file/FileScreenPathLine.h"

#include "menus/engine/MenuManager.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/file/FileNamingScreens.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace lumidoc::screens::test;

// Kept outside the test because the status lambda captures nothing and can only read a variable
// with static storage.
int32_t pathLineTestStatus = 0;

// snprintf returns the length of the full text, so any non-empty path counts as success, even one
// cut to fit.
const FileScreenPathSource kPathLineTestSource{
    [] { return pathLineTestStatus; },
    [](char* text, size_t size) { return std::snprintf(text, size, "%s", "Int.Memory/DATA") > 0 ? 1 : 0; },
    [](char* text, size_t size) { return std::snprintf(text, size, "%s", "Int.Memory/FIBERSCOPE") > 0 ? 1 : 0; }};

TEST(FileScreenPathLineTest, TextComesFromTheSideThatIsOnView)
{
    BuildScreenDeclarations();
    ScreenStackEmptier emptier;
    char text[768] = {};
    // Starts away from 0, so the later check cannot pass on an untouched variable.
    uint16_t colour = 9;
    EXPECT_EQ(FillFileScreenPathLine(text, sizeof text, &colour), 0); // nothing installed
    SetFileScreenPathSource(&kPathLineTestSource);
    const std::pair<int32_t, std::string> statuses[] = {{0, "Int.Memory/DATA"}, {13, "Int.Memory/DATA"}, {5, ""}};
    for (const auto& [status, expected] : statuses) {
        pathLineTestStatus = status;
        text[0] = '\0';
        EXPECT_EQ(FillFileScreenPathLine(text, sizeof text, &colour), expected.empty() ? 0 : 1) << status;
        EXPECT_EQ(text, expected) << status;
        EXPECT_EQ(colour, 0);
    }
    // The status is still 5, which gave no text before; opening the probe keys alone brings in the
    // other path.
    ProbeFileKeys->Open(0);
    EXPECT_EQ(FillFileScreenPathLine(text, sizeof text, &colour), 1);
    EXPECT_STREQ(text, "Int.Memory/FIBERSCOPE");
    SetFileScreenPathSource(nullptr);
}

} // namespace
