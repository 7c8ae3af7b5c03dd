// RequestContext: the context that travels with a scripting request: the scripting version the
// script runs under and whether it asked for locale-independent answers.
#pragma once

#include "PMTypes.h"

// Scripting versions as the host numbers them: 50 for 5.0, 60 for 6.0.
using ScriptVersion = int32;
constexpr ScriptVersion kScriptVersion50 = 50;
constexpr ScriptVersion kScriptVersion60 = 60;
constexpr ScriptVersion kCurrentScriptVersion = kScriptVersion60;

class RequestContext {
public:
	RequestContext(ScriptVersion version = kCurrentScriptVersion, bool16 localeIndependent = kTrue)
		: fVersion(version), fLocaleIndependent(localeIndependent) {}

	ScriptVersion GetVersion() const { return fVersion; }
	bool16 IsLocaleIndependent() const { return fLocaleIndependent; }
	bool operator==(const RequestContext& other) const {
		return fVersion == other.fVersion && fLocaleIndependent == other.fLocaleIndependent;
	}

private:
	ScriptVersion fVersion;
	bool16 fLocaleIndependent;
};
