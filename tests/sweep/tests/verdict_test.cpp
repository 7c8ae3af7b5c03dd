// The judgement of a faulted run: a case whose fault never fired proves nothing and says so.
#include <gtest/gtest.h>

#include "Verdict.h"

namespace sweep {
namespace {

TEST(VerdictTest, AFaultThatNeverFiredIsAViolation)
{
	program::Request request;
	request.text = "get document.copyfitStyles[0].name";
	RunRecord baseline;
	baseline.line = request.text + " -> 0: \"[Default]\"";
	baseline.succeeded = true;
	const std::string point = "QueryInterface/0x000BA401";
	struct Row {
		int skip;
		int times;
		int hits;  // at the point, in the faulted run
		bool fired;
	} rows[] = {
		{0, 1, 0, false},
		{0, -1, 0, false},
		{2, 1, 2, false},
		{2, 1, 3, true},
		{0, -1, 1, true},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE("armed for hit " + std::to_string(row.skip + 1) + ", reached " + std::to_string(row.hits) + " times");
		RunRecord run = baseline;
		if (row.hits > 0)
			run.hits[point] = row.hits;
		run.hits["QueryUtils/0x000BA401"] = 5;  // another point's hits count for nothing
		const Verdict verdict = Judge(request, {point, host::faults::Kind::kNull, row.skip, row.times}, baseline, run);
		if (row.fired) {
			EXPECT_EQ(verdict.kind, Verdict::Kind::kSound) << verdict.text;
			continue;
		}
		EXPECT_EQ(verdict.kind, Verdict::Kind::kViolation);
		EXPECT_EQ(verdict.text, "the fault never fired: the run reached " + point + " " + std::to_string(row.hits) +
				(row.hits == 1 ? " time" : " times") + ", the fault waited for hit " + std::to_string(row.skip + 1));
	}
}

}  // namespace
}  // namespace sweep
