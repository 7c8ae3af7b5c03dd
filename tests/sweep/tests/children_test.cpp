// The sweep's processes under made-up jobs: each job's answer is given once, from the child that
// settles it, and whatever a child shows beyond its jobs (a death, memory lost together, a deadline
// passed) is reported, said plainly.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Children.h"
#include "Sanitizers.h"

namespace sweep {
namespace {

// Whether a job has run before in this process: the state that only a shared child holds.
bool gRanBefore = false;
// The pointer itself is volatile, so each store to it is kept and a block handed to it is really
// made.
void* volatile gSink = nullptr;

// Memory that nothing reaches once the job is over, outside host memory: the leak checker finds
// it, the count of host blocks does not.
[[gnu::noinline]] void LoseMemory()
{
	// Once the only pointer to the 64 bytes is overwritten, nothing reaches them.
	gSink = std::malloc(64);
	gSink = nullptr;
}

using MadeUp = std::string (*)();

std::string Answers() { gRanBefore = true; return "ok"; }
// This job aborts only in a process where some job already ran, and alone it answers "ok". The
// tests use this to tell a shared process's death from the job's own.
std::string DiesAfterAnother() { if (gRanBefore) std::abort(); gRanBefore = true; return "ok"; }
std::string DiesAlways() { std::abort(); }
// pause returns only after a caught signal, so this job is ended by the work time or the deadline,
// not by an answer.
std::string Hangs() { pause(); return "late"; }
// _exit ends the child before any answer is written, for status 0 here and status 3 below.
std::string ExitsWell() { _exit(0); }
std::string ExitsBadly() { _exit(3); }
std::string LosesMemory() { LoseMemory(); gRanBefore = true; return "ok"; }
std::string LosesAfterAnother() { if (gRanBefore) LoseMemory(); gRanBefore = true; return "ok"; }
// The test below expects this to raise the job's count of host blocks by exactly one.
std::string LeavesABlock() { gSink = new int[3]; gSink = nullptr; gRanBefore = true; return "ok"; }
// Writes to the child's answers, found by the name the sweep gives them, what no child writes.
std::string WritesGarbage()
{
	// Descriptors 3 to 1023 are scanned through their /proc links for the one whose target names
	// the answers. The bytes written to it are not a frame. A short write aborts instead.
	for (int fd = 3; fd < 1024; ++fd) {
		char link[64];
		char target[256];
		std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
		const ssize_t size = readlink(link, target, sizeof target - 1);
		if (size <= 0)
			continue;
		target[size] = '\0';
		if (std::strstr(target, "fault_sweep answers") != nullptr && write(fd, "garbage", 7) != 7)
			std::abort();
	}
	return "ok";
}
std::string OverrunsTheHeap()
{
	int* block = static_cast<int*>(std::calloc(1, sizeof(int)));
	// The index is volatile, so the read one int past the block is made at run time and a
	// sanitizer can see it.
	volatile size_t past = 1;
	volatile int read = block[past];
	std::free(block);
	return std::to_string(read);
}

struct Outcome {
	// Each job's blocks is the blocksLeft of its answer, and reports collects what the children
	// said beyond the jobs. finished is what RunAll returned, false when the deadline stopped it.
	std::vector<std::string> answers;  // each job's, in order: "ok", "died: how", "leaked: ok"
	std::vector<long long> blocks;
	std::vector<std::string> reports;
	bool finished = false;
	std::vector<std::string> notReached;
};

class ChildrenTest : public ::testing::Test {
protected:
	Outcome Run(const std::vector<MadeUp>& works, unsigned workSeconds = 60,
		std::chrono::seconds limit = std::chrono::seconds(120), Children::Rules rules = {})
	{
		Outcome outcome;
		// Each answer is filled in with "never answered" first, so a job left unanswered shows as
		// such and the assertion in done catches a second answer.
		outcome.answers.resize(works.size(), "never answered");
		outcome.blocks.resize(works.size());
		// One child at a time: the order in which children end, and so the reports, are the same
		// in every run.
		Children children(fHost, 1, Children::Clock::now() + limit,
			[&](const std::string& report) { outcome.reports.push_back(report); }, workSeconds);
		std::vector<Job> jobs;
		for (size_t i = 0; i < works.size(); ++i) {
			auto done = [&outcome, i](const WorkAnswer& answer) {
				ASSERT_EQ(outcome.answers[i], "never answered") << "job " << i + 1 << " answered twice";
				// A death reads "died: " plus its cause. A job that lost memory is prefixed
				// "leaked: ".
				outcome.answers[i] = !answer.answered ? "died: " + answer.text : (answer.leaked ? "leaked: " : "") + answer.text;
				outcome.blocks[i] = answer.blocksLeft;
			};
			jobs.push_back({"job " + std::to_string(i + 1), [work = works[i]](const Bench&) { return work(); }, done});
		}
		children.Add("made-up", std::move(jobs), rules);
		outcome.finished = children.RunAll();
		outcome.notReached = children.NotReached();
		return outcome;
	}

