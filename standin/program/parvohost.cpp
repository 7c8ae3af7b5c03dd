// parvohost: the host stand-in as a program. It brings the host up as a script run finds it (the
// companion installed, the module loaded and registered, its resource definitions read), builds
// a workspace (the built-in sample or one described in a file) and runs scripting requests on it,
// one a line, printing one answer a line. It can also show what the plug-in registered and
// declared.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "ErrorStringService.h"
#include "HostClasses.h"
#include "HostSession.h"
#include "ParvoID.h"
#include "RequestRunner.h"
#include "Requests.h"
#include "ValueText.h"
#include "ScriptingModel.h"
#include "Workspace.h"
#include "host/Session.h"
#include "host/Testing.h"

namespace {

using program::TypeName;

const char* AccessName(host::Access access)
{
	switch (access) {
	case host::kAccessReadOnly: return "read-only";
	case host::kAccessWriteOnly: return "write-only";
	default: return "read-write";
	}
}

std::string PropertyName(ScriptID id)
{
	const host::PropertyInfo* info = host::ScriptingModel::Get().FindProperty(id);
	return (info ? info->name + " " : std::string()) + host::ScriptIDText(id);
}

void Describe(const host::HostSession& session)
{
	std::printf("Implementations registered by plug-in 0x%X:\n", host::kParvoPluginIDAsGiven);
	for (const host::ImplementationRecord& record : host::Session::Get().GetRegistrations()) {
		if (record.plugin == host::kParvoPluginIDAsGiven)
			std::printf("  0x%X (%zu bytes)\n", record.id, record.size());
	}
	if (!session.GetProviderProblems().empty())
		std::printf("Not available: %s\n", session.GetProviderProblems().c_str());

	const host::ScriptingModel& model = host::ScriptingModel::Get();
	std::printf("Scripting elements served:\n");
	for (const host::ScriptingModel::ProviderEntry& entry : model.GetProviderEntries()) {
		using Kind = host::ScriptingModel::ProviderEntry::Kind;
		if (entry.kind == Kind::kObject)
			continue;
		std::printf("  [boss 0x%X, versions %d..%s] ", entry.providerBoss, entry.from,
			entry.to == 0x7FFFFFFF ? "" : std::to_string(entry.to).c_str());
		if (entry.kind == Kind::kCollection)
			std::printf("%s: collection of %s\n", TypeName(entry.type).c_str(), TypeName(entry.other).c_str());
		else
			std::printf("%s: %s, %s\n", TypeName(entry.type).c_str(), PropertyName(entry.other).c_str(), AccessName(entry.access));
	}
}

constexpr char kUsage[] =
	"usage: parvohost [--workspace FILE] [REQUESTS]   runs the requests of the file REQUESTS (or of\n"
	"                                                 standard input, or -) on the built-in sample\n"
	"                                                 workspace, or on the one that FILE describes\n"
	"       parvohost --sample                        prints the built-in sample workspace\n"
	"       parvohost --describe                      shows what the plug-in registered and declared\n";

bool ReadFile(const std::string& path, std::string& text)
{
	std::ifstream file(path, std::ios::binary);
	std::ostringstream contents;
	contents << file.rdbuf();
	text = contents.str();
	return file.good() || file.eof();
}

// Runs every request of in; answers whether every line parsed. A line that does not parse is
// reported on standard error with its number, and the lines after it still run.
bool RunRequests(std::istream& in, const program::Workspace& workspace)
{
	// The texts of the plug-in's own error codes come from its error-string service.
	InterfacePtr<IErrorStringService> errorStrings(static_cast<IErrorStringService*>(
		host::Session::Get().CreateBoss(kParvoErrorStringServiceBoss, IID_IERRORSTRINGSERVICE)));
	program::RequestRunner runner(host::HostSession::Current(), workspace, errorStrings.get());
	bool allParsed = true;
	std::string line;
	for (int number = 1; std::getline(in, line); ++number) {
		program::Request request;
		std::string error;
		const program::ParseResult result = program::ParseRequestLine(line, request, error);
		if (result == program::ParseResult::kMalformed) {
			allParsed = false;
			std::fflush(stdout);
			std::fprintf(stderr, "line %d: %s\n", number, error.c_str());
			std::fflush(stderr);
		} else if (result == program::ParseResult::kRequest) {
			std::printf("%s\n", runner.Run(request).c_str());
			// The host program reads no call log; it would only grow.
			host::calllog::Clear();
		}
	}
	return allParsed;
}

int Run(const std::string& workspaceFile, const std::string& requestFile)
{
	std::string description = program::SampleWorkspaceJson();
	if (!workspaceFile.empty() && !ReadFile(workspaceFile, description)) {
		std::fprintf(stderr, "parvohost: cannot read %s\n", workspaceFile.c_str());
		return 2;
	}
	std::ifstream requests;
	if (requestFile != "-") {
		requests.open(requestFile);
		if (!requests) {
			std::fprintf(stderr, "parvohost: cannot read %s\n", requestFile.c_str());
			return 2;
		}
	}
	host::HostSession::Start();
	const program::Workspace workspace = program::BuildWorkspace(description);
	return RunRequests(requestFile != "-" ? requests : std::cin, workspace) ? 0 : 1;
}

}  // namespace

// Exit status: 0 when every request line parsed (whatever the requests answered), 1 when one did
// not, 2 when the program could not run.
int main(int argc, char** argv)
{
	std::string workspaceFile;
	std::string requestFile = "-";
	bool describe = false;
	bool sample = false;
	bool usageError = false;
	for (int i = 1; i < argc; ++i) {
		const std::string argument = argv[i];
		if (argument == "--describe")
			describe = true;
		else if (argument == "--sample")
			sample = true;
		else if (argument == "--workspace" && i + 1 < argc)
			workspaceFile = argv[++i];
		else if (argument.rfind("--", 0) != 0 && requestFile == "-")
			requestFile = argument;
		else
			usageError = true;
	}
	if (usageError || ((describe || sample) && argc > 2)) {
		std::fputs(kUsage, stderr);
		return 2;
	}
	if (sample) {
		std::fputs(program::SampleWorkspaceJson(), stdout);
		return 0;
	}
	try {
		if (describe) {
			Describe(host::HostSession::Start());
			return 0;
		}
		return Run(workspaceFile, requestFile);
	} catch (const std::exception& failure) {
		std::fprintf(stderr, "parvohost: %s\n", failure.what());
		return 2;
	}
}
