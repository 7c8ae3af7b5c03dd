// The plug-in's fixed numbers: its ID, its implementations, its own interface and proxy class, its
// error codes and error-string table. The module, its resource definitions and the host stand-in
// all take them from the ID header, so a slip there passes every test that goes by name; against
// the real host the implementations would not be the ones the plug-in registers. Written from the
// numbers, not from the header: a slip fails the build, and an implementation registered under
// another's number fails a test here.
//
// The header's other class IDs (the bosses of the providers and of the error-string service) are
// ours to choose in the resource definitions and are not stated here.
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>
#include <typeinfo>

#include <gtest/gtest.h>

#include "HostIDs.h"
#include "HostSession.h"
#include "InterfacePtr.h"
#include "ParvoID.h"
#include "host/Session.h"
#include "host/Testing.h"

namespace {

static_assert(kParvoPluginID == 0x118000);
static_assert(kParvoPrefsRequestFailedError == 0x118001);
static_assert(kParvoRuleDataNoHolderError == 0x118002);
static_assert(kParvoErrorStringTableID == 1000);
static_assert(IID_IPARVOSCRIPTDATAPROXY == 0x118002);
static_assert(kParvoRuleDataProxyBoss == 0x11800B);

static_assert(kParvoStyleScriptProviderImpl == 0x118003);
static_assert(kParvoRuleScriptProviderImpl == 0x118004);
static_assert(kParvoPrefsScriptProviderImpl == 0x118005);
static_assert(kParvoTextScriptProvider50Impl == 0x118006);
static_assert(kRiloScrptErrorStringServiceImpl == 0x118007);
static_assert(kParvoTextScriptProvider60Impl == 0x118009);
static_assert(kParvoRuleDataScriptProviderImpl == 0x11800A);
static_assert(kParvoRuleDataProxyScriptImpl == 0x11800B);
static_assert(kParvoScriptDataProxyImpl == 0x11800C);

// Each implementation's number and the class whose objects it makes.
const struct {
	ImplementationID id;
	const char* className;
} kImplementations[] = {
	{0x118003, "ParvoStyleScriptProvider"},
	{0x118004, "ParvoRuleScriptProvider"},
	{0x118005, "ParvoPrefsScriptProvider"},
	{0x118006, "ParvoTextScriptProvider50"},
	{0x118007, "RiloScrptErrorStringService"},
	{0x118009, "ParvoTextScriptProvider60"},
	{0x11800A, "ParvoRuleDataScriptProvider"},
	{0x11800B, "ParvoRuleDataProxyScript"},
	{0x11800C, "ParvoScriptDataProxy"},
};

// Whether object is of the class className, in whatever namespace, as the module's own type
// information tells. The name is read without the host's memory, whose blocks the test counts.
bool IsOfClass(const IPMUnknown& object, std::string_view className)
{
	int status = 0;
	const std::unique_ptr<char, decltype(&std::free)> demangled(
		abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), &std::free);
	if (status != 0)
		return false;
	const std::string_view name(demangled.get());
	const std::string_view::size_type scope = name.rfind("::");
	return (scope == std::string_view::npos ? name : name.substr(scope + 2)) == className;
}

class PluginIDs : public ::testing::Test {
protected:
	void SetUp() override { host::HostSession::Start(); }
};

// Any boss will do: each constructor only keeps the boss it is given.
TEST_F(PluginIDs, EachImplementationIDMakesItsClassUnderThePluginID)
{
	host::RefAudit audit;
	{
		InterfacePtr<IPMUnknown> boss(host::Session::Get().CreateBoss(kParvoRuleDataProxyBoss, IID_IPMUNKNOWN));
		ASSERT_TRUE(boss);
		for (const auto& implementation : kImplementations) {
			SCOPED_TRACE(implementation.className);
			const host::ImplementationRecord* record = host::Session::Get().FindImplementation(implementation.id);
			ASSERT_NE(record, nullptr) << "nothing registered under " << std::hex << implementation.id;
			EXPECT_EQ(record->plugin, 0x118000u);
			const long long blocksBefore = host::LiveHostAllocations();
			IPMUnknown* object = record->create(boss.get());
			ASSERT_NE(object, nullptr);
			const bool ofItsClass = IsOfClass(*object, implementation.className);
			const char* madeClass = typeid(*object).name();
			record->destroy(object);
			EXPECT_EQ(host::LiveHostAllocations(), blocksBefore) << "the object is freed with all it made";
			EXPECT_TRUE(ofItsClass) << "made an object of " << madeClass;
		}
	}
	EXPECT_TRUE(audit.Balanced()) << audit.Report();
}

}  // namespace
