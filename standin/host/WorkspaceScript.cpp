// The host's IScript of a workspace (a document): the top of its objects, so it has no parent.
#include "CScript.h"
#include "HostClasses.h"

namespace host {

namespace {

class WorkspaceScript : public CScript {
public:
	explicit WorkspaceScript(IPMUnknown* boss) : CScript(boss) { fObjectType = c_Document; }
	virtual ~WorkspaceScript() {}
};

}  // namespace

HOST_IMPLEMENTATION(WorkspaceScript, kWorkspaceScriptImpl)

}  // namespace host
