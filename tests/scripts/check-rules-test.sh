#!/usr/bin/env bash
# scripts/check-rules on small checkouts of its own: every kind of rule is caught in a screen
# folder and in the scripted player, and what may stand (comments, sim calls, a rule's own
# reason, shown balance values, developers' switches, the simulation's own folders) is let
# through.
set -euo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-rules"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A checkout with these lines in this file; the script's verdict and the lines it names.
check() {
    local name=$1 file=$2 text=$3 want=$4 lines=$5
    rm -rf "$work/tree"
    mkdir -p "$work/tree/src/menus" "$work/tree/src/mainscreen" "$work/tree/src/windows" "$work/tree/src/show" \
             "$work/tree/tests/player" "$(dirname "$work/tree/$file")"
    printf '%s\n' "$text" > "$work/tree/$file"
    local got=pass out
    out=$("$script" "$work/tree" 2>&1) || got=fail
    local named
    named=$(printf '%s\n' "$out" | grep -c "^$file:" || true)
    if [ "$got" != "$want" ] || [ "$named" != "$lines" ]; then
        echo "FAILED: $name: $got with $named line(s) named, wanted $want with $lines"
        printf '%s\n' "$out"
        failures=$((failures + 1))
    fi
}

check "cash in a window" src/windows/A.cpp 'SIM_GetFinances()->SpendCash(5.0f);' fail 1
check "cash set by the player" tests/player/P.cpp 'SIM_GetFinances()->SetCash(0.0f);' fail 1
check "effects in a menu" src/menus/M.cpp 'SIM_GetFame()->AddEffect(1, 1, "x");
band->ApplyToAttribute("band_hype", 1, 1, "y");
SIM_NamedValueList::ForceGlobal("manager", 1);' fail 3
check "eligibility in the main screen" src/mainscreen/S.cpp 'if (SIM_GetFinances()->CanAfford(cost)) {}
if (venue->Bookable() && venue->Reachable()) {}' fail 2
check "a balance value decided by" src/show/S.cpp 'int n = SIM_GetGlobalVariables()->Get("RS_SONGS_REQ_FOR_GIG");' fail 1
check "a shown value read elsewhere" src/show/GUI_Other.cpp 'float v = SIM_GetGlobalVariables()->Get("RS_PERFORMANCE_CRISISLEVEL");' fail 1
check "a shown value in its file" src/show/GUI_VUMeter.cpp 'float v = SIM_GetGlobalVariables()->Get("RS_PERFORMANCE_CRISISLEVEL");' pass 0
check "a developers' switch" src/show/T.cpp 'bool on = SIM_GetGlobalVariables()->Get("CHEAT_MAXLIGHTS") != 0.0f;' pass 0
check "a reason worded from the cash" src/windows/R.cpp 'GTranslation::ReplaceToken(why, "<CASH>", FormatMoney(SIM_GetFinances()->GetCash()));' fail 1
check "a reason worded from a price" src/mainscreen/R.cpp 'GTranslation::ReplaceToken(reason, "<PRICE>", FormatMoney(price));
GTranslation::ReplaceToken(reason, "<RENTAL>", rental_);
GTranslation::ReplaceToken(reason, "<DEBT>", FormatMoney(-cash));' fail 3
check "the too-dear helper" src/show/R.cpp 'use_->Follow(Permit::No(TooDearReason(cost, cash)));' fail 1
check "a permit from a price" tests/player/R.cpp 'buy->Follow(Permit::No("Costs " + FormatMoney(asset->GetPurchaseCost())));
card->Follow(SIM_Permit::When(ok, std::to_string(SIM_GetFinances()->GetCash())));
const Permit may = Permit::When(SIM_GetFinances()->GetCash() >= venue->GetRental(), why);' fail 3
check "a permit changed apart" src/mainscreen/P.cpp 'SIM_Permit may = venue->MayUse();
may.why = "Not today.";
may.ok=true;
may.why += " Sorry.";' fail 3
check "a rule's reason shown" src/windows/G.cpp 'use_->Follow(venue->MayUse());
next_->Follow(Permit::When(page_ >= 1, GTranslation::GetString("LIST_LASTPAGE_TOOLTIP")));
finish_->Follow(GUI_LeavingPermit());
if (may.ok == true && may.why != "") {}
return cost > 0 ? may.why : std::string();
GTranslation::ReplaceToken(text, "<COUNT>", 3);
GTranslation::ReplaceToken(question, "<COST>", FormatMoney(asset->GetDailyCost()));
// GTranslation::ReplaceToken(why, "<CASH>", FormatMoney(cash)) was the screen'"'"'s own' pass 0
check "comments and sim calls" src/windows/B.cpp '// SIM_GetFinances()->AddCash(1) is the simulation'"'"'s
bool ok = card->IsBookable() && gig->CanBook() == SIM_Gig::BOOK_OK && studio->Affordable();' pass 0
check "the simulation itself" src/sim/F.cpp 'SIM_GetFinances()->AddCash(5.0f);
GTranslation::ReplaceToken(why, "<CASH>", FormatMoney(cash));' pass 0

if [ "$failures" -gt 0 ]; then
    echo "check-rules-test: $failures case(s) failed"
    exit 1
fi
echo "check-rules-test: every case as expected"
