// The error-string service: gives the texts of a plug-in's error codes from its error-string
// table among the plug-in's resource definitions.
#pragma once

#include "CPMUnknown.h"
#include "PMString.h"

class IErrorStringService : public IPMUnknown {
public:
	enum { kDefaultIID = IID_IERRORSTRINGSERVICE };

	virtual bool16 HasUserErrorString(ErrorCode code) = 0;
	virtual PMString GetUserErrorString(ErrorCode code) = 0;
};

class CErrorStringService : public CPMUnknown<IErrorStringService> {
public:
	CErrorStringService(IPMUnknown* boss, PluginID plugin, uint32 stringTableID);
	virtual ~CErrorStringService();

	// Whether the plug-in's table holds a text for code.
	bool16 HasUserErrorString(ErrorCode code) override;
	// The text of code in the current language, or the empty string.
	PMString GetUserErrorString(ErrorCode code) override;

	PluginID GetPluginID() const { return fPluginID; }
	uint32 GetStringTableID() const { return fStringTableID; }

private:
	PluginID fPluginID;
	uint32 fStringTableID;
};
