// The state every run of the sweep starts from: a host started afresh with the sample workspace
// built in it, the plug-in's error-string service and a runner.
#pragma once

#include <optional>
#include <string>

#include "ErrorStringService.h"
#include "InterfacePtr.h"
#include "JsonTree.h"
#include "RequestRunner.h"
#include "Workspace.h"

namespace sweep {

class FreshHost {
public:
	FreshHost();
	// After the host has been started again: the workspace, the service and the runner anew, and
	// the language as it was at first.
	void BuildAnew();

	program::RequestRunner& Runner() { return *fRunner; }
	const program::Workspace& Workspace() const { return *fWorkspace; }

private:
	std::string fLanguage;
	program::Json fDescription;  // the sample workspace's, read once
	std::optional<program::Workspace> fWorkspace;
	InterfacePtr<IErrorStringService> fErrorStrings;
	std::optional<program::RequestRunner> fRunner;
};

}  // namespace sweep
