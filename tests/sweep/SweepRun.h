// One request run as parvohost runs it, on the workspace as the sweep's process holds it, with one
// fault armed or none: what it answered, whether an exception left it, the state before and after,
// the reference audit, the frees host memory refused, and the fault points it reached. The blocks
// it left and the memory it lost are counted by its process, after the host's next start
// (Children.h).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "RequestRunner.h"
#include "Requests.h"
#include "Snapshot.h"
#include "Workspace.h"
#include "host/Testing.h"

namespace sweep {

struct Fault {
	std::string point;
	host::faults::Kind kind;
	int skip;   // hits that pass first
	int times;  // hits that fail then; -1: every later hit
};

std::string Describe(const Fault& fault);

// The answer part of parvohost's line for request ("0: 3" of "count ... -> 0: 3").
std::string AnswerOf(const std::string& line, const program::Request& request);

struct RunRecord {
	std::string line;        // parvohost's answer line, or what left the request
	bool threw = false;
	bool succeeded = false;  // answered 0
	Snapshot before;
	Snapshot after;
	bool referencesBalanced = true;
	std::string referenceReport;
	long long refusedFrees = 0;  // frees that host memory refused: of a block it never gave, or twice
	std::map<std::string, int> hits;
};

// Replays settings (version, language, ...), then runs request with fault armed (nil: none).
RunRecord RunRequest(program::RequestRunner& runner, const std::vector<program::Request>& settings,
	const program::Request& request, const Fault* fault, const program::Workspace& workspace);

// A record as bytes for the sweep's processes to pass, and back.
std::string Serialize(const RunRecord& record);
RunRecord Deserialize(const std::string& bytes);

}  // namespace sweep
