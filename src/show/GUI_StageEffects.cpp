/*
 * Runs the stage effects of a gig: dry ice, a stage prop, pyrotechnics, lasers, swinging
 * computerised lights and a video screen, each one a single object made on first request by its
 * GUI_Get function. Each effect's Initialise reads the stage rectangle and person scale from the
 * gig backdrop to place itself, so the backdrop must be set up first; Draw is then called every
 * frame and also advances the effect's own timers. Pyro events and lasers add themselves to a
 * static All list when built and remove themselves when destroyed, and the loops that may delete
 * them walk a copy of that list. A person scale below 150 is treated as a large venue, which
 * changes the smoke, the pyro sound and whether the spark shower appears.
 */
#include "show/GUI_StageEffects.h"

#include "engine/GRandom.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_Particles.h"
#include "shell/GUI_Sounds.h"
#include "show/GUI_GigBackdrop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Multiplier from degrees to radians.
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Angles run clockwise from straight up on screen: 0 degrees points up (y falls) and 90 points
// right. For example, from (100, 100) at distance 10 and 90 degrees the result is (110, 100).
V2 PointAt(V2 from, float distance, float degrees)
{
    const float a = degrees * kDegrees;
    return V2(from.x + distance * std::sin(a), from.y - distance * std::cos(a));
}

// These helpers ask the backdrop again on every call, so they always reflect its current stage
// rectangle and scale.
float StageTop() { return float(GUI_GetGigBackdrop()->GetStageRect().top); }
float StageBottom() { return float(GUI_GetGigBackdrop()->GetStageRect().bottom); }
float PersonHeight() { return GUI_GetGigBackdrop()->GetPersonScalar(); }

} // namespace

// Each effect is allocated on its first request and kept for the rest of the program; nothing here
// deletes it.
GUI_DryIce* GUI_GetDryIce()
{
    static GUI_DryIce* effect = new GUI_DryIce;
    return effect;
}
GUI_GigProp* GUI_GetGigProp()
{
    static GUI_GigProp* effect = new GUI_GigProp;
    return effect;
}
GUI_Pyro* GUI_GetPyro()
{
    static GUI_Pyro* effect = new GUI_Pyro;
    return effect;
}
GUI_Lasers* GUI_GetLasers()
{
    static GUI_Lasers* effect = new GUI_Lasers;
    return effect;
}
GUI_ComputerisedLights* GUI_GetComputerisedLights()
{
    static GUI_ComputerisedLights* effect = new GUI_ComputerisedLights;
    return effect;
}
GUI_VideoScreen* GUI_GetVideoScreen()
{
    static GUI_VideoScreen* effect = new GUI_VideoScreen;
    return effect;
}

// ---------------------------------------------------------------------------------------
// Dry ice

const char* GUI_DryIce::ConfigFor(float personHeight)
{
    return personHeight < 150.0f ? "largevenue_smoke" : "smallvenue_smoke";
}

void GUI_DryIce::Initialise()
{
    // Three emitters of the same smoke are requested at one point, 11 pixels below the stage's
    // bottom edge at z 0, so their clouds overlap.
    const V2 point(D3DEngine::W / 2.0f, StageBottom() + 11.0f);
    for (int i = 0; i < 3; ++i)
        GUI_ParticleManager::CreateEmmiter(ConfigFor(PersonHeight()), point, 0.0f);
}

// ---------------------------------------------------------------------------------------
// Stage prop

void GUI_GigProp::Initialise()
{
    // Cleared first so that a stage with neither prop draws nothing.
    shown_ = false;
    const float p = PersonHeight();
    float side = 0.0f;
    if (StageEquipmentPresent("stonehenge", "CHEAT_STONEHENGE")) {
        shown_ = true;
        SetTexture("stonehenge.dds");
        side = 2.3272727f * p;
    }
    // When both props are present the skull is checked second, so its texture and size replace the
    // stonehenge ones.
    if (StageEquipmentPresent("skull", "CHEAT_SKULL")) {
        shown_ = true;
        SetTexture("skull.dds");
        side = 2.9636364f * p;
    }
    // With neither prop present, side stays 0 and the sprite has no size.
    width = height = side;
    // Centred half a side above the stage's bottom edge, so the prop's lower edge rests on that
    // edge.
    PlaceLocal(D3DEngine::W / 2.0f, StageBottom() - side / 2.0f);
}

