// IScriptRequestData: one scripting request as the host hands it to a provider.
#pragma once

#include "RequestContext.h"
#include "ScriptData.h"
#include "ScriptID.h"

class IScript;

class IScriptRequestData {
public:
	// Fills data with the request's value for id: 0, or an error code (1 when the request has
	// no value that can be extracted).
	virtual ErrorCode ExtractRequestValue(const ScriptID& id, ScriptData& data) const = 0;
	virtual bool16 HasRequestValue(const ScriptID& id) const = 0;
	// Adds the value of property id of script to the answer.
	virtual ErrorCode AppendReturnValue(IScript* script, const ScriptID& id, const ScriptData& data) = 0;
	// The object type that a collection request asks for.
	virtual ScriptID GetDesiredObjectType() const = 0;
	virtual bool16 IsGetRequest() const = 0;
	virtual bool16 IsPutRequest() const = 0;
	virtual const RequestContext& GetContext() const = 0;
	// Records an error for property id with its text; the host's error utilities call it.
	virtual void SetRequestError(const ScriptID& id, ErrorCode code) = 0;

protected:
	~IScriptRequestData() = default;
};
