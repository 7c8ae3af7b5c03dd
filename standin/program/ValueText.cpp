// Writing parvohost's answers. Values come out in the syntax that request lines use for them, so
// that an answer can be pasted into a set.
#include "ValueText.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "HostClasses.h"
#include "HostErrorCodes.h"
#include "InterfacePtr.h"
#include "ObjectPaths.h"
#include "ProxyParentHolder.h"
#include "ScriptRefConverter.h"
#include "ScriptingModel.h"

namespace program {

namespace {

// The host's codes by their names in HostErrorCodes.h.
struct HostCode {
	// Entries are searched from first to last by FormatErrorCode, so if two codes were equal the
	// earlier name would be the one shown.
	ErrorCode code;
	const char* name;
};
constexpr HostCode kHostCodes[] = {
	{kFailure, "kFailure"},
	{kInvalidScriptValueError, "kInvalidScriptValueError"},
	{kMissingScriptValueError, "kMissingScriptValueError"},
	{kIndexOutOfRangeError, "kIndexOutOfRangeError"},
	{kScriptDataTypeError, "kScriptDataTypeError"},
	{kNoTextAttributeAccessError, "kNoTextAttributeAccessError"},
	{kPropertyReadOnlyError, "kPropertyReadOnlyError"},
	{kPropertyWriteOnlyError, "kPropertyWriteOnlyError"},
	{kCScriptProviderNotHandledError, "kCScriptProviderNotHandledError"},
	{kRepresentProviderNotHandledError, "kRepresentProviderNotHandledError"},
	{kPrefsProviderNotHandledError, "kPrefsProviderNotHandledError"},
	{kMethodNotHandledError, "kMethodNotHandledError"},
	{kCollectionNotHandledError, "kCollectionNotHandledError"},
	{kCommandNotProcessableError, "kCommandNotProcessableError"},
	{kNoProviderError, "kNoProviderError"},
};

// Upper-case hex with no padding: 255 gives "0xFF". Sixteen chars hold "0x", eight digits and the
// NUL.
std::string Hex(uint32 value)
{
	char text[16];
	std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
	return text;
}

// Quotes and backslashes are escaped before Printable runs, so the backslashes Printable adds (as
// in \n) are not doubled. For example, a"b comes out as "a\"b".
std::string Quoted(const std::string& text)
{
	std::string quoted = "\"";
	for (char c : text) {
		if (c == '"' || c == '\\')
			quoted += '\\';
		quoted += c;
	}
	return Printable(quoted + "\"");
}

// A real that reads back as a real, and as the same one: 12.0, not 12; 0.1, but
// 0.30000000000000004 whole (the fewest digits that give the same number back).
std::string RealText(double value)
{
	// Tries 15, then 16, then 17 significant digits and stops at the first that reads back
	// exactly. For 0.1 + 0.2, both 15 and 16 digits print "0.3", which reads back as a different
	// number, so 17 digits give 0.30000000000000004. If none reads back, the 17-digit text stays.
	char text[32];
	for (int digits = 15; digits <= 17; ++digits) {
		std::snprintf(text, sizeof text, "%.*g", digits, value);
		if (std::strtod(text, nullptr) == value)
			break;
	}
	std::string written = text;
	// Only text made of digits and a minus sign gets ".0", so 12 becomes "12.0". Forms such as
	// 1e+20, inf or nan are left as they are.
	if (written.find_first_not_of("-0123456789") == std::string::npos)
		written += ".0";
	return written;
}

std::string EnumeratorText(const ScriptID& enumerator)
{
	if (enumerator == en_None)
		return "none";
	const host::EnumeratorInfo* info = host::ScriptingModel::Get().FindEnumerator(enumerator);
	return info != nil ? info->name : host::ScriptIDText(enumerator);
}

std::string Format(const ScriptData& value, ObjectPaths& paths);
std::string ObjectText(IScript* object, ObjectPaths& paths);

std::string ListText(const ScriptData& value, ObjectPaths& paths)
{
	ScriptListData elements;
	value.GetList(elements);
	std::string text = "[";
	for (size_t i = 0; i < elements.size(); ++i)
		text += (i > 0 ? ", " : "") + Format(elements[i], paths);
	return text + "]";
}

std::string Format(const ScriptData& value, ObjectPaths& paths)
{
	// The locals are declared before the switch because a case label may not jump past an
	// initialised declaration.
	bool16 boolean = kFalse;
	int32 integer = 0;
	PMReal real;
	PMString text;
	ScriptID enumerator;
	switch (value.GetType()) {
	case ScriptData::s_empty:
		return "(empty)";
	case ScriptData::s_boolean:
		value.GetBoolean(&boolean);
		return boolean ? "true" : "false";
	case ScriptData::s_string:
		value.GetPMString(text);
		return Quoted(text.GetUTF8String());
	// Both integer sizes are read with GetInt32, so an int16 and an int32 look alike in an answer.
	case ScriptData::s_int16:
	case ScriptData::s_int32:
		value.GetInt32(&integer);
		return std::to_string(integer);
	case ScriptData::s_real:
		value.GetPMReal(&real);
		return RealText(real.GetValue());
	case ScriptData::s_file:
		value.GetFile(text);
		return "file " + Quoted(text.GetUTF8String());
	case ScriptData::s_enumeration:
		value.GetEnumeration(&enumerator);
		return EnumeratorText(enumerator);
	case ScriptData::s_object: {
		InterfacePtr<IScript> object(value.QueryObject());
		return ObjectText(object.get(), paths);
	}
	case ScriptData::s_list:
		return ListText(value, paths);
	// int64, and any kind not listed, falls to the generic text that carries the numeric kind.
	case ScriptData::s_int64:
		break;
	}
	return "(a value of kind " + std::to_string(static_cast<int>(value.GetType())) + ")";
}

// An object in a database is written as its path, or as its type and UID when ObjectPaths knows no
// path. An object without a database is written as its type plus its proxy parent's path when it
// has a parent holder, and as the bare type otherwise.
std::string ObjectText(IScript* object, ObjectPaths& paths)
{
	if (object == nil)
		return "(no object)";
	const host::Boss* boss = host::Boss::From(object);
	const std::string type = TypeName(object->GetObjectScriptID());
	if (boss->GetDatabase() != nil) {
		const std::string path = paths.Of(UIDRef(boss->GetDatabase(), boss->GetUID()));
		return !path.empty() ? path : type + " (UID " + std::to_string(boss->GetUID().Get()) + ")";
	}
	InterfacePtr<ProxyParentHolder> holder(object, IID_IPROXYPARENTHOLDER);
	if (holder == nil)
		return type;
	const std::string parent = paths.Of(holder->GetParentUIDRef());
	return parent.empty() ? type : type + " of " + parent;
}

}  // namespace

// A character that ends a line for some readers though it is no ASCII control character: a C1
// control (NEL among them), or the line or paragraph separator. Its UTF-8 length at i, with its
// code point; 0 for any other character.
static size_t LineBreakingAt(const std::string& text, size_t i, uint32& code)
{
	// Reads past the end answer 0, which matches no lead byte, so the checks below never read
	// outside the string.
	const auto at = [&text](size_t j) -> uint32 { return j < text.size() ? static_cast<unsigned char>(text[j]) : 0; };
	// C2 80 to C2 9F encode U+0080 to U+009F, whose code point equals the second byte: NEL, C2 85,
	// gives 0x85.
	if (at(i) == 0xC2 && at(i + 1) >= 0x80 && at(i + 1) <= 0x9F) {
		code = at(i + 1);
		return 2;
	}
	// E2 80 A8 and E2 80 A9 encode U+2028 and U+2029. For A8, 0x2000 | (0xA8 & 0x3F) gives 0x2028.
	if (at(i) == 0xE2 && at(i + 1) == 0x80 && (at(i + 2) == 0xA8 || at(i + 2) == 0xA9)) {
		code = 0x2000 | (at(i + 2) & 0x3F);
		return 3;
	}
	return 0;
}

static void AppendEscape(std::string& text, uint32 code)
{
	char escape[8];
	std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(code));
	text += escape;
}

