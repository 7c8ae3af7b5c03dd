// Rules through the host's dispatcher, the loaded module and its resource definitions: a style's
// rules of one kind listed as a script would list them, and a rule's adjustments replaced.
#include <gmock/gmock.h>

#include "HostErrorCodes.h"
#include "ParvoID.h"
#include "RuleProviderTest.h"
#include "ScriptValues.h"
#include "ScriptingModel.h"
#include "host/Testing.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using values::Enum;
using values::List;

using RuleEndToEndTest = RuleProviderTest;

TEST_F(RuleEndToEndTest, AScriptListsTheParagraphRulesOfAStyleAndReplacesOnesAdjustments)
{
	// Paragraph rule with kind 1, frame rule with kind 4, then a paragraph rule with kinds 3, 3
	// over one new text. The paragraph kind lists the first and third rules only.
	const UID first = AddRule(kParvoParagraphRuleBoss, RuleWith({1}));
	AddRule(kParvoFrameRuleBoss, RuleWith({4}));
	UIDList objects(fWorkspace.GetDataBase());
	objects.Append(Host().NewText(fWorkspace).GetUID());
	const UID third = AddRule(kParvoParagraphRuleBoss, RuleWith({3, 3}, objects));
	BeginAudit();
	host::Dispatcher& dispatcher = Host().GetDispatcher();
	const RequestContext context;
	InterfacePtr<IScript> style = ScriptOf(fStyle);

	int32 count = 0;
	ASSERT_EQ(dispatcher.CountElements(style.get(), c_ParvoParagraphRule, context, count), kSuccess);
	EXPECT_EQ(count, 2);
	std::vector<UID> listed;
	for (int32 n = 0; n < count; ++n) {
		InterfacePtr<IScript> rule;
		ASSERT_EQ(dispatcher.GetElement(style.get(), c_ParvoParagraphRule, n, context, rule), kSuccess);
		EXPECT_EQ(rule->GetObjectScriptID(), c_ParvoParagraphRule);
		listed.push_back(GetUID(rule.get()));
	}
	EXPECT_THAT(listed, ElementsAre(first, third));
	InterfacePtr<IScript> beyond;
	// Index equal to the count is one past the end and fails through the dispatcher as well.
	EXPECT_EQ(dispatcher.GetElement(style.get(), c_ParvoParagraphRule, count, context, beyond), kFailure);
	ASSERT_EQ(dispatcher.CountElements(style.get(), c_ParvoRule, context, count), kSuccess);
	EXPECT_EQ(count, 3);

	InterfacePtr<IScript> rule;
	// Paragraph index 1 is the third rule overall, which is why RuleText(third) is checked after
	// the set.
	ASSERT_EQ(dispatcher.GetElement(style.get(), c_ParvoParagraphRule, 1, context, rule), kSuccess);
	const ScriptData adjustments = List({Enum(en_ParvoAdjustLeading), Enum(en_ParvoAdjustGlyphScaling)});
	EXPECT_EQ(dispatcher.SetProperty(rule.get(), p_ParvoAdjustments, adjustments, context), kSuccess);
	// Leading and glyph scaling become kinds 2 and 7, replacing both records of kind 3, while the
	// object list stays as it was.
	EXPECT_EQ(RuleText(third), "kinds [2 7 ] objects [" + std::to_string(objects[0].Get()) + " ] items []");
	ScriptData value;
	EXPECT_EQ(dispatcher.GetProperty(rule.get(), p_ParvoAdjustments, context, value), kSuccess);
	EXPECT_EQ(value, adjustments);

	// An enumerator outside the table is refused with kInvalidScriptValueError before any command
	// call. 'dele' fails because rules handle no methods, and the rule text is unchanged by either
	// attempt.
	host::calllog::Clear();
	EXPECT_EQ(dispatcher.SetProperty(rule.get(), p_ParvoAdjustments, List({Enum('zzzz')}), context),
		kInvalidScriptValueError);
	EXPECT_THAT(CommandCalls(), IsEmpty());
	EXPECT_EQ(dispatcher.CallMethod(rule.get(), 'dele', context), kFailure);
	EXPECT_EQ(RuleText(third), "kinds [2 7 ] objects [" + std::to_string(objects[0].Get()) + " ] items []");
}

TEST_F(RuleEndToEndTest, TheLineCountOfEveryRuleKindTravelsBothWays)
{
	// One rule of each of the three kinds. Each reads -1 before any line count item exists and 6
	// after the set.
	const UID rules[] = {AddRule(kParvoParagraphRuleBoss), AddRule(kParvoFrameRuleBoss), AddRule(kParvoStoryRuleBoss)};
	BeginAudit();
	host::Dispatcher& dispatcher = Host().GetDispatcher();
	const RequestContext context;
	for (UID uid : rules) {
		InterfacePtr<IScript> rule = ScriptOf(Ref(uid));
		SCOPED_TRACE(Describe(rule->GetObjectScriptID()));
		ScriptData value;
		EXPECT_EQ(dispatcher.GetProperty(rule.get(), p_ParvoLineCount, context, value), kSuccess);
		EXPECT_EQ(value, values::Int32(-1));
		EXPECT_EQ(dispatcher.SetProperty(rule.get(), p_ParvoLineCount, values::Int32(6), context), kSuccess);
		EXPECT_EQ(dispatcher.GetProperty(rule.get(), p_ParvoLineCount, context, value), kSuccess);
		EXPECT_EQ(value, values::Int32(6));
	}
}

TEST_F(RuleEndToEndTest, ScriptsKnowEachAdjustmentEnumeratorByName)
{
	BeginAudit();
	const struct {
		ScriptID enumerator;
		const char* name;
	} names[] = {
		{'trsb', "spaceBefore"}, {'trsa', "spaceAfter"}, {'trld', "leading"}, {'trfs', "fontSize"},
		{'trtr', "tracking"}, {'trws', "wordSpacing"}, {'trls', "letterSpacing"}, {'trgs', "glyphScaling"},
	};
	// Each of the eight adjustment enumerators must be registered under the listed name and belong
	// to e_ParvoAdjustmentKind.
	for (const auto& entry : names) {
		const host::EnumeratorInfo* info = host::ScriptingModel::Get().FindEnumerator(entry.enumerator);
		ASSERT_NE(info, nullptr) << Describe(entry.enumerator);
		EXPECT_EQ(info->name, entry.name);
		EXPECT_EQ(info->enumType, ScriptID(e_ParvoAdjustmentKind));
	}
}

}  // namespace
