#include "shell/GUI_Tooltip.h"

#include "engine/gfx/D3DEngine.h"
#include "engine/LibTextEngine.h"
#include "shell/GUI_WindowManager.h"
#include "shell/Input.h"

#include <algorithm>

namespace {

const char* const kFont = "verdana14.dds";
constexpr int kPointSize = 14;

std::vector<GUI_Tooltip*>& Queue()
{
    static std::vector<GUI_Tooltip*> queue;
    return queue;
}

// Every tip that exists, for a press to drop them all.
std::vector<GUI_Tooltip*>& Living()
{
    static std::vector<GUI_Tooltip*> living;
    return living;
}

// The corner's coordinate that keeps a length inside the picture's length, clear of its
// edges; the first edge wins for a length too long for it.
float Inside(float at, float length, float picture)
{
    return std::max(std::min(at, picture - GUI_Tooltip::EDGE - length), GUI_Tooltip::EDGE);
}

// Selects the tip's font for a measurement or a draw and gives the caller's font back.
class TipFont {
public:
    TipFont()
        : engine_(GetTextEngine()),
          font_(engine_->GetCurrentFont() ? engine_->GetCurrentFont()->GetName() : ""),
          size_(engine_->GetPointsize())
    {
        engine_->SetCurrentFont(kFont);
        engine_->SetPointsize(kPointSize);
    }
    ~TipFont()
    {
        if (!font_.empty())
            engine_->SetCurrentFont(font_.c_str());
        engine_->SetPointsize(size_);
    }

private:
    LibTextEngine* engine_;
    std::string font_;
    float size_;
};

} // namespace

GUI_Tooltip::GUI_Tooltip(const std::string& text, int delay) : delay_(delay)
{
    SetSize(10.0f, 1.0f);
    SetText(text);
    SetPosition(0.0f, 0.0f); // in the picture's corner until its owner places it
    Living().push_back(this);
}

GUI_Tooltip::~GUI_Tooltip()
{
    auto& living = Living();
    living.erase(std::remove(living.begin(), living.end(), this), living.end());
    // An owner deleted after queueing its tip must not leave it on the draw list.
    auto& q = Queue();
    q.erase(std::remove(q.begin(), q.end(), this), q.end());
}

const std::vector<GUI_Tooltip*>& GUI_Tooltip::DrawList() { return Queue(); }

const std::vector<GUI_Tooltip*>& GUI_Tooltip::All() { return Living(); }

void GUI_Tooltip::SetText(const std::string& text)
{
    text_ = text.substr(0, 1023);
    TipFont font;
    LibTextEngine* engine = GetTextEngine();
    float width = engine->GetStringLength(text_.c_str());
    if (width <= WRAP_WIDTH)
        SetSize(2.0f * PAD_X + width, 2.0f * PAD_Y + kPointSize);
    else
        SetSize(2.0f * PAD_X + engine->GetMaxWrapWidth(text_.c_str(), WRAP_WIDTH),
                2.0f * PAD_Y + engine->GetWrappedHeight(text_.c_str(), WRAP_WIDTH));
    // New words may make it wider or taller where it stands.
    SetPosition(float(rect.left), float(rect.top));
}

void GUI_Tooltip::Ping()
{
    const CInput* input = GetInput();
    if (StaysDismissed())
        return;
    if (input->StillFrames() <= delay_)
        return;
    level_ = std::clamp(level_ + GAIN, 0.0f, 1.0f);
}

bool GUI_Tooltip::StaysDismissed()
{
    if (dismissed_ && (GetInput()->MouseX() != dismissX_ || GetInput()->MouseY() != dismissY_))
        dismissed_ = false;
    return dismissed_;
}

void GUI_Tooltip::Dismiss()
{
    level_ = shownLevel_ = 0.0f;
    dismissed_ = true;
    dismissX_ = GetInput()->MouseX();
    dismissY_ = GetInput()->MouseY();
}

