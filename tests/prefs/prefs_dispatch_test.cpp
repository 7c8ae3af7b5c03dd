// The copyfit preferences as a script reaches them through the host: 'pqvp' on a workspace gives
// the preferences object, whose properties the host routes to the loaded module by its resource
// definitions.
#include <gtest/gtest.h>

#include "HostErrorCodes.h"
#include "ParvoID.h"
#include "PrefsTest.h"
#include "ScriptValues.h"
#include "host/Testing.h"

namespace {

using PrefsThroughHost = PrefsTest;

// A full round through the dispatcher: flip qvch, then move the current style from fStyle to
// fOtherStyle. Each is read back through the dispatcher and then checked in the companion's store.
TEST_F(PrefsThroughHost, ScriptChangesAFlagAndTheCurrentStyle)
{
	// The current style must be set, so the first current-style get has an object to answer.
	companion::SetCurrentStyle(fWorkspace, fStyle.GetUID());
	BeginAudit();
	host::Dispatcher& dispatcher = Host().GetDispatcher();
	// The default context, unlike kPrefsContext; the dispatcher passes it on to the provider.
	const RequestContext context;
	InterfacePtr<IScript> workspace = ScriptOf(fWorkspace);
	InterfacePtr<IScript> style = ScriptOf(fStyle);
	InterfacePtr<IScript> otherStyle = ScriptOf(fOtherStyle);

	ScriptData prefsValue;
	ASSERT_EQ(dispatcher.GetProperty(workspace.get(), p_ParvoPrefs, context, prefsValue), kSuccess);
	InterfacePtr<IScript> preferences(prefsValue.QueryObject());
	ASSERT_NE(preferences, nullptr);
	// The object the workspace hands out carries the plug-in's preferences type, which the host's
	// routing goes by.
	EXPECT_EQ(preferences->GetObjectScriptID(), ScriptID(c_ParvoPrefs));

	ScriptData value;
	ASSERT_EQ(dispatcher.GetProperty(preferences.get(), p_ParvoQvch, context, value), kSuccess);
	EXPECT_EQ(value, values::Bool(true));
	EXPECT_EQ(dispatcher.SetProperty(preferences.get(), p_ParvoQvch, values::Bool(false), context), kSuccess);
	ASSERT_EQ(dispatcher.GetProperty(preferences.get(), p_ParvoQvch, context, value), kSuccess);
	EXPECT_EQ(value, values::Bool(false));

	ASSERT_EQ(dispatcher.GetProperty(preferences.get(), p_ParvoCurrentStyle, context, value), kSuccess);
	EXPECT_EQ(value, values::Object(style.get()));
	EXPECT_EQ(dispatcher.SetProperty(preferences.get(), p_ParvoCurrentStyle, values::Object(otherStyle.get()), context), kSuccess);
	ASSERT_EQ(dispatcher.GetProperty(preferences.get(), p_ParvoCurrentStyle, context, value), kSuccess);
	EXPECT_EQ(value, values::Object(otherStyle.get()));

	// Only qvch may differ from the start. The style change is stored outside the preferences and
	// is checked on its own.
	companion::Preferences expected = fStart;
	expected.fQvch = kFalse;
	EXPECT_EQ(Differences(expected, Stored()), std::vector<std::string>());
	EXPECT_EQ(companion::GetCurrentStyle(fWorkspace), fOtherStyle.GetUID());
	// Exactly one command per change, so neither property writes through more than one call.
	EXPECT_EQ(CmdUtilsCalls("SetPreferences"), 1u);
	EXPECT_EQ(CmdUtilsCalls("SetCurrentStyle"), 1u);
}

// Refusals arrive at the script as codes: the host's read-only code, the invalid-value code, and
// the plug-in's failure code. Nothing changes in the store.
TEST_F(PrefsThroughHost, RefusalsReachTheScript)
{
	BeginAudit();
	host::Dispatcher& dispatcher = Host().GetDispatcher();
	const RequestContext context;
	InterfacePtr<IScript> workspace = ScriptOf(fWorkspace);
	InterfacePtr<IScript> text = ScriptOf(fText);
	ScriptData prefsValue;
	ASSERT_EQ(dispatcher.GetProperty(workspace.get(), p_ParvoPrefs, context, prefsValue), kSuccess);
	InterfacePtr<IScript> preferences(prefsValue.QueryObject());
	ASSERT_NE(preferences, nullptr);

	// The preferences object itself is read-only on the workspace.
	EXPECT_EQ(dispatcher.SetProperty(workspace.get(), p_ParvoPrefs, prefsValue, context), kPropertyReadOnlyError);
	// An Int32 for a flag is refused, not converted to a boolean.
	EXPECT_EQ(dispatcher.SetProperty(preferences.get(), p_ParvoTewr, values::Int32(1), context), kInvalidScriptValueError);
	// A text of the same workspace is still not a style.
	EXPECT_EQ(dispatcher.SetProperty(preferences.get(), p_ParvoCurrentStyle, values::Object(text.get()), context),
		kInvalidScriptValueError);
	ScriptData value;
	EXPECT_EQ(dispatcher.GetProperty(preferences.get(), p_ParvoCurrentStyle, context, value), kParvoPrefsRequestFailedError);
	// qvvr answers gets but takes no put.
	EXPECT_EQ(dispatcher.SetProperty(preferences.get(), p_ParvoQvvr, values::Bool(true), context), kParvoPrefsRequestFailedError);

	// No command utility was called by any of the refused requests.
	EXPECT_EQ(CmdUtilsCalls(""), 0u);
	EXPECT_EQ(Differences(fStart, Stored()), std::vector<std::string>());
	EXPECT_EQ(companion::GetCurrentStyle(fWorkspace), kInvalidUID);
}

}  // namespace
