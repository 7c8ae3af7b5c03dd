// The host's concrete scripting request: values in, return values and recorded errors out.
#include "ScriptRequest.h"

#include "IScript.h"
#include "host/Testing.h"

namespace host {

ScriptRequest::ScriptRequest(Kind kind, const RequestContext& context)
	: fKind(kind), fContext(context)
{
}

ScriptRequest ScriptRequest::Get(const RequestContext& context)
{
	return ScriptRequest(Kind::kGet, context);
}

ScriptRequest ScriptRequest::Put(const ScriptID& id, const ScriptData& value, const RequestContext& context)
{
	// Put starts a kPut request that already holds the one value for id; SetValue can add more
	// values after that.
	ScriptRequest request(Kind::kPut, context);
	request.SetValue(id, value);
	return request;
}

void ScriptRequest::SetValue(const ScriptID& id, const ScriptData& value)
{
	// Assignment replaces any earlier value, so setting the same id twice keeps only the later
	// one.
	fValues[id] = value;
}

void ScriptRequest::SetDesiredObjectType(const ScriptID& type)
{
	fDesiredObjectType = type;
}

ErrorCode ScriptRequest::ExtractRequestValue(const ScriptID& id, ScriptData& data) const
{
	// The fault point is checked before the lookup, so an armed fault answers its code even when a
	// value for id exists.
	if (auto code = faults::HitAsError("IScriptRequestData::ExtractRequestValue"))
		return *code;
	auto found = fValues.find(id);
	// An id with no value answers kFailure and leaves data as it was.
	if (found == fValues.end())
		return kFailure;
	data = found->second;
	return kSuccess;
}

bool16 ScriptRequest::HasRequestValue(const ScriptID& id) const
{
	return fValues.count(id) != 0 ? kTrue : kFalse;
}

ErrorCode ScriptRequest::AppendReturnValue(IScript* script, const ScriptID& id, const ScriptData& data)
{
	if (auto code = faults::HitAsError("IScriptRequestData::AppendReturnValue"))
		return *code;
	// This AddRef is the reference the stored entry keeps, so the caller's own reference is
	// untouched; a nil script is stored as an empty pointer.
	if (script != nil)
		script->AddRef();
	fReturnValues.push_back(ReturnValue{InterfacePtr<IScript>(script), id, data});
	return kSuccess;
}

ScriptID ScriptRequest::GetDesiredObjectType() const
{
	return fDesiredObjectType;
}

bool16 ScriptRequest::IsGetRequest() const
{
	return fKind == Kind::kGet ? kTrue : kFalse;
}

bool16 ScriptRequest::IsPutRequest() const
{
	return fKind == Kind::kPut ? kTrue : kFalse;
}

const RequestContext& ScriptRequest::GetContext() const
{
	return fContext;
}

void ScriptRequest::SetRequestError(const ScriptID& id, ErrorCode code)
{
	// Errors are appended rather than keyed, so the same id can be recorded several times, in the
	// order they were set.
	fErrors.push_back(RecordedError{id, code});
}

const std::vector<ScriptRequest::ReturnValue>& ScriptRequest::GetReturnValues() const
{
	return fReturnValues;
}

const ScriptData* ScriptRequest::FindReturnValue(const ScriptID& id) const
{
	const ScriptData* found = nil;
	for (const ReturnValue& returned : fReturnValues) {
		if (returned.id != id)
			continue;
		// A second match answers nil. For example, two appends for one id leave nothing to answer
		// here, though both stay in GetReturnValues.
		if (found != nil)
			return nil;
		found = &returned.value;
	}
	return found;
}

void ScriptRequest::ClearReturnValues()
{
	// Only return values are cleared; request values and recorded errors stay.
	fReturnValues.clear();
}

const std::vector<ScriptRequest::RecordedError>& ScriptRequest::GetErrors() const
{
	return fErrors;
}

}  // namespace host
