// The companion's styles as the plug-in reads them (IParvoStyleData, IParvoStyleList), and the
// modify-style command that changes them.
#include <vector>

#include <gmock/gmock.h>

#include "CompanionTest.h"
#include "ICommand.h"
#include "IParvoCmdUtils.h"
#include "IParvoStyleCmdData.h"
#include "IParvoStyleData.h"
#include "IParvoStyleList.h"
#include "ObjectModel.h"

using ::testing::ElementsAre;
using companion::Attribute;

namespace {

using RangeGetter = const PMReal& (IParvoStyleData::*)() const;
using StepGetter = PMReal (IParvoStyleData::*)() const;
using RealSetter = void (IParvoStyleCmdData::*)(const PMReal&);

// Each row ties one attribute to its code text and to member pointers for its three
// IParvoStyleData getters and its two command setters.
struct AttributeRow {
	Attribute attribute;
	const char* code;
	RangeGetter getMin;
	RangeGetter getMax;
	StepGetter getStep;
	RealSetter setMin;
	RealSetter setMax;
};

// ATTRIBUTE_ROW(FS) expands to {companion::kFS, "FS", &IParvoStyleData::GetMinFS,
// &IParvoStyleData::GetMaxFS, &IParvoStyleData::GetStepFS, &IParvoStyleCmdData::SetMinFS,
// &IParvoStyleCmdData::SetMaxFS}. A code that lacks any one of these members does not compile.
#define ATTRIBUTE_ROW(CODE) \
	{companion::k##CODE, #CODE, &IParvoStyleData::GetMin##CODE, &IParvoStyleData::GetMax##CODE, \
		&IParvoStyleData::GetStep##CODE, &IParvoStyleCmdData::SetMin##CODE, &IParvoStyleCmdData::SetMax##CODE}

// The thirteen rows drive both the getter test and the setter test, so a new attribute needs a row
// here to be covered.
const AttributeRow kAttributes[] = {ATTRIBUTE_ROW(FS), ATTRIBUTE_ROW(LE), ATTRIBUTE_ROW(TR), ATTRIBUTE_ROW(HS),
	ATTRIBUTE_ROW(SB), ATTRIBUTE_ROW(SA), ATTRIBUTE_ROW(WS), ATTRIBUTE_ROW(LS), ATTRIBUTE_ROW(GS),
	ATTRIBUTE_ROW(AL), ATTRIBUTE_ROW(TF), ATTRIBUTE_ROW(MF), ATTRIBUTE_ROW(BF)};

// Write-only values have a command setter but no getter. They are checked only through
// companion::GetStyle.
struct WriteOnlyRow {
	companion::WriteOnlyValue value;
	const char* name;
	RealSetter set;
};

const WriteOnlyRow kWriteOnly[] = {{companion::kCwsi, "Cwsi", &IParvoStyleCmdData::SetCwsi},
	{companion::kCwsx, "Cwsx", &IParvoStyleCmdData::SetCwsx}, {companion::kClsi, "Clsi", &IParvoStyleCmdData::SetClsi},
	{companion::kClsx, "Clsx", &IParvoStyleCmdData::SetClsx}, {companion::kCgsi, "Cgsi", &IParvoStyleCmdData::SetCgsi},
	{companion::kCgsx, "Cgsx", &IParvoStyleCmdData::SetCgsx}};

// The fixture adds two numbered styles. The setter tests change fFirst and use fSecond to prove
// that the other style stays untouched.
class StyleTest : public CompanionTest {
protected:
	void SetUp() override
	{
		CompanionTest::SetUp();
		fFirst = AddNumberedStyle("First");
		fSecond = AddNumberedStyle("Second");
	}

	InterfacePtr<ICommand> NewCommand(UID style) const
	{
		// The InterfacePtr adopts the reference CreateModifyStyleCmd returns. Under a fault on
		// that call the result is nil.
		return InterfacePtr<ICommand>(Utils<IParvoCmdUtils>()->CreateModifyStyleCmd(Ref(style)));
	}

	UID fFirst;
	UID fSecond;
};

TEST_F(StyleTest, EachAttributeGetterAnswersItsOwnFieldAndIsLogged)
{
	BeginAudit();
	InterfacePtr<IParvoStyleData> style = Instantiate<IParvoStyleData>(fSecond);
	ASSERT_TRUE(style);
	for (const AttributeRow& row : kAttributes) {
		SCOPED_TRACE(row.code);
		// The log is cleared for each row, so every row's check sees only its own three calls.
		host::calllog::Clear();
		// The second numbered style is expected to hold the attribute's enum value plus 0.25,
		// 100.5 and 200.75. For example, an attribute whose enum value is 2 reads 2.25, 102.5 and
		// 202.75.
		const double base = row.attribute;
		EXPECT_EQ((style.get()->*row.getMin)().GetValue(), base + 0.25);
		EXPECT_EQ((style.get()->*row.getMax)().GetValue(), base + 100.5);
		EXPECT_EQ((style.get()->*row.getStep)().GetValue(), base + 200.75);
		const std::string code = row.code;
		EXPECT_THAT(host::calllog::Entries(), ElementsAre("IParvoStyleData::GetMin" + code,
			"IParvoStyleData::GetMax" + code, "IParvoStyleData::GetStep" + code));
	}
}

TEST_F(StyleTest, NameKeepsItsTranslatableFlag)
{
	companion::StyleDescription description;
	description.fName = PMString("[Default]");
	description.fName.SetTranslatable(kTrue);
	// The same description is added twice, differing only in the translatable flag.
	UID translatable = companion::AddStyle(fWorkspace, description);
	description.fName.SetTranslatable(kFalse);
	UID plain = companion::AddStyle(fWorkspace, description);
	BeginAudit();

	const PMString& name = Instantiate<IParvoStyleData>(translatable)->GetStyleName();
	EXPECT_EQ(name.GetUTF8String(), "[Default]");
	EXPECT_TRUE(name.IsTranslatable());
	EXPECT_FALSE(Instantiate<IParvoStyleData>(plain)->GetStyleName().IsTranslatable());
	// Each of the two GetStyleName calls is logged exactly once.
	EXPECT_EQ(host::calllog::EntriesStartingWith("IParvoStyleData::").size(), 2u);
}

TEST_F(StyleTest, StyleListAnswersStylesInOrderAndTheCurrentStyle)
{
	BeginAudit();
	InterfacePtr<IParvoStyleList> list(fWorkspace, IID_IPARVOSTYLELIST);
	ASSERT_TRUE(list);
	EXPECT_EQ(list->GetStyleCount(), 2);
	EXPECT_EQ(list->GetNthStyleUID(0), fFirst);
	EXPECT_EQ(list->GetNthStyleUID(1), fSecond);
	// An index past either end answers kInvalidUID rather than failing.
	EXPECT_EQ(list->GetNthStyleUID(2), kInvalidUID);
	EXPECT_EQ(list->GetNthStyleUID(-1), kInvalidUID);
	// No current style is set until SetCurrentStyle runs, and the list reads the change without
	// being rebuilt.
	EXPECT_EQ(list->GetCurrentStyleUID(), kInvalidUID);
	companion::SetCurrentStyle(fWorkspace, fSecond);
	EXPECT_EQ(list->GetCurrentStyleUID(), fSecond);
	EXPECT_THAT(host::calllog::Entries(), ElementsAre("IParvoStyleList::GetStyleCount",
		"IParvoStyleList::GetNthStyleUID(0)", "IParvoStyleList::GetNthStyleUID(1)",
		"IParvoStyleList::GetNthStyleUID(2)", "IParvoStyleList::GetNthStyleUID(-1)",
		"IParvoStyleList::GetCurrentStyleUID", "IParvoStyleList::GetCurrentStyleUID"));
}

TEST_F(StyleTest, QueryNthRuleGivesEachRuleWithOneReferenceAndNilForAGap)
{
	const UIDRef style = Ref(fFirst);
	UID paragraph = companion::AddRule(style, kParvoParagraphRuleBoss);
	// The gap takes a slot of its own. The rule count becomes 3, and slot 1 answers nil while the
	// story rule moves to slot 2.
	companion::AddRuleGap(style);
	UID story = companion::AddRule(style, kParvoStoryRuleBoss);
	host::Database* db = static_cast<host::Database*>(fWorkspace.GetDataBase());
	BeginAudit();

	InterfacePtr<IParvoStyleData> data = Instantiate<IParvoStyleData>(fFirst);
	EXPECT_EQ(data->GetRuleCount(), 3);
	{
		InterfacePtr<IPMUnknown> first(data->QueryNthRule(0));
		ASSERT_TRUE(first);
		EXPECT_EQ(GetUID(first.get()), paragraph);
		EXPECT_EQ(GetClass(first.get()), ClassID(kParvoParagraphRuleBoss));
		// While first holds it, the boss has a reference count of 1. QueryNthRule hands over
		// exactly one reference, and first gives it back at the end of this block.
		EXPECT_EQ(db->FindBoss(paragraph)->GetRefCount(), 1);
		EXPECT_EQ(host::Boss::From(first.get())->GetParent(), style);
	}
	EXPECT_EQ(InterfacePtr<IPMUnknown>(data->QueryNthRule(1)), nullptr);
	InterfacePtr<IPMUnknown> third(data->QueryNthRule(2));
	EXPECT_EQ(GetUID(third.get()), story);
	EXPECT_EQ(InterfacePtr<IPMUnknown>(data->QueryNthRule(3)), nullptr);
	EXPECT_EQ(InterfacePtr<IPMUnknown>(data->QueryNthRule(-1)), nullptr);
	// Five lookups count here: indexes 0, 1, 2, 3 and -1.
	EXPECT_EQ(host::calllog::EntriesStartingWith("IParvoStyleData::QueryNthRule(").size(), 5u);

	// The fault makes the next QueryNthRule answer nil while the call after it works again, as the
	// two checks show.
	host::faults::NullAt(companion::faultpoints::kQueryNthRule, 0, 1);
	EXPECT_EQ(InterfacePtr<IPMUnknown>(data->QueryNthRule(0)), nullptr);
	EXPECT_NE(InterfacePtr<IPMUnknown>(data->QueryNthRule(0)), nullptr);
}

TEST_F(StyleTest, CommandChangesOnlyTheFieldThatWasSet)
{
	BeginAudit();
	double value = 1000;
	// expectOnly records both styles, applies the expected change to a copy of fFirst, and calls
	// one setter on a new command. It then checks that nothing changes until ProcessCommand. After
	// processing, fFirst must equal the copy and fSecond must be unchanged.
	auto expectOnly = [&](RealSetter setter, const char* setterName, auto change) {
		SCOPED_TRACE(setterName);
		companion::StyleDescription expected = companion::GetStyle(Ref(fFirst));
		const std::string unchanged = Describe(expected);
		const std::string other = Describe(companion::GetStyle(Ref(fSecond)));
		// value rises by one on each call, so every setter writes a distinct number: the first,
		// SetMinFS, writes 1001.
		change(expected, PMReal(++value));
		InterfacePtr<ICommand> cmd = NewCommand(fFirst);
		ASSERT_TRUE(cmd);
		InterfacePtr<IParvoStyleCmdData> data(cmd.get(), IID_IPARVOSTYLECMDDATA);
		ASSERT_TRUE(data);
		// The log is cleared after the command is created, so it holds only the setter call.
		host::calllog::Clear();
		(data.get()->*setter)(PMReal(value));
		EXPECT_THAT(host::calllog::Entries(),
			ElementsAre(std::string("IParvoStyleCmdData::") + setterName + "(" + std::to_string(int(value)) + ")"));
		EXPECT_EQ(Describe(companion::GetStyle(Ref(fFirst))), unchanged);
		EXPECT_EQ(CmdUtils::ProcessCommand(cmd.get()), kSuccess);
		EXPECT_EQ(Describe(companion::GetStyle(Ref(fFirst))), Describe(expected));
		EXPECT_EQ(Describe(companion::GetStyle(Ref(fSecond))), other);
	};
	for (const AttributeRow& row : kAttributes) {
		const Attribute a = row.attribute;
		// The c_str pointer comes from a temporary string that lives until expectOnly returns,
		// which covers every use of setterName.
		expectOnly(row.setMin, ("SetMin" + std::string(row.code)).c_str(),
			[a](companion::StyleDescription& s, PMReal v) { s.fAttributes[a].fMin = v; });
		expectOnly(row.setMax, ("SetMax" + std::string(row.code)).c_str(),
			[a](companion::StyleDescription& s, PMReal v) { s.fAttributes[a].fMax = v; });
	}
	// Each write-only value gets the same check through its single setter.
	for (const WriteOnlyRow& row : kWriteOnly) {
		const companion::WriteOnlyValue w = row.value;
		expectOnly(row.set, ("Set" + std::string(row.name)).c_str(),
			[w](companion::StyleDescription& s, PMReal v) { s.fWriteOnly[w] = v; });
	}
}

TEST_F(StyleTest, CommandSetsTheNameAsGivenAndNothingBeforeItIsProcessed)
{
	const std::string before = Snapshot();
	BeginAudit();
	InterfacePtr<ICommand> cmd = NewCommand(fSecond);
	InterfacePtr<IParvoStyleCmdData> data(cmd.get(), IID_IPARVOSTYLECMDDATA);
	PMString name("Renamed");
	name.SetTranslatable(kFalse);
	data->SetStyleName(name);
	data->SetMaxFS(PMReal(12));
	// Setting the name and a maximum leaves the database as it was until the command is processed.
	EXPECT_EQ(Snapshot(), before);
	EXPECT_EQ(CmdUtils::ProcessCommand(cmd.get()), kSuccess);

	companion::StyleDescription second = companion::GetStyle(Ref(fSecond));
	EXPECT_EQ(second.fName.GetUTF8String(), "Renamed");
	EXPECT_FALSE(second.fName.IsTranslatable());
	EXPECT_EQ(second.fAttributes[companion::kFS].fMax, PMReal(12));
	EXPECT_THAT(host::calllog::Entries(), ElementsAre("IParvoCmdUtils::CreateModifyStyleCmd(style 3)",
		"IParvoStyleCmdData::SetStyleName(\"Renamed\")", "IParvoStyleCmdData::SetMaxFS(12)",
		"CmdUtils::ProcessCommand", "ModifyStyleCmd::Do"));
}

// The command is made to fail in three ways: by an error code, by std::bad_alloc and by a
// HostException. Each time, the database must match its state before the audit.
TEST_F(StyleTest, FailingCommandChangesNothing)
{
	const std::string before = Snapshot();
	BeginAudit();
	for (host::faults::Kind kind : {host::faults::Kind::kError, host::faults::Kind::kThrowBadAlloc,
			 host::faults::Kind::kThrowHostException}) {
		InterfacePtr<ICommand> cmd = NewCommand(fFirst);
		InterfacePtr<IParvoStyleCmdData>(cmd.get(), IID_IPARVOSTYLECMDDATA)->SetMinLE(PMReal(-5));
		// With kError, ProcessCommand answers the code armed with the fault. The throwing kinds
		// must propagate out of ProcessCommand.
		host::faults::Arm(companion::faultpoints::kModifyStyleCmdDo, {kind, 0x4711});
		if (kind == host::faults::Kind::kError)
			EXPECT_EQ(CmdUtils::ProcessCommand(cmd.get()), 0x4711);
		else
			EXPECT_ANY_THROW(CmdUtils::ProcessCommand(cmd.get()));
		// The fault is cleared before the snapshot, so the comparison and the next iteration run
		// without it.
		host::faults::Clear();
		EXPECT_EQ(Snapshot(), before);
	}
	for (host::faults::Kind kind : {host::faults::Kind::kNull, host::faults::Kind::kError}) {
		// Both a nil result and an error at creation make NewCommand answer nil.
		host::faults::Arm(companion::faultpoints::kCreateModifyStyleCmd, {kind, 0x4711});
		EXPECT_EQ(NewCommand(fFirst), nullptr);
	}
}

TEST_F(StyleTest, CommandForAStyleThatIsNotKnownFails)
{
	BeginAudit();
	// Creating a command for UID 999 still succeeds. Only processing it answers kFailure.
	InterfacePtr<ICommand> cmd = NewCommand(UID(999));
	ASSERT_TRUE(cmd);
	EXPECT_EQ(CmdUtils::ProcessCommand(cmd.get()), kFailure);
}

}  // namespace
