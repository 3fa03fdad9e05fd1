#pragma once
// Helpers for kernel tests. Kernel tables are process-wide and ids are not
// reused, so tests that depend on fresh tables run in a fresh process.

#include "platform/kernel/Kernel.h"
#include "support/FreshProcess.h"

#include <gtest/gtest.h>

class KernelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(OsInitKernel(), 0); }
};
