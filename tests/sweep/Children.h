// The sweep's processes: runs (a request's, judged, or none) made in children forked from the
// sweep, each on a host started afresh and the sample workspace, as a process forked from a host
// that has run nothing would hold them (FreshHost.h).
//
// A fork costs far more than a run here (the child's first writes to each page copy it), so the
// runs of one batch (a request's faulted cases) share a child: each starts on a host started again
// and a workspace built again. Sharing lets a child show what no run alone shows (state that
// outlives a host start), so whatever a child shows is kept:
// - A child that dies has its runs made again: those that answered before the death together, the
//   one it died in alone, then the rest together. If that one dies alone too, the death is its
//   run's. If not, the death is a finding of the batch's own; at the second such finding in one
//   batch, its runs evidently die whenever they share a process: the rest is made one by one, or
//   reported as not judged, as the batch's rules say.
// - The leak checker scans the whole process, so each child asks it once, after its last run and
//   the host's start that follows it: the same moment for a run alone as for runs together. When a
//   child of several runs lost memory, its runs are made again in halves until the runs that lose
//   it alone are found; memory lost together and by no part alone is a finding of its own. Once a
//   batch has shown that, its runs evidently lose memory together: a child of several of them that
//   loses memory is reported as such, and not traced further.
// Each run's answer is given once, from the child that settles it. Past the deadline the children
// are stopped, the findings not yet settled are reported as they stand, and what was not reached is
// told.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ChildAnswers.h"
#include "FreshHost.h"

namespace sweep {

// What a run's work runs on.
struct Bench {
	program::RequestRunner& runner;
	const program::Workspace& workspace;
};

// A work to run in a child, and what to do with its answer in the sweep.
struct Job {
	std::string name;  // for reports: the case, or the request
	std::function<std::string(const Bench&)> work;
	std::function<void(const WorkAnswer&)> done;
};

class Children {
public:
	using Clock = std::chrono::steady_clock;
	// host: the state children are forked from; at most `jobs` children run at a time; each work
	// (and the leak scan at a child's end) gets `workSeconds`. report: a finding about a process
	// rather than one run.
	Children(FreshHost& host, int jobs, Clock::time_point deadline, std::function<void(const std::string&)> report,
		unsigned workSeconds = 60);

	struct Rules {
		// Whether the leak checker is asked at the end of the batch's children (not where it can
		// tell nothing more).
		bool checkLeaks = true;
		// Whether runs that die whenever they share a process are then made one by one, or left
		// unjudged (where the finding says enough and their number would cost too much).
		bool aloneAfterSharedDeaths = false;
	};
	// Queues a batch of jobs to run one after another in one child; label names them in reports
	// (the request, or the requests).
	void Add(const std::string& label, std::vector<Job> jobs, Rules rules);
	// Runs everything queued, and what that queues in turn. False when the deadline came first.
	bool RunAll();
	// What the deadline left, a line for each batch: "<label> | <n> runs".
	const std::vector<std::string>& NotReached() const { return fNotReached; }

private:
	struct Batch {
		std::string label;
		size_t size;
		Rules rules;
		int unexplainedDeaths = 0;
		int lostTogether = 0;  // findings of memory lost together and by no part alone
	};
	struct Numbered {
		size_t number;  // in its batch, from 1
		Job job;
	};
	struct Inquiry;
	struct Group {
		std::shared_ptr<Batch> batch;
		std::vector<Numbered> jobs;
		std::shared_ptr<Inquiry> inquiry;  // what this group, made again, is to settle; nil for a first run
	};
	// A running child writes its answers to a file in memory, which the sweep reads once it has
	// ended: answers that wake the sweep at every run would cost it more than they tell. The pipe
	// carries nothing: its end is the child's.
	struct Child {
		pid_t pid;
		int ended;    // the pipe's end the sweep reads
		int answers;  // the file in memory
		Group group;
	};

	void Start(Group group);
	[[noreturn]] void RunInChild(const Group& group, int answers);
	// Waits until a child ends or the deadline comes.
	void AwaitAnEnd();
	void Finish(Group& group, const std::string& bytes, int status);
	void LookIntoDeath(Group& group, const ChildAnswers& parsed, const std::string& how);
	void HuntLeak(Group& group);
	// A group made again for inquiry ended: whether it died (in a run or after), and whether it
	// lost memory.
	void Settle(const std::shared_ptr<Inquiry>& inquiry, bool died, bool lost);
	void SettleDeath(Inquiry& inquiry);
	void Abandon();
	static std::string Describe(const Group& group);
	static std::string Runs(const Group& group);
	static Group Part(const Group& group, size_t from, size_t to, std::shared_ptr<Inquiry> inquiry);
	// Queues group first, when it has jobs.
	void Requeue(Group group);

	FreshHost& fHost;
	int fJobs;
	Clock::time_point fDeadline;
	std::function<void(const std::string&)> fReport;
	unsigned fWorkSeconds;
	std::deque<Group> fQueued;
	std::deque<Child> fRunning;
	std::vector<std::string> fNotReached;
};

}  // namespace sweep
