// The sweep's processes: jobs (a request's run, judged, or none) run in children forked from the
// sweep, each on a host started afresh and the sample workspace, as a process forked from a host
// that has run nothing would hold them.
//
// A fork costs far more than a run here (the child's first writes to each page copy it), so the
// jobs of one request share a child: each starts on a host started again and a workspace built
// again. Sharing lets a child see what no job alone shows (state that outlives a host start), so
// whatever a shared child shows is kept:
// - A child that dies has its jobs run again: those that answered before the death together, the
//   one it died in alone, the rest together. When the one it died in dies alone too, that is its
//   job's finding; when it ends well alone, the death is a finding of its own, about the process.
// - The leak checker scans the whole process, so every child asks it once, after its last job and
//   the host's start that follows it: the same moment for a job alone as for jobs together. When a
//   child of several jobs lost memory, its jobs run again in halves until the jobs that lose it
//   alone are found; memory that is lost together and by no part alone is a finding of its own.
// Each job's answer is given once, from the child that settles it. Past the deadline the children
// are stopped, and what was not reached is told.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ErrorStringService.h"
#include "InterfacePtr.h"
#include "JsonTree.h"
#include "RequestRunner.h"
#include "Workspace.h"

namespace sweep {

// A host started afresh with the sample workspace built in it, the plug-in's error-string service
// and a runner: the state every job starts from.
class FreshHost {
public:
	FreshHost();
	// After the host has been started again: the workspace, the service and the runner anew, and
	// the language as it was at first.
	void BuildAnew();

	program::RequestRunner& Runner() { return *fRunner; }
	const program::Workspace& Workspace() const { return *fWorkspace; }

private:
	std::string fLanguage;
	program::Json fDescription;  // the sample workspace's, read once
	std::optional<program::Workspace> fWorkspace;
	InterfacePtr<IErrorStringService> fErrorStrings;
	std::optional<program::RequestRunner> fRunner;
};

// What a job's work runs on.
struct Bench {
	program::RequestRunner& runner;
	const program::Workspace& workspace;
};

// What a job answered, from the child that settled it: the work's text, the blocks of host memory
// it left and whether the leak checker found memory lost where it ran alone; or, when its child
// died in it and it dies alone too, how that child ended.
struct WorkAnswer {
	bool answered = false;
	long long blocksLeft = 0;
	bool leaked = false;
	std::string text;
};

// A work to run in a child, and what to do with its answer in the sweep.
struct Job {
	std::string name;  // for reports: the case, or the request
	std::function<std::string(const Bench&)> work;
	std::function<void(const WorkAnswer&)> done;
};

// What a child wrote: one frame per job, 'A' <blocks left> ' ' <size> '\n' <text>; then 'E' when
// it ended well, 'L' when the leak checker found memory lost, or 'S' when a sanitizer's report
// ended it.
struct ChildAnswers {
	enum class End { kWell, kLost, kSanitizer, kCutShort, kGarbled };
	std::vector<WorkAnswer> answers;
	End end = End::kCutShort;
};
std::string Frame(long long blocksLeft, const std::string& text);
ChildAnswers ParseChildAnswers(const std::string& bytes);

class Children {
public:
	using Clock = std::chrono::steady_clock;
	// host: the state children are forked from; at most `jobs` children run at a time; each work
	// (and the leak scan at a child's end) gets `workSeconds`. report: a finding about a process
	// rather than one job, or what the deadline left.
	Children(FreshHost& host, int jobs, Clock::time_point deadline, std::function<void(const std::string&)> report,
		unsigned workSeconds = 60);

	// Queues jobs to run one after another in one child; label names them in reports (the request,
	// or the requests).
	void Add(const std::string& label, std::vector<Job> jobs);
	// Runs everything queued, and what that queues in turn. False when the deadline came first:
	// the children are stopped, every finding not yet looked into is reported, and the jobs not
	// settled are told by NotReached.
	bool RunAll();
	// What the deadline left, a line for each label: "<label> | <n> runs".
	const std::vector<std::string>& NotReached() const { return fNotReached; }

private:
	struct Inquiry;
	struct Numbered {
		size_t number;  // in its batch, from 1
		Job job;
	};
	struct Group {
		std::shared_ptr<const std::string> label;
		size_t batchSize;
		std::vector<Numbered> jobs;
		std::shared_ptr<Inquiry> inquiry;  // what this run again is to settle; nil for a first run
	};
	struct Child {
		pid_t pid;
		int pipe;
		std::string bytes;
		Group group;
	};

	void Start(Group group);
	[[noreturn]] void RunInChild(const Group& group, int pipe);
	// Waits until a child ends or the deadline comes, reading what the children write.
	void AwaitAnEnd();
	void Finish(Child& child, int status);
	void SettleDeath(Group& group, const ChildAnswers& parsed, const std::string& how);
	void HuntLeak(Group& group);
	// One run that inquiry waits for ended: whether it died, and whether it lost memory.
	void Close(const std::shared_ptr<Inquiry>& inquiry, bool died, bool lost);
	void Abandon();
	static std::string Describe(const Group& group);
	std::string HowItEnded(int status, ChildAnswers::End end, size_t answered, size_t jobs) const;
	// Queues jobs [from, to) of group as a group of its own, first.
	void Requeue(const Group& group, size_t from, size_t to, std::shared_ptr<Inquiry> inquiry);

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
