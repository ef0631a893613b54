#include "port/sdl/PointerSource.h"

#include <cmath>

bool PointerSource::Placed(const std::vector<PointerStep>& steps, int x, int y, const ScreenArea& window) const
{
    if (steps.empty()) {
        // No device moved it (a warp reports no motion at all), yet it went elsewhere: it
        // was put there.
        return known_ && std::hypot(float(x - lastX_), float(y - lastY_)) > kSlack;
    }
    for (const PointerStep& s : steps)
        if (s.finger)
            return true;
    // A position given as the motion: the pointer is exactly there.
    const PointerStep& last = steps.back();
    if ((last.dx != 0 || last.dy != 0) && last.dx == x && last.dy == y)
        return true;
    if (!known_)
        return false;
    // Held at the window's edge, the pointer goes no further that way, whatever the mouse
    // does: that direction tells nothing.
    const bool heldX = window.w > 0 && (x <= window.x || x >= window.x + window.w - 1);
    const bool heldY = window.h > 0 && (y <= window.y || y >= window.y + window.h - 1);
    const float dx = heldX ? 0.0f : float(x - lastX_), dy = heldY ? 0.0f : float(y - lastY_);
    float rx = 0.0f, ry = 0.0f, path = 0.0f;
    for (const PointerStep& s : steps) {
        const float sx = heldX ? 0.0f : float(s.dx), sy = heldY ? 0.0f : float(s.dy);
        rx += sx;
        ry += sy;
        path += std::hypot(sx, sy);
    }
    const float moved = std::hypot(dx, dy);
    if (moved <= kSlack)
        return false;
    // Further than any acceleration takes the reported path (a finger reports none).
    if (moved > kMostSpeedUp * path + kSlack)
        return true;
    // A path that went one way takes a mouse's pointer that way, not against it, and not
    // far less than acceleration slows it down.
    const float reported = std::hypot(rx, ry);
    if (reported >= kStraight * path)
        return dx * rx + dy * ry < 0.0f || reported > kMostSlowDown * moved;
    return false;
}
