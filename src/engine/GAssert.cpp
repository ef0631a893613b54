/*
 * Routes failed checks, warnings and errors to whichever GReporter is installed, falling back to a
 * default that lives for the whole run. The free functions turn a null file or text into "" before
 * the reporter sees it. The default reporter writes its line through GetDebug and shows alerts
 * through ShowAlert. The text builders at the end give the exact wording of those lines and
 * alerts.
 */
#include "engine/GAssert.h"

#include "engine/GDebugEngine.h"
#include "port/Version.h"

namespace {
// Not owned here. While it is null, GetReporter hands out its own fallback.
GReporter* installed = nullptr;
} // namespace

void GReporter::ReportAssert(const char* file, int line)
{
    // The assertion alert is shown before its report line is written to the log.
    ShowAlert(GAssertAlert());
    GetDebug()->DebugOut(GAssertReportText(file, line, AmpVersionString()));
}

void GReporter::ReportWarning(const char* text, const char* file, int line)
{
    GetDebug()->DebugOut(GReportLogText(text, file, line));
}

void GReporter::ReportError(const char* text, const char* file, int line)
{
    GetDebug()->DebugOut(GReportLogText(text, file, line));
    ShowAlert(GErrorAlert(text));
}

GReporter* GetReporter()
{
    // Built on the first call and kept until the program exits.
    static GReporter fallback;
    return installed ? installed : &fallback;
}

void SetReporter(GReporter* reporter) { installed = reporter; }

void GAssert(bool condition, const char* file, int line)
{
    if (!condition)
        GetReporter()->ReportAssert(file ? file : "", line);
}

void GWarning(const char* text, const char* file, int line)
{
    GetReporter()->ReportWarning(text ? text : "", file ? file : "", line);
}

void GError(const char* text, const char* file, int line)
{
    GetReporter()->ReportError(text ? text : "", file ? file : "", line);
}

std::string GAssertReportText(const char* file, int line, const std::string& version)
{
    return "Assertion failure:filename:" + std::string(file ? file : "") + ",linenum:" +
           std::to_string(line) + ",build:" + version;
}

AlertRequest GAssertAlert()
{
    AlertRequest alert;
    alert.title = "Problem encountered";
    alert.message = "An error has occured in this game. It may be possible to ignore the problem "
                    "and continue playing. Before doing so, we ask that you click the email "
                    "button below which tells us about the problem";
    alert.buttons = {"Attempt to continue", "Email developer"};
    alert.defaultButton = 0;
    return alert;
}

std::string GReportLogText(const char* text, const char* file, int line)
{
    return std::string(text ? text : "") + ":" + (file ? file : "") + " " + std::to_string(line);
}

AlertRequest GErrorAlert(const char* text)
{
    AlertRequest alert;
    alert.title = "Error";
    alert.message = text ? text : "";
    // Cuts the message to at most 255 characters.
    if (alert.message.size() > 255)
        alert.message.resize(255);
    return alert;
}
