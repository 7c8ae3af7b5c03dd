// The sweep's rules (Contracts.h).
#include "Contracts.h"

#include <cstdlib>

namespace sweep {

namespace {

using host::faults::Kind;

// Calls whose failure is no answer: a pointer, or nothing at all. An armed error acts there as an
// armed null, so only null is swept.
const std::vector<std::string> kPointerPoints = {
	"QueryInterface/", "QueryUtils/", "CreateObject", "IDataBase::InstantiateObject",
	"ScriptUtils::CreateProxyScriptObject", "ScriptUtils::QueryWorkspace",
	"TextAttributeAccess::QueryTextAttribute", "IParvoCmdUtils::CreateModifyStyleCmd",
	"IParvoStyleData::QueryNthRule", "IParvoRuleItems::GetItem", "HostAllocate",
};

// Calls that have no failure answer of their own: only an exception can come out of them.
const std::vector<std::string> kThrowOnlyPoints = {
	"IParvoUtils::MakeAdjustment", "IParvoRuleItems::GetItemNames", "IParvoAttrMap::GetEntryIterator",
	"AttrMapIterator::Next", "AttrMapIterator::GetEntry", "IParvoAttrMap::SetEntry",
	"IParvoCmdUtils::SetRuleDataItem", "TextAttrScriptUtility::TextAttrScriptUtility",
};

// Calls that never throw: the host's allocation for plug-ins answers null when memory runs out.
const std::vector<std::string> kNonThrowingPoints = {"HostAllocate"};

// Whether names holds point, or a family of points ("QueryInterface/") that it belongs to.
bool Names(const std::vector<std::string>& names, const std::string& point)
{
	for (const std::string& name : names) {
		if (point == name || (name.back() == '/' && point.rfind(name, 0) == 0))
			return true;
	}
	return false;
}

// What an allowed answer may be, beside the unfaulted one.
constexpr const char* kFewer = "a smaller count, not below 0";
constexpr const char* kEmptyElements = "the same list with elements read as (empty)";

// A difference the product's rules allow: a request of verb on a property or collection named
// last in its path answers `answer` (a value as written, kFewer or kEmptyElements) when the fault
// is a null at one of points.
struct AllowedRule {
	const char* rule;
	program::Request::Verb verb;
	std::vector<std::string> lasts;  // the last step of the path as written
	const char* answer;
	std::vector<std::string> points;
};

using Verb = program::Request::Verb;

const std::vector<AllowedRule> kAllowedRules = {
	{"styles are counted in the script object's workspace: without a workspace or its style list "
		"there are none", Verb::kCount, {"copyfitStyles"}, "0: 0",
		{"QueryUtils/0x00007715", "QueryInterface/0x00007715", "ScriptUtils::QueryWorkspace",
			"QueryInterface/0x000BA401"}},
	{"rules are counted on the style's data: without it there are none, a rule kind needs the "
		"companion's rule utilities, and a place in the style that gives no rule ends the count",
		Verb::kCount, {"copyfitRules", "paragraphRules", "frameRules", "storyRules"}, kFewer,
		{"QueryInterface/0x000BA400", "IParvoStyleData::QueryNthRule", "QueryInterface/0x000BA407",
			"IDataBase::InstantiateObject", "QueryUtils/0x000BA409", "QueryInterface/0x000BA409"}},
	{"a rule's line count is its item \"line_count\": a rule without its items, or without that item, "
		"reads -1", Verb::kGet, {"lineCount"}, "0: -1",
		{"QueryInterface/0x000BA40E", "IDataBase::InstantiateObject", "IParvoRuleItems::GetItem"}},
	{"a rule without its items has none to count", Verb::kCount, {"ruleDataItems"}, "0: 0",
		{"QueryInterface/0x000BA40E"}},
	{"an object of a rule's object list that the host cannot instantiate reads as the empty value",
		Verb::kGet, {"ruleObjects"}, kEmptyElements, {"IDataBase::InstantiateObject", "QueryInterface/0x00007703"}},
	{"the host's reference converter reads a reference to no object as none, and one whose object it "
		"cannot reach reads the same",
		Verb::kGet, {"qvtcSwatch", "qvhcSwatch", "qvlcSwatch", "qvwrSwatch"}, "0: none",
		{"IDataBase::InstantiateObject", "QueryInterface/0x00007703", "QueryInterface/0x00001004"}},
	{"an item listed whose value the companion then does not give holds the empty value",
		Verb::kGet, {"value", "valueType"}, "0: (empty)", {"IParvoRuleItems::GetItem"}},
	{"a text without an attribute of the class (direct: none on the text; through the utility: no "
		"report, or a report without the copyfit map) reads as the empty list", Verb::kGet,
		{"characterCopyfit", "paragraphCopyfit"}, "0: []",
		{"TextAttributeAccess::QueryTextAttribute", "QueryInterface/0x00007705", "QueryInterface/0x000BA40A"}},
};

// The elements of a flat list answer, "0: [a, b]"; none for anything else.
std::vector<std::string> Elements(const std::string& answer)
{
	std::vector<std::string> elements;
	if (answer.rfind("0: [", 0) != 0 || answer.back() != ']' || answer.size() == 5)
		return elements;
	const std::string inside = answer.substr(4, answer.size() - 5);
	for (size_t start = 0;;) {
		const size_t comma = inside.find(", ", start);
		elements.push_back(inside.substr(start, comma - start));
		if (comma == std::string::npos)
			return elements;
		start = comma + 2;
	}
}

bool Matches(const AllowedRule& rule, const program::Request& request, const Fault& fault,
	const std::string& baseline, const std::string& line)
{
	if (request.verb != rule.verb || !Names(rule.lasts, request.path.steps.back().text))
		return false;
	if (fault.kind != Kind::kNull || !Names(rule.points, fault.point))
		return false;
	const std::string answer = AnswerOf(line, request);
	const std::string before = AnswerOf(baseline, request);
	if (rule.answer == kFewer) {
		if (answer.rfind("0: ", 0) != 0 || before.rfind("0: ", 0) != 0)
			return false;
		const int count = std::atoi(answer.c_str() + 3);
		return count >= 0 && count < std::atoi(before.c_str() + 3);
	}
	if (rule.answer == kEmptyElements) {
		const std::vector<std::string> elements = Elements(answer);
		const std::vector<std::string> expected = Elements(before);
		if (elements.empty() || elements.size() != expected.size())
			return false;
		for (size_t i = 0; i < elements.size(); ++i) {
			if (elements[i] != expected[i] && elements[i] != "(empty)")
				return false;
		}
		return true;
	}
	return answer == rule.answer;
}

}  // namespace

std::vector<Kind> KindsAt(const std::string& point)
{
	std::vector<Kind> kinds;
	if (!Names(kThrowOnlyPoints, point)) {
		kinds.push_back(Kind::kNull);
		if (!Names(kPointerPoints, point))
			kinds.push_back(Kind::kError);
	}
	if (!Names(kNonThrowingPoints, point)) {
		kinds.push_back(Kind::kThrowBadAlloc);
		kinds.push_back(Kind::kThrowHostException);
	}
	return kinds;
}

const char* AllowedDifference(const program::Request& request, const Fault& fault, const std::string& baseline,
	const std::string& line)
{
	for (const AllowedRule& rule : kAllowedRules) {
		if (Matches(rule, request, fault, baseline, line))
			return rule.rule;
	}
	return nullptr;
}

}  // namespace sweep
