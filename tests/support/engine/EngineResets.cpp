// Linked whole into every test program of the engine and the layers above it. The engine
// keeps some state for the whole process; after each test it goes back to how a fresh
// process has it, so that a program runs whole, in any order, as its tests run alone.
#include "engine/GDebugEngine.h"

#include <gtest/gtest.h>

namespace {

class EngineResets : public ::testing::EmptyTestEventListener {
    // The log stays open once a test opened it, in that test's sandbox (removed by now):
    // the next test opens its own.
    void OnTestEnd(const ::testing::TestInfo&) override { GetDebug()->Shutdown(); }
};

// Installed as the program starts, before any test runs; GoogleTest owns it.
const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EngineResets);
    return true;
}();

} // namespace
