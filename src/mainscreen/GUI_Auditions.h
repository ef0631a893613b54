#pragma once
// Auditions: a dialog offers one button per instrument; choosing a free one pays for the
// audition and opens the full-screen picker with three candidates and up to two pieces of
// advice from the band on how they would get on. Hiring one, or rejecting all three, ends
// the day once. Closing the first dialog costs nothing and keeps the day.
#include "engine/gfx/BaseSprite.h"
#include "engine/gfx/SmartTexture.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_Dialog.h"
#include "sim/SIM_InstrumentType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUI_PersonalityStrip;
class GUI_Tooltip;
class SIM_Musician;

// One instrument's button on the auditions dialog.
class GUI_AuditionButton : public GUI_IconButton {
public:
    GUI_AuditionButton(const char* texture, GUI_Callback callback, intptr_t argument, const std::string& name);
    void Draw() override;
    void Process() override;
    void SetSelectable(bool s) { selectable_ = s; }
    bool IsSelectable() const { return selectable_; }
    const std::string& GetInstrumentName() const { return name_; }

    static GUI_AuditionButton* PHighlighted;

private:
    bool selectable_ = true;
    std::string name_;
};

class GUI_Auditions : public GUI_Dialog {
public:
    static GUI_WindowSlot<GUI_Auditions> PTheWindow;

    static void Create();
    // A free instrument's button: opens the picker for it and closes this dialog.
    static void ChooseInstrument(intptr_t instrument);

    ~GUI_Auditions() override;
    // Reads what it offers afresh first: the cash and the band may have changed since it
    // was last drawn (another day, a sale, a musician gone).
    void Draw() override;

    GUI_AuditionButton* GetButton(int instrument) const { return buttons_[instrument]; }
    bool IsAffordable() const { return affordable_; }
    const std::string& GetCostText() const { return costText_; }
    // What the dialog says in place of the buttons when no audition can be paid for.
    const std::string& GetNoMoneyText() const { return noMoneyText_; }

private:
    // What the dialog offers as things stand: whether an audition can be paid for (and when
    // not, the rule's words for why) and, per auditioned instrument, the portrait of the
    // member who plays it ("" while it is free).
    struct Offer {
        bool affordable = false;
        std::string refusal;
        std::string members[5];
        bool operator==(const Offer&) const = default;
    };
    static Offer CurrentOffer();

    GUI_Auditions();
    // Lays out the buttons and texts of the offer, in place of those shown before.
    void Build(const Offer& offer);
    void AddInstrumentButton(int instrument);

    Offer offer_;
    GUI_AuditionButton* buttons_[6] = {}; // owned through the button list
    std::string chooseText_;
    std::string costText_;
    std::string noMoneyText_;
    bool affordable_ = false;
};

// One candidate's card on the picker.
class GUI_Auditionee : public GUI_WindowBase {
public:
    enum DECISION { HIRED = 0, REJECTED = 1, UNDECIDED = 2 };

    explicit GUI_Auditionee(SIM_Musician* musician);
    ~GUI_Auditionee() override;
    void Draw() override;
    // Over the ability bar, its tool tip says what the bar is measured against.
    void ProcessInput() override;

    static void Hire(intptr_t card);
    static void Reject(intptr_t card);
    // A musician deleted elsewhere (a new game or a load clears every musician before the
    // screens close) is no longer the card's to delete or draw.
    static void ForgetMusician(const SIM_Musician* musician);

    int GetDecision() const { return decision_; }
    SIM_Musician* GetMusician() const { return musician_; }
    void SetRelativeAbility(float a) { relativeAbility_ = a; }
    float GetRelativeAbility() const { return relativeAbility_; }
    GUI_IconButton* GetHireButton() const { return hire_; }
    GUI_IconButton* GetRejectButton() const { return reject_; }
    const std::vector<GUI_PersonalityStrip*>& GetStrips() const { return strips_; }
    GUI_Tooltip* GetAbilityTooltip() const { return abilityTip_.get(); }
    // The ability label and bar, as last drawn.
    const tagRECT& GetAbilityArea() const { return abilityArea_; }

private:
    // Every card alive, so a musician deleted elsewhere can be taken off its card.
    static std::vector<GUI_Auditionee*>& LiveCards();

    SIM_Musician* musician_ = nullptr; // owned until hired
    BaseSprite frame_;
    CTexturedSprite portrait_;
    CTexturedSprite rejected_;
    GUI_IconButton* hire_ = nullptr;   // owned through the button list
    GUI_IconButton* reject_ = nullptr;
    std::string abilityLabel_;
    std::string songSkillLabel_;
    std::string personalitiesLabel_;
    std::string songElementName_;
    std::vector<GUI_PersonalityStrip*> strips_; // child windows
    std::unique_ptr<GUI_Tooltip> abilityTip_;
    tagRECT abilityArea_ {};
    int decision_ = UNDECIDED;
    bool showSongSkill_ = false;
    float relativeAbility_ = 0.0f;
};

class GUI_AuditionPicker : public GUI_Dialog {
public:
    static GUI_WindowSlot<GUI_AuditionPicker> PTheWindow;

    // A member's remark about one of the hopefuls.
    struct Advice {
        SIM_Musician* member = nullptr;
        const SIM_Musician* candidate = nullptr; // whom it is about; compared, never read
        std::string text;
    };

    static void Create(INSTRUMENT instrument);
    // Fades out to Close, once.
    static void Continue(intptr_t);
    // Deletes the picker (and every candidate not hired) and ends the day.
    static void Close(intptr_t);
    static void CheckRejections();
    // A hopeful turned away: the remarks about him go with him.
    void ForgetAdviceAbout(const SIM_Musician* candidate);

    void Draw() override;
    // The title and the members' advice at the foot, drawn by the screen itself.
    void KeepClearAreas(std::vector<tagRECT>& out) const override;
    // The picker holds the keys while it is up; Escape does nothing here.
    void HandleKey(unsigned int) override {}

    INSTRUMENT GetInstrument() const { return instrument_; }
    GUI_Auditionee* GetCard(int k) const { return cards_[k]; }
    const Advice& GetAdvice(int slot) const { return slot == 0 ? first_ : second_; }
    bool IsCommitted() const { return committed_; }
    // At least one card has a candidate to decide on.
    bool HasCandidate() const;

private:
    explicit GUI_AuditionPicker(INSTRUMENT instrument);
    void GenerateAdvice();
    void DrawAdvice(const Advice& advice, float x, float y);

    INSTRUMENT instrument_ = INSTRUMENT(0);
    GUI_Auditionee* cards_[3] = {}; // child windows
    Advice first_;
    Advice second_;
    SmartTexture background_;
    bool committed_ = false;
};