void GUI_GigProp::Draw()
{
    if (shown_)
        CTexturedSprite::Draw();
}

// ---------------------------------------------------------------------------------------
// Pyrotechnics

std::vector<GUI_PyroEvent*> GUI_PyroEvent::All;

GUI_PyroEvent::GUI_PyroEvent()
{
    timer.StartTimer();
    // Each event joins All as soon as it is built; it fires nothing useful until Initialise gives
    // it an emitter.
    All.push_back(this);
}

// Leaving All here means ProcessAll and Clear never meet a deleted event.
GUI_PyroEvent::~GUI_PyroEvent() { All.erase(std::remove(All.begin(), All.end(), this), All.end()); }

void GUI_PyroEvent::Initialise(V2 at, const char* emitterName, const char* soundFile, float intervalMs,
                               float firstDelayMs, float zKey, bool isAdditive)
{
    position = at;
    // A null name is stored as an empty string; an empty sound means the shot plays silently and
    // does not flash the lightmap.
    emitter = emitterName ? emitterName : "";
    sound = soundFile ? soundFile : "";
    interval = intervalMs;
    firstDelay = firstDelayMs;
    z = zKey;
    additive = isAdditive;
    firstShot = true;
    timer.StartTimer();
}

bool GUI_PyroEvent::Process()
{
    timer.Update();
    // The first shot waits firstDelay, later ones wait interval. With a delay of 100 and an
    // interval of 3400, shots come just after 100 ms and then every 3400 ms.
    const float limit = firstShot ? firstDelay : interval;
    if (timer.GetElapsed() <= limit)
        return false;
    firstShot = false;
    // Restarting at the moment of firing means any lateness of a frame is not made up on the next
    // shot.
    timer.StartTimer();
    // The emitter is asked for anew at each shot: the manager owns it and may park it.
    if (GUI_ParticleEmmiter* e = GUI_ParticleManager::CreateEmmiter(emitter.c_str(), position, z); e && additive)
        e->SetType(EMMITER_ADDITIVE);
    if (!sound.empty()) {
        GUI_GetSounds()->PlaySound(sound.c_str(), false);
        GUI_GetGigBackdrop()->FlashLightmap();
    }
    return true;
}

void GUI_PyroEvent::ProcessAll()
{
    // Walks a copy of All, so any change to the list during the walk does not affect the loop.
    const std::vector<GUI_PyroEvent*> events = All;
    for (GUI_PyroEvent* e : events)
        e->Process();
}

void GUI_PyroEvent::Clear()
{
    // A copy is needed because each delete removes its event from All through the destructor.
    const std::vector<GUI_PyroEvent*> events = All;
    for (GUI_PyroEvent* e : events)
        delete e;
}

std::string GUI_Pyro::SoundFor(float personHeight)
{
    return personHeight < 150.0f ? "data/sounds/pyro_echo.ogg" : "data/sounds/pyro.ogg";
}

void GUI_Pyro::Initialise()
{
    // Clearing first stops a second Initialise from stacking a new set of events on top of the old
    // ones.
    GUI_PyroEvent::Clear();
    LoadEvents();
}

