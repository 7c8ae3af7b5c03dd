// The companion's copyfit data in memory.
#include "CompanionStore.h"

namespace companion {

Store& Store::Get()
{
	// Never destroyed: bosses that the session frees at exit still drop their data here.
	static Store* store = new Store;
	return *store;
}

void Store::Clear()
{
	fWorkspaces.clear();
	fStyles.clear();
	fRules.clear();
	fAttributes.clear();
	fCommands.clear();
}

WorkspaceRecord& Store::Workspace(const UIDRef& ref)
{
	return fWorkspaces[KeyOf(ref)];
}

StyleRecord& Store::Style(const UIDRef& ref)
{
	return fStyles[KeyOf(ref)];
}

RuleRecord& Store::Rule(const UIDRef& ref)
{
	return fRules[KeyOf(ref)];
}

StyleRecord* Store::FindStyle(const UIDRef& ref)
{
	auto found = fStyles.find(KeyOf(ref));
	return found == fStyles.end() ? nil : &found->second;
}

RuleRecord* Store::FindRule(const UIDRef& ref)
{
	auto found = fRules.find(KeyOf(ref));
	return found == fRules.end() ? nil : &found->second;
}

AttrEntries& Store::Attributes(const IPMUnknown* boss)
{
	return fAttributes[boss];
}

CommandRecord& Store::Command(const IPMUnknown* boss)
{
	return fCommands[boss];
}

void Store::Forget(const IPMUnknown* boss)
{
	fAttributes.erase(boss);
	fCommands.erase(boss);
}

}  // namespace companion
