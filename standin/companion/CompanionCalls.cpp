// Logging the calls made on the companion's interfaces and asking their fault points.
#include "CompanionCalls.h"

#include <cctype>
#include <cstdio>

#include "IScript.h"
#include "InterfacePtr.h"
#include "ObjectModel.h"
#include "host/Testing.h"

namespace companion {

void LogCall(const char* call)
{
	host::calllog::Record(call);
}

// Writes "Call(arguments)". The single-argument overload writes the bare name for calls without
// arguments.
void LogCall(const char* call, const std::string& arguments)
{
	host::calllog::Record(std::string(call) + "(" + arguments + ")");
}

std::string FormatReal(const PMReal& value)
{
	char text[32];
	// %g drops trailing zeros: 12 gives "12" and 1.5 gives "1.5".
	std::snprintf(text, sizeof text, "%g", value.GetValue());
	return text;
}

std::string FormatString(const PMString& text)
{
	return "\"" + text.GetUTF8String() + "\"";
}

// Reads the four bytes from high to low. If any byte is unprintable, the whole ID is written in
// hex. For example, 0x61626364 gives 'abcd', while 0x00000001 gives "0x00000001".
std::string FormatScriptID(const ScriptID& id)
{
	std::string code;
	for (int shift = 24; shift >= 0; shift -= 8) {
		char c = static_cast<char>((id.Get() >> shift) & 0xFF);
		if (!std::isprint(static_cast<unsigned char>(c))) {
			char hex[16];
			std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(id.Get()));
			return hex;
		}
		code += c;
	}
	return "'" + code + "'";
}

// Elements go back through FormatValue, so nested lists nest in the text. An empty list gives
// "list []".
static std::string FormatList(const ScriptData& value)
{
	ScriptListData elements;
	value.GetList(elements);
	std::string text = "list [";
	for (size_t i = 0; i < elements.size(); ++i)
		text += (i == 0 ? "" : ", ") + FormatValue(elements[i]);
	return text + "]";
}

std::string FormatValue(const ScriptData& value)
{
	switch (value.GetType()) {
	case ScriptData::s_boolean: {
		bool16 b = kFalse;
		value.GetBoolean(&b);
		// bool16 is printed as a number, e.g. "boolean 1".
		return "boolean " + std::to_string(b);
	}
	case ScriptData::s_string: {
		PMString text;
		value.GetPMString(text);
		return "string " + FormatString(text);
	}
	case ScriptData::s_file: {
		PMString path;
		value.GetFile(path);
		return "file " + FormatString(path);
	}
	// Both widths are read through GetInt32 and differ only in the label.
	case ScriptData::s_int16:
	case ScriptData::s_int32: {
		int32 n = 0;
		value.GetInt32(&n);
		return (value.GetType() == ScriptData::s_int16 ? "int16 " : "int32 ") + std::to_string(n);
	}
	case ScriptData::s_real: {
		PMReal r;
		value.GetPMReal(&r);
		return "real " + FormatReal(r);
	}
	case ScriptData::s_enumeration: {
		ScriptID e;
		value.GetEnumeration(&e);
		return "enum " + FormatScriptID(e);
	}
	case ScriptData::s_object: {
		// The InterfacePtr gives back the queried reference once the UID is taken.
		InterfacePtr<IScript> object(value.QueryObject());
		return "object " + std::to_string(GetUID(object.get()).Get());
	}
	case ScriptData::s_list:
		return FormatList(value);
	case ScriptData::s_int64: {
		std::int64_t n = 0;
		value.GetInt64(&n);
		return "int64 " + std::to_string(n);
	}
	case ScriptData::s_empty:
		break;
	}
	// s_empty, and any type not handled above, is written as "empty".
	return "empty";
}

// Copies the UIDs into numbers for FormatNumbers, giving forms such as "[7 8]".
std::string FormatUIDs(const UIDList& uids)
{
	std::vector<uint32> values;
	for (int32 i = 0; i < uids.Length(); ++i)
		values.push_back(uids[i].Get());
	return FormatNumbers(values, [](uint32 uid) { return std::to_string(uid); });
}

// Only each record's kind is logged; its opaque bytes are not.
std::string FormatKinds(const std::vector<AdjustmentRecord>& records)
{
	return FormatNumbers(records, [](const AdjustmentRecord& record) { return std::to_string(record.fKind); });
}

}  // namespace companion
