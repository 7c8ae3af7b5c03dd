// The host's script objects of persistent objects (type from the scripting model, parent from the
// boss), of workspaces, and the proxy parent holder.
#include <gtest/gtest.h>

#include "companion/Companion.h"
#include "ParvoID.h"
#include "ProviderTest.h"
#include "ProxyParentHolder.h"
#include "ScriptUtils.h"
#include "ScriptingModel.h"
#include "UtilsBoss.h"
#include "host/Session.h"

namespace {

// A boss class that only this test registers; the scripting model declares it as the type
// kTestTintType.
constexpr ClassID kTestTintBoss = 0x7FFF0201;
constexpr ScriptID kTestTintType = 'tTnt';
// Registered with the same persistent script implementation as the tint but never declared to the
// scripting model, so its script object has no script type to report.
constexpr ClassID kTestUndeclaredBoss = 0x7FFF0202;

class ScriptObjectsTest : public ProviderTest {};

TEST_F(ScriptObjectsTest, PersistentObjectsTakeTheirTypeFromTheModelAndTheirParentFromTheBoss)
{
	// Both classes get kPersistentScriptImpl for IID_ISCRIPT, and only the tint is then declared
	// to the model. The two objects therefore differ only in that declaration, which is what the
	// undeclared case relies on.
	host::Session::Get().AddClass({kTestTintBoss, kInvalidClass, {{IID_ISCRIPT, kPersistentScriptImpl}}});
	host::Session::Get().AddClass({kTestUndeclaredBoss, kInvalidClass, {{IID_ISCRIPT, kPersistentScriptImpl}}});
	// The last field makes a tint a kind of c_Swatch. IsObjectType must accept c_Swatch for a
	// tint, while GetObjectScriptID still answers the tint's own type.
	host::ScriptingModel::Get().AddObjectType({kTestTintType, "tint", "tints", kTestTintBoss, c_Swatch});
	host::Database* db = static_cast<host::Database*>(fWorkspace.GetDataBase());
	const UIDRef swatch = Host().NewSwatch(fWorkspace, "Red");
	const UIDRef text = Host().NewText(fWorkspace);
	// The tint is created with the swatch as its parent object, so its script parent is expected
	// to be the swatch's script rather than the workspace's.
	const UIDRef tint = db->RefOf(db->NewObject(kTestTintBoss, swatch));
	const UIDRef style = db->RefOf(companion::AddStyle(fWorkspace, companion::StyleDescription()));
	// Created without a parent object, unlike the tint.
	const UIDRef undeclared = db->RefOf(db->NewObject(kTestUndeclaredBoss));
	BeginAudit();

	// type is the exact ID GetObjectScriptID must answer, kindOf a type IsObjectType must accept,
	// and parent the object whose script QueryParentAs must yield.
	struct Case { const char* what; UIDRef object; ScriptID type; ScriptID kindOf; UIDRef parent; };
	const std::vector<Case> cases = {
		{"a swatch", swatch, c_Swatch, c_Swatch, fWorkspace},
		{"a text", text, c_Text, c_Text, fWorkspace},
		{"a tint, a kind of swatch", tint, kTestTintType, c_Swatch, swatch},
		{"a companion's style", style, c_ParvoStyle, c_ParvoStyle, fWorkspace},
	};
	for (const Case& c : cases) {
		InterfacePtr<IScript> script = ScriptOf(c.object);
		ASSERT_NE(script, nullptr) << c.what;
		EXPECT_EQ(script->GetObjectScriptID(), c.type) << c.what;
		EXPECT_TRUE(script->IsObjectType(c.kindOf)) << c.what;
		// A negative check for every case: none of these objects is a document. The workspace test
		// below is the positive one.
		EXPECT_FALSE(script->IsObjectType(c_Document)) << c.what;
		EXPECT_EQ(script->GetOwnerDataBase(), fWorkspace.GetDataBase()) << c.what;
		// QueryParentAs hands back a reference that the InterfacePtr adopts and releases at the
		// end of each iteration.
		InterfacePtr<IScript> parent(static_cast<IScript*>(script->QueryParentAs(IID_ISCRIPT, RequestContext())));
		InterfacePtr<IScript> expected = ScriptOf(c.parent);
		// Comparing raw pointers requires the parent to be the very script object that ScriptOf
		// gives for the parent's UIDRef.
		EXPECT_EQ(parent.get(), expected.get()) << c.what;
	}
	// The class still yields a script object, but with kInvalidScriptID and no parent.
	InterfacePtr<IScript> script = ScriptOf(undeclared);
	EXPECT_EQ(script->GetObjectScriptID(), kInvalidScriptID) << "a class that declares no type";
	EXPECT_EQ(script->QueryParentAs(IID_ISCRIPT, RequestContext()), nullptr);
}

TEST_F(ScriptObjectsTest, AWorkspaceIsADocumentWithoutParent)
{
	BeginAudit();
	// A workspace has script type c_Document and no script parent, so it ends every chain of
	// QueryParentAs calls.
	InterfacePtr<IScript> workspace = ScriptOf(fWorkspace);
	EXPECT_EQ(workspace->GetObjectScriptID(), ScriptID(c_Document));
	EXPECT_TRUE(workspace->IsObjectType(c_Document));
	EXPECT_EQ(workspace->GetOwnerDataBase(), fWorkspace.GetDataBase());
	EXPECT_EQ(workspace->QueryParentAs(IID_ISCRIPT, RequestContext()), nullptr);
}

TEST_F(ScriptObjectsTest, TheParentHolderKeepsThePersistentParentsUIDRef)
{
	const UIDRef text = Host().NewText(fWorkspace);
	BeginAudit();
	// Created with a nil parent, so the holder starts empty.
	InterfacePtr<IScript> proxy(InterfacePtr<ScriptUtils>(UtilsBoss::QueryUtils<ScriptUtils>())
		->CreateProxyScriptObject(RequestContext(), kPreferenceObjectBoss, c_ParvoPrefs, nil, 0));
	ASSERT_NE(proxy, nullptr);
	InterfacePtr<ProxyParentHolder> holder(proxy.get(), IID_IPROXYPARENTHOLDER);
	ASSERT_NE(holder, nullptr);
	EXPECT_EQ(holder->GetParentUIDRef(), UIDRef());
	EXPECT_EQ(holder->GetParentDataBase(), nullptr);

	// Setting a persistent object's script as the parent records that object's UIDRef and its
	// database.
	EXPECT_EQ(holder->SetParent(ScriptOf(text).get()), kSuccess);
	EXPECT_EQ(holder->GetParentUIDRef(), text);
	EXPECT_EQ(holder->GetParentDataBase(), text.GetDataBase());

	// A proxy as parent overwrites the earlier UIDRef with an empty one, and the database with
	// nil.
	holder->SetParent(proxy.get());
	EXPECT_EQ(holder->GetParentUIDRef(), UIDRef()) << "a proxy has no UIDRef";
	EXPECT_EQ(holder->GetParentDataBase(), nullptr);
}

}  // namespace
