// The sweep's judgement of one faulted run against the unfaulted run of the same request.
#pragma once

#include <string>

#include "Requests.h"
#include "SweepRun.h"

namespace sweep {

struct Verdict {
	enum class Kind { kSound, kAllowed, kViolation };
	Kind kind = Kind::kSound;
	std::string text;  // the rule that allowed a difference, or what was violated
};

// Sound: every reference given back, no free refused by host memory, the fault met (the run reached
// its point more times than the hits it let pass), the state unchanged when the request failed or
// threw, and a success that answered and wrote what the unfaulted run did (or differs only as a rule
// of Contracts.h allows). The blocks and memory a run lost are judged by the sweep (Children.h).
Verdict Judge(const program::Request& request, const Fault& fault, const RunRecord& baseline, const RunRecord& run);

// The faults of the unfaulted run itself: it must balance too, and leave everything as it was when
// it fails.
std::string CheckUnfaulted(const RunRecord& run);

// A verdict as bytes for the sweep's processes to pass, and back.
std::string Encode(const Verdict& verdict);
Verdict Decode(const std::string& bytes);

}  // namespace sweep
