// The plug-in's own resource file as the build expands it: it loads, and declares the classes,
// error texts and scripting elements that the plug-in's code relies on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "HostIDs.h"
#include "ModuleLoader.h"
#include "ParvoCompanionID.h"
#include "ParvoID.h"
#include "ResourceFile.h"
#include "ResourceLoader.h"
#include "ScriptingDefs.h"
#include "ScriptValues.h"
#include "ScriptingModel.h"
#include "host/Session.h"
#include "host/Strings.h"

namespace {

using host::ScriptingModel;
using testing::Contains;
using testing::Pair;
using testing::UnorderedElementsAre;

// SetUp loads this path and ReadDeclarations parses it, so both work on one file beside the
// executable.
std::string ResourcePath()
{
	return host::ExecutableDirectory() + "/ParvolineScriptModel.rsc";
}

class RealResourcesTest : public testing::Test {
protected:
	// The session, the error strings and the model are all emptied so that no test sees another's
	// declarations. The document and text types are added before loading because the file's
	// providers refer to c_Document and c_Text, and the loader rejects any undeclared object type.
	void SetUp() override
	{
		host::Session::Get().Reset();
		host::ClearErrorStrings();
		ScriptingModel& model = ScriptingModel::Get();
		model.Clear();
		// What the host declares itself before it reads a plug-in's resources.
		model.AddObjectType({c_Document, "document", "documents", kDocBoss, kInvalidScriptID});
		model.AddObjectType({c_Text, "text", "texts", kTextScriptObjectBoss, kInvalidScriptID});
		std::string error;
		// If this assertion fails in SetUp, the test body does not run, and the loader's error is
		// shown as the message.
		ASSERT_TRUE(host::LoadResourceFile(ResourcePath(), kParvoPluginID, &error)) << error;
	}

