#include "harness/GameHarness.h"

#include "career/SIM_Gig.h"
#include "career/SIM_Song.h"
#include "career/SIM_Venue.h"
#include "engine/GDebugEngine.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GUI_BaseElement.h"
#include "engine/gfx/MainWindow.h"
#include "port/Paths.h"
#include "port/sdl/MacKeys.h"
#include "mainscreen/GUI_DailyOptions.h"
#include "menus/GUI_GameMode.h"
#include "menus/GUI_MenuLoad.h"
#include "menus/GUI_MenuMain.h"
#include "menus/GUI_MenuNew.h"
#include "menus/GUI_MenuSave.h"
#include "port/sdl/PortEvent.h"
#include "port/sdl/PortWindow.h"
#include "savegame/SaveFormat.h"
#include "shell/GUI_Avatar.h"
#include "shell/GUI_Backdrop.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_DesktopItem.h"
#include "shell/GUI_Dialog.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowBase.h"
#include "shell/GUI_WindowManager.h"
#include "game/Game.h"
#include "shell/Input.h"
#include "game/WinMain.h"
#include "sim/SIM_Auditionee.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_GameConfig.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Personality.h"
#include "support/TestResets.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <typeinfo>

namespace fs = std::filesystem;

namespace {

// The renderer's report of a texture it cannot find, followed by the name.
const char* const kMissingTexture = "Failed to locate texture: ";

// Marks the events the harness injects. Tests share one X display and run in parallel, so
// the real pointer, keyboard and focus changes of the display are kept from the game.
constexpr Uint32 kInjected = 0x7E57u;

int KeepInjectedOnly(void*, SDL_Event* e)
{
    switch (e->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return e->key.windowID == kInjected;
    case SDL_MOUSEMOTION:
        return e->motion.windowID == kInjected;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return e->button.windowID == kInjected;
    case SDL_MOUSEWHEEL:
        return e->wheel.windowID == kInjected;
    case SDL_TEXTINPUT:
        return e->text.windowID == kInjected;
    case SDL_TEXTEDITING:
        return 0;
    case SDL_SYSWMEVENT: // the display's own word, of its pointer moved among others
        return 0;
    case SDL_WINDOWEVENT:
        switch (e->window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_LEAVE:
            return 0;
        default:
            return 1;
        }
    default:
        return 1;
    }
}

struct SdlKey {
    SDL_Scancode scancode;
    SDL_Keycode keycode;
};

// The platform key that the game reads as each Mac key code, found by running every
// scancode through the game's own translation.
const std::map<int, SdlKey>& KeysByMacCode()
{
    static const std::map<int, SdlKey> keys = [] {
        std::map<int, SdlKey> m;
        for (int sc = 1; sc < SDL_NUM_SCANCODES; ++sc) {
            SDL_Keycode kc = SDL_GetKeyFromScancode(SDL_Scancode(sc));
            int mac = MacKeyCode(kc, sc);
            if (mac >= 0 && !m.count(mac))
                m[mac] = SdlKey {SDL_Scancode(sc), kc};
        }
        return m;
    }();
    return keys;
}

Uint16 SdlModifiers(uint32_t mac)
{
    Uint16 mod = 0;
    if (mac & kModShift)
        mod |= KMOD_LSHIFT;
    if (mac & kModCommand)
        mod |= KMOD_LCTRL;
    if (mac & kModOption)
        mod |= KMOD_LALT;
    return mod;
}

void PushKey(bool down, int macKey, uint32_t modifiers)
{
    auto it = KeysByMacCode().find(macKey);
    ASSERT_NE(it, KeysByMacCode().end()) << "no platform key gives Mac key " << macKey;
    SDL_Event e {};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = it->second.scancode;
    e.key.keysym.sym = it->second.keycode;
    e.key.keysym.mod = SdlModifiers(modifiers);
    e.key.windowID = kInjected;
    SDL_PushEvent(&e);
}

// A point of the game's picture as the window's pointer events give it (the window may
// show the picture scaled, as on a display with no room for it at its own size).
void ToWindowPoint(float gx, float gy, int& wx, int& wy)
{
    float x = gx, y = gy;
    GetMainWindow()->ToWindowPoints(gx, gy, x, y);
    wx = int(std::lround(x));
    wy = int(std::lround(y));
}

void PushLeftButton(bool down, float x, float y, int clicks = 1)
{
    SDL_Event e {};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = Uint8(clicks);
    e.button.windowID = kInjected;
    ToWindowPoint(x, y, e.button.x, e.button.y);
    SDL_PushEvent(&e);
}

// The key that types this character on a US keyboard, as a Mac key code (the inverse of
// DikToChar), with whether Shift is held for it; -1 for characters no key types.
int MacCodeOfChar(char c, bool& shift)
{
    static const std::string shifted = "!@#$%^&*()_+{}|:\"<>?~", plain = "1234567890-=[]\\;',./`";
    shift = (c >= 'A' && c <= 'Z') || shifted.find(c) != std::string::npos;
    if (c >= 'A' && c <= 'Z')
        c = char(c - 'A' + 'a');
    else if (size_t at = shifted.find(c); at != std::string::npos)
        c = plain[at];
    for (int code = 0; c != '\0' && code < 128; ++code)
        if (DikToChar(code) == c)
            return code;
    return -1;
}

void PushText(const std::string& utf8)
{
    SDL_Event e {};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = kInjected;
    utf8.copy(e.text.text, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

// The length of the UTF-8 sequence that starts with this byte.
size_t Utf8Length(unsigned char lead)
{
    return lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
}

GUI_ButtonText* FindIn(const std::vector<GUI_ButtonBase*>& buttons, const std::string& key)
{
    for (GUI_ButtonBase* b : buttons)
        if (auto* t = dynamic_cast<GUI_ButtonText*>(b))
            if (t->IsVisible() && t->GetKey() == key)
                return t;
    return nullptr;
}

GUI_ButtonText* FindInWindow(GUI_WindowBase* w, const std::string& key)
{
    if (!w->IsVisible())
        return nullptr;
    const auto& children = w->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GUI_ButtonText* b = FindInWindow(*it, key))
            return b;
    return FindIn(w->Buttons(), key);
}

// The texture names a content list gives (textures and the fonts' textures), as the
// renderer requests them (".dds" names as ".png").
std::set<std::string> ListedTextures(const fs::path& list)
{
    std::set<std::string> names;
    std::istringstream lines(ReadWholeFile(list.string()));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string kind, name;
        if ((words >> kind >> name) && (kind == "texture" || kind == "font"))
            names.insert(TextureRequestName(name));
    }
    // The people's portraits are listed by person beside it (art/portraits.txt), each in
    // four moods.
    std::istringstream people(ReadWholeFile((list.parent_path() / "portraits.txt").string()));
    for (std::string line; std::getline(people, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string name;
        if (words >> name)
            for (const char* mood : {"_vsad", "_sad", "_neutral", "_happy"})
                names.insert(name + mood + ".jpg");
    }
    return names;
}

// The file names (without folders) of every file below a folder.
std::set<std::string> FileNamesBelow(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            names.insert(it->path().filename().string());
    return names;
}

} // namespace

void HarnessMode::Draw()
{
    ++draws;
    GetD3DEngine()->ClearScreen(0xFF261C22u);
    GUI_GetWindowManager()->Draw();
    GUI_Tooltip::DrawAll();
}

void HarnessMode::HandleKey(unsigned int key)
{
    keys.push_back(key);
    events.push_back("key:" + std::to_string(key));
}

void HarnessMode::ProcessInput() { GUI_GetWindowManager()->ProcessInput(); }

void HarnessMode::CheckClick()
{
    ++clicks;
    events.push_back("click");
    GUI_GetWindowManager()->CheckClick();
}

void GameHarness::SetUp()
{
    oldCwd_ = fs::current_path();
    SandboxTest::SetUp();
    clock.Set(100000);
    CopyShippedData();
    setenv("AMP_NONINTERACTIVE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    GUI_GetSounds()->SetBackend(&audio);
    contentList = fs::path(SourceDir()) / "art" / "content.txt";
    rendererLog_ = open_memstream(&rendererLogText_, &rendererLogSize_);
    GetD3DEngine()->SetLogStream(rendererLog_);

    if (start_ == Start::StandIn)
        GetGame()->SetModeObject(Game::MODE_MAINMENU, &mode);
    if (start_ == Start::NextSitting) {
        ASSERT_FALSE(FreshProcessFolder().empty()) << "a next sitting runs from ContinueInNextSitting only";
        fs::create_directories(SaveFormat::SaveGamesDir());
        fs::copy(Handover() / "savegames", SaveFormat::SaveGamesDir(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    if (start_ == Start::InGame) {
        // Named as the new-game menu names every game, so texts that say the names read
        // as a player sees them.
        SIM_GetGameConfig()->SetAvatarName("Robin Hale");
        SIM_GetGameConfig()->SetBandName("The Tin Harbour");
    }
    BeforeStart();
    // The skins of this sandbox listed, as a fresh process lists them at its start.
    GUI_GetBackdrop()->LoadList();
    ASSERT_TRUE(StartApplication()) << "the game did not start";
    // The menus that take names are built once a process and keep their names, fields and
    // looks for the rest of it; each test meets them as a fresh process builds them, with
    // the look folders of this sandbox.
    Renew(GUI_GetMenuNewGame());
    Renew(GUI_GetMenuSave());
    // The tips shown are the player's, kept in the per-user folder: each test is a player who
    // has seen none (the game's screens live on between the tests of one process).
    GUI_HintHelp::OpenData();
    SDL_SetEventFilter(KeepInjectedOnly, nullptr);
    // Tests share the display's pointer: the game leaves it where it is, and starts with its
    // own at the picture's centre (where a fresh display's pointer falls), not wherever a test
    // running beside it last put the shared one: a pointer resting on a button would bring up
    // its tip in another test's frames.
    GetInput()->SetPointerWarp(nullptr);
    GetInput()->PlacePointer(512.0f, 384.0f);
    PumpWindowEvents(); // drop what the display sent while the window opened
    std::srand(12345);
    if (start_ == Start::InGame) {
        GetGame()->StartNewGame();
        WaitFade();
        ASSERT_EQ(GetGame()->GetCurrentMode(), GetGame()->GetModeObject(Game::MODE_GUI))
            << "the new game did not reach the in-game screen";
    }
}

void GameHarness::TearDown()
{
    if (HasFailure() || std::getenv("AMP_SAVE_FRAMES"))
        SaveFailureFrame();
    for (const AlertRequest& a : reports.alerts) {
        // Shown when alerts may block; the renderer's log has the same line, checked below.
        if (a.message.rfind(kMissingTexture, 0) == 0)
            continue;
        ADD_FAILURE() << "unexpected report \"" << a.title << "\": " << a.message;
    }
    for (const std::string& problem : TextureProblems())
        ADD_FAILURE() << problem;
    // The game ends as a player's quit ends it, in this sandbox (its options and hints are
    // written to this test's folder), so the next test starts it afresh. The process lives
    // on, and with it the windows: the last game's screens go (its story screens too). What
    // else the screens keep goes back as a fresh process has it in the reset after every
    // test (support/screens/ScreenResets.h).
    GUI_GetGUI()->CloseGameScreens();
    GetGame()->ReleaseResources();
    // Nothing of this fixture stays installed: no mode is current until the next start, as
    // before the first, every mode shows the game's own screen again, and the renderer's
    // log and the sounds are no longer this test's.
    GetGame()->ForgetMode(GetGame()->GetCurrentMode());
    for (int m = 0; m < Game::MODE_COUNT; ++m)
        GetGame()->SetModeObject(Game::GAMEMODE(m), nullptr);
    GetD3DEngine()->SetLogStream(nullptr);
    if (rendererLog_)
        std::fclose(rendererLog_);
    rendererLog_ = nullptr;
    std::free(rendererLogText_);
    rendererLogText_ = nullptr;
    SetBeforeFlipHook(nullptr);
    GUI_GetSounds()->SetBackend(nullptr);
    SandboxTest::TearDown();
}

void GameHarness::Step(int frames, uint32_t msPerFrame)
{
    for (int i = 0; i < frames; ++i) {
        clock.Advance(msPerFrame);
        PumpWindowEvents();
        GetGame()->GameProc();
    }
}

void GameHarness::WaitFade()
{
    for (int i = 0; i < 60 && GUI_GetFader()->IsFading(); ++i)
        Step();
    EXPECT_FALSE(GUI_GetFader()->IsFading()) << "the fade never ended";
}

void GameHarness::ClickCentre(const GUI_BaseElement* element)
{
    ASSERT_NE(element, nullptr);
    Click(element->GetCenterX(), element->GetCenterY());
}

void GameHarness::SaveArtifact(const std::string& name) { SaveArtifact(CaptureFrame(), name); }

void GameHarness::SaveArtifact(const RgbaImage& frame, const std::string& name)
{
    const std::filesystem::path out = std::filesystem::path(GameDir()).parent_path() / "artifacts";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(WritePng((out / name).string(), frame));
}

void GameHarness::LoadFromMainMenu(const std::string& name)
{
    ASSERT_EQ(GetGame()->GetCurrentMode(), GUI_GetMenuMain()) << "not at the main menu";
    ASSERT_TRUE(ClickButton("MENU_LOADGAME"));
    WaitFade();
    GUI_MenuLoad* menu = GUI_GetMenuLoad();
    ASSERT_EQ(GetGame()->GetCurrentMode(), menu);
    Step(5);
    const GUI_LoadGameSlot* slot = nullptr;
    for (const auto& s : menu->GetSlots())
        if (s->GetSaveName() == name)
            slot = s.get();
    ASSERT_NE(slot, nullptr) << "the save \"" << name << "\" is not listed";
    ClickCentre(slot);
    Step();
    WaitFade();
    ASSERT_EQ(GetGame()->GetCurrentMode(), GetGame()->GetModeObject(Game::MODE_GUI)) << "the load did not reach the game";
}

bool GameHarness::ContinueInNextSitting(const std::string& nextSitting)
{
    const fs::path saves = Handover() / "savegames";
    fs::create_directories(saves);
    if (fs::exists(SaveFormat::SaveGamesDir()))
        fs::copy(SaveFormat::SaveGamesDir(), saves, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return RunTestInFreshProcess(nextSitting, Handover().string());
}

fs::path GameHarness::Handover() const
{
    const std::string handed = FreshProcessFolder();
    return handed.empty() ? handover_.Path() : fs::path(handed);
}

void GameHarness::CloseHints()
{
    Step(); // a tip waiting for the screen now in front shows in the next frame
    for (int i = 0; i < 8 && GUI_HintHelp::IsActive(); ++i) {
        GUI_ButtonBase* close = GUI_HintHelp::AllWindows.back()->GetCloseButton();
        if (!close)
            break;
        Click(close->GetCenterX(), close->GetCenterY());
        Step();
    }
    EXPECT_FALSE(GUI_HintHelp::IsActive()) << "a hint stayed up";
}

void GameHarness::UncoverDaysPage()
{
    if (GUI_GetGameMode()->IsUp()) {
        PressKey(kKeyReturn);
        WaitFade();
    }
    CloseHints();
}

void GameHarness::PutAwayDaysPage()
{
    UncoverDaysPage();
    GUI_DailyOptions* page = GUI_GetDailyOptions();
    if (!page->IsUp())
        return;
    GUI_ButtonBase* button = page->GetContinueButton();
    Click(button->GetCenterX(), button->GetCenterY());
    WaitFade();
    EXPECT_FALSE(page->IsUp()) << "the day's page stayed up after Continue";
    // The tips that waited for the main screen come now: read and closed.
    CloseHints();
}

void GameHarness::MoveMouse(float x, float y)
{
    if (GetMainWindow()->RelativePointer()) {
        // The game owns the pointer: the mouse is moved by distances, as a hand moves it,
        // until the game's pointer is on the point (within what one step of the mouse
        // moves it at the player's speed).
        for (int i = 0; i < 16; ++i) {
            float wx = 0.0f, wy = 0.0f, px = 0.0f, py = 0.0f;
            GetMainWindow()->ToWindowPoints(x, y, wx, wy);
            GetMainWindow()->ToWindowPoints(Input()->MouseX(), Input()->MouseY(), px, py);
            const float speed = std::max(Input()->GetMouseSpeed(), 0.01f);
            const int dx = int(std::lround((wx - px) / speed)), dy = int(std::lround((wy - py) / speed));
            if (dx == 0 && dy == 0)
                break;
            MoveMouseBy(dx, dy);
            PumpWindowEvents();
        }
        return;
    }
    int wx = 0, wy = 0;
    ToWindowPoint(x, y, wx, wy);
    MovePointerInWindow(wx, wy);
}

namespace {

// One injected motion event: a position in the window, a relative step, or both.
void PushMotion(int x, int y, int dx, int dy)
{
    SDL_Event e {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    e.motion.state = GetInput()->RawLeftButton() ? SDL_BUTTON_LMASK : 0;
    e.motion.windowID = kInjected;
    SDL_PushEvent(&e);
}

} // namespace

void GameHarness::MoveMouseBy(int dx, int dy) { PushMotion(0, 0, dx, dy); }

void GameHarness::MovePointerInWindow(int x, int y) { PushMotion(x, y, 0, 0); }

void GameHarness::MouseDown(float x, float y) { PushLeftButton(true, x, y); }

void GameHarness::MouseUp(float x, float y) { PushLeftButton(false, x, y); }

void GameHarness::Click(float x, float y)
{
    MoveMouse(x, y);
    MouseDown(x, y);
    Step();
    MouseUp(x, y);
    Step();
}

void GameHarness::ClickBurst(float x, float y, int clicks)
{
    Click(x, y);
    for (int n = 2; n <= clicks; ++n) {
        PushLeftButton(true, x, y, n);
        Step();
        MouseUp(x, y);
        Step();
    }
}

void GameHarness::ClickAgainInReleaseFrame(float x, float y)
{
    MoveMouse(x, y);
    MouseDown(x, y);
    Step();
    MouseUp(x, y);
    MouseDown(x, y);
    Step();
    MouseUp(x, y);
}

void GameHarness::Drag(float fromX, float fromY, float toX, float toY, int steps)
{
    MoveMouse(fromX, fromY);
    Step();
    MouseDown(fromX, fromY);
    Step();
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        MoveMouse(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
        Step();
    }
    MouseUp(toX, toY);
    Step();
}

void GameHarness::Hover(float x, float y, int frames)
{
    MoveMouse(x, y);
    Step(frames);
}

void GameHarness::KeyDown(int macKey, uint32_t modifiers) { PushKey(true, macKey, modifiers); }

void GameHarness::KeyUp(int macKey, uint32_t modifiers) { PushKey(false, macKey, modifiers); }

void GameHarness::PressKey(int macKey, uint32_t modifiers)
{
    KeyDown(macKey, modifiers);
    KeyUp(macKey, modifiers);
    Step();
}

std::string GameHarness::TypeWidest(const std::function<std::string()>& text, int most)
{
    for (int i = 0; i < most; ++i) {
        const std::string before = text();
        TypeText("W");
        if (text() == before)
            break;
    }
    return text();
}

void GameHarness::TypeText(const std::string& text, bool oneFrame)
{
    for (size_t i = 0; i < text.size();) {
        const size_t n = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string character = text.substr(i, n);
        i += n;
        if (character == "\b" || character == "\x7f") {
            const int key = character == "\b" ? kKeyBackspace : kKeyForwardDelete;
            KeyDown(key);
            KeyUp(key);
        } else {
            // As a keyboard sends it: the key goes down, the character is typed, the key
            // comes up. A character no key types comes from the system's input method.
            bool shift = false;
            const int code = n == 1 ? MacCodeOfChar(character[0], shift) : -1;
            const uint32_t modifiers = shift ? uint32_t(kModShift) : 0u;
            if (code >= 0)
                KeyDown(code, modifiers);
            PushText(character);
            if (code >= 0)
                KeyUp(code, modifiers);
        }
        if (!oneFrame)
            Step();
    }
    if (oneFrame)
        Step();
}

GUI_ButtonText* GameHarness::FindButton(const std::string& key)
{
    GUI_WindowManager* wm = GUI_GetWindowManager();
    for (const GUI_WindowManager::List* list : {&wm->Modals(), &wm->Fullscreens(), &wm->Windows()})
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if (GUI_ButtonText* b = FindInWindow(*it, key))
                return b;
    if (auto* list = dynamic_cast<GUIButtonList*>(GetGame()->GetCurrentMode()))
        return FindIn(list->Buttons(), key);
    return nullptr;
}

bool GameHarness::ClickButton(const std::string& key)
{
    GUI_ButtonText* b = FindButton(key);
    if (!b)
        return false;
    Click(b->GetCenterX(), b->GetCenterY());
    return true;
}

SIM_Musician* GameHarness::Hire(INSTRUMENT instrument, std::initializer_list<const char*> personalities)
{
    SIM_Musician* m = SIM_Auditionee::CreateFromAvailable(instrument);
    if (!m) {
        ADD_FAILURE() << "no candidate left for instrument " << int(instrument);
        return nullptr;
    }
    for (const char* p : personalities)
        if (!m->HasPersonality(p))
            m->AddPersonality(SIM_Personality::GetByName(p));
    SIM_GetBand()->AddMusician(m);
    return m;
}

SIM_Gig* GameHarness::BookGigAtFirstVenue()
{
    while (int(SIM_Song::All.size()) < int(SIM_GetGlobalVariables()->Get("RS_SONGS_REQ_FOR_GIG")))
        SIM_Song::CreateNew(0.6f)->SetQuality(0.6f);
    auto* gig = new SIM_Gig(SIM_Venue::All.front(), SIM_Gig::NORMAL);
    SIM_Venue::All.front()->SetBoredom(0.0f);
    if (!gig->Book()) {
        ADD_FAILURE() << "refused: " << gig->CanBook();
        return nullptr;
    }
    return gig;
}

CInput* GameHarness::Input() { return GetInput(); }

int GameHarness::LightPixels(const RgbaImage& frame, const tagRECT& r)
{
    int light = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const uint32_t c = frame.At(x, y);
            light += (c & 0xFF) > 150 && (c >> 8 & 0xFF) > 150 && (c >> 16 & 0xFF) > 150;
        }
    return light;
}

RgbaImage GameHarness::CaptureFrame()
{
    RgbaImage image;
    bool taken = false;
    SetBeforeFlipHook([&] {
        if (!taken) {
            image = ReadBackFrame();
            taken = true;
        }
    });
    Step();
    SetBeforeFlipHook(nullptr);
    return image;
}

std::vector<AlertRequest> GameHarness::TakeReports()
{
    std::vector<AlertRequest> taken;
    taken.swap(reports.alerts);
    return taken;
}

std::string GameHarness::DebugLog() const { return ReadWholeFile(GetDebugLogPath()); }

void GameHarness::ExpectMissingTexture(const std::string& name)
{
    expectedMissingTextures.insert(TextureRequestName(name));
}

std::vector<std::string> GameHarness::RendererLog() const
{
    std::vector<std::string> lines;
    if (!rendererLog_)
        return lines;
    std::fflush(rendererLog_);
    std::string text(rendererLogText_ ? rendererLogText_ : "", rendererLogSize_);
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

std::vector<std::string> GameHarness::TextureProblems() const
{
    const std::string missing = kMissingTexture;
    const std::set<std::string> listed = ListedTextures(contentList);
    const std::set<std::string> shipped = FileNamesBelow(fs::path(GameDir()) / "data" / "bitmaps");
    std::vector<std::string> problems;
    std::set<std::string> missed;
    for (const std::string& line : RendererLog()) {
        if (line.rfind(missing, 0) == 0) {
            const std::string name = line.substr(missing.size());
            missed.insert(name);
            if (!expectedMissingTextures.count(name))
                problems.push_back("unexpected report: " + line);
        } else if (shipped.count(line) && !listed.count(line)) {
            // A line naming a shipped picture is a texture the renderer loaded.
            problems.push_back("texture " + line + " is used but " + contentList.string() +
                               " does not list it");
        }
    }
    for (const std::string& name : expectedMissingTextures)
        if (!missed.count(name))
            problems.push_back("texture " + name + " was expected to be missing but was found or never asked for");
    return problems;
}

void GameHarness::SaveFailureFrame()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = oldCwd_ / "test-frames";
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string name = std::string(info->test_suite_name()) + "." + info->name() + ".png";
    RgbaImage image = CaptureFrame();
    if (image.width > 0 && WritePng((dir / name).string(), image))
        std::fprintf(stderr, "frame of the failed test: %s\n", (dir / name).c_str());
}

namespace {

std::string Where(const tagRECT& r)
{
    std::ostringstream text;
    text << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
    return text.str();
}

bool Within(const tagRECT& inner, const tagRECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Named(const GUI_WindowBase* window) { return typeid(*window).name(); }

} // namespace

std::vector<std::string> GameHarness::OutsideThePicture() const
{
    std::vector<std::string> problems;
    const tagRECT picture {0, 0, int(D3DEngine::W), int(D3DEngine::H)};
    // A tip's frame is drawn on its right and bottom edges' lines too.
    const tagRECT tipRoom {0, 0, picture.right - 1, picture.bottom - 1};
    for (const GUI_Tooltip* tip : GUI_Tooltip::All())
        if (!Within(tip->GetRect(), tipRoom))
            problems.push_back("the tip \"" + tip->GetText() + "\" at " + Where(tip->GetRect()));
    for (const GUI_HintHelp* hint : GUI_HintHelp::AllWindows)
        if (!Within(hint->GetRect(), picture))
            problems.push_back("the hint " + (hint->GetRow() ? hint->GetRow()->key : "") + " at " +
                               Where(hint->GetRect()));
    // The windows drawn now, each once: over a full screen only the full screens and what is
    // held over them.
    const GUI_WindowManager* manager = GUI_GetWindowManager();
    std::vector<GUI_WindowBase*> shown;
    for (const auto* list : {manager->Fullscreens().empty() ? &manager->Windows() : &manager->Fullscreens(),
                             &manager->Modals()})
        for (GUI_WindowBase* w : *list)
            if (w->IsVisible() && std::find(shown.begin(), shown.end(), w) == shown.end())
                shown.push_back(w);
    for (GUI_WindowBase* w : shown) {
        const tagRECT room = w->GetRect();
        if (auto* dialog = dynamic_cast<GUI_Dialog*>(w); dialog && !dialog->GetTitle().empty()) {
            const tagRECT title = dialog->GetTitleArea();
            const bool drawn = title.right > title.left;
            if (drawn && !(Within(title, room) && Within(title, picture)))
                problems.push_back("the title \"" + dialog->GetTitle() + "\" of " + Named(w) + " at " + Where(title));
        }
        int crosses = 0;
        for (const GUI_ButtonBase* b : w->Buttons()) {
            if (!dynamic_cast<const GUI_CloseButton*>(b) || !b->IsVisible())
                continue;
            ++crosses;
            const tagRECT cross = b->GetRect();
            // A window opened by the last input places its cross when first drawn.
            if (cross.right <= cross.left || cross.bottom <= cross.top)
                continue;
            if (!Within(cross, room) || !Within(cross, picture))
                problems.push_back("the close button of " + Named(w) + " at " + Where(cross));
            const int berth = GUI_WindowBase::kCrossBerth / 2;
            for (const GUI_HintHelp* hint : GUI_HintHelp::AllWindows) {
                const tagRECT h = hint->GetRect();
                if (hint != w && cross.left - berth < h.right && h.left < cross.right + berth &&
                    cross.top - berth < h.bottom && h.top < cross.bottom + berth)
                    problems.push_back("the close button of " + Named(w) + " at " + Where(cross) +
                                       " beside the hint at " + Where(h));
            }
        }
        if (crosses > 1)
            problems.push_back(Named(w) + " has " + std::to_string(crosses) + " close buttons");
    }
    return problems;
}

std::vector<std::string> GameHarness::WalkTips(const std::vector<GUI_ButtonBase*>& buttons)
{
    std::vector<std::string> problems;
    for (const GUI_ButtonBase* b : buttons) {
        if (!b->IsVisible() || !b->GetTooltip())
            continue;
        const tagRECT r = b->GetRect();
        for (const auto& [x, y] : {std::pair {r.left + 2, r.top + 2}, std::pair {r.right - 3, r.bottom - 3}}) {
            MoveMouse(float(x), float(y));
            Step();
            for (const std::string& problem : OutsideThePicture())
                problems.push_back(problem + " (pointer at " + std::to_string(x) + "," + std::to_string(y) + ")");
        }
    }
    return problems;
}

std::vector<GUI_WindowBase*> GameHarness::ScreenWindows() const
{
    std::vector<GUI_WindowBase*> screens;
    for (GUI_WindowBase* window : GUI_GetWindowManager()->Windows())
        if (window->GetCloseOnRestart() && !dynamic_cast<GUI_DesktopItem*>(window))
            screens.push_back(window);
    return screens;
}
