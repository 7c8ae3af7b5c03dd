// The sweep's processes (Children.h).
#include "Children.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "HostSession.h"
#include "Sanitizers.h"
#include "host/Testing.h"

#if PARVO_SANITIZERS
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace sweep {

// A finding about a process that runs made again may lay to one run: a death, when the run it died
// in dies alone too; memory lost together, when a part loses memory (or dies) by itself. Reported
// when the last of those runs ends and it is not.
struct Children::Inquiry {
	enum class Kind { kDeath, kLostTogether };
	Kind kind;
	std::shared_ptr<Batch> batch;
	std::string seen;  // the group, and how it died or that it lost memory
	int open;          // groups made again still to end
	Group rest;        // a death's: the runs after the one it died in, held until that one has run alone
	bool explained = false;
	bool settled = false;
};

namespace {

// Whether the leak checker finds memory lost that nothing reaches (it reports what it found); false
// where there is none. Every build counts the host's blocks too.
bool LeakedMemory()
{
#if PARVO_SANITIZERS
	return __lsan_do_recoverable_leak_check() != 0;
#else
	return false;
#endif
}

#if PARVO_SANITIZERS
// The child's answers, for the sanitizers' last word: a report ends the process with a signal or a
// status that does not tell it from another death.
int gAnswers = -1;

void SayASanitizerEndedIt()
{
	const char tag = kSanitizerTag;
	if (write(gAnswers, &tag, 1) != 1)
		return;
}
#endif

void WriteAll(int file, const std::string& bytes)
{
	for (size_t written = 0; written < bytes.size();) {
		const ssize_t n = write(file, bytes.data() + written, bytes.size() - written);
		if (n <= 0)
			_exit(3);
		written += static_cast<size_t>(n);
	}
}

// What a child wrote to its answers.
std::string ReadAnswers(int answers)
{
	std::string bytes;
	char buffer[65536];
	off_t at = 0;
	for (ssize_t n; (n = pread(answers, buffer, sizeof buffer, at)) > 0; at += n)
		bytes.append(buffer, static_cast<size_t>(n));
	return bytes;
}

}  // namespace

Children::Children(FreshHost& host, int jobs, Clock::time_point deadline, std::function<void(const std::string&)> report,
	unsigned workSeconds)
	: fHost(host), fJobs(jobs), fDeadline(deadline), fReport(std::move(report)), fWorkSeconds(workSeconds)
{
}

void Children::Add(const std::string& label, std::vector<Job> jobs, Rules rules)
{
	Group group{std::make_shared<Batch>(Batch{label, jobs.size(), rules}), {}, nullptr};
	for (size_t i = 0; i < jobs.size(); ++i)
		group.jobs.push_back({i + 1, std::move(jobs[i])});
	fQueued.push_back(std::move(group));
}

bool Children::RunAll()
{
	while (!fQueued.empty() || !fRunning.empty()) {
		if (Clock::now() >= fDeadline) {
			Abandon();
			return false;
		}
		while (!fQueued.empty() && static_cast<int>(fRunning.size()) < fJobs) {
			Group group = std::move(fQueued.front());
			fQueued.pop_front();
			Start(std::move(group));
		}
		AwaitAnEnd();
	}
	return true;
}

void Children::Start(Group group)
{
	int ends[2];
	const int answers = memfd_create("fault_sweep answers", 0);
	if (answers < 0 || pipe(ends) != 0) {
		std::perror("fault_sweep: answers");
		std::exit(2);
	}
	std::fflush(nullptr);
	const pid_t pid = fork();
	if (pid < 0) {
		std::perror("fault_sweep: fork");
		std::exit(2);
	}
	if (pid == 0) {
		close(ends[0]);
		RunInChild(group, answers);
	}
	close(ends[1]);
	fRunning.push_back({pid, ends[0], answers, std::move(group)});
}

void Children::RunInChild(const Group& group, int answers)
{
#if PARVO_SANITIZERS
	gAnswers = answers;
	__sanitizer_set_death_callback(SayASanitizerEndedIt);
#endif
	for (size_t i = 0; i < group.jobs.size(); ++i) {
		// The host was started again after the run before: its workspace is built again.
		if (i > 0)
			fHost.BuildAnew();
		alarm(fWorkSeconds);
		// The answer waits outside host memory while the host starts again, which frees everything
		// the session held (the companion's data the work changed too): the blocks then live beyond
		// those live before are what the work made and nothing freed.
		const long long blocksBefore = host::LiveHostAllocations();
		size_t size = 0;
		char* text = nullptr;
		{
			const std::string answer = group.jobs[i].job.work({fHost.Runner(), fHost.Workspace()});
			size = answer.size();
			text = static_cast<char*>(std::malloc(size + 1));
			if (text == nullptr)
				_exit(4);
			std::memcpy(text, answer.data(), size);
		}
		host::HostSession::Start();
		const long long blocksLeft = host::LiveHostAllocations() - blocksBefore;
		const std::string frame = Frame(blocksLeft, std::string(text, size));
		std::free(text);
		WriteAll(answers, frame);
	}
	// After the last host start, as in every child: a run alone is checked at the same moment as
	// runs together.
	alarm(fWorkSeconds);
	const bool lost = group.batch->rules.checkLeaks && LeakedMemory();
	WriteAll(answers, std::string(1, lost ? kLostTag : kEndTag));
	// Skips the process's exit handlers: the host's state belongs to the parent.
	_exit(0);
}

void Children::AwaitAnEnd()
{
	std::vector<pollfd> ends;
	for (const Child& child : fRunning)
		ends.push_back({child.ended, POLLIN, 0});
	const auto left = std::chrono::ceil<std::chrono::milliseconds>(fDeadline - Clock::now()).count();
	const int timeout = static_cast<int>(std::max<long long>(0, std::min<long long>(left, INT_MAX)));
	if (poll(ends.data(), ends.size(), timeout) < 0) {
		if (errno == EINTR)
			return;
		std::perror("fault_sweep: poll");
		std::exit(2);
	}
	for (size_t i = ends.size(); i-- > 0;) {
		if (ends[i].revents == 0)
			continue;
		Child child = std::move(fRunning[i]);
		fRunning.erase(fRunning.begin() + static_cast<std::ptrdiff_t>(i));
		int status = 0;
		waitpid(child.pid, &status, 0);
		const std::string bytes = ReadAnswers(child.answers);
		close(child.ended);
		close(child.answers);
		Finish(child.group, bytes, status);
	}
}

void Children::Finish(Group& group, const std::string& bytes, int status)
{
	ChildAnswers parsed = ParseChildAnswers(bytes);
	if (parsed.answers.size() > group.jobs.size()) {
		// More answers than runs: something else wrote to the pipe.
		parsed.answers.resize(group.jobs.size());
		parsed.end = ChildAnswers::End::kGarbled;
	}
	const bool allAnswered = parsed.answers.size() == group.jobs.size();
	const bool lost = parsed.end == ChildAnswers::End::kLost;
	const bool endedWell =
		WIFEXITED(status) && WEXITSTATUS(status) == 0 && (parsed.end == ChildAnswers::End::kWell || lost);
	if (!allAnswered) {
		LookIntoDeath(group, parsed, HowItEnded(status, parsed, group.jobs.size(), fWorkSeconds));
		return;
	}
	const bool traceLoss = endedWell && lost && group.jobs.size() > 1;
	if (traceLoss && group.batch->lostTogether == 0) {
		Settle(group.inquiry, false, true);
		HuntLeak(group);
		return;
	}
	for (size_t i = 0; i < group.jobs.size(); ++i) {
		WorkAnswer answer = parsed.answers[i];
		answer.leaked = lost && !traceLoss;
		group.jobs[i].job.done(answer);
	}
	if (traceLoss)
		fReport(Describe(group) + " | leaked memory (the leak report is above), not traced further, as its runs lose "
								  "memory together");
	if (!endedWell)
		fReport(Describe(group) + " | " + HowItEnded(status, parsed, group.jobs.size(), fWorkSeconds) +
			" after its last answer");
	Settle(group.inquiry, !endedWell, lost);
}

void Children::LookIntoDeath(Group& group, const ChildAnswers& parsed, const std::string& how)
{
	Settle(group.inquiry, true, false);
	if (group.jobs.size() == 1) {
		WorkAnswer died;
		died.text = how;
		group.jobs[0].job.done(died);
		return;
	}
	const size_t dying = parsed.answers.size();
	const Numbered& culprit = group.jobs[dying];
	auto inquiry = std::make_shared<Inquiry>(Inquiry{Inquiry::Kind::kDeath, group.batch,
		Describe(group) + " | " + how + " in its run " + std::to_string(culprit.number) + " (" + culprit.job.name + ")", 1,
		Part(group, dying + 1, group.jobs.size(), nullptr)});
	// First the one it died in, alone, then those that answered before the death.
	Requeue(Part(group, dying, dying + 1, inquiry));
	Requeue(Part(group, 0, dying, nullptr));
}

void Children::HuntLeak(Group& group)
{
	const size_t half = group.jobs.size() / 2;
	auto inquiry = std::make_shared<Inquiry>(Inquiry{Inquiry::Kind::kLostTogether, group.batch,
		Describe(group) + " | leaked memory (the leak report is above)", 2, {}});
	Requeue(Part(group, half, group.jobs.size(), inquiry));
	Requeue(Part(group, 0, half, inquiry));
}

void Children::Settle(const std::shared_ptr<Inquiry>& inquiry, bool died, bool lost)
{
	if (!inquiry || inquiry->settled)
		return;
	if (died || (inquiry->kind == Inquiry::Kind::kLostTogether && lost))
		inquiry->explained = true;
	if (--inquiry->open > 0)
		return;
	inquiry->settled = true;
	if (inquiry->kind == Inquiry::Kind::kDeath) {
		SettleDeath(*inquiry);
		return;
	}
	if (inquiry->explained)
		return;
	++inquiry->batch->lostTogether;
	fReport(inquiry->seen + ", and no part of them alone does");
}

void Children::SettleDeath(Inquiry& inquiry)
{
	Group rest = std::move(inquiry.rest);
	if (inquiry.explained) {
		Requeue(std::move(rest));
		return;
	}
	const std::string finding = inquiry.seen + ", which alone ends well";
	if (++inquiry.batch->unexplainedDeaths == 1 || rest.jobs.empty()) {
		fReport(finding);
		Requeue(std::move(rest));
		return;
	}
	if (!inquiry.batch->rules.aloneAfterSharedDeaths) {
		fReport(finding + "; as its runs die whenever they share a process, its " + Runs(rest) +
			(rest.jobs.size() == 1 ? " was" : " were") + " not judged");
		return;
	}
	fReport(finding + "; as its runs die whenever they share a process, its " + Runs(rest) + " run one by one");
	for (size_t i = rest.jobs.size(); i-- > 0;)
		Requeue(Part(rest, i, i + 1, nullptr));
}

void Children::Abandon()
{
	std::vector<Group> left;
	for (Child& child : fRunning) {
		kill(child.pid, SIGKILL);
		waitpid(child.pid, nullptr, 0);
		close(child.ended);
		close(child.answers);
		left.push_back(std::move(child.group));
	}
	fRunning.clear();
	for (Group& group : fQueued)
		left.push_back(std::move(group));
	fQueued.clear();
	std::map<std::string, size_t> notReached;
	for (const Group& group : left) {
		notReached[group.batch->label] += group.jobs.size();
		const std::shared_ptr<Inquiry>& inquiry = group.inquiry;
		if (!inquiry || inquiry->settled)
			continue;
		inquiry->settled = true;
		notReached[group.batch->label] += inquiry->rest.jobs.size();
		if (inquiry->kind == Inquiry::Kind::kDeath)
			fReport(inquiry->seen + "; the deadline came before that run ran alone");
		else if (!inquiry->explained)
			fReport(inquiry->seen + "; the deadline came before the runs that lose it were found");
	}
	for (const auto& batch : notReached)
		fNotReached.push_back(batch.first + " | " + std::to_string(batch.second) + " runs");
}

std::string Children::Describe(const Group& group)
{
	const Batch& batch = *group.batch;
	if (batch.size == 1)
		return batch.label;
	if (group.jobs.size() == 1)
		return batch.label + " | " + group.jobs[0].job.name;
	if (group.jobs.size() == batch.size)
		return batch.label + " | its " + std::to_string(batch.size) + " runs in one process";
	return batch.label + " | its " + Runs(group) + " of " + std::to_string(batch.size) + " in one process";
}

std::string Children::Runs(const Group& group)
{
	const std::string first = std::to_string(group.jobs.front().number);
	if (group.jobs.size() == 1)
		return "run " + first;
	return "runs " + first + " to " + std::to_string(group.jobs.back().number);
}

Children::Group Children::Part(const Group& group, size_t from, size_t to, std::shared_ptr<Inquiry> inquiry)
{
	Group part{group.batch, {}, std::move(inquiry)};
	if (from < to)
		part.jobs.assign(group.jobs.begin() + static_cast<std::ptrdiff_t>(from),
			group.jobs.begin() + static_cast<std::ptrdiff_t>(to));
	return part;
}

void Children::Requeue(Group group)
{
	if (!group.jobs.empty())
		fQueued.push_front(std::move(group));
}

}  // namespace sweep
