#pragma once
// Where the game owns the pointer (full screen), tells a mouse's motion from that of a
// pointer that reports where it is (a tablet, a touch screen, a remote desktop, a test
// driver placing the pointer) and from a pointer put somewhere with no motion at all (a
// warp, as keyboard-driven pointer tools, `xdotool mousemove` and some window managers put
// it).
//
// SDL's relative mode hands on the display server's raw motion, which for a mouse is how
// far it went, but for a pointer that reports positions is no motion at all: a position
// placed through the server's test extension (as test drivers and remote desktops place
// it) arrives as that position itself, a tablet's as its own units, or their differences
// the wrong way round, and a finger as SDL's stand-in with none. The system's pointer,
// hidden and held inside the window, still moves under every device: a mouse takes it
// along the way the mouse went (sped up or slowed down by the system's acceleration), a
// positioning device puts it where it points. So the motion reported since the pointer was
// last looked at is held against where the pointer went; where no mouse could have taken
// it, it was placed there, and the game's pointer goes there too. A warp moves no device
// and SDL reports nothing for it, so the pointer is also looked at with no motion reported
// (when the display says its pointer moved, and at a click): moved all the same, it was put
// there. A mouse keeps its
// distances (scaled by the player's speed).
//
// Why so: SDL does not tell which device a motion came from, and the test extension places
// and moves the pointer through one and the same device, so the device could not tell
// either. SDL's warp mode (the pointer put back in the window's centre after every motion)
// reports every device as distances from that centre, a placing near it as a mouse's
// step. Leaving relative mode would lose the distances a mouse goes beyond the screen's
// edge, which the player's speed needs.
#include <vector>

// One motion as SDL reports it, in the display's points.
struct PointerStep {
    int dx = 0, dy = 0;
    bool finger = false; // SDL's stand-in for a finger on a touch screen
};

// A rectangle of the screen, in the display's points.
struct ScreenArea {
    int x = 0, y = 0, w = 0, h = 0;
};

class PointerSource {
public:
    // A move of the system's pointer this short says nothing either way (rounding, a motion
    // read just after the pointer was looked at).
    static constexpr float kSlack = 3.0f;
    // The most a system's acceleration speeds a mouse up, and slows it down.
    static constexpr float kMostSpeedUp = 12.0f;
    static constexpr float kMostSlowDown = 8.0f;
    // A path whose ends lie this near its length apart went one way.
    static constexpr float kStraight = 0.9f;

    // The system's pointer is at this point of the screen (looked at, or placed there).
    void Seen(int x, int y)
    {
        known_ = true;
        lastX_ = x;
        lastY_ = y;
    }
    // Where it is is not known (until the next look).
    void Forget() { known_ = false; }

    // The motions reported since the pointer was last looked at, in order (none at all
    // when nothing was reported), and where it is now, inside the window: true when it was
    // placed there (no mouse could have taken it there), false when the motions are a
    // mouse's, or when nothing was reported and it stands where it was last seen.
    bool Placed(const std::vector<PointerStep>& steps, int x, int y, const ScreenArea& window) const;

private:
    bool known_ = false;
    int lastX_ = 0, lastY_ = 0;
};