	// The (object type, property) pairs that the file's providers serve, and the properties it
	// declares, from the file itself.
	static void ReadDeclarations(std::vector<std::pair<ScriptID, ScriptID>>& served, std::vector<ScriptID>& declared)
	{
		// The file is parsed here on its own with ParseResources, apart from the model. The tests
		// can then hold the model against what the file itself declares, not against the model's
		// own contents.
		std::ifstream file(ResourcePath());
		std::stringstream text;
		text << file.rdbuf();
		std::vector<host::Resource> resources;
		std::string error;
		// An ASSERT in this void helper returns only from the helper. The caller then gets empty
		// vectors, which the ASSERT_FALSE(declared.empty()) in the test catches.
		ASSERT_TRUE(host::ParseResources(text.str(), resources, &error)) << error;
		for (const host::Resource& resource : resources) {
			// Only ScriptElementTable resources hold Provider and Property records.
			if (resource.kind != "ScriptElementTable")
				continue;
			// items[0] is the single list that a resource holds, and its entries are the table's
			// records.
			for (const host::ResourceItem& entry : resource.items[0].items) {
				// A top-level Property record's first field is its ScriptID. Its name and value
				// type follow, and they are not needed here.
				if (entry.text == "Property")
					declared.push_back(entry.items[0].number);
				if (entry.text != "Provider")
					continue;
				// A Provider's fourth field, index 3, is its element list. Each Property inside it
				// has the object type at index 0 and the property at index 1, and the access at
				// index 2 is not read here.
				for (const host::ResourceItem& element : entry.items[3].items) {
					if (element.text == "Property")
						served.emplace_back(element.items[0].number, element.items[1].number);
				}
			}
		}
	}
};

TEST_F(RealResourcesTest, DeclaresTheProviderClassesAndTheRuleDataProxy)
{
	// UnorderedElementsAre requires exactly these six classes in any order, so an extra or a
	// missing provider fails. The error string service is left out of this list and is checked
	// only as a class below.
	EXPECT_THAT(ScriptingModel::Get().ProviderBosses(), UnorderedElementsAre(
		kParvoStyleScriptProviderBoss, kParvoRuleScriptProviderBoss, kParvoPrefsScriptProviderBoss,
		kParvoTextScriptProvider50Boss, kParvoTextScriptProvider60Boss, kParvoRuleDataScriptProviderBoss));
	const std::pair<ClassID, ImplementationID> providers[] = {
		{kParvoStyleScriptProviderBoss, kParvoStyleScriptProviderImpl},
		{kParvoRuleScriptProviderBoss, kParvoRuleScriptProviderImpl},
		{kParvoPrefsScriptProviderBoss, kParvoPrefsScriptProviderImpl},
		{kParvoTextScriptProvider50Boss, kParvoTextScriptProvider50Impl},
		{kParvoTextScriptProvider60Boss, kParvoTextScriptProvider60Impl},
		{kParvoRuleDataScriptProviderBoss, kParvoRuleDataScriptProviderImpl},
		{kParvoErrorStringServiceBoss, kRiloScrptErrorStringServiceImpl},
	};
	for (const auto& [boss, impl] : providers) {
		SCOPED_TRACE(boss);
		const host::ClassDescription* description = host::Session::Get().FindClass(boss);
		ASSERT_NE(description, nil);
		// Only the error string service is checked for IID_IERRORSTRINGSERVICE, and every other
		// class must carry IID_ISCRIPTPROVIDER. Contains passes even if the class has further
		// interfaces.
		const PMIID iid = boss == kParvoErrorStringServiceBoss ? IID_IERRORSTRINGSERVICE : IID_ISCRIPTPROVIDER;
		EXPECT_THAT(description->interfaces, Contains(Pair(iid, impl)));
	}
	// The rule-data proxy class is looked up by its number. Unlike the providers above, its
	// interface list must be exactly these three pairs.
	const host::ClassDescription* proxy = host::Session::Get().FindClass(0x11800B);
	ASSERT_NE(proxy, nil);
	EXPECT_THAT(proxy->interfaces, UnorderedElementsAre(Pair(IID_ISCRIPT, kParvoRuleDataProxyScriptImpl),
		Pair(0x118002u, kParvoScriptDataProxyImpl), Pair(0x1004u, kProxyParentHolderImpl)));
}

TEST_F(RealResourcesTest, TheErrorTableHoldsATextForEachOwnErrorCode)
{
	// 1000 is the id of the ErrorStringTable resource, as in the loader test's kSound. The texts
	// are filed under the plug-in ID together with that table id.
	const std::string* prefsFailed = host::FindErrorString(kParvoPluginID, 1000, 0x118001);
	const std::string* noHolder = host::FindErrorString(kParvoPluginID, 1000, 0x118002);
	ASSERT_NE(prefsFailed, nil);
	ASSERT_NE(noHolder, nil);
	EXPECT_FALSE(prefsFailed->empty());
	EXPECT_FALSE(noHolder->empty());
	// The two texts must differ, so one code's entry cannot simply repeat the other's.
	EXPECT_NE(*prefsFailed, *noHolder);
}

TEST_F(RealResourcesTest, EveryDeclaredPropertyIsServedAtEveryVersion)
{
	std::vector<std::pair<ScriptID, ScriptID>> served;
	std::vector<ScriptID> declared;
	ReadDeclarations(served, declared);
	// Without this check, a failed parse or a file with no table would leave the loop below with
	// nothing to check, and the test would pass.
	ASSERT_FALSE(declared.empty());
	for (ScriptID property : declared) {
		SCOPED_TRACE(property.Get());
		bool routed = false;
		for (const auto& [type, servedProperty] : served) {
			if (servedProperty != property)
				continue;
			routed = true;
			// The versions lie on both sides of 60, where the text providers change: 50, 59, 60
			// and the latest. Each (type, property) pair that a provider serves must route at all
			// four.
			for (ScriptVersion version : {kScriptingVersion50, kScriptingVersion60 - 1, kScriptingVersion60, kScriptingVersionLatest})
				EXPECT_TRUE(ScriptingModel::Get().RouteProperty(type, property, version).has_value()) << version;
		}
		// If routed is false, the file declares a property at the top level that no provider entry
		// serves.
		EXPECT_TRUE(routed);
	}
}

TEST_F(RealResourcesTest, TextPropertiesHaveOneProviderBefore60AndAnotherFrom60)
{
	struct Case { ScriptVersion version; ClassID boss; };
	// 59 and 60 lie on each side of the change from the 5.0 text provider to the 6.0 one. 50 and
	// the latest version are the outer ends.
	const Case cases[] = {
		{50, kParvoTextScriptProvider50Boss}, {59, kParvoTextScriptProvider50Boss},
		{60, kParvoTextScriptProvider60Boss}, {kScriptingVersionLatest, kParvoTextScriptProvider60Boss},
	};
	for (const Case& c : cases) {
		for (ScriptID property : {ScriptID(p_ParvoCharAttr), ScriptID(p_ParvoParaAttr)}) {
			SCOPED_TRACE(testing::Message() << c.version << " " << property.Get());
			const auto route = ScriptingModel::Get().RouteProperty(c_Text, property, c.version);
			ASSERT_TRUE(route.has_value());
			EXPECT_EQ(route->providerBoss, c.boss);
		}
	}
	// Below 50, nothing on c_Text serves the property.
	EXPECT_FALSE(ScriptingModel::Get().RouteProperty(c_Text, p_ParvoCharAttr, 49).has_value());
}

// What scripts may do with each property and the kind of value it carries, as the providers
// serve them: every property that a provider entry declares, and no other.
struct DeclaredProperty {
	// type is the object type, and property is the property served on it. valueType is checked
	// against the top-level Property declaration, not against the provider entry.
	ScriptID type, property;
	host::Access access;
	ScriptID valueType;
};

std::vector<DeclaredProperty> PropertiesAsServed()
{
	// Each of these rows must match one provider Property entry in access and value type. The loop
	// below adds the attribute rows.
	std::vector<DeclaredProperty> rows = {
		{c_ParvoStyle, p_Name, host::kAccessReadWrite, t_String},
		// The write-only values of a style: the companion keeps them only on its commands.
		{c_ParvoStyle, p_ParvoCwsi, host::kAccessWriteOnly, t_Real},
		{c_ParvoStyle, p_ParvoCwsx, host::kAccessWriteOnly, t_Real},
		{c_ParvoStyle, p_ParvoClsi, host::kAccessWriteOnly, t_Real},
		{c_ParvoStyle, p_ParvoClsx, host::kAccessWriteOnly, t_Real},
		{c_ParvoStyle, p_ParvoCgsi, host::kAccessWriteOnly, t_Real},
		{c_ParvoStyle, p_ParvoCgsx, host::kAccessWriteOnly, t_Real},
		// The preferences object is the host's preference property; its fields are read and written.
		{c_Document, p_ParvoPrefs, host::kAccessReadOnly, t_Object},
		{c_ParvoPrefs, p_ParvoCurrentStyle, host::kAccessReadWrite, t_Object},
		{c_ParvoPrefs, p_ParvoQvch, host::kAccessReadWrite, t_Bool},
		{c_ParvoPrefs, p_ParvoTewr, host::kAccessReadWrite, t_Bool},
		// A reference is whatever the host's converter makes of it: an object, or none.
		{c_ParvoPrefs, p_ParvoQvtc, host::kAccessReadWrite, t_Any},
		{c_ParvoPrefs, p_ParvoQvhc, host::kAccessReadWrite, t_Any},
		{c_ParvoPrefs, p_ParvoQvlc, host::kAccessReadWrite, t_Any},
		{c_ParvoPrefs, p_ParvoQvwr, host::kAccessReadWrite, t_Any},
		{c_ParvoPrefs, p_ParvoQvsc, host::kAccessReadWrite, t_Any},
		{c_ParvoPrefs, p_ParvoQvvr, host::kAccessReadWrite, t_Any},
		{c_ParvoRule, p_ParvoAdjustments, host::kAccessReadWrite, t_List},
		{c_ParvoRule, p_ParvoRuleObjects, host::kAccessReadWrite, t_List},
		{c_ParvoRule, p_ParvoLineCount, host::kAccessReadWrite, t_Int32},
		// A rule-data item's name and kind come from its snapshot; a put of either would change
		// nothing, so the host refuses it. Its value is of any kind.
		{c_ParvoRuleData, p_Name, host::kAccessReadOnly, t_String},
		{c_ParvoRuleData, p_ParvoRuleDataType, host::kAccessReadOnly, t_Enum},
		{c_ParvoRuleData, p_ParvoRuleDataValue, host::kAccessReadWrite, t_Any},
		{c_Text, p_ParvoCharAttr, host::kAccessReadWrite, t_List},
		{c_Text, p_ParvoParaAttr, host::kAccessReadWrite, t_List},
	};
	// The minimum and maximum of each attribute are read and written; its step is only read.
	const ScriptID attributes[][3] = {
		{p_ParvoMinFS, p_ParvoMaxFS, p_ParvoStepFS}, {p_ParvoMinLE, p_ParvoMaxLE, p_ParvoStepLE},
		{p_ParvoMinTR, p_ParvoMaxTR, p_ParvoStepTR}, {p_ParvoMinHS, p_ParvoMaxHS, p_ParvoStepHS},
		{p_ParvoMinSB, p_ParvoMaxSB, p_ParvoStepSB}, {p_ParvoMinSA, p_ParvoMaxSA, p_ParvoStepSA},
		{p_ParvoMinWS, p_ParvoMaxWS, p_ParvoStepWS}, {p_ParvoMinLS, p_ParvoMaxLS, p_ParvoStepLS},
		{p_ParvoMinGS, p_ParvoMaxGS, p_ParvoStepGS}, {p_ParvoMinAL, p_ParvoMaxAL, p_ParvoStepAL},
		{p_ParvoMinTF, p_ParvoMaxTF, p_ParvoStepTF}, {p_ParvoMinMF, p_ParvoMaxMF, p_ParvoStepMF},
		{p_ParvoMinBF, p_ParvoMaxBF, p_ParvoStepBF},
	};
	// Each of the 13 attributes adds three style rows: the minimum and maximum are read-write, and
	// the step is read-only. That makes 39 rows.
	for (const auto& [minimum, maximum, step] : attributes) {
		rows.push_back({c_ParvoStyle, minimum, host::kAccessReadWrite, t_Real});
		rows.push_back({c_ParvoStyle, maximum, host::kAccessReadWrite, t_Real});
		rows.push_back({c_ParvoStyle, step, host::kAccessReadOnly, t_Real});
	}
	return rows;
}

TEST_F(RealResourcesTest, EveryPropertyIsDeclaredWithTheAccessAndValueTypeItIsServedWith)
{
	const std::vector<DeclaredProperty> expected = PropertiesAsServed();
	// The check runs both ways. Each declared entry must find its row, and after the loop each row
	// must have been declared, so both an extra property and a missing one fail.
	std::set<std::pair<ScriptID, ScriptID>> declared;
	for (const ScriptingModel::ProviderEntry& entry : ScriptingModel::Get().GetProviderEntries()) {
		if (entry.kind != ScriptingModel::ProviderEntry::Kind::kProperty)
			continue;
		// For property entries, entry.other holds the property's ScriptID and entry.type holds the
		// object type that serves it.
		SCOPED_TRACE(Describe(entry.type) + " " + Describe(entry.other));
		declared.insert({entry.type, entry.other});
		const auto row = std::find_if(expected.begin(), expected.end(), [&entry](const DeclaredProperty& p) {
			return p.type == entry.type && p.property == entry.other;
		});
		ASSERT_NE(row, expected.end()) << "a property that no provider serves";
		EXPECT_EQ(entry.access, row->access);
		// The value type comes from the model's top-level property declaration. The access comes
		// from the provider entry.
		const host::PropertyInfo* property = ScriptingModel::Get().FindProperty(entry.other);
		ASSERT_NE(property, nil);
		// The ScriptIDs are compared through Describe, so a mismatch prints readable names.
		EXPECT_EQ(Describe(property->valueType), Describe(row->valueType));
	}
	for (const DeclaredProperty& row : expected) {
		// declared is a set, so the count is 0 or 1. A property that two entries declare still
		// counts once.
		EXPECT_EQ(declared.count({row.type, row.property}), 1u)
			<< Describe(row.type) << " " << Describe(row.property) << " is not declared";
	}
}

TEST_F(RealResourcesTest, RuleKindsAreRulesAndStylesHoldThem)
{
	const ScriptingModel& model = ScriptingModel::Get();
	// Each rule kind must be a kind of c_ParvoRule. Its property, object and rule-data collection
	// routes at version 60 must reach the rule and rule-data providers.
	for (ScriptID kind : {ScriptID(c_ParvoParagraphRule), ScriptID(c_ParvoFrameRule), ScriptID(c_ParvoStoryRule)}) {
		SCOPED_TRACE(kind.Get());
		EXPECT_TRUE(model.IsKindOf(kind, c_ParvoRule));
		EXPECT_EQ(model.RouteProperty(kind, p_ParvoAdjustments, 60)->providerBoss, ClassID(kParvoRuleScriptProviderBoss));
		EXPECT_EQ(model.RouteObject(kind, 60), std::optional<ClassID>(kParvoRuleScriptProviderBoss));
		EXPECT_EQ(model.RouteCollection(kind, c_ParvoRuleData, 60), std::optional<ClassID>(kParvoRuleDataScriptProviderBoss));
	}
	// The style's element types must be exactly the base rule and its three kinds.
	EXPECT_THAT(model.ElementTypesOf(c_ParvoStyle), UnorderedElementsAre(ScriptID(c_ParvoRule),
		ScriptID(c_ParvoParagraphRule), ScriptID(c_ParvoFrameRule), ScriptID(c_ParvoStoryRule)));
	EXPECT_EQ(model.RouteCollection(c_Document, c_ParvoStyle, 60), std::optional<ClassID>(kParvoStyleScriptProviderBoss));
	// FindObjectTypeOfClass maps a class back to the object type that names it, and gives nil when
	// none does. It is checked for nil before each dereference.
	ASSERT_NE(model.FindObjectTypeOfClass(kParvoParagraphRuleBoss), nil);
	EXPECT_EQ(model.FindObjectTypeOfClass(kParvoParagraphRuleBoss)->type, ScriptID(c_ParvoParagraphRule));
	ASSERT_NE(model.FindObjectTypeOfClass(kParvoStyleBoss), nil);
	EXPECT_EQ(model.FindObjectTypeOfClass(kParvoStyleBoss)->type, ScriptID(c_ParvoStyle));
}

TEST_F(RealResourcesTest, ScriptVisibleNamesAreTheOnesScriptersUse)
{
	const ScriptingModel& model = ScriptingModel::Get();
	// Properties, object types and enumerators are looked up by the names a script writes. An
	// object type is found here by its plural, as with "kind things" in the loader test.
	ASSERT_NE(model.FindPropertyByName("maximumFontSize"), nil);
	EXPECT_EQ(model.FindPropertyByName("maximumFontSize")->id, ScriptID(p_ParvoMaxFS));
	EXPECT_EQ(model.FindPropertyByName("maximumFontSize")->valueType, ScriptID(t_Real));
	ASSERT_NE(model.FindObjectTypeByName("copyfit styles"), nil);
	EXPECT_EQ(model.FindObjectTypeByName("copyfit styles")->type, ScriptID(c_ParvoStyle));
	ASSERT_NE(model.FindEnumeratorByName("glyphScaling"), nil);
	EXPECT_EQ(model.FindEnumeratorByName("glyphScaling")->enumerator, ScriptID(en_ParvoAdjustGlyphScaling));
	EXPECT_EQ(model.FindEnumeratorByName("glyphScaling")->enumType, ScriptID(e_ParvoAdjustmentKind));
	// Looking up an enumerator by its ScriptID also gives the enum type that holds it.
	ASSERT_NE(model.FindEnumerator(en_ParvoValueFile), nil);
	EXPECT_EQ(model.FindEnumerator(en_ParvoValueFile)->enumType, ScriptID(e_ParvoValueKind));
}

}  // namespace
