// The fixture of the copyfit preferences provider's tests: a workspace with two copyfit styles,
// two swatches and a text for the reference fields to name, a style of another workspace, and
// preferences whose 25 fields all differ, so that a field written to the wrong place shows.
#pragma once

#include <string>
#include <vector>

#include "companion/Companion.h"
#include "ProviderTest.h"
#include "ScriptRequest.h"

// The context of the fixture's requests: unlike the default one, so that a provider that makes
// its own shows.
inline const RequestContext kPrefsContext(kScriptVersion50, kFalse);

class PrefsTest : public ProviderTest {
protected:
	void SetUp() override;

	// The workspace's preferences object, as its 'pqvp' property hands it out, with one reference.
	InterfacePtr<IScript> PreferencesObject();

	// AccessProperty of the provider on the preferences object; checks that the workspace was
	// asked for with the request's context.
	ErrorCode Access(ScriptID id, host::ScriptRequest& request);
	ErrorCode Put(ScriptID id, const ScriptData& value);
	// The value a successful get answered; fails the test on any other result.
	ScriptData Get(ScriptID id);

	companion::Preferences Stored() const { return companion::GetPreferences(fWorkspace); }
	// The names of the fields in which two sets of preferences differ.
	static std::vector<std::string> Differences(const companion::Preferences& expected,
		const companion::Preferences& actual);
	// How many calls of the companion's command utilities the log holds.
	static size_t CmdUtilsCalls(const std::string& method);

	IScriptProvider* fProvider = nullptr;
	UIDRef fStyle;
	UIDRef fOtherStyle;
	UIDRef fForeignStyle;  // a style of another workspace
	UIDRef fRed;
	UIDRef fBlue;
	UIDRef fText;
	companion::Preferences fStart{};

private:
	InterfacePtr<IScript> fPreferences;
};
