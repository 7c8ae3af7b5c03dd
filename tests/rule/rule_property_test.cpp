// A rule's properties: the adjustment list 'tral' with its table of kinds, the object list
// 'trsl', the line count 'trlc'; the refusal of invalid values before anything is written; and
// what passes to the base class.
#include <gmock/gmock.h>

#include "CScriptProvider.h"
#include "HostErrorCodes.h"
#include "HostException.h"
#include "HostObjects.h"
#include "IParvoCmdUtils.h"
#include "IParvoUtils.h"
#include "ObjectModel.h"
#include "ParvoID.h"
#include "RuleProviderTest.h"
#include "ScriptValues.h"
#include "host/Testing.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using values::Enum;
using values::Int16;
using values::Int32;
using values::List;
using values::Object;
using values::String;

const ScriptID kAdjustments = p_ParvoAdjustments;
const ScriptID kRuleObjects = p_ParvoRuleObjects;
const ScriptID kLineCount = p_ParvoLineCount;

// The kinds of the companion's adjustments and the enumerators that scripts see for them.
const struct {
	// kind is the companion's record kind and enumerator is what scripts read and write for it.
	// Entries run from kind 0 to 7, and the tests pair table index i with the ith rule added.
	int32 kind;
	ScriptID enumerator;
} kAdjustmentTable[] = {
	{0, 'trsb'}, {1, 'trsa'}, {2, 'trld'}, {3, 'trfs'}, {4, 'trtr'}, {5, 'trws'}, {6, 'trls'}, {7, 'trgs'},
};

class RulePropertyTest : public RuleProviderTest {
protected:
	void SetUp() override
	{
		RuleProviderTest::SetUp();
		// The list is bound to the workspace's database so the appended UIDs resolve there;
		// AddFullRule and TextObject index into it from 0 to 2.
		fTexts = UIDList(fWorkspace.GetDataBase());
		for (int i = 0; i < 3; ++i)
			fTexts.Append(Host().NewText(fWorkspace).GetUID());
	}

	// A rule of kinds 2 and 5 over the first two texts, with a line count of 4.
	UID AddFullRule() const
	{
		UIDList objects(fWorkspace.GetDataBase());
		objects.Append(fTexts[0]);
		objects.Append(fTexts[1]);
		return AddRule(kParvoParagraphRuleBoss,
			RuleWith({2, 5}, objects, {{PMString("line_count"), Int32(4)}}));
	}

	// Builds the exact log line ModifyRule should produce, with objects and kinds passed as
	// bracketed lists such as "[2 5]".
	std::string ModifyRuleCall(UID rule, const std::string& objects, const std::string& kinds) const
	{
		return "IParvoCmdUtils::ModifyRule(style " + std::to_string(fStyle.GetUID().Get()) + ", rule " +
			std::to_string(rule.Get()) + ", objects " + objects + ", kinds " + kinds + ")";
	}

	// Wraps text i as an object script value, as a script would pass it in an object list.
	ScriptData TextObject(int32 i) const
	{
		InterfacePtr<IScript> text = ScriptOf(Ref(fTexts[i]));
		return Object(text.get());
	}

	UIDList fTexts;
};

// Gets ---------------------------------------------------------------------------------------

TEST_F(RulePropertyTest, AdjustmentsReadAsTheirEnumeratorsAndAnUnknownKindAsAnEmptyElement)
{
	// Kind 9 is outside the table and reads as an empty element in its own place, so the order 2,
	// 9, 0 gives leading, empty, space before. A rule with no records reads as an empty list.
	const UID rule = AddRule(kParvoParagraphRuleBoss, RuleWith({2, 9, 0}));
	const UID none = AddRule(kParvoFrameRuleBoss);
	BeginAudit();
	ScriptData value;
	EXPECT_EQ(Get(rule, p_ParvoAdjustments, value), kSuccess);
	EXPECT_EQ(value, List({Enum('trld'), ScriptData(), Enum('trsb')}));
	EXPECT_EQ(Get(none, p_ParvoAdjustments, value), kSuccess);
	EXPECT_EQ(value, List({}));
}

