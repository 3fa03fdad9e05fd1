#pragma once
// Shared fixture of the system-state tests: a fresh user folder (also
// LUMIDOC_HOME) that the directory table names as the user folder.

#include "support/platform/util/UtilTestSupport.h"
#include "platform/util/DirectoryTable.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace lumidoc::app::test {

using util::test::FileSizeLimit;
using util::test::ReadHostFile;
using util::test::TempFolder;
using util::test::WriteHostFile;

class UserFolderTest : public ::testing::Test {
protected:
    UserFolderTest() { util::SetUserFolder(home_.Path().c_str()); }
    ~UserFolderTest() override { util::SetUserFolder(nullptr); }

    // The permission bits of a file below the user folder; 0 when it is missing.
    unsigned ModeOf(const std::string& relative) const
    {
        struct stat st {};
        return stat(home_.Host(relative).c_str(), &st) == 0 ? st.st_mode & 0777u : 0u;
    }

    TempFolder home_;
};

} // namespace lumidoc::app::test
