// CErrorStringService: the texts of a plug-in's error codes from its error-string table.
#include "ErrorStringService.h"

#include "host/Strings.h"

CErrorStringService::CErrorStringService(IPMUnknown* boss, PluginID plugin, uint32 stringTableID)
	: CPMUnknown<IErrorStringService>(boss), fPluginID(plugin), fStringTableID(stringTableID)
{
}

CErrorStringService::~CErrorStringService() = default;

// kTrue only when the host's table holds text for this plug-in, table and code, the same key
// GetUserErrorString looks up.
bool16 CErrorStringService::HasUserErrorString(ErrorCode code)
{
	return host::FindErrorString(fPluginID, fStringTableID, code) != nullptr ? kTrue : kFalse;
}

PMString CErrorStringService::GetUserErrorString(ErrorCode code)
{
	// A missing entry gives an empty PMString. A found text is translated as the PMString is
	// built, so it also acts as a translation key.
	const std::string* text = host::FindErrorString(fPluginID, fStringTableID, code);
	if (text == nullptr)
		return PMString();
	return PMString(text->c_str(), PMString::kTranslateDuringCall);
}
