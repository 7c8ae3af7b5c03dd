// The host program end to end: request files run through the built parvohost, each output (its
// standard output and error together) compared with the expected one next to it. These are the
// providers' end-to-end tests through the loaded module, its resources and the real dispatch.
// After a deliberate change of the answers, PARVO_UPDATE_GOLDEN=1 rewrites the expected files.
#ifdef PARVO_SOURCE_DIR

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ModuleLoader.h"

namespace {

const std::string kGoldenDir = std::string(PARVO_SOURCE_DIR) + "/tests/program/";

struct ProgramRun {
	std::string output;
	int status;
};

ProgramRun RunParvohost(const std::string& arguments)
{
	const std::string command = "'" + host::ExecutableDirectory() + "/parvohost' " + arguments + " 2>&1";
	ProgramRun run{std::string(), -1};
	FILE* pipe = popen(command.c_str(), "r");
	if (pipe == nullptr)
		return run;
	char buffer[4096];
	for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
		run.output.append(buffer, read);
	const int status = pclose(pipe);
	run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	return run;
}

std::string ReadFile(const std::string& path)
{
	std::ifstream file(path);
	std::ostringstream contents;
	contents << file.rdbuf();
	return contents.str();
}

struct Golden {
	const char* name;       // NAME.txt runs, NAME.expected holds the output
	const char* workspace;  // a workspace file of this folder, or nullptr for the built-in sample
	int status;
};

void PrintTo(const Golden& golden, std::ostream* out)
{
	*out << golden.name;
}

class GoldenOutput : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenOutput, MatchesTheExpectedFile)
{
	const Golden& golden = GetParam();
	std::string arguments;
	if (golden.workspace != nullptr)
		arguments = "--workspace '" + kGoldenDir + golden.workspace + "' ";
	const ProgramRun run = RunParvohost(arguments + "'" + kGoldenDir + golden.name + ".txt'");
	const std::string expectedPath = kGoldenDir + golden.name + ".expected";
	if (std::getenv("PARVO_UPDATE_GOLDEN") != nullptr)
		std::ofstream(expectedPath) << run.output;
	EXPECT_EQ(run.output, ReadFile(expectedPath));
	EXPECT_EQ(run.status, golden.status);
}

INSTANTIATE_TEST_SUITE_P(Program, GoldenOutput, ::testing::Values(
	Golden{"styles", nullptr, 0},
	Golden{"preferences", nullptr, 0},
	Golden{"rules", nullptr, 0},
	Golden{"text", nullptr, 0},
	Golden{"malformed", nullptr, 1},
	Golden{"workspace", "workspace.json", 0},
	Golden{"strings", "strings.json", 0},
	Golden{"bad_workspace", "bad_workspace.json", 2}),
	[](const ::testing::TestParamInfo<Golden>& info) { return std::string(info.param.name); });

// The README's main command runs this file: every line of it parses.
TEST(ExampleRequests, EveryLineParses)
{
	const ProgramRun run = RunParvohost("'" + std::string(PARVO_SOURCE_DIR) + "/examples/requests.txt'");
	EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace

#endif  // PARVO_SOURCE_DIR
