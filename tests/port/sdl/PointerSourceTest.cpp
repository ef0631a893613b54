// Full screen, a mouse's motion against a pointer placed where it points or warped there:
// what each kind of device (and a warp, which moves none) makes SDL report, held against
// where the system's pointer went.
#include "port/sdl/PointerSource.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// A position where the pointer was last looked at.
struct Seen {
    int x, y;
};

// Each case starts from a fresh PointerSource and asks Placed whether the frame's reported steps
// came from a pointer placed where it points rather than from a mouse. For example, from 500,400 a
// step of 10,0 with the pointer now at 510,400 is a mouse's. A step of 900,700 with the pointer at
// 900,700 is a placing.
TEST(PointerSourceTest, TellsAMouseFromAPointerPlacedWhereItPoints)
{
    // The window covers 1280 by 1024 points from the origin, so 1279 is its last column.
    const ScreenArea window {0, 0, 1280, 1024};
    struct Case {
        const char* what;
        // With no position, the cases expect a mouse's step and an empty frame both to count as
        // not placed, while a step equal to where the pointer now stands still counts as placed.
        std::optional<Seen> seen; // where the pointer was last looked at (none: not known)
        std::vector<PointerStep> steps;
        int x, y; // where it is now
        // The answer Placed is expected to give.
        bool placed;
    };
    // For a mouse the steps add up, 16,4 in the frame of three, and the pointer may move a scaled
    // amount of that: 32,8 to 532,408.
    const Case cases[] = {
        {"a mouse's step", Seen {500, 400}, {{10, 0}}, 510, 400, false},
        {"a mouse sped up by the system", Seen {500, 400}, {{10, 5}}, 530, 415, false},
        {"a mouse slowed down by the system", Seen {500, 400}, {{20, 0}}, 506, 400, false},
        {"a frame's steps of a mouse, one look", Seen {500, 400}, {{5, 1}, {6, 1}, {5, 2}}, 532, 408, false},
        {"a mouse that turned back within the frame", Seen {500, 400}, {{10, 0}, {-14, 0}}, 488, 400, false},
        {"a mouse pushing on at the window's edge", Seen {1279, 400}, {{30, 8}}, 1279, 416, false},
        {"a step the last look already saw", Seen {500, 400}, {{3, 0}}, 500, 400, false},
        {"a mouse before the pointer was ever looked at", std::nullopt, {{10, 0}}, 900, 900, false},
        {"a position placed through the test extension", Seen {500, 400}, {{900, 700}}, 900, 700, true},
        {"two placings read together", Seen {500, 400}, {{300, 300}, {900, 700}}, 900, 700, true},
        {"placed before the pointer was ever looked at", std::nullopt, {{900, 700}}, 900, 700, true},
        {"a finger, in SDL's stand-in", Seen {500, 400}, {{0, 0, true}}, 700, 300, true},
        {"a pointer placed with no motion reported", Seen {500, 400}, {{0, 0}}, 700, 300, true},
        {"a tablet's own units given as the motion", Seen {500, 400}, {{15000, 9000}}, 520, 410, true},
        {"a tablet's differences the wrong way round", Seen {500, 400}, {{-200, -100}}, 520, 410, true},
        {"a warp: nothing reported, the pointer elsewhere", Seen {500, 400}, {}, 900, 700, true},
        {"a warp onto the window's edge", Seen {500, 400}, {}, 1279, 400, true},
        {"nothing reported, the pointer where it was", Seen {500, 400}, {}, 500, 400, false},
        {"nothing reported, the pointer a rounding away", Seen {500, 400}, {}, 502, 401, false},
        {"nothing reported before the pointer was ever looked at", std::nullopt, {}, 900, 700, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointerSource source;
        // Without this call the source has no earlier position to measure the pointer's move from.
        if (c.seen)
            source.Seen(c.seen->x, c.seen->y);
        // The window is passed along so that a pointer stopped at its edge, like 1279, can still
        // be taken for a mouse.
        EXPECT_EQ(source.Placed(c.steps, c.x, c.y, window), c.placed);
    }
}

} // namespace
