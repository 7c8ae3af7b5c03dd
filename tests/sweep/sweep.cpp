// The fault sweep: every request of a request file, run as parvohost runs it on a fresh host and
// the sample workspace, first unfaulted to learn which fault points it reaches and how often, then
// once for each point, each kind of fault the point can show and each hit in turn (and every hit
// at once). Each case runs on a host started afresh, in a process forked from the sweep's
// (Children.h), and is judged by Verdict.h. Prints the figures and every violation; exits 1 on any.
//
//   fault_sweep [--jobs N] [REQUESTS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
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

// The violations found, each under the place of its case in the sweep's order, which is the order
// they are printed in whatever order the children end.
class Violations {
public:
	void Add(size_t place, const std::string& text) { fByPlace.emplace(place, text); }
	size_t Count() const { return fByPlace.size(); }
	void Print() const
	{
		for (const auto& violation : fByPlace)
			std::printf("VIOLATION %s\n", violation.second.c_str());
	}

private:
	std::multimap<size_t, std::string> fByPlace;
};

int Sweep(const std::string& file, int jobs)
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
	size_t place = 0;
	sweep::Children children(host, jobs);

	// The blocks that a work leaves when it runs no request: the start of a new host, against the
	// one it began on. A request that leaves any other number made blocks that nothing freed (or
	// freed some it did not make).
	long long blocksOfNothing = 0;
	children.Add({[](const sweep::Bench&) { return std::string(); }}, {[&, at = place++](const sweep::WorkAnswer& answer) {
		if (!answer.answered)
			violations.Add(at, "a run of no request | " + answer.text);
		blocksOfNothing = answer.blocksLeft;
	}});
	children.RunAll();
	auto blocksLost = [&](const sweep::WorkAnswer& answer) {
		const long long lost = answer.blocksLeft - blocksOfNothing;
		return lost == 0 ? std::string() : std::to_string(lost) + " blocks of host memory left that nothing frees";
	};

	// What each request does unfaulted, and which points it reaches: the requests in turn, shared
	// out among as many children as run at a time.
	std::vector<RunRecord> baselines(steps.size());
	const size_t share = (steps.size() + static_cast<size_t>(jobs) - 1) / static_cast<size_t>(jobs);
	for (size_t first = 0; first < steps.size(); first += share) {
		std::vector<sweep::Work> works;
		std::vector<sweep::Done> done;
		for (size_t i = first; i < std::min(first + share, steps.size()); ++i) {
			works.push_back([&, i](const sweep::Bench& bench) {
				const Step& step = steps[i];
				return sweep::Serialize(
					sweep::RunRequest(bench.runner, step.settings, step.request, nullptr, bench.workspace, bench.checkLeaks));
			});
			done.push_back([&, i, at = place++](const sweep::WorkAnswer& answer) {
				const std::string where = steps[i].request.text + " | unfaulted | ";
				if (!answer.answered) {
					violations.Add(at, where + answer.text);
					return;
				}
				baselines[i] = sweep::Deserialize(answer.text);
				std::string fault = sweep::CheckUnfaulted(baselines[i]);
				if (fault.empty())
					fault = blocksLost(answer);
				if (!fault.empty())
					violations.Add(at, where + fault);
			});
		}
		children.Add(std::move(works), std::move(done));
	}
	children.RunAll();

	// The cases of each request share a child.
	size_t cases = 0;
	size_t allowed = 0;
	size_t pointsReached = 0;
	std::set<std::string> points;
	std::vector<size_t> violationsOfStep(steps.size());
	std::vector<bool> lostTogether(steps.size());
	for (size_t i = 0; i < steps.size(); ++i) {
		std::vector<sweep::Work> works;
		std::vector<sweep::Done> done;
		for (const auto& hit : baselines[i].hits) {
			points.insert(hit.first);
			++pointsReached;
			for (const Fault& fault : CasesOf(hit.first, hit.second)) {
				++cases;
				works.push_back([&, i, fault](const sweep::Bench& bench) {
					const Step& step = steps[i];
					const RunRecord run =
						sweep::RunRequest(bench.runner, step.settings, step.request, &fault, bench.workspace, bench.checkLeaks);
					return sweep::Encode(sweep::Judge(step.request, fault, baselines[i], run));
				});
				done.push_back([&, i, fault, at = place++](const sweep::WorkAnswer& answer) {
					const std::string where = steps[i].request.text + " | " + sweep::Describe(fault) + " | ";
					const sweep::Verdict verdict =
						answer.answered ? sweep::Decode(answer.text) : sweep::Verdict{sweep::Verdict::Kind::kViolation, answer.text};
					const std::string lost = answer.answered ? blocksLost(answer) : std::string();
					if (verdict.kind != sweep::Verdict::Kind::kViolation && lost.empty()) {
						allowed += verdict.kind == sweep::Verdict::Kind::kAllowed ? 1 : 0;
						return;
					}
					violations.Add(at, where + (verdict.kind == sweep::Verdict::Kind::kViolation ? verdict.text : lost));
					++violationsOfStep[i];
				});
			}
		}
		if (!works.empty())
			children.Add(std::move(works), std::move(done), [&, i] { lostTogether[i] = true; });
	}
	children.RunAll();
	// Memory that the leak checker found lost where a request's cases ran together, and in none of
	// them run alone.
	for (size_t i = 0; i < steps.size(); ++i) {
		if (lostTogether[i] && violationsOfStep[i] == 0)
			violations.Add(place++, steps[i].request.text + " | its cases in one process | leaked memory (the leak report is above)");
	}

	violations.Print();
	const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	std::printf("fault sweep of %s: %zu requests, %zu fault points (%zu reached by request), %zu cases, "
		"%zu allowed differences, %zu violations, %.1f s\n",
		file.c_str(), steps.size(), points.size(), pointsReached, cases, allowed, violations.Count(), seconds);
	return violations.Count() == 0 ? 0 : 1;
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
