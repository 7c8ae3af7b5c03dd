// Running a file of request lines as parvohost does: each request's answer on a line of its own
// on standard output, each line that does not parse on standard error with its number.
#pragma once

#include <istream>

#include "HostSession.h"
#include "Workspace.h"

namespace program {

enum class RunResult {
	kAllParsed,      // every line parsed, whatever the requests answered
	kSomeMalformed,  // a line did not parse; the lines after it still ran
	kUnreadable,     // the requests could not be read to their end
	kUnwritable,     // standard output took no more answers; the run stopped there
};

RunResult RunRequestLines(std::istream& in, host::HostSession& session, const Workspace& workspace);

}  // namespace program
