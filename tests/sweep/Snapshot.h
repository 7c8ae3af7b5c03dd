// What a request may change, read back past the interfaces that requests go through (no call is
// logged, no fault point asked): the companion's copyfit data of the workspace and the copyfit
// attributes of its texts, written out as text so that two states compare as strings.
#pragma once

#include <string>

#include "Workspace.h"

namespace sweep {

struct Snapshot {
	// Every value: equal wherever the same was written, in any run.
	std::string values;
	// Which attribute objects the texts hold: a new object with the same entries is a change too.
	// Comparable only within one run.
	std::string identities;

	bool operator==(const Snapshot& other) const { return values == other.values && identities == other.identities; }
	bool operator!=(const Snapshot& other) const { return !(*this == other); }
};

Snapshot TakeSnapshot(const program::Workspace& workspace);

}  // namespace sweep
