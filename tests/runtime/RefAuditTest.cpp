// RefAudit on a sample provider: a provider that forgets a Release, or releases once too often,
// fails the audit with a report naming the boss; its correct twin balances.
#include <gmock/gmock.h>

#include "CScript.h"
#include "CScriptProvider.h"
#include "InterfacePtr.h"
#include "RuntimeTest.h"
#include "UtilsBoss.h"

namespace {

using ::testing::HasSubstr;

// Checks that host::RefAudit catches unbalanced reference counts on a persistent script object.
// SetUp registers one script class and three provider classes, makes the script object as UID 1 in
// a fresh database, and keeps one reference to it in fScript. GetSelf makes a provider boss and
// has it answer the self property for that script. The leaky provider queries without releasing,
// the tidy one queries through an InterfacePtr, and the over-releasing one adopts a pointer it
// never took. Each audit is taken before the call, and its report names the boss by class and UID
// with counts before and now.
constexpr ClassID kScriptObjectBoss = 0x7E0121;
constexpr ClassID kLeakyProviderBoss = 0x7E0122;
constexpr ClassID kTidyProviderBoss = 0x7E0123;
constexpr ClassID kOverReleasingProviderBoss = 0x7E0124;
constexpr ImplementationID kScriptImpl = 0x7E0221;
constexpr ImplementationID kLeakyProviderImpl = 0x7E0222;
constexpr ImplementationID kTidyProviderImpl = 0x7E0223;
constexpr ImplementationID kOverReleasingProviderImpl = 0x7E0224;

// The property every sample provider serves: the object itself.
constexpr ScriptID kSelfProperty = 'tslf';

// Forgets to release the interface it queried.
class LeakyProvider : public CScriptProvider {
public:
	explicit LeakyProvider(IPMUnknown* boss) : CScriptProvider(boss) {}

	ErrorCode AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) override
	{
		if (propID != kSelfProperty)
			return CScriptProvider::AccessProperty(propID, data, script);
		// QueryInterface adds a reference that nothing gives back, so the script's count goes from
		// 1 to 2.
		IScript* self = static_cast<IScript*>(script->QueryInterface(IID_ISCRIPT));
		return data->AppendReturnValue(script, propID, ScriptData(self));
	}
};

// The correct twin of LeakyProvider.
class TidyProvider : public CScriptProvider {
public:
	explicit TidyProvider(IPMUnknown* boss) : CScriptProvider(boss) {}

	ErrorCode AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) override
	{
		if (propID != kSelfProperty)
			return CScriptProvider::AccessProperty(propID, data, script);
		// The query adds a reference that is given back when self leaves scope, so the count ends
		// where it began.
		InterfacePtr<IScript> self(script, IID_ISCRIPT);
		return data->AppendReturnValue(script, propID, ScriptData(self.get()));
	}
};

// Releases the script object it was handed, which it never took.
class OverReleasingProvider : public CScriptProvider {
public:
	explicit OverReleasingProvider(IPMUnknown* boss) : CScriptProvider(boss) {}

	ErrorCode AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) override
	{
		if (propID != kSelfProperty)
			return CScriptProvider::AccessProperty(propID, data, script);
		// Built without an interface ID, the pointer adopts script without adding a reference but
		// still releases it at scope end, taking the count from 1 to 0.
		InterfacePtr<IScript> self(script);
		return data->AppendReturnValue(script, propID, ScriptData(self.get()));
	}
};

class RefAuditTest : public rt::RuntimeTest {
protected:
	void SetUp() override
	{
		rt::RuntimeTest::SetUp();
		rt::Register<CScript>(kScriptImpl);
		rt::Register<LeakyProvider>(kLeakyProviderImpl);
		rt::Register<TidyProvider>(kTidyProviderImpl);
		rt::Register<OverReleasingProvider>(kOverReleasingProviderImpl);
		rt::AddClass(kScriptObjectBoss, kInvalidClass, {{IID_ISCRIPT, kScriptImpl}});
		rt::AddClass(kLeakyProviderBoss, kInvalidClass, {{IID_ISCRIPTPROVIDER, kLeakyProviderImpl}});
		rt::AddClass(kTidyProviderBoss, kInvalidClass, {{IID_ISCRIPTPROVIDER, kTidyProviderImpl}});
		rt::AddClass(kOverReleasingProviderBoss, kInvalidClass, {{IID_ISCRIPTPROVIDER, kOverReleasingProviderImpl}});
		fDB = host::Session::Get().NewDatabase("doc");
		fScriptUID = fDB->NewObject(kScriptObjectBoss);
		// The database's own hold is uncounted, so fScript's reference makes the count 1, which is
		// the "before" figure in the reports.
		fScript = InterfacePtr<IScript>(UIDRef(fDB, fScriptUID), IID_ISCRIPT);
	}
	void TearDown() override
	{
		fScript.forget();  // the session goes with its objects, whatever the test left
		rt::RuntimeTest::TearDown();
	}

