// The sweep's processes (Children.h).
#include "Children.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include "HostSession.h"
#include "ParvoID.h"
#include "host/Session.h"
#include "host/Strings.h"
#include "host/Testing.h"

#include "Sanitizers.h"

#if PARVO_SANITIZERS
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace sweep {

// A finding about a process that the runs made again may explain: a death, explained when the job
// it died in dies alone too; memory lost together, explained when a part loses memory (or dies)
// by itself. Reported when the last of those runs ends unexplained.
struct Children::Inquiry {
	enum class Kind { kDeath, kLostTogether };
	Kind kind;
	std::string finding;
	int open;  // runs still to end
	bool explained = false;
	bool closed = false;
};

namespace {

constexpr char kAnswerTag = 'A';
constexpr char kEndTag = 'E';
constexpr char kLostTag = 'L';
constexpr char kSanitizerTag = 'S';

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
// The child's answer pipe, for the sanitizers' last word: a report ends the process with a signal
// or a status that does not tell it from another death.
int gAnswerPipe = -1;

void SayASanitizerEndedIt()
{
	const char tag = kSanitizerTag;
	if (write(gAnswerPipe, &tag, 1) != 1)
		return;
}
#endif

void WriteAll(int pipe, const std::string& bytes)
{
	for (size_t written = 0; written < bytes.size();) {
		const ssize_t n = write(pipe, bytes.data() + written, bytes.size() - written);
		if (n <= 0)
			_exit(3);
		written += static_cast<size_t>(n);
	}
}

// A number at bytes[at], up to the delimiter: false when the bytes end first (more may come),
// garbled when anything else stands there.
enum class Field { kRead, kShort, kGarbled };
Field ReadNumber(const std::string& bytes, size_t& at, char delimiter, bool mayBeNegative, long long& number)
{
	const bool negative = mayBeNegative && at < bytes.size() && bytes[at] == '-';
	const size_t first = at + (negative ? 1 : 0);
	unsigned long long value = 0;
	size_t i = first;
	for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
		if (i - first >= 18)
			return Field::kGarbled;
		value = value * 10 + static_cast<unsigned>(bytes[i] - '0');
	}
	if (i == bytes.size())
		return Field::kShort;
	if (i == first || bytes[i] != delimiter)
		return Field::kGarbled;
	number = negative ? -static_cast<long long>(value) : static_cast<long long>(value);
	at = i + 1;
	return Field::kRead;
}

std::string SignalName(int signal)
{
	const char* name = strsignal(signal);
	return "signal " + std::to_string(signal) + (name != nullptr ? std::string(" (") + name + ")" : std::string());
}

}  // namespace

std::string Frame(long long blocksLeft, const std::string& text)
{
	return kAnswerTag + std::to_string(blocksLeft) + " " + std::to_string(text.size()) + "\n" + text;
}

ChildAnswers ParseChildAnswers(const std::string& bytes)
{
	ChildAnswers parsed;
	for (size_t at = 0; at < bytes.size();) {
		const char tag = bytes[at];
		if (tag == kEndTag || tag == kLostTag || tag == kSanitizerTag) {
			if (tag == kSanitizerTag)
				parsed.end = ChildAnswers::End::kSanitizer;
			else if (at + 1 != bytes.size())
				parsed.end = ChildAnswers::End::kGarbled;
			else
				parsed.end = tag == kEndTag ? ChildAnswers::End::kWell : ChildAnswers::End::kLost;
			return parsed;
		}
		if (tag != kAnswerTag) {
			parsed.end = ChildAnswers::End::kGarbled;
			return parsed;
		}
		++at;
		WorkAnswer answer;
		long long size = 0;
		Field field = ReadNumber(bytes, at, ' ', true, answer.blocksLeft);
		if (field == Field::kRead)
			field = ReadNumber(bytes, at, '\n', false, size);
		if (field != Field::kRead) {
			parsed.end = field == Field::kShort ? ChildAnswers::End::kCutShort : ChildAnswers::End::kGarbled;
			return parsed;
		}
		if (bytes.size() - at < static_cast<unsigned long long>(size))
			return parsed;  // cut short
		answer.answered = true;
		answer.text = bytes.substr(at, static_cast<size_t>(size));
		parsed.answers.push_back(std::move(answer));
		at += static_cast<size_t>(size);
	}
	return parsed;
}

FreshHost::FreshHost()
{
	host::HostSession::Start();
	fLanguage = host::GetLanguage();
	std::string error;
	if (!program::ReadJsonTree(program::SampleWorkspaceJson(), fDescription, error))
		throw std::runtime_error("the sample workspace: " + error);
	BuildAnew();
}

