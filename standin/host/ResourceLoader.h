// The host's loader of a plug-in's resource file: classes go to the session's class table, error
// texts to the error-string tables, scripting elements to ScriptingModel::Get(). A file with an
// error changes nothing.
#pragma once

#include <string>

#include "PMTypes.h"

namespace host {

// false with a message naming the line in error when the file cannot be read, does not parse,
// holds an unknown kind or record or a wrong number of fields, contradicts an earlier
// declaration, or names an object type, property or provider class that nobody declares.
bool LoadResourceFile(const std::string& path, PluginID plugin, std::string* error);
bool LoadResourceText(const std::string& text, PluginID plugin, std::string* error);

}  // namespace host
