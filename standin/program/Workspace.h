// The workspace parvohost runs its requests on: one document of the host with the companion's
// copyfit data, built from a JSON description (the format is described in parvohost.md).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "UID.h"

namespace program {

// The host's own objects of the workspace, in the order in which paths index them
// (document.texts[0], document.swatches[1]); the companion's are found through the companion.
struct Workspace {
	UIDRef document;
	std::vector<UIDRef> texts;
	std::vector<UIDRef> swatches;
};

// Builds the workspace that json describes in the started host. Throws std::runtime_error
// naming the place in the description that is wrong.
Workspace BuildWorkspace(const std::string& json);
// The same from the description's tree (ReadJsonTree, JsonTree.h), for one workspace built again
// and again.
Workspace BuildWorkspace(const nlohmann::ordered_json& description);

// The built-in sample, in the same format.
const char* SampleWorkspaceJson();

}  // namespace program
