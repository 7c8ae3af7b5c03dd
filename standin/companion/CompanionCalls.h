// Logging the calls made on the companion's interfaces and asking their fault points, in the
// format that Companion.h documents.
#pragma once

#include <string>
#include <vector>

#include "PMReal.h"
#include "PMString.h"
#include "ParvoTypes.h"
#include "ScriptData.h"
#include "UID.h"

namespace companion {

// Records "call", or "call(arguments)".
void LogCall(const char* call);
void LogCall(const char* call, const std::string& arguments);

std::string FormatReal(const PMReal& value);
std::string FormatString(const PMString& text);
std::string FormatScriptID(const ScriptID& id);
std::string FormatValue(const ScriptData& value);
std::string FormatUIDs(const UIDList& uids);

// "[a b c]", each value as format gives it.
template <class T, class Format>
std::string FormatNumbers(const std::vector<T>& values, Format format)
{
	std::string text = "[";
	for (size_t i = 0; i < values.size(); ++i)
		text += (i == 0 ? "" : " ") + format(values[i]);
	return text + "]";
}

std::string FormatKinds(const std::vector<AdjustmentRecord>& records);

}  // namespace companion
