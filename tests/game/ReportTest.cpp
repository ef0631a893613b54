// Where the simulation's reports go: assertion alerts with their report, errors, and
// warnings to the debug log.
#include "harness/GameHarness.h"
#include "sim/SIM_SIM.h"

#include "engine/GAssert.h"
#include "game/ShellScreens.h"

namespace {

using ReportTest = ToolkitHarness;

} // namespace

TEST_F(ReportTest, FailedCheckShowsTheAlertAndLogsTheReport)
{
    GAssert(true, "Nowhere.cpp", 1);
    EXPECT_TRUE(reports.alerts.empty());
    GAssert(false, "GUI_Test.cpp", 42);
    auto taken = TakeReports();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].title, "Problem encountered");
    EXPECT_EQ(taken[0].buttons, (std::vector<std::string> {"Attempt to continue", "Email developer"}));
    std::string report = "Assertion failure:filename:GUI_Test.cpp,linenum:42,build:" +
                         SIM_GetSim()->GetVersionString();
    EXPECT_EQ(GAssertLastReport(), report);
    EXPECT_NE(DebugLog().find(report), std::string::npos);
    EXPECT_FALSE(SIM_GetSim()->GetVersionString().empty());
}

TEST_F(ReportTest, EmailButtonStillLogsAndReturns)
{
    reports.answer = 1; // "Email developer" (opening mail does nothing in tests)
    GAssert(false, "Mail.cpp", 7);
    EXPECT_EQ(TakeReports().size(), 1u);
    EXPECT_NE(DebugLog().find("filename:Mail.cpp,linenum:7"), std::string::npos);
}

TEST_F(ReportTest, ErrorsAndWarningsGoWhereTheyBelong)
{
    // The player reads the error alone; the source place is for the log.
    GError("Hook not found: x", "SIM_FunctionTable", 12);
    auto taken = TakeReports();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].title, "Error");
    EXPECT_EQ(taken[0].message, "Hook not found: x");
    EXPECT_NE(DebugLog().find("Hook not found: x:SIM_FunctionTable 12"), std::string::npos);
    GError(std::string(400, 'e').c_str(), "F", 1);
    EXPECT_EQ(TakeReports()[0].message.size(), 255u);
    GWarning("odd value", "GUI_Slider", 3);
    EXPECT_TRUE(reports.alerts.empty());
    EXPECT_NE(DebugLog().find("odd value:GUI_Slider 3"), std::string::npos);
}
