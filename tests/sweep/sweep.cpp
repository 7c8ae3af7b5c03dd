// The fault sweep: every request of a request file, run as parvohost runs it on a fresh host and
// the sample workspace, first unfaulted to learn which fault points it reaches and how often, then
// once for each point, each kind of fault the point can show and each hit in turn (and every hit
// at once). Each case runs in a process of its own, forked from a host that has run nothing, and
// is judged by Verdict.h. Prints the figures and every violation; exits 1 on any.
//
//   fault_sweep [--jobs N] [REQUESTS]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Contracts.h"
#include "ErrorStringService.h"
#include "HostSession.h"
#include "ParvoID.h"
#include "RequestRunner.h"
#include "Requests.h"
#include "SweepRun.h"
#include "Verdict.h"
#include "Workspace.h"
#include "host/Session.h"

namespace {

using sweep::Fault;
using sweep::RunRecord;

// A request with the settings in force where it stands in the file.
struct Step {
	program::Request request;
	std::vector<program::Request> settings;
};

// A case waits no longer than this: a request that hangs is a violation too.
constexpr unsigned kCaseSeconds = 60;

bool IsSetting(const program::Request& request)
{
	using Verb = program::Request::Verb;
	return request.verb == Verb::kVersion || request.verb == Verb::kLocaleIndependent || request.verb == Verb::kLanguage;
}

// What a child answered: work's text and the blocks of host memory it left, or, when it died
// before answering, how it ended.
struct ChildAnswer {
	bool answered = false;
	long long blocksLeft = 0;
	std::string text;
};

// Runs work, then starts the host again, which frees everything the session held (the companion's
// data that work changed too), and answers the blocks of host memory then live beyond those live
// before work: what work made and nothing freed. Nothing of work's stays on the heap meanwhile.
std::string RunCountingBlocks(const std::function<std::string()>& work)
{
	static char text[1 << 20];
	size_t size = 0;
	const long long blocksBefore = host::LiveHostAllocations();
	{
		const std::string answer = work();
		size = std::min(answer.size(), sizeof text);
		std::memcpy(text, answer.data(), size);
	}
	host::HostSession::Start();
	const long long blocksLeft = host::LiveHostAllocations() - blocksBefore;
	return std::to_string(blocksLeft) + " " + std::string(text, size);
}

// Processes forked from this one, each writing its answer to a pipe, taken in the order they were
// started, at most `jobs` at a time.
class Children {
public:
	explicit Children(int jobs) : fJobs(jobs) {}

	// Runs work in a child (RunCountingBlocks); done is called with what it answered.
	void Start(std::function<std::string()> work, std::function<void(const ChildAnswer&)> done)
	{
		while (static_cast<int>(fRunning.size()) >= fJobs)
			FinishOldest();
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
			alarm(kCaseSeconds);
			const std::string answer = "+" + RunCountingBlocks(work);
			for (size_t written = 0; written < answer.size();) {
				const ssize_t n = write(ends[1], answer.data() + written, answer.size() - written);
				if (n <= 0)
					_exit(3);
				written += static_cast<size_t>(n);
			}
			// Skips the process's exit handlers: the host's state belongs to the parent.
			_exit(0);
		}
		close(ends[1]);
		fRunning.push_back({pid, ends[0], std::move(done)});
	}

	void FinishAll()
	{
		while (!fRunning.empty())
			FinishOldest();
	}

private:
	struct Child {
		pid_t pid;
		int pipe;
		std::function<void(const ChildAnswer&)> done;
	};

	void FinishOldest()
	{
		Child child = std::move(fRunning.front());
		fRunning.pop_front();
		std::string answer;
		char buffer[65536];
		for (ssize_t n; (n = read(child.pipe, buffer, sizeof buffer)) > 0;)
			answer.append(buffer, static_cast<size_t>(n));
		close(child.pipe);
		int status = 0;
		waitpid(child.pid, &status, 0);
		ChildAnswer result;
		if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !answer.empty() && answer[0] == '+') {
			const size_t space = answer.find(' ');
			result.answered = true;
			result.blocksLeft = std::atoll(answer.c_str() + 1);
			result.text = answer.substr(space + 1);
		} else {
			const std::string how = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
														: "exited with status " + std::to_string(WEXITSTATUS(status));
			result.text = "crashed or reported by a sanitizer (" + how + ")";
		}
		child.done(result);
	}

	int fJobs;
	std::deque<Child> fRunning;
};

std::vector<Step> ReadSteps(const std::string& file, bool& ok)
{
	std::vector<Step> steps;
	std::ifstream in(file);
	ok = static_cast<bool>(in);
	std::vector<program::Request> inForce;
	std::string line;
	for (int number = 1; std::getline(in, line); ++number) {
		program::Request request;
		std::string error;
		const program::ParseResult result = program::ParseRequestLine(line, request, error);
		if (result == program::ParseResult::kMalformed) {
			std::fprintf(stderr, "fault_sweep: %s line %d: %s\n", file.c_str(), number, error.c_str());
			ok = false;
		} else if (result == program::ParseResult::kRequest && IsSetting(request)) {
			inForce.push_back(request);
		} else if (result == program::ParseResult::kRequest) {
			steps.push_back({request, inForce});
		}
	}
	return steps;
}

