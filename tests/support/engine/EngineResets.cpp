// Linked whole into every test program of the engine and the layers above it.
#include "support/engine/EngineResets.h"

#include "engine/GAssert.h"
#include "engine/GDebugEngine.h"
#include "engine/GProfileStore.h"
#include "engine/GRandom.h"
#include "engine/GTranslation.h"
#include "engine/ProcessBase.h"
#include "port/AtomicFile.h"
#include "port/Clock.h"
#include "port/Paths.h"
#include "port/Report.h"
#include "support/TestResets.h"

#include <cstdlib>
#include <random>

void ResetEngine()
{
    // The log stays open once a test opened it, in that test's sandbox (removed by now):
    // the next test opens its own, with no flags set.
    GetDebug()->Shutdown();
    Renew(GetDebug());
    // The string table and the sections read so far came from that sandbox too: the next
    // test reads its own files at their first use.
    GTranslation::Close();
    GTranslation::GetHashTable().Clear();
    SetReporter(nullptr);
    // What the game wrote to the per-user store is read again from the next test's folder.
    GetProfileStore()->Forget();
    while (!ProcessBase::All.empty())
        delete ProcessBase::All.front();
    // A fresh process draws rand() as after srand(1), and the effects' own sequence from
    // its default seed.
    std::srand(1);
    EffectRandom::Seed(std::minstd_rand::default_seed);
    // The platform's seams a sandbox or a test sets (SandboxTest, InjectedFileFault): the
    // real clock, the alerts shown, the data beside the program, files written and removed.
    SetClockSource(nullptr);
    SetAtomicWriteCall(nullptr);
    SetRemoveFileCall(nullptr);
    SetReportSink(nullptr);
    SetResourcesFolder("");
}

namespace {
const bool installed = (InstallTestReset(TestLayer::Engine, ResetEngine), true);
}
