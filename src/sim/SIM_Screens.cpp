/*
 * Keeps the installed screens and falls back to one headless instance made on first use;
 * installing screens also makes them the reporter.
 */
#include "sim/SIM_Screens.h"

#include "engine/GTranslation.h"
#include "sim/SIM_Attribute.h"

SIM_IndicatorView::~SIM_IndicatorView()
{
    // Clears the attribute's pointer so it never refers to this destroyed view.
    if (attribute_)
        attribute_->SetIndicator(nullptr);
}

void SIM_TellWriteFailure(bool& told, const std::string& text)
{
    // Once the flag is set, later failures with the same flag show nothing.
    if (told)
        return;
    told = true;
    SIM_GetScreens()->ShowTextureMessage("notset.dds", text, GTranslation::GetString("WRITE_FAILED_TITLE"));
}

namespace {
SIM_Screens* installed = nullptr;
}

SIM_HeadlessScreens* SIM_GetHeadlessScreens()
{
    static SIM_HeadlessScreens* headless = new SIM_HeadlessScreens;
    return headless;
}

SIM_Screens* SIM_GetScreens()
{
    return installed ? installed : SIM_GetHeadlessScreens();
}

void SIM_SetScreens(SIM_Screens* screens)
{
    installed = screens;
    SetReporter(screens);
}