void GUI_Pyro::LoadEvents()
{
    const float w = D3DEngine::W;
    const float top = StageTop();
    // All shots go off 384 pixels below the stage top, except the spark shower, which comes from
    // the top itself.
    const float y = top + 384.0f;
    const std::string pyro = SoundFor(PersonHeight());
    auto add = [](float x, float yy, const char* emitter, const char* sound, float interval, float delay, float z,
                  bool additive) { (new GUI_PyroEvent)->Initialise(V2(x, yy), emitter, sound, interval, delay, z, additive); };
    const bool small = StageEquipmentPresent("small pyro", "CHEAT_SMALLPYRO");
    const bool large = StageEquipmentPresent("large pyro", "CHEAT_LARGEPYRO");
    // Each side pairs a silent smoke puff at z 1 with an additive bang at z 0 that carries the
    // sound, the smoke 20 ms later. The left pair fires every 3400 ms and the right every 4200 ms,
    // so the two drift in and out of step.
    if (small) {
        add(256, y, "smoke_bang", nullptr, 3400, 120, 1, false);
        add(256, y, "bang", pyro.c_str(), 3400, 100, 0, true);
        add(w - 256, y, "smoke_bang", nullptr, 4200, 1820, 1, false);
        add(w - 256, y, "bang", pyro.c_str(), 4200, 1800, 0, true);
    }
    if (large) {
        add(128, y, "blacksmoke", nullptr, 3000, 120, 1, false);
        add(128, y, "flames", nullptr, 3000, 100, 0, true);
        add(w - 128, y, "blacksmoke", nullptr, 3000, 120, 1, false);
        // The two flames fire together and carry one sound between them.
        add(w - 128, y, "flames", pyro.c_str(), 3000, 100, 0, true);
    }
    // The spark shower needs both pyro sets and a large venue.
    if (small && large && PersonHeight() < 150.0f)
        add(w / 2, top, "spark_shower", nullptr, 2000, 100, 1, true);
}

void GUI_Pyro::Draw()
{
    // Events fire before the particles are drawn, so a new shot shows in the same frame.
    GUI_PyroEvent::ProcessAll();
    // Smoke, flames and sparks are soft blobs a little larger than their textures: the
    // nearest texel shows them as well as a filtered sample, for far less work in a
    // software driver, which pays for every one of their many overlapping pixels.
    GetD3DEngine()->SetPointFilter();
    GUI_ParticleManager::Draw();
    GetD3DEngine()->SetLinearFilter();
}

// ---------------------------------------------------------------------------------------
// Lasers

std::vector<GUI_Laser*> GUI_Laser::All;

// How far a ray from `from` at `degrees` runs before it leaves the stage through its top or
// bottom edge (at most `length`): what lies beyond is under the black bands, so drawing
// it would only cost fill.
static float RayInsideStage(V2 from, float degrees, float length)
{
    // dy is the vertical step per unit of beam length; negative means upward. For example, from y
    // 500 with the stage top at 100 at angle 0, dy is -1 and the limit is 400.
    const float dy = -std::cos(degrees * kDegrees);
    const tagRECT& stage = GUI_GetGigBackdrop()->GetStageRect();
    float limit = length;
    // A nearly horizontal ray crosses neither edge and keeps the full length.
    if (dy < -0.001f)
        limit = (from.y - float(stage.top)) / -dy;
    else if (dy > 0.001f)
        limit = (float(stage.bottom) - from.y) / dy;
    // The clamp turns a start already outside the stage into a zero length.
    return std::clamp(limit, 0.0f, length);
}

