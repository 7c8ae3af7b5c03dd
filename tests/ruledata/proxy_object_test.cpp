// The proxy that stands for a listed rule-data item: its name-and-value holder, its script object
// (type, database and parent), and the factory records through which the host makes and frees
// both.
#include <gtest/gtest.h>

#include "IDataBase.h"
#include "IParvoRuleItems.h"
#include "IParvoScriptDataProxy.h"
#include "IScriptProvider.h"
#include "ObjectModel.h"
#include "ProxyParentHolder.h"
#include "RuleDataTest.h"
#include "ScriptValues.h"
#include "host/Session.h"
#include "host/Testing.h"

namespace {

using values::Int32;
using values::List;
using values::Real;
using values::String;

template <class T>
InterfacePtr<T> NewProxyAs(PMIID iid)
{
	// The host creates a fresh kParvoRuleDataProxyBoss, and the static_cast does not check the
	// pointer, so the iid passed in must be the interface T.
	return InterfacePtr<T>(static_cast<T*>(host::Session::Get().CreateBoss(kParvoRuleDataProxyBoss, iid)));
}

// The holder ------------------------------------------------------------------------------------

using HolderTest = RuleDataTest;

TEST_F(HolderTest, ANewHolderReportsTheEmptyNameAndTheEmptyValue)
{
	BeginAudit();
	InterfacePtr<IParvoScriptDataProxy> holder = NewProxyAs<IParvoScriptDataProxy>(IID_IPARVOSCRIPTDATAPROXY);
	ASSERT_TRUE(holder);
	EXPECT_TRUE(holder->GetName().IsEmpty());
	// A holder that was never set has a value of type s_empty.
	EXPECT_EQ(holder->GetValue().GetType(), ScriptData::s_empty);
	PMString name("before");
	ScriptData value = Int32(7);
	// Get overwrites both arguments even for an empty holder: "before" and 7 are replaced by the
	// empty name and the empty value.
	holder->Get(name, value);
	EXPECT_TRUE(name.IsEmpty());
	EXPECT_EQ(value, ScriptData());
}

TEST_F(HolderTest, SetStoresCopiesAndEveryReadHandsOutCopies)
{
	BeginAudit();
	InterfacePtr<IParvoScriptDataProxy> holder = NewProxyAs<IParvoScriptDataProxy>(IID_IPARVOSCRIPTDATAPROXY);
	ASSERT_TRUE(holder);
	InterfacePtr<IScript> rule = ScriptOf(Ref(fRule));
	const ScriptData stored = List({Real(2.5), values::Object(rule.get())});
	PMString name("line_count");
	ScriptData value = stored;
	holder->Set(name, value);
	// Changing the caller's name and value after Set must leave the holder unchanged, which shows
	// that the holder kept copies.
	name = PMString("changed");
	value = Int32(1);

	EXPECT_EQ(holder->GetName(), PMString("line_count"));
	EXPECT_EQ(holder->GetValue(), stored);
	PMString gotName;
	ScriptData gotValue;
	holder->Get(gotName, gotValue);
	EXPECT_EQ(gotName, PMString("line_count"));
	EXPECT_EQ(gotValue, stored);

	gotName = PMString("changed");
	gotValue.Clear();
	// Setting the copy that GetValue handed out to int32 3 must not reach the stored list.
	ScriptData handedOut = holder->GetValue();
	handedOut.SetInt32(3);
	EXPECT_EQ(holder->GetName(), PMString("line_count"));
	EXPECT_EQ(holder->GetValue(), stored);
}

TEST_F(HolderTest, ASecondSetReplacesBothAndGetOverwritesWhatTheCallerHeld)
{
	BeginAudit();
	InterfacePtr<IParvoScriptDataProxy> holder = NewProxyAs<IParvoScriptDataProxy>(IID_IPARVOSCRIPTDATAPROXY);
	ASSERT_TRUE(holder);
	holder->Set(PMString("first"), String("one"));
	// The second Set replaces the name and the value together; its empty value then overwrites the
	// caller's one-element list in Get.
	holder->Set(PMString("second"), ScriptData());
	PMString name("caller's name");
	ScriptData value = List({Int32(4)});
	holder->Get(name, value);
	EXPECT_EQ(name, PMString("second"));
	EXPECT_EQ(value, ScriptData());
	EXPECT_EQ(holder->GetName(), PMString("second"));
}

// The proxy's script object ---------------------------------------------------------------------

using ProxyScriptTest = RuleDataTest;

TEST_F(ProxyScriptTest, TheTypeIsARuleDataItemWhateverTypeTheHostSets)
{
	BeginAudit();
	InterfacePtr<IScript> proxy = Item(fRule, 0);
	ASSERT_TRUE(proxy);
	EXPECT_EQ(proxy->GetObjectScriptID(), ScriptID(c_ParvoRuleData));
	// The type the host sets is ignored, and the id stays c_ParvoRuleData.
	proxy->SetObjectType(c_ParvoRule);
	EXPECT_EQ(proxy->GetObjectScriptID(), ScriptID(c_ParvoRuleData));
}

TEST_F(ProxyScriptTest, TheParentIsTheRuleQueriedForTheInterfaceAskedWhateverTheContext)
{
	BeginAudit();
	InterfacePtr<IScript> proxy = Item(fRule, 1);
	ASSERT_TRUE(proxy);
	EXPECT_EQ(proxy->GetOwnerDataBase(), fWorkspace.GetDataBase());
	// The default context and a version-5.0 context must give the same parent.
	for (const RequestContext& context : {RequestContext(), RequestContext(kScriptVersion50, kFalse)}) {
		SCOPED_TRACE(context.GetVersion());
		InterfacePtr<IScript> rule(static_cast<IScript*>(proxy->QueryParentAs(IID_ISCRIPT, context)));
		ASSERT_TRUE(rule);
		EXPECT_EQ(GetUIDRef(rule.get()), Ref(fRule));
		InterfacePtr<IParvoRuleItems> items(static_cast<IParvoRuleItems*>(
			proxy->QueryParentAs(IID_IPARVORULEITEMS, context)));
		EXPECT_TRUE(items);
		// The rule's script object does not answer IID_ISCRIPTPROVIDER, so the query on the parent
		// yields null.
		InterfacePtr<IPMUnknown> absent(proxy->QueryParentAs(IID_ISCRIPTPROVIDER, context));
		EXPECT_FALSE(absent);
	}
}

TEST_F(ProxyScriptTest, AProxyWhoseParentHasNoDatabaseHasNoParentAndAsksNoDatabase)
{
	BeginAudit();
	InterfacePtr<IScript> proxy = NewProxyAs<IScript>(IID_ISCRIPT);
	ASSERT_TRUE(proxy);
	InterfacePtr<ProxyParentHolder> parentHolder(proxy.get(), IID_IPROXYPARENTHOLDER);
	ASSERT_TRUE(parentHolder);
	InterfacePtr<IScript> unparented = NewProxyAs<IScript>(IID_ISCRIPT);
	// The parent is a bare proxy with no database, so the proxy reports no database, finds no
	// parent and never tries to instantiate an object (HitCount 0).
	parentHolder->SetParent(unparented.get());
	EXPECT_EQ(proxy->GetOwnerDataBase(), nullptr);
	InterfacePtr<IPMUnknown> parent(proxy->QueryParentAs(IID_ISCRIPT, RequestContext()));
	EXPECT_FALSE(parent);
	EXPECT_EQ(host::faults::HitCount("IDataBase::InstantiateObject"), 0);
}

TEST_F(ProxyScriptTest, AProxyWithoutItsParentHolderHasNeitherParentNorDatabase)
{
	BeginAudit();
	InterfacePtr<IScript> proxy = Item(fRule, 0);
	ASSERT_TRUE(proxy);
	// Nulling the query for the parent holder cuts the proxy's only route to the rule, so both the
	// parent and the database come back null.
	host::faults::NullAt(host::faults::QueryInterfacePoint(IID_IPROXYPARENTHOLDER));
	InterfacePtr<IPMUnknown> parent(proxy->QueryParentAs(IID_ISCRIPT, RequestContext()));
	EXPECT_FALSE(parent);
	EXPECT_EQ(proxy->GetOwnerDataBase(), nullptr);
}

// The factory records ---------------------------------------------------------------------------

// Calls that arrive through a forged virtual table.
int gVirtualCalls = 0;
// Target of every forged entry; each call through the forged table adds one to gVirtualCalls.
void CountVirtualCall()
{
	++gVirtualCalls;
}

// Puts in place of an object's virtual table one whose every entry counts a call. The entries in
// front of the table (offset and type information) are the real ones, so that checked casts of
// the object still see its true class.
class ForgedVTable {
public:
	explicit ForgedVTable(IPMUnknown* object)
	{
		// real is the object's current table pointer, and its two entries in front are copied into
		// fEntries[0] and fEntries[1].
		void** const real = *reinterpret_cast<void***>(object);
		fEntries[0] = real[-2];
		fEntries[1] = real[-1];
		// The object's table pointer is then set to &fEntries[2], so the copied entries sit at the
		// same offsets -2 and -1 as in the real table.
		for (size_t i = 2; i < kEntries; ++i)
			fEntries[i] = reinterpret_cast<void*>(&CountVirtualCall);
		*reinterpret_cast<void***>(object) = &fEntries[2];
	}

private:
	// Two copied entries in front, followed by 16 counting entries.
	static constexpr size_t kEntries = 2 + 16;
	// The forged table lives inside this object, so the ForgedVTable must stay in scope until the
	// test's last call on the forged object; here that is destroy.
	void* fEntries[kEntries];
};

class ProxyFactoryTest : public RuleDataTest {
protected:
	static const host::ImplementationRecord& RecordOf(ImplementationID id)
	{
		// The function returns a reference, so it throws instead of asserting, and gtest reports
		// the exception as a test failure.
		const host::ImplementationRecord* record = host::Session::Get().FindImplementation(id);
		if (record == nullptr)
			throw std::runtime_error("implementation not registered");
		return *record;
	}
};

TEST_F(ProxyFactoryTest, DestroyingAHolderFreesItsNameAndValueWithoutAVirtualCall)
{
	BeginAudit();
	const host::ImplementationRecord& record = RecordOf(kParvoScriptDataProxyImpl);
	InterfacePtr<IPMUnknown> boss = NewProxyAs<IPMUnknown>(IID_IPMUNKNOWN);
	InterfacePtr<IScript> rule = ScriptOf(Ref(fRule));
	// The allocation count is taken after the boss and the rule script exist, so only what create,
	// Set and destroy allocate is compared.
	const long long allocationsBefore = host::LiveHostAllocations();
	IPMUnknown* object = record.create(boss.get());
	ASSERT_NE(object, nullptr);
	// The value holds a reference to the rule, which only destroying the value gives back.
	static_cast<IParvoScriptDataProxy*>(object)->Set(PMString("a name too long to be kept in place"),
		List({values::Object(rule.get())}));

	// The counter is reset just before forging, so only calls that destroy makes are counted.
	gVirtualCalls = 0;
	ForgedVTable forged(object);
	// The long name and the list holding a rule reference both need freeing; zero virtual calls
	// and an unchanged allocation count show destroy freed them directly.
	record.destroy(object);
	EXPECT_EQ(gVirtualCalls, 0);
	EXPECT_EQ(host::LiveHostAllocations(), allocationsBefore);
}

TEST_F(ProxyFactoryTest, CreateMakesDistinctObjectsOrNoneWithoutMemoryAndDestroyIgnoresNull)
{
	BeginAudit();
	InterfacePtr<IPMUnknown> boss = NewProxyAs<IPMUnknown>(IID_IPMUNKNOWN);
	// Both factory records under test: the proxy's script object and the name-and-value holder.
	for (ImplementationID id : {kParvoRuleDataProxyScriptImpl, kParvoScriptDataProxyImpl}) {
		SCOPED_TRACE(id);
		const host::ImplementationRecord& record = RecordOf(id);
		const long long allocationsBefore = host::LiveHostAllocations();
		IPMUnknown* first = record.create(boss.get());
		IPMUnknown* second = record.create(boss.get());
		ASSERT_NE(first, nullptr);
		ASSERT_NE(second, nullptr);
		EXPECT_NE(first, second);
		record.destroy(first);
		record.destroy(second);
		// destroy(nullptr) must do nothing, and the allocation check below covers it.
		record.destroy(nullptr);
		EXPECT_EQ(host::LiveHostAllocations(), allocationsBefore);

		// With the host allocation failing, create must answer null and leave the allocation count
		// where it was.
		host::faults::NullAt("HostAllocate", 0, 1);
		EXPECT_EQ(record.create(boss.get()), nullptr);
		host::faults::Clear();
		EXPECT_EQ(host::LiveHostAllocations(), allocationsBefore);
	}
}

}  // namespace