void FreshHost::BuildAnew()
{
	// The service's boss went with the host that made it; the language outlives a start.
	fErrorStrings.forget();
	fRunner.reset();
	host::SetLanguage(fLanguage);
	fWorkspace = program::BuildWorkspace(fDescription);
	fErrorStrings.reset(static_cast<IErrorStringService*>(
		host::Session::Get().CreateBoss(kParvoErrorStringServiceBoss, IID_IERRORSTRINGSERVICE)));
	fRunner.emplace(host::HostSession::Current(), *fWorkspace, fErrorStrings.get());
}

Children::Children(FreshHost& host, int jobs, Clock::time_point deadline, std::function<void(const std::string&)> report,
	unsigned workSeconds)
	: fHost(host), fJobs(jobs), fDeadline(deadline), fReport(std::move(report)), fWorkSeconds(workSeconds)
{
}

void Children::Add(const std::string& label, std::vector<Job> jobs)
{
	Group group{std::make_shared<const std::string>(label), jobs.size(), {}, nullptr};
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
	if (pipe(ends) != 0) {
		std::perror("fault_sweep: pipe");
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
		RunInChild(group, ends[1]);
	}
	close(ends[1]);
	fRunning.push_back({pid, ends[0], std::string(), std::move(group)});
}

void Children::RunInChild(const Group& group, int pipe)
{
#if PARVO_SANITIZERS
	gAnswerPipe = pipe;
	__sanitizer_set_death_callback(SayASanitizerEndedIt);
#endif
	for (size_t i = 0; i < group.jobs.size(); ++i) {
		// The host was started again after the job before: its workspace is built again.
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
		WriteAll(pipe, frame);
	}
	// After the last host start, as for every child: a job alone is checked at the same moment as
	// jobs together.
	alarm(fWorkSeconds);
	WriteAll(pipe, std::string(1, LeakedMemory() ? kLostTag : kEndTag));
	// Skips the process's exit handlers: the host's state belongs to the parent.
	_exit(0);
}

void Children::AwaitAnEnd()
{
	std::vector<pollfd> pipes;
	for (const Child& child : fRunning)
		pipes.push_back({child.pipe, POLLIN, 0});
	const auto left = std::chrono::ceil<std::chrono::milliseconds>(fDeadline - Clock::now()).count();
	const int timeout = static_cast<int>(std::max<long long>(0, std::min<long long>(left, INT_MAX)));
	if (poll(pipes.data(), pipes.size(), timeout) < 0) {
		if (errno == EINTR)
			return;
		std::perror("fault_sweep: poll");
		std::exit(2);
	}
	for (size_t i = pipes.size(); i-- > 0;) {
		if (pipes[i].revents == 0)
			continue;
		char buffer[65536];
		const ssize_t n = read(pipes[i].fd, buffer, sizeof buffer);
		if (n > 0) {
			fRunning[i].bytes.append(buffer, static_cast<size_t>(n));
			continue;
		}
		if (n < 0 && errno == EINTR)
			continue;
		Child child = std::move(fRunning[i]);
		fRunning.erase(fRunning.begin() + static_cast<std::ptrdiff_t>(i));
		close(child.pipe);
		int status = 0;
		waitpid(child.pid, &status, 0);
		Finish(child, status);
	}
}

void Children::Finish(Child& child, int status)
{
	Group& group = child.group;
	const ChildAnswers parsed = ParseChildAnswers(child.bytes);
	const bool allAnswered = parsed.answers.size() == group.jobs.size();
	const bool endedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
		(parsed.end == ChildAnswers::End::kWell || parsed.end == ChildAnswers::End::kLost);
	const bool lost = parsed.end == ChildAnswers::End::kLost;
	if (endedWell && allAnswered && lost && group.jobs.size() > 1) {
		Close(group.inquiry, false, true);
		HuntLeak(group);
		return;
	}
	if (allAnswered) {
		for (size_t i = 0; i < group.jobs.size(); ++i) {
			WorkAnswer answer = parsed.answers[i];
			answer.leaked = lost;
			group.jobs[i].job.done(answer);
		}
		if (!endedWell)
			fReport(Describe(group) + " | " + HowItEnded(status, parsed.end, parsed.answers.size(), group.jobs.size()) +
				" after its last answer");
		Close(group.inquiry, !endedWell, lost);
		return;
	}
	SettleDeath(group, parsed, HowItEnded(status, parsed.end, parsed.answers.size(), group.jobs.size()));
}