TEST_F(RulePropertyTest, EachKindReadsAsItsEnumeratorAndEachEnumeratorWritesItsKind)
{
	for (const auto& entry : kAdjustmentTable)
		AddRule(kParvoStoryRuleBoss, RuleWith({entry.kind}));
	// The rules come back in the order they were added, which the index pairing with
	// kAdjustmentTable relies on.
	const std::vector<UID> rules = companion::GetRules(fStyle);
	BeginAudit();
	for (size_t i = 0; i < rules.size(); ++i) {
		SCOPED_TRACE(Describe(kAdjustmentTable[i].enumerator));
		ScriptData value;
		EXPECT_EQ(Get(rules[i], kAdjustments, value), kSuccess);
		EXPECT_EQ(value, List({Enum(kAdjustmentTable[i].enumerator)}));
	}
	// Each enumerator goes to the next rule, so that a kind written wrong cannot be the one
	// already there.
	for (size_t i = 0; i < rules.size(); ++i) {
		SCOPED_TRACE(Describe(kAdjustmentTable[i].enumerator));
		// Enumerator i goes to rule i+1, wrapping the last to rule 0. That rule currently holds
		// kind i+1, so a Put that left the kind unchanged fails the check. For example, 'trsb'
		// goes to the rule of kind 1 and must leave kind 0 there.
		const UID target = rules[(i + 1) % rules.size()];
		EXPECT_EQ(Put(target, kAdjustments, List({Enum(kAdjustmentTable[i].enumerator)})), kSuccess);
		EXPECT_EQ(RuleText(target), "kinds [" + std::to_string(kAdjustmentTable[i].kind) + " ] objects [] items []");
	}
}

TEST_F(RulePropertyTest, ObjectsReadAsTheirScriptObjectsAndAnEntryWithoutOneAsAnEmptyElement)
{
	// The middle entry, UID 9999, has no object and reads as an empty element between the two
	// texts. The list without a database also reads as one empty element, even though its UID is a
	// real text.
	UIDList objects(fWorkspace.GetDataBase());
	objects.Append(fTexts[2]);
	objects.Append(UID(9999));
	objects.Append(fTexts[0]);
	const UID rule = AddRule(kParvoParagraphRuleBoss, RuleWith({}, objects));
	UIDList noDataBase;
	noDataBase.Append(fTexts[1]);
	const UID orphan = AddRule(kParvoParagraphRuleBoss, RuleWith({}, noDataBase));
	const UID none = AddRule(kParvoParagraphRuleBoss);
	BeginAudit();
	ScriptData value;
	EXPECT_EQ(Get(rule, p_ParvoRuleObjects, value), kSuccess);
	EXPECT_EQ(value, List({TextObject(2), ScriptData(), TextObject(0)}));
	EXPECT_EQ(Get(orphan, p_ParvoRuleObjects, value), kSuccess);
	EXPECT_EQ(value, List({ScriptData()}));
	EXPECT_EQ(Get(none, p_ParvoRuleObjects, value), kSuccess);
	EXPECT_EQ(value, List({}));
}