std::string Printable(const std::string& text)
{
	std::string printable;
	printable.reserve(text.size());
	for (size_t i = 0; i < text.size(); ++i) {
		const char c = text[i];
		const auto byte = static_cast<unsigned char>(c);
		uint32 code = 0;
		// This check runs before the byte test, because the separators' bytes are all 0x20 or
		// above and would otherwise be copied whole.
		if (const size_t length = LineBreakingAt(text, i, code)) {
			AppendEscape(printable, code);
			i += length - 1;
			continue;
		}
		// Every byte from 0x20 up except DEL passes, which includes the bytes of any other UTF-8
		// character.
		if (byte >= 0x20 && byte != 0x7F) {
			printable += c;
			continue;
		}
		switch (c) {
		case '\n': printable += "\\n"; break;
		case '\r': printable += "\\r"; break;
		case '\t': printable += "\\t"; break;
		default: AppendEscape(printable, byte);
		}
	}
	return printable;
}

std::string FormatValue(const ScriptData& value, const Workspace& workspace)
{
	// One ObjectPaths serves the whole value, including every element of a list.
	ObjectPaths paths(workspace);
	return Format(value, paths);
}

// Spaces are dropped and the character after a run of spaces is upper-cased; the first character
// keeps its case.
std::string CollectionName(const host::ObjectTypeInfo& type)
{
	std::string name;
	bool wordStart = false;
	for (char c : type.pluralName) {
		if (c == ' ') {
			wordStart = true;
			continue;
		}
		name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
		wordStart = false;
	}
	return name;
}

std::string TypeName(const ScriptID& type)
{
	const host::ObjectTypeInfo* info = host::ScriptingModel::Get().FindObjectType(type);
	return info != nil ? info->name : host::ScriptIDText(type);
}

std::string FormatObject(IScript* object, const Workspace& workspace)
{
	ObjectPaths paths(workspace);
	return ObjectText(object, paths);
}

// A plug-in's own text is checked before the host names, so it wins for a code that is in both.
// kFailure is written as 1, not in hex.
std::string FormatErrorCode(ErrorCode code, IErrorStringService* errorStrings)
{
	if (code == kSuccess)
		return "0";
	if (errorStrings != nil && errorStrings->HasUserErrorString(code))
		return Hex(code) + " " + Quoted(errorStrings->GetUserErrorString(code).GetUTF8String());
	for (const HostCode& host : kHostCodes) {
		if (host.code == code)
			return (code == kFailure ? "1" : Hex(code)) + " " + host.name;
	}
	return Hex(code);
}

}  // namespace program
