// Running requests as parvohost does, where the host fails under them: a script object that the
// host cannot make is an error answer, not a call through nil.
#ifdef PARVO_SOURCE_DIR

#include <string>

#include <gtest/gtest.h>

#include "HostSession.h"
#include "RequestRunner.h"
#include "Requests.h"
#include "Workspace.h"
#include "host/Testing.h"

namespace {

class NoScriptObject : public ::testing::TestWithParam<const char*> {};

TEST_P(NoScriptObject, AnswersAFailureAtTheDocument)
{
	host::HostSession& session = host::HostSession::Start();
	const program::Workspace workspace = program::BuildWorkspace(program::SampleWorkspaceJson());
	program::RequestRunner runner(session, workspace, nullptr);
	program::Request request;
	std::string error;
	ASSERT_EQ(program::ParseRequestLine(GetParam(), request, error), program::ParseResult::kRequest) << error;
	host::faults::NullAt("IDataBase::InstantiateObject");
	EXPECT_EQ(runner.Run(request), std::string(GetParam()) + " -> 1 kFailure at document: no script object");
	host::faults::Clear();
}

INSTANTIATE_TEST_SUITE_P(Program, NoScriptObject, ::testing::Values(
	"count document.texts",
	"get document.swatches[0]",
	"get document.copyfitStyles[0].name",
	"set document.copyfitPreferences.qvtcSwatch document.swatches[1]"));

}  // namespace

#endif  // PARVO_SOURCE_DIR