void GUI_LaserBeam::Draw(float angle)
{
    const V2 origin = laser_->GetPosition();
    // Each beam is one triangle, its apex at the laser and its two outer edges half a beam's width
    // to either side of the angle.
    const float leftAngle = angle - GUI_Laser::kHalfBeamDegrees, rightAngle = angle + GUI_Laser::kHalfBeamDegrees;
    const float leftLength = RayInsideStage(origin, leftAngle, GUI_Laser::kBeamLength);
    const float rightLength = RayInsideStage(origin, rightAngle, GUI_Laser::kBeamLength);
    const V2 left = PointAt(origin, leftLength, leftAngle);
    const V2 right = PointAt(origin, rightLength, rightAngle);
    // Bright at the source, fading along the beam; the smoke texture runs across it.
    const uint32_t near = VertexColor(255, 255, 255, 255);
    auto far = [](float length) {
        // Alpha falls linearly from 255 at the source to 96 at the full beam length, so an edge
        // cut short stays brighter. At half length it is 255 - 79.5, stored as 175.
        return VertexColor(255, 255, 255, uint32_t(255.0f - 159.0f * length / GUI_Laser::kBeamLength));
    };
    // tv runs only to the fraction of the length shown, so a clipped beam shows the same part of
    // the texture as a full one near its source; tu runs from 0 at the left edge to 1 at the
    // right, with the apex at 0.5.
    vertices_[0] = _D3DTLVERTEX(left.x, left.y, 0, 1, far(leftLength), 0, 0.0f, leftLength / GUI_Laser::kBeamLength);
    vertices_[1] = _D3DTLVERTEX(origin.x, origin.y, 0, 1, near, 0, 0.5f, 0.0f);
    vertices_[2] =
        _D3DTLVERTEX(right.x, right.y, 0, 1, far(rightLength), 0, 1.0f, rightLength / GUI_Laser::kBeamLength);
}

GUI_Laser::GUI_Laser(V2 position, int beams, float centreAngle)
    : position_(position), beamCount_(std::max(0, beams)), centreAngle_(centreAngle)
{
    for (int i = 0; i < beamCount_; ++i)
        beams_.push_back(new GUI_LaserBeam(this));
    timer_.StartTimer();
    All.push_back(this);
}

GUI_Laser::~GUI_Laser()
{
    for (GUI_LaserBeam* b : beams_)
        delete b;
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
}

float GUI_Laser::FirstAngle() const
{
    // Integer division centres the fan: for 40 beams the first is 20 spreads before the centre.
    // With a centre of 0 and a spread of 1 that gives -20, which is wrapped to 340.
    float a = centreAngle_ - float(beamCount_ / 2) * spread_;
    if (a < 0.0f)
        a += 360.0f;
    return a;
}

std::vector<float> GUI_Laser::FanAngles() const
{
    std::vector<float> angles;
    float a = FirstAngle();
    for (int i = 0; i < beamCount_; ++i) {
        angles.push_back(a);
        a += spread_;
        if (a >= 360.0f)
            a -= 360.0f;
    }
    return angles;
}

void GUI_Laser::Submit(GUI_LaserBeam* beam, float angle)
{
    beam->Draw(angle);
    // The beam's three vertices are copied into the batch at once, so one beam can be drawn again
    // at another angle.
    batch_.insert(batch_.end(), beam->Vertices(), beam->Vertices() + 3);
}

void GUI_Laser::DrawFan()
{
    const std::vector<float> angles = FanAngles();
    for (size_t i = 0; i < beams_.size() && i < angles.size(); ++i)
        Submit(beams_[i], angles[i]);
}

void GUI_Laser::DrawScatter()
{
    if (beams_.empty())
        return;
    // Scatter draws four triangles at random angles across the fan's range, all through the first
    // beam, which works because Submit copies each result before the next overwrites it.
    const float range = float(beamCount_) * spread_;
    for (int i = 0; i < 4; ++i) {
        float a = FirstAngle() + range * EffectRandom::RandUnitFloat();
        if (a > 360.0f)
            a -= 360.0f;
        Submit(beams_.front(), a);
    }
}

void GUI_Laser::ProcessMode()
{
    timer_.Update();
    switch (mode_) {
    case GROW:
        if (spread_ < kMaxSpread) {
            spread_ += 0.02f * GUI_GetGUI()->GetRenderThrottle();
        } else {
            mode_ = HOLD;
            timer_.StartTimer();
        }
        break;
    case HOLD:
        if (timer_.GetElapsed() > kPhaseMs) {
            mode_ = SCATTER;
            timer_.StartTimer();
        }
        break;
    default:
        if (timer_.GetElapsed() > kPhaseMs) {
            spread_ = 0.0f;
            mode_ = GROW;
            smokeIndex_ = (smokeIndex_ + 1) % 3;
            timer_.StartTimer();
        }
        break;
    }
}

