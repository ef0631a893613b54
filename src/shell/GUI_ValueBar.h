#pragma once
// The two unlabelled bar styles that band, song and album screens show a value from 0 to 1
// with, drawn at a point for the value (clamped to 0..1).
class GUI_ValueBar {
public:
    static constexpr float kSmallWidth = 117.0f;
    static constexpr float kSmallHeight = 14.0f;
    static constexpr int kSmallLeds = 29;
    static constexpr float kSmallLedWidth = 4.0f;

    // An LED strip 117 x 14 with its top left at (x, y).
    static void DrawSmallBar(float x, float y, float value);
    // A fader 234 x 28 with its top left at (x, y) and its knob along the track.
    static void DrawBigBar(float x, float y, float value);

    // The lit LEDs of the small bar and the big bar's knob centre.
    static int SmallBarLeds(float value);
    static float BigBarKnobX(float x, float value);
};

// A value for a track: NaN reads 0, everything else is kept within 0..1.
float GUI_ClampToTrack(float value);
