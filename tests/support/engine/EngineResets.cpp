// Linked whole into every test program of the engine and the layers above it. The engine
// keeps some state for the whole process; after each test it goes back to how a fresh
// process has it, so that a program runs whole, in any order, as its tests run alone.
#include "engine/GDebugEngine.h"
#include "engine/GTranslation.h"

#include <gtest/gtest.h>

namespace {

class EngineResets : public ::testing::EmptyTestEventListener {
    // The log stays open once a test opened it, in that test's sandbox (removed by now):
    // the next test opens its own.
    // The string table and the sections read so far came from that sandbox too: the next
    // test reads its own files at their first use.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        GetDebug()->Shutdown();
        GTranslation::Close();
        GTranslation::GetHashTable().Clear();
    }
};

// Installed as the program starts, before any test runs; GoogleTest owns it.
const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EngineResets);
    return true;
}();

} // namespace
