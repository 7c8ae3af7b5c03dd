// The preferences provider tests' fixture.
#include "PrefsTest.h"

#include <gmock/gmock.h>

#include "HostErrorCodes.h"
#include "ParvoID.h"
#include "ScriptValues.h"
#include "host/Testing.h"

// Builds the state every preferences test starts from and the helpers that read it back. SetUp
// must run first: it sets fProvider and fPreferences, stores preferences whose 25 fields all
// differ, and fetches the preferences object through the provider's 'pqvp' property on the
// workspace. Access, Put and Get call AccessProperty on that object. Access also checks that every
// workspace lookup logged during the call carried the request's context. Differences compares
// stored preferences field by field, and CmdUtilsCalls counts logged command-utility calls.
void PrefsTest::SetUp()
{
	ProviderTest::SetUp();
	fProvider = ProviderOf(kParvoPrefsScriptProviderBoss);
	IDataBase* db = fWorkspace.GetDataBase();
	fStyle = UIDRef(db, companion::AddStyle(fWorkspace, companion::StyleDescription()));
	fOtherStyle = UIDRef(db, companion::AddStyle(fWorkspace, companion::StyleDescription()));
	// A second workspace gives a style whose database is not fWorkspace's, for the put cases that
	// must refuse it.
	const UIDRef otherWorkspace = Host().NewWorkspace("Other");
	fForeignStyle = UIDRef(otherWorkspace.GetDataBase(), companion::AddStyle(otherWorkspace, companion::StyleDescription()));
	fRed = Host().NewSwatch(fWorkspace, "Red");
	fBlue = Host().NewSwatch(fWorkspace, "Blue");
	fText = Host().NewText(fWorkspace);

	// Reals 1.25 to 9.25 (i = 0 gives 1.25, i = 8 gives 9.25): none equals another field or a
	// default.
	for (int i = 0; i < 9; ++i)
		fStart.fReals[i] = PMReal(1.25 + i);
	fStart.fFlags.fFlag1 = 11;
	fStart.fFlags.fFlag2 = 12;
	fStart.fFlags.fFlag3 = 13;
	fStart.fFlags.fValue1 = 101;
	fStart.fFlags.fValue2 = 102;
	fStart.fFlags.fFlag4 = 14;
	fStart.fFlags.fFlag5 = 15;
	fStart.fFlags.fFlag6 = 16;
	fStart.fFlags.fFlag7 = 17;
	fStart.fFlags.fFlag8 = 18;
	fStart.fQvch = kTrue;
	fStart.fTewr = kFalse;
	// Two different swatch UIDs, so a put that writes qvhc into qvtc, or the reverse, shows as a
	// difference.
	fStart.fQvtc = fRed.GetUID().Get();
	fStart.fQvhc = fBlue.GetUID().Get();
	// Zero is the reference fields' empty value; the get tests expect it back as en_None.
	fStart.fQvwr = 0;
	fStart.fLastValue = 4242;
	companion::SetPreferences(fWorkspace, fStart);
	// Fetched after SetPreferences. A null object stops the test here, so later calls never pass
	// null to the provider.
	fPreferences = PreferencesObject();
	ASSERT_NE(fPreferences, nullptr);
}

InterfacePtr<IScript> PrefsTest::PreferencesObject()
{
	InterfacePtr<IScript> workspace = ScriptOf(fWorkspace);
	host::ScriptRequest request = host::ScriptRequest::Get();
	if (fProvider->AccessProperty(p_ParvoPrefs, &request, workspace.get()) != kSuccess)
		return InterfacePtr<IScript>();
	return InterfacePtr<IScript>(ReturnedValue(request, p_ParvoPrefs).QueryObject());
}

ErrorCode PrefsTest::Access(ScriptID id, host::ScriptRequest& request)
{
	// The log's length before the call, so only entries this call made are checked.
	const size_t logged = host::calllog::Entries().size();
	const ErrorCode answer = fProvider->AccessProperty(id, &request, fPreferences.get());
	const std::vector<std::string>& entries = host::calllog::Entries();
	for (size_t i = logged; i < entries.size(); ++i) {
		// rfind at position 0 is a prefix test: only workspace lookups are checked.
		if (entries[i].rfind("ScriptUtils::QueryWorkspace(", 0) == 0) {
			EXPECT_THAT(entries[i], ::testing::EndsWith(", " + host::calllog::ContextText(request.GetContext()) + ")"));
		}
	}
	return answer;
}

ErrorCode PrefsTest::Put(ScriptID id, const ScriptData& value)
{
	host::ScriptRequest request = host::ScriptRequest::Put(id, value, kPrefsContext);
	return Access(id, request);
}

ScriptData PrefsTest::Get(ScriptID id)
{
	host::ScriptRequest request = host::ScriptRequest::Get(kPrefsContext);
	// EXPECT rather than ASSERT: a failed get still returns, and ReturnedValue then reports the
	// missing value as well.
	EXPECT_EQ(Access(id, request), kSuccess) << Describe(id);
	return ReturnedValue(request, id);
}

std::vector<std::string> PrefsTest::Differences(const companion::Preferences& expected,
	const companion::Preferences& actual)
{
	std::vector<std::string> differences;
	// Every field is compared as a double; flags, UIDs and PMReal values all convert without loss
	// for the numbers used here.
	auto compare = [&differences](const std::string& name, double want, double got) {
		if (want != got)
			differences.push_back(name + ": " + std::to_string(got) + " instead of " + std::to_string(want));
	};
	for (int i = 0; i < 9; ++i)
		compare("real " + std::to_string(i + 1), expected.fReals[i].GetValue(), actual.fReals[i].GetValue());
	const ParvoPrefsFlags& want = expected.fFlags;
	const ParvoPrefsFlags& got = actual.fFlags;
	compare("flag 1", want.fFlag1, got.fFlag1);
	compare("flag 2", want.fFlag2, got.fFlag2);
	compare("flag 3", want.fFlag3, got.fFlag3);
	compare("value 1", want.fValue1, got.fValue1);
	compare("value 2", want.fValue2, got.fValue2);
	compare("flag 4", want.fFlag4, got.fFlag4);
	compare("flag 5", want.fFlag5, got.fFlag5);
	compare("flag 6", want.fFlag6, got.fFlag6);
	compare("flag 7", want.fFlag7, got.fFlag7);
	compare("flag 8", want.fFlag8, got.fFlag8);
	compare("qvch", expected.fQvch, actual.fQvch);
	compare("tewr", expected.fTewr, actual.fTewr);
	compare("qvtc", expected.fQvtc, actual.fQvtc);
	compare("qvhc", expected.fQvhc, actual.fQvhc);
	compare("qvwr", expected.fQvwr, actual.fQvwr);
	compare("last value", expected.fLastValue, actual.fLastValue);
	return differences;
}

size_t PrefsTest::CmdUtilsCalls(const std::string& method)
{
	// An empty method name matches every IParvoCmdUtils call, which is how the tests assert that
	// no command ran.
	return host::calllog::EntriesStartingWith("IParvoCmdUtils::" + method).size();
}
