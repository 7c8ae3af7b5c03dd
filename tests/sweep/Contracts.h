// The rules the sweep judges by, each kept in one place: which kinds of fault a point can show
// (a fault outside a point's contract is not swept), and which answers a request may give under a
// fault, differing from its unfaulted answer, because the companion or the host gave no more.
#pragma once

#include <string>
#include <vector>

#include "Requests.h"
#include "SweepRun.h"

namespace sweep {

// The kinds swept at point.
std::vector<host::faults::Kind> KindsAt(const std::string& point);

// The rule under which request may answer line, where its unfaulted run answered baseline, when
// fault made the companion or the host give no more; nil when none allows it.
const char* AllowedDifference(const program::Request& request, const Fault& fault, const std::string& baseline,
	const std::string& line);

}  // namespace sweep
