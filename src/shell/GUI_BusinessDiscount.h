#pragma once
// The strip at the foot of the screens where money is spent: the band's businessman and the
// discount the band gets on purchases.
#include "engine/gfx/BaseSprite.h"
#include "shell/GUI_WindowBase.h"

#include <string>

class GUI_BusinessDiscount : public GUI_WindowBase {
public:
    // The businessman's portrait ("" when the band has none: the strip then draws nothing)
    // and the discount (0 to 1), as they are when the strip is made: a strip that stays
    // open does not follow later changes to the band.
    GUI_BusinessDiscount(const std::string& businessmanPortrait, float discount);
    ~GUI_BusinessDiscount() override;

    void Draw() override;
    // The businessman's portrait and the discount, when there is one.
    void KeepClearAreas(std::vector<tagRECT>& out) const override
    {
        if (hasBusinessman_)
            out.push_back(rect);
    }

    const std::string& GetText() const { return text_; }
    bool HasBusinessman() const { return hasBusinessman_; }
    const CTexturedSprite& GetPortrait() const { return portrait_; }

private:
    std::string text_;
    CTexturedSprite portrait_;
    bool hasBusinessman_ = false;
};
