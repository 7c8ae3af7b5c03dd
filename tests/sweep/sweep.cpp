// The fault sweep: every request of a request file, run as parvohost runs it on a fresh host and
// the sample workspace, first unfaulted to learn which fault points it reaches and how often, then
// once for each point, each kind of fault the point can show and each hit in turn (and every hit
// at once). Each case runs on a host started afresh, in a process forked from the sweep's
// (Children.h), and is judged by Verdict.h. Prints every violation as it is found, then the
// figures; exits 1 on any, and when its deadline (540 s by default) stops it before the end, having
// said what it did not reach.
//
//   fault_sweep [--jobs N] [--deadline SECONDS] [REQUESTS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Children.h"
#include "Contracts.h"
#include "Requests.h"
#include "SweepRun.h"
#include "Verdict.h"

namespace {

using sweep::Fault;
using sweep::RunRecord;

// A request with the settings in force where it stands in the file.
struct Step {
	program::Request request;
	std::vector<program::Request> settings;
};

bool IsSetting(const program::Request& request)
{
	using Verb = program::Request::Verb;
	return request.verb == Verb::kVersion || request.verb == Verb::kLocaleIndependent || request.verb == Verb::kLanguage;
}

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

// The violations found, each printed as soon as it is known, so that a sweep stopped from outside
// has said what it found.
class Violations {
public:
	void Add(std::string text)
	{
		++fCount;
		while (!text.empty() && text.back() == '\n')
			text.pop_back();
		std::printf("VIOLATION %s\n", text.c_str());
		std::fflush(stdout);
	}
	size_t Count() const { return fCount; }

private:
	size_t fCount = 0;
};

std::string Joined(const std::vector<std::string>& parts, const char* separator)
{
	std::string joined;
	for (const std::string& part : parts)
		joined += (joined.empty() ? "" : separator) + part;
	return joined;
}

int Sweep(const std::string& file, int jobs, std::chrono::seconds limit)
{
	const auto start = std::chrono::steady_clock::now();
	sweep::FreshHost host;

	bool readable = false;
	const std::vector<Step> steps = ReadSteps(file, readable);
	if (!readable || steps.empty()) {
		std::fprintf(stderr, "fault_sweep: no requests to sweep in %s\n", file.c_str());
		return 2;
	}

	Violations violations;
	sweep::Children children(host, jobs, start + limit, [&](const std::string& finding) { violations.Add(finding); });
	size_t cases = 0;
	size_t allowed = 0;
	size_t pointsReached = 0;
	std::set<std::string> points;
	// notBegun: nil when the sweep ended, else what the deadline left of it beyond NotReached.
	auto finish = [&](const char* notBegun) {
		const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
		if (notBegun != nullptr) {
			std::printf("fault sweep of %s: stopped at its deadline of %lld s\n", file.c_str(),
				static_cast<long long>(limit.count()));
			for (const std::string& left : children.NotReached())
				std::printf("NOT REACHED %s\n", left.c_str());
			if (*notBegun != '\0')
				std::printf("NOT REACHED %s\n", notBegun);
		}
		std::printf("fault sweep of %s: %zu requests, %zu fault points (%zu reached by request), %zu cases, "
			"%zu allowed differences, %zu violations, %.1f s\n",
			file.c_str(), steps.size(), points.size(), pointsReached, cases, allowed, violations.Count(), seconds);
		return notBegun == nullptr && violations.Count() == 0 ? 0 : 1;
	};

	// The blocks that a job leaves when it runs no request: the start of a new host, against the
	// one it began on. A request that leaves any other number made blocks that nothing freed (or
	// freed some it did not make).
	const std::string nothing = "a run of no request";
	long long blocksOfNothing = 0;
	children.Add(nothing, {{nothing, [](const sweep::Bench&) { return std::string(); }, [&](const sweep::WorkAnswer& answer) {
		if (!answer.answered || answer.leaked)
			violations.Add(nothing + " | " + (answer.answered ? "leaked memory (the leak report is above)" : answer.text));
		blocksOfNothing = answer.blocksLeft;
	}}}, {});
	if (!children.RunAll())
		return finish("the unfaulted runs and the faulted cases of every request");
	// What a job's process found of it besides its verdict.
	auto processFindings = [&](const sweep::WorkAnswer& answer, std::vector<std::string>& found) {
		if (!answer.answered) {
			found.push_back(answer.text);
			return;
		}
		const long long lost = answer.blocksLeft - blocksOfNothing;
		if (lost != 0)
			found.push_back(std::to_string(lost) + " blocks of host memory left that nothing frees");
		if (answer.leaked)
			found.push_back("leaked memory (the leak report is above)");
	};

	// What each request does unfaulted, and which points it reaches: the requests in turn, shared
	// out among as many children as run at a time.
	std::vector<RunRecord> baselines(steps.size());
	std::vector<bool> lostUnfaulted(steps.size());
	const size_t share = (steps.size() + static_cast<size_t>(jobs) - 1) / static_cast<size_t>(jobs);
	for (size_t first = 0; first < steps.size(); first += share) {
		std::vector<sweep::Job> batch;
		std::vector<std::string> requests;
		for (size_t i = first; i < std::min(first + share, steps.size()); ++i) {
			requests.push_back(steps[i].request.text);
			auto work = [&, i](const sweep::Bench& bench) {
				const Step& step = steps[i];
				return sweep::Serialize(sweep::RunRequest(bench.runner, step.settings, step.request, nullptr, bench.workspace));
			};
			auto done = [&, i](const sweep::WorkAnswer& answer) {
				std::vector<std::string> found;
				processFindings(answer, found);
				lostUnfaulted[i] = answer.leaked;
				if (answer.answered) {
					baselines[i] = sweep::Deserialize(answer.text);
					const std::string fault = sweep::CheckUnfaulted(baselines[i]);
					if (!fault.empty())
						found.insert(found.begin(), fault);
				}
				if (!found.empty())
					violations.Add(steps[i].request.text + " | unfaulted | " + Joined(found, "; "));
			};
			batch.push_back({"unfaulted " + steps[i].request.text, work, done});
		}
		// Every request's cases stand on its unfaulted run.
		sweep::Children::Rules rules;
		rules.aloneAfterSharedDeaths = true;
		children.Add("the unfaulted runs of " + Joined(requests, "; "), std::move(batch), rules);
	}
	if (!children.RunAll())
		return finish("the faulted cases of every request");

	// The cases of each request share a child.
	for (size_t i = 0; i < steps.size(); ++i) {
		std::vector<sweep::Job> batch;
		for (const auto& hit : baselines[i].hits) {
			points.insert(hit.first);
			++pointsReached;
			for (const Fault& fault : CasesOf(hit.first, hit.second)) {
				++cases;
				auto work = [&, i, fault](const sweep::Bench& bench) {
					const Step& step = steps[i];
					const RunRecord run = sweep::RunRequest(bench.runner, step.settings, step.request, &fault, bench.workspace);
					return sweep::Encode(sweep::Judge(step.request, fault, baselines[i], run));
				};
				auto done = [&, i, fault](const sweep::WorkAnswer& answer) {
					std::vector<std::string> found;
					const sweep::Verdict verdict = answer.answered ? sweep::Decode(answer.text) : sweep::Verdict{};
					if (verdict.kind == sweep::Verdict::Kind::kViolation)
						found.push_back(verdict.text);
					processFindings(answer, found);
					if (!found.empty())
						violations.Add(steps[i].request.text + " | " + sweep::Describe(fault) + " | " + Joined(found, "; "));
					else if (verdict.kind == sweep::Verdict::Kind::kAllowed)
						++allowed;
				};
				batch.push_back({sweep::Describe(fault), work, done});
			}
		}
		// Where the request loses memory unfaulted, the leak checker, which only says whether any
		// was lost, can tell nothing of its cases: that violation stands for them.
		if (!batch.empty())
			children.Add(steps[i].request.text, std::move(batch), {!lostUnfaulted[i], false});
	}
	if (!children.RunAll())
		return finish("");
	return finish(nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
	std::string file = PARVO_SOURCE_DIR "/examples/requests.txt";
	int jobs = static_cast<int>(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
	// Below CTest's limit for the sweep (600 s), with room to stop the children and say so.
	long long limit = 540;
	for (int i = 1; i < argc; ++i) {
		const std::string argument = argv[i];
		if (argument == "--jobs" && i + 1 < argc) {
			jobs = std::max(1, std::atoi(argv[++i]));
		} else if (argument == "--deadline" && i + 1 < argc) {
			limit = std::max(1, std::atoi(argv[++i]));
		} else if (argument.rfind("--", 0) != 0) {
			file = argument;
		} else {
			std::fprintf(stderr, "usage: fault_sweep [--jobs N] [--deadline SECONDS] [REQUESTS]\n");
			return 2;
		}
	}
	try {
		return Sweep(file, jobs, std::chrono::seconds(limit));
	} catch (const std::exception& failure) {
		std::fprintf(stderr, "fault_sweep: %s\n", failure.what());
		return 2;
	}
}