TEST_F(RulePropertyTest, LineCountReadsTheItemAsAnIntegerAndMinusOneWithoutOne)
{
	// Expected outcomes: the item is found among others; an int16 value is widened to int32; the
	// key match is case-sensitive. A missing item, no items at all, or a string value each give
	// -1.
	const struct {
		const char* what;
		std::vector<companion::RuleItem> items;
		int32 lineCount;
	} cases[] = {
		{"int32 item", {{PMString("other"), Int32(8)}, {PMString("line_count"), Int32(12)}}, 12},
		{"int16 item", {{PMString("line_count"), Int16(3)}}, 3},
		{"no such item", {{PMString("LINE_COUNT"), Int32(5)}}, -1},
		{"no items", {}, -1},
		{"string item", {{PMString("line_count"), String("12")}}, -1},
	};
	std::vector<UID> rules;
	for (const auto& c : cases)
		rules.push_back(AddRule(kParvoFrameRuleBoss, RuleWith({}, UIDList(), c.items)));
	BeginAudit();
	for (size_t i = 0; i < rules.size(); ++i) {
		SCOPED_TRACE(cases[i].what);
		ScriptData value;
		EXPECT_EQ(Get(rules[i], p_ParvoLineCount, value), kSuccess);
		EXPECT_EQ(value, Int32(cases[i].lineCount));
	}
	// Asked by the untranslated key, with empty values and the flag down.
	EXPECT_THAT(host::calllog::EntriesStartingWith("IParvoRuleItems::GetItem("), ElementsAreArray(
		std::vector<std::string>(rules.size(), "IParvoRuleItems::GetItem(\"line_count\", empty, empty, 0)")));
}

TEST_F(RulePropertyTest, LineCountOfARuleWithoutItemsInterfaceIsMinusOne)
{
	const UID rule = AddFullRule();
	BeginAudit();
	// Without the IParvoRuleItems interface the get still answers kSuccess and returns -1 instead
	// of failing.
	host::faults::NullAt(host::faults::QueryInterfacePoint(IID_IPARVORULEITEMS));
	ScriptData value;
	EXPECT_EQ(Get(rule, p_ParvoLineCount, value), kSuccess);
	EXPECT_EQ(value, Int32(-1));
}

TEST_F(RulePropertyTest, AGetWhoseAnswerCannotBeAppendedAnswersTheHostsCode)
{
	const UID rule = AddFullRule();
	BeginAudit();
	// The error code injected at AppendReturnValue becomes the answer for each of the three
	// properties, and Get leaves value empty.
	host::faults::ErrorAt("IScriptRequestData::AppendReturnValue", 0x1234);
	for (ScriptID id : {kAdjustments, kRuleObjects, kLineCount}) {
		SCOPED_TRACE(Describe(id));
		ScriptData value;
		EXPECT_EQ(Get(rule, id, value), 0x1234);
		EXPECT_EQ(value, ScriptData());
	}
}

// Puts ---------------------------------------------------------------------------------------

TEST_F(RulePropertyTest, APutOfAdjustmentsReplacesThemAllAndKeepsTheObjects)
{
	const UID rule = AddFullRule();
	BeginAudit();
	// Duplicates are kept in the order given, so leading, space before, leading becomes kinds 2 0
	// 2. A single ModifyRule carries the current objects with the new kinds, and the objects and
	// line count item are left as they were.
	EXPECT_EQ(Put(rule, p_ParvoAdjustments, List({Enum('trld'), Enum('trsb'), Enum('trld')})), kSuccess);
	EXPECT_EQ(RuleText(rule), "kinds [2 0 2 ] objects [" + std::to_string(fTexts[0].Get()) + " " +
		std::to_string(fTexts[1].Get()) + " ] items [line_count=int32 4 ]");
	EXPECT_THAT(CommandCalls(), ElementsAre(ModifyRuleCall(rule,
		"[" + std::to_string(fTexts[0].Get()) + " " + std::to_string(fTexts[1].Get()) + "]", "[2 0 2]")));
	// The style comes from the rule's parent, asked as a script object in the request's context.
	EXPECT_THAT(host::calllog::EntriesStartingWith("IScript::QueryParentAs("),
		ElementsAre("IScript::QueryParentAs(0x7703, " + host::calllog::ContextText(kPutContext) + ")"));

	host::calllog::Clear();
	// An empty list is a valid put that clears every record, still through exactly one command
	// call.
	EXPECT_EQ(Put(rule, p_ParvoAdjustments, List({})), kSuccess);
	EXPECT_EQ(RuleText(rule), "kinds [] objects [" + std::to_string(fTexts[0].Get()) + " " +
		std::to_string(fTexts[1].Get()) + " ] items [line_count=int32 4 ]");
	EXPECT_EQ(CommandCalls().size(), 1u);
}

