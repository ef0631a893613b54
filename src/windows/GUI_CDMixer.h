#pragma once
// The mixing desk that follows the new-album screen: one fader strip per musician, each
// with a hidden ideal level. Finishing changes each musician's motivation by how loud
// they were set against the others, records a day in the studio, sets the album's mix
// from the faders, releases it and ends the day.
#include "career/SIM_MixingDesk.h"
#include "engine/V2.h"
#include "engine/gfx/BaseSprite.h"
#include "shell/GUI_Page.h"
#include "shell/GUI_WindowBase.h"

#include <array>
#include <cstdint>
#include <string>

class GUI_ButtonText;
class SIM_Album;
class SIM_Musician;

// One strip of the desk drawn: the fader, the happiness LEDs beside it and the portrait
// above. The level, ideal and musician live in the simulation's desk.
class GUI_MusicianMixer : public GUI_WindowBase {
public:
    static constexpr float kTravel = 400.0f;
    static constexpr int kHappyLeds = 20;

    GUI_MusicianMixer(SIM_MixingDesk* desk, int strip);
    void Draw() override;
    bool CheckClick(float x, float y) override;
    // A channel with no player shows nothing to keep clear.
    void KeepClearAreas(std::vector<tagRECT>& out) const override;

    // The portrait of the strip's musician, if it has one.
    void ShowMusician();
    // Nothing to keep: happiness and quality are read from the desk as it stands.
    void Recalculate() {}
    float GetQuality() const;
    float GetHappiness() const;
    SIM_Musician* GetMusician() const;
    float GetLevel() const;
    float GetTarget() const;
    void SetLevel(float level);
    void SetTarget(float target);
    bool IsDragging() const { return dragging_; }
    const CTexturedSprite& GetKnob() const { return knob_; }
    const CTexturedSprite& GetStrip() const { return strip_; }
    const CTexturedSprite& GetPortrait() const { return portrait_; }
    // Lit LEDs of the upper (green) and lower (red) happiness columns for a happiness.
    static int GreenLeds(float happiness);
    static int RedLeds(float happiness);

private:
    void PlaceStrip();
    void DrawHappiness();
    SIM_MixingDesk* desk_; // the desk window's
    int index_;
    CTexturedSprite strip_;
    CTexturedSprite knob_;
    CTexturedSprite portrait_;
    BaseSprite frame_;
    bool dragging_ = false;
    V2 dragOffset_;
    CTexturedSprite red_;
    CTexturedSprite green_;
    CTexturedSprite black_;
};

class GUI_CDMixer : public GUI_WindowBase {
public:
    static constexpr int kMixers = 5;
    static constexpr int kQualityRows = 76;
    static GUI_WindowSlot<GUI_CDMixer> PTheWindow;

    static void Create(SIM_Album* album);
    static void Finish(intptr_t);
    static void Close(intptr_t);

    explicit GUI_CDMixer(SIM_Album* album);
    ~GUI_CDMixer() override;
    void Draw() override;
    void HandleKey(unsigned int) override {}
    // The title, the meter with its label and legend, and the lights' legend at the foot.
    void KeepClearAreas(std::vector<tagRECT>& out) const override;

    // The mean quality of the strips that have a musician (0 with none).
    float GetQuality() const { return desk_.GetQuality(); }
    // A musician deleted while the desk is up (a load) leaves his strip.
    static void ForgetMusician(const SIM_Musician* musician);
    // Lit rows of the quality read-out for a quality.
    static int LitRows(float quality);
    GUI_MusicianMixer* GetMixer(int i) const { return mixers_[i]; }
    GUI_ButtonText* GetFinishButton() const { return finish_; }
    SIM_Album* GetAlbum() const { return album_; }
    bool IsCommitted() const { return page_.IsLeaving(); }
    const std::string& GetTitleText() const { return title_; }
    const std::string& GetQualityLegend() const { return qualityLegend_; }
    const std::string& GetHappinessLegend() const { return happinessLegend_; }

private:
    static constexpr float kQualityLabelTop = 241.0f; // on the meter's label plate
    void Populate();
    void FinishCD();
    void DrawQuality();
    void DrawLegend();
    SIM_MixingDesk desk_; // drawn first: the levels and ideals of this opening
    // The strips are child windows, deleted with the desk.
    std::array<GUI_MusicianMixer*, kMixers> mixers_ {};
    GUI_ButtonText* finish_ = nullptr; // owned through the button list
    CTexturedSprite readout_;
    SIM_Album* album_; // the album's class owns it
    std::string title_;
    std::string qualityLabel_;
    std::string qualityLegend_;
    std::string happinessLegend_;
    // Finished: the desk is leaving, and its fade ends the day once.
    GUI_Page page_ {this, &GUI_CDMixer::Close};
};
