// The host's ScriptErrorUtils on the utilities boss: records a property's error in the request
// and answers the code that the caller returns.
#include "CPMUnknown.h"
#include "HostClasses.h"
#include "HostErrorCodes.h"
#include "IScriptRequestData.h"
#include "ScriptErrorUtils.h"
#include "host/Testing.h"

namespace host {

namespace {

class ScriptErrorUtilsImpl : public CPMUnknown<ScriptErrorUtils> {
public:
	explicit ScriptErrorUtilsImpl(IPMUnknown* boss) : CPMUnknown<ScriptErrorUtils>(boss) {}
	virtual ~ScriptErrorUtilsImpl() {}

	ErrorCode SetMissingValueError(IScriptRequestData* data, const ScriptID& id) const override
	{
		calllog::Record("ScriptErrorUtils::SetMissingValueError(" + ScriptIDText(id) + ")");
		data->SetRequestError(id, kMissingScriptValueError);
		return kMissingScriptValueError;
	}

	ErrorCode SetInvalidValueError(IScriptRequestData* data, const ScriptID& id, ErrorCode code) const override
	{
		calllog::Record("ScriptErrorUtils::SetInvalidValueError(" + ScriptIDText(id) + ")");
		data->SetRequestError(id, code);
		return code;
	}
};

}  // namespace

HOST_IMPLEMENTATION(ScriptErrorUtilsImpl, kScriptErrorUtilsImpl)

}  // namespace host
