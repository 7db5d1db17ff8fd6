/*
 * Feeds argument lists to the preview's command-line parser and checks the usage flag, database
 * path and job ID it leaves in its public fields. Each table row becomes a separate test, run by
 * the one parameterized body.
 */
#include "printpreview/PreviewCommandLineInfo.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this overload by QString's own namespace, the global one, so it must stay
// outside the unnamed namespace.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

struct CommandLineCase
{
    // Becomes the test's name suffix, so it must be unique and alphanumeric.
    const char *name;
    QStringList arguments;
    bool usage;
    QString path;
    QString job;
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase>
{};

TEST_P(CommandLine, TakesValuesAfterTheirSwitches)
{
    const CommandLineCase &c = GetParam();
    CPreviewCommandLineInfo info;
    info.Parse(c.arguments);
    EXPECT_EQ(info.m_bShowUsage, c.usage);
    EXPECT_EQ(info.m_strDatabasePath, c.path);
    EXPECT_EQ(info.m_strJobID, c.job);
}

// A switch stays in force for later values: "second.mdb" replaces "first.mdb". "/d/Reports.MDB"
// counts as a value, but the last "/j" as a switch, leaving the job empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(CommandLineCase{"Empty", {}, false, {}, {}},
                      CommandLineCase{"Both", {"/d", "/tmp/R.MDB", "/j", "{J1}"}, false, "/tmp/R.MDB", "{J1}"},
                      CommandLineCase{"DashAndCase", {"-D", "a.mdb", "-j", "x"}, false, "a.mdb", "x"},
                      CommandLineCase{"SecondPathWins", {"/d", "first.mdb", "second.mdb"}, false, "second.mdb", {}},
                      CommandLineCase{"UnknownSwitchDropsItsValue", {"/x", "lost", "/j", "kept"}, false, {}, "kept"},
                      CommandLineCase{"PlainBeforeAnySwitch", {"stray", "/j", "J"}, false, {}, "J"},
                      CommandLineCase{"Usage", {"/?", "/d", "a.mdb", "/j", "J"}, true, "a.mdb", "J"},
                      CommandLineCase{
                          "AbsolutePathIsNoSwitch", {"/d", "/d/Reports.MDB", "-j", "/j"}, false, "/d/Reports.MDB", {}},
                      CommandLineCase{"QuoteInJob", {"/j", "O'Brien", "/d", "p"}, false, "p", "O'Brien"}),
    [](const ::testing::TestParamInfo<CommandLineCase> &info) { return std::string(info.param.name); });

} // namespace