TEST_F(RulePropertyTest, APutOfObjectsReplacesThemAllAndKeepsTheAdjustments)
{
	const UID rule = AddFullRule();
	BeginAudit();
	// Objects are stored reordered and duplicated exactly as given, and the existing kinds 2 5 are
	// passed through unchanged.
	EXPECT_EQ(Put(rule, p_ParvoRuleObjects, List({TextObject(2), TextObject(0), TextObject(2)})), kSuccess);
	const std::string texts = std::to_string(fTexts[2].Get()) + " " + std::to_string(fTexts[0].Get()) + " " +
		std::to_string(fTexts[2].Get());
	EXPECT_EQ(RuleText(rule), "kinds [2 5 ] objects [" + texts + " ] items [line_count=int32 4 ]");
	EXPECT_THAT(CommandCalls(), ElementsAre(ModifyRuleCall(rule, "[" + texts + "]", "[2 5]")));
	// The stored object list must carry the workspace's database, not an empty one.
	EXPECT_EQ(companion::GetRule(Ref(rule)).fObjects.GetDataBase(), fWorkspace.GetDataBase());

	host::calllog::Clear();
	EXPECT_EQ(Put(rule, p_ParvoRuleObjects, List({})), kSuccess);
	EXPECT_EQ(RuleText(rule), "kinds [2 5 ] objects [] items [line_count=int32 4 ]");
	EXPECT_THAT(CommandCalls(), ElementsAre(ModifyRuleCall(rule, "[]", "[2 5]")));
}

TEST_F(RulePropertyTest, ObjectsPutOnARuleThatHadNoneReadBackAsTheSameObjects)
{
	const UID rule = AddRule(kParvoStoryRuleBoss);
	BeginAudit();
	// A rule created without objects takes a list and returns the same script objects in the same
	// order.
	const ScriptData objects = List({TextObject(1), TextObject(0)});
	EXPECT_EQ(Put(rule, kRuleObjects, objects), kSuccess);
	ScriptData value;
	EXPECT_EQ(Get(rule, kRuleObjects, value), kSuccess);
	EXPECT_EQ(value, objects);
}

TEST_F(RulePropertyTest, AnInvalidListIsRefusedWholeBeforeAnythingIsWritten)
{
	const UID rule = AddFullRule();
	const UIDRef elsewhere = Host().NewWorkspace("Elsewhere");
	const UIDRef foreignText = Host().NewText(elsewhere);
	BeginAudit();
	InterfacePtr<IScript> foreign = ScriptOf(foreignText);
	const std::string before = RuleText(rule);
	// Each case must be refused as a whole with kInvalidScriptValueError. The request must hold
	// one error for that property, no adjustment may be built, no command may run, and the rule
	// must be unchanged. Valid elements do not save a list with one bad element, kind numbers are
	// not accepted in place of enumerators, and a text of another workspace is refused.
	const struct {
		const char* what;
		ScriptID id;
		ScriptData value;
	} cases[] = {
		{"adjustments not a list", p_ParvoAdjustments, Enum('trld')},
		{"adjustments of an integer", p_ParvoAdjustments, Int32(2)},
		{"an enumerator outside the table", p_ParvoAdjustments, List({Enum('trld'), Enum('xxxx'), Enum('trsb')})},
		{"a string element", p_ParvoAdjustments, List({Enum('trld'), String("trsb")})},
		{"an empty element", p_ParvoAdjustments, List({ScriptData()})},
		{"a kind number", p_ParvoAdjustments, List({Int32(2)})},
		{"objects not a list", p_ParvoRuleObjects, TextObject(0)},
		{"objects of a string", p_ParvoRuleObjects, String("text")},
		{"an element without object", p_ParvoRuleObjects, List({TextObject(0), Int32(7)})},
		{"an empty element", p_ParvoRuleObjects, List({TextObject(0), ScriptData()})},
		{"an object of another database", p_ParvoRuleObjects, List({TextObject(1), Object(foreign.get())})},
		{"a line count of a string", p_ParvoLineCount, String("12")},
		{"a line count of a real", p_ParvoLineCount, values::Real(12)},
		{"a line count of a list", p_ParvoLineCount, List({Int32(12)})},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		host::calllog::Clear();
		// Built without kPutContext, so these puts carry the default context.
		host::ScriptRequest request = host::ScriptRequest::Put(c.id, c.value);
		EXPECT_EQ(Send(rule, c.id, request), kInvalidScriptValueError);
		ASSERT_EQ(request.GetErrors().size(), 1u);
		EXPECT_EQ(request.GetErrors()[0].id, c.id);
		EXPECT_EQ(request.GetErrors()[0].code, kInvalidScriptValueError);
		EXPECT_THAT(CommandCalls(), IsEmpty());
		EXPECT_THAT(host::calllog::EntriesStartingWith("IParvoUtils::MakeAdjustment"), IsEmpty());
		EXPECT_EQ(RuleText(rule), before);
	}
}

