// ParvoPrefsScriptProvider called directly: the preference fields (a put hands the companion all
// 25 fields, the addressed one replaced), the current copyfit style, and the results a script
// sees, 0x118001 in place of the bare failure 1.
#include <algorithm>
#include <functional>
#include <new>

#include <gmock/gmock.h>

#include "CScriptProvider.h"
#include "HostErrorCodes.h"
#include "HostException.h"
#include "HostIDs.h"
#include "ObjectModel.h"
#include "ParvoCompanionID.h"
#include "ParvoID.h"
#include "PrefsTest.h"
#include "ScriptRefConverter.h"
#include "ScriptValues.h"
#include "host/Testing.h"

namespace {

using ::testing::EndsWith;

// The plug-in's code that the provider answers wherever a route gives the bare kFailure.
constexpr ErrorCode kPrefsFailed = kParvoPrefsRequestFailedError;

// Every property the provider serves itself.
const std::vector<ScriptID> kServedProperties = {
	p_ParvoCurrentStyle, p_ParvoQvch, p_ParvoTewr, p_ParvoQvtc, p_ParvoQvhc, p_ParvoQvlc,
	p_ParvoQvwr, p_ParvoQvsc, p_ParvoQvvr,
};
// The properties whose values are swatch or text references, or en_None, passed through
// ScriptRefConverter in both directions.
const std::vector<ScriptID> kRefProperties = {p_ParvoQvtc, p_ParvoQvhc, p_ParvoQvlc, p_ParvoQvwr};

using PrefsProvider = PrefsTest;

// The base class makes the preferences object as the host's preference boss, with the plug-in's
// object type.
TEST_F(PrefsProvider, PreferencesObjectIsAHostPreferenceOfTypeQvpr)
{
	BeginAudit();
	InterfacePtr<IScript> preferences = PreferencesObject();
	ASSERT_NE(preferences, nullptr);
	EXPECT_EQ(preferences->GetObjectScriptID(), ScriptID(c_ParvoPrefs));
	EXPECT_EQ(GetClass(preferences.get()), static_cast<ClassID>(kPreferenceObjectBoss));
}

// For each field, a get must append exactly one value and read only its own getter. Reference
// fields must go through the converter.
TEST_F(PrefsProvider, GetAnswersEachFieldOnce)
{
	BeginAudit();
	InterfacePtr<IScript> red = ScriptOf(fRed);
	InterfacePtr<IScript> blue = ScriptOf(fBlue);
	struct Case { ScriptID id; ScriptData expected; const char* getter; };
	// qvlc reads through GetQvhcValue and answers blue: it is the same stored field as qvhc. fQvwr
	// is 0 in the start set and answers en_None.
	const std::vector<Case> cases = {
		{p_ParvoQvch, values::Bool(true), "IParvoPrefsData::GetQvchFlag"},
		{p_ParvoTewr, values::Bool(false), "IParvoPrefsData::GetTewrFlag"},
		{p_ParvoQvtc, values::Object(red.get()), "IParvoPrefsData::GetQvtcValue"},
		{p_ParvoQvhc, values::Object(blue.get()), "IParvoPrefsData::GetQvhcValue"},
		{p_ParvoQvlc, values::Object(blue.get()), "IParvoPrefsData::GetQvhcValue"},
		{p_ParvoQvwr, values::Enum(en_None), "IParvoPrefsData::GetQvwrValue"},
	};
	for (const Case& c : cases) {
		// Cleared per case, so the getter and converter checks count only this get.
		host::calllog::Clear();
		host::ScriptRequest request = host::ScriptRequest::Get(kPrefsContext);
		EXPECT_EQ(Access(c.id, request), kSuccess) << Describe(c.id);
		// ReturnedValue fails unless exactly one value was appended.
		EXPECT_EQ(ReturnedValue(request, c.id), c.expected) << Describe(c.id);
		// A get reads its own field and no other.
		EXPECT_EQ(host::calllog::EntriesStartingWith("IParvoPrefsData::"), std::vector<std::string>{c.getter})
			<< Describe(c.id);
		// A reference reaches the answer through the host's converter, given -1 after it.
		const std::vector<std::string> converted = host::calllog::EntriesStartingWith("ScriptRefConverter::AppendRefValue");
		// Flags expect no converter call; the four reference properties expect exactly one.
		const bool reference = std::find(kRefProperties.begin(), kRefProperties.end(), c.id) != kRefProperties.end();
		EXPECT_EQ(converted.size(), reference ? 1u : 0u) << Describe(c.id);
		for (const std::string& call : converted)
			EXPECT_THAT(call, EndsWith(", -1)")) << Describe(c.id);
	}
	// Gets never call a command utility.
	EXPECT_EQ(CmdUtilsCalls(""), 0u);
}

// A put must read the stored set, replace one field and write all 25 back in a single
// SetPreferences call.
TEST_F(PrefsProvider, PutHandsAllFieldsToOneCallWithOnlyTheAddressedOneChanged)
{
	BeginAudit();
	InterfacePtr<IScript> red = ScriptOf(fRed);
	InterfacePtr<IScript> blue = ScriptOf(fBlue);
	InterfacePtr<IScript> text = ScriptOf(fText);
	const uint32 redUID = fRed.GetUID().Get();
	const uint32 textUID = fText.GetUID().Get();
	struct Case {
		ScriptID id;
		ScriptData value;
		std::function<void(companion::Preferences&)> change;
	};
	// A put of en_None on qvtc stores 0. A put on qvlc changes fQvhc, the field qvlc shares with
	// qvhc.
	const std::vector<Case> cases = {
		{p_ParvoQvch, values::Bool(false), [](companion::Preferences& p) { p.fQvch = kFalse; }},
		{p_ParvoTewr, values::Bool(true), [](companion::Preferences& p) { p.fTewr = kTrue; }},
		{p_ParvoQvtc, values::Object(blue.get()), [this](companion::Preferences& p) { p.fQvtc = fBlue.GetUID().Get(); }},
		{p_ParvoQvtc, values::Enum(en_None), [](companion::Preferences& p) { p.fQvtc = 0; }},
		{p_ParvoQvhc, values::Object(red.get()), [redUID](companion::Preferences& p) { p.fQvhc = redUID; }},
		{p_ParvoQvlc, values::Object(text.get()), [textUID](companion::Preferences& p) { p.fQvhc = textUID; }},
		{p_ParvoQvwr, values::Object(red.get()), [redUID](companion::Preferences& p) { p.fQvwr = redUID; }},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(Describe(c.id) + " := " + Describe(c.value));
		// The store is reset before each case, or a field changed by the previous case would show
		// as a difference.
		companion::SetPreferences(fWorkspace, fStart);
		host::calllog::Clear();
		EXPECT_EQ(Put(c.id, c.value), kSuccess);
		EXPECT_EQ(CmdUtilsCalls(""), 1u);
		// The trailing comma ends the UID, so workspace 1 does not also match a logged workspace
		// 12.
		EXPECT_EQ(CmdUtilsCalls("SetPreferences(workspace " + std::to_string(fWorkspace.GetUID().Get()) + ","), 1u);
		companion::Preferences expected = fStart;
		c.change(expected);
		// No differences: the other 24 fields went back exactly as stored.
		EXPECT_EQ(Differences(expected, Stored()), std::vector<std::string>());
	}
}

// Writing either qvlc or qvhc is seen by the other, and the remaining reference fields keep their
// start values.
TEST_F(PrefsProvider, QvlcAndQvhcAreOneField)
{
	BeginAudit();
	InterfacePtr<IScript> red = ScriptOf(fRed);
	InterfacePtr<IScript> text = ScriptOf(fText);
	ASSERT_EQ(Put(p_ParvoQvlc, values::Object(red.get())), kSuccess);
	EXPECT_EQ(Get(p_ParvoQvhc), values::Object(red.get()));
	ASSERT_EQ(Put(p_ParvoQvhc, values::Object(text.get())), kSuccess);
	EXPECT_EQ(Get(p_ParvoQvlc), values::Object(text.get()));
	EXPECT_EQ(Stored().fQvtc, fStart.fQvtc);
	EXPECT_EQ(Stored().fQvwr, fStart.fQvwr);
}

// Each flag refuses every kind of value but a boolean, before any command runs.
TEST_F(PrefsProvider, FlagPutOfANonBooleanIsRefusedWithoutACall)
{
	BeginAudit();
	InterfacePtr<IScript> red = ScriptOf(fRed);
	// Empty, integers of both widths, real, string, enumerator and object: none is coerced to a
	// boolean.
	const std::vector<ScriptData> notBooleans = {
		ScriptData(), values::Int16(1), values::Int32(0), values::Real(1.0), values::String("true"),
		values::Enum(en_None), values::Object(red.get()),
	};
	for (ScriptID id : {ScriptID(p_ParvoQvch), ScriptID(p_ParvoTewr)}) {
		for (const ScriptData& value : notBooleans) {
			SCOPED_TRACE(Describe(id) + " := " + Describe(value));
			host::calllog::Clear();
			// A put in the default context; Access still checks that the workspace was asked for
			// with that context.
			host::ScriptRequest request = host::ScriptRequest::Put(id, value);
			EXPECT_EQ(Access(id, request), kInvalidScriptValueError);
			// Exactly one error is recorded, naming the property and the invalid-value code.
			ASSERT_EQ(request.GetErrors().size(), 1u);
			EXPECT_EQ(request.GetErrors()[0].id, id);
			EXPECT_EQ(request.GetErrors()[0].code, kInvalidScriptValueError);
			EXPECT_EQ(CmdUtilsCalls(""), 0u);
			EXPECT_EQ(Differences(fStart, Stored()), std::vector<std::string>());
		}
	}
}

// When the converter cannot turn the value into a UID, the put fails with the converter's answer
// and the store is untouched.
TEST_F(PrefsProvider, FailedReferenceConversionAnswersTheConvertersCodeWithoutACall)
{
	BeginAudit();
	InterfacePtr<IScript> foreign = ScriptOf(fForeignStyle);
	struct Case { const char* what; ScriptData value; ErrorCode fault; ErrorCode expected; };
	// Without an injected fault, a foreign object and a string fail as invalid values. An injected
	// 0x4711 passes unchanged, and kFailure becomes the plug-in's code.
	const std::vector<Case> cases = {
		{"an object of another workspace", values::Object(foreign.get()), 0, kInvalidScriptValueError},
		{"a string", values::String("Red"), 0, kInvalidScriptValueError},
		{"a converter failure", values::Enum(en_None), 0x4711, 0x4711},
		{"a general converter failure", values::Enum(en_None), kFailure, kPrefsFailed},
	};
	for (ScriptID id : kRefProperties) {
		for (const Case& c : cases) {
			SCOPED_TRACE(Describe(id) + ": " + c.what);
			host::calllog::Clear();
			if (c.fault != 0)
				host::faults::ErrorAt("ScriptRefConverter::ExtractRefValue", c.fault, 0, 1);
			EXPECT_EQ(Put(id, c.value), c.expected);
			EXPECT_EQ(CmdUtilsCalls(""), 0u);
			EXPECT_EQ(Differences(fStart, Stored()), std::vector<std::string>());
		}
	}
}

// Every served property, the current style included, answers a put with no value with the
// missing-value code. It does so both when the request holds no value and when extracting it fails
// with some other code.
TEST_F(PrefsProvider, PutWithoutAValueAnswersTheMissingValueError)
{
	BeginAudit();
	for (ScriptID id : kServedProperties) {
		SCOPED_TRACE(Describe(id));
		host::calllog::Clear();
		// A put request built without any value.
		host::ScriptRequest noValue(host::ScriptRequest::Kind::kPut);
		EXPECT_EQ(Access(id, noValue), kMissingScriptValueError);
		ASSERT_EQ(noValue.GetErrors().size(), 1u);
		EXPECT_EQ(noValue.GetErrors()[0].id, id);
		EXPECT_EQ(noValue.GetErrors()[0].code, kMissingScriptValueError);

		host::faults::ErrorAt("IScriptRequestData::ExtractRequestValue", 0x4711, 0, 1);
		// The injected 0x4711 is not passed on: the provider reports the missing value instead.
		EXPECT_EQ(Put(id, values::Bool(false)), kMissingScriptValueError);
		EXPECT_EQ(CmdUtilsCalls(""), 0u);
	}
	EXPECT_EQ(Differences(fStart, Stored()), std::vector<std::string>());
	// The current style was among the refused puts and stays unset.
	EXPECT_EQ(companion::GetCurrentStyle(fWorkspace), kInvalidUID);
}

// qvsc and qvvr are bound to no field: a get succeeds with an empty value, and a put fails.
TEST_F(PrefsProvider, QvscAndQvvrAnswerAnEmptyValueAndRefuseAPut)
{
	BeginAudit();
	for (ScriptID id : {ScriptID(p_ParvoQvsc), ScriptID(p_ParvoQvvr)}) {
		SCOPED_TRACE(Describe(id));
		// Get requires exactly one appended value, so this checks that one empty ScriptData was
		// appended.
		EXPECT_EQ(Get(id), ScriptData());
		host::calllog::Clear();
		EXPECT_EQ(Put(id, values::Bool(true)), kPrefsFailed);
		// Not even a preference-data read happens for these two.
		EXPECT_EQ(host::calllog::EntriesStartingWith("IParvo"), std::vector<std::string>());
	}
	EXPECT_EQ(Differences(fStart, Stored()), std::vector<std::string>());
}

// The current-style get fails without appending when no style is set or the UID names no object;
// otherwise it answers the style object.
TEST_F(PrefsProvider, CurrentStyleGetAnswersTheStyleOrFails)
{
	BeginAudit();
	host::ScriptRequest none = host::ScriptRequest::Get();
	EXPECT_EQ(Access(p_ParvoCurrentStyle, none), kPrefsFailed);
	EXPECT_TRUE(none.GetReturnValues().empty());

	// A UID no object in the workspace carries.
	companion::SetCurrentStyle(fWorkspace, 999);
	host::ScriptRequest noObject = host::ScriptRequest::Get();
	EXPECT_EQ(Access(p_ParvoCurrentStyle, noObject), kPrefsFailed);
	EXPECT_TRUE(noObject.GetReturnValues().empty());

	companion::SetCurrentStyle(fWorkspace, fOtherStyle.GetUID());
	InterfacePtr<IScript> style = ScriptOf(fOtherStyle);
	EXPECT_EQ(Get(p_ParvoCurrentStyle), values::Object(style.get()));
}

// A style of the same workspace is stored through exactly one SetCurrentStyle call naming the
// workspace and style UIDs.
TEST_F(PrefsProvider, CurrentStylePutTakesAStyleOfTheWorkspace)
{
	BeginAudit();
	InterfacePtr<IScript> style = ScriptOf(fOtherStyle);
	EXPECT_EQ(Put(p_ParvoCurrentStyle, values::Object(style.get())), kSuccess);
	EXPECT_EQ(companion::GetCurrentStyle(fWorkspace), fOtherStyle.GetUID());
	EXPECT_EQ(host::calllog::EntriesStartingWith("IParvoCmdUtils::"), std::vector<std::string>{
		"IParvoCmdUtils::SetCurrentStyle(workspace " + std::to_string(fWorkspace.GetUID().Get()) +
		", style " + std::to_string(fOtherStyle.GetUID().Get()) + ")"});
}

// Every value that is not a style object of this workspace is refused with one invalid-value
// error, and fStyle stays current.
TEST_F(PrefsProvider, CurrentStylePutRefusesWhatIsNotAStyleOfTheWorkspace)
{
	companion::SetCurrentStyle(fWorkspace, fStyle.GetUID());
	BeginAudit();
	InterfacePtr<IScript> foreign = ScriptOf(fForeignStyle);
	InterfacePtr<IScript> text = ScriptOf(fText);
	InterfacePtr<IScript> workspace = ScriptOf(fWorkspace);
	InterfacePtr<IScript> preferences = PreferencesObject();
	struct Case { const char* what; ScriptData value; };
	// Unlike the reference fields, the current style takes no en_None, and a bare Int32 UID is no
	// object. The preferences object has no database to compare with the workspace's.
	const std::vector<Case> cases = {
		{"a style of another workspace", values::Object(foreign.get())},
		{"a text of the workspace", values::Object(text.get())},
		{"the workspace", values::Object(workspace.get())},
		{"an object without database", values::Object(preferences.get())},
		{"no object", values::Int32(static_cast<int32>(fOtherStyle.GetUID().Get()))},
		{"none", values::Enum(en_None)},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		host::calllog::Clear();
		// Put in the default context, as in the flag test.
		host::ScriptRequest request = host::ScriptRequest::Put(p_ParvoCurrentStyle, c.value);
		EXPECT_EQ(Access(p_ParvoCurrentStyle, request), kInvalidScriptValueError);
		ASSERT_EQ(request.GetErrors().size(), 1u);
		EXPECT_EQ(request.GetErrors()[0].code, kInvalidScriptValueError);
		EXPECT_EQ(CmdUtilsCalls(""), 0u);
		EXPECT_EQ(companion::GetCurrentStyle(fWorkspace), fStyle.GetUID());
	}
}

// Each failure that a route answers with 1 leaves as 0x118001; any other code passes unchanged.
TEST_F(PrefsProvider, GeneralFailureOfEachRouteLeavesAsThePluginsCode)
{
	BeginAudit();
	InterfacePtr<IScript> style = ScriptOf(fOtherStyle);
	const ScriptData styleValue = values::Object(style.get());
	struct Case {
		const char* what;
		std::string point;
		ScriptID id;
		bool put;
		ScriptData value;
	};
	// Two command routes and the base class's get and put routes, each made to fail once.
	const std::vector<Case> cases = {
		{"SetPreferences", "IParvoCmdUtils::SetPreferences", p_ParvoTewr, true, values::Bool(true)},
		{"SetCurrentStyle", "IParvoCmdUtils::SetCurrentStyle", p_ParvoCurrentStyle, true, styleValue},
		{"the base class", "PrefsScriptProvider::AccessProperty", p_ObjectClass, false, ScriptData()},
		{"the base class, a put", "PrefsScriptProvider::AccessProperty", p_Name, true, values::String("x")},
	};
	for (const Case& c : cases) {
		// kFailure and one other code, so both the mapping and the pass-through are checked.
		for (ErrorCode code : {kFailure, ErrorCode(0x4711)}) {
			SCOPED_TRACE(std::string(c.what) + " failing with " + std::to_string(code));
			host::faults::ErrorAt(c.point, code, 0, 1);
			host::ScriptRequest request = c.put ? host::ScriptRequest::Put(c.id, c.value) : host::ScriptRequest::Get();
			// kFailure (1) leaves as kPrefsFailed; 0x4711 leaves as 0x4711.
			EXPECT_EQ(Access(c.id, request), code == kFailure ? kPrefsFailed : code);
			// The fault was hit once, so the route was actually taken rather than refused earlier.
			EXPECT_EQ(host::faults::HitCount(c.point), 1);
			host::faults::Clear();
		}
	}
	// No route that failed stored anything.
	EXPECT_EQ(Differences(fStart, Stored()), std::vector<std::string>());
	EXPECT_EQ(companion::GetCurrentStyle(fWorkspace), kInvalidUID);
}

// A value that never reached the request is no answer: the get fails with the host's code, and a
// bare 1 leaves as the plug-in's code like every other 1 of this provider. The reference
// properties append through the converter, which fails the same way.
TEST_F(PrefsProvider, AGetWhoseValueCannotBeAppendedFailsWithTheHostsCode)
{
	// With a current style set, the current-style get reaches the append instead of failing
	// earlier.
	companion::SetCurrentStyle(fWorkspace, fStyle.GetUID());
	BeginAudit();
	host::faults::Clear();
	for (ScriptID id : kServedProperties) {
		for (ErrorCode code : {kFailure, ErrorCode(0x4712)}) {
			SCOPED_TRACE(Describe(id) + " failing with " + std::to_string(code));
			// No hit limits, unlike the other injections: every append in the loop's request
			// fails.
			host::faults::ErrorAt("IScriptRequestData::AppendReturnValue", code);
			host::ScriptRequest request = host::ScriptRequest::Get();
			EXPECT_EQ(Access(id, request), code == kFailure ? kPrefsFailed : code);
			EXPECT_EQ(host::faults::HitCount("IScriptRequestData::AppendReturnValue"), 1);
			// A failed append leaves no value behind for the script.
			EXPECT_TRUE(request.GetReturnValues().empty());
			host::faults::Clear();
		}
	}
}

// Properties the provider does not serve go to the base class, and only a bare 1 from it is
// replaced.
TEST_F(PrefsProvider, OtherPropertiesAreTheBaseClasssAndKeepItsCodes)
{
	BeginAudit();
	host::ScriptRequest request = host::ScriptRequest::Get();
	// The base's not-handled code is not 1 and passes unchanged.
	EXPECT_EQ(Access(p_Name, request), kPrefsProviderNotHandledError);
	// The base answers the object's class as the plug-in's preferences type.
	EXPECT_EQ(Get(p_ObjectClass), values::Enum(c_ParvoPrefs));

	// The base makes the preferences object; when it cannot, its 1 leaves as the plug-in's code.
	InterfacePtr<IScript> workspace = ScriptOf(fWorkspace);
	// With no proxy object, the base fails with 1, which leaves as kPrefsFailed.
	host::faults::NullAt("ScriptUtils::CreateProxyScriptObject");
	host::ScriptRequest prefs = host::ScriptRequest::Get();
	EXPECT_EQ(fProvider->AccessProperty(p_ParvoPrefs, &prefs, workspace.get()), kPrefsFailed);
}

// Each served property needs the workspace: both get and put fail, nothing is appended, and no
// command runs.
TEST_F(PrefsProvider, WithoutAWorkspaceEveryServedPropertyFails)
{
	BeginAudit();
	host::faults::NullAt("ScriptUtils::QueryWorkspace");
	for (ScriptID id : kServedProperties) {
		SCOPED_TRACE(Describe(id));
		host::ScriptRequest get = host::ScriptRequest::Get();
		EXPECT_EQ(Access(id, get), kPrefsFailed);
		EXPECT_TRUE(get.GetReturnValues().empty());
		EXPECT_EQ(Put(id, values::Bool(true)), kPrefsFailed);
	}
	EXPECT_EQ(CmdUtilsCalls(""), 0u);
}

// Each interface missing in turn fails only the requests that use it, leaving the store and
// current style unchanged.
TEST_F(PrefsProvider, MissingInterfacesFailOnlyTheRequestsThatNeedThem)
{
	BeginAudit();
	InterfacePtr<IScript> style = ScriptOf(fOtherStyle);
	struct Case { const char* what; std::string point; ScriptID id; bool put; ScriptData value; ErrorCode expected; };
	// qvsc still succeeds without preference data because its get reads nothing.
	const std::vector<Case> cases = {
		{"no preference data, get", host::faults::QueryInterfacePoint(IID_IPARVOPREFSDATA), p_ParvoQvch, false, ScriptData(), kPrefsFailed},
		{"no preference data, ref get", host::faults::QueryInterfacePoint(IID_IPARVOPREFSDATA), p_ParvoQvwr, false, ScriptData(), kPrefsFailed},
		{"no preference data, put", host::faults::QueryInterfacePoint(IID_IPARVOPREFSDATA), p_ParvoQvch, true, values::Bool(false), kPrefsFailed},
		{"no preference data, unbound get", host::faults::QueryInterfacePoint(IID_IPARVOPREFSDATA), p_ParvoQvsc, false, ScriptData(), kSuccess},
		{"no style list", host::faults::QueryInterfacePoint(IID_IPARVOSTYLELIST), p_ParvoCurrentStyle, false, ScriptData(), kPrefsFailed},
		{"no command utilities, preferences", host::faults::QueryUtilsPoint(IID_IPARVOCMDUTILS), p_ParvoQvch, true, values::Bool(false), kPrefsFailed},
		{"no command utilities, style", host::faults::QueryUtilsPoint(IID_IPARVOCMDUTILS), p_ParvoCurrentStyle, true, values::Object(style.get()), kPrefsFailed},
		{"no reference converter, get", host::faults::QueryUtilsPoint(IID_ISCRIPTREFCONVERTER), p_ParvoQvtc, false, ScriptData(), kPrefsFailed},
		{"no reference converter, put", host::faults::QueryUtilsPoint(IID_ISCRIPTREFCONVERTER), p_ParvoQvtc, true, values::Enum(en_None), kPrefsFailed},
	};
	// A current style is set so the style-list case reaches the list.
	companion::SetCurrentStyle(fWorkspace, fStyle.GetUID());
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		host::faults::NullAt(c.point);
		host::ScriptRequest request = c.put ? host::ScriptRequest::Put(c.id, c.value) : host::ScriptRequest::Get();
		EXPECT_EQ(Access(c.id, request), c.expected);
		// One value on success and none on failure.
		EXPECT_EQ(request.GetReturnValues().size(), c.expected == kSuccess ? 1u : 0u);
		host::faults::Clear();
	}
	EXPECT_EQ(Differences(fStart, Stored()), std::vector<std::string>());
	EXPECT_EQ(companion::GetCurrentStyle(fWorkspace), fStyle.GetUID());
}

