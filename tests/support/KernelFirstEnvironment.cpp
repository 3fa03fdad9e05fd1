// Test programs that draw without the start-up sequence initialise the kernel
// before any test, as start-up does: the display opens once per process, and
// opened before the kernel it keeps no plane memory and its windows' locks
// misbehave for every later test of the program.

#include "platform/kernel/Kernel.h"

#include <gtest/gtest.h>

namespace {

class KernelFirstEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_EQ(OsInitKernel(), 0); }
};

::testing::Environment* const kKernelFirstEnvironment =
    ::testing::AddGlobalTestEnvironment(new KernelFirstEnvironment);

} // namespace
