// The provider tests' fixture: a fresh host per test and the reference audit around the requests.
#include "ProviderTest.h"

#include "HostObjects.h"

void ProviderTest::SetUp()
{
	fHost = &host::HostSession::Start();
	fWorkspace = fHost->NewWorkspace("Workspace");
}

void ProviderTest::TearDown()
{
	if (fAudit == nullptr) {
		if (!HasFailure())
			ADD_FAILURE() << "the test never called BeginAudit: every provider test checks the reference balance";
		return;
	}
	// Attributes applied to texts are held by the texts; giving them back leaves only the
	// references that the requests themselves took.
	host::UndoTextAttributesSince(fTextAttributeMark);
	EXPECT_TRUE(fAudit->Balanced()) << fAudit->Report();
	fAudit.reset();
}

void ProviderTest::BeginAudit()
{
	fTextAttributeMark = host::TextAttributeMark();
	fAudit = std::make_unique<host::RefAudit>();
	host::calllog::Clear();
}

IScriptProvider* ProviderTest::ProviderOf(ClassID providerBoss) const
{
	IScriptProvider* provider = fHost->Provider(providerBoss);
	EXPECT_NE(provider, nullptr) << "no provider of class 0x" << std::hex << providerBoss;
	return provider;
}
