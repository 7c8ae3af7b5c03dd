// Installs the companion into the host's session: its implementations, its classes, and the
// interfaces it adds to the host's workspace and utilities classes.
#include "Companion.h"
#include "CompanionFactories.h"
#include "CompanionStore.h"
#include "HostIDs.h"
#include "ParvoCompanionID.h"

namespace companion {

// Registers the ten implementation records first, then declares the classes that name those
// implementation IDs, then adds interfaces to two of the host's existing classes. Reset does not
// undo any of this.
void Install()
{
	host::Session& session = host::Session::Get();
	for (const host::ImplementationRecord& record : {ParvoStyleDataRecord(), ParvoStyleListRecord(),
			 ParvoPrefsDataRecord(), ParvoCmdUtilsRecord(), ParvoRuleRecord(), ParvoRuleItemsRecord(),
			 ParvoUtilsRecord(), ParvoAttrMapRecord(), ModifyStyleCmdRecord(), ParvoStyleCmdDataRecord()})
		session.RegisterImplementation(record);

	// A style boss has no parent class. It pairs persistent scripting with the style data that
	// ParvoStyleData answers from the Store.
	session.AddClass({kParvoStyleBoss, kInvalidClass,
		{{IID_ISCRIPT, kPersistentScriptImpl}, {IID_IPARVOSTYLEDATA, kParvoStyleDataImpl}}});
	// All three rule kinds get the same three interfaces, so ParvoRule and ParvoRuleItems answer
	// alike whatever the kind of rule.
	for (ClassID ruleKind : {kParvoParagraphRuleBoss, kParvoFrameRuleBoss, kParvoStoryRuleBoss})
		session.AddClass({ruleKind, kInvalidClass,
			{{IID_ISCRIPT, kPersistentScriptImpl}, {IID_IPARVORULE, kParvoRuleImpl},
				{IID_IPARVORULEITEMS, kParvoRuleItemsImpl}}});
	// The command and its data sit on one boss. That is what lets ModifyStyleCmd::Do find, through
	// host::Boss::From, the record that ParvoStyleCmdData filled.
	session.AddClass({kParvoModifyStyleCmdBoss, kInvalidClass,
		{{IID_ICOMMAND, kParvoModifyStyleCmdImpl}, {IID_IPARVOSTYLECMDDATA, kParvoStyleCmdDataImpl}}});
	// Both attribute classes inherit from kTextAttrBossBase and add only the attribute map.
	for (ClassID attribute : {kParvoCharAttrBoss, kParvoParaAttrBoss})
		session.AddClass({attribute, kTextAttrBossBase, {{IID_IPARVOATTRMAP, kParvoAttrMapImpl}}});

	// The document boss is the workspace. ParvoPrefsData keys its record by this boss's UIDRef.
	session.AddInterfaces(kDocBoss,
		{{IID_IPARVOSTYLELIST, kParvoStyleListImpl}, {IID_IPARVOPREFSDATA, kParvoPrefsDataImpl}});
	session.AddInterfaces(host::Session::kUtilsBoss,
		{{IID_IPARVOCMDUTILS, kParvoCmdUtilsImpl}, {IID_IPARVOUTILS, kParvoUtilsImpl}});
}

// Drops every record held in the Store. Registrations and classes stay installed.
void Reset()
{
	Store::Get().Clear();
}

}  // namespace companion
