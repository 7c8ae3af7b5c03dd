// The collection of a rule's data items: counting them, and listing item n as a new proxy whose
// parent is the rule and whose snapshot is the item's name and value; an index outside the
// names, a wrong desired type and every failure list nothing.
#include <climits>

#include <gmock/gmock.h>

#include "HostErrorCodes.h"
#include "HostException.h"
#include "IParvoScriptDataProxy.h"
#include "ObjectModel.h"
#include "RuleDataTest.h"
#include "ScriptValues.h"
#include "host/Testing.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using RuleDataCollectionTest = RuleDataTest;

TEST_F(RuleDataCollectionTest, CountsTheNamesOfTheRulesItemsWhateverTheDesiredType)
{
	// This rule has no items, so its count is 0 and any index on it is out of range.
	const UID none = AddRule({});
	BeginAudit();
	EXPECT_EQ(Count(fRule), 3);
	EXPECT_EQ(Count(none), 0);
	host::ScriptRequest request = host::ScriptRequest::Get();
	// The count ignores the desired type: c_ParvoRule and a null request both still give 3, and
	// only a null parent gives 0.
	request.SetDesiredObjectType(c_ParvoRule);
	InterfacePtr<IScript> rule = ScriptOf(Ref(fRule));
	EXPECT_EQ(Provider()->GetNumObjects(&request, rule.get()), 3);
	EXPECT_EQ(Provider()->GetNumObjects(nullptr, rule.get()), 3);
	EXPECT_EQ(Provider()->GetNumObjects(&request, nullptr), 0);
}

TEST_F(RuleDataCollectionTest, AParentWithoutItemsCountsNoneAndListsNothing)
{
	BeginAudit();
	// The style's script object has no rule items, so counting gives 0 and listing answers
	// kFailure rather than an index error, with no proxy requested.
	InterfacePtr<IScript> style = ScriptOf(fStyle);
	host::ScriptRequest request = host::ScriptRequest::Get();
	request.SetDesiredObjectType(c_ParvoRuleData);
	ScriptList objects;
	EXPECT_EQ(Provider()->GetNumObjects(&request, style.get()), 0);
	EXPECT_EQ(Provider()->AppendNthObject(&request, style.get(), 0, objects), kFailure);
	EXPECT_THAT(objects, IsEmpty());
	EXPECT_THAT(ProxyCalls(), IsEmpty());
}

TEST_F(RuleDataCollectionTest, ItemNIsANewProxyOfTheRuleWithTheSnapshotOfTheNthName)
{
	BeginAudit();
	ScriptList objects;
	ASSERT_EQ(Append(fRule, 1, objects), kSuccess);
	ASSERT_EQ(objects.size(), 1u);
	IScript* item = objects[0].get();
	EXPECT_EQ(item->GetObjectScriptID(), ScriptID(c_ParvoRuleData));
	EXPECT_EQ(GetClass(item), ClassID(kParvoRuleDataProxyBoss));
	InterfacePtr<IScript> parent(static_cast<IScript*>(item->QueryParentAs(IID_ISCRIPT, RequestContext())));
	ASSERT_TRUE(parent);
	EXPECT_EQ(GetUIDRef(parent.get()), Ref(fRule));
	InterfacePtr<IParvoScriptDataProxy> snapshot(item, IID_IPARVOSCRIPTDATAPROXY);
	ASSERT_TRUE(snapshot);
	EXPECT_EQ(snapshot->GetName(), PMString("B"));
	EXPECT_EQ(snapshot->GetValue(), values::Real(2.5));
	// Exactly one proxy is requested, with the request's listing context, type 'ctdo', the rule's
	// UID and index 1.
	EXPECT_THAT(ProxyCalls(), ElementsAre("ScriptUtils::CreateProxyScriptObject(" +
		host::calllog::ContextText(kListingContext) + ", 0x11800B, 'ctdo', " + std::to_string(fRule.Get()) + ", 1)"));
	// The provider parents the proxy itself, whatever the host did when it made it.
	EXPECT_THAT(host::calllog::EntriesStartingWith("ProxyParentHolder::SetParent("),
		ElementsAre("ProxyParentHolder::SetParent(" + std::to_string(fRule.Get()) + ")"));
	// The snapshot's value comes from a single GetItem call for the name "B".
	EXPECT_THAT(host::calllog::EntriesStartingWith("IParvoRuleItems::GetItem("), ElementsAre("IParvoRuleItems::GetItem(\"B\", empty, empty, 0)"));

	// A second listing makes another proxy at the end of the list.
	ASSERT_EQ(Append(fRule, 1, objects), kSuccess);
	// Append adds to the end of the list: the first proxy stays at index 0 and a distinct new one
	// goes at index 1.
	ASSERT_EQ(objects.size(), 2u);
	EXPECT_NE(objects[1].get(), item);
	EXPECT_EQ(objects[0].get(), item);
}

TEST_F(RuleDataCollectionTest, AnItemWithTheEmptyValueSnapshotsTheEmptyValue)
{
	// The stored value is the empty ScriptData, and the snapshot must keep it as such.
	const UID rule = AddRule({{PMString("unset"), ScriptData()}});
	BeginAudit();
	InterfacePtr<IScript> item = Item(rule, 0);
	ASSERT_TRUE(item);
	InterfacePtr<IParvoScriptDataProxy> snapshot(item.get(), IID_IPARVOSCRIPTDATAPROXY);
	ASSERT_TRUE(snapshot);
	EXPECT_EQ(snapshot->GetName(), PMString("unset"));
	EXPECT_EQ(snapshot->GetValue(), ScriptData());
}