void GUI_Laser::Draw()
{
    D3DEngine* engine = GetD3DEngine();
    engine->SetAdditiveBlend(true);
    engine->SetTexture("laser.dds");
    engine->SetTexture(smoke_[smokeIndex_]);
    // The smoke drifting through thin moving beams: its nearest texels read as well as
    // filtered ones, for far less work in a software driver.
    engine->SetPointFilter();
    batch_.clear();
    if (mode_ == GROW || mode_ == HOLD)
        DrawFan();
    else
        DrawScatter();
    // All gathered triangles go out in one draw call.
    engine->DrawTriangles(batch_.data(), int(batch_.size()), nullptr, int(batch_.size()));
    // The mode is advanced after drawing, so a change shows from the next frame.
    ProcessMode();
    engine->SetLinearFilter();
    engine->SetAdditiveBlend(false);
}

GUI_Lasers::~GUI_Lasers() { DeleteLasers(); }

void GUI_Lasers::Initialise()
{
    DeleteLasers();
    CreateLasers();
}

// One laser with 40 beams, centred on 0 degrees, which points straight up.
void GUI_Lasers::CreateLasers() { new GUI_Laser(V2(512.0f, 484.0f), 40, 0.0f); }

void GUI_Lasers::DeleteLasers()
{
    // A copy is needed because each delete removes its laser from All.
    const std::vector<GUI_Laser*> lasers = GUI_Laser::All;
    for (GUI_Laser* l : lasers)
        delete l;
}

void GUI_Lasers::Draw()
{
    const std::vector<GUI_Laser*> lasers = GUI_Laser::All;
    for (GUI_Laser* l : lasers)
        l->Draw();
}

// ---------------------------------------------------------------------------------------
// Computerised lights

GUI_CompLight::GUI_CompLight(V2 fixture) : fixture_(fixture)
{
    beam_.width = 100.0f;
    beam_.height = 612.0f;
    // A pale blue beam at half alpha.
    beam_.SetVertexColor(224, 224, 255, 128);
    timer_.StartTimer();
}

void GUI_CompLight::SetAngle(float startAngle, float destination, float time)
{
    start_ = startAngle;
    destination_ = destination;
    // A time of zero or less becomes 1 ms, so Update never divides by zero.
    swingTime_ = time > 0.0f ? time : 1.0f;
    timer_.StartTimer();
}

void GUI_CompLight::SetDestination(V2 point, float time)
{
    // The swing starts from the current angle, so a new target given mid-swing carries on from
    // where the beam is.
    SetAngle(angle_, AngleToObject(fixture_.x, fixture_.y, point.x, point.y), time);
}

// Between 140 and 220 degrees, that is, within 40 degrees either side of straight down.
void GUI_CompLight::StartRoaming(float time) { SetAngle(angle_, EffectRandom::RandReal(140.0f, 220.0f), time); }

void GUI_CompLight::Update()
{
    timer_.Update();
    const float t = std::clamp(float(timer_.GetElapsed()) / swingTime_, 0.0f, 1.0f);
    // A linear swing: from 150 to 210 over 1000 ms, the angle is 165 at 250 ms and stays at 210
    // from 1000 ms on.
    angle_ = t >= 1.0f ? destination_ : start_ + (destination_ - start_) * t;
}

