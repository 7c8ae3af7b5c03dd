// ScriptRequest: the host's concrete scripting request. The dispatcher builds one for every
// provider call, and tests build them directly to call a provider and look at what it answered.
#pragma once

#include <map>
#include <vector>

#include "IScriptRequestData.h"
#include "InterfacePtr.h"

namespace host {

class ScriptRequest final : public IScriptRequestData {
public:
	enum class Kind { kGet, kPut, kNeither };

	explicit ScriptRequest(Kind kind, const RequestContext& context = RequestContext());
	static ScriptRequest Get(const RequestContext& context = RequestContext());
	static ScriptRequest Put(const ScriptID& id, const ScriptData& value, const RequestContext& context = RequestContext());

	void SetValue(const ScriptID& id, const ScriptData& value);
	void SetDesiredObjectType(const ScriptID& type);

	// Fault points "IScriptRequestData::ExtractRequestValue" and
	// "IScriptRequestData::AppendReturnValue": an armed error is answered as its code, an armed
	// null as 1; an append that fails stores nothing.
	ErrorCode ExtractRequestValue(const ScriptID& id, ScriptData& data) const override;
	bool16 HasRequestValue(const ScriptID& id) const override;
	ErrorCode AppendReturnValue(IScript* script, const ScriptID& id, const ScriptData& data) override;
	ScriptID GetDesiredObjectType() const override;
	bool16 IsGetRequest() const override;
	bool16 IsPutRequest() const override;
	const RequestContext& GetContext() const override;
	void SetRequestError(const ScriptID& id, ErrorCode code) override;

	// A return value holds a reference to its script object.
	struct ReturnValue { InterfacePtr<IScript> script; ScriptID id; ScriptData value; };
	const std::vector<ReturnValue>& GetReturnValues() const;
	// The value appended for id; nullptr unless exactly one was.
	const ScriptData* FindReturnValue(const ScriptID& id) const;
	void ClearReturnValues();

	struct RecordedError { ScriptID id; ErrorCode code; };
	const std::vector<RecordedError>& GetErrors() const;

private:
	Kind fKind;
	RequestContext fContext;
	ScriptID fDesiredObjectType;
	std::map<ScriptID, ScriptData> fValues;
	std::vector<ReturnValue> fReturnValues;
	std::vector<RecordedError> fErrors;
};

}  // namespace host
