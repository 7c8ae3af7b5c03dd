// Fault injection, the call log and the host's allocation count.
#include <map>
#include <memory>
#include <new>
#include <string>

#include <gmock/gmock.h>

#include "HostException.h"
#include "HostMemory.h"
#include "RuntimeTest.h"

namespace {

using host::faults::Fault;
using host::faults::Kind;

// Exercises host::faults, host::calllog and host memory directly. HitOnce turns one hit of a named
// point into a word, so tests can compare lists of answers. A point is armed with a kind, a skip
// count and a times count, and every hit is counted whether or not it fires. Host memory keeps a
// live-allocation count that both the program's own new and the run-time library's strings move,
// and it reports frees of blocks it never gave or already took back.
class FaultsTest : public rt::RuntimeTest {};

// What one hit of point gave: "pass", "null", "error <code>", "bad_alloc" or "host <code>".
std::string HitOnce(const std::string& point)
{
	// Throwing kinds are caught and named here too, so one loop can compare answers for every
	// kind.
	try {
		std::optional<Fault> fault = host::faults::Hit(point);
		if (!fault)
			return "pass";
		// Any returned fault that is not kNull is printed as an error with its code in decimal:
		// 0x1234 shows as 4660 and 0x77 as 119.
		return fault->kind == Kind::kNull ? "null" : "error " + std::to_string(fault->code);
	} catch (const HostException& e) {
		return "host " + std::to_string(e.GetErrorCode());
	} catch (const std::bad_alloc&) {
		return "bad_alloc";
	}
}

std::vector<std::string> Hits(const std::string& point, int count)
{
	std::vector<std::string> answers;
	for (int i = 0; i < count; ++i)
		answers.push_back(HitOnce(point));
	return answers;
}

TEST_F(FaultsTest, EachKindWithSkipAndTimes)
{
	struct Case {
		Fault fault;
		int skip, times;
		std::vector<std::string> answers;
	};
	// Skip lets that many hits pass first; times then fires that many hits, where -1 means every
	// hit and 0 means none. For example, skip 1 with times 2 gives pass, error, error, pass.
	const std::vector<Case> cases = {
		{{Kind::kNull, 0}, 0, -1, {"null", "null", "null", "null"}},
		{{Kind::kError, 0x1234}, 1, 2, {"pass", "error 4660", "error 4660", "pass"}},
		{{Kind::kThrowBadAlloc, 1}, 2, 1, {"pass", "pass", "bad_alloc", "pass"}},
		{{Kind::kThrowHostException, 0x77}, 0, 1, {"host 119", "pass", "pass", "pass"}},
		{{Kind::kError, 5}, 0, 0, {"pass", "pass", "pass", "pass"}},
	};
	for (const Case& c : cases) {
		host::faults::Clear();
		host::faults::Arm("Point::Call", c.fault, c.skip, c.times);
		EXPECT_EQ(Hits("Point::Call", 4), c.answers) << "kind " << static_cast<int>(c.fault.kind);
		EXPECT_EQ(Hits("Other::Call", 1), std::vector<std::string>{"pass"});
		// Every hit is counted, whether it fired or passed.
		EXPECT_EQ(host::faults::HitCount("Point::Call"), 4);
		// HitCounts lists every point hit so far, including the unarmed one.
		EXPECT_EQ(host::faults::HitCounts(), (std::map<std::string, int>{{"Other::Call", 1}, {"Point::Call", 4}}));
	}
}

TEST_F(FaultsTest, ClearDisarmsAndForgetsHits)
{
	host::faults::ErrorAt("Point::Call", 9);
	HitOnce("Point::Call");
	// Clear drops both the armed fault and the hit counts.
	host::faults::Clear();
	EXPECT_EQ(host::faults::HitCount("Point::Call"), 0);
	EXPECT_TRUE(host::faults::HitCounts().empty());
	EXPECT_EQ(HitOnce("Point::Call"), "pass");
}

TEST_F(FaultsTest, GenericPointNamesCarryTheID)
{
	// A point name is the prefix, a slash, and the ID as eight zero-padded hex digits.
	EXPECT_EQ(host::faults::QueryInterfacePoint(0x7703), "QueryInterface/0x00007703");
	EXPECT_EQ(host::faults::QueryUtilsPoint(0x16106), "QueryUtils/0x00016106");
}

TEST_F(FaultsTest, CallLogKeepsOrderAndFiltersByPrefix)
{
	host::calllog::Record("A::One(1)");
	host::calllog::Record("B::Two");
	host::calllog::Record("A::One(2)");
	EXPECT_EQ(host::calllog::Entries(), (std::vector<std::string>{"A::One(1)", "B::Two", "A::One(2)"}));
	EXPECT_EQ(host::calllog::EntriesStartingWith("A::"), (std::vector<std::string>{"A::One(1)", "A::One(2)"}));
	host::calllog::Clear();
	EXPECT_TRUE(host::calllog::Entries().empty());
}

TEST_F(FaultsTest, HostAllocationsAreCountedAndCanFail)
{
	long long before = host::LiveHostAllocations();
	void* memory = HostAllocate(16);
	ASSERT_NE(memory, nullptr);
	EXPECT_EQ(host::LiveHostAllocations(), before + 1);
	HostFree(memory);
	// Freeing null changes nothing.
	HostFree(nullptr);
	EXPECT_EQ(host::LiveHostAllocations(), before);

	// Host memory answers nil whatever the fault: operator new makes that its bad_alloc.
	host::faults::NullAt("HostAllocate", 0, 1);
	EXPECT_EQ(HostAllocate(16), nullptr);
	// Even a throwing kind makes HostAllocate answer nil, and the live count stays unchanged.
	host::faults::ThrowAt("HostAllocate", Kind::kThrowBadAlloc, 0, 1);
	EXPECT_EQ(HostAllocate(16), nullptr);
	EXPECT_EQ(host::LiveHostAllocations(), before);
}

TEST_F(FaultsTest, TheProgramAndTheRunTimeAllocateFromHostMemory)
{
	const long long before = host::LiveHostAllocations();
	{
		const auto programs = std::make_unique<int>(1);
		// A string too long to be kept in place, made by the run-time library's code.
		const std::string runtimes = host::faults::QueryInterfacePoint(1);
		// Two allocations: the int from make_unique and the buffer of the 25-character point name.
		EXPECT_EQ(host::LiveHostAllocations(), before + 2);
	}
	EXPECT_EQ(host::LiveHostAllocations(), before);
}

TEST_F(FaultsTest, HostMemoryRefusesABlockItNeverGaveAndASecondFreeLoudly)
{
	void* given = HostAllocate(16);
	ASSERT_NE(given, nullptr);
	int notGiven = 0;

	testing::internal::CaptureStderr();
	const long long live = host::LiveHostAllocations();
	HostFree(given);
	HostFree(given);
	HostFree(&notGiven);
	const long long liveAfter = host::LiveHostAllocations();
	const std::string messages = testing::internal::GetCapturedStderr();

	// Only the first free lowers the count. The second free and the foreign block are each
	// refused, written to stderr and counted as a violation.
	EXPECT_EQ(liveAfter, live - 1);
	EXPECT_EQ(host::HostMemoryViolations(), 2);
	EXPECT_THAT(messages, testing::HasSubstr("was freed already"));
	EXPECT_THAT(messages, testing::HasSubstr("was never given by host memory"));
	// Made on purpose: the tests' main would otherwise fail this test for them.
	host::ClearHostMemoryViolations();
}

}  // namespace