void GUI_CompLight::Draw()
{
    Update();
    beam_.angle = 0.0f;
    beam_.Rotate(angle_);
    const V2 centre = PointAt(fixture_, kBeamOffset, angle_);
    beam_.PlaceLocal(centre.x, centre.y);
    // The beam runs from the fixture; only its part above the stage's bottom edge is seen.
    const float length = 2.0f * kBeamOffset;
    // At least 1 pixel, so the quad and its tv never collapse to zero.
    const float shown = std::max(RayInsideStage(fixture_, angle_, length), 1.0f);
    const float a = angle_ * kDegrees;
    const float ux = std::sin(a), uy = -std::cos(a);
    // (nx, ny) is half the beam's width, at right angles to its direction.
    const float nx = -uy * beam_.width / 2.0f, ny = ux * beam_.width / 2.0f;
    const V2 end(fixture_.x + ux * shown, fixture_.y + uy * shown);
    // Corners 0 and 1 at the fixture (texture top), 2 and 3 where the beam is cut.
    _D3DTLVERTEX* v = beam_.vertices;
    v[0].x = fixture_.x - nx, v[0].y = fixture_.y - ny, v[0].tu = 0.0f, v[0].tv = 0.0f;
    v[1].x = fixture_.x + nx, v[1].y = fixture_.y + ny, v[1].tu = 1.0f, v[1].tv = 0.0f;
    // tv stops at shown / length, so the texture is cut along with the beam rather than squeezed.
    v[2].x = end.x - nx, v[2].y = end.y - ny, v[2].tu = 0.0f, v[2].tv = shown / length;
    v[3].x = end.x + nx, v[3].y = end.y + ny, v[3].tu = 1.0f, v[3].tv = shown / length;
    beam_.DrawNoChecks();
}

GUI_ComputerisedLights::~GUI_ComputerisedLights() { Release(); }

void GUI_ComputerisedLights::Release()
{
    for (GUI_CompLight* l : lights_)
        delete l;
    lights_.clear();
}

void GUI_ComputerisedLights::Initialise()
{
    // Without the equipment nothing is built; Draw still steps through its phases but returns
    // before drawing anything.
    if (!StageEquipmentPresent("computerised lighting", "CHEAT_COMPUTERLIGHTS"))
        return;
    Release();
    const float w = D3DEngine::W;
    for (int i = 0; i < 6; ++i) {
        auto* light = new GUI_CompLight(V2(w / 12.0f + float(i) * w / 6.0f, StageTop() - 32.0f));
        lights_.push_back(light);
    }
    StartSwingToRandom();
}

void GUI_ComputerisedLights::StartSwingToRandom()
{
    phase_ = ROAMING;
    length_ = 2000.0f;
    timer_.StartTimer();
    for (GUI_CompLight* l : lights_)
        l->StartRoaming(2000.0f);
}

void GUI_ComputerisedLights::StartSwingToCenter()
{
    phase_ = TO_CENTRE;
    length_ = 1000.0f;
    timer_.StartTimer();
    const V2 centre(D3DEngine::W / 2.0f, StageBottom());
    for (GUI_CompLight* l : lights_)
        l->SetDestination(centre, 1000.0f);
}

void GUI_ComputerisedLights::Draw()
{
    timer_.Update();
    // The phases loop: roaming for 2000 ms, swinging to the centre for 1000 ms, holding for 2000
    // ms, then roaming again.
    if (timer_.GetElapsed() >= length_) {
        if (phase_ == ROAMING) {
            StartSwingToCenter();
        } else if (phase_ == TO_CENTRE) {
            phase_ = HOLDING;
            length_ = 2000.0f;
            timer_.StartTimer();
        } else {
            StartSwingToRandom();
        }
    }
    if (lights_.empty())
        return;
    D3DEngine* engine = GetD3DEngine();
    engine->SetAdditiveBlend(true);
    engine->SetTexture("computer_light.dds");
    // A soft beam: its nearest texels look as its filtered ones, at a fraction of the cost.
    engine->SetPointFilter();
    for (GUI_CompLight* l : lights_)
        l->Draw();
    engine->SetLinearFilter();
    engine->SetAdditiveBlend(false);
}

// ---------------------------------------------------------------------------------------
// Video screen

GUI_VideoScreen::GUI_VideoScreen()
{
    images_.AddFiles("data/bitmaps/gigscreen/vs/*.jpg");
    current_ = 0;
    // Starting from 0, NextImage shows index 1 first, or index 0 when the folder has only one
    // picture, and does nothing when it is empty.
    NextImage();
}

