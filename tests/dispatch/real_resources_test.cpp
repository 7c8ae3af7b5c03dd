// The plug-in's own resource file as the build expands it: it loads, and declares the classes,
// error texts and scripting elements that the plug-in's code relies on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "HostIDs.h"
#include "ModuleLoader.h"
#include "ParvoCompanionID.h"
#include "ParvoID.h"
#include "ResourceFile.h"
#include "ResourceLoader.h"
#include "ScriptingDefs.h"
#include "ScriptingModel.h"
#include "host/Session.h"
#include "host/Strings.h"

namespace {

using host::ScriptingModel;
using testing::Contains;
using testing::Pair;
using testing::UnorderedElementsAre;

std::string ResourcePath()
{
	return host::ExecutableDirectory() + "/ParvolineScriptModel.rsc";
}

class RealResourcesTest : public testing::Test {
protected:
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
		ASSERT_TRUE(host::LoadResourceFile(ResourcePath(), kParvoPluginID, &error)) << error;
	}

	// The (object type, property) pairs that the file's providers serve, and the properties it
	// declares, from the file itself.
	static void ReadDeclarations(std::vector<std::pair<ScriptID, ScriptID>>& served, std::vector<ScriptID>& declared)
	{
		std::ifstream file(ResourcePath());
		std::stringstream text;
		text << file.rdbuf();
		std::vector<host::Resource> resources;
		std::string error;
		ASSERT_TRUE(host::ParseResources(text.str(), resources, &error)) << error;
		for (const host::Resource& resource : resources) {
			if (resource.kind != "ScriptElementTable")
				continue;
			for (const host::ResourceItem& entry : resource.items[0].items) {
				if (entry.text == "Property")
					declared.push_back(entry.items[0].number);
				if (entry.text != "Provider")
					continue;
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
		const PMIID iid = boss == kParvoErrorStringServiceBoss ? IID_IERRORSTRINGSERVICE : IID_ISCRIPTPROVIDER;
		EXPECT_THAT(description->interfaces, Contains(Pair(iid, impl)));
	}
	const host::ClassDescription* proxy = host::Session::Get().FindClass(0x11800B);
	ASSERT_NE(proxy, nil);
	EXPECT_THAT(proxy->interfaces, UnorderedElementsAre(Pair(IID_ISCRIPT, kParvoRuleDataProxyScriptImpl),
		Pair(0x118002u, kParvoScriptDataProxyImpl), Pair(0x1004u, kProxyParentHolderImpl)));
}

TEST_F(RealResourcesTest, TheErrorTableHoldsATextForEachOwnErrorCode)
{
	const std::string* prefsFailed = host::FindErrorString(kParvoPluginID, 1000, 0x118001);
	const std::string* noHolder = host::FindErrorString(kParvoPluginID, 1000, 0x118002);
	ASSERT_NE(prefsFailed, nil);
	ASSERT_NE(noHolder, nil);
	EXPECT_FALSE(prefsFailed->empty());
	EXPECT_FALSE(noHolder->empty());
	EXPECT_NE(*prefsFailed, *noHolder);
}

TEST_F(RealResourcesTest, EveryDeclaredPropertyIsServedAtEveryVersion)
{
	std::vector<std::pair<ScriptID, ScriptID>> served;
	std::vector<ScriptID> declared;
	ReadDeclarations(served, declared);
	ASSERT_FALSE(declared.empty());
	for (ScriptID property : declared) {
		SCOPED_TRACE(property.Get());
		bool routed = false;
		for (const auto& [type, servedProperty] : served) {
			if (servedProperty != property)
				continue;
			routed = true;
			for (ScriptVersion version : {kScriptingVersion50, kScriptingVersion60 - 1, kScriptingVersion60, kScriptingVersionLatest})
				EXPECT_TRUE(ScriptingModel::Get().RouteProperty(type, property, version).has_value()) << version;
		}
		EXPECT_TRUE(routed);
	}
}

TEST_F(RealResourcesTest, TextPropertiesHaveOneProviderBefore60AndAnotherFrom60)
{
	struct Case { ScriptVersion version; ClassID boss; };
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
	EXPECT_FALSE(ScriptingModel::Get().RouteProperty(c_Text, p_ParvoCharAttr, 49).has_value());
}

TEST_F(RealResourcesTest, AccessIsDeclaredAsTheProvidersServeIt)
{
	struct Case { ScriptID type, property; host::Access access; };
	const Case cases[] = {
		{c_ParvoStyle, p_ParvoMaxFS, host::kAccessReadWrite},
		{c_ParvoStyle, p_ParvoStepFS, host::kAccessReadOnly},
		{c_ParvoStyle, p_ParvoCwsi, host::kAccessWriteOnly},
		{c_ParvoStyle, p_ParvoCgsx, host::kAccessWriteOnly},
		{c_Document, p_ParvoPrefs, host::kAccessReadOnly},
		{c_ParvoPrefs, p_ParvoCurrentStyle, host::kAccessReadWrite},
		{c_ParvoRuleData, p_Name, host::kAccessReadOnly},
		{c_ParvoRuleData, p_ParvoRuleDataType, host::kAccessReadOnly},
		{c_ParvoRuleData, p_ParvoRuleDataValue, host::kAccessReadWrite},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.property.Get());
		const auto route = ScriptingModel::Get().RouteProperty(c.type, c.property, kScriptingVersion60);
		ASSERT_TRUE(route.has_value());
		EXPECT_EQ(route->access, c.access);
	}
}

TEST_F(RealResourcesTest, RuleKindsAreRulesAndStylesHoldThem)
{
	const ScriptingModel& model = ScriptingModel::Get();
	for (ScriptID kind : {ScriptID(c_ParvoParagraphRule), ScriptID(c_ParvoFrameRule), ScriptID(c_ParvoStoryRule)}) {
		SCOPED_TRACE(kind.Get());
		EXPECT_TRUE(model.IsKindOf(kind, c_ParvoRule));
		EXPECT_EQ(model.RouteProperty(kind, p_ParvoAdjustments, 60)->providerBoss, ClassID(kParvoRuleScriptProviderBoss));
		EXPECT_EQ(model.RouteObject(kind, 60), std::optional<ClassID>(kParvoRuleScriptProviderBoss));
		EXPECT_EQ(model.RouteCollection(kind, c_ParvoRuleData, 60), std::optional<ClassID>(kParvoRuleDataScriptProviderBoss));
	}
	EXPECT_THAT(model.ElementTypesOf(c_ParvoStyle), UnorderedElementsAre(ScriptID(c_ParvoRule),
		ScriptID(c_ParvoParagraphRule), ScriptID(c_ParvoFrameRule), ScriptID(c_ParvoStoryRule)));
	EXPECT_EQ(model.RouteCollection(c_Document, c_ParvoStyle, 60), std::optional<ClassID>(kParvoStyleScriptProviderBoss));
	ASSERT_NE(model.FindObjectTypeOfClass(kParvoParagraphRuleBoss), nil);
	EXPECT_EQ(model.FindObjectTypeOfClass(kParvoParagraphRuleBoss)->type, ScriptID(c_ParvoParagraphRule));
	ASSERT_NE(model.FindObjectTypeOfClass(kParvoStyleBoss), nil);
	EXPECT_EQ(model.FindObjectTypeOfClass(kParvoStyleBoss)->type, ScriptID(c_ParvoStyle));
}

TEST_F(RealResourcesTest, ScriptVisibleNamesAreTheOnesScriptersUse)
{
	const ScriptingModel& model = ScriptingModel::Get();
	ASSERT_NE(model.FindPropertyByName("maximumFontSize"), nil);
	EXPECT_EQ(model.FindPropertyByName("maximumFontSize")->id, ScriptID(p_ParvoMaxFS));
	EXPECT_EQ(model.FindPropertyByName("maximumFontSize")->valueType, ScriptID(t_Real));
	ASSERT_NE(model.FindObjectTypeByName("copyfit styles"), nil);
	EXPECT_EQ(model.FindObjectTypeByName("copyfit styles")->type, ScriptID(c_ParvoStyle));
	ASSERT_NE(model.FindEnumeratorByName("glyphScaling"), nil);
	EXPECT_EQ(model.FindEnumeratorByName("glyphScaling")->enumerator, ScriptID(en_ParvoAdjustGlyphScaling));
	EXPECT_EQ(model.FindEnumeratorByName("glyphScaling")->enumType, ScriptID(e_ParvoAdjustmentKind));
	ASSERT_NE(model.FindEnumerator(en_ParvoValueFile), nil);
	EXPECT_EQ(model.FindEnumerator(en_ParvoValueFile)->enumType, ScriptID(e_ParvoValueKind));
}

}  // namespace
