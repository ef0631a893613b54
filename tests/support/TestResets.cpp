#include "support/TestResets.h"

#include <gtest/gtest.h>

namespace {

struct Installed {
    TestLayer layer = TestLayer::Engine;
    TestReset reset = nullptr;
};

Installed& Program()
{
    static Installed installed;
    return installed;
}

// Runs the program's reset around every test; GoogleTest calls it before the fixture is
// made and after it is destroyed.
class ResetAroundEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetProcessState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ResetProcessState(); }
};

} // namespace

void InstallTestReset(TestLayer layer, TestReset reset)
{
    Installed& program = Program();
    if (!program.reset)
        ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAroundEachTest);
    else if (layer < program.layer)
        return;
    program = {layer, reset};
}

void ResetProcessState()
{
    if (TestReset reset = Program().reset)
        reset();
}
