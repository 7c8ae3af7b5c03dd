// The properties of a rule-data item: its name 'pnam', the kind of its value 'ptdp' and its value
// 'ptrd', read from the proxy's snapshot; the put of the value through the companion's command
// utilities; what passes to the base class; and the item's methods.
#include <set>

#include <gmock/gmock.h>

#include "CScriptProvider.h"
#include "HostErrorCodes.h"
#include "HostException.h"
#include "IParvoCmdUtils.h"
#include "IParvoScriptDataProxy.h"
#include "ObjectModel.h"
#include "RuleDataTest.h"
#include "ScriptValues.h"
#include "host/Session.h"
#include "host/Testing.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using values::Bool;
using values::Enum;
using values::Int16;
using values::Int32;
using values::List;
using values::Real;
using values::String;

const ScriptID kName = p_Name;
const ScriptID kKind = p_ParvoRuleDataType;
const ScriptID kValue = p_ParvoRuleDataValue;
// 'zzzz' is handled neither by the provider nor by its base class, which answers
// kRepresentProviderNotHandledError for it.
const ScriptID kUnknown = 'zzzz';

// The fixture rule as ItemsText renders it untouched, compared after every operation that must not
// write.
const char kItemsAsBuilt[] = "A=int32 1 B=real 2.5 C=string \"three\"";

// Builds a file-kind value from a path, used for the 'tefl' case.
ScriptData File(const char* path)
{
	ScriptData value;
	value.SetFile(PMString(path));
	return value;
}

class RuleDataPropertyTest : public RuleDataTest {
protected:
	std::string SetRuleDataItemCall(const std::string& nameAndValue) const
	{
		// The expected log line for one companion write to fRule, with the name and the value
		// rendered as Describe renders them.
		return "IParvoCmdUtils::SetRuleDataItem(rule " + std::to_string(fRule.Get()) + ", " + nameAndValue + ")";
	}
};

// Gets ---------------------------------------------------------------------------------------

TEST_F(RuleDataPropertyTest, TheNameKindAndValueReadFromTheSnapshot)
{
	BeginAudit();
	InterfacePtr<IScript> item = Item(fRule, 1);
	ASSERT_TRUE(item);
	// The log is cleared after the listing, so the listing's own GetItem call is not counted and
	// the empty log at the end shows the reads used only the snapshot.
	host::calllog::Clear();
	ScriptData value;
	EXPECT_EQ(Get(item.get(), kName, value), kSuccess);
	EXPECT_EQ(value, String("B"));
	EXPECT_EQ(Get(item.get(), kKind, value), kSuccess);
	EXPECT_EQ(value, Enum('terl'));
	EXPECT_EQ(Get(item.get(), kValue, value), kSuccess);
	EXPECT_EQ(value, Real(2.5));
	EXPECT_THAT(host::calllog::Entries(), IsEmpty()) << "reads ask the companion nothing";
}

struct KindCase {
	// Used as the item's name, so item n of the rule is case n.
	const char* what;
	// The value stored in the item, and expected back unchanged from 'ptrd'.
	ScriptData value;
	// The expected 'ptdp' answer: an enumerator, or the empty value for a kind outside the table.
	ScriptData kind;
};

// The value-kind table, and a value of each kind number outside it, whose kind reads as the
// empty value. Made once for the companion's items and again after the audit begins, as an
// object value holds a reference.
std::vector<KindCase> KindCases(IScript* object)
{
	ScriptData wide;
	// 2^40 needs 64 bits, so the value is stored as a 64-bit integer, one of the kinds outside the
	// table.
	wide.SetInt64(int64_t{1} << 40);
	return {
		{"boolean", Bool(true), Enum('tebo')},
		{"string", String("x"), Enum('test')},
		{"16-bit integer", Int16(-3), Enum('teis')},
		{"32-bit integer", Int32(70000), Enum('teit')},
		{"real", Real(0.25), Enum('terl')},
		{"file", File("/tmp/a"), Enum('tefl')},
		{"empty", ScriptData(), ScriptData()},
		{"enumeration", Enum('trld'), ScriptData()},
		{"object", values::Object(object), ScriptData()},
		{"list", List({Int32(1), String("y")}), ScriptData()},
		{"64-bit integer", wide, ScriptData()},
	};
}

