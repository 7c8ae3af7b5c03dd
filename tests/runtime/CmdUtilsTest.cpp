// CmdUtils::ProcessCommand: a command runs once, and a fault stops it before it runs.
#include "HostErrorCodes.h"
#include "ICommand.h"
#include "RuntimeTest.h"

namespace {

// A command outside any boss; it counts its runs.
class CountingCommand final : public ICommand {
public:
	// Drives CmdUtils::ProcessCommand with CountingCommand, a stack-held command whose AddRef and
	// Release do nothing and whose Do counts runs and answers a fixed code. The tests check that a
	// command runs once, is marked done and is logged, that a done or nil command is refused
	// without running, and that an armed fault answers its code before Do runs.
	explicit CountingCommand(ErrorCode answer) : fAnswer(answer) {}

	IPMUnknown* QueryInterface(PMIID) const override { return nil; }
	void AddRef() const override {}
	void Release() const override {}
	CommandState GetCommandState() const override { return fState; }
	ErrorCode Do() override { ++fRuns; return fAnswer; }
	void SetCommandState(CommandState state) override { fState = state; }

	int fRuns = 0;

private:
	ErrorCode fAnswer;
	CommandState fState = kNotDone;
};

class CmdUtilsTest : public rt::RuntimeTest {};

TEST_F(CmdUtilsTest, RunsACommandOnceAndAnswersItsCode)
{
	CountingCommand command(0x55);
	EXPECT_EQ(CmdUtils::ProcessCommand(&command), 0x55);
	EXPECT_EQ(command.fRuns, 1);
	EXPECT_EQ(command.GetCommandState(), ICommand::kDone);
	EXPECT_EQ(host::calllog::Entries(), std::vector<std::string>{"CmdUtils::ProcessCommand"});
	// A command already in kDone is refused and is not run again.
	EXPECT_EQ(CmdUtils::ProcessCommand(&command), kCommandNotProcessableError);
	EXPECT_EQ(command.fRuns, 1);
	EXPECT_EQ(CmdUtils::ProcessCommand(nil), kCommandNotProcessableError);
}

TEST_F(CmdUtilsTest, AFaultStopsTheCommandBeforeItRuns)
{
	CountingCommand command(kSuccess);
	// With skip 0 and times 1, only the first call answers 0x99; the next one runs the command.
	host::faults::ErrorAt("CmdUtils::ProcessCommand", 0x99, 0, 1);
	EXPECT_EQ(CmdUtils::ProcessCommand(&command), 0x99);
	EXPECT_EQ(command.fRuns, 0);
	EXPECT_EQ(command.GetCommandState(), ICommand::kNotDone);
	EXPECT_TRUE(host::calllog::Entries().empty());
	EXPECT_EQ(CmdUtils::ProcessCommand(&command), kSuccess);
	EXPECT_EQ(command.fRuns, 1);
}

}  // namespace
