// ScriptData: the host's variant script value and the conversions of its getters.
#include "ScriptData.h"

#include <limits>

#include "HostErrorCodes.h"
#include "IScript.h"

// The type tag picks which member is meaningful. fInt carries boolean, int16, int32 and
// enumeration alike.
ScriptData::ScriptData() : fType(s_empty), fInt(0), fInt64(0), fReal(0.0), fObject(nil) {}

ScriptData::ScriptData(IScript* object) : ScriptData()
{
	SetObject(object);
}

ScriptData::ScriptData(const ScriptData& other)
	: fType(other.fType), fInt(other.fInt), fInt64(other.fInt64), fReal(other.fReal), fString(other.fString),
	  fObject(other.fObject), fList(other.fList)
{
	// Taken once every member is copied: a copy that throws holds nothing to give back.
	if (fObject != nil)
		fObject->AddRef();
}

// Starts empty, then takes other's contents through move assignment.
ScriptData::ScriptData(ScriptData&& other) noexcept : ScriptData()
{
	*this = std::move(other);
}

ScriptData& ScriptData::operator=(const ScriptData& other)
{
	// Copied before anything of this value goes: other may live inside this value's list.
	ScriptData copy(other);
	return *this = std::move(copy);
}

ScriptData& ScriptData::operator=(ScriptData&& other) noexcept
{
	// Without this check, Clear would empty the value before it is read from.
	if (this == &other)
		return *this;
	Clear();
	fType = other.fType;
	fInt = other.fInt;
	fInt64 = other.fInt64;
	fReal = other.fReal;
	fString = std::move(other.fString);
	fObject = other.fObject;
	fList = std::move(other.fList);
	// other gives up its object, so only this value releases it. other reads as empty afterwards,
	// whatever its number members still hold.
	other.fObject = nil;
	other.fType = s_empty;
	return *this;
}

ScriptData::~ScriptData()
{
	Clear();
}

// The object is released only after every member is reset, so this value is already empty when
// Release runs.
void ScriptData::Clear()
{
	IScript* object = fObject;
	fType = s_empty;
	fInt = 0;
	fInt64 = 0;
	fReal = 0.0;
	fString = PMString();
	fObject = nil;
	fList.clear();
	if (object != nil)
		object->Release();
}

void ScriptData::SetBoolean(bool16 value)
{
	Clear();
	fType = s_boolean;
	// Any nonzero input is stored as kTrue.
	fInt = value ? kTrue : kFalse;
}

void ScriptData::SetInt16(int16 value)
{
	Clear();
	fType = s_int16;
	fInt = value;
}

void ScriptData::SetInt32(int32 value)
{
	Clear();
	fType = s_int32;
	fInt = value;
}

void ScriptData::SetInt64(std::int64_t value)
{
	Clear();
	fType = s_int64;
	fInt64 = value;
}

void ScriptData::SetPMReal(const PMReal& value)
{
	Clear();
	fType = s_real;
	fReal = value.GetValue();
}

void ScriptData::SetPMString(const PMString& value)
{
	Clear();
	fType = s_string;
	fString = value;
}

void ScriptData::SetFile(const PMString& path)
{
	Clear();
	fType = s_file;
	fString = path;
}

void ScriptData::SetEnumeration(const ScriptID& value)
{
	Clear();
	fType = s_enumeration;
	fInt = static_cast<int32>(value.Get());
}

// The reference is taken before Clear. When object is the one already held, Clear's Release would
// otherwise drop it first. A nil object leaves the value empty.
void ScriptData::SetObject(IScript* object)
{
	if (object != nil)
		object->AddRef();
	Clear();
	if (object == nil)
		return;
	fType = s_object;
	fObject = object;
}

void ScriptData::SetList(const ScriptListData& value)
{
	// Copied first: value may be this value's own list, which Clear empties.
	ScriptListData copy(value);
	Clear();
	fType = s_list;
	fList = std::move(copy);
}

ErrorCode ScriptData::GetBoolean(bool16* value) const
{
	if (fType != s_boolean)
		return kScriptDataTypeError;
	*value = static_cast<bool16>(fInt);
	return kSuccess;
}

// An int32 is accepted only when it fits. -5 gives -5, while 40000 answers kScriptDataTypeError.
// int64 is never narrowed.
ErrorCode ScriptData::GetInt16(int16* value) const
{
	bool fits = fType == s_int16 || (fType == s_int32 && fInt >= std::numeric_limits<int16>::min() &&
		fInt <= std::numeric_limits<int16>::max());
	if (!fits)
		return kScriptDataTypeError;
	*value = static_cast<int16>(fInt);
	return kSuccess;
}

ErrorCode ScriptData::GetInt32(int32* value) const
{
	if (fType != s_int16 && fType != s_int32)
		return kScriptDataTypeError;
	*value = fInt;
	return kSuccess;
}

ErrorCode ScriptData::GetInt64(std::int64_t* value) const
{
	if (fType != s_int64)
		return kScriptDataTypeError;
	*value = fInt64;
	return kSuccess;
}

// Reals are returned as they are, and int16 or int32 are widened. Every other type, int64
// included, is refused.
ErrorCode ScriptData::GetPMReal(PMReal* value) const
{
	if (fType == s_real) {
		*value = PMReal(fReal);
		return kSuccess;
	}
	if (fType != s_int16 && fType != s_int32)
		return kScriptDataTypeError;
	*value = PMReal(fInt);
	return kSuccess;
}

ErrorCode ScriptData::GetPMString(PMString& value) const
{
	if (fType != s_string)
		return kScriptDataTypeError;
	value = fString;
	return kSuccess;
}

ErrorCode ScriptData::GetFile(PMString& path) const
{
	if (fType != s_file)
		return kScriptDataTypeError;
	path = fString;
	return kSuccess;
}

ErrorCode ScriptData::GetEnumeration(ScriptID* value) const
{
	if (fType != s_enumeration)
		return kScriptDataTypeError;
	*value = ScriptID(static_cast<uint32>(fInt));
	return kSuccess;
}

ErrorCode ScriptData::GetList(ScriptListData& value) const
{
	if (fType != s_list)
		return kScriptDataTypeError;
	value = fList;
	return kSuccess;
}

// The caller receives its own reference and must release it. Nil when no object is held.
IScript* ScriptData::QueryObject() const
{
	if (fObject == nil)
		return nil;
	fObject->AddRef();
	return fObject;
}

// Types must match first, so an int16 5 and an int32 5 are unequal.
bool ScriptData::operator==(const ScriptData& other) const
{
	if (fType != other.fType)
		return false;
	switch (fType) {
	case s_empty:
		return true;
	case s_real:
		return fReal == other.fReal;
	case s_string:
	case s_file:
		return fString == other.fString;
	case s_object:
		return fObject == other.fObject;
	case s_list:
		return fList == other.fList;
	case s_int64:
		return fInt64 == other.fInt64;
	case s_boolean:
	case s_int16:
	case s_int32:
	case s_enumeration:
		break;
	}
	// Boolean, int16, int32 and enumeration all compare fInt.
	return fInt == other.fInt;
}
