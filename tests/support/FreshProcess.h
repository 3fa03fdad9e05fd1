#pragma once
// Tests that need fresh process-wide tables (the kernel's ids are never
// reused) run their body in a new process of this test program: gtest's
// "threadsafe" death-test style re-executes it. The child passes when the
// body recorded no failure.

#include "platform/kernel/Kernel.h"
#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#define LUMIDOC_IN_FRESH_PROCESS_ENDING_WITH(body, end)                            \
    do {                                                                           \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                            \
        EXPECT_EXIT(                                                               \
            {                                                                      \
                OsInitKernel();                                                    \
                body;                                                              \
                end;                                                               \
            },                                                                     \
            ::testing::ExitedWithCode(0), "");                                     \
    } while (0)

#define EXPECT_IN_FRESH_PROCESS(body)                                              \
    LUMIDOC_IN_FRESH_PROCESS_ENDING_WITH(body, std::exit(::testing::Test::HasFailure() ? 1 : 0))

// For bodies that leave tasks running: the child ends without static
// destructors, which the running tasks may still use.
#define EXPECT_IN_FRESH_PROCESS_WITH_TASKS(body)                                   \
    LUMIDOC_IN_FRESH_PROCESS_ENDING_WITH(                                          \
        body, (std::fflush(nullptr), lumidoc::os::EndProcess(::testing::Test::HasFailure() ? 1 : 0)))
