/*
 * Runs a practice session of several melodies. Portrait cells show the player character and each
 * band member with a rising ability, and five coloured pitch strips take the notes. Start moves
 * from INTRO to PREVIEW, where Draw plays the melody one beat at a time. The last beat switches to
 * PRACTICE, where HandleKey feeds tone keys to the melody. Any miss, or a full match, gives
 * POSTMORTEM, whose pause leads to the next melody or to FINISHED. Cancel works only in INTRO and
 * leaves with 0; Continue works only in FINISHED and leaves with 1, which Close passes on as
 * whether to end the day.
 */
#include "show/GUI_Practice.h"

#include "engine/CSpreadsheet.h"
#include "engine/GAssert.h"
#include "engine/GRandom.h"
#include "engine/GTranslation.h"
#include "engine/IniLoader.h"
#include "engine/LibTextEngine.h"
#include "engine/ParseNumber.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_Avatar.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_Particles.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_WindowBackground.h"
#include "shell/GUI_WindowManager.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Practice.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_Screens.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// Tones are numbered 1 to 5, one strip and one sound file each.
constexpr int kTones = 5;
// Five strips of 32 fill the 160-pixel pitch area exactly.
constexpr float kStripHeight = 32.0f;
// The horizontal distance between successive notes on the staves.
constexpr float kNoteStep = 64.0f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

uint32_t Packed(const LibColor& c, int alpha)
{
    // Red goes in the low byte and alpha, clamped to 0 to 255, in the top byte. Example: (255, 12,
    // 12) with alpha 128 gives 0x800C0CFF.
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(std::clamp(alpha, 0, 255)) << 24;
}
} // namespace

// ---------------------------------------------------------------------------------------
// The melody

std::vector<int> GUI_PracticeMelody::ParseTones(const std::string& value)
{
    // The value is a comma-separated list of tones. An empty value gives no tones, which Create
    // treats as a missing melody.
    std::vector<int> tones;
    if (value.empty())
        return tones;
    CSV csv;
    csv.Initialise(value, ',');
    while (!csv.Finished()) {
        const int tone = LeadingInt(csv.GetNextToken());
        // A tone no key can answer would make the melody unbeatable.
        tones.push_back(std::clamp(tone, 1, kTones));
    }
    return tones;
}

std::vector<int> GUI_PracticeMelody::RandomTones()
{
    std::vector<int> tones;
    // Each tone repeats the previous one one time in five and is otherwise uniform over 1 to 5.
    // Because previous starts at 1, a repeat on the first tone gives 1.
    int previous = 1;
    for (int i = 0; i < kRandomLength; ++i) {
        const int tone = GRandom::IsChance(0.2f) ? previous : 1 + std::rand() % kTones;
        tones.push_back(tone);
        previous = tone;
    }
    return tones;
}

GUI_PracticeMelody* GUI_PracticeMelody::Create(const char* melodiesSection, int id, GUI_Practice* screen)
{
    IniLoader ini;
    // The melody's id is the key within the section. A null section loads the section named "",
    // and a missing or empty entry falls back to a random melody.
    ini.LoadSection(melodiesSection ? melodiesSection : "", SIM_Practice::MelodiesFile);
    std::vector<int> tones = ParseTones(ini.GetValue(std::to_string(id)));
    if (tones.empty())
        tones = RandomTones();
    // The caller owns the result; the screen deletes melody_ when it replaces it and when it
    // closes.
    return new GUI_PracticeMelody(std::move(tones), screen);
}

GUI_PracticeMelody::GUI_PracticeMelody(std::vector<int> tones, GUI_Practice* screen)
    : tones_(std::move(tones)), screen_(screen)
{
}

void GUI_PracticeMelody::PlayBeat()
{
    if (!Finished()) {
        // Each beat sounds the next tone and puts its note on the stave.
        const int tone = tones_[cursor_++];
        if (screen_) {
            screen_->TriggerTone(tone);
            screen_->AddNote(tone);
        }
        return;
    }
    // The call after the last tone rewinds the cursor, so the player's attempt is checked from the
    // first tone. Example: with three tones, beats 1 to 3 play and beat 4 hands over to practice.
    cursor_ = 0;
    if (screen_)
        screen_->EndPreview();
}

