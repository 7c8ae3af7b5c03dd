// Judging a faulted run (Verdict.h).
#include "Verdict.h"

#include <sstream>

#include "Contracts.h"

namespace sweep {

namespace {

// The first line in which two snapshots differ, both ways round.
std::string FirstDifference(const std::string& expected, const std::string& actual)
{
	// Both snapshots are read a line at a time in step, and the first pair that differs is quoted.
	// For example, "a\nb" against "a\nc" gives "'b' became 'c'". When one snapshot runs out first,
	// its side shows as '', so "a" against "a\nb" gives "'' became 'b'".
	std::istringstream a(expected);
	std::istringstream b(actual);
	std::string lineA;
	std::string lineB;
	while (true) {
		const bool moreA = static_cast<bool>(std::getline(a, lineA));
		const bool moreB = static_cast<bool>(std::getline(b, lineB));
		if (!moreA && !moreB)
			return "identities";
		if (!moreA || !moreB || lineA != lineB)
			return "'" + (moreA ? lineA : "") + "' became '" + (moreB ? lineB : "") + "'";
	}
}

// References are checked before refused frees, and only the first that fails is told. The empty
// string means both hold, and callers test for it with empty().
std::string Balance(const RunRecord& run)
{
	if (!run.referencesBalanced)
		return "references unbalanced: " + run.referenceReport;
	if (run.refusedFrees != 0)
		return "host memory refused " + std::to_string(run.refusedFrees) + " frees (the blocks are named above)";
	return std::string();
}

// A case that never met its fault proves nothing of it: the run took another way than the
// unfaulted one, or the point is asked no more.
std::string NeverFired(const Fault& fault, const RunRecord& run)
{
	// A point missing from the run's hits counts as reached zero times.
	const auto found = run.hits.find(fault.point);
	const int hits = found == run.hits.end() ? 0 : found->second;
	// The fault waits for hit skip + 1, so it fired only when the point was reached more than skip
	// times. With skip 2, two hits give "waited for hit 3", and three hits pass.
	if (hits > fault.skip)
		return std::string();
	return "the fault never fired: the run reached " + fault.point + " " + std::to_string(hits) +
		(hits == 1 ? " time" : " times") + ", the fault waited for hit " + std::to_string(fault.skip + 1);
}

// A request that failed or threw, faulted or not, must leave everything as it found it.
std::string ChangedByFailure(const RunRecord& run)
{
	// A success passes here, and so does a failure whose whole snapshot is equal. Only the values
	// are quoted in the message.
	if (run.succeeded || run.after == run.before)
		return std::string();
	return "failed (" + run.line + ") but changed " + FirstDifference(run.before.values, run.after.values);
}

}  // namespace

std::string CheckUnfaulted(const RunRecord& run)
{
	// A throw is reported before balance and before any change, because an unfaulted run has no
	// fault to excuse it.
	if (run.threw)
		return "threw without a fault: " + run.line;
	const std::string unbalanced = Balance(run);
	if (!unbalanced.empty())
		return unbalanced;
	return ChangedByFailure(run);
}

Verdict Judge(const program::Request& request, const Fault& fault, const RunRecord& baseline, const RunRecord& run)
{
	// The checks run in a fixed order, and the first that fails is the verdict: balance, the fault
	// firing, change by a failure, agreement with the baseline, an allowed difference, then the
	// answer line, then the values written.
	const std::string unbalanced = Balance(run);
	if (!unbalanced.empty())
		return {Verdict::Kind::kViolation, unbalanced};
	const std::string unfired = NeverFired(fault, run);
	if (!unfired.empty())
		return {Verdict::Kind::kViolation, unfired};
	// A failed run that left its state as it found it is sound, whatever line it answered.
	if (!run.succeeded) {
		const std::string changed = ChangedByFailure(run);
		if (!changed.empty())
			return {Verdict::Kind::kViolation, changed};
		return {};
	}
	if (run.line == baseline.line && run.after.values == baseline.after.values)
		return {};
	// AllowedDifference is asked only when the faulted run changed nothing. A null result falls
	// through to the violations below.
	if (run.after == run.before) {
		if (const char* rule = AllowedDifference(request, fault, baseline.line, run.line))
			return {Verdict::Kind::kAllowed, rule};
	}
	if (run.line != baseline.line)
		return {Verdict::Kind::kViolation, "succeeded as '" + run.line + "' where the unfaulted run answered '" +
			baseline.line + "'"};
	return {Verdict::Kind::kViolation, "succeeded, but " + FirstDifference(baseline.after.values, run.after.values) +
		" against the unfaulted run"};
}

std::string Encode(const Verdict& verdict)
{
	// The kind's number goes first as one decimal digit, since the three kinds are 0 to 2. For
	// example, kViolation with text "x" becomes "2x".
	return std::to_string(static_cast<int>(verdict.kind)) + verdict.text;
}

Verdict Decode(const std::string& bytes)
{
	// No bytes, as from a child that wrote nothing, are taken as a violation rather than as a
	// sound verdict.
	if (bytes.empty())
		return {Verdict::Kind::kViolation, "no verdict"};
	return {static_cast<Verdict::Kind>(bytes[0] - '0'), bytes.substr(1)};
}

}  // namespace sweep
