// The tests' main: GoogleTest's, with one check added to every test of every program. Host memory
// reports on stderr each free it refuses (of a block it never gave, or of one freed already); here
// such a free fails the test during which it was made, and the program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/Testing.h"

namespace {

class HostMemoryCheck : public ::testing::EmptyTestEventListener {
	void OnTestEnd(const ::testing::TestInfo&) override
	{
		const long long refused = host::HostMemoryViolations();
		if (refused == 0)
			return;
		host::ClearHostMemoryViolations();
		ADD_FAILURE() << "host memory refused " << refused << " free(s) during the test (see its messages above)";
	}
};

}  // namespace

int main(int argc, char** argv)
{
	::testing::InitGoogleMock(&argc, argv);
	::testing::UnitTest::GetInstance()->listeners().Append(new HostMemoryCheck());
	// GoogleTest keeps the storage of its trace stack from the first SCOPED_TRACE on; made here,
	// before any test, it is in no test's count of host memory.
	{
		SCOPED_TRACE("");
	}
	const int failed = RUN_ALL_TESTS();
	return failed != 0 || host::HostMemoryViolations() != 0 ? 1 : 0;
}
