// CmdUtils::ProcessCommand: the host's command processor, which runs a command once.
#include "HostErrorCodes.h"
#include "ICommand.h"

#include "host/Testing.h"

ErrorCode CmdUtils::ProcessCommand(ICommand* cmd)
{
	if (cmd == nil || cmd->GetCommandState() == ICommand::kDone)
		return kCommandNotProcessableError;
	if (auto code = host::faults::HitAsError("CmdUtils::ProcessCommand"))
		return *code;
	host::calllog::Record("CmdUtils::ProcessCommand");
	ErrorCode result = cmd->Do();
	cmd->SetCommandState(ICommand::kDone);
	return result;
}