// A listed name whose item the companion then does not find: the proxy is still made and holds the
// name with the empty value, whatever the found flag says.
TEST_F(RuleDataCollectionTest, ANameWhoseItemIsNotFoundSnapshotsTheEmptyValue)
{
	BeginAudit();
	// With GetItem failing, the item counts as not found, and HitCount 1 shows it was asked once.
	host::faults::NullAt("IParvoRuleItems::GetItem");
	InterfacePtr<IScript> item = Item(fRule, 1);
	ASSERT_TRUE(item);
	InterfacePtr<IParvoScriptDataProxy> snapshot(item.get(), IID_IPARVOSCRIPTDATAPROXY);
	ASSERT_TRUE(snapshot);
	EXPECT_EQ(snapshot->GetName(), PMString("B"));
	EXPECT_EQ(snapshot->GetValue(), ScriptData());
	EXPECT_EQ(host::faults::HitCount("IParvoRuleItems::GetItem"), 1);
}

TEST_F(RuleDataCollectionTest, AnIndexOutsideTheNamesAnswersIndexOutOfRangeAndMakesNoProxy)
{
	const UID none = AddRule({});
	BeginAudit();
	const struct {
		UID rule;
		int32 n;
	} cases[] = {{fRule, -1}, {fRule, 3}, {fRule, INT_MAX}, {fRule, INT_MIN}, {none, 0}};
	// -1 and INT_MIN lie below 0, 3 is one past the last of three names, INT_MAX lies far beyond,
	// and 0 on the empty rule has no name; each is refused before GetItem or any proxy request.
	for (const auto& c : cases) {
		SCOPED_TRACE(c.n);
		ScriptList objects;
		EXPECT_EQ(Append(c.rule, c.n, objects), kIndexOutOfRangeError);
		EXPECT_THAT(objects, IsEmpty());
	}
	EXPECT_THAT(ProxyCalls(), IsEmpty());
	EXPECT_THAT(host::calllog::EntriesStartingWith("IParvoRuleItems::GetItem("), IsEmpty());
}

TEST_F(RuleDataCollectionTest, AnotherDesiredTypeOrANullRequestOrParentListsNothing)
{
	BeginAudit();
	ScriptList objects;
	// Unlike counting, listing requires the desired type c_ParvoRuleData; the rule type and the
	// style type both answer kFailure.
	EXPECT_EQ(Append(fRule, 0, objects, c_ParvoRule), kFailure);
	EXPECT_EQ(Append(fRule, 0, objects, c_ParvoStyle), kFailure);
	host::ScriptRequest request = host::ScriptRequest::Get();
	request.SetDesiredObjectType(c_ParvoRuleData);
	InterfacePtr<IScript> rule = ScriptOf(Ref(fRule));
	// A null request or a null parent also answers kFailure; all four calls share one list, which
	// stays empty.
	EXPECT_EQ(Provider()->AppendNthObject(nullptr, rule.get(), 0, objects), kFailure);
	EXPECT_EQ(Provider()->AppendNthObject(&request, nullptr, 0, objects), kFailure);
	EXPECT_THAT(objects, IsEmpty());
	EXPECT_THAT(ProxyCalls(), IsEmpty());
}

// Each failure on the way to a filled proxy answers 1, appends nothing and gives every reference
// back, the proxy's included.
TEST_F(RuleDataCollectionTest, AFailureOnTheWayToAFilledProxyListsNothing)
{
	BeginAudit();
	const struct {
		const char* what;
		std::string point;
		// skip is passed on to NullAt, and the HitCount check below requires the point to be
		// reached more than skip times.
		int skip;
	} cases[] = {
		{"no rule items", host::faults::QueryInterfacePoint(IID_IPARVORULEITEMS), 0},
		{"no proxy", "ScriptUtils::CreateProxyScriptObject", 0},
		{"proxy without parent holder", host::faults::QueryInterfacePoint(IID_IPROXYPARENTHOLDER), 0},
		{"proxy without holder", host::faults::QueryInterfacePoint(IID_IPARVOSCRIPTDATAPROXY), 0},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		// Each fault point is nulled in turn and cleared after its case, so no case sees another's
		// fault.
		host::faults::NullAt(c.point, c.skip);
		ScriptList objects;
		EXPECT_EQ(Append(fRule, 0, objects), kFailure);
		EXPECT_THAT(objects, IsEmpty());
		EXPECT_GT(host::faults::HitCount(c.point), c.skip) << "the fault was never reached";
		host::faults::Clear();
	}
}

TEST_F(RuleDataCollectionTest, AnExceptionFromTheCompanionPassesAndGivesTheProxyBack)
{
	BeginAudit();
	const struct {
		const char* point;
		host::faults::Kind kind;
	} cases[] = {
		{companion::faultpoints::kGetItemNames, host::faults::Kind::kThrowBadAlloc},
		{companion::faultpoints::kGetItem, host::faults::Kind::kThrowBadAlloc},
		{companion::faultpoints::kGetItem, host::faults::Kind::kThrowHostException},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.point);
		// Index 2 is C; each exception propagates out of AppendNthObject unchanged, and nothing is
		// appended.
		host::faults::ThrowAt(c.point, c.kind);
		ScriptList objects;
		if (c.kind == host::faults::Kind::kThrowBadAlloc)
			EXPECT_THROW(Append(fRule, 2, objects), std::bad_alloc);
		else
			EXPECT_THROW(Append(fRule, 2, objects), HostException);
		EXPECT_THAT(objects, IsEmpty());
		host::faults::Clear();
	}
	// Of the three cases, the kGetItemNames one throws before any proxy is made, and the two
	// kGetItem ones throw after, which gives 2.
	EXPECT_EQ(ProxyCalls().size(), 2u) << "the proxies made before GetItem threw";
}

}  // namespace
