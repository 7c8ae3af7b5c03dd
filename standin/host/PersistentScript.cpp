// The host's IScript of persistent objects of any plug-in (styles, rules, texts, swatches): the
// object's type is the one the scripting model declares for its class, and its parent is the
// object the boss names as its parent.
#include <cstdio>
#include <string>

#include "CScript.h"
#include "HostClasses.h"
#include "ObjectModel.h"
#include "ScriptingModel.h"
#include "host/Testing.h"

namespace host {

namespace {

class PersistentScript : public CScript {
public:
	explicit PersistentScript(IPMUnknown* boss) : CScript(boss) {}
	virtual ~PersistentScript() {}

	// Asked each time rather than kept: the boss may be made before the declarations are read.
	ScriptID GetObjectScriptID() const override
	{
		const ObjectTypeInfo* type = ScriptingModel::Get().FindObjectTypeOfClass(GetClass(fBoss));
		return type == nil ? kInvalidScriptID : type->type;
	}

	bool16 IsObjectType(const ScriptID& type) const override
	{
		return ScriptingModel::Get().IsKindOf(GetObjectScriptID(), type);
	}

	IPMUnknown* QueryParentAs(const PMIID& iid, const RequestContext& context) const override
	{
		char iidText[16];
		std::snprintf(iidText, sizeof iidText, "0x%X", static_cast<unsigned>(iid));
		calllog::Record(std::string("IScript::QueryParentAs(") + iidText + ", " + calllog::ContextText(context) + ")");
		const Boss* boss = Boss::From(fBoss);
		return boss == nil ? nil : boss->GetParent().Instantiate(iid);
	}
};

}  // namespace

HOST_IMPLEMENTATION(PersistentScript, kPersistentScriptImpl)

}  // namespace host
