// The host program as a user meets it with careless or hostile input: its options, files it
// cannot read, output it cannot write, and workspace files with values outside their fields.
// Each case runs the built parvohost and checks what it said and the status it ended with.
#ifdef PARVO_SOURCE_DIR

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModuleLoader.h"

namespace {

// The whole file compiles only when the build defines PARVO_SOURCE_DIR. Several cases pass this
// source directory itself as a path that is a directory rather than a file.
const std::string kSourceDir = PARVO_SOURCE_DIR;
// This is a real request file, so the cases that break standard output still leave parvohost
// answers to write.
const std::string kRequests = kSourceDir + "/examples/requests.txt";

// Where standard output goes: a file read afterwards, a full disk, or a pipe nobody reads.
enum class Output { kFile, kFull, kClosedPipe };

// This is what one run leaves behind: the captured standard output and error, and the exit status.
// When the child did not exit normally (WIFEXITED false, as when a signal killed it), the status
// is -1.
struct Outcome {
	std::string out;
	std::string err;
	int status;
};

// The file is read whole in binary mode, so bytes come back unchanged. A file that cannot be
// opened gives an empty string.
std::string ReadFile(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	std::ostringstream contents;
	contents << file.rdbuf();
	return contents.str();
}

// The same name always gives the same path under gtest's TempDir, so a later call with that name
// replaces the earlier contents.
std::string TempFile(const std::string& name, const std::string& contents)
{
	const std::string path = ::testing::TempDir() + "parvohost_" + name;
	std::ofstream(path, std::ios::binary) << contents;
	return path;
}

// Runs parvohost with arguments, input on standard input (or the file inputFile, when given); a
// killed program ends with status -1.
Outcome RunParvohost(const std::vector<std::string>& arguments, const std::string& input = "",
	Output output = Output::kFile, const std::string& inputFile = "")
{
	// parvohost is looked up next to the test executable rather than on the search path.
	const std::string program = host::ExecutableDirectory() + "/parvohost";
	// With inputFile set, standard input is opened from that path as it stands and input is
	// ignored. DirectoryAsStandardInput uses this to hand the program a directory.
	const std::string in = inputFile.empty() ? TempFile("stdin", input) : inputFile;
	// These files are created empty here because the child opens them with O_WRONLY | O_TRUNC and
	// no O_CREAT, which needs the file to exist already.
	const std::string out = TempFile("stdout", "");
	const std::string err = TempFile("stderr", "");
	// A value of -1 marks "no pipe", so the parent closes a write end only when pipe() made one.
	int pipeEnds[2] = {-1, -1};
	// The read end is closed before fork, so neither process holds it. Writes to the other end
	// then find no reader.
	if (output == Output::kClosedPipe && pipe(pipeEnds) == 0)
		close(pipeEnds[0]);
	// The child replaces descriptors 0, 1 and 2 and then execs. The parent skips the block.
	const pid_t child = fork();
	if (child == 0) {
		dup2(open(in.c_str(), O_RDONLY), 0);
		// Standard output goes to one of three places: the truncated capture file, /dev/full
		// (where every write fails because no space is left), or the write end of the readerless
		// pipe.
		dup2(output == Output::kFile ? open(out.c_str(), O_WRONLY | O_TRUNC)
			: output == Output::kFull ? open("/dev/full", O_WRONLY) : pipeEnds[1], 1);
		dup2(open(err.c_str(), O_WRONLY | O_TRUNC), 2);
		// argv[0] is the program path and the arguments follow, with the nullptr that execv
		// requires at the end. The strings stay alive until exec replaces the process image.
		std::vector<char*> argv = {const_cast<char*>(program.c_str())};
		for (const std::string& argument : arguments)
			argv.push_back(const_cast<char*>(argument.c_str()));
		argv.push_back(nullptr);
		execv(program.c_str(), argv.data());
		// This line is reached only if execv returned. _exit leaves the test process's stream
		// buffers and exit handlers untouched in the child, and 127 matches no status that any
		// case expects.
		_exit(127);
	}
	// The parent drops its copy of the write end, so the child holds the only one.
	if (pipeEnds[1] >= 0)
		close(pipeEnds[1]);
	int status = 0;
	// The parent blocks until the child ends, so the capture files are complete when read below.
	waitpid(child, &status, 0);
	return {ReadFile(out), ReadFile(err), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Each Invocation is one row of the table below. out is compared as a prefix and err as a
// substring, except that an empty err demands an empty standard error.
struct Invocation {
	const char* name;
	std::vector<std::string> arguments;
	std::string input;
	Output output;
	int status;
	std::string out;  // the start of standard output
	std::string err;  // a part of standard error; empty: standard error says nothing
	std::string inputFile = "";  // standard input's file in place of input
};

// Failure messages name a case by its name instead of dumping the struct's bytes.
void PrintTo(const Invocation& invocation, std::ostream* out)
{
	*out << invocation.name;
}

class CommandLine : public ::testing::TestWithParam<Invocation> {};

TEST_P(CommandLine, SaysWhatHappenedAndExitsWithItsStatus)
{
	const Invocation& invocation = GetParam();
	const Outcome outcome = RunParvohost(invocation.arguments, invocation.input, invocation.output, invocation.inputFile);
	EXPECT_EQ(outcome.status, invocation.status);
	// Only the first out.size() bytes are compared. An empty expected out therefore checks
	// nothing, which is why the failure cases give "" here.
	EXPECT_EQ(outcome.out.substr(0, invocation.out.size()), invocation.out);
	// An empty expected err means standard error must be exactly empty. Any other value only has
	// to occur somewhere in it.
	if (invocation.err.empty())
		EXPECT_EQ(outcome.err, "");
	else
		EXPECT_NE(outcome.err.find(invocation.err), std::string::npos) << outcome.err;
}

// Help writes this usage text to standard output with status 0. An unknown option puts it on
// standard error after the complaint, with status 2.
const std::string kUsage = "usage: parvohost";
const std::string kUnwritable = "parvohost: cannot write to standard output";

// Every problem with options, files or standard output ends with status 2, and even --help turns
// to 2 when its text cannot be written. ByteOrderMark shows a leading UTF-8 mark being skipped, so
// the request is answered as if it were absent.
INSTANTIATE_TEST_SUITE_P(Program, CommandLine, ::testing::Values(
	Invocation{"Help", {"--help"}, "", Output::kFile, 0, kUsage, ""},
	Invocation{"ShortHelp", {"-h"}, "", Output::kFile, 0, kUsage, ""},
	Invocation{"UnknownOption", {"--frob"}, "", Output::kFile, 2, "", "parvohost: unknown option --frob\n" + kUsage},
	Invocation{"WorkspaceWithoutFile", {"--workspace"}, "", Output::kFile, 2, "", "--workspace takes a file"},
	Invocation{"EmptyWorkspaceArgument", {"--workspace", "", kRequests}, "", Output::kFile, 2, "", "--workspace takes a file"},
	Invocation{"TwoWorkspaces", {"--workspace", "a.json", "--workspace", "b.json"}, "", Output::kFile, 2, "",
		"one workspace file only, not also b.json"},
	Invocation{"EmptyRequestsArgument", {""}, "count document.copyfitStyles\n", Output::kFile, 2, "",
		"an empty argument names no request file"},
	Invocation{"DirectoryAsRequests", {kSourceDir}, "", Output::kFile, 2, "", kSourceDir + ": it is a directory"},
	Invocation{"DirectoryAsWorkspace", {"--workspace", kSourceDir}, "", Output::kFile, 2, "", kSourceDir + ": it is a directory"},
	Invocation{"DirectoryAsStandardInput", {}, "", Output::kFile, 2, "", "cannot read standard input", kSourceDir},
	Invocation{"MissingRequests", {kSourceDir + "/none.txt"}, "", Output::kFile, 2, "", "cannot read " + kSourceDir + "/none.txt"},
	Invocation{"ByteOrderMark", {}, "\xEF\xBB\xBF" "count document.copyfitStyles\n", Output::kFile, 0,
		"count document.copyfitStyles -> 0: 3\n", ""},
	Invocation{"AnswersToFullDisk", {kRequests}, "", Output::kFull, 2, "", kUnwritable},
	Invocation{"SampleToFullDisk", {"--sample"}, "", Output::kFull, 2, "", kUnwritable},
	Invocation{"HelpToFullDisk", {"--help"}, "", Output::kFull, 2, "", kUnwritable},
	Invocation{"AnswersToClosedPipe", {kRequests}, "", Output::kClosedPipe, 2, "", kUnwritable},
	Invocation{"SampleToClosedPipe", {"--sample"}, "", Output::kClosedPipe, 2, "", kUnwritable},
	Invocation{"DescribeToClosedPipe", {"--describe"}, "", Output::kClosedPipe, 2, "", kUnwritable}),
	[](const ::testing::TestParamInfo<Invocation>& info) { return std::string(info.param.name); });

// What a script writer looks up: each object type with its collections by the names paths use,
// its properties with code, value type and access, and the enumerators by name.
TEST(Describe, ListsWhatAScriptUsesByObjectType)
{
	// --describe runs on the built-in sample with standard output to a file.
	const Outcome outcome = RunParvohost({"--describe"});
	EXPECT_EQ(outcome.status, 0);
	EXPECT_EQ(outcome.err, "");
	// Each fragment only has to appear somewhere, and the order between fragments is not checked.
	// Leading newlines tie a heading to the line before it.
	for (const char* line : {"Implementations registered by plug-in 0x118000:\n",
			"\ndocument\n  texts                        collection of text (the host's)\n",
			"  copyfitStyles                collection of copyfit style\n",
			"  copyfitPreferences           'pqvp'  object      read-only\n",
			"\ncopyfit style\n  name                         'pnam'  string      read-write\n",
			"  cwsi                         'cwsi'  real        write-only\n",
			"  paragraphRules               collection of paragraph rule\n",
			"\nparagraph rule (a kind of copyfit rule)\n  adjustments                  'tral'  list        read-write\n",
			"  ruleDataItems                collection of rule data item\n",
			"  characterCopyfit             'qvCh'  list        read-write\n",
			"  adjustment kind: spaceBefore spaceAfter leading fontSize tracking wordSpacing letterSpacing glyphScaling\n"})
		EXPECT_NE(outcome.out.find(line), std::string::npos) << line;
	// The fragment list above already requires one occurrence. A second search starting just past
	// that occurrence must then find nothing.
	const size_t first = outcome.out.find("characterCopyfit");
	EXPECT_EQ(outcome.out.find("characterCopyfit", first + 1), std::string::npos)
		<< "a property that two providers serve in different versions is listed once";
}

// Lists nested far deeper than the readers allow: refused with the line or the JSON path, in
// time, with the stack intact.
TEST(HostileInput, DeeplyNestedRequestValueIsRefusedWithItsLine)
{
	// That is 7000 opening brackets, far past the 32-list limit named in the expected message.
	const std::string deep = std::string(7000, '[') + std::string(7000, ']');
	const Outcome outcome = RunParvohost({}, "count document.copyfitStyles\nset document.copyfitStyles[1].name " + deep + "\n");
	EXPECT_EQ(outcome.out, "count document.copyfitStyles -> 0: 3\n");
	EXPECT_EQ(outcome.err, "line 2: a value nests deeper than 32 lists\n");
	// A refused request line ends with status 1, unlike the status 2 used for option and workspace
	// problems.
	EXPECT_EQ(outcome.status, 1);
}

// RuleItems wraps JSON members into a workspace with one style holding one paragraph rule. That is
// why error paths begin "styles[0].rules[0].items".
std::string RuleItems(const std::string& items)
{
	return R"({"styles": [{"name": "Body", "rules": [{"kind": "paragraph", "items": {)" + items + "}}]}]}";
}

// The library's own tree builder looks each key up among those before it: 100,000 items took
// minutes. Read in time proportional to the file, they take a second or two, also in the
// sanitizer build; the bound leaves room for a slow machine.
TEST(HostileInput, AnObjectOfManyKeysIsReadInTime)
{
	// The keys run "item0": 0 through "item99999": 99999. All of them are distinct, so the
	// duplicate-key check does not stop the read.
	std::string items = "\"item0\": 0";
	for (int i = 1; i < 100000; ++i)
		items += ", \"item" + std::to_string(i) + "\": " + std::to_string(i);
	// The timer covers the whole run, including process start and writing the workspace file.
	const auto start = std::chrono::steady_clock::now();
	const Outcome outcome = RunParvohost({"--workspace", TempFile("workspace.json", RuleItems(items))},
		"count document.copyfitStyles[0].paragraphRules[0].ruleDataItems\n");
	EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 30.0);
	// A count of 100000 shows that every key became a rule data item.
	EXPECT_EQ(outcome.out, "count document.copyfitStyles[0].paragraphRules[0].ruleDataItems -> 0: 100000\n");
	EXPECT_EQ(outcome.status, 0);
}

// message is the text after the prefix; the test below adds both the prefix and the trailing
// newline.
struct BadWorkspace {
	const char* name;
	std::string json;
	std::string message;  // after "parvohost: workspace: "
};

void PrintTo(const BadWorkspace& workspace, std::ostream* out)
{
	*out << workspace.name;
}

class BadWorkspaces : public ::testing::TestWithParam<BadWorkspace> {};

TEST_P(BadWorkspaces, AreRefusedWithThePlaceInTheFile)
{
	const BadWorkspace& workspace = GetParam();
	// A request is given so that a workspace that loaded would produce an answer. Empty output
	// then shows that loading stopped first.
	const Outcome outcome = RunParvohost({"--workspace", TempFile("workspace.json", workspace.json)},
		"count document.copyfitStyles\n");
	EXPECT_EQ(outcome.err, "parvohost: workspace: " + workspace.message + "\n");
	EXPECT_EQ(outcome.out, "");
	EXPECT_EQ(outcome.status, 2);
}

const std::string kInt32Range = "an integer from -2147483648 to 2147483647 expected";
const std::string kInt16Range = "an integer from -32768 to 32767 expected";

// 4294967296 (2^32) fits in 64 bits and is still refused as an int32. 18446744073709551616 (2^64)
// fits in no 64-bit integer. 32768 is one past the int16 maximum. With one text, the only valid
// index is 0. NewlineInKey expects the newline shown as \n, so a key cannot begin a line of its
// own on standard error. DeepItem's path carries 32 [0] steps before the refusal.
INSTANTIATE_TEST_SUITE_P(Program, BadWorkspaces, ::testing::Values(
	BadWorkspace{"LargestUnsigned", RuleItems(R"("line_count": 18446744073709551615)"),
		"styles[0].rules[0].items.line_count: " + kInt32Range},
	BadWorkspace{"TwoToThe63", RuleItems(R"("line_count": 9223372036854775808)"),
		"styles[0].rules[0].items.line_count: " + kInt32Range},
	BadWorkspace{"TwoToThe32", RuleItems(R"("line_count": 4294967296)"),
		"styles[0].rules[0].items.line_count: " + kInt32Range},
	BadWorkspace{"TwoToThe64", RuleItems(R"("weights": [1, 18446744073709551616])"),
		"styles[0].rules[0].items.weights[1]: the integer 18446744073709551616 is beyond 64 bits (a real takes a fraction or an exponent)"},
	BadWorkspace{"KeyTwice", R"({"styles": [{"name": "A", "name": "B"}]})", "styles[0]: the key \"name\" is written twice"},
	BadWorkspace{"ItemTwice", RuleItems(R"("mode": 1, "passes": 2, "mode": 3)"),
		"styles[0].rules[0].items: the key \"mode\" is written twice"},
	BadWorkspace{"Int16Item", RuleItems(R"("passes": {"int16": 18446744073709551615})"),
		"styles[0].rules[0].items.passes.int16: " + kInt16Range},
	BadWorkspace{"AttributeKey", R"({"texts": [{"characterCopyfit": [[18446744073709551615, 1]]}]})",
		"texts[0].characterCopyfit[0]: " + kInt32Range},
	BadWorkspace{"Flag", R"({"preferences": {"flags": [32768, 0, 0, 0, 0, 0, 0, 0, 0, 0]}})",
		"preferences.flags[0]: " + kInt16Range},
	BadWorkspace{"LastValue", R"({"preferences": {"lastValue": 18446744073709551615}})",
		"preferences.lastValue: " + kInt32Range},
	BadWorkspace{"TextIndex", R"({"texts": [{}], "styles": [{"rules": [{"kind": "frame", "objects": [18446744073709551615]}]}]})",
		"styles[0].rules[0].objects[0]: an integer from 0 to 0 expected"},
	BadWorkspace{"NoTexts", R"({"styles": [{"rules": [{"kind": "frame", "objects": [0]}]}]})",
		"styles[0].rules[0].objects[0]: a text by its index expected, and texts lists none"},
	BadWorkspace{"TooLargeForAReal", "{\"styles\": [{\"attributes\": {\"fs\": [1, 1e400, 1]}}]}",
		"line 1, column 43: not JSON: number overflow parsing '1e400'"},
	BadWorkspace{"Empty", "", "line 1, column 1: not JSON: syntax error while parsing value - unexpected end of input; "
		"expected '[', '{', or a literal"},
	BadWorkspace{"NotJSON", "{\"styles\": [\n  {\"name\": Body}]}",
		"line 2, column 12: not JSON: syntax error while parsing value - invalid literal; last read: '\"name\": B'"},
	BadWorkspace{"NulInName", R"({"styles": [{"name": "A\u0000B"}]})", "styles[0].name: a string cannot hold \\u0000"},
	BadWorkspace{"NulInItemText", RuleItems(R"("mode": "A\u0000B")"),
		"styles[0].rules[0].items.mode: a string cannot hold \\u0000"},
	BadWorkspace{"NulInItemName", RuleItems(R"("A\u0000B": 1)"), "styles[0].rules[0].items: a name cannot hold \\u0000"},
	BadWorkspace{"NewlineInKey", R"({"swatches": [], "texts\nforged": []})", "the description: unknown key \"texts\\nforged\""},
	BadWorkspace{"DeepItem", RuleItems("\"deep\": " + std::string(5000, '[') + std::string(5000, ']')),
		"styles[0].rules[0].items.deep[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]"
		"[0][0][0][0]: a value nests deeper than 32 lists"}),
	[](const ::testing::TestParamInfo<BadWorkspace>& info) { return std::string(info.param.name); });

}  // namespace

#endif  // PARVO_SOURCE_DIR
