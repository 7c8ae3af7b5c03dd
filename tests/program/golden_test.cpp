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

std::string TempFile(const std::string& name, const std::string& contents)
{
	const std::string path = ::testing::TempDir() + "parvohost_golden_" + name;
	std::ofstream(path, std::ios::binary) << contents;
	return path;
}

// The examples of a user document: its indented lines "REQUEST -> ANSWER", in order.
std::string DocumentedAnswers(const std::string& document, std::string& requests)
{
	std::istringstream text(ReadFile(std::string(PARVO_SOURCE_DIR) + "/" + document));
	std::string answers;
	for (std::string line; std::getline(text, line);) {
		const size_t arrow = line.find(" -> ");
		if (line.rfind("    ", 0) != 0 || arrow == std::string::npos)
			continue;
		requests += line.substr(4, arrow - 4) + "\n";
		answers += line.substr(4) + "\n";
	}
	return answers;
}

class DocumentedExamples : public ::testing::TestWithParam<const char*> {};

// Run in order on the built-in sample, the requests of a document answer as it shows.
TEST_P(DocumentedExamples, AnswerAsWritten)
{
	std::string requests;
	const std::string answers = DocumentedAnswers(GetParam(), requests);
	ASSERT_NE(answers, "");
	const ProgramRun run = RunParvohost("'" + TempFile("requests.txt", requests) + "'");
	EXPECT_EQ(run.output, answers);
	EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Program, DocumentedExamples, ::testing::Values("README.md", "parvohost.md"));

// The workspace file of the document loads as it stands.
TEST(DocumentedWorkspace, Loads)
{
	const std::string document = ReadFile(std::string(PARVO_SOURCE_DIR) + "/parvohost.md");
	const size_t start = document.find("```json\n");
	ASSERT_NE(start, std::string::npos);
	const size_t end = document.find("```", start + 8);
	const std::string workspace = TempFile("workspace.json", document.substr(start + 8, end - start - 8));
	const ProgramRun run = RunParvohost("--workspace '" + workspace + "' '" + TempFile("count.txt", "count document.copyfitStyles\n") + "'");
	EXPECT_EQ(run.output, "count document.copyfitStyles -> 0: 1\n");
	EXPECT_EQ(run.status, 0);
}

}  // namespace

#endif  // PARVO_SOURCE_DIR
