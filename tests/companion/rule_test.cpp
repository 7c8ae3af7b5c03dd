// The companion's rules as the plug-in reads them (IParvoRule, IParvoRuleItems), and its rule
// utilities (IParvoUtils).
#include <cstring>

#include <gmock/gmock.h>

#include "CompanionTest.h"
#include "HostException.h"
#include "IParvoRule.h"
#include "IParvoRuleItems.h"
#include "IParvoUtils.h"
#include "IScript.h"
#include "ObjectModel.h"

using ::testing::ElementsAre;

namespace {

// The fixture builds one story rule under a numbered style, with two adjustment records, two
// object UIDs and three named items.
class RuleTest : public CompanionTest {
protected:
	void SetUp() override
	{
		CompanionTest::SetUp();
		fStyle = AddNumberedStyle("Body");
		companion::RuleDescription description;
		// Kinds 5 and 9 are read back in order by RuleAnswersItsAdjustmentsAndObjects.
		description.fAdjustments = {companion::MakeAdjustmentRecord(5), companion::MakeAdjustmentRecord(9)};
		// The object list is bound to the workspace's database, and the test later checks that
		// GetRuleObjects keeps that binding.
		description.fObjects = UIDList(fWorkspace.GetDataBase());
		description.fObjects.Append(UID(30));
		description.fObjects.Append(UID(31));
		// The three items hold an int32, a script object, and a default ScriptData that stays
		// empty.
		description.fItems = {{PMString("line_count"), ScriptData()}, {PMString("style"), ScriptData()},
			{PMString("empty"), ScriptData()}};
		description.fItems[0].fValue.SetInt32(4);
		// An item that holds a script object: it keeps a reference of its own.
		InterfacePtr<IScript> styleScript = Instantiate<IScript>(fStyle);
		// An assertion failure in SetUp stops the fixture before the rule is added.
		ASSERT_TRUE(styleScript);
		description.fItems[1].fValue.SetObject(styleScript.get());
		fRule = companion::AddRule(Ref(fStyle), kParvoStoryRuleBoss, description);
	}

