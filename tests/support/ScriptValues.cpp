// Building, reading and printing script values in tests.
#include "ScriptValues.h"

#include <sstream>

#include <gtest/gtest.h>

#include "IScript.h"
#include "InterfacePtr.h"
#include "ObjectModel.h"
#include "companion/CompanionCalls.h"

namespace values {

// Each builder starts from a default ScriptData and sets one kind, so the kind follows from the
// builder chosen: Int16(3) and Int32(3) are different values, described as int16 3 and int32 3.
ScriptData Bool(bool value)
{
	ScriptData data;
	data.SetBoolean(value ? kTrue : kFalse);
	return data;
}

ScriptData Int16(int16 value)
{
	ScriptData data;
	data.SetInt16(value);
	return data;
}

ScriptData Int32(int32 value)
{
	ScriptData data;
	data.SetInt32(value);
	return data;
}

ScriptData Real(double value)
{
	ScriptData data;
	data.SetPMReal(PMReal(value));
	return data;
}

ScriptData String(const char* text)
{
	ScriptData data;
	data.SetPMString(PMString(text));
	return data;
}

ScriptData Enum(const ScriptID& enumerator)
{
	ScriptData data;
	data.SetEnumeration(enumerator);
	return data;
}

ScriptData Object(IScript* object)
{
	return ScriptData(object);
}

// Lists nest: List({Int32(1), Real(0.5)}) is one pair of the copyfit list, described as list
// [int32 1, real 0.5].
ScriptData List(std::initializer_list<ScriptData> elements)
{
	ScriptData data;
	data.SetList(ScriptListData(elements));
	return data;
}

}  // namespace values

ScriptData ReturnedValue(const host::ScriptRequest& request, const ScriptID& id)
{
	const ScriptData* value = request.FindReturnValue(id);
	if (value != nullptr)
		return *value;
	// On null, the failure lists every value the request holds, one per indented line (or "
	// nothing"), so the message shows what was appended in place of the value sought.
	std::string appended;
	for (const host::ScriptRequest::ReturnValue& returned : request.GetReturnValues())
		appended += "\n  " + Describe(returned.id) + ": " + Describe(returned.value);
	ADD_FAILURE() << "expected exactly one value for " << Describe(id) << "; the request holds:"
		<< (appended.empty() ? std::string(" nothing") : appended);
	// The empty value lets the test go on; Describe prints it as empty.
	return ScriptData();
}

std::string Describe(const ScriptID& id)
{
	// The companion's call log writes codes the way failure messages want them.
	return companion::FormatScriptID(id);
}

namespace {

std::string DescribeObject(const ScriptData& value)
{
	// The object is printed by its script ID and its UID, as object 'qvSt' UID 3 in the header's
	// example.
	InterfacePtr<IScript> object(value.QueryObject());
	return "object " + Describe(object->GetObjectScriptID()) + " UID " +
		std::to_string(GetUID(object.get()).Get());
}

std::string DescribeList(const ScriptData& value)
{
	ScriptListData elements;
	value.GetList(elements);
	std::string text = "list [";
	for (size_t i = 0; i < elements.size(); ++i)
		text += (i == 0 ? "" : ", ") + Describe(elements[i]);
	return text + "]";
}

}  // namespace

std::string Describe(const ScriptData& value)
{
	bool16 boolean = kFalse;
	int16 int16Value = 0;
	int32 int32Value = 0;
	PMReal real;
	PMString text;
	ScriptID enumerator;
	std::ostringstream out;
	// Fifteen significant digits: 1.23456789 prints as real 1.23456789, where the stream's default
	// of six would print real 1.23457.
	out.precision(15);
	switch (value.GetType()) {
	case ScriptData::s_empty:
		return "empty";
	case ScriptData::s_boolean:
		value.GetBoolean(&boolean);
		return boolean ? "boolean true" : "boolean false";
	case ScriptData::s_string:
		value.GetPMString(text);
		return "string \"" + text.GetUTF8String() + "\"";
	case ScriptData::s_int16:
		value.GetInt16(&int16Value);
		return "int16 " + std::to_string(int16Value);
	case ScriptData::s_int32:
		value.GetInt32(&int32Value);
		return "int32 " + std::to_string(int32Value);
	case ScriptData::s_real:
		value.GetPMReal(&real);
		out << "real " << real.GetValue();
		return out.str();
	case ScriptData::s_file:
		value.GetFile(text);
		return "file \"" + text.GetUTF8String() + "\"";
	case ScriptData::s_enumeration:
		value.GetEnumeration(&enumerator);
		return "enum " + Describe(enumerator);
	case ScriptData::s_object:
		return DescribeObject(value);
	case ScriptData::s_list:
		return DescribeList(value);
	case ScriptData::s_int64: {
		std::int64_t wide = 0;
		value.GetInt64(&wide);
		return "int64 " + std::to_string(wide);
	}
	}
	// A kind outside the switch prints its number, so a failure message still shows it.
	return "unknown kind " + std::to_string(static_cast<int>(value.GetType()));
}

// GoogleTest finds these overloads by argument lookup when it prints ScriptData and ScriptID in
// failed expectations.
void PrintTo(const ScriptData& value, std::ostream* out)
{
	*out << Describe(value);
}

void PrintTo(const ScriptID& id, std::ostream* out)
{
	*out << Describe(id);
}