TEST_F(RulePropertyTest, LineCountIsWrittenAsTheItemAndReadBack)
{
	const UID rule = AddFullRule();
	const UID fresh = AddRule(kParvoFrameRuleBoss);
	BeginAudit();
	// Int32 and int16 values both reach SetRuleDataItem under the key "line_count" with their own
	// types and read back as int32. The other parts of the rule stay as they were.
	EXPECT_EQ(Put(rule, p_ParvoLineCount, Int32(7)), kSuccess);
	EXPECT_EQ(Put(fresh, p_ParvoLineCount, Int16(3)), kSuccess);
	EXPECT_THAT(CommandCalls(), ElementsAre(
		"IParvoCmdUtils::SetRuleDataItem(rule " + std::to_string(rule.Get()) + ", \"line_count\", int32 7)",
		"IParvoCmdUtils::SetRuleDataItem(rule " + std::to_string(fresh.Get()) + ", \"line_count\", int16 3)"));
	ScriptData value;
	EXPECT_EQ(Get(rule, p_ParvoLineCount, value), kSuccess);
	EXPECT_EQ(value, Int32(7));
	EXPECT_EQ(Get(fresh, p_ParvoLineCount, value), kSuccess);
	EXPECT_EQ(value, Int32(3));
	EXPECT_EQ(RuleText(rule), "kinds [2 5 ] objects [" + std::to_string(fTexts[0].Get()) + " " +
		std::to_string(fTexts[1].Get()) + " ] items [line_count=int32 7 ]");
}

TEST_F(RulePropertyTest, ThePutAnswersWhatTheCompanionAnswers)
{
	const UID rule = AddFullRule();
	BeginAudit();
	const std::string before = RuleText(rule);
	// The code injected at ModifyRule becomes the put's answer for both adjustments and objects,
	// and the rule is unchanged.
	host::faults::ErrorAt(companion::faultpoints::kModifyRule, 0x4242);
	EXPECT_EQ(Put(rule, p_ParvoAdjustments, List({Enum('trfs')})), 0x4242);
	EXPECT_EQ(Put(rule, p_ParvoRuleObjects, List({TextObject(2)})), 0x4242);
	EXPECT_EQ(RuleText(rule), before);
}

