// The companion's command utilities: each changes exactly what it names, and a failing one
// changes nothing.
#include <gmock/gmock.h>

#include "CompanionTest.h"
#include "HostException.h"
#include "IParvoCmdUtils.h"
#include "IParvoPrefsData.h"

using ::testing::ElementsAre;

namespace {

// Every test starts with styles Body (fStyle) and Head, two rules under Body, and preferences with
// two fields set. The call logs below show the UIDs this gives: workspace 1, Body 2, Head 3, fRule
// 4.
class CmdUtilsTest : public CompanionTest {
protected:
	void SetUp() override
	{
		CompanionTest::SetUp();
		fStyle = AddNumberedStyle("Body");
		fOtherStyle = AddNumberedStyle("Head");
		// Both rules get this same description (kinds 1 and 4, object 40, line_count=3 and
		// depth=1.5) but different classes. A change to one rule therefore shows only on that
		// rule's own snapshot line.
		companion::RuleDescription description;
		description.fAdjustments = {companion::MakeAdjustmentRecord(1), companion::MakeAdjustmentRecord(4)};
		description.fObjects = UIDList(fWorkspace.GetDataBase());
		description.fObjects.Append(UID(40));
		description.fItems = {{PMString("line_count"), ScriptData()}, {PMString("depth"), ScriptData()}};
		description.fItems[0].fValue.SetInt32(3);
		description.fItems[1].fValue.SetPMReal(PMReal(1.5));
		fRule = companion::AddRule(Ref(fStyle), kParvoFrameRuleBoss, description);
		fOtherRule = companion::AddRule(Ref(fStyle), kParvoParagraphRuleBoss, description);
		// The preferences start value-initialized, and only fReals[4] and fQvtc get values, so the
		// prefs line has known values.
		companion::Preferences prefs{};
		prefs.fReals[4] = PMReal(4.5);
		prefs.fQvtc = 77;
		companion::SetPreferences(fWorkspace, prefs);
		ASSERT_TRUE(CmdUtils());
	}

	static InterfacePtr<IParvoCmdUtils> CmdUtils() { return Utils<IParvoCmdUtils>(); }

	// before, with the one line that starts with from replaced by to.
	static std::string Replaced(std::string before, const std::string& from, const std::string& to)
	{
		size_t at = before.find(from);
		EXPECT_NE(at, std::string::npos) << from;
		if (at != std::string::npos)
			before.replace(at, before.find('\n', at) - at, to);
		return before;
	}

