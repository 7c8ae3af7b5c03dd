// The sweep's processes: works (a request's run, judged, or none) run in children forked from the
// sweep, each work on a host started afresh and the sample workspace, as a process forked from a
// host that has run nothing would hold them.
//
// A fork costs far more than a run here (the child's first writes to each page copy it), so the
// works of one request share a child: each starts on a host started again and a workspace built
// again. A child that dies (a crash, a sanitizer's report, a hang) has its works run again, each in
// a child of its own, which names the one that killed it. The leak checker scans the whole process,
// so a shared child asks it once, after its last work; when it finds memory lost, the works run
// again each in a child of its own, checked one by one.
#pragma once

#include <sys/types.h>

#include <deque>
#include <functional>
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
// and a runner: the state every work starts from.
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

// What a work runs on, and whether each of its runs is checked for leaks.
struct Bench {
	program::RequestRunner& runner;
	const program::Workspace& workspace;
	bool checkLeaks;
};

// A work answers a text for the sweep.
using Work = std::function<std::string(const Bench&)>;

// What a work's child answered: the work's text and the blocks of host memory it left, or, when the
// child died before answering, how it ended.
struct WorkAnswer {
	bool answered = false;
	long long blocksLeft = 0;
	std::string text;
};

using Done = std::function<void(const WorkAnswer&)>;

class Children {
public:
	// host: the state that children are forked from; at most `jobs` run at a time.
	Children(FreshHost& host, int jobs) : fHost(host), fJobs(jobs) {}

	// Queues works to run one after another in one child; done[i] is called with what works[i]
	// answered. lostTogether is called when the leak checker finds memory lost in their child
	// (each work is then run and checked alone too).
	void Add(std::vector<Work> works, std::vector<Done> done, std::function<void()> lostTogether = nullptr);
	// Runs everything queued, and what it queues in turn.
	void RunAll();

private:
	struct Batch {
		std::vector<Work> works;
		std::vector<Done> done;
		std::function<void()> lostTogether;
		bool alone = false;  // one work, checked for leaks by itself
	};
	struct Child {
		pid_t pid;
		int pipe;
		Batch batch;
	};

	void Start(Batch batch);
	[[noreturn]] void RunInChild(const Batch& batch, int pipe);
	void FinishOldest();
	// Queues each work of batch to run in a child of its own, first.
	void RunAlone(Batch& batch);

	FreshHost& fHost;
	int fJobs;
	std::deque<Batch> fQueued;
	std::deque<Child> fRunning;
};

}  // namespace sweep
