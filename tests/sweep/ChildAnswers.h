// What a child of the sweep writes to it, and how a child ended, said plainly.
//
// One frame per run, 'A' <blocks left> ' ' <size> '\n' <text>; then 'E' when the child ended
// well, 'L' when the leak checker found memory lost, or 'S' when a sanitizer's report ended it.
#pragma once

#include <string>
#include <vector>

namespace sweep {

// What a run answered, from the child that settled it: the work's text, the blocks of host memory
// it left, and whether the leak checker found memory lost where it ran alone; or, when its child
// died in it and it dies alone too, how that child ended.
struct WorkAnswer {
	bool answered = false;
	long long blocksLeft = 0;
	bool leaked = false;
	std::string text;
};

constexpr char kEndTag = 'E';
constexpr char kLostTag = 'L';
constexpr char kSanitizerTag = 'S';

std::string Frame(long long blocksLeft, const std::string& text);

struct ChildAnswers {
	enum class End { kWell, kLost, kSanitizer, kCutShort, kGarbled };
	std::vector<WorkAnswer> answers;
	End end = End::kCutShort;
};
ChildAnswers ParseChildAnswers(const std::string& bytes);

// How a child that did not end well ended (status as waitpid gives it), for `jobs` runs that had
// `workSeconds` each: "killed by signal 11 (Segmentation fault)", "gave no answer within 60 s", ...
std::string HowItEnded(int status, const ChildAnswers& parsed, size_t jobs, unsigned workSeconds);

}  // namespace sweep
