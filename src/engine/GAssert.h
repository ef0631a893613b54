#pragma once
// Reports that never stop the game: a failed check (GAssert), a note in the debug log
// (GWarning) and an error the player must acknowledge (GError). All three go through the
// installed reporter, so they work the same with or without a display, and every caller
// goes on afterwards.
#include "port/Report.h"

#include <string>

// Where the reports go. This one writes the debug log and shows the alerts through the
// report sink; the game installs one that also offers to mail an assertion report, and
// tests install recorders.
class GReporter {
public:
    virtual ~GReporter() = default;
    virtual void ReportAssert(const char* file, int line);
    virtual void ReportWarning(const char* text, const char* file, int line);
    virtual void ReportError(const char* text, const char* file, int line);
};

// The installed reporter; the default one above until something else is installed.
GReporter* GetReporter();
// Installs a reporter (the caller keeps ownership); nullptr restores the default.
void SetReporter(GReporter* reporter);

// Nothing happens when the condition holds.
void GAssert(bool condition, const char* file, int line);
void GWarning(const char* text, const char* file, int line);
void GError(const char* text, const char* file, int line);

// The texts of the reports, shared by every reporter so they live in one place: the
// assertion report's debug-log line and its stop alert; a warning's or an error's
// debug-log line (the text with the source place, for whoever reads the log); the
// player's alert of an error, which holds the text alone.
std::string GAssertReportText(const char* file, int line, const std::string& version);
AlertRequest GAssertAlert();
std::string GReportLogText(const char* text, const char* file, int line);
AlertRequest GErrorAlert(const char* text);
