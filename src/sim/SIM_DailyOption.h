#pragma once
// The day's extra choices on the daily-options screen (tonight's gig, a rival band's gig,
// a publicity event, a charity gig offer, the relax outing, a night out), each carried out when the
// player picks it, and the notice of a gig missed last night. The list is rebuilt every
// day.
#include "sim/SIM_Permit.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

class SIM_Gig;
class SIM_OtherGig;
class SIM_PublicityEvent;

class SIM_DailyOption {
public:
    enum DailyOptionType : int {
        OTHERGIG = 0,   // a rival band's gig tonight: opens its window
        GIG = 1,        // tonight's booked gig: plays it
        PUBLICITY = 2,  // a publicity event: carries it out and shows the result
        CHARITYGIG = 3, // a charity gig offer: books it and ends the day
        RELAX = 4,      // the relax outing: opens the relax chooser
        MISSEDGIG = 5,  // a gig of last night that was never played: said, nothing to choose
        SOCIALISE = 6   // a night out with the band: its result screen, when the band can pay
    };
    // What the option is about; never owned by the option.
    using Object = std::variant<std::monostate, SIM_OtherGig*, SIM_Gig*, SIM_PublicityEvent*>;

    SIM_DailyOption(const SIM_DailyOption&) = delete;
    SIM_DailyOption& operator=(const SIM_DailyOption&) = delete;
    // Leaves All.
    virtual ~SIM_DailyOption();

    // What a row says and whether it can be chosen: the answer of the rule that decides
    // it (the cash against a ticket, a gig called off), with that rule's reason.
    struct Face {
        std::string text;
        SIM_Permit may = SIM_Permit::Yes();
    };
    // Works the face out from the game as it stands when asked.
    using Describer = std::function<Face()>;

    // A new option, appended to All.
    static SIM_DailyOption* Create(DailyOptionType type, Object object, const std::string& title,
                                   const std::string& text, const std::string& texture, SIM_Permit may);
    // A new option whose text and doability quote figures that move after the day pass
    // made it (the cash, once the night's benefit, wages and upkeep are in): they are
    // worked out each time they are read, so the page says what is true when it is shown.
    static SIM_DailyOption* Create(DailyOptionType type, Object object, const std::string& title,
                                   Describer describe, const std::string& texture);
    // Carries the option out. A gig, publicity event or charity gig is carried out once
    // only (a second pick does nothing); the rival gig, the relax outing and the night out
    // may be opened again. A night out the cash no longer covers is refused with the reason
    // and takes nothing. An option whose object is missing or of the wrong kind is reported and does
    // nothing. A charity gig ends the day, which deletes this option: nothing of it is
    // used after that.
    void Activate();
    // Whether a once-only option has been carried out.
    bool IsDone() const { return done; }

    DailyOptionType GetType() const { return type; }
    // What the row says and whether it can be chosen, as the game stands now.
    Face GetFace() const { return describe ? describe() : Face {text, may}; }
    std::string GetText() const { return GetFace().text; }
    const std::string& GetTitle() const { return title; }
    const std::string& GetTexture() const { return texture; }
    bool IsDoable() const { return GetFace().may.ok; }
    // Whether the player may pick it now: not done already, and what its rule answers
    // (with that rule's reason when not).
    SIM_Permit MayTake() const;
    // Whether carrying it out spends the day: every option but the relax row, which opens
    // a chooser the player may leave (and the missed-gig notice, which does nothing).
    bool EndsTheDay() const { return type != RELAX && type != MISSEDGIG; }
    SIM_Gig* GetGig() const;
    SIM_OtherGig* GetOtherGig() const;
    SIM_PublicityEvent* GetPublicityEvent() const;

    // Tells the screens to drop their rows, then deletes every option.
    static void ClearAll();
    // Every option of type 1 first, then the others, each group in its previous order.
    static void PushGigsToTop();
    // The object is being deleted: options about it keep their rows (with the words they
    // had last) but lose the object and can no longer be chosen: the offer has gone, or,
    // for a row refused already, its refusal stands.
    static void ForgetObject(Object object);

    // The day's options, in creation order (after PushGigsToTop, gigs first).
    static std::vector<SIM_DailyOption*> All;

private:
    SIM_DailyOption(DailyOptionType type, Object object, const std::string& title,
                    const std::string& text, const std::string& texture, SIM_Permit may);
    void PlayGig();
    void CarryOutPublicity();
    void BookCharityGig();

    Object object;
    DailyOptionType type;
    std::string text;
    std::string title;
    std::string texture;
    SIM_Permit may;
    Describer describe; // none: the text and the answer given at creation stand
    bool done = false;
};