	UID fStyle, fRule;
};

TEST_F(RuleTest, RuleAnswersItsAdjustmentsAndObjects)
{
	BeginAudit();
	InterfacePtr<IParvoRule> rule = Instantiate<IParvoRule>(fRule);
	ASSERT_TRUE(rule);
	const std::vector<AdjustmentRecord>& records = rule->GetAdjustments();
	ASSERT_EQ(records.size(), 2u);
	EXPECT_EQ(records[0].fKind, 5);
	EXPECT_EQ(records[1].fKind, 9);
	EXPECT_TRUE(companion::IsCompanionAdjustment(records[1]));
	const UIDList& objects = rule->GetRuleObjects();
	ASSERT_EQ(objects.Length(), 2);
	EXPECT_EQ(objects[1], UID(31));
	EXPECT_EQ(objects.GetDataBase(), fWorkspace.GetDataBase());
	// A rule's parent is the style it was added under.
	EXPECT_EQ(host::Boss::From(rule.get())->GetParent(), Ref(fStyle));
	// Only the two interface calls appear in the log; Instantiate and the parent lookup add no
	// entries.
	EXPECT_THAT(host::calllog::Entries(), ElementsAre("IParvoRule::GetAdjustments", "IParvoRule::GetRuleObjects"));
}

TEST_F(RuleTest, ItemNamesComeInItemOrderAndGetItemFillsOnlyWhatItFinds)
{
	BeginAudit();
	InterfacePtr<IParvoRuleItems> items = Instantiate<IParvoRuleItems>(fRule);
	ASSERT_TRUE(items);
	std::vector<PMString> names;
	items->GetItemNames(names);
	EXPECT_THAT(names, ElementsAre(PMString("line_count"), PMString("style"), PMString("empty")));

	ScriptData aux, value;
	uint8 found = 0;
	// GetItem reports the item's position in aux. "line_count" is the first item, so aux comes
	// back as int32 0.
	items->GetItem(PMString("line_count"), aux, value, found);
	int32 count = 0;
	EXPECT_EQ(found, 1);
	EXPECT_EQ(value.GetInt32(&count), kSuccess);
	EXPECT_EQ(count, 4);
	int32 position = -1;
	EXPECT_EQ(aux.GetInt32(&position), kSuccess);
	EXPECT_EQ(position, 0);

	{
		ScriptData object;
		// Only found is reset here. aux still holds int32 0 from the previous call, and the log
		// shows that value as passed in.
		found = 0;
		items->GetItem(PMString("style"), aux, object, found);
		InterfacePtr<IScript> script(object.QueryObject());
		EXPECT_EQ(GetUID(script.get()), fStyle);
	}

	ScriptData untouchedAux, untouchedValue;
	untouchedAux.SetInt32(-7);
	untouchedValue.SetPMReal(PMReal(2.5));
	found = 9;
	// Name lookup is case sensitive, so "LINE_COUNT" matches nothing. All three outputs keep their
	// preset values, and found stays 9 instead of becoming 0.
	items->GetItem(PMString("LINE_COUNT"), untouchedAux, untouchedValue, found);
	EXPECT_EQ(found, 9);
	EXPECT_EQ(untouchedAux.GetType(), ScriptData::s_int32);
	PMReal real;
	untouchedValue.GetPMReal(&real);
	EXPECT_EQ(real, PMReal(2.5));
	EXPECT_THAT(host::calllog::Entries(), ElementsAre("IParvoRuleItems::GetItemNames",
		"IParvoRuleItems::GetItem(\"line_count\", empty, empty, 0)",
		"IParvoRuleItems::GetItem(\"style\", int32 0, empty, 0)",
		"IParvoRuleItems::GetItem(\"LINE_COUNT\", int32 -7, real 2.5, 9)"));
}

// When a fault point is armed, each item call throws before it touches its outputs. The names
// vector stays empty, found stays 0 and value stays empty.
TEST_F(RuleTest, ItemCallsThrowWhereTheFaultSays)
{
	BeginAudit();
	InterfacePtr<IParvoRuleItems> items = Instantiate<IParvoRuleItems>(fRule);
	std::vector<PMString> names;
	// With no kind given, ThrowAt makes the call throw std::bad_alloc, as the next line expects.
	host::faults::ThrowAt(companion::faultpoints::kGetItemNames);
	EXPECT_THROW(items->GetItemNames(names), std::bad_alloc);
	EXPECT_TRUE(names.empty());
	ScriptData aux, value;
	uint8 found = 0;
	host::faults::ThrowAt(companion::faultpoints::kGetItem, host::faults::Kind::kThrowHostException);
	EXPECT_THROW(items->GetItem(PMString("line_count"), aux, value, found), HostException);
	EXPECT_EQ(found, 0);
	EXPECT_EQ(value.GetType(), ScriptData::s_empty);
}

// For each rule type, GetRuleClassOfType must give the same class as a real rule of that type.
TEST_F(RuleTest, RuleClassOfEachTypeIsTheClassOfItsRules)
{
	UID paragraph = companion::AddRule(Ref(fStyle), kParvoParagraphRuleBoss);
	UID frame = companion::AddRule(Ref(fStyle), kParvoFrameRuleBoss);
	BeginAudit();
	InterfacePtr<IParvoUtils> utils = Utils<IParvoUtils>();
	ASSERT_TRUE(utils);
	const struct {
		ScriptID type;
		UID rule;
	} kinds[] = {{c_ParvoParagraphRule, paragraph}, {c_ParvoFrameRule, frame}, {c_ParvoStoryRule, fRule}};
	for (const auto& kind : kinds) {
		InterfacePtr<IParvoRule> rule = Instantiate<IParvoRule>(kind.rule);
		EXPECT_EQ(utils->GetRuleClassOfType(kind.type), GetClass(rule.get()));
	}
	// A type ID that is not one of the three rule types answers kInvalidClass.
	EXPECT_EQ(utils->GetRuleClassOfType(ScriptID('qvRl')), kInvalidClass);
	EXPECT_EQ(utils->GetRuleClassOfType(ScriptID(0x01020304)), kInvalidClass);
	EXPECT_THAT(host::calllog::Entries(), ElementsAre("IParvoUtils::GetRuleClassOfType('qvRp')",
		"IParvoUtils::GetRuleClassOfType('qvRf')", "IParvoUtils::GetRuleClassOfType('qvRs')",
		"IParvoUtils::GetRuleClassOfType('qvRl')", "IParvoUtils::GetRuleClassOfType(0x01020304)"));
}

TEST_F(RuleTest, MakeAdjustmentWritesAWholeRecordOrThrowsLeavingTheRoom)
{
	BeginAudit();
	InterfacePtr<IParvoUtils> utils = Utils<IParvoUtils>();
	AdjustmentRecord room;
	// The record is filled with 0xEE bytes, so any field MakeAdjustment leaves unwritten keeps
	// that fill and shows up.
	std::memset(&room, 0xEE, sizeof room);
	utils->MakeAdjustment(&room, 3);
	EXPECT_EQ(room.fKind, 3);
	EXPECT_TRUE(companion::IsCompanionAdjustment(room));
	// A record made for kind 4 and then relabelled 3 is not recognised. IsCompanionAdjustment
	// therefore checks more of the record than fKind.
	AdjustmentRecord other = companion::MakeAdjustmentRecord(4);
	other.fKind = 3;
	EXPECT_FALSE(companion::IsCompanionAdjustment(other)) << "the pattern tells the kinds apart";

	host::faults::ThrowAt(companion::faultpoints::kMakeAdjustment);
	std::memset(&room, 0xEE, sizeof room);
	EXPECT_THROW(utils->MakeAdjustment(&room, 6), std::bad_alloc);
	// Under the fault the call throws before writing anything, so fKind still holds four 0xEE
	// bytes.
	EXPECT_EQ(room.fKind, int32(0xEEEEEEEE));
	EXPECT_THAT(host::calllog::Entries(), ElementsAre("IParvoUtils::MakeAdjustment(3)", "IParvoUtils::MakeAdjustment(6)"));
}

}  // namespace
