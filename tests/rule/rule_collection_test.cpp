// The rules of a style as a collection: all of them ('qvRl') or those of one rule kind, how a
// gap in the style's rules ends the walk, and what the provider answers where there is no rule.
#include <climits>

#include <gmock/gmock.h>

#include "HostErrorCodes.h"
#include "HostException.h"
#include "IParvoUtils.h"
#include "ParvoID.h"
#include "RuleProviderTest.h"
#include "ScriptValues.h"
#include "host/Testing.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// kAllRules selects every rule of the style; each kind type selects only rules of one boss class.
const ScriptID kAllRules = c_ParvoRule;
const ScriptID kKindA = c_ParvoParagraphRule;
const ScriptID kKindB = c_ParvoFrameRule;
const ScriptID kKindC = c_ParvoStoryRule;

using RuleCollectionTest = RuleProviderTest;

// The style holds paragraph, frame, paragraph. Index n of a kind is the nth rule of that kind in
// style order, so kind A index 1 is the third rule. Index n of all rules is the nth rule overall.
TEST_F(RuleCollectionTest, KindsABAAreCountedAndNumberedPerKindInTheStylesOrder)
{
	const UID first = AddRule(kParvoParagraphRuleBoss);
	const UID second = AddRule(kParvoFrameRuleBoss);
	const UID third = AddRule(kParvoParagraphRuleBoss);
	BeginAudit();

	EXPECT_EQ(Count(kKindA), 2);
	EXPECT_EQ(Count(kKindB), 1);
	EXPECT_EQ(Count(kKindC), 0);
	EXPECT_EQ(Count(c_ParvoRule), 3);

	// Each case gives type, index, expected answer and expected UIDs. A failing case appends
	// nothing, and index -1 fails like an index past the end.
	const struct {
		ScriptID type;
		int32 n;
		ErrorCode answer;
		std::vector<UID> appended;
	} cases[] = {
		{kKindA, 0, kSuccess, {first}},
		{kKindA, 1, kSuccess, {third}},
		{kKindA, 2, kFailure, {}},
		{kKindB, 0, kSuccess, {second}},
		{kKindB, 1, kFailure, {}},
		{kKindC, 0, kFailure, {}},
		{kKindA, -1, kFailure, {}},
		{c_ParvoRule, 0, kSuccess, {first}},
		{c_ParvoRule, 1, kSuccess, {second}},
		{c_ParvoRule, 2, kSuccess, {third}},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(Describe(c.type) + " #" + std::to_string(c.n));
		std::vector<UID> appended;
		EXPECT_EQ(Append(c.type, c.n, appended), c.answer);
		EXPECT_EQ(appended, c.appended);
	}
}

// The gap is at index 1. The kind walk stops there, so the paragraph rule after it is not counted
// and kind A index 0 fails. The all-rules count still includes the gap (3). All-rules index 1
// fails because it holds no rule, while index 2 still reaches the third rule.
TEST_F(RuleCollectionTest, AGapEndsTheWalkOfAKindButNotTheCountOfAllRules)
{
	AddRule(kParvoFrameRuleBoss);
	companion::AddRuleGap(fStyle);
	const UID third = AddRule(kParvoParagraphRuleBoss);
	BeginAudit();

	EXPECT_EQ(Count(kKindA), 0);
	EXPECT_EQ(Count(kKindB), 1);
	EXPECT_EQ(Count(c_ParvoRule), 3);
	std::vector<UID> appended;
	EXPECT_EQ(Append(kKindA, 0, appended), kFailure);
	EXPECT_THAT(appended, IsEmpty());
	EXPECT_EQ(Append(c_ParvoRule, 1, appended), kFailure);
	EXPECT_THAT(appended, IsEmpty());
	EXPECT_EQ(Append(c_ParvoRule, 2, appended), kSuccess);
	EXPECT_THAT(appended, ElementsAre(third));
}

TEST_F(RuleCollectionTest, AnIndexOutsideTheRulesAsksTheStyleForNoRule)
{
	AddRule(kParvoParagraphRuleBoss);
	AddRule(kParvoFrameRuleBoss);
	BeginAudit();

	// Indices at or past the count of 2, and negative ones down to INT_MIN, fail without any
	// QueryNthRule call, so the range check happens before the style is asked.
	for (int32 n : {2, 3, -1, INT_MIN}) {
		SCOPED_TRACE(n);
		host::calllog::Clear();
		std::vector<UID> appended;
		EXPECT_EQ(Append(c_ParvoRule, n, appended), kFailure);
		EXPECT_THAT(appended, IsEmpty());
		EXPECT_THAT(host::calllog::EntriesStartingWith("IParvoStyleData::QueryNthRule"), IsEmpty());
	}
}

