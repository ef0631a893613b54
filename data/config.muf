; Display and build settings. The game only reads this file; the window/full-screen
; choice the player makes is kept in the per-user profile store. The version shown in the
; menus and written into saves is the build's own; a `build` key here would replace it.
[pref]
SCREEN_WIDTH = 1024
SCREEN_HEIGHT = 768
ColorDepth = 32

[config]
IsWindowed = 1
SafeMode = 0

[display]
; The renderer's shortcuts: each draws the same pixels for less work, and 0 turns it off
; (the environment's AMP_SHORTCUTS_OFF, a list of these keys or "all", does too).
SameFrame = 1
KeptPicture = 1
KeptLayer = 1
Still = 1
Copy = 1
Band = 1
DriverPath = 1
ContentTrim = 1
Occluder = 1
OpaqueDraw = 1
TexelForPixel = 1
HiddenDrop = 1
Batch = 1
WindowStill = 1
; 1 draws a box in the top left corner of every frame: the renderer's counters and, per
; shortcut, how often it was taken and missed and the quads it spared (Batch: the draws)
; in the frame before.
Overlay = 0
