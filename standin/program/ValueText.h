// How parvohost writes its answers: script values in the syntax of its request lines (objects by
// their path from the workspace), and error codes with their texts or names.
#pragma once

#include <string>

#include "ErrorStringService.h"
#include "IScript.h"
#include "ScriptData.h"
#include "ScriptingModel.h"
#include "Workspace.h"

namespace program {

// text with its control characters written as a string of a request line writes them (\n, \r,
// \t, \u001B, \u0085), and the line and paragraph separators too (\u2028), so that whatever a
// value or a request holds, an answer takes one line for any reader.
std::string Printable(const std::string& text);
std::string FormatValue(const ScriptData& value, const Workspace& workspace);
// The step of a path into a collection of type: "paragraph rules" gives paragraphRules.
std::string CollectionName(const host::ObjectTypeInfo& type);
// An object type's script-visible name, or its code when the resources declare none.
std::string TypeName(const ScriptID& type);
// An object's path (document.copyfitStyles[1]), or for an object reached through no collection
// its type and the path of its parent (copyfit preference of document).
std::string FormatObject(IScript* object, const Workspace& workspace);
// 0; a plug-in's code with the text its error-string service gives; a host code with its name.
std::string FormatErrorCode(ErrorCode code, IErrorStringService* errorStrings);

}  // namespace program
