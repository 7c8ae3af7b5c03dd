// Script values in tests: building them in one expression, reading the one value a request
// appended, and printing them in failure messages (gtest finds PrintTo by argument lookup).
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>

#include "ScriptData.h"
#include "ScriptRequest.h"

namespace values {

ScriptData Bool(bool value);
ScriptData Int16(int16 value);
ScriptData Int32(int32 value);
ScriptData Real(double value);
ScriptData String(const char* text);
ScriptData Enum(const ScriptID& enumerator);
ScriptData Object(IScript* object);
ScriptData List(std::initializer_list<ScriptData> elements);

}  // namespace values

// The value the request appended for id; the empty value, and a test failure listing what was
// appended, unless exactly one was.
ScriptData ReturnedValue(const host::ScriptRequest& request, const ScriptID& id);

// 'abcd' for printable codes, 0x%08X otherwise.
std::string Describe(const ScriptID& id);
// The kind and the value: real 2.5, list [int32 1, real 0.5], object 'qvSt' UID 3.
std::string Describe(const ScriptData& value);

void PrintTo(const ScriptData& value, std::ostream* out);
void PrintTo(const ScriptID& id, std::ostream* out);
