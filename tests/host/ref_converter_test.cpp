// The host's ScriptRefConverter (references are UIDs of the script object's workspace, 'none'
// for nothing) and ScriptErrorUtils (errors recorded in the request, codes answered).
#include <gtest/gtest.h>

#include "HostErrorCodes.h"
#include "ParvoID.h"
#include "ProviderTest.h"
#include "ScriptErrorUtils.h"
#include "ScriptRefConverter.h"
#include "ScriptUtils.h"
#include "ScriptValues.h"
#include "UtilsBoss.h"

namespace {

// Adds a swatch and a text to the ProviderTest workspace, and a swatch in a second workspace for
// the cross-workspace cases.
class RefConverterTest : public ProviderTest {
protected:
	void SetUp() override
	{
		ProviderTest::SetUp();
		fSwatch = Host().NewSwatch(fWorkspace, "Red");
		fText = Host().NewText(fWorkspace);
		fOtherSwatch = Host().NewSwatch(Host().NewWorkspace("Other"), "Blue");
	}

	InterfacePtr<ScriptRefConverter> Converter() const
	{
		return InterfacePtr<ScriptRefConverter>(UtilsBoss::QueryUtils<ScriptRefConverter>());
	}

	// The preference object of the workspace, as the preferences provider hands it out.
	InterfacePtr<IScript> Preferences() const
	{
		InterfacePtr<ScriptUtils> utils(UtilsBoss::QueryUtils<ScriptUtils>());
		// A proxy of kPreferenceObjectBoss whose parent is the workspace's script; passed as a
		// value, it also serves as an object without a database.
		return InterfacePtr<IScript>(utils->CreateProxyScriptObject(RequestContext(), kPreferenceObjectBoss,
			c_ParvoPrefs, ScriptOf(fWorkspace).get(), 0));
	}