TEST_F(RulePropertyTest, WhatTheCompanionThrowsDuringAPutPassesWithEveryReferenceGivenBack)
{
	const UID rule = AddFullRule();
	BeginAudit();
	const std::string before = RuleText(rule);
	const struct {
		const char* point;
		ScriptID id;
		host::faults::Kind kind;
	} cases[] = {
		{companion::faultpoints::kModifyRule, p_ParvoAdjustments, host::faults::Kind::kThrowBadAlloc},
		{companion::faultpoints::kModifyRule, p_ParvoRuleObjects, host::faults::Kind::kThrowHostException},
		{companion::faultpoints::kMakeAdjustment, p_ParvoAdjustments, host::faults::Kind::kThrowHostException},
		{companion::faultpoints::kSetRuleDataItem, p_ParvoLineCount, host::faults::Kind::kThrowBadAlloc},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(std::string(c.point) + " " + Describe(c.id));
		host::faults::Clear();
		host::faults::ThrowAt(c.point, c.kind);
		// The value fits the property, so each put passes validation and reaches the call where
		// the fault throws.
		const ScriptData value = c.id == p_ParvoLineCount ? Int32(9)
			: c.id == p_ParvoAdjustments ? List({Enum('trgs'), Enum('trws')}) : List({TextObject(2)});
		if (c.kind == host::faults::Kind::kThrowBadAlloc)
			EXPECT_THROW(Put(rule, c.id, value), std::bad_alloc);
		else
			EXPECT_THROW(Put(rule, c.id, value), HostException);
		EXPECT_EQ(RuleText(rule), before);
	}
}

TEST_F(RulePropertyTest, AValueThatCannotBeExtractedEndsThePutWithItsCode)
{
	const UID rule = AddFullRule();
	BeginAudit();
	const std::string before = RuleText(rule);
	for (ScriptID id : {kAdjustments, kRuleObjects, kLineCount, ScriptID(p_ObjectID)}) {
		SCOPED_TRACE(Describe(id));
		// A put request with no value answers kFailure for each property, p_ObjectID included.
		// When extraction reports a code, that code is returned rather than the base class's
		// read-only answer.
		host::ScriptRequest noValue(host::ScriptRequest::Kind::kPut);
		EXPECT_EQ(Send(rule, id, noValue), kFailure);
		host::faults::ErrorAt("IScriptRequestData::ExtractRequestValue", kMissingScriptValueError);
		EXPECT_EQ(Put(rule, id, Int32(1)), kMissingScriptValueError) << "not the base class's answer";
		host::faults::Clear();
	}
	EXPECT_THAT(CommandCalls(), IsEmpty());
	EXPECT_EQ(RuleText(rule), before);
}

TEST_F(RulePropertyTest, APutOnARuleWithoutParentStyleAnswersFailure)
{
	const UID rule = AddFullRule();
	// Clearing the rule's parent leaves no style to modify, so each of the three puts fails
	// without any command call.
	host::FindBoss(Ref(rule))->SetParent(UIDRef());
	BeginAudit();
	const std::string before = RuleText(rule);
	EXPECT_EQ(Put(rule, p_ParvoAdjustments, List({Enum('trld')})), kFailure);
	EXPECT_EQ(Put(rule, p_ParvoRuleObjects, List({})), kFailure);
	EXPECT_EQ(Put(rule, p_ParvoLineCount, Int32(2)), kFailure);
	EXPECT_THAT(CommandCalls(), IsEmpty());
	EXPECT_EQ(RuleText(rule), before);
}

TEST_F(RulePropertyTest, WithoutTheCompanionsUtilitiesAPutWritesNothingAndAGetStillReads)
{
	const UID rule = AddFullRule();
	BeginAudit();
	const std::string before = RuleText(rule);
	// Without the command utilities all three puts fail, but a get still reads the line count 4
	// from the rule's items. Without IParvoUtils a put of adjustments also fails and writes
	// nothing.
	host::faults::NullAt(host::faults::QueryUtilsPoint(IID_IPARVOCMDUTILS));
	EXPECT_EQ(Put(rule, p_ParvoAdjustments, List({Enum('trld')})), kFailure);
	EXPECT_EQ(Put(rule, p_ParvoRuleObjects, List({TextObject(2)})), kFailure);
	EXPECT_EQ(Put(rule, p_ParvoLineCount, Int32(2)), kFailure);
	ScriptData value;
	EXPECT_EQ(Get(rule, p_ParvoLineCount, value), kSuccess);
	EXPECT_EQ(value, Int32(4));

	host::faults::Clear();
	host::faults::NullAt(host::faults::QueryUtilsPoint(IID_IPARVOUTILS));
	EXPECT_EQ(Put(rule, p_ParvoAdjustments, List({Enum('trld')})), kFailure);
	EXPECT_THAT(CommandCalls(), IsEmpty());
	EXPECT_EQ(RuleText(rule), before);
}