void Children::SettleDeath(Group& group, const ChildAnswers& parsed, const std::string& how)
{
	const size_t dying = parsed.answers.size();
	Close(group.inquiry, true, false);
	if (group.jobs.size() == 1) {
		WorkAnswer died;
		died.text = how;
		group.jobs[0].job.done(died);
		return;
	}
	const Numbered& culprit = group.jobs[dying];
	auto inquiry = std::make_shared<Inquiry>(Inquiry{Inquiry::Kind::kDeath,
		Describe(group) + " | " + how + " in its run " + std::to_string(culprit.number) + " (" + culprit.job.name +
			"), which alone ends well",
		1});
	// Queued first, in this order: those that answered before the death, the one it died in, the rest.
	Requeue(group, dying + 1, group.jobs.size(), nullptr);
	Requeue(group, dying, dying + 1, inquiry);
	Requeue(group, 0, dying, nullptr);
}

void Children::HuntLeak(Group& group)
{
	const size_t half = group.jobs.size() / 2;
	auto inquiry = std::make_shared<Inquiry>(Inquiry{Inquiry::Kind::kLostTogether,
		Describe(group) + " | leaked memory (the leak report is above), and no part of them alone does", 2});
	Requeue(group, half, group.jobs.size(), inquiry);
	Requeue(group, 0, half, inquiry);
}

void Children::Close(const std::shared_ptr<Inquiry>& inquiry, bool died, bool lost)
{
	if (!inquiry || inquiry->closed)
		return;
	if (died || (inquiry->kind == Inquiry::Kind::kLostTogether && lost))
		inquiry->explained = true;
	if (--inquiry->open > 0)
		return;
	inquiry->closed = true;
	if (!inquiry->explained)
		fReport(inquiry->finding);
}

void Children::Requeue(const Group& group, size_t from, size_t to, std::shared_ptr<Inquiry> inquiry)
{
	if (from >= to)
		return;
	Group part{group.label, group.batchSize, {}, std::move(inquiry)};
	part.jobs.assign(group.jobs.begin() + static_cast<std::ptrdiff_t>(from),
		group.jobs.begin() + static_cast<std::ptrdiff_t>(to));
	fQueued.push_front(std::move(part));
}

void Children::Abandon()
{
	std::vector<Group> left;
	for (Child& child : fRunning) {
		kill(child.pid, SIGKILL);
		waitpid(child.pid, nullptr, 0);
		close(child.pipe);
		left.push_back(std::move(child.group));
	}
	fRunning.clear();
	for (Group& group : fQueued)
		left.push_back(std::move(group));
	fQueued.clear();
	std::map<std::string, size_t> notReached;
	for (const Group& group : left) {
		notReached[*group.label] += group.jobs.size();
		if (group.inquiry && !group.inquiry->closed && !group.inquiry->explained) {
			group.inquiry->closed = true;
			fReport(group.inquiry->finding + " (not looked into further before the deadline)");
		}
	}
	for (const auto& request : notReached)
		fNotReached.push_back(request.first + " | " + std::to_string(request.second) + " runs");
}

std::string Children::Describe(const Group& group)
{
	const std::string& label = *group.label;
	if (group.batchSize == 1)
		return label;
	if (group.jobs.size() == 1)
		return label + " | " + group.jobs[0].job.name;
	if (group.jobs.size() == group.batchSize)
		return label + " | its " + std::to_string(group.batchSize) + " runs in one process";
	return label + " | its runs " + std::to_string(group.jobs.front().number) + " to " +
		std::to_string(group.jobs.back().number) + " of " + std::to_string(group.batchSize) + " in one process";
}

std::string Children::HowItEnded(int status, ChildAnswers::End end, size_t answered, size_t jobs) const
{
	if (end == ChildAnswers::End::kSanitizer)
		return "ended by a sanitizer's report (above)";
	if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
		return "gave no answer within " + std::to_string(fWorkSeconds) + " s";
	if (WIFSIGNALED(status))
		return "killed by " + SignalName(WTERMSIG(status));
	if (WEXITSTATUS(status) != 0)
		return "exited with status " + std::to_string(WEXITSTATUS(status));
	if (end == ChildAnswers::End::kGarbled)
		return "exited 0, but what it wrote does not parse";
	if (answered == 0)
		return "exited 0 before it answered";
	if (answered < jobs)
		return "exited 0 after " + std::to_string(answered) + " of its " + std::to_string(jobs) + " answers";
	return "exited 0 without saying that it ended";
}

}  // namespace sweep
