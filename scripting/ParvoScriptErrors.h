// Reporting a script's invalid value for a property, as every provider of the plug-in does it.
#pragma once

#include "ScriptID.h"

class IScriptRequestData;

namespace ParvoScriptErrors {

// Records on data that the value for id is invalid (the host's invalid-value error, 0x770D) and
// answers the code the provider returns.
ErrorCode ReportInvalidValue(IScriptRequestData* data, const ScriptID& id);

}  // namespace ParvoScriptErrors