// The head and the base class -------------------------------------------------------------------

TEST_F(RulePropertyTest, OtherPropertiesGoToTheBaseClassOnlyForARule)
{
	const UID rule = AddFullRule();
	BeginAudit();
	ScriptData value;
	// p_ObjectID is answered by the base class with the rule's UID. p_Name is handled by neither
	// side, and a put of p_ObjectID is refused as read-only.
	EXPECT_EQ(Get(rule, p_ObjectID, value), kSuccess);
	EXPECT_EQ(value, Int32(static_cast<int32>(rule.Get())));
	EXPECT_EQ(Get(rule, p_Name, value), kRepresentProviderNotHandledError);
	EXPECT_EQ(Put(rule, p_Name, String("x")), kRepresentProviderNotHandledError);
	EXPECT_EQ(Put(rule, p_ObjectID, Int32(1)), kPropertyReadOnlyError);

	InterfacePtr<IScript> style = ScriptOf(fStyle);
	host::ScriptRequest request = host::ScriptRequest::Get();
	// On the style or on a null object the provider refuses even base-class properties and appends
	// no value.
	for (ScriptID id : {ScriptID(p_ObjectID), ScriptID(p_ParvoAdjustments)}) {
		EXPECT_EQ(Provider()->AccessProperty(id, &request, style.get()), kFailure) << Describe(id);
		EXPECT_EQ(Provider()->AccessProperty(id, &request, nullptr), kFailure) << Describe(id);
	}
	EXPECT_THAT(request.GetReturnValues(), IsEmpty());
}

TEST_F(RulePropertyTest, ARequestThatIsNeitherGetNorPutDoesNothing)
{
	const UID rule = AddFullRule();
	BeginAudit();
	const std::string before = RuleText(rule);
	for (ScriptID id : {kAdjustments, kRuleObjects, kLineCount}) {
		// A request that is neither get nor put answers kSuccess with no return value and leaves
		// the rule unchanged.
		host::ScriptRequest request(host::ScriptRequest::Kind::kNeither);
		request.SetValue(id, List({}));
		EXPECT_EQ(Send(rule, id, request), kSuccess) << Describe(id);
		EXPECT_THAT(request.GetReturnValues(), IsEmpty());
	}
	EXPECT_THAT(CommandCalls(), IsEmpty());
	EXPECT_EQ(RuleText(rule), before);
}

TEST_F(RulePropertyTest, RulesHaveNoMethods)
{
	const UID rule = AddFullRule();
	BeginAudit();
	InterfacePtr<IScript> script = ScriptOf(Ref(rule));
	host::ScriptRequest request(host::ScriptRequest::Kind::kNeither);
	host::calllog::Clear();
	// HandleMethod fails for each method id, including 0 and null arguments, and makes no logged
	// call.
	for (ScriptID method : {ScriptID('dele'), ScriptID('dupl'), ScriptID(0)}) {
		EXPECT_EQ(Provider()->HandleMethod(method, &request, script.get()), kFailure) << Describe(method);
		EXPECT_EQ(Provider()->HandleMethod(method, nullptr, nullptr), kFailure) << Describe(method);
	}
	EXPECT_THAT(host::calllog::Entries(), IsEmpty());
	EXPECT_THAT(request.GetReturnValues(), IsEmpty());
}

}  // namespace
