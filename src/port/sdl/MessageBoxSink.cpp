#include "port/sdl/MessageBoxSink.h"

#include "port/StopSignals.h"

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
    LogReportSink log;
    // Once the system has asked the game to end, nobody is there to answer.
    if (StopSignalNoted() != 0)
        return log.ShowAlert(alert);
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
    int failed = 0;
    {
        // The platform's box runs in a process of its own, which the caller waits on in a
        // loop of the platform's: a stop request ends that process, and the wait with it.
        const StopEndsChildProcess endsWithStop;
        failed = SDL_ShowMessageBox(&data, &chosen);
    }
    if (failed != 0 || chosen < 0)
        return log.ShowAlert(alert);
    return chosen;
}

void InstallMessageBoxSink()
{
    static MessageBoxSink sink;
    SetReportSink(&sink, true);
}