// A request of neither kind fails for every served property without a command.
TEST_F(PrefsProvider, ARequestThatIsNeitherGetNorPutFails)
{
	BeginAudit();
	for (ScriptID id : kServedProperties) {
		host::ScriptRequest request(host::ScriptRequest::Kind::kNeither);
		EXPECT_EQ(Access(id, request), kPrefsFailed) << Describe(id);
	}
	EXPECT_EQ(CmdUtilsCalls(""), 0u);
}

// bad_alloc and HostException from commands, from appends or from an interface query leave the
// provider unchanged, and nothing is stored.
TEST_F(PrefsProvider, ExceptionsPassWithTheReferencesGivenBack)
{
	BeginAudit();
	InterfacePtr<IScript> style = ScriptOf(fOtherStyle);
	companion::SetCurrentStyle(fWorkspace, fStyle.GetUID());
	struct Case { std::string point; ScriptID id; bool put; ScriptData value; };
	const std::vector<Case> cases = {
		{"IParvoCmdUtils::SetPreferences", p_ParvoQvch, true, values::Bool(false)},
		{"IParvoCmdUtils::SetCurrentStyle", p_ParvoCurrentStyle, true, values::Object(style.get())},
		{"IScriptRequestData::AppendReturnValue", p_ParvoCurrentStyle, false, ScriptData()},
		{"IScriptRequestData::AppendReturnValue", p_ParvoQvtc, false, ScriptData()},
		{host::faults::QueryInterfacePoint(IID_IPARVOPREFSDATA), p_ParvoQvhc, true, values::Enum(en_None)},
	};
	for (const Case& c : cases) {
		// Both exception kinds at each point.
		for (host::faults::Kind kind : {host::faults::Kind::kThrowBadAlloc, host::faults::Kind::kThrowHostException}) {
			SCOPED_TRACE(c.point + " on " + Describe(c.id));
			host::faults::ThrowAt(c.point, kind, 0, 1);
			host::ScriptRequest request = c.put ? host::ScriptRequest::Put(c.id, c.value) : host::ScriptRequest::Get();
			// The exception reaches the caller as it was thrown, not turned into an error code.
			if (kind == host::faults::Kind::kThrowBadAlloc)
				EXPECT_THROW(Access(c.id, request), std::bad_alloc);
			else
				EXPECT_THROW(Access(c.id, request), HostException);
			host::faults::Clear();
		}
	}
	// A thrown command stored nothing, and the current style is still fStyle.
	EXPECT_EQ(Differences(fStart, Stored()), std::vector<std::string>());
	EXPECT_EQ(companion::GetCurrentStyle(fWorkspace), fStyle.GetUID());
}

}  // namespace
