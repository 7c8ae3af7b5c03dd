// What a child of the sweep writes to it (ChildAnswers.h).
#include "ChildAnswers.h"

#include <sys/wait.h>

#include <csignal>
#include <cstring>

namespace sweep {

namespace {

constexpr char kAnswerTag = 'A';

// A number at bytes[at], up to the delimiter: short when the bytes end first (the child died
// writing it), garbled when anything else stands there.
enum class Field { kRead, kShort, kGarbled };
// Reads at most 18 digits, so the value stays below 10^18 and fits a long long; a 19th digit
// garbles the field. For "A-3 5\nab" with at 1: the '-' is taken, 3 is read, the space ends it,
// number is -3 and at moves to 4, just past the delimiter.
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
	// Running out of bytes inside the digits, or before any digit, counts as cut short, not
	// garbled.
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
	// Frame(2, "ok") gives "A2 2\nok"; the size lets the parser take text that holds newlines or
	// tag letters.
	return kAnswerTag + std::to_string(blocksLeft) + " " + std::to_string(text.size()) + "\n" + text;
}

ChildAnswers ParseChildAnswers(const std::string& bytes)
{
	ChildAnswers parsed;
	for (size_t at = 0; at < bytes.size();) {
		const char tag = bytes[at];
		// An end tag must be the last byte, else the whole is garbled; the sanitizer's tag stands
		// wherever it comes.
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
		// Fewer text bytes than the size: the end stays kCutShort, the default, and the partial
		// frame is not kept.
		if (bytes.size() - at < static_cast<unsigned long long>(size))
			return parsed;  // cut short
		answer.answered = true;
		answer.text = bytes.substr(at, static_cast<size_t>(size));
		parsed.answers.push_back(std::move(answer));
		at += static_cast<size_t>(size);
	}
	// Bytes that stop between frames, with no end tag, also leave kCutShort.
	return parsed;
}

std::string HowItEnded(int status, const ChildAnswers& parsed, size_t jobs, unsigned workSeconds)
{
	const size_t answered = parsed.answers.size();
	// Checks go from the sanitizer, whose report ends the process like any other death, through
	// the alarm each run sets (SIGALRM), other signals and non-zero statuses, to what an exit 0
	// left unsaid.
	if (parsed.end == ChildAnswers::End::kSanitizer)
		return "ended by a sanitizer's report (above)";
	if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
		return "gave no answer within " + std::to_string(workSeconds) + " s";
	if (WIFSIGNALED(status))
		return "killed by " + SignalName(WTERMSIG(status));
	if (WEXITSTATUS(status) != 0)
		return "exited with status " + std::to_string(WEXITSTATUS(status));
	if (parsed.end == ChildAnswers::End::kGarbled)
		return "exited 0, but what it wrote does not parse";
	if (answered == 0)
		return "exited 0 before it answered";
	if (answered < jobs)
		return "exited 0 after " + std::to_string(answered) + " of its " + std::to_string(jobs) + " answers";
	return "exited 0 without saying that it ended";
}

}  // namespace sweep
