// Runs the built tauschmatik-cli on every request case, on its options and on
// wrong usage, checking its output streams and exit status.

#include "calculation/change_request.h"
#include "platform/runtime/exception.h"
#include "request_cases.h"
#include "version.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct CliRun {
    std::string out, err;
    int status;
};

std::string slurp(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

CliRun run_cli(const std::vector<std::string>& arguments)
{
    // Unique per process: the test runner may run several of these at once.
    const std::string stem = testing::TempDir() + "tauschmatik_cli_" + std::to_string(getpid());
    const std::string out_path = stem + ".out", err_path = stem + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv{const_cast<char*>(TAUSCHMATIK_CLI)};
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    const int spawned = posix_spawn(&pid, TAUSCHMATIK_CLI, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {"", "spawn failed", -1};
    int status = 0;
    waitpid(pid, &status, 0);
    return {slurp(out_path), slurp(err_path), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

class CliTest : public testing::TestWithParam<RequestCase> {};

TEST_P(CliTest, PrintsTheAnswersOrTheMessageBoxText)
{
    const RequestCase& c = GetParam();
    const CliRun run = run_cli({c.coins, c.amount});
    if (!c.ways.empty()) {
        EXPECT_EQ(run.out, c.ways + "\n" + c.search + "\n");
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
    } else {
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, shown_text(c.search) + "\n");
        EXPECT_EQ(run.status, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CliTest, testing::ValuesIn(request_cases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// What the window shows for the two texts: the answers, or the message box's text.
CliRun window_answer(const std::string& coins, const std::string& amount)
{
    std::string answers;
    auto collect = [&answers](const std::string& text) { answers += text + '\n'; };
    try {
        change_request(coins, amount, collect, collect);
    } catch (const std::exception& failure) {
        return {"", shown_text(failure.what()) + "\n", 1};
    }
    return {answers, "", 0};
}

const std::string usage_line = "Aufruf: tauschmatik-cli [--] MUENZEN BETRAG\n";

TEST(Cli, OptionsAnswerOnStandardOutputAndWrongUsageOnStandardError)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string out; // start of standard output
        std::string err; // start of standard error
        int status;
    };
    const std::string version = std::string("tauschmatik-cli (Tauschmatik) ") + TAUSCHMATIK_VERSION + "\n";
    const std::vector<Case> cases{
        {{"--help"}, usage_line, "", 0},
        {{"--version"}, version, "", 0},
        {{}, "", usage_line, 2},
        {{"1 5"}, "", usage_line, 2},
        {{"1", "2", "3"}, "", usage_line, 2},
        {{"--help", "100"}, "", usage_line, 2},
        {{"--version", "1 5", "100"}, "", usage_line, 2},
        {{"--"}, "", usage_line, 2},
        {{"--", "1 5"}, "", usage_line, 2},
        {{"--", "1 5", "100", "3"}, "", usage_line, 2},
        {{"--", "--", "1 5", "100"}, "", usage_line, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const CliRun run = run_cli(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(run.out.empty(), c.out.empty());
        EXPECT_EQ(run.err.empty(), c.err.empty());
    }
    // The help names every option.
    const std::string help = run_cli({"--help"}).out;
    for (const char* option : {"--help", "--version", "  --  "})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// Values that look like options, and "--" before the values: the texts reach
// the request exactly as typed, as in the window's fields.
TEST(Cli, ValuesBeginningWithADashReachTheRequest)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string coins, amount; // what the window gets
    };
    const std::vector<Case> cases{
        {{"-5 3", "10"}, "-5 3", "10"},
        {{"--", "-5 3", "10"}, "-5 3", "10"},
        {{"--", "1 5 10 25 50", "100"}, "1 5 10 25 50", "100"},
        {{"3 5", "-7"}, "3 5", "-7"},
        {{"--", "3 5", "--"}, "3 5", "--"},
        {{"-x", "10"}, "-x", "10"},
        {{"--versio", "10"}, "--versio", "10"},
        {{"--", "--help", "10"}, "--help", "10"},
        {{"--", "--version", "10"}, "--version", "10"},
        {{"--", "--", "10"}, "--", "10"},
        {{"-", "-"}, "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const CliRun run = run_cli(c.arguments), expected = window_answer(c.coins, c.amount);
        EXPECT_EQ(run.out, expected.out);
        EXPECT_EQ(run.err, expected.err);
        EXPECT_EQ(run.status, expected.status);
    }
}

} // namespace
