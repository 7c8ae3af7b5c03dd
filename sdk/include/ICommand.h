// ICommand: a host command; processed once through CmdUtils::ProcessCommand.
#pragma once

#include "IPMUnknown.h"

class ICommand : public IPMUnknown {
public:
	enum { kDefaultIID = IID_ICOMMAND };

	enum CommandState { kNotDone, kDone };
	virtual CommandState GetCommandState() const = 0;

	// Carries out the command; the command processor calls it.
	virtual ErrorCode Do() = 0;
	virtual void SetCommandState(CommandState state) = 0;
};

namespace CmdUtils {
// Processes cmd with the host's command processor: 0, or the command's error code.
ErrorCode ProcessCommand(ICommand* cmd);
}  // namespace CmdUtils
