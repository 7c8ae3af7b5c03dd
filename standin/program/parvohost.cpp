// parvohost: the host stand-in as a program. It brings the host up as a script run finds it (the
// companion installed, the module loaded and registered, its resource definitions read), builds
// a workspace (the built-in sample or one described in a file) and runs scripting requests on it,
// one a line, printing one answer a line. It can also show what the plug-in registered and
// declared. Its request lines and workspace files are described in parvohost.md.
//
// Exit status: 0 when every request line parsed (whatever the requests answered), 1 when one did
// not, 2 when the program could not do its job (a wrong argument, a file it cannot read, a wrong
// workspace, a host that does not start, an output it cannot write).
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Describe.h"
#include "HostSession.h"
#include "RequestFile.h"
#include "ValueText.h"
#include "Workspace.h"

namespace {

constexpr char kUsage[] =
	"usage: parvohost [--workspace FILE] [REQUESTS]   runs the requests of the file REQUESTS (or of\n"
	"                                                 standard input, or -) on the built-in sample\n"
	"                                                 workspace, or on the one that FILE describes\n"
	"       parvohost --sample                        prints the built-in sample workspace\n"
	"       parvohost --describe                      shows what the plug-in registered and declared\n"
	"       parvohost --help                          shows this\n"
	"exit status: 0 every request line parsed, 1 a line did not parse, 2 the program could not run\n";

// What went wrong, said on standard error; the status that says the program could not run.
int CannotRun(const std::string& problem)
{
	std::fflush(stdout);
	std::fprintf(stderr, "parvohost: %s\n", program::Printable(problem).c_str());
	return 2;
}

int UsageError(const std::string& problem)
{
	CannotRun(problem);
	std::fputs(kUsage, stderr);
	return 2;
}

// The status to end with once everything is written: an answer that did not reach standard
// output (a full disk, a closed pipe) makes a run that could not do its job.
int Finish(int status)
{
	if (std::fflush(stdout) == 0 && !std::ferror(stdout))
		return status;
	const int error = errno;
	return CannotRun(std::string("cannot write to standard output") + (error != 0 ? ": " + std::string(std::strerror(error)) : ""));
}

// Opens path for reading; false with the reason when it cannot be read (a directory opens, but
// gives nothing).
bool OpenForReading(const std::string& path, std::ifstream& file, std::string& reason)
{
	std::error_code error;
	if (std::filesystem::is_directory(path, error)) {
		reason = "cannot read " + path + ": it is a directory";
		return false;
	}
	file.open(path, std::ios::binary);
	if (!file) {
		reason = "cannot read " + path + (errno != 0 ? ": " + std::string(std::strerror(errno)) : "");
		return false;
	}
	return true;
}

int Run(const std::string& workspaceFile, const std::string& requestFile)
{
	std::string reason;
	std::string description = program::SampleWorkspaceJson();
	if (!workspaceFile.empty()) {
		std::ifstream file;
		if (!OpenForReading(workspaceFile, file, reason))
			return CannotRun(reason);
		std::ostringstream contents;
		contents << file.rdbuf();
		if (file.bad())
			return CannotRun("cannot read " + workspaceFile);
		description = contents.str();
	}
	std::ifstream requests;
	if (requestFile != "-" && !OpenForReading(requestFile, requests, reason))
		return CannotRun(reason);

	host::HostSession& session = host::HostSession::Start();
	const program::Workspace workspace = program::BuildWorkspace(description);
	program::RunResult result = program::RunRequestLines(requestFile != "-" ? requests : std::cin, session, workspace);
	// Standard input is read through the C library, which keeps a failed read (a directory, a
	// closed descriptor) to itself: std::cin only sees the input end.
	if (requestFile == "-" && std::ferror(stdin))
		result = program::RunResult::kUnreadable;
	switch (result) {
	case program::RunResult::kAllParsed: return Finish(0);
	case program::RunResult::kSomeMalformed: return Finish(1);
	case program::RunResult::kUnreadable: return CannotRun("cannot read " + (requestFile != "-" ? requestFile : "standard input"));
	case program::RunResult::kUnwritable: break;
	}
	return Finish(2);
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef SIGPIPE
	// A reader that goes away is a write that fails and is reported, not a silent end.
	std::signal(SIGPIPE, SIG_IGN);
#endif
	// An empty argument names no file (an unset variable, most likely): it is refused, not taken
	// for standard input or the sample.
	std::string workspaceFile;
	std::string requestFile;
	bool hasWorkspace = false;
	bool hasRequests = false;
	bool describe = false;
	bool sample = false;
	for (int i = 1; i < argc; ++i) {
		const std::string argument = argv[i];
		if (argument == "--help" || argument == "-h") {
			std::fputs(kUsage, stdout);
			return Finish(0);
		}
		if (argument == "--describe") {
			describe = true;
		} else if (argument == "--sample") {
			sample = true;
		} else if (argument == "--workspace") {
			if (i + 1 == argc || argv[i + 1][0] == '\0')
				return UsageError("--workspace takes a file");
			if (hasWorkspace)
				return UsageError("one workspace file only, not also " + std::string(argv[i + 1]));
			hasWorkspace = true;
			workspaceFile = argv[++i];
		} else if (argument.size() > 1 && argument[0] == '-') {
			return UsageError("unknown option " + argument);
		} else if (hasRequests) {
			return UsageError("one request file only, not also " + argument);
		} else if (argument.empty()) {
			return UsageError("an empty argument names no request file");
		} else {
			hasRequests = true;
			requestFile = argument;
		}
	}
	if ((describe || sample) && argc > 2)
		return UsageError(std::string(describe ? "--describe" : "--sample") + " takes nothing else");
	if (sample) {
		std::fputs(program::SampleWorkspaceJson(), stdout);
		return Finish(0);
	}
	try {
		if (describe) {
			program::Describe(host::HostSession::Start(), stdout);
			return Finish(0);
		}
		return Run(workspaceFile, requestFile.empty() ? "-" : requestFile);
	} catch (const std::exception& failure) {
		return CannotRun(failure.what());
	}
}
