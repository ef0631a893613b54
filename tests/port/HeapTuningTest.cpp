// The heap's periodic trim keeps its period however long the game has run, and leaves the
// frames' own working memory alone.
#include "port/HeapTuning.h"

#include <gtest/gtest.h>

#include <vector>

TEST(HeapTrimmerTest, TrimsEveryPeriodFramesPastEveryCounterLimit)
{
    // Starts just before 2^24 (where a float stops counting), 2^32 (where 32 bits wrap)
    // and far beyond.
    for (uint64_t start : {uint64_t(0), (uint64_t(1) << 24) - 3, (uint64_t(1) << 32) - 3, (uint64_t(1) << 62) - 3}) {
        std::vector<uint64_t> trimmedAt;
        HeapTrimmer* self = nullptr;
        HeapTrimmer trimmer([&] { trimmedAt.push_back(self->Frames()); }, [] { return size_t(1) << 30; });
        self = &trimmer;
        trimmer.SetFrames(start);
        for (uint64_t i = 0; i < 3 * HeapTrimmer::kPeriod; ++i)
            trimmer.Frame();
        EXPECT_EQ(trimmer.Frames(), start + 3 * HeapTrimmer::kPeriod) << start;
        ASSERT_EQ(trimmedAt.size(), 3u) << start;
        for (size_t k = 0; k < trimmedAt.size(); ++k) {
            EXPECT_EQ(trimmedAt[k] % HeapTrimmer::kPeriod, 0u) << start;
            if (k > 0) {
                EXPECT_EQ(trimmedAt[k] - trimmedAt[k - 1], HeapTrimmer::kPeriod) << start;
            }
        }
    }
}

TEST(HeapTrimmerTest, TrimsOnlyWhenTheHeapHoldsMuchFree)
{
    const struct {
        size_t free;
        bool trimmed;
    } cases[] = {
        {0, false},
        {size_t(16) << 20, false}, // an idle screen's working memory
        {HeapTrimmer::kTrimWhenFree - 1, false},
        {HeapTrimmer::kTrimWhenFree, true},
        {size_t(400) << 20, true}, // pictures let go
    };
    for (const auto& c : cases) {
        int trims = 0;
        HeapTrimmer trimmer([&] { ++trims; }, [&] { return c.free; });
        for (uint64_t i = 0; i < 2 * HeapTrimmer::kPeriod; ++i)
            trimmer.Frame();
        EXPECT_EQ(trims, c.trimmed ? 2 : 0) << c.free;
    }
}