TEST_F(RuleCollectionTest, AStyleWithoutRulesHasNoneOfAnyKind)
{
	BeginAudit();
	for (ScriptID type : {kAllRules, kKindA, kKindB, kKindC}) {
		SCOPED_TRACE(Describe(type));
		EXPECT_EQ(Count(type), 0);
		for (int32 n : {0, 1, -1}) {
			std::vector<UID> appended;
			EXPECT_EQ(Append(type, n, appended), kFailure);
			EXPECT_THAT(appended, IsEmpty());
		}
	}
}

// A null request, a null parent, or a parent that is a rule rather than the style gives 0 and
// kFailure, both for all rules and for kind A.
TEST_F(RuleCollectionTest, NoRequestNoParentOrAParentThatIsNoStyleGivesNothing)
{
	const UID rule = AddRule(kParvoParagraphRuleBoss);
	BeginAudit();
	host::ScriptRequest request = host::ScriptRequest::Get();
	request.SetDesiredObjectType(c_ParvoRule);
	InterfacePtr<IScript> style = ScriptOf(fStyle);
	InterfacePtr<IScript> notAStyle = ScriptOf(Ref(rule));
	ScriptList objects;

	EXPECT_EQ(Provider()->GetNumObjects(nullptr, style.get()), 0);
	EXPECT_EQ(Provider()->GetNumObjects(&request, nullptr), 0);
	EXPECT_EQ(Provider()->GetNumObjects(&request, notAStyle.get()), 0);
	EXPECT_EQ(Provider()->AppendNthObject(nullptr, style.get(), 0, objects), kFailure);
	EXPECT_EQ(Provider()->AppendNthObject(&request, nullptr, 0, objects), kFailure);
	EXPECT_EQ(Provider()->AppendNthObject(&request, notAStyle.get(), 0, objects), kFailure);
	request.SetDesiredObjectType(kKindA);
	EXPECT_EQ(Provider()->GetNumObjects(&request, notAStyle.get()), 0);
	EXPECT_EQ(Provider()->AppendNthObject(&request, notAStyle.get(), 0, objects), kFailure);
	EXPECT_TRUE(objects.empty());
}

TEST_F(RuleCollectionTest, WithoutTheRuleUtilitiesNoRuleOfAKindIsFound)
{
	AddRule(kParvoParagraphRuleBoss);
	BeginAudit();
	// With IParvoUtils unavailable, filtering by kind finds nothing, yet the all-rules count still
	// answers 1.
	host::faults::NullAt(host::faults::QueryUtilsPoint(IID_IPARVOUTILS));

	EXPECT_EQ(Count(kKindA), 0);
	std::vector<UID> appended;
	EXPECT_EQ(Append(kKindA, 0, appended), kFailure);
	EXPECT_THAT(appended, IsEmpty());
	EXPECT_EQ(Count(c_ParvoRule), 1) << "all rules need no rule utilities";
}

TEST_F(RuleCollectionTest, ARuleWithoutScriptObjectIsNotAppended)
{
	AddRule(kParvoParagraphRuleBoss);
	BeginAudit();
	// The style's script object is taken before the fault is set. After that, each IScript query
	// returns null, so the rule at index 0 cannot be wrapped and the append fails with objects
	// left empty.
	InterfacePtr<IScript> style = ScriptOf(fStyle);
	host::faults::NullAt(host::faults::QueryInterfacePoint(IID_ISCRIPT));
	host::ScriptRequest request = host::ScriptRequest::Get();
	for (ScriptID type : {kAllRules, kKindA}) {
		SCOPED_TRACE(Describe(type));
		request.SetDesiredObjectType(type);
		ScriptList objects;
		EXPECT_EQ(Provider()->AppendNthObject(&request, style.get(), 0, objects), kFailure);
		EXPECT_TRUE(objects.empty());
	}
}

TEST_F(RuleCollectionTest, WhatTheStyleThrowsPassesWithEveryReferenceGivenBack)
{
	AddRule(kParvoParagraphRuleBoss);
	AddRule(kParvoParagraphRuleBoss);
	BeginAudit();
	std::vector<UID> appended;
	// Exceptions raised in QueryNthRule propagate out of Count and Append as the same exception
	// type instead of becoming an error code.
	host::faults::ThrowAt(companion::faultpoints::kQueryNthRule, host::faults::Kind::kThrowBadAlloc, 1);
	EXPECT_THROW(Count(kKindA), std::bad_alloc);
	host::faults::ThrowAt(companion::faultpoints::kQueryNthRule, host::faults::Kind::kThrowHostException, 1);
	EXPECT_THROW(Append(kKindA, 1, appended), HostException);
}

}  // namespace
