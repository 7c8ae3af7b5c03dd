// Running one request under a fault (SweepRun.h).
#include "SweepRun.h"

#include <algorithm>
#include <exception>
#include <new>
#include <sstream>

#include "HostException.h"
#include "HostObjects.h"

namespace sweep {

namespace {

const char* KindName(host::faults::Kind kind)
{
	switch (kind) {
	case host::faults::Kind::kNull: return "null";
	case host::faults::Kind::kError: return "error";
	case host::faults::Kind::kThrowBadAlloc: return "bad_alloc";
	case host::faults::Kind::kThrowHostException: return "host exception";
	}
	// Reached only for a value outside the four named kinds.
	return "?";
}

// The code an armed error answers and a host exception carries: none the product makes itself.
constexpr ErrorCode kSweepCode = 0x5EE9;

bool AnsweredSuccess(const std::string& answer)
{
	// "0" or "0: 3" counts as success; an empty answer, which is what a line without an arrow
	// gives, does not.
	return answer == "0" || answer.rfind("0: ", 0) == 0;
}

void PutField(std::ostringstream& out, const std::string& field)
{
	// Each field is prefixed with its length, so "ab\nc" is written as "4\nab\nc"; newlines inside
	// a field cannot break the parse.
	out << field.size() << '\n' << field;
}

std::string TakeField(std::istringstream& in)
{
	size_t size = 0;
	in >> size;
	// Skips the newline that follows the count.
	in.get();
	std::string field(size, '\0');
	in.read(&field[0], static_cast<std::streamsize>(size));
	return field;
}

}  // namespace

std::string AnswerOf(const std::string& line, const program::Request& request)
{
	// The line repeats the request as written (made printable, which only lengthens it).
	const size_t arrow = line.find(" -> ", std::min(line.size(), request.text.size()));
	return arrow == std::string::npos ? std::string() : line.substr(arrow + 4);
}

std::string Describe(const Fault& fault)
{
	std::string text = fault.point + " " + KindName(fault.kind);
	// skip counts the hits that pass, so the first failing hit is skip+1: skip 2 with times -1
	// reads "from hit 3 on".
	if (fault.times < 0)
		return text + (fault.skip == 0 ? " at every hit" : " from hit " + std::to_string(fault.skip + 1) + " on");
	return text + " at hit " + std::to_string(fault.skip + 1);
}

RunRecord RunRequest(program::RequestRunner& runner, const std::vector<program::Request>& settings,
	const program::Request& request, const Fault* fault, const program::Workspace& workspace)
{
	// The settings are replayed before the snapshot and before anything is armed, so they never
	// meet the fault and their changes are already part of "before".
	for (const program::Request& setting : settings)
		runner.Run(setting);
	RunRecord record;
	record.before = TakeSnapshot(workspace);
	// Clears anything left armed by earlier code, so that only this fault is live.
	host::faults::Clear();
	if (fault != nullptr)
		host::faults::Arm(fault->point, {fault->kind, kSweepCode}, fault->skip, fault->times);
	const long long refusedBefore = host::HostMemoryViolations();
	const uint64_t textAttributes = host::TextAttributeMark();
	// The fault is the request's: the program's writing of the value it gave is left out of it.
	bool served = false;
	// Runs when the answer is served: it takes the hit counts and disarms, so writing the answer
	// goes unfaulted. served records that the counts were already taken here.
	runner.SetServedHook([&] {
		served = true;
		record.hits = host::faults::HitCounts();
		host::faults::Clear();
	});
	{
		const host::RefAudit audit;
		try {
			record.line = runner.Run(request);
			record.succeeded = AnsweredSuccess(AnswerOf(record.line, request));
		} catch (const HostException& exception) {
			record.threw = true;
			record.line = "host exception " + std::to_string(exception.GetErrorCode());
		} catch (const std::bad_alloc&) {
			record.threw = true;
			record.line = "bad_alloc";
		} catch (const std::exception& exception) {
			record.threw = true;
			record.line = std::string("exception: ") + exception.what();
		}
		// The hook captures record and served by reference, so it is removed before they go out of
		// scope.
		runner.SetServedHook(nullptr);
		if (!served)
			record.hits = host::faults::HitCounts();
		// Disarms again, so the after snapshot and the undo below run with no fault.
		host::faults::Clear();
		record.after = TakeSnapshot(workspace);
		// The attributes applied to texts are held by the texts; giving them back leaves only the
		// references that the request itself took.
		host::UndoTextAttributesSince(textAttributes);
		// Checked only after the texts' attributes have been given back, so only the references
		// the request itself took are counted.
		record.referencesBalanced = audit.Balanced();
		if (!record.referencesBalanced)
			record.referenceReport = audit.Report();
	}
	record.refusedFrees = host::HostMemoryViolations() - refusedBefore;
	return record;
}

std::string Serialize(const RunRecord& record)
{
	std::ostringstream out;
	PutField(out, record.line);
	// Bools are written as 0 or 1, and the hit count tells Deserialize how many point and count
	// pairs follow.
	out << record.threw << ' ' << record.succeeded << ' ' << record.referencesBalanced << ' '
		<< record.refusedFrees << ' ' << record.hits.size() << '\n';
	PutField(out, record.before.values);
	PutField(out, record.before.identities);
	PutField(out, record.after.values);
	PutField(out, record.after.identities);
	PutField(out, record.referenceReport);
	for (const auto& hit : record.hits) {
		PutField(out, hit.first);
		out << hit.second << '\n';
	}
	return out.str();
}

// Reads the fields in exactly the order Serialize wrote them; any change to one must be made to
// the other as well.
RunRecord Deserialize(const std::string& bytes)
{
	std::istringstream in(bytes);
	RunRecord record;
	record.line = TakeField(in);
	size_t hits = 0;
	in >> record.threw >> record.succeeded >> record.referencesBalanced >> record.refusedFrees >> hits;
	record.before.values = TakeField(in);
	record.before.identities = TakeField(in);
	record.after.values = TakeField(in);
	record.after.identities = TakeField(in);
	record.referenceReport = TakeField(in);
	for (size_t i = 0; i < hits; ++i) {
		const std::string point = TakeField(in);
		in >> record.hits[point];
	}
	return record;
}

}  // namespace sweep