	FreshHost fHost;
};

using Strings = std::vector<std::string>;

TEST_F(ChildrenTest, ADeathIsTheJobsWhenItDiesAloneAndTheProcessesOtherwise)
{
	const std::string aborted = "killed by signal " + std::to_string(SIGABRT) + " (" + strsignal(SIGABRT) + ")";
	struct Row {
		const char* what;
		std::vector<MadeUp> works;
		Strings answers;
		Strings reports;
	} rows[] = {
		{"dies alone too", {Answers, DiesAlways, Answers}, {"ok", "died: " + aborted, "ok"}, {}},
		{"dies only after another job",
			{Answers, DiesAfterAnother, DiesAfterAnother, DiesAfterAnother},
			{"ok", "ok", "ok", "ok"},
			{"made-up | its 4 runs in one process | " + aborted + " in its run 2 (job 2), which alone ends well",
				"made-up | its runs 3 to 4 of 4 in one process | " + aborted + " in its run 4 (job 4), which alone ends well"}},
		{"dies whenever it shares a process",
			{Answers, DiesAfterAnother, DiesAfterAnother, DiesAfterAnother, DiesAfterAnother},
			{"ok", "ok", "ok", "ok", "never answered"},
			{"made-up | its 5 runs in one process | " + aborted + " in its run 2 (job 2), which alone ends well",
				"made-up | its runs 3 to 5 of 5 in one process | " + aborted +
					" in its run 4 (job 4), which alone ends well; as its runs die whenever they share a process, "
					"its run 5 was not judged"}},
		{"exits 0 before it answers", {Answers, ExitsWell}, {"ok", "died: exited 0 before it answered"}, {}},
		{"exits with a status", {ExitsBadly}, {"died: exited with status 3"}, {}},
		{"writes garbage", {Answers, WritesGarbage}, {"ok", "died: exited 0, but what it wrote does not parse"}, {}},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.what);
		const Outcome outcome = Run(row.works);
		EXPECT_TRUE(outcome.finished);
		EXPECT_EQ(outcome.answers, row.answers);
		EXPECT_EQ(outcome.reports, row.reports);
	}
}

TEST_F(ChildrenTest, RunsThatDieWheneverTheyShareAProcessRunAloneWhereTheRulesSaySo)
{
	const std::string aborted = "killed by signal " + std::to_string(SIGABRT) + " (" + strsignal(SIGABRT) + ")";
	// With rules {true, true}, the runs left after the second shared death run one by one, where
	// the default rules above left them unjudged, so all six answer "ok".
	const Outcome outcome = Run({Answers, DiesAfterAnother, DiesAfterAnother, DiesAfterAnother, DiesAfterAnother,
									DiesAfterAnother},
		60, std::chrono::seconds(120), {true, true});
	EXPECT_EQ(outcome.answers, Strings(6, "ok"));
	EXPECT_EQ(outcome.reports,
		(Strings{"made-up | its 6 runs in one process | " + aborted + " in its run 2 (job 2), which alone ends well",
			"made-up | its runs 3 to 6 of 6 in one process | " + aborted +
				" in its run 4 (job 4), which alone ends well; as its runs die whenever they share a process, its runs 5 "
				"to 6 run one by one"}));
}

TEST_F(ChildrenTest, AHangIsNoAnswerWithinTheWorksTime)
{
	// Long enough for a host start and a leak scan on a busy machine.
	const Outcome outcome = Run({Answers, Hangs, Answers}, 2);
	EXPECT_EQ(outcome.answers, (Strings{"ok", "died: gave no answer within 2 s", "ok"}));
	EXPECT_TRUE(outcome.reports.empty());
}

TEST_F(ChildrenTest, TheDeadlineStopsTheChildrenAndSaysWhatWasNotReached)
{
	const auto started = Children::Clock::now();
	// With a 1 s deadline and a 60 s work time, the test asserts a return within 10 s, so the
	// deadline ends the hanging child. Neither job's answer is given, not even job 1's, and the
	// batch is listed as not reached.
	const Outcome outcome = Run({Answers, Hangs}, 60, std::chrono::seconds(1));
	EXPECT_LT(Children::Clock::now() - started, std::chrono::seconds(10));
	EXPECT_FALSE(outcome.finished);
	EXPECT_EQ(outcome.answers, (Strings{"never answered", "never answered"}));
	EXPECT_TRUE(outcome.reports.empty());
	EXPECT_EQ(outcome.notReached, (Strings{"made-up | 2 runs"}));
}

TEST_F(ChildrenTest, TheBlocksAJobLeavesAreItsOwn)
{
	const Outcome outcome = Run({Answers, LeavesABlock, Answers});
	// The leak checker finds the block too, where there is one.
	ASSERT_EQ(outcome.answers, (Strings{"ok", PARVO_SANITIZERS ? "leaked: ok" : "ok", "ok"}));
	// Job 3's figure equals job 1's, so a job's count excludes the block an earlier job in the
	// same process left.
	EXPECT_EQ(outcome.blocks[1] - outcome.blocks[0], 1);
	EXPECT_EQ(outcome.blocks[2], outcome.blocks[0]);
}

TEST_F(ChildrenTest, MemoryLostIsTheJobsThatLoseItAloneOrTheProcesses)
{
	if (!PARVO_SANITIZERS)
		GTEST_SKIP() << "no leak checker in this build";
	const Outcome alone = Run({Answers, Answers, LosesMemory, Answers});
	EXPECT_EQ(alone.answers, (Strings{"ok", "ok", "leaked: ok", "ok"}));
	EXPECT_TRUE(alone.reports.empty());

	// Job 3 loses memory only after another job, so no job is blamed. The report names runs 2 to 3
	// as the smallest stretch found to lose it together.
	const Outcome together = Run({Answers, Answers, LosesAfterAnother});
	EXPECT_EQ(together.answers, (Strings{"ok", "ok", "ok"}));
	EXPECT_EQ(together.reports, (Strings{"made-up | its runs 2 to 3 of 3 in one process | leaked memory (the leak "
										 "report is above), and no part of them alone does"}));

	// Every run after the first loses memory when shared. Runs 3 to 5 are reported without being
	// traced further, and every answer is still "ok".
	const Outcome everywhere = Run({Answers, LosesAfterAnother, LosesAfterAnother, LosesAfterAnother, LosesAfterAnother});
	EXPECT_EQ(everywhere.answers, Strings(5, "ok"));
	EXPECT_EQ(everywhere.reports, (Strings{"made-up | its runs 1 to 2 of 5 in one process | leaked memory (the leak "
										   "report is above), and no part of them alone does",
									  "made-up | its runs 3 to 5 of 5 in one process | leaked memory (the leak report is "
									  "above), not traced further, as its runs lose memory together"}));

	// Rules {false, false} give neither a "leaked:" answer nor a report, though job 2 loses
	// memory.
	const Outcome unchecked = Run({Answers, LosesMemory}, 60, std::chrono::seconds(120), {false, false});
	EXPECT_EQ(unchecked.answers, (Strings{"ok", "ok"}));
	EXPECT_TRUE(unchecked.reports.empty());
}

TEST_F(ChildrenTest, ASanitizersReportIsSaidAsSuch)
{
	if (!PARVO_SANITIZERS)
		GTEST_SKIP() << "no sanitizer in this build";
	const Outcome outcome = Run({Answers, OverrunsTheHeap});
	EXPECT_EQ(outcome.answers, (Strings{"ok", "died: ended by a sanitizer's report (above)"}));
	EXPECT_TRUE(outcome.reports.empty());
}

TEST(ChildAnswersTest, ParsesFramesAndTellsAnEndCutShortFromGarbage)
{
	using End = ChildAnswers::End;
	// The first frame's text holds bytes that look like a tag and a header, and the second frame
	// has negative blocks and empty text. Ending bytes after the frames: E is well, L is memory
	// lost, S is a sanitizer's report. No ending is cut short, and an unknown tag or a trailing
	// byte is garbled.
	const std::string two = Frame(3, "E\nA5 x") + Frame(-2, "");
	struct Row {
		const char* what;
		std::string bytes;
		size_t answers;
		End end;
	} rows[] = {
		{"nothing", "", 0, End::kCutShort},
		{"ended well", two + "E", 2, End::kWell},
		{"memory lost", two + "L", 2, End::kLost},
		{"a sanitizer's report", two + "S", 2, End::kSanitizer},
		{"no end", two, 2, End::kCutShort},
		{"a frame cut short", Frame(0, "abc").substr(0, 6), 0, End::kCutShort},
		{"a header cut short", "A12", 0, End::kCutShort},
		{"an unknown tag", two + "X", 2, End::kGarbled},
		{"bytes after the end", two + "EE", 2, End::kGarbled},
		{"no blocks", "A 2\nab", 0, End::kGarbled},
		{"a size that is no number", "A1 x\nab", 0, End::kGarbled},
		{"a number too long", "A1 1234567890123456789012\n", 0, End::kGarbled},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.what);
		const ChildAnswers parsed = ParseChildAnswers(row.bytes);
		EXPECT_EQ(parsed.answers.size(), row.answers);
		EXPECT_EQ(parsed.end, row.end);
	}
	// The first text comes back whole, so a frame's text is taken by its size and not searched for
	// tags.
	const ChildAnswers parsed = ParseChildAnswers(two + "E");
	ASSERT_EQ(parsed.answers.size(), 2u);
	EXPECT_EQ(parsed.answers[0].blocksLeft, 3);
	EXPECT_EQ(parsed.answers[0].text, "E\nA5 x");
	EXPECT_EQ(parsed.answers[1].blocksLeft, -2);
	EXPECT_EQ(parsed.answers[1].text, "");
}

}  // namespace
}  // namespace sweep