// Textures are found by file name below the bitmap folders.
static std::string TextureNameOf(const std::string& file)
{
    // Either kind of slash is stripped from the path.
    const size_t slash = file.find_last_of("/\\");
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

void GUI_VideoScreen::NextImage()
{
    const size_t count = ImageCount();
    if (count == 0)
        return;
    current_ = (current_ + 1) % count;
    sprite_.SetTexture(TextureNameOf(*(images_.Begin() + std::ptrdiff_t(current_))));
}

void GUI_VideoScreen::PreloadImages()
{
    // A large folder is read as it is shown instead: held all at once it would push the
    // show's other pictures off the card.
    const size_t count = std::min(ImageCount(), kPreloadedImages);
    for (size_t i = 0; i < count; ++i)
        GetD3DEngine()->Preload(TextureNameOf(*(images_.Begin() + std::ptrdiff_t(i))));
}

void GUI_VideoScreen::Initialise(float personHeight)
{
    personHeight_ = personHeight;
    // The screen is twice a person's height, with its width set by kAspect.
    sprite_.height = 2.0f * personHeight_;
    sprite_.width = kAspect * sprite_.height;
    timer_.StartTimer();
}

void GUI_VideoScreen::Place()
{
    sprite_.PlaceLocal(D3DEngine::W / 2.0f, StageBottom() - personHeight_ - sprite_.height / 2.0f);
    // Corners 2 and 3 are the bottom ones; each moves 5% of the width inward, so the screen
    // narrows toward its foot.
    const float inset = 0.05f * sprite_.width;
    sprite_.vertices[2].x += inset;
    sprite_.vertices[3].x -= inset;
}

bool GUI_VideoScreen::HideWhatIsBehind()
{
    // Until a picture has been set, nothing occludes; otherwise the result is SetOccluder's.
    if (sprite_.GetTextureName().empty())
        return false;
    Place();
    D3DEngine* engine = GetD3DEngine();
    return engine->SetOccluder(sprite_.vertices, engine->GetTexture(sprite_.GetTextureName()));
}

tagRECT GUI_VideoScreen::Inside() const
{
    // Corners: top-left, top-right, bottom-left, bottom-right. Pixels whose centres are a
    // pixel in from every side (after the renderer's nudge of 0.375) are surely covered,
    // whichever way the driver splits the quad.
    const auto* v = sprite_.vertices;
    const float nudge = 0.375f;
    const float left = std::max(v[0].x, v[2].x) + nudge, right = std::min(v[1].x, v[3].x) + nudge;
    const float top = std::max(v[0].y, v[1].y) + nudge, bottom = std::min(v[2].y, v[3].y) + nudge;
    // For example, a left edge at 10.2 becomes floor(10.575) + 2 = 12. A rectangle that comes out
    // empty or inverted is returned as all zeros.
    tagRECT inside {int(std::floor(left)) + 2, int(std::floor(top)) + 2, int(std::floor(right)) - 1,
                    int(std::floor(bottom)) - 1};
    if (inside.right <= inside.left || inside.bottom <= inside.top)
        return tagRECT {};
    return inside;
}

// A picture stands for two seconds: the renderer keeps the screen's inside as drawn and
// only its rim, where the slanted sides cut through pixels, is drawn every frame.
void GUI_VideoScreen::DrawPicture()
{
    GetD3DEngine()->DrawWithStill(GUI_GigBackdrop::kVideoScreenLayer, Inside(), [this] { sprite_.Draw(); });
}

void GUI_VideoScreen::Draw()
{
    // The corners are recomputed from the current stage bottom before each draw.
    Place();
    if (!sprite_.GetTextureName().empty())
        DrawPicture();
    timer_.Update();
    // After kImageMs the timer restarts and the next picture, wrapping around at the end, takes
    // the screen.
    if (timer_.GetElapsed() > kImageMs) {
        timer_.StartTimer();
        NextImage();
    }
}
