// The provider tests' fixture: a fresh host per test, the reference audit around the requests
// and the balance of host memory around the test.
#include "ProviderTest.h"

#include <exception>

#include "HostObjects.h"

ProviderTest::ProviderTest()
	: fHost(&host::HostSession::Start()), fBlocksAtStart(host::LiveHostAllocations())
{
}

ProviderTest::~ProviderTest()
{
	// Starting again frees what the test made and brings the host back to what it was when the
	// test began; the call log and the fault points, which grow with the test, are not counted.
	try {
		host::HostSession::Start();
	} catch (const std::exception& failure) {
		ADD_FAILURE() << "the host did not start again: " << failure.what();
		return;
	}
	EXPECT_EQ(host::LiveHostAllocations(), fBlocksAtStart)
		<< "blocks of host memory that the test made and nothing freed (or freed and never made)";
}

void ProviderTest::SetUp()
{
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
