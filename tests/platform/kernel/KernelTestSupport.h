#pragma once
// Helpers for kernel tests. Kernel tables are process-wide and ids are not
// reused, so tests that depend on fresh tables run their body in a new process
// of this test program (gtest's "threadsafe" death-test style re-executes it).

#include "platform/kernel/Kernel.h"

#include <gtest/gtest.h>

#include <cstdlib>

#define EXPECT_IN_FRESH_PROCESS(body)                                              \
    do {                                                                           \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                            \
        EXPECT_EXIT(                                                               \
            {                                                                      \
                OsInitKernel();                                                    \
                body;                                                              \
                std::exit(::testing::Test::HasFailure() ? 1 : 0);                  \
            },                                                                     \
            ::testing::ExitedWithCode(0), "");                                     \
    } while (0)

class KernelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(OsInitKernel(), 0); }
};
