#pragma once
// Whether the player may do something now and, when not, why, in the words the player
// reads. A rule answers with one and a control greys by following it, so the tip can never
// say other than what decided. The answer and its reason are made together: a permit is
// only made whole, by Yes, No or When, and is read, passed on or replaced whole.
#include <string>
#include <utility>

class Permit {
public:
    bool ok;
    std::string why; // empty when ok

    static Permit Yes() { return Permit(true, {}); }
    // A refusal with nothing to say (a control with nothing behind it) passes "": its
    // control keeps its usual tip.
    static Permit No(std::string why) { return Permit(false, std::move(why)); }
    // A screen's own state in one expression (a list at its end): the reason goes with the
    // answer it explains.
    static Permit When(bool ok, std::string whyNot) { return ok ? Yes() : No(std::move(whyNot)); }

    explicit operator bool() const { return ok; }

private:
    Permit(bool ok_, std::string why_) : ok(ok_), why(std::move(why_)) {}
};
