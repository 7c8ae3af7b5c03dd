// HostSession::Start: the module loaded and registered under the ID the host gives it, its
// resource definitions read, the host's and the companion's classes in place, and a fresh state
// on every start.
#include <cstdio>

#include <gtest/gtest.h>

#include "HostClasses.h"
#include "HostObjects.h"
#include "HostSession.h"
#include "InterfacePtr.h"
#include "ParvoCompanionID.h"
#include "ParvoID.h"
#include "ScriptingModel.h"
#include "host/Session.h"
#include "host/Strings.h"
#include "host/Testing.h"

namespace {

TEST(HostSessionStart, LoadsTheModuleWithItsResourcesBesideTheHostsOwnClasses)
{
	// Start returns the same session that Current answers from then on.
	host::HostSession& session = host::HostSession::Start();
	EXPECT_EQ(&host::HostSession::Current(), &session);
	ASSERT_NE(session.GetPlugIn(), nullptr);

	// Each implementation is recorded with the plug-in that registered it: the module's error
	// string service under the ID the host gave it, the persistent script under the host's own ID.
	const host::ImplementationRecord* service = host::Session::Get().FindImplementation(kRiloScrptErrorStringServiceImpl);
	ASSERT_NE(service, nullptr);
	EXPECT_EQ(service->plugin, host::kParvoPluginIDAsGiven);
	const host::ImplementationRecord* hostScript = host::Session::Get().FindImplementation(kPersistentScriptImpl);
	ASSERT_NE(hostScript, nullptr);
	EXPECT_EQ(hostScript->plugin, host::kHostPluginID);

	// The module's resources were read: its error string table is found under the given ID, and
	// the model holds its style type beside the host's document, swatch and text types.
	EXPECT_NE(host::FindErrorString(host::kParvoPluginIDAsGiven, kParvoErrorStringTableID, kParvoPrefsRequestFailedError), nullptr);
	const host::ScriptingModel& model = host::ScriptingModel::Get();
	ASSERT_NE(model.FindObjectType(c_ParvoStyle), nullptr);
	ASSERT_NE(model.FindObjectTypeByName("document"), nullptr);
	EXPECT_EQ(model.FindObjectTypeByName("swatches")->type, ScriptID(c_Swatch));
	EXPECT_EQ(model.FindObjectTypeOfClass(kTextScriptObjectBoss)->type, ScriptID(c_Text));
	EXPECT_EQ(model.FindPropertyByName("name")->id, host::kHostNameProperty);

	// Every provider the resources declare is made, or named among the problems when the module
	// does not register its implementation.
	for (ClassID providerBoss : model.ProviderBosses()) {
		// Sixteen characters hold "0x", up to eight hex digits of a 32-bit class ID and the
		// terminator.
		char name[16];
		std::snprintf(name, sizeof name, "0x%X", providerBoss);
		const bool named = session.GetProviderProblems().find(name) != std::string::npos;
		// Comparing the two bools with NE requires exactly one of them: each provider is either
		// made or named among the problems, never both and never neither.
		EXPECT_NE(session.Provider(providerBoss) != nullptr, named) << name;
	}
}

TEST(HostSessionStart, StartsFromAFreshState)
{
	host::HostSession::Start();
	// A model type, an armed fault, a call log entry and a language are left behind, so the second
	// Start must clear each of them.
	host::ScriptingModel::Get().AddObjectType({'tst1', "leftover", "leftovers", kInvalidClass, kInvalidScriptID});
	host::faults::NullAt("Leftover::Point");
	host::calllog::Record("Leftover::Call");
	host::SetLanguage("de");

	host::HostSession::Start();
	EXPECT_EQ(host::ScriptingModel::Get().FindObjectType('tst1'), nullptr);
	EXPECT_FALSE(host::faults::Hit("Leftover::Point").has_value());
	EXPECT_TRUE(host::calllog::Entries().empty());
	EXPECT_EQ(host::GetLanguage(), "en");
}

TEST(HostSessionStart, TranslatesTheDefaultNameInTheCurrentLanguage)
{
	host::HostSession::Start();
	// In the starting language "en" the default name comes back unchanged; after SetLanguage("de")
	// it comes back translated.
	EXPECT_EQ(host::Translate("[Default]"), "[Default]");
	host::SetLanguage("de");
	EXPECT_EQ(host::Translate("[Default]"), "[Standard]");
}

TEST(HostSessionStart, InstallsTheCompanionUnlessToldNotTo)
{
	struct Case { bool withCompanion; bool hasStyleList; };
	// With the companion installed, the workspace answers IID_IPARVOSTYLELIST; with
	// HostOptions{false} it does not.
	for (const Case& c : {Case{true, true}, Case{false, false}}) {
		host::HostSession& session = host::HostSession::Start(host::HostOptions{c.withCompanion});
		const UIDRef workspace = session.NewWorkspace("Workspace");
		InterfacePtr<IPMUnknown> styles(workspace, IID_IPARVOSTYLELIST);
		EXPECT_EQ(styles != nullptr, c.hasStyleList) << "with companion: " << c.withCompanion;
	}
}

TEST(HostSessionStart, MakesTheHostsObjectsInTheirWorkspace)
{
	host::HostSession& session = host::HostSession::Start();
	const UIDRef workspace = session.NewWorkspace("Layout");
	const UIDRef text = session.NewText(workspace);
	const UIDRef swatch = session.NewSwatch(workspace, "Red");
	// Text and swatch are made in their workspace's database and get distinct UIDs, while each new
	// workspace gets a database of its own.
	EXPECT_EQ(text.GetDataBase(), workspace.GetDataBase());
	EXPECT_EQ(swatch.GetDataBase(), workspace.GetDataBase());
	EXPECT_NE(text.GetUID(), swatch.GetUID());
	EXPECT_NE(session.NewWorkspace("Other").GetDataBase(), workspace.GetDataBase());
	EXPECT_EQ(host::GetSwatchName(swatch), "Red");
	// An object that is not a swatch answers an empty swatch name.
	EXPECT_EQ(host::GetSwatchName(text), "");

	struct Case { UIDRef object; ScriptID type; };
	// Each object's script reports the object type that belongs to its kind: document, text or
	// swatch.
	for (const Case& c : {Case{workspace, c_Document}, Case{text, c_Text}, Case{swatch, c_Swatch}}) {
		InterfacePtr<IScript> script = session.ScriptOf(c.object);
		ASSERT_NE(script, nullptr);
		EXPECT_EQ(script->GetObjectScriptID(), c.type);
	}
}

}  // namespace