	// Gets the sample property through the provider of bossClass, with the request gone afterwards.
	ErrorCode GetSelf(ClassID bossClass, IScript* script)
	{
		// The provider boss is made and freed within this call, so it adds nothing to the audit.
		InterfacePtr<IScriptProvider> provider(
			static_cast<IScriptProvider*>(host::Session::Get().CreateBoss(bossClass, IID_ISCRIPTPROVIDER)));
		rt::TestRequest request;
		ErrorCode code = provider->AccessProperty(kSelfProperty, &request, script);
		// Each provider appends exactly one return value for the property.
		EXPECT_EQ(request.Returned().size(), 1u);
		return code;
	}

	host::Database* fDB = nil;
	UID fScriptUID;
	InterfacePtr<IScript> fScript;
};

TEST_F(RefAuditTest, CatchesAMissingRelease)
{
	host::RefAudit audit;
	EXPECT_EQ(GetSelf(kLeakyProviderBoss, fScript.get()), kSuccess);
	EXPECT_FALSE(audit.Balanced());
	// UID 1 because the script object was the database's first.
	EXPECT_THAT(audit.Report(), HasSubstr("boss class 0x007E0121, UID 1: 1 references before, 2 now"));
}

TEST_F(RefAuditTest, TheCorrectTwinBalances)
{
	host::RefAudit audit;
	EXPECT_EQ(GetSelf(kTidyProviderBoss, fScript.get()), kSuccess);
	EXPECT_TRUE(audit.Balanced()) << audit.Report();
}

TEST_F(RefAuditTest, CatchesAnExtraRelease)
{
	host::RefAudit audit;
	EXPECT_EQ(GetSelf(kOverReleasingProviderBoss, fScript.get()), kSuccess);
	EXPECT_FALSE(audit.Balanced());
	EXPECT_THAT(audit.Report(), HasSubstr("boss class 0x007E0121, UID 1: 1 references before, 0 now"));
}

TEST_F(RefAuditTest, CatchesAReleaseOfAnObjectWithoutReferences)
{
	IScript* unreferenced = fScript.get();
	// The count drops to 0, but the persistent object stays in the database.
	fScript.reset();
	host::RefAudit audit;
	// A Release at count 0 leaves the count at 0, but the audit reports it.
	unreferenced->Release();
	EXPECT_FALSE(audit.Balanced());
	EXPECT_THAT(audit.Report(), HasSubstr("boss class 0x007E0121, UID 1: released while it held no reference"));
}

TEST_F(RefAuditTest, CatchesABossMadeAndKeptOrFreed)
{
	// Made before the audit, so its release below shows as "freed since", while the boss made
	// after the audit shows as "made since". UID 0 is how these bosses outside any database appear
	// in the report.
	InterfacePtr<IScript> proxy(static_cast<IScript*>(host::Session::Get().CreateBoss(kScriptObjectBoss, IID_ISCRIPT)));
	host::RefAudit audit;
	proxy->Release();
	InterfacePtr<IScript> kept(static_cast<IScript*>(host::Session::Get().CreateBoss(kScriptObjectBoss, IID_ISCRIPT)));
	EXPECT_FALSE(audit.Balanced());
	EXPECT_THAT(audit.Report(), HasSubstr("boss class 0x007E0121, UID 0: 1 references before, freed since"));
	EXPECT_THAT(audit.Report(), HasSubstr("boss class 0x007E0121, UID 0: made since, still alive with 1 references"));
	// The Release above freed this boss; forget stops proxy from releasing it again.
	proxy.forget();
}

TEST_F(RefAuditTest, TheUtilitiesBossMadeOnFirstUseIsTheSessionsNotARequests)
{
	rt::AddClass(host::Session::kUtilsBoss, kInvalidClass, {{IID_ISCRIPT, kScriptImpl}});
	host::RefAudit audit;
	// The utilities boss made by this first call belongs to the session and is not reported. Only
	// the answer's reference unbalances the audit, until it is released.
	IPMUnknown* utility = UtilsBoss::QueryUtils(IID_ISCRIPT);
	ASSERT_NE(utility, nil);
	EXPECT_FALSE(audit.Balanced()) << "a utility not given back";
	utility->Release();
	EXPECT_TRUE(audit.Balanced()) << audit.Report();
}

}  // namespace