bool GUI_PracticeMelody::CheckTone(int tone)
{
    if (Finished())
        return true;
    // The cursor moves on even for a wrong tone; the screen ends the attempt on the first miss.
    const int expected = tones_[cursor_++];
    if (expected != tone)
        return false;
    if (screen_) {
        screen_->TriggerTone(tone);
        screen_->AddParticles(tone);
        screen_->AddNote(tone);
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Progress cells, pitch strips and notes

GUI_PracticeProgress::GUI_PracticeProgress(SIM_Musician* musician) : musician_(musician)
{
    bar_.SetTexture("practice_progress.bmp");
    barEmpty_.SetTexture("practice_progress_empty.bmp");
    portrait_.width = portrait_.height = 100.0f;
    // The player character's face is the avatar as the main screen shows it.
    portrait_.SetTexture(musician ? musician->GetPortraitTexture() : GUI_GetAvatar()->GetTexture());
    box_.width = box_.height = 108.333336f;
    // The shown value starts at the current ability, so only a rise made while the screen is up is
    // animated.
    shown_ = CurrentAbility();
}

float GUI_PracticeProgress::CurrentAbility() const
{
    return musician_ ? musician_->GetAbility() : SIM_GetRiza()->GetValue("attrib_vocals");
}

void GUI_PracticeProgress::Draw()
{
    const float cx = GetCenterX(), cy = GetCenterY();
    box_.PlaceLocal(cx, cy);
    portrait_.PlaceLocal(cx, cy);
    tagRECT box {int(box_.Left()), int(box_.Top()), int(box_.Right()), int(box_.Bottom())};
    GUI_WindowBackground::DrawDropShadow(TEX_SQ_DROPSHADOW, box, 8.0f, 6);
    GetD3DEngine()->SetTexture(0, 0);
    box_.SetVertexColor(kWhite);
    box_.Draw();
    portrait_.Draw();

    const float ability = CurrentAbility();
    if (shown_ < ability)
        shown_ = std::min(ability, shown_ + 0.0005f * GUI_GetGUI()->GetRenderThrottle());
    char text[32];
    std::snprintf(text, sizeof text, "%s", FormatPercent(shown_).c_str());
    GDIText::AddChunk(float(rect.left), float(rect.top) + 6.0f, text, "Comic Sans MS Bold", 24, float(GetWidth()), 1,
                      255, 255, 255);

    const float barY = float(rect.bottom) - 15.0f;
    barEmpty_.width = box_.width;
    barEmpty_.height = 10.0f;
    barEmpty_.PlaceLocal(box_.Left() + barEmpty_.width / 2.0f, barY);
    barEmpty_.Draw();
    // The bar shows the actual ability at once, clamped to 0 to 1; a zero width skips it.
    bar_.width = box_.width * std::clamp(ability, 0.0f, 1.0f);
    bar_.height = 10.0f;
    bar_.PlaceLocal(box_.Left() + bar_.width / 2.0f, barY);
    if (bar_.width > 0.0f)
        bar_.Draw();
    SetRect(&barRect_, box.left, rect.bottom - 20, box.right, rect.bottom - 10);
    GetD3DEngine()->FrameRect(barRect_, Packed(LibColor(244, 244, 244, 255), 255));
}

GUI_PracticePitchStrip::GUI_PracticePitchStrip(int tone, const LibColor& colour) : colour_(colour)
{
    stave_.SetTexture("practice_stave.bmp");
    char name[32];
    // Example: tone 3 uses "button_3.dds".
    std::snprintf(name, sizeof name, "button_%d.dds", tone);
    key_.SetTexture(name);
    key_.width = key_.height = 32.0f;
}

void GUI_PracticePitchStrip::Highlight()
{
    highlighted_ = true;
    // A repeated highlight restarts the one-second fade.
    timer_.StartTimer();
}

void GUI_PracticePitchStrip::Draw()
{
    if (highlighted_) {
        timer_.Update();
        const double elapsed = timer_.GetElapsed();
        if (elapsed < 1000.0) {
            // The strip and its key fade out linearly over 1 s. Example: at 250 ms alpha is 191;
            // after that the highlight clears and only the frame is drawn.
            const int alpha = int(255.0 - 255.0 * elapsed / 1000.0);
            stave_.width = float(GetWidth());
            stave_.height = float(GetHeight());
            stave_.PlaceLocal(GetCenterX(), GetCenterY());
            stave_.SetVertexColor(Packed(colour_, alpha));
            stave_.Draw();
            // The key icon sits 16 pixels left of the strip.
            key_.PlaceLocal(float(rect.left) - 16.0f, GetCenterY());
            key_.SetVertexColor(Packed(LibColor(255, 255, 255, 255), alpha));
            key_.Draw();
        } else {
            highlighted_ = false;
        }
    }
    GetD3DEngine()->FrameRect(rect, kWhite);
}

GUI_PracticeNote::GUI_PracticeNote(V2 centre)
{
    note_.SetTexture("practice_note.dds");
    shadow_.SetTexture("practice_note.dds");
    note_.width = note_.height = shadow_.width = shadow_.height = kSize;
    SetPosition(centre.x - kSize / 2.0f, centre.y - kSize / 2.0f, centre.x + kSize / 2.0f, centre.y + kSize / 2.0f);
    // Notes let clicks through to the screen beneath.
    SetEatsMouse(false);
    timer_.StartTimer();
}

void GUI_PracticeNote::Draw()
{
    timer_.Update();
    // The fade runs over kFadeMs and then holds at fully transparent.
    const float f = std::clamp(float(timer_.GetElapsed()) / kFadeMs, 0.0f, 1.0f);
    const int a = int(255.0f - 255.0f * f);
    shadow_.PlaceLocal(GetCenterX() + 2.0f, GetCenterY() + 2.0f);
    // The shadow is offset by 2 pixels and is 32 less opaque than the note, without going below 0.
    shadow_.SetVertexColor(0, 0, 0, uint32_t(std::max(a - 32, 0)));
    shadow_.Draw();
    note_.PlaceLocal(GetCenterX(), GetCenterY());
    note_.SetVertexColor(255, 255, 255, uint32_t(a));
    note_.Draw();
}

// ---------------------------------------------------------------------------------------
// The screen

GUI_WindowSlot<GUI_Practice> GUI_Practice::PTheWindow;

namespace {
// The font size of the result lines.
const int kResultSize = 20;
} // namespace

void GUI_Practice::Create()
{
    // Any open practice screen is closed first; the constructor registers the new one.
    CloseWin(PTheWindow.Get());
    new GUI_Practice();
}

GUI_Practice::GUI_Practice()
{
    MakeFullScreenWindow();
    AddToGUI();
    PTheWindow = this;
    const float w = D3DEngine::W, h = D3DEngine::H;
    const float cx = w / 2.0f, b = h;
    continue_ = new GUI_ButtonText("FMV_CONTINUE", Finish, 0);
    continue_->SetTooltip("PRACTICE_CONTINUE_TOOLTIP", 60);
    continue_->SetPosition(cx - 140.0f, b - 30.0f, cx + 140.0f, b - 8.0f);
    // Continue stays hidden until the session starts and also answers Return.
    continue_->SetVisible(false);
    SetReturnButton(continue_);
    cancel_ = new GUI_ButtonText("PRACTICE_CANCEL", Cancel, 0);
    cancel_->SetTooltip("PRACTICE_CANCEL_TOOLTIP", 60);
    cancel_->SetPosition(w - 140.0f, h - 32.0f, w - 10.0f, h - 10.0f);
    start_ = new GUI_ButtonText("PRACTICE_START", StartSession, 0);
    start_->SetTooltip("PRACTICE_START_TOOLTIP", 60);
    start_->SetPosition(cx - 140.0f, b - 150.0f, cx + 140.0f, b - 128.0f);
    AddButton(continue_);
    AddButton(cancel_);
    AddButton(start_);
    page_.Open();

    title_ = GTranslation::GetString("PRACTICE_TITLE");
    text_ = GTranslation::GetString("PRACTICE_TEXT");
    bpmLabel_ = GTranslation::GetString("PRACTICE_BPM");
    // Draw picks stateText_ by state_, clamped to these five entries, and EndSession rewrites the
    // FINISHED entry.
    const char* stateKeys[5] = {"PRACTICE_START_INSTRUCTIONS", "PRACTICE_PREVIEW", "PRACTICE_PRACTICE",
                                "PRACTICE_POSTMORTEM", "PRACTICE_FINISHED"};
    for (int i = 0; i < 5; ++i)
        stateText_[i] = GTranslation::GetString(stateKeys[i]);
    // colours_[i] tints the strip of tone i + 1.
    colours_[0] = LibColor(255, 12, 12, 255);
    colours_[1] = LibColor(12, 255, 12, 255);
    colours_[2] = LibColor(12, 12, 255, 255);
    colours_[3] = LibColor(255, 255, 12, 255);
    colours_[4] = LibColor(255, 12, 255, 255);
    Initialise();
    GUI_HintHelp::Launch("practice", this);
    // Music stays muted for the screen's life; the destructor unmutes it.
    GUI_GetSounds()->MuteMusic();
}

GUI_Practice::~GUI_Practice()
{
    // The emitters are freed before the melody is deleted and the screen is removed.
    emitters_.Clear();
    delete melody_;
    melody_ = nullptr;
    GUI_GetWindowManager()->RemoveFullscreen(this);
    GUI_GetSounds()->UnMuteMusic();
}

void GUI_Practice::LoadNotes(const std::string& section)
{
    IniLoader ini;
    // Keys "0" to "4" name the sound files of tones 1 to 5, so tone t plays toneFiles_[t - 1]. An
    // empty entry is asserted against but still kept, so the indexes stay aligned.
    ini.LoadSection(section, SIM_Practice::MelodiesFile);
    toneFiles_.clear();
    for (int i = 0; i < kTones; ++i) {
        const std::string& file = ini.GetValue(std::to_string(i));
        GAssert(!file.empty(), "GUI_Practice", __LINE__);
        toneFiles_.push_back(file);
    }
}

void GUI_Practice::Initialise()
{
    SIM_Practice* practice = SIM_GetPractice();
    LoadNotes(practice->GetInstrumentSection());
    melodiesSection_ = practice->GetMelodiesSection();
    streak_ = 0;

    const float w = D3DEngine::W;
    const std::vector<SIM_Musician*>& members = SIM_GetBand()->GetMembers();
    // Cell 0 is the player character, followed by one cell per band member.
    const int n = int(members.size()) + 1;
    for (int i = 0; i < n; ++i) {
        auto* cell = new GUI_PracticeProgress(i == 0 ? nullptr : members[size_t(i - 1)]);
        // The 140-wide cells are centred on the screen. Example: with 4 cells and width 1024, they
        // run from 232 to 792.
        const float left = w / 2.0f - 70.0f * float(n) + 140.0f * float(i);
        cell->SetPosition(left, 160.0f, left + 140.0f, 340.0f);
        AddChild(cell);
        cells_.push_back(cell);
    }

    SetRect(&pitchArea_, int(w / 2.0f) - 320, 440, int(w / 2.0f) + 320, 600);
    for (int i = 0; i < kTones; ++i) {
        auto* strip = new GUI_PracticePitchStrip(i + 1, colours_[i]);
        // Tone 1 sits at the bottom (568 to 600) and tone 5 at the top (440 to 472).
        const float bottom = float(pitchArea_.bottom) - kStripHeight * float(i);
        strip->SetPosition(float(pitchArea_.left), bottom - kStripHeight, float(pitchArea_.right), bottom);
        AddChild(strip);
        strips_.push_back(strip);
    }

    melodyId_ = practice->GetNextMelodyID();
    // A session covers MelodiesPerSession ids, counting from the practice's next melody.
    endId_ = melodyId_ + SIM_Practice::MelodiesPerSession;
    tempoShown_ = 0;
    state_ = INTRO;
    // Each cached emitter is also remembered, so it is freed with the screen.
    for (int i = 0; i < kEmitters; ++i)
        emitters_.Cache("practicenotes");
}

int GUI_Practice::ToneOfKey(unsigned int key)
{
    switch (key) {
    // Two key codes answer each tone; any other key gives 0 and is ignored.
    case 18: case 83: return 1;
    case 19: case 84: return 2;
    case 20: case 85: return 3;
    case 21: case 86: return 4;
    case 23: case 87: return 5;
    default: return 0;
    }
}

void GUI_Practice::HandleKey(unsigned int key)
{
    if (state_ == INTRO) {
        // In INTRO only Return acts; other keys are swallowed.
        if (key == kKeyReturn)
            StartSession(0);
        return;
    }
    if (state_ != PRACTICE || !melody_) {
        GUI_WindowBase::HandleKey(key); // the session's end: Return goes on
        return;
    }
    const int tone = ToneOfKey(key);
    if (tone == 0)
        return;
    // Correct runs after every right tone but acts only once the melody is complete; one wrong key
    // ends the attempt at once.
    if (melody_->CheckTone(tone))
        Correct();
    else
        Failed();
}

void GUI_Practice::StartSession(intptr_t)
{
    GUI_Practice* screen = PTheWindow;
    // The guard allows only one start, and none while leaving.
    if (!screen || screen->state_ != INTRO || screen->page_.IsLeaving())
        return;
    // From here the session uses up the day: only continue leads out.
    screen->committed_ = true;
    screen->start_->SetVisible(false);
    screen->continue_->SetVisible(true);
    // Continue is shown but refused with its own tooltip until EndSession permits it.
    screen->continue_->Follow(Permit::No(GTranslation::GetString("PRACTICE_CONTINUE_PLAYING_TOOLTIP")));
    screen->cancel_->SetVisible(false);
    screen->StartPlayback();
}

void GUI_Practice::StartPlayback()
{
    tempoShown_ = SIM_GetPractice()->GetBPM();
    // Each melody re-reads the tempo, which the practice may have changed after a melody was
    // played right.
    beatLength_ = float(BeatLength(tempoShown_));
    state_ = PREVIEW;
    delete melody_;
    melody_ = GUI_PracticeMelody::Create(melodiesSection_.c_str(), melodyId_, this);
    playback_.StartTimer();
    beatCount_ = 0;
    ResetNoteXPos();
    // The y of tone 1's strip centre; tone t's note sits 32 * (t - 1) higher.
    nextNote_.y = float(pitchArea_.bottom) - GUI_PracticeNote::kSize / 2.0f;
}

void GUI_Practice::ResetNoteXPos() { nextNote_.x = float(pitchArea_.left) + 32.0f; }

void GUI_Practice::ProcessPlayback()
{
    playback_.Update();
    // The first tone sounds at once, each next one a beat later.
    if (beatCount_ == 0 || playback_.GetElapsed() > double(beatLength_) * beatCount_)
        TriggerBeat();
}

void GUI_Practice::TriggerBeat()
{
    if (state_ == PREVIEW && melody_)
        melody_->PlayBeat();
    ++beatCount_;
}

void GUI_Practice::EndPreview()
{
    state_ = PRACTICE;
    // The player's notes start again at the left of the staves.
    ResetNoteXPos();
}

void GUI_Practice::TriggerTone(int tone)
{
    // A tone outside 1 to 5, or one without a loaded file, plays nothing.
    if (tone >= 1 && tone <= kTones && size_t(tone) <= toneFiles_.size())
        GUI_GetSounds()->PlaySound(toneFiles_[size_t(tone - 1)].c_str(), false);
}

void GUI_Practice::AddParticles(int tone)
{
    // This is placed at the next note's x before AddNote moves it on, 20 pixels below the note.
    emitters_.Start("practicenotes", V2(nextNote_.x, nextNote_.y - kStripHeight * float(tone - 1) + 20.0f), 0.0f);
}

void GUI_Practice::AddNote(int tone)
{
    GAssert(tone >= 1, "GUI_Practice", __LINE__);
    AddChild(new GUI_PracticeNote(V2(nextNote_.x, nextNote_.y - kStripHeight * float(tone - 1))));
    nextNote_.x += kNoteStep;
    // Across the 640-wide area, notes sit at left + 32 through left + 608, ten to a row, before
    // wrapping.
    if (nextNote_.x > float(pitchArea_.right) - 16.0f)
        ResetNoteXPos();
    if (tone >= 1 && tone <= kTones)
        strips_[size_t(tone - 1)]->Highlight();
}

void GUI_Practice::StartPostMortem(bool right)
{
    std::string line = GTranslation::GetString(right ? "PRACTICE_MELODY_RIGHT" : "PRACTICE_MELODY_WRONG");
    // Lines are numbered by count. Example: the third melody's line takes 3.
    GTranslation::ReplaceToken(line, "<N>", int(resultLines_.size()) + 1);
    resultLines_.push_back(line);
    if (right)
        ++playedRight_;
    state_ = POSTMORTEM;
    postMortem_.StartTimer();
}

void GUI_Practice::Correct()
{
    if (!melody_ || !melody_->Finished())
        return;
    char sound[64];
    // The sound grows with the streak, capped at 2: correct_0, correct_1, then correct_2 onward.
    std::snprintf(sound, sizeof sound, "data/sounds/practice/correct_%d.ogg", std::min(streak_, 2));
    GUI_GetSounds()->PlaySound(sound, false);
    StartPostMortem(true);
    SIM_Practice* practice = SIM_GetPractice();
    practice->MelodyPlayed(melodyId_);
    tempoShown_ = practice->GetBPM();
    ++streak_;
}

void GUI_Practice::Failed()
{
    StartPostMortem(false);
    GUI_GetSounds()->PlaySound("data/sounds/male_sigh.ogg", false);
    // Any miss resets the praise streak.
    streak_ = 0;
}

void GUI_Practice::EndSession()
{
    continue_->Follow(Permit::Yes());
    state_ = FINISHED;
    // The closing line is computed from the tally of the whole session.
    stateText_[FINISHED] = FinishedText(playedRight_, int(resultLines_.size()));
    SIM_GetPractice()->FinishSession();
}

void GUI_Practice::Draw()
{
    // Once the post-mortem pause is over, the next id either ends the session or plays the next
    // melody.
    if (state_ == POSTMORTEM) {
        postMortem_.Update();
        if (postMortem_.GetElapsed() > kPostMortemMs) {
            ++melodyId_;
            if (melodyId_ >= endId_)
                EndSession();
            else
                StartPlayback();
        }
    }
    if (state_ == PREVIEW)
        ProcessPlayback();

    const float w = D3DEngine::W;
    GetD3DEngine()->FillScreen("practice.jpg");
    // Particles are drawn first, so the text, buttons and strips lie over them.
    GUI_ParticleManager::Draw();
    GDIText::AddChunk(0.0f, 40.0f, title_, nullptr, 32, w, 1, 255, 255, 255);
    GDIText::AddChunk(50.0f, 100.0f, text_, nullptr, 22, w - 100.0f, 1, 255, 255, 255);
    DrawButtons();
    DrawChildren();
    GDIText::AddChunk(0.0f, 400.0f, stateText_[std::clamp(state_, 0, 4)], nullptr, 24, w, 1, 255, 255, 255);
    for (size_t i = 0; i < resultLines_.size(); ++i) {
        const tagRECT place = ResultPlace(i);
        const float width = float(place.right - place.left);
        GDIText::AddChunk(float(place.left), float(place.top), GUI_FitText(resultLines_[i], nullptr, kResultSize, width),
                          nullptr, kResultSize, width, 1, 255, 255, 255);
    }
    // The tempo line appears only once the session has started.
    if (state_ != INTRO) {
        const std::string line = std::to_string(tempoShown_) + " " + bpmLabel_;
        GDIText::AddChunk(0.0f, float(pitchArea_.bottom) + 15.0f, line, nullptr, 24, w, 1, 255, 255, 255);
    }
    GetTextEngine()->ProcessTextQueue(-1);
    GDIText::RenderChunks(-1);
    GetD3DEngine()->FrameRect(pitchArea_, kWhite);
}

std::string GUI_Practice::FinishedText(int right, int played)
{
    // Praise only for a session played right throughout; otherwise the tally, as it went.
    if (played > 0 && right >= played)
        return GTranslation::GetString("PRACTICE_FINISHED");
    // Example: 3 right of 3 gives the praise, 0 of 3 (or 0 played) gives the none line, and 2 of 3
    // gives the tally with both tokens filled.
    if (right <= 0)
        return GTranslation::GetString("PRACTICE_FINISHED_NONE");
    std::string text = GTranslation::GetString("PRACTICE_FINISHED_SOME");
    GTranslation::ReplaceToken(text, "<RIGHT>", right);
    GTranslation::ReplaceToken(text, "<PLAYED>", played);
    return text;
}

tagRECT GUI_Practice::ResultPlace(size_t index)
{
    // The portraits end at 340 and the state line starts at 400.
    const int column = int(index % 2), row = int(index / 2) % 2;
    const int left = int(D3DEngine::W / 2.0f) - 320 + 320 * column;
    const int top = 346 + 26 * row;
    return tagRECT {left, top, left + 320, top + 24};
}

void GUI_Practice::Cancel(intptr_t)
{
    GUI_Practice* screen = PTheWindow;
    // Cancel works only before a session starts, so it never throws away a spent day.
    if (!screen || screen->committed_ || screen->page_.IsLeaving() || screen->state_ != INTRO)
        return;
    screen->start_->Follow(GUI_LeavingPermit());
    screen->cancel_->Follow(GUI_LeavingPermit());
    screen->page_.Leave(0);
}

void GUI_Practice::Finish(intptr_t)
{
    GUI_Practice* screen = PTheWindow;
    // Continue leaves only once the session has ended, passing 1 so that the day ends.
    if (!screen || screen->page_.IsLeaving() || screen->state_ != FINISHED)
        return;
    screen->continue_->Follow(GUI_LeavingPermit());
    screen->page_.Leave(1);
}

void GUI_Practice::Close(intptr_t endDay)
{
    // Cancelled, the practice keeps the day; finished, it ends it.
    GUI_Page::Close(PTheWindow.Get(), endDay != 0);
}