// The value itself comes back unchanged whatever its kind.
TEST_F(RuleDataPropertyTest, EachKindOfValueReadsAsItsEnumeratorOrAsTheEmptyValue)
{
	const UIDRef text = Host().NewText(fWorkspace);
	UID rule;
	{
		// The block releases this first script reference, held by the items' object value, before
		// BeginAudit.
		InterfacePtr<IScript> textScript = ScriptOf(text);
		std::vector<companion::RuleItem> items;
		for (const KindCase& c : KindCases(textScript.get()))
			items.push_back({PMString(c.what), c.value});
		rule = AddRule(items);
	}
	BeginAudit();
	InterfacePtr<IScript> textScript = ScriptOf(text);
	const std::vector<KindCase> cases = KindCases(textScript.get());
	std::set<int> kindNumbers;
	for (const KindCase& c : cases)
		kindNumbers.insert(c.value.GetType());
	// The eleven cases must cover type numbers 0 to 10 with one value each.
	EXPECT_EQ(kindNumbers, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "a value of every kind number up to 10";
	for (int32 n = 0; n < static_cast<int32>(cases.size()); ++n) {
		SCOPED_TRACE(cases[n].what);
		InterfacePtr<IScript> item = Item(rule, n);
		ASSERT_TRUE(item);
		ScriptData value;
		EXPECT_EQ(Get(item.get(), kKind, value), kSuccess);
		EXPECT_EQ(value, cases[n].kind);
		EXPECT_EQ(Get(item.get(), kValue, value), kSuccess);
		EXPECT_EQ(value, cases[n].value);
	}
}

TEST_F(RuleDataPropertyTest, AScriptObjectWithoutASnapshotIsServedNoProperty)
{
	BeginAudit();
	InterfacePtr<IScript> rule = ScriptOf(Ref(fRule));
	// The rule's own script object has no snapshot, so even p_ObjectClass and p_ObjectID, which
	// the base class answers for items, fail and leave the value empty.
	for (ScriptID id : {kName, kKind, kValue, ScriptID(p_ObjectClass), ScriptID(p_ObjectID)}) {
		SCOPED_TRACE(Describe(id));
		ScriptData value;
		EXPECT_EQ(Get(rule.get(), id, value), kFailure);
		EXPECT_EQ(value, ScriptData());
	}
	InterfacePtr<IScript> item = Item(fRule, 0);
	ASSERT_TRUE(item);
	// A proxy whose holder cannot be queried is refused in the same way.
	host::faults::NullAt(host::faults::QueryInterfacePoint(IID_IPARVOSCRIPTDATAPROXY));
	ScriptData value;
	EXPECT_EQ(Get(item.get(), kName, value), kFailure);
	EXPECT_EQ(value, ScriptData());
}

TEST_F(RuleDataPropertyTest, OtherPropertiesAreTheBaseClasssAnswer)
{
	BeginAudit();
	InterfacePtr<IScript> item = Item(fRule, 0);
	ASSERT_TRUE(item);
	ScriptData value;
	EXPECT_EQ(Get(item.get(), p_ObjectClass, value), kSuccess);
	// The base class answers the item's class as the enumerator c_ParvoRuleData.
	EXPECT_EQ(value, Enum(c_ParvoRuleData));
	EXPECT_EQ(Get(item.get(), kUnknown, value), kRepresentProviderNotHandledError);
	// The base class refuses a put of the class as read-only and leaves the unknown property
	// unhandled; neither put reaches the command utilities.
	EXPECT_EQ(Put(item.get(), p_ObjectClass, Int32(1)), kPropertyReadOnlyError);
	EXPECT_EQ(Put(item.get(), kUnknown, Int32(1)), kRepresentProviderNotHandledError);
	EXPECT_THAT(CommandCalls(), IsEmpty());
}

TEST_F(RuleDataPropertyTest, AGetWhoseAnswerCannotBeAppendedAnswersTheHostsCode)
{
	BeginAudit();
	InterfacePtr<IScript> item = Item(fRule, 0);
	ASSERT_TRUE(item);
	// The host's append fails with 0x1234, and that code becomes the answer for all three
	// properties; the Get helper then finds nothing appended and leaves the value empty.
	host::faults::ErrorAt("IScriptRequestData::AppendReturnValue", 0x1234);
	for (ScriptID id : {kName, kKind, kValue}) {
		SCOPED_TRACE(Describe(id));
		ScriptData value;
		EXPECT_EQ(Get(item.get(), id, value), 0x1234);
		EXPECT_EQ(value, ScriptData());
	}
}

TEST_F(RuleDataPropertyTest, ARequestThatIsNeitherGetNorPutOrHasNoObjectDoesNothing)
{
	BeginAudit();
	InterfacePtr<IScript> item = Item(fRule, 0);
	ASSERT_TRUE(item);
	host::calllog::Clear();
	for (ScriptID id : {kName, kKind, kValue, kUnknown}) {
		SCOPED_TRACE(Describe(id));
		// A request that is neither a get nor a put answers kSuccess, even though it carries a
		// value, and it returns nothing.
		host::ScriptRequest neither(host::ScriptRequest::Kind::kNeither);
		neither.SetValue(id, Int32(5));
		EXPECT_EQ(Provider()->AccessProperty(id, &neither, item.get()), kSuccess);
		EXPECT_THAT(neither.GetReturnValues(), IsEmpty());
		host::ScriptRequest get = host::ScriptRequest::Get();
		// With no script object, a get answers kFailure.
		EXPECT_EQ(Provider()->AccessProperty(id, &get, nullptr), kFailure);
		EXPECT_THAT(get.GetReturnValues(), IsEmpty());
	}
	EXPECT_THAT(host::calllog::Entries(), IsEmpty());
	EXPECT_EQ(ItemsText(fRule), kItemsAsBuilt);
}

TEST_F(RuleDataPropertyTest, AnItemHasNoMethods)
{
	BeginAudit();
	InterfacePtr<IScript> item = Item(fRule, 0);
	ASSERT_TRUE(item);
	host::ScriptRequest request(host::ScriptRequest::Kind::kNeither);
	for (ScriptID method : {ScriptID('dele'), ScriptID('dupl'), kUnknown}) {
		SCOPED_TRACE(Describe(method));
		EXPECT_EQ(Provider()->HandleMethod(method, &request, item.get()), kFailure);
		// A null request and a null object also answer kFailure, for every method id.
		EXPECT_EQ(Provider()->HandleMethod(method, nullptr, nullptr), kFailure);
	}
	EXPECT_EQ(ItemsText(fRule), kItemsAsBuilt);
}

// Puts ---------------------------------------------------------------------------------------

TEST_F(RuleDataPropertyTest, APutOfTheValueWritesTheItemOfTheSnapshotsNameAndLeavesTheSnapshot)
{
	BeginAudit();
	InterfacePtr<IScript> item = Item(fRule, 1);
	ASSERT_TRUE(item);
	host::calllog::Clear();
	// The put writes through SetRuleDataItem, using the snapshot's name "B".
	EXPECT_EQ(Put(item.get(), kValue, Real(7.5)), kSuccess);
	EXPECT_THAT(CommandCalls(), ElementsAre(SetRuleDataItemCall("\"B\", real 7.5")));
	EXPECT_EQ(ItemsText(fRule), "A=int32 1 B=real 7.5 C=string \"three\"");

	ScriptData value;
	EXPECT_EQ(Get(item.get(), kValue, value), kSuccess);
	// The proxy's snapshot keeps 2.5; only a new listing reads 7.5.
	EXPECT_EQ(value, Real(2.5));
	InterfacePtr<IScript> again = Item(fRule, 1);
	ASSERT_TRUE(again);
	EXPECT_EQ(Get(again.get(), kValue, value), kSuccess);
	EXPECT_EQ(value, Real(7.5));
}

// No kind is asked of the new value and none is converted.
TEST_F(RuleDataPropertyTest, TheValueOfAPutGoesToTheCompanionAsTheScriptGaveIt)
{
	BeginAudit();
	InterfacePtr<IScript> item = Item(fRule, 0);
	ASSERT_TRUE(item);
	host::calllog::Clear();
	EXPECT_EQ(Put(item.get(), kValue, String("one")), kSuccess);
	// A list holding an int16 and an enumerator passes through unconverted, even though a list's
	// kind reads as empty.
	EXPECT_EQ(Put(item.get(), kValue, List({Int16(1), Enum('tebo')})), kSuccess);
	EXPECT_EQ(Put(item.get(), kValue, ScriptData()), kSuccess);
	EXPECT_THAT(CommandCalls(), ElementsAre(SetRuleDataItemCall("\"A\", string \"one\""),
		SetRuleDataItemCall("\"A\", list [int16 1, enum 'tebo']"), SetRuleDataItemCall("\"A\", empty")));
	// All three puts go to A, so the last one leaves A empty.
	EXPECT_EQ(ItemsText(fRule), "A=empty B=real 2.5 C=string \"three\"");
}

TEST_F(RuleDataPropertyTest, WhatTheCompanionThrowsDuringAPutOfTheValuePassesWithEveryReferenceGivenBack)
{
	BeginAudit();
	InterfacePtr<IScript> item = Item(fRule, 2);
	ASSERT_TRUE(item);
	host::calllog::Clear();
	// The thrown HostException leaves Put; the log shows that the call was made, and ItemsText
	// shows the items unchanged.
	host::faults::ThrowAt(companion::faultpoints::kSetRuleDataItem, host::faults::Kind::kThrowHostException);
	EXPECT_THROW(Put(item.get(), kValue, Int32(9)), HostException);
	EXPECT_THAT(CommandCalls(), ElementsAre(SetRuleDataItemCall("\"C\", int32 9")));
	EXPECT_EQ(ItemsText(fRule), kItemsAsBuilt);
}

// A value that reaches no item is reported, and the companion is asked nothing.
TEST_F(RuleDataPropertyTest, APutOfTheValueWithoutAnItemToWriteAnswersAnError)
{
	BeginAudit();
	InterfacePtr<IScript> rule = ScriptOf(Ref(fRule));
	InterfacePtr<IScript> item = Item(fRule, 0);
	ASSERT_TRUE(item);
	InterfacePtr<IScript> orphan(static_cast<IScript*>(
		host::Session::Get().CreateBoss(kParvoRuleDataProxyBoss, IID_ISCRIPT)));
	ASSERT_TRUE(orphan);
	const struct {
		const char* what;
		IScript* script;
		std::string point;
		ErrorCode answer;
	} cases[] = {
		{"not a proxy", rule.get(), "", kParvoRuleDataNoHolderError},
		{"no parent holder", item.get(), host::faults::QueryInterfacePoint(IID_IPROXYPARENTHOLDER),
			kParvoRuleDataNoHolderError},
		{"no snapshot", item.get(), host::faults::QueryInterfacePoint(IID_IPARVOSCRIPTDATAPROXY),
			kParvoRuleDataNoHolderError},
		{"rule gone", item.get(), "IDataBase::InstantiateObject", kParvoRuleDataNoHolderError},
		{"no parent", orphan.get(), "", kParvoRuleDataNoHolderError},
		{"no command utilities", item.get(), host::faults::QueryUtilsPoint(IID_IPARVOCMDUTILS), kFailure},
	};
	// Cases with an empty point use no fault; every case but the missing command utilities answers
	// kParvoRuleDataNoHolderError, and that one answers kFailure. The log is cleared once, so
	// CommandCalls covers all six cases.
	host::calllog::Clear();
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		if (!c.point.empty())
			host::faults::NullAt(c.point);
		EXPECT_EQ(Put(c.script, kValue, Int32(5)), c.answer);
		if (!c.point.empty()) {
			EXPECT_GT(host::faults::HitCount(c.point), 0) << "the fault was never reached";
		}
		host::faults::Clear();
	}
	EXPECT_THAT(CommandCalls(), IsEmpty());
	EXPECT_EQ(ItemsText(fRule), kItemsAsBuilt);
}

