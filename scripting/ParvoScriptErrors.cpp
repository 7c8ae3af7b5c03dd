// Reporting a script's invalid value for a property.
#include "ParvoScriptErrors.h"

#include "HostErrorCodes.h"
#include "InterfacePtr.h"
#include "ScriptErrorUtils.h"
#include "UtilsBoss.h"

namespace ParvoScriptErrors {

ErrorCode ReportInvalidValue(IScriptRequestData* data, const ScriptID& id)
{
	InterfacePtr<ScriptErrorUtils> errorUtils(UtilsBoss::QueryUtils<ScriptErrorUtils>());
	// The host always provides its error utilities; without them the code is still the script's.
	if (errorUtils == nil)
		return kInvalidScriptValueError;
	return errorUtils->SetInvalidValueError(data, id, kInvalidScriptValueError);
}

}  // namespace ParvoScriptErrors
