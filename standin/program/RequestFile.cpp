// Running parvohost's request lines one by one.
#include "RequestFile.h"

#include <cstdio>
#include <string>

#include "RequestRunner.h"
#include "Requests.h"
#include "ValueText.h"
#include "host/Testing.h"

namespace program {

RunResult RunRequestLines(std::istream& in, host::HostSession& session, const Workspace& workspace)
{
	// An editor may start a UTF-8 file with a byte-order mark; it is no part of the first line.
	static const std::string kByteOrderMark = "\xEF\xBB\xBF";
	const InterfacePtr<IErrorStringService> errorStrings = session.QueryErrorStringService();
	RequestRunner runner(session, workspace, errorStrings.get());
	bool allParsed = true;
	std::string line;
	for (int number = 1; std::getline(in, line); ++number) {
		if (number == 1 && line.rfind(kByteOrderMark, 0) == 0)
			line.erase(0, kByteOrderMark.size());
		Request request;
		std::string error;
		const ParseResult result = ParseRequestLine(line, request, error);
		if (result == ParseResult::kMalformed) {
			allParsed = false;
			std::fflush(stdout);
			std::fprintf(stderr, "line %d: %s\n", number, Printable(error).c_str());
			std::fflush(stderr);
		} else if (result == ParseResult::kRequest) {
			std::printf("%s\n", runner.Run(request).c_str());
			// The host program reads no call log; it would only grow.
			host::calllog::Clear();
		}
		if (std::ferror(stdout))
			return RunResult::kUnwritable;
	}
	if (in.bad())
		return RunResult::kUnreadable;
	return allParsed ? RunResult::kAllParsed : RunResult::kSomeMalformed;
}

}  // namespace program
