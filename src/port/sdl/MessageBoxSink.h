#pragma once
// The production alert: a message box of the platform. Tests and CI never see it, since
// the report layer answers alerts itself while the run is non-interactive.
#include "port/Report.h"

#include <cstddef>
#include <string>

// The platform's box sets a message on one line however long it is: the text broken at
// its spaces into lines of at most `columns` characters (its own line breaks kept, a word
// longer than a line left whole).
std::string WrapForMessageBox(const std::string& text, size_t columns = 60);

// A box up when the system asks the game to end (StopSignals) is taken down at once and
// answered with its default button, as a box is that cannot be shown; none is shown after.
class MessageBoxSink : public ReportSink {
public:
    int ShowAlert(const AlertRequest& alert) override;
};

// Installs the message-box sink as the interactive sink of the report layer.
void InstallMessageBoxSink();
