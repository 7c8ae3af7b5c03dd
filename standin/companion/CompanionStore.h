// The companion's copyfit data in memory. Persistent objects (workspaces, styles, rules) are
// found by their UIDRef; attribute maps and modify-style commands, which are not persistent, by
// their boss, and their implementations drop that data when the boss goes.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "Companion.h"

namespace companion {

struct WorkspaceRecord {
	std::vector<UID> fStyles;
	UID fCurrentStyle = kInvalidUID;
	Preferences fPreferences{};
};

struct StyleRecord {
	UIDRef fWorkspace;
	StyleDescription fDescription;
	std::vector<UID> fRules;  // kInvalidUID for a gap
};

struct RuleRecord {
	UIDRef fStyle;
	RuleDescription fDescription;
};

// What was set on a modify-style command's data: only that is applied.
struct CommandRecord {
	UIDRef fStyle;
	std::optional<PMString> fName;
	std::optional<PMReal> fWriteOnly[kWriteOnlyCount];
	std::optional<PMReal> fMin[kAttributeCount];
	std::optional<PMReal> fMax[kAttributeCount];
};

class Store {
public:
	static Store& Get();
	void Clear();

	// A workspace that the host made has no copyfit data until it is first asked: it starts
	// empty. The same holds for a style or rule asked through its own interfaces.
	WorkspaceRecord& Workspace(const UIDRef& ref);
	StyleRecord& Style(const UIDRef& ref);
	RuleRecord& Rule(const UIDRef& ref);
	// nil for an object the companion does not know.
	StyleRecord* FindStyle(const UIDRef& ref);
	RuleRecord* FindRule(const UIDRef& ref);

	// By boss (host::Boss::From of any interface of it).
	AttrEntries& Attributes(const IPMUnknown* boss);
	CommandRecord& Command(const IPMUnknown* boss);
	void Forget(const IPMUnknown* boss);

private:
	using Key = std::pair<const IDataBase*, uint32>;
	static Key KeyOf(const UIDRef& ref) { return Key(ref.GetDataBase(), ref.GetUID().Get()); }

	std::map<Key, WorkspaceRecord> fWorkspaces;
	std::map<Key, StyleRecord> fStyles;
	std::map<Key, RuleRecord> fRules;
	std::map<const IPMUnknown*, AttrEntries> fAttributes;
	std::map<const IPMUnknown*, CommandRecord> fCommands;
};

}  // namespace companion
