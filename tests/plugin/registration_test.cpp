// The module as the host meets it: its only export, the factory records that reach the host's
// registration service, and the error-string service of the plug-in's own codes.
#include <set>

#include <gtest/gtest.h>

#include "ErrorStringService.h"
#include "ExportTable.h"
#include "HostSession.h"
#include "ModuleLoader.h"
#include "ParvoID.h"
#include "host/Session.h"
#include "host/Testing.h"

namespace {

// The implementations that the module registers.
const std::set<ImplementationID> kRegisteredImplementations = {
	kRiloScrptErrorStringServiceImpl,
	kParvoStyleScriptProviderImpl,
	kParvoPrefsScriptProviderImpl,
	kParvoRuleScriptProviderImpl,
	kParvoTextScriptProvider50Impl,
	kParvoRuleDataScriptProviderImpl,
	kParvoRuleDataProxyScriptImpl,
	kParvoScriptDataProxyImpl,
	kParvoTextScriptProvider60Impl,
};

// Copies the records whose plugin field is kParvoPluginID, leaving out every other plug-in's
// registrations.
std::vector<host::ImplementationRecord> PluginRegistrations()
{
	std::vector<host::ImplementationRecord> records;
	for (const host::ImplementationRecord& record : host::Session::Get().GetRegistrations()) {
		if (record.plugin == kParvoPluginID)
			records.push_back(record);
	}
	return records;
}

// Throws instead of answering null so that callers can hold a reference. gtest reports the
// uncaught exception as a failure of the test.
const host::ImplementationRecord& RecordOf(ImplementationID id)
{
	const host::ImplementationRecord* record = host::Session::Get().FindImplementation(id);
	if (record == nullptr)
		throw std::runtime_error("implementation not registered");
	return *record;
}

TEST(ModuleExports, OnlyGetPlugIn)
{
	std::string error;
	// Reads the module file that sits next to the test executable.
	const std::vector<std::string> names =
		ReadExportedNames(host::ExecutableDirectory() + "/" + host::ModuleFileName(), &error);
	// The error is checked first so that a failed read is not reported as a wrong list of names.
	ASSERT_TRUE(error.empty()) << error;
	// Exactly one export, so nothing else leaks out of the module's symbol table.
	EXPECT_EQ(names, std::vector<std::string>{"GetPlugIn"});
}

class Registration : public ::testing::Test {
protected:
	// Starts the host session before each test so that the module's registrations are present.
	void SetUp() override { host::HostSession::Start(); }
};

TEST_F(Registration, EachImplementationOnceWithItsFunctionsUnderThePluginID)
{
	std::set<ImplementationID> seen;
	for (const host::ImplementationRecord& record : PluginRegistrations()) {
		SCOPED_TRACE(record.id);
		// insert answers false in second for an ID already seen, which marks a duplicate
		// registration.
		EXPECT_TRUE(seen.insert(record.id).second) << "registered twice";
		EXPECT_NE(record.create, nullptr);
		EXPECT_NE(record.destroy, nullptr);
		EXPECT_NE(record.size, nullptr);
		// The persist and reserved slots must stay null.
		EXPECT_EQ(record.persist, nullptr);
		EXPECT_EQ(record.reserved1, nullptr);
		EXPECT_EQ(record.reserved2, nullptr);
		EXPECT_GT(record.size(), 0u);
		// Two calls must agree, so the size does not change between calls.
		EXPECT_EQ(record.size(), record.size());
	}
	// Comparing sets checks both ways: every expected implementation is registered and nothing
	// else is.
	EXPECT_EQ(seen, kRegisteredImplementations);
}

TEST_F(Registration, CreateAnswersADistinctObjectEachCallAndDestroyIgnoresNull)
{
	const host::ImplementationRecord& record = RecordOf(kRiloScrptErrorStringServiceImpl);
	InterfacePtr<IPMUnknown> boss(host::Session::Get().CreateBoss(kParvoErrorStringServiceBoss, IID_IPMUNKNOWN));
	ASSERT_TRUE(boss);
	// The baseline is taken after the boss exists, so only the allocations of create and destroy
	// count against it.
	const long long allocationsBefore = host::LiveHostAllocations();

	IPMUnknown* first = record.create(boss.get());
	IPMUnknown* second = record.create(boss.get());
	ASSERT_NE(first, nullptr);
	ASSERT_NE(second, nullptr);
	EXPECT_NE(first, second);
	EXPECT_GT(host::LiveHostAllocations(), allocationsBefore) << "objects come from the host's memory";

	record.destroy(first);
	record.destroy(second);
	// Destroying null must change nothing, and after both real destroys the live count is back at
	// the baseline.
	record.destroy(nullptr);
	EXPECT_EQ(host::LiveHostAllocations(), allocationsBefore);
}

// What a create function asks of the host's memory is what the record's size function reports,
// in one allocation; refused, the create function answers null.
TEST_F(Registration, CreateAsksTheHostForTheRecordsSizeAndAnswersNullWithoutMemory)
{
	// One boss serves every implementation, since creation is refused before any object is built.
	InterfacePtr<IPMUnknown> boss(host::Session::Get().CreateBoss(kParvoErrorStringServiceBoss, IID_IPMUNKNOWN));
	for (ImplementationID id : kRegisteredImplementations) {
		SCOPED_TRACE(id);
		const host::ImplementationRecord& record = RecordOf(id);
		// Clearing on every iteration resets the fault and its hit count, so each record's create
		// is counted alone.
		host::faults::Clear();
		host::faults::NullAt("HostAllocate");
		EXPECT_EQ(record.create(boss.get()), nullptr);
		// Exactly one allocation is attempted, not one per member or a retry.
		EXPECT_EQ(host::faults::HitCount("HostAllocate"), 1);
		// The refused request asked for exactly the size the record reports.
		EXPECT_EQ(host::LastHostAllocationSize(), record.size());
	}
	host::faults::Clear();
}

TEST_F(Registration, ErrorStringServiceNamesThePluginAndItsTableWhateverTheBoss)
{
	const host::ImplementationRecord& record = RecordOf(kRiloScrptErrorStringServiceImpl);
	InterfacePtr<IPMUnknown> boss(host::Session::Get().CreateBoss(kParvoErrorStringServiceBoss, IID_IPMUNKNOWN));
	// A second boss shows that the plug-in and table IDs do not depend on the boss.
	InterfacePtr<IPMUnknown> otherBoss(host::Session::Get().CreateBoss(kParvoErrorStringServiceBoss, IID_IPMUNKNOWN));
	for (IPMUnknown* anyBoss : {boss.get(), otherBoss.get()}) {
		IPMUnknown* object = record.create(anyBoss);
		ASSERT_NE(object, nullptr);
		// The object is cast through IErrorStringService to CErrorStringService to reach
		// GetPluginID and GetStringTableID.
		auto* service = static_cast<CErrorStringService*>(static_cast<IErrorStringService*>(object));
		EXPECT_EQ(service->GetPluginID(), 0x118000u);
		EXPECT_EQ(service->GetStringTableID(), 1000u);
		record.destroy(object);
	}
}

TEST_F(Registration, ErrorStringServiceGivesThePluginsTexts)
{
	host::RefAudit audit;
	{
		InterfacePtr<IErrorStringService> service(static_cast<IErrorStringService*>(
			host::Session::Get().CreateBoss(kParvoErrorStringServiceBoss, IID_IERRORSTRINGSERVICE)));
		ASSERT_TRUE(service);
		// The plug-in's two error codes and the texts its table must give for them.
		const struct { ErrorCode code; const char* text; } kTexts[] = {
			{0x118001, "The copyfit preferences request failed."},
			{0x118002, "The rule data item has no value holder or no parent rule."},
		};
		for (const auto& entry : kTexts) {
			EXPECT_TRUE(service->HasUserErrorString(entry.code));
			EXPECT_EQ(service->GetUserErrorString(entry.code).GetUTF8String(), entry.text);
		}
		// Codes outside the table, including 0 and 0x118003 next to the plug-in's own codes, have
		// no string and give empty text.
		for (ErrorCode other : {0, 1, 0x118003, 0x7711}) {
			EXPECT_FALSE(service->HasUserErrorString(other)) << other;
			EXPECT_TRUE(service->GetUserErrorString(other).IsEmpty()) << other;
		}
	}
	// Checked after the block has released the service, so every reference taken must have been
	// given back.
	EXPECT_TRUE(audit.Balanced()) << audit.Report();
}

}  // namespace
