/*
 * Builds the strip's text once, from the translated BUSINESS_DISCOUNT string with its <DISCOUNT>
 * token replaced. Each draw places the 64-pixel portrait at the strip's top left and wraps the
 * text in the width to its right.
 */
#include "shell/GUI_BusinessDiscount.h"

#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_Fonts.h"

GUI_BusinessDiscount::GUI_BusinessDiscount(const std::string& businessmanPortrait, float discount)
    : hasBusinessman_(!businessmanPortrait.empty())
{
    portrait_.width = 64.0f;
    portrait_.height = 64.0f;
    if (hasBusinessman_)
        portrait_.SetTexture(businessmanPortrait);
    text_ = GTranslation::GetString("BUSINESS_DISCOUNT");
    GTranslation::ReplaceToken(text_, "<DISCOUNT>", FormatPercent(discount));
}

GUI_BusinessDiscount::~GUI_BusinessDiscount() = default;

void GUI_BusinessDiscount::Draw()
{
    if (!hasBusinessman_)
        return;
    const tagRECT& r = GetRect();
    // PlaceLocal takes the centre, so the +32 offsets put the portrait's corner on the strip's
    // corner.
    portrait_.PlaceLocal(float(r.left + 32), float(r.top + 32));
    portrait_.Draw();
    portrait_.Frame(-1);
    GDIText::AddChunk(portrait_.Right() + 10.0f, float(r.top + 30), text_, kBoldFontName, 18,
                      float(r.right) - portrait_.Right() - 10.0f, 0, 255, 255, 255);
}
