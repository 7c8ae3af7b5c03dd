// The host's ScriptUtils: the request-context test, proxy script objects with their parents, and
// the walk from any script object to its workspace.
#include <functional>

#include <gtest/gtest.h>

#include "HostObjects.h"
#include "ParvoID.h"
#include "ProviderTest.h"
#include "ProxyParentHolder.h"
#include "ScriptUtils.h"
#include "UtilsBoss.h"
#include "host/Session.h"

namespace {

class ScriptUtilsTest : public ProviderTest {
protected:
	// Queries the utils again on each call; the InterfacePtr adopts the reference that QueryUtils
	// returns.
	InterfacePtr<ScriptUtils> Utils() const { return InterfacePtr<ScriptUtils>(UtilsBoss::QueryUtils<ScriptUtils>()); }

	// A proxy of a host class with parent (nil for none), with one reference.
	InterfacePtr<IScript> NewProxy(ClassID bossClass, IScript* parent) const
	{
		// Every proxy here has script type c_ParvoPrefs and 0 as its last argument. The returned
		// InterfacePtr holds the single reference the creation hands back.
		return InterfacePtr<IScript>(Utils()->CreateProxyScriptObject(RequestContext(), bossClass, c_ParvoPrefs, parent, 0));
	}

	// The boss of the workspace that QueryWorkspace answers for script, or nil.
	host::Boss* WorkspaceOf(IScript* script) const
	{
		// The answer is wrapped so that its reference is released. Boss::From maps the interface
		// back to its boss, so the cases compare bosses and not interface pointers.
		InterfacePtr<IPMUnknown> workspace(Utils()->QueryWorkspace(script, RequestContext()));
		return host::Boss::From(workspace.get());
	}
};

TEST_F(ScriptUtilsTest, TestRequestContextAnswersWhetherTheScriptAskedForLocaleIndependence)
{
	BeginAudit();
	struct Case { RequestContext context; bool16 expected; };
	// The answer follows the context's second argument alone. Version 50 with kTrue answers kTrue
	// just as version 60 does, and only kFalse gives kFalse.
	for (const Case& c : {Case{RequestContext(kScriptVersion60, kTrue), kTrue},
			 Case{RequestContext(kScriptVersion60, kFalse), kFalse},
			 Case{RequestContext(kScriptVersion50, kTrue), kTrue}})
		EXPECT_EQ(Utils()->TestRequestContext(c.context), c.expected) << c.context.GetVersion();
}

TEST_F(ScriptUtilsTest, ProxyCarriesItsTypeAndReachesItsParentThroughItsHolder)
{
	BeginAudit();
	InterfacePtr<IScript> workspace = ScriptOf(fWorkspace);
	// A version-50 context with kFalse, which the call log below renders as RequestContext(50, 0).
	const RequestContext context(kScriptVersion50, kFalse);
	// The 7 must come back unchanged as the last field of the logged call.
	InterfacePtr<IScript> proxy(Utils()->CreateProxyScriptObject(context, kPreferenceObjectBoss, c_ParvoPrefs, workspace.get(), 7));
	ASSERT_NE(proxy, nullptr);
	EXPECT_EQ(proxy->GetObjectScriptID(), ScriptID(c_ParvoPrefs));
	EXPECT_TRUE(proxy->IsObjectType(c_ParvoPrefs));
	// A proxy has no database of its own. It reports its parent's, here the workspace's.
	EXPECT_EQ(proxy->GetOwnerDataBase(), fWorkspace.GetDataBase());
	InterfacePtr<IScript> parent(static_cast<IScript*>(proxy->QueryParentAs(IID_ISCRIPT, RequestContext())));
	EXPECT_EQ(parent.get(), workspace.get());
	InterfacePtr<ProxyParentHolder> holder(proxy.get(), IID_IPROXYPARENTHOLDER);
	ASSERT_NE(holder, nullptr);
	// The holder keeps the parent's persistent UIDRef, which is what QueryWorkspace can later
	// follow.
	EXPECT_EQ(holder->GetParentUIDRef(), fWorkspace);
	// The log must hold exactly this one entry. It shows the class in hex, the script type as a
	// four-character code and the parent as the workspace's UID.
	EXPECT_EQ(host::calllog::Entries(), std::vector<std::string>{"ScriptUtils::CreateProxyScriptObject(RequestContext(50, 0), "
		"0x770A, 'qvpr', " + std::to_string(fWorkspace.GetUID().Get()) + ", 7)"});
}

TEST_F(ScriptUtilsTest, ProxyWithoutParentHasNeitherParentNorDatabase)
{
	BeginAudit();
	// Without a parent there is neither an owner database nor a parent script.
	InterfacePtr<IScript> proxy = NewProxy(kPreferenceObjectBoss, nil);
	ASSERT_NE(proxy, nullptr);
	EXPECT_EQ(proxy->GetOwnerDataBase(), nullptr);
	EXPECT_EQ(proxy->QueryParentAs(IID_ISCRIPT, RequestContext()), nullptr);
}

TEST_F(ScriptUtilsTest, NoProxyWhenTheHostCannotMakeOne)
{
	BeginAudit();
	// A class ID unknown to the session yields null instead of a proxy.
	EXPECT_EQ(NewProxy(0x7FFF0001, nil), nullptr) << "an unknown class";
	// This fault makes CreateProxyScriptObject answer null, so even a known class with a valid
	// parent gets no proxy.
	host::faults::NullAt("ScriptUtils::CreateProxyScriptObject");
	InterfacePtr<IScript> workspace = ScriptOf(fWorkspace);
	EXPECT_EQ(NewProxy(kPreferenceObjectBoss, workspace.get()), nullptr);
}

TEST_F(ScriptUtilsTest, QueryWorkspaceWalksFromAnyObjectToItsWorkspace)
{
	const UIDRef text = Host().NewText(fWorkspace);
	const UIDRef swatch = Host().NewSwatch(fWorkspace, "Red");
	const UIDRef otherWorkspace = Host().NewWorkspace("Other");
	const UIDRef otherText = Host().NewText(otherWorkspace);
	host::Database* db = static_cast<host::Database*>(fWorkspace.GetDataBase());
	// The orphan lives in fWorkspace's database but has no parent object. Sharing the database is
	// not enough for the walk, which follows parents, so it answers nil.
	const UIDRef orphan = db->RefOf(db->NewObject(kSwatchBoss));
	// The expected workspaces are bosses because WorkspaceOf answers bosses.
	host::Boss* const workspaceBoss = host::FindBoss(fWorkspace);
	host::Boss* const otherBoss = host::FindBoss(otherWorkspace);
	BeginAudit();

	struct Case {
		const char* object;
		// Each case makes its object only when the loop runs it, after BeginAudit, so every case
		// builds fresh objects.
		std::function<InterfacePtr<IScript>()> make;
		host::Boss* workspace;
	};
	const std::vector<Case> cases = {
		{"the workspace itself", [&] { return ScriptOf(fWorkspace); }, workspaceBoss},
		{"a text", [&] { return ScriptOf(text); }, workspaceBoss},
		{"a swatch", [&] { return ScriptOf(swatch); }, workspaceBoss},
		{"a text of another workspace", [&] { return ScriptOf(otherText); }, otherBoss},
		{"a persistent object without parent", [&] { return ScriptOf(orphan); }, nullptr},
		{"a proxy of the workspace", [&] { return NewProxy(kPreferenceObjectBoss, ScriptOf(fWorkspace).get()); }, workspaceBoss},
		{"a proxy whose parent, a proxy, has no UIDRef", [&] {
			 // The inner proxy's parent is otherText, but the outer proxy's parent is a proxy. A
			 // proxy holds an empty UIDRef, so the walk stops there and answers nil even though
			 // the chain leads on to otherWorkspace.
			 return NewProxy(kPreferenceObjectBoss, NewProxy(kPreferenceObjectBoss, ScriptOf(otherText).get()).get());
		 }, nullptr},
		{"a proxy without parent", [&] { return NewProxy(kPreferenceObjectBoss, nil); }, nullptr},
	};
	for (const Case& c : cases) {
		InterfacePtr<IScript> script = c.make();
		ASSERT_NE(script, nullptr) << c.object;
		EXPECT_EQ(WorkspaceOf(script.get()), c.workspace) << c.object;
	}
}

TEST_F(ScriptUtilsTest, QueryWorkspaceAnswersNilWhenTheWalkIsCut)
{
	const UIDRef text = Host().NewText(fWorkspace);
	BeginAudit();
	InterfacePtr<IScript> proxy = NewProxy(kPreferenceObjectBoss, ScriptOf(fWorkspace).get());
	// The null answer to the proxy's query for its parent holder cuts the walk at its first step.
	host::faults::NullAt(host::faults::QueryInterfacePoint(IID_IPROXYPARENTHOLDER));
	EXPECT_EQ(WorkspaceOf(proxy.get()), nullptr) << "a proxy without parent holder";
	// Cleared so that only the fault on QueryWorkspace itself applies to the next check.
	host::faults::Clear();
	host::faults::NullAt("ScriptUtils::QueryWorkspace");
	// QueryWorkspace answers nil even for a text whose walk would otherwise reach fWorkspace.
	EXPECT_EQ(WorkspaceOf(ScriptOf(text).get()), nullptr);
}

}  // namespace