void GUI_Tooltip::DismissAll()
{
    for (GUI_Tooltip* tip : Living())
        tip->Dismiss();
}

void GUI_Tooltip::ResetAll()
{
    Queue().clear();
    for (GUI_Tooltip* tip : Living()) {
        tip->shownLevel_ = 0.0f;
        tip->level_ = 0.0f;
        tip->dismissed_ = false;
        tip->dismissX_ = tip->dismissY_ = 0.0f;
        tip->drawnUnder_ = 0;
    }
}

bool GUI_Tooltip::Covered() const
{
    return GUI_GetWindowManager()->DrawnOver(drawnUnder_, GetInput()->MouseX(), GetInput()->MouseY(), GetRect());
}

void GUI_Tooltip::SetPosition(float x, float y)
{
    GUI_BaseElement::SetPosition(Inside(x, float(GetWidth()), D3DEngine::W),
                                 Inside(y, float(GetHeight()), D3DEngine::H));
}

void GUI_Tooltip::AutoPosition()
{
    const float mx = GetInput()->MouseX(), my = GetInput()->MouseY();
    const float w = float(GetWidth()), h = float(GetHeight());
    const float right = D3DEngine::W - EDGE, bottom = D3DEngine::H - EDGE;
    const float x = mx + POINTER_RIGHT + w > right ? mx - w : mx + POINTER_RIGHT;
    // A whole pointer's height below the mouse (above it at the bottom edge), so the tip
    // never hides the label of the button being pointed at, wherever on it the mouse is.
    const float below = my + POINTER_CLEARANCE;
    const float y = below + h > bottom ? my - POINTER_CLEARANCE - h : below;
    SetPosition(x, y);
}

void GUI_Tooltip::Draw()
{
    if (mode_ == FOLLOW_MOUSE)
        SetPosition(GetInput()->MouseX() + POINTER_RIGHT, GetInput()->MouseY() - 10.0f);
    drawnUnder_ = GUI_GetWindowManager()->DrawnSoFar();
    Queue().push_back(this);
}

void GUI_Tooltip::DrawOne()
{
    StaysDismissed();
    shownLevel_ = std::min(level_, 1.0f);
    int a = int(MAX_ALPHA * shownLevel_);
    if (shownLevel_ > 0.01f) {
        D3DEngine* d3d = GetD3DEngine();
        tagRECT box = GetRect();
        tagRECT fill = box;
        fill.left += 1;
        fill.top += 1;
        d3d->SetTexture(0, 0);
        d3d->FillRect(fill, 0x20u | 0x20u << 8 | 0x80u << 16 | unsigned(a) << 24);
        d3d->FrameRectRounded(box, 0x00FFFFFFu | unsigned(a) << 24);
        TipFont font;
        GetTextEngine()->AddWrappedString(text_.c_str(), float(rect.left + PAD_X), float(rect.top + PAD_Y),
                                          WRAP_WIDTH, unsigned(a) << 24 | 0x00FFFFFFu);
    }
    level_ = std::max(level_ - FADE, 0.0f);
}

void GUI_Tooltip::DrawAll()
{
    D3DEngine* d3d = GetD3DEngine();
    d3d->SetPointFilter();
    std::vector<GUI_Tooltip*> snapshot = Queue();
    for (GUI_Tooltip* tip : snapshot) {
        if (std::find(Queue().begin(), Queue().end(), tip) == Queue().end())
            continue;
        // What was drawn over the control (its question, the window its click opened, a
        // hint, a message over its page) is read in full: the tip goes rather than hide it
        // or speak for a control that cannot be used now.
        if (tip->level_ > 0.0f && tip->Covered())
            tip->Dismiss();
        tip->DrawOne();
        if (tip->shownLevel_ > 0.0f) {
            GetTextEngine()->ProcessTextQueue(-1);
            break;
        }
    }
    d3d->SetLinearFilter();
    Queue().clear();
}
