// The host's scripting error utilities: record an error for a property of a request and answer
// the code that the caller returns.
#pragma once

#include "IPMUnknown.h"
#include "ScriptID.h"

class IScriptRequestData;

class ScriptErrorUtils : public IPMUnknown {
public:
	enum { kDefaultIID = IID_ISCRIPTERRORUTILS };

	// Records that the put carries no value for id; answers kMissingScriptValueError.
	virtual ErrorCode SetMissingValueError(IScriptRequestData* data, const ScriptID& id) const = 0;
	// Records that the value for id is invalid; answers code.
	virtual ErrorCode SetInvalidValueError(IScriptRequestData* data, const ScriptID& id, ErrorCode code) const = 0;
};
