// Parsing parvohost's request lines (their grammar, for users, is in parvohost.md at the top of
// the repository): a verb, a path from document in steps joined by dots, and for set a value.
// Names resolve to script IDs against what the resource definitions declare.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "HostClasses.h"
#include "LineReader.h"
#include "Requests.h"
#include "ScriptRefConverter.h"
#include "ScriptingModel.h"

namespace program {

namespace {

// Lower case without blanks: "copyfit styles" and "copyfitStyles" are one name.
std::string Squashed(const std::string& name)
{
	// Only spaces are dropped, not tabs; the cast keeps bytes above 0x7F valid for tolower.
	std::string squashed;
	for (char c : name) {
		if (c != ' ')
			squashed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	}
	return squashed;
}

// A path step as written, before it is known what it names.
struct WrittenStep {
	std::string name;  // empty for a code
	ScriptID code;
	bool hasIndex = false;
	int32 index = 0;
};

ScriptID PropertyNamed(const WrittenStep& step)
{
	// A written 'code' is used as it is, without looking it up in the model.
	if (step.name.empty())
		return step.code;
	const host::PropertyInfo* info = host::ScriptingModel::Get().FindPropertyByName(step.name);
	if (info == nil)
		Fail("no property is named \"" + step.name + "\"");
	return info->id;
}

ScriptID ObjectTypeNamed(const WrittenStep& step)
{
	if (step.name.empty())
		return step.code;
	const std::string wanted = Squashed(step.name);
	for (const host::ObjectTypeInfo& info : host::ScriptingModel::Get().GetObjectTypes()) {
		// Model names may hold blanks and capitals a path word cannot; squashed, they compare
		// alike, and the first type that matches wins.
		if (Squashed(info.name) == wanted || Squashed(info.pluralName) == wanted)
			return info.type;
	}
	Fail("no collection is named \"" + step.name + "\"");
}

int32 Index(const std::string& digits)
{
	// errno is cleared because strtoll sets it only on overflow and otherwise leaves an old value.
	errno = 0;
	const long long index = std::strtoll(digits.c_str(), nullptr, 10);
	// Only plain digits pass: "", "-1", "+1" and " 1" all fail, as does 2147483648, which is above
	// the int32 maximum.
	const bool allDigits = !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
	if (!allDigits || errno != 0 || index > std::numeric_limits<int32>::max())
		Fail("an index is a number from 0 in brackets, as [1]");
	return static_cast<int32>(index);
}

std::vector<WrittenStep> ReadSteps(LineReader& in)
{
	// Word skips blanks before "document", but the dots are taken raw, so "document .texts" has no
	// steps and ReadPath refuses it.
	const std::string root = in.Word();
	if (root != "document")
		Fail(root.empty() ? "a path to an object expected" : "a path starts at document, not at \"" + root + "\"");
	std::vector<WrittenStep> steps;
	while (in.TakeRaw('.')) {
		WrittenStep step;
		if (in.PeekRaw() == '\'')
			step.code = in.CodeRaw();
		else if ((step.name = in.WordRaw()).empty())
			Fail("a name or a 'code' expected after a dot");
		if (in.TakeRaw('[')) {
			step.hasIndex = true;
			// WordRaw reads the index, so "[ 1]" gives an empty word and "[-1]" gives "-1", both
			// of which Index refuses.
			step.index = Index(in.WordRaw());
			if (!in.TakeRaw(']'))
				Fail("an index is a number from 0 in brackets, as [1]");
		}
		steps.push_back(step);
	}
	return steps;
}

// What the steps of a path name. The last step depends on the verb: an element or a property
// (get, and a path that names an object value), a property (set), a collection (count) or a
// method (call).
Path ReadPath(LineReader& in, Request::Verb verb)
{
	std::vector<WrittenStep> written = ReadSteps(in);
	// A bare "document" is refused, so every parsed path has a last step for RequestRunner.
	if (written.empty())
		Fail("the path names nothing below document");
	Path path;
	for (size_t i = 0; i < written.size(); ++i) {
		const WrittenStep& step = written[i];
		const bool last = i + 1 == written.size();
		PathStep resolved;
		// The step as written, such as "texts[0]" or a code's text with its index, names the step
		// in answers and errors.
		resolved.text = step.name.empty() ? host::ScriptIDText(step.code) : step.name;
		if (step.hasIndex)
			resolved.text += "[" + std::to_string(step.index) + "]";
		// For count, the last step is a collection; an index would name one element instead.
		if (last && verb == Request::Verb::kCount) {
			if (step.hasIndex)
				Fail("count takes a collection, without an index");
			resolved.kind = PathStep::Kind::kCollection;
			resolved.id = ObjectTypeNamed(step);
		} else if (last && verb == Request::Verb::kCall) {
			// call takes only a code, so document.texts[0].'abcd' is accepted but a named method
			// is not.
			if (!step.name.empty() || step.hasIndex)
				Fail("a method is named by its four-character code, as 'abcd'");
			resolved.kind = PathStep::Kind::kMethod;
			resolved.id = step.code;
		} else if (step.hasIndex) {
			if (last && verb == Request::Verb::kSet)
				Fail("set takes a property, not an element");
			resolved.kind = PathStep::Kind::kElement;
			resolved.id = ObjectTypeNamed(step);
			resolved.index = step.index;
		} else {
			// An unindexed step is a property, even before the last: in document.a.b, a must give
			// an object at run time.
			resolved.kind = PathStep::Kind::kProperty;
			resolved.id = PropertyNamed(step);
		}
		path.steps.push_back(resolved);
	}
	return path;
}

// A number as LineReader::Number reads it, which leaves the digits to be checked: the mantissa
// needs one, and so does an exponent.
ScriptData Number(const std::string& text)
{
	// The mantissa needs a digit before any exponent, and the exponent needs one after it: "1e3"
	// passes, while ".e3", "-" and "1e" fail.
	const size_t exponent = text.find_first_of("eE");
	const bool wellFormed = text.find_first_of("0123456789") < exponent &&
		(exponent == std::string::npos || text.find_first_of("0123456789", exponent) != std::string::npos);
	if (!wellFormed)
		Fail(text.empty() ? "a number expected" : "\"" + text + "\" is not a number (12, -3, 14.5, 1e3)");
	ScriptData value;
	// Without '.', 'e' or 'E', the text is an integer and must fit int32: 2147483647 passes,
	// 3000000000 fails.
	if (text.find_first_of(".eE") == std::string::npos) {
		errno = 0;
		const long long number = std::strtoll(text.c_str(), nullptr, 10);
		if (errno != 0 || number < std::numeric_limits<int32>::min() || number > std::numeric_limits<int32>::max())
			Fail("the integer " + text + " is outside the 32-bit range");
		value.SetInt32(static_cast<int32>(number));
		return value;
	}
	// strtod gives infinity past the double range, so "1e400" fails here; "1.0" is kept as a real,
	// not an integer.
	const double real = std::strtod(text.c_str(), nullptr);
	if (!std::isfinite(real))
		Fail("the number " + text + " is too large for a real");
	value.SetPMReal(PMReal(real));
	return value;
}

ValueExpr Constant(const ScriptData& value)
{
	ValueExpr expr;
	expr.constant = value;
	return expr;
}

// Lists nest no deeper than a script's values need to, so that reading, running and printing a
// value stay within the stack and in time proportional to the line.
constexpr int kMaxListDepth = 32;

ValueExpr ReadValue(LineReader& in, int depth = 0)
{
	ScriptData value;
	const char first = in.Peek();
	if (first == '[') {
		// The check counts the lists already open: 32 nested lists read, and a 33rd fails.
		if (depth == kMaxListDepth)
			Fail("a value nests deeper than " + std::to_string(kMaxListDepth) + " lists");
		in.Take('[');
		ValueExpr list;
		list.kind = ValueExpr::Kind::kList;
		if (in.Take(']'))
			return list;
		do
			list.elements.push_back(ReadValue(in, depth + 1));
		while (in.Take(','));
		if (!in.Take(']'))
			Fail("a list is written [value, value], with its closing ]");
		return list;
	}
	if (first == '"') {
		// The string goes through c_str, so an embedded NUL would cut it; String refuses any NUL
		// first.
		value.SetPMString(PMString(in.String().c_str()));
		return Constant(value);
	}
	if (first == '\'') {
		value.SetEnumeration(in.CodeRaw());
		return Constant(value);
	}
	// A sign, a dot or a digit starts a number, whose text Number then checks.
	if (first == '-' || first == '+' || first == '.' || std::isdigit(static_cast<unsigned char>(first)))
		return Constant(Number(in.Number()));
	if (first == '\0' || first == '#')
		Fail("a value expected");

	// The word is only peeked, because ReadSteps reads "document" itself.
	if (in.PeekWord() == "document") {
		ValueExpr object;
		object.kind = ValueExpr::Kind::kObject;
		// Read as for get, so an indexed last step is an element; the object itself is found only
		// when the request runs.
		object.path = ReadPath(in, Request::Verb::kGet);
		return object;
	}
	const std::string word = in.Word();
	if (word == "true" || word == "false") {
		value.SetBoolean(word == "true" ? kTrue : kFalse);
		return Constant(value);
	}
	// "none" is the enumeration en_None, not an empty value.
	if (word == "none") {
		value.SetEnumeration(en_None);
		return Constant(value);
	}
	if (word == "file") {
		if (in.Peek() != '"')
			Fail("a file is written file \"path\"");
		value.SetFile(PMString(in.String().c_str()));
		return Constant(value);
	}
	const host::EnumeratorInfo* enumerator = host::ScriptingModel::Get().FindEnumeratorByName(word);
	if (enumerator == nil)
		Fail(word.empty() ? "a value expected" : "no enumerator is named \"" + word + "\"");
	value.SetEnumeration(enumerator->enumerator);
	return Constant(value);
}

// The scripting version written as major.minor: 5.0 is 50.
ScriptVersion Version(const std::string& text)
{
	// Exactly one digit after the dot and at least one before: "5.0" gives 50 and "12.3" gives
	// 123, while "5", "5.10" and "+5.0" fail.
	const size_t dot = text.find('.');
	const bool wellFormed = dot != std::string::npos && dot > 0 && dot + 2 == text.size() &&
		text.find_first_not_of("0123456789.") == std::string::npos && text.find('.', dot + 1) == std::string::npos;
	// Six characters at most keep stoi far from the int range.
	if (!wellFormed || text.size() > 6)
		Fail("version takes a scripting version such as 5.0 or 6.0");
	return std::stoi(text.substr(0, dot)) * 10 + (text[dot + 1] - '0');
}

void ReadRequest(LineReader& in, Request& request)
{
	const std::string verb = in.Word();
	if (verb == "get" || verb == "set" || verb == "count" || verb == "call") {
		request.verb = verb == "get" ? Request::Verb::kGet
			: verb == "set" ? Request::Verb::kSet
			: verb == "count" ? Request::Verb::kCount
			: Request::Verb::kCall;
		request.path = ReadPath(in, request.verb);
		if (request.verb == Request::Verb::kSet)
			request.value = ReadValue(in);
	} else if (verb == "version") {
		request.verb = Request::Verb::kVersion;
		request.version = Version(in.Number());
	} else if (verb == "locale-independent") {
		request.verb = Request::Verb::kLocaleIndependent;
		const std::string flag = in.Word();
		if (flag != "true" && flag != "false")
			Fail("locale-independent takes true or false");
		request.localeIndependent = flag == "true";
	} else if (verb == "language") {
		request.verb = Request::Verb::kLanguage;
		request.language = in.Word();
		if (request.language.empty())
			Fail("language takes a language code such as en or de");
	} else {
		Fail("unknown request \"" + verb + "\" (get, set, count, call, version, locale-independent, language)");
	}
}

}  // namespace

ParseResult ParseRequestLine(const std::string& line, Request& request, std::string& error)
{
	LineReader in(line);
	// Blank and comment-only lines come back as kBlank, with request left untouched.
	if (in.AtEnd())
		return ParseResult::kBlank;
	const size_t start = in.Position();
	// Resetting first means fields this line never sets, such as value for get, hold their
	// defaults.
	request = Request();
	try {
		ReadRequest(in, request);
		// end is taken before AtEnd skips trailing blanks, so request.text holds neither those
		// blanks nor a comment.
		const size_t end = in.Position();
		if (!in.AtEnd())
			Fail("unexpected \"" + line.substr(in.Position()) + "\" after the request");
		request.text = line.substr(start, end - start);
	} catch (const Malformed& malformed) {
		error = malformed.reason;
		return ParseResult::kMalformed;
	}
	return ParseResult::kRequest;
}

}  // namespace program