	UID fStyle, fOtherStyle, fRule, fOtherRule;
};

TEST_F(CmdUtilsTest, SetCurrentStyleChangesOnlyTheCurrentStyleAndTrustsItsCaller)
{
	const std::string before = Snapshot();
	BeginAudit();
	EXPECT_EQ(CmdUtils()->SetCurrentStyle(fWorkspace, fOtherStyle), kSuccess);
	// No current style was set, so it reads 0, and only that line changes, here to Head's UID.
	EXPECT_EQ(Snapshot(), Replaced(before, "current 0", "current " + std::to_string(fOtherStyle.Get())));
	// UID 999 names no style, yet it is stored and answers kSuccess.
	EXPECT_EQ(CmdUtils()->SetCurrentStyle(fWorkspace, UID(999)), kSuccess);
	EXPECT_EQ(companion::GetCurrentStyle(fWorkspace), UID(999));
	// A null workspace ref fails, and it is still logged, as workspace 0.
	EXPECT_EQ(CmdUtils()->SetCurrentStyle(UIDRef(), fStyle), kFailure);
	EXPECT_THAT(host::calllog::Entries(), ElementsAre("IParvoCmdUtils::SetCurrentStyle(workspace 1, style 3)",
		"IParvoCmdUtils::SetCurrentStyle(workspace 1, style 999)",
		"IParvoCmdUtils::SetCurrentStyle(workspace 0, style 2)"));
}

TEST_F(CmdUtilsTest, ModifyRuleReplacesBothListsOfThatRuleOnly)
{
	const std::string before = Snapshot();
	UIDList objects(fWorkspace.GetDataBase());
	objects.Append(UID(7));
	objects.Append(UID(8));
	const std::vector<AdjustmentRecord> records = {companion::MakeAdjustmentRecord(2), companion::MakeAdjustmentRecord(0)};
	// The expected rule keeps its items. Only its objects and adjustment records are replaced.
	companion::RuleDescription expected = companion::GetRule(Ref(fRule));
	expected.fObjects = objects;
	expected.fAdjustments = records;
	BeginAudit();

	EXPECT_EQ(CmdUtils()->ModifyRule(Ref(fStyle), Ref(fRule), objects, records), kSuccess);
	EXPECT_EQ(Snapshot(), Replaced(before, "  rule " + std::to_string(fRule.Get()),
		"  rule " + std::to_string(fRule.Get()) + " " + Describe(expected)));
	EXPECT_EQ(companion::GetRule(Ref(fRule)).fObjects, objects);
	EXPECT_THAT(host::calllog::Entries(),
		ElementsAre("IParvoCmdUtils::ModifyRule(style 2, rule 4, objects [7 8], kinds [2 0])"));

	const std::string after = Snapshot();
	// A rule that the given style does not hold, or a rule UID that names no object, fails and
	// leaves the data as it was after the first call.
	EXPECT_EQ(CmdUtils()->ModifyRule(Ref(fOtherStyle), Ref(fRule), UIDList(), {}), kFailure);
	EXPECT_EQ(CmdUtils()->ModifyRule(Ref(fStyle), Ref(UID(999)), UIDList(), {}), kFailure);
	EXPECT_EQ(Snapshot(), after);
}

TEST_F(CmdUtilsTest, SetRuleDataItemReplacesInPlaceOrAppends)
{
	ScriptData text;
	text.SetPMString(PMString("wide"));
	ScriptData twelve;
	twelve.SetInt32(12);
	companion::RuleDescription expected = companion::GetRule(Ref(fRule));
	expected.fItems[0].fValue = text;
	expected.fItems.push_back({PMString("spread"), twelve});
	const std::string before = Snapshot();
	BeginAudit();

	// line_count already exists, so its value is replaced in place (the int32 3 becomes a string).
	// spread is new, so it is appended after depth.
	CmdUtils()->SetRuleDataItem(Ref(fRule), PMString("line_count"), text);
	CmdUtils()->SetRuleDataItem(Ref(fRule), PMString("spread"), twelve);
	const std::string after = Snapshot();
	EXPECT_EQ(after, Replaced(before, "  rule " + std::to_string(fRule.Get()),
		"  rule " + std::to_string(fRule.Get()) + " " + Describe(expected)));
	// An unknown rule gives no error, since the call returns nothing; it is logged but changes no
	// data.
	CmdUtils()->SetRuleDataItem(Ref(UID(999)), PMString("spread"), twelve);
	EXPECT_EQ(Snapshot(), after);
	EXPECT_THAT(host::calllog::Entries(),
		ElementsAre("IParvoCmdUtils::SetRuleDataItem(rule 4, \"line_count\", string \"wide\")",
			"IParvoCmdUtils::SetRuleDataItem(rule 4, \"spread\", int32 12)",
			"IParvoCmdUtils::SetRuleDataItem(rule 999, \"spread\", int32 12)"));
}

TEST_F(CmdUtilsTest, SetPreferencesWritesAllFieldsThatPrefsDataReads)
{
	const PMReal reals[9] = {1.5, 2, 3, 4, 5, 6, 7, 8, 9.25};
	ParvoPrefsFlags flags{};
	// The two {} fill members that the log and the getters leave out, so the ten named fields get
	// 11 to 20 in declared order.
	flags = {11, 12, 13, {}, 14, 15, 16, 17, 18, 19, 20, {}};
	const ParvoRef qvtc = 21, qvhc = 22, qvwr = 23;
	const int32 last = -24;
	BeginAudit();
	InterfacePtr<IPMUnknown> workspace(fWorkspace, IID_IPMUNKNOWN);

	EXPECT_EQ(CmdUtils()->SetPreferences(workspace.get(), kTrue, kFalse, &qvtc, &qvhc, &qvwr, reals, &flags, &last),
		kSuccess);
	EXPECT_THAT(host::calllog::Entries(), ElementsAre("IParvoCmdUtils::SetPreferences(workspace 1, qvch 1, "
		"tewr 0, qvtc 21, qvhc 22, qvwr 23, reals [1.5 2 3 4 5 6 7 8 9.25], "
		"flags [11 12 13 14 15 16 17 18 19 20], last -24)"));

	InterfacePtr<IParvoPrefsData> prefs(fWorkspace, IID_IPARVOPREFSDATA);
	ASSERT_TRUE(prefs);
	const std::vector<double> readReals = {prefs->GetReal1().GetValue(), prefs->GetReal2().GetValue(),
		prefs->GetReal3().GetValue(), prefs->GetReal4().GetValue(), prefs->GetReal5().GetValue(),
		prefs->GetReal6().GetValue(), prefs->GetReal7().GetValue(), prefs->GetReal8().GetValue(),
		prefs->GetReal9().GetValue()};
	EXPECT_THAT(readReals, ElementsAre(1.5, 2, 3, 4, 5, 6, 7, 8, 9.25));
	const std::vector<int32> readFields = {prefs->GetFlag1(), prefs->GetFlag2(), prefs->GetFlag3(),
		prefs->GetValue1(), prefs->GetValue2(), prefs->GetFlag4(), prefs->GetFlag5(), prefs->GetFlag6(),
		prefs->GetFlag7(), prefs->GetFlag8(), prefs->GetQvchFlag(), prefs->GetTewrFlag(),
		int32(prefs->GetQvtcValue()), int32(prefs->GetQvhcValue()), int32(prefs->GetQvwrValue()),
		prefs->GetLastValue()};
	EXPECT_THAT(readFields, ElementsAre(11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 1, 0, 21, 22, 23, -24));
	// 25 is exactly the reads made above (9 reals plus 16 fields). Entry 0 is SetPreferences and
	// entry 1 is the first of these reads, so SetPreferences itself logged no IParvoPrefsData
	// call.
	EXPECT_EQ(host::calllog::EntriesStartingWith("IParvoPrefsData::").size(), 25u);
	EXPECT_EQ(host::calllog::Entries()[1], "IParvoPrefsData::GetReal1");
}

// Each command utility under every fault kind: an error or null answers a failure code, a throw
// passes out, and the companion's data stays as it was; disarmed, the same call changes it.
class CmdUtilsFaultTest : public CmdUtilsTest, public ::testing::WithParamInterface<const char*> {
protected:
	// The fault point's name chooses the utility to call. Any point other than the first two calls
	// SetPreferences.
	ErrorCode Call()
	{
		const std::string point = GetParam();
		if (point == companion::faultpoints::kSetCurrentStyle)
			return CmdUtils()->SetCurrentStyle(fWorkspace, fStyle);
		if (point == companion::faultpoints::kModifyRule)
			return CmdUtils()->ModifyRule(Ref(fStyle), Ref(fRule), UIDList(fWorkspace.GetDataBase()), {});
		const PMReal reals[9] = {};
		const ParvoPrefsFlags flags{};
		const ParvoRef ref = 5;
		const int32 last = 6;
		InterfacePtr<IPMUnknown> workspace(fWorkspace, IID_IPMUNKNOWN);
		return CmdUtils()->SetPreferences(workspace.get(), kTrue, kTrue, &ref, &ref, &ref, reals, &flags, &last);
	}
};

TEST_P(CmdUtilsFaultTest, FaultLeavesTheDataUnchanged)
{
	const char* point = GetParam();
	const std::string before = Snapshot();
	BeginAudit();
	host::faults::ErrorAt(point, 0x4711);
	// An armed error code is returned as it is, and an armed null turns into kFailure.
	EXPECT_EQ(Call(), 0x4711);
	host::faults::NullAt(point);
	EXPECT_EQ(Call(), kFailure);
	host::faults::ThrowAt(point, host::faults::Kind::kThrowBadAlloc);
	EXPECT_THROW(Call(), std::bad_alloc);
	host::faults::ThrowAt(point, host::faults::Kind::kThrowHostException);
	EXPECT_THROW(Call(), HostException);
	// Each of the four armed faults was hit exactly once, and none of them changed the data.
	EXPECT_EQ(Snapshot(), before);
	EXPECT_EQ(host::faults::HitCount(point), 4);

	host::faults::Clear();
	// Disarmed, the same call succeeds and changes the snapshot. This shows that the faults above
	// stopped a call that would have written something.
	EXPECT_EQ(Call(), kSuccess);
	EXPECT_NE(Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(EachUtility, CmdUtilsFaultTest,
	::testing::Values(companion::faultpoints::kSetCurrentStyle, companion::faultpoints::kModifyRule,
		companion::faultpoints::kSetPreferences));

// SetRuleDataItem answers nothing, so its only fault is a throw, which passes out before anything
// is written.
TEST_F(CmdUtilsTest, WhatSetRuleDataItemThrowsLeavesTheDataUnchanged)
{
	ScriptData value;
	value.SetBoolean(kTrue);
	// The snapshot is taken before the audit starts, so only the calls below are audited.
	const std::string before = Snapshot();
	BeginAudit();
	host::faults::ThrowAt(companion::faultpoints::kSetRuleDataItem, host::faults::Kind::kThrowBadAlloc);
	EXPECT_THROW(CmdUtils()->SetRuleDataItem(Ref(fRule), PMString("line_count"), value), std::bad_alloc);
	host::faults::ThrowAt(companion::faultpoints::kSetRuleDataItem, host::faults::Kind::kThrowHostException);
	EXPECT_THROW(CmdUtils()->SetRuleDataItem(Ref(fRule), PMString("line_count"), value), HostException);
	EXPECT_EQ(Snapshot(), before);

	host::faults::Clear();
	CmdUtils()->SetRuleDataItem(Ref(fRule), PMString("line_count"), value);
	EXPECT_NE(Snapshot(), before);
}

}  // namespace