	UIDRef fSwatch;
	UIDRef fText;
	UIDRef fOtherSwatch;
};

TEST_F(RefConverterTest, AppendGivesTheReferencedObjectOrNone)
{
	BeginAudit();
	InterfacePtr<IScript> swatch = ScriptOf(fSwatch);
	InterfacePtr<IScript> text = ScriptOf(fText);
	struct Case { const char* what; ScriptRefValue ref; ScriptData expected; };
	// 0 and a UID with no object behind it (999) both come back as en_None; a live UID comes back
	// as the script of its object.
	const std::vector<Case> cases = {
		{"0", 0, values::Enum(en_None)},
		{"a swatch", fSwatch.GetUID().Get(), values::Object(swatch.get())},
		{"a text", fText.GetUID().Get(), values::Object(text.get())},
		{"a UID of no object", 999, values::Enum(en_None)},
	};
	// The results are the same whether the converter gets the workspace's script or the
	// preferences proxy made for that workspace.
	for (InterfacePtr<IScript> script : {ScriptOf(fWorkspace), Preferences()}) {
		for (const Case& c : cases) {
			host::ScriptRequest request = host::ScriptRequest::Get();
			EXPECT_EQ(Converter()->AppendRefValue(&request, script.get(), p_ParvoQvtc, c.ref, -1), kSuccess);
			EXPECT_EQ(ReturnedValue(request, p_ParvoQvtc), c.expected) << c.what;
			ASSERT_EQ(request.GetReturnValues().size(), 1u);
			// The value is filed under the script passed in, not under the script of the
			// referenced object.
			EXPECT_EQ(request.GetReturnValues()[0].script.get(), script.get());
		}
	}
}

TEST_F(RefConverterTest, ExtractReadsNoneOrAnObjectOfTheSameWorkspace)
{
	BeginAudit();
	InterfacePtr<IScript> preferences = Preferences();
	struct Case { const char* what; ScriptData value; ScriptRefValue expected; };
	const std::vector<Case> cases = {
		{"none", values::Enum(en_None), 0},
		{"a swatch", values::Object(ScriptOf(fSwatch).get()), fSwatch.GetUID().Get()},
		{"a text", values::Object(ScriptOf(fText).get()), fText.GetUID().Get()},
	};
	for (const Case& c : cases) {
		host::ScriptRequest request = host::ScriptRequest::Put(p_ParvoQvtc, c.value);
		// ref starts at 77, so the result 0 for none shows that ref was written.
		ScriptRefValue ref = 77;
		EXPECT_EQ(Converter()->ExtractRefValue(&request, preferences.get(), p_ParvoQvtc, &ref), kSuccess) << c.what;
		EXPECT_EQ(ref, c.expected) << c.what;
		EXPECT_TRUE(request.GetErrors().empty()) << c.what;
	}
}

TEST_F(RefConverterTest, ExtractRefusesOtherValuesAndLeavesTheReference)
{
	BeginAudit();
	InterfacePtr<IScript> preferences = Preferences();
	struct Case { const char* what; ScriptData value; };
	const std::vector<Case> cases = {
		{"an object of another workspace", values::Object(ScriptOf(fOtherSwatch).get())},
		{"an object without database", values::Object(Preferences().get())},
		{"another enumerator", values::Enum('abcd')},
		{"an integer", values::Int32(static_cast<int32>(fSwatch.GetUID().Get()))},
		{"a string", values::String("Red")},
	};
	for (const Case& c : cases) {
		host::ScriptRequest request = host::ScriptRequest::Put(p_ParvoQvtc, c.value);
		ScriptRefValue ref = 77;
		// Each of these values is refused with kInvalidScriptValueError, recorded once under the
		// property ID, and ref keeps 77.
		EXPECT_EQ(Converter()->ExtractRefValue(&request, preferences.get(), p_ParvoQvtc, &ref), kInvalidScriptValueError) << c.what;
		EXPECT_EQ(ref, 77u) << c.what;
		ASSERT_EQ(request.GetErrors().size(), 1u) << c.what;
		EXPECT_EQ(request.GetErrors()[0].id, ScriptID(p_ParvoQvtc));
		EXPECT_EQ(request.GetErrors()[0].code, kInvalidScriptValueError);
	}
}

TEST_F(RefConverterTest, ExtractPassesOnTheRequestsAndItsOwnFailures)
{
	BeginAudit();
	InterfacePtr<IScript> workspace = ScriptOf(fWorkspace);
	ScriptRefValue ref = 77;
	host::ScriptRequest withoutValue = host::ScriptRequest::Put(p_ParvoQvhc, values::Enum(en_None));
	// When the request holds a value only for another property, Extract answers kFailure and
	// records no error.
	EXPECT_EQ(Converter()->ExtractRefValue(&withoutValue, workspace.get(), p_ParvoQvtc, &ref), kFailure);
	EXPECT_TRUE(withoutValue.GetErrors().empty());

	host::ScriptRequest request = host::ScriptRequest::Put(p_ParvoQvtc, values::Enum(en_None));
	// A fault in the converter itself and one in the request's own extract each pass their code
	// straight out, and neither writes ref.
	host::faults::ErrorAt("ScriptRefConverter::ExtractRefValue", 0x1234, 0, 1);
	EXPECT_EQ(Converter()->ExtractRefValue(&request, workspace.get(), p_ParvoQvtc, &ref), 0x1234);
	host::faults::ErrorAt("IScriptRequestData::ExtractRequestValue", 0x4321, 0, 1);
	EXPECT_EQ(Converter()->ExtractRefValue(&request, workspace.get(), p_ParvoQvtc, &ref), 0x4321);
	EXPECT_EQ(ref, 77u);
}

TEST_F(RefConverterTest, ErrorUtilsRecordTheErrorAndAnswerItsCode)
{
	BeginAudit();
	InterfacePtr<ScriptErrorUtils> errors(UtilsBoss::QueryUtils<ScriptErrorUtils>());
	host::ScriptRequest request = host::ScriptRequest(host::ScriptRequest::Kind::kPut);
	// Each setter records its error in the request and answers the same code, so a provider can
	// return the call's result as its own. The invalid-value setter passes through any code, such
	// as 0x118001, not only kInvalidScriptValueError.
	EXPECT_EQ(errors->SetMissingValueError(&request, p_ParvoQvch), kMissingScriptValueError);
	EXPECT_EQ(errors->SetInvalidValueError(&request, p_ParvoTewr, kInvalidScriptValueError), kInvalidScriptValueError);
	EXPECT_EQ(errors->SetInvalidValueError(&request, p_ParvoQvtc, 0x118001), 0x118001);

	const auto& recorded = request.GetErrors();
	ASSERT_EQ(recorded.size(), 3u);
	EXPECT_EQ(recorded[0].id, ScriptID(p_ParvoQvch));
	EXPECT_EQ(recorded[0].code, kMissingScriptValueError);
	EXPECT_EQ(recorded[1].id, ScriptID(p_ParvoTewr));
	EXPECT_EQ(recorded[1].code, kInvalidScriptValueError);
	EXPECT_EQ(recorded[2].code, 0x118001);
	// The call log shows the three calls in order, each with the property ID it was given.
	EXPECT_EQ(host::calllog::EntriesStartingWith("ScriptErrorUtils::"), (std::vector<std::string>{
		"ScriptErrorUtils::SetMissingValueError('qvch')",
		"ScriptErrorUtils::SetInvalidValueError('tewr')",
		"ScriptErrorUtils::SetInvalidValueError('qvtc')",
	}));
}

}  // namespace
