// ScriptData: the host's variant script value.
//
// Kinds are numbered as the host's ScriptDataType: 0 empty, 1 boolean, 2 string, 3 16-bit
// integer, 4 32-bit integer, 6 real, 9 file. The other kinds fill the numbers between and after
// them: 5 enumeration, 7 object, 8 list, 10 64-bit integer, so that a value of every kind number
// up to 10 can be made. An object value holds one reference to its script object.
//
// The getters of one value answer 0 when the value is of a kind they can read and then fill the
// variable; otherwise they answer kScriptDataTypeError and leave the variable untouched. The
// conversions they make:
//   GetBoolean      boolean only
//   GetInt16        16-bit integer, and a 32-bit integer within the 16-bit range
//   GetInt32        16-bit or 32-bit integer
//   GetPMReal       real, 16-bit or 32-bit integer
//   GetPMString     string only (a file is not a string)
//   GetFile         file only
//   GetInt64        64-bit integer only
//   GetEnumeration  enumeration only
//   GetList         list only (the elements are copied into the given list, replacing it)
// Nothing is converted from a string, and no real is truncated to an integer.
#pragma once

#include <cstdint>
#include <vector>

#include "PMReal.h"
#include "PMString.h"
#include "ScriptID.h"

class IScript;
class ScriptData;

// The host's list of script values.
using ScriptListData = std::vector<ScriptData>;

class ScriptData {
public:
	enum ScriptDataType {
		s_empty = 0,
		s_boolean = 1,
		s_string = 2,
		s_int16 = 3,
		s_int32 = 4,
		s_enumeration = 5,
		s_real = 6,
		s_object = 7,
		s_list = 8,
		s_file = 9,
		s_int64 = 10,
	};

	ScriptData();
	// An object value; takes a reference of its own (nil gives the empty value).
	explicit ScriptData(IScript* object);
	ScriptData(const ScriptData& other);
	ScriptData(ScriptData&& other) noexcept;
	ScriptData& operator=(const ScriptData& other);
	ScriptData& operator=(ScriptData&& other) noexcept;
	~ScriptData();

	ScriptDataType GetType() const { return fType; }
	void Clear();

	void SetBoolean(bool16 value);
	void SetInt16(int16 value);
	void SetInt32(int32 value);
	void SetInt64(std::int64_t value);
	void SetPMReal(const PMReal& value);
	void SetPMString(const PMString& value);
	void SetFile(const PMString& path);
	void SetEnumeration(const ScriptID& value);
	void SetObject(IScript* object);
	void SetList(const ScriptListData& value);

	ErrorCode GetBoolean(bool16* value) const;
	ErrorCode GetInt16(int16* value) const;
	ErrorCode GetInt32(int32* value) const;
	ErrorCode GetInt64(std::int64_t* value) const;
	ErrorCode GetPMReal(PMReal* value) const;
	ErrorCode GetPMString(PMString& value) const;
	ErrorCode GetFile(PMString& path) const;
	ErrorCode GetEnumeration(ScriptID* value) const;
	ErrorCode GetList(ScriptListData& value) const;
	// The object with one reference, or nil when the value holds no object.
	IScript* QueryObject() const;

	// Same kind and same content (objects by identity).
	bool operator==(const ScriptData& other) const;
	bool operator!=(const ScriptData& other) const { return !(*this == other); }

private:
	ScriptDataType fType;
	int32 fInt;          // boolean, 16-bit and 32-bit integer, enumeration
	std::int64_t fInt64;  // 64-bit integer
	double fReal;
	PMString fString;    // string, file
	IScript* fObject;    // referenced
	ScriptListData fList;
};