// The cases of one point that a request reaches `hits` times: each hit alone, and every hit.
std::vector<Fault> CasesOf(const std::string& point, int hits)
{
	std::vector<Fault> cases;
	for (host::faults::Kind kind : sweep::KindsAt(point)) {
		for (int skip = 0; skip < hits; ++skip)
			cases.push_back({point, kind, skip, 1});
		if (hits > 1)
			cases.push_back({point, kind, 0, -1});
	}
	return cases;
}

int Sweep(const std::string& file, int jobs)
{
	const auto start = std::chrono::steady_clock::now();
	host::HostSession::Start();
	const program::Workspace workspace = program::BuildWorkspace(program::SampleWorkspaceJson());
	InterfacePtr<IErrorStringService> errorStrings(static_cast<IErrorStringService*>(
		host::Session::Get().CreateBoss(kParvoErrorStringServiceBoss, IID_IERRORSTRINGSERVICE)));
	program::RequestRunner runner(host::HostSession::Current(), workspace, errorStrings.get());

	bool readable = false;
	const std::vector<Step> steps = ReadSteps(file, readable);
	if (!readable || steps.empty()) {
		std::fprintf(stderr, "fault_sweep: no requests to sweep in %s\n", file.c_str());
		return 2;
	}

	std::vector<std::string> violations;
	Children children(jobs);

	// The blocks that a child leaves when it runs no request: the start of a new host, against the
	// one forked. A request that leaves any other number made blocks that nothing freed (or freed
	// some it did not make).
	long long blocksOfNothing = 0;
	children.Start([] { return std::string(); }, [&](const ChildAnswer& answer) {
		if (!answer.answered)
			violations.push_back("a run of no request | " + answer.text);
		blocksOfNothing = answer.blocksLeft;
	});
	children.FinishAll();
	auto blocksLost = [&](const ChildAnswer& answer) {
		const long long lost = answer.blocksLeft - blocksOfNothing;
		return lost == 0 ? std::string() : std::to_string(lost) + " blocks of host memory left that nothing frees";
	};

	// What each request does unfaulted, and which points it reaches.
	std::vector<RunRecord> baselines(steps.size());
	for (size_t i = 0; i < steps.size(); ++i) {
		children.Start(
			[&, i] { return sweep::Serialize(sweep::RunRequest(runner, steps[i].settings, steps[i].request, nullptr, workspace)); },
			[&, i](const ChildAnswer& answer) {
				const std::string where = steps[i].request.text + " | unfaulted | ";
				if (!answer.answered) {
					violations.push_back(where + answer.text);
					return;
				}
				baselines[i] = sweep::Deserialize(answer.text);
				std::string fault = sweep::CheckUnfaulted(baselines[i]);
				if (fault.empty())
					fault = blocksLost(answer);
				if (!fault.empty())
					violations.push_back(where + fault);
			});
	}
	children.FinishAll();

	size_t cases = 0;
	size_t allowed = 0;
	size_t pointsReached = 0;
	std::set<std::string> points;
	for (size_t i = 0; i < steps.size(); ++i) {
		for (const auto& hit : baselines[i].hits) {
			points.insert(hit.first);
			++pointsReached;
			for (const Fault& fault : CasesOf(hit.first, hit.second)) {
				++cases;
				children.Start(
					[&, i, fault] {
						const Step& step = steps[i];
						const RunRecord run = sweep::RunRequest(runner, step.settings, step.request, &fault, workspace);
						return sweep::Encode(sweep::Judge(step.request, fault, baselines[i], run));
					},
					[&, i, fault](const ChildAnswer& answer) {
						const std::string where = steps[i].request.text + " | " + sweep::Describe(fault) + " | ";
						if (!answer.answered) {
							violations.push_back(where + answer.text);
							return;
						}
						const sweep::Verdict verdict = sweep::Decode(answer.text);
						const std::string lost = blocksLost(answer);
						if (verdict.kind == sweep::Verdict::Kind::kViolation)
							violations.push_back(where + verdict.text);
						else if (!lost.empty())
							violations.push_back(where + lost);
						else if (verdict.kind == sweep::Verdict::Kind::kAllowed)
							++allowed;
					});
			}
		}
	}
	children.FinishAll();

	for (const std::string& violation : violations)
		std::printf("VIOLATION %s\n", violation.c_str());
	const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	std::printf("fault sweep of %s: %zu requests, %zu fault points (%zu reached by request), %zu cases, "
		"%zu allowed differences, %zu violations, %.1f s\n",
		file.c_str(), steps.size(), points.size(), pointsReached, cases, allowed, violations.size(), seconds);
	return violations.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
	std::string file = PARVO_SOURCE_DIR "/examples/requests.txt";
	int jobs = static_cast<int>(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
	for (int i = 1; i < argc; ++i) {
		const std::string argument = argv[i];
		if (argument == "--jobs" && i + 1 < argc) {
			jobs = std::max(1, std::atoi(argv[++i]));
		} else if (argument.rfind("--", 0) != 0) {
			file = argument;
		} else {
			std::fprintf(stderr, "usage: fault_sweep [--jobs N] [REQUESTS]\n");
			return 2;
		}
	}
	try {
		return Sweep(file, jobs);
	} catch (const std::exception& failure) {
		std::fprintf(stderr, "fault_sweep: %s\n", failure.what());
		return 2;
	}
}