TEST_F(RuleDataPropertyTest, APutOfTheNameOrTheKindChangesNothing)
{
	BeginAudit();
	InterfacePtr<IScript> item = Item(fRule, 0);
	ASSERT_TRUE(item);
	host::calllog::Clear();
	// Puts of the name or the kind answer kSuccess but write nothing: A keeps its name and its
	// kind 'teit' from int32 1.
	EXPECT_EQ(Put(item.get(), kName, String("Z")), kSuccess);
	EXPECT_EQ(Put(item.get(), kKind, Enum('test')), kSuccess);
	ScriptData value;
	EXPECT_EQ(Get(item.get(), kName, value), kSuccess);
	EXPECT_EQ(value, String("A"));
	EXPECT_EQ(Get(item.get(), kKind, value), kSuccess);
	EXPECT_EQ(value, Enum('teit'));
	EXPECT_THAT(host::calllog::Entries(), IsEmpty());
	EXPECT_EQ(ItemsText(fRule), kItemsAsBuilt);
}

// The extraction's answer ends the put, whatever the property: the base class is not reached.
TEST_F(RuleDataPropertyTest, APutWhoseValueCannotBeExtractedAnswersTheExtractionsCode)
{
	BeginAudit();
	InterfacePtr<IScript> item = Item(fRule, 0);
	ASSERT_TRUE(item);
	host::calllog::Clear();
	for (ErrorCode code : {ErrorCode(kFailure), ErrorCode(0x1234)}) {
		for (ScriptID id : {kName, kKind, kValue, ScriptID(p_ObjectClass), kUnknown}) {
			SCOPED_TRACE(Describe(id) + " " + std::to_string(code));
			// The extraction's error code is the answer for every property, base-class ones and
			// 'zzzz' included, and nothing is logged.
			host::faults::ErrorAt("IScriptRequestData::ExtractRequestValue", code);
			EXPECT_EQ(Put(item.get(), id, Int32(5)), code);
			host::faults::Clear();
		}
	}
	EXPECT_THAT(host::calllog::Entries(), IsEmpty());
	EXPECT_EQ(ItemsText(fRule), kItemsAsBuilt);
}

}  // namespace
