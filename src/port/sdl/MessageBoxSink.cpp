#include "port/sdl/MessageBoxSink.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

std::string WrapForMessageBox(const std::string& text, size_t columns)
{
    std::string out;
    size_t lineStart = 0; // where the line being filled begins in `out`
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\n' || text[at] == ' ') {
            if (text[at] == '\n')
                lineStart = out.size() + 1;
            out += text[at++];
            continue;
        }
        const size_t end = std::min(text.find_first_of(" \n", at), text.size());
        const std::string word = text.substr(at, end - at);
        // The word goes on the next line when it would make this one too long; the space
        // before it becomes the break.
        if (out.size() > lineStart && out.back() == ' ' && out.size() - lineStart + word.size() > columns) {
            out.back() = '\n';
            lineStart = out.size();
        }
        out += word;
        at = end;
    }
    return out;
}

int MessageBoxSink::ShowAlert(const AlertRequest& alert)
{
    std::vector<std::string> labels = alert.buttons;
    if (labels.empty())
        labels.push_back("OK");
    int fallback = alert.defaultButton >= 0 && alert.defaultButton < int(labels.size())
                       ? alert.defaultButton : 0;
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (size_t i = 0; i < labels.size(); ++i) {
        Uint32 flags = int(i) == fallback ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        buttons.push_back({flags, int(i), labels[i].c_str()});
    }
    SDL_MessageBoxData data {};
    data.flags = SDL_MESSAGEBOX_ERROR;
    data.title = alert.title.c_str();
    const std::string message = WrapForMessageBox(alert.message);
    data.message = message.c_str();
    data.numbuttons = int(buttons.size());
    data.buttons = buttons.data();
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0 || chosen < 0) {
        LogReportSink log;
        return log.ShowAlert(alert);
    }
    return chosen;
}

void InstallMessageBoxSink()
{
    static MessageBoxSink sink;
    SetReportSink(&sink, true);
}
