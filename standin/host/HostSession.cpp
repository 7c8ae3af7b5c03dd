// Bringing the host up for a test or a run of the host program.
#include "HostSession.h"

#include <filesystem>
#include <stdexcept>

#include "companion/Companion.h"
#include "HostClasses.h"
#include "HostObjects.h"
#include "ModuleLoader.h"
#include "ResourceLoader.h"
#include "ScriptingModel.h"
#include "host/Session.h"
#include "host/Strings.h"
#include "host/Testing.h"

namespace host {

namespace {

HostSession* gCurrent = nil;

void Require(bool condition, const std::string& reason)
{
	if (!condition)
		throw std::runtime_error("the host cannot start: " + reason);
}

}  // namespace

HostSession& HostSession::Start(const HostOptions& options)
{
	// The run time's singletons come first, so that they outlive the host session at exit.
	Session::Get();
	ScriptingModel::Get();
	static HostSession session;
	gCurrent = nil;
	session.Reset();
	session.Load(options);
	// A test sees only the calls made after the start.
	calllog::Clear();
	gCurrent = &session;
	return session;
}

HostSession& HostSession::Current()
{
	if (gCurrent == nil)
		throw std::logic_error("the host has not been started");
	return *gCurrent;
}

void HostSession::Reset()
{
	// The providers are bosses of the session that is about to go.
	fDispatcher.ReleaseProviders();
	fPlugIn = nil;
	// The companion's rule items may hold script objects: they are given back while their bosses live.
	companion::Reset();
	Session::Get().Reset();
	faults::Clear();
	ScriptingModel::Get().Clear();
	ClearHostObjects();
	ClearTranslations();
	ClearErrorStrings();
}

void HostSession::Load(const HostOptions& options)
{
	RegisterHostClasses();
	if (options.withCompanion)
		companion::Install();

	std::string error;
	const std::string path = (std::filesystem::path(ExecutableDirectory()) / ModuleFileName()).string();
	LoadedModule* module = LoadedModule::Load(path, &error);
	Require(module != nil, error);
	fPlugIn = module->GetPlugIn();
	Require(fPlugIn != nil, "the module gives no plug-in");
	Require(fPlugIn->Register(kParvoPluginIDAsGiven) != kFalse, "the plug-in did not register");
	Require(LoadResourceFile(module->GetResourceFilePath(), kParvoPluginIDAsGiven, &error), error);
	// A provider class whose implementation the module does not register leaves its requests
	// unanswered (kNoProviderError) rather than the whole host down; the reason is kept.
	fProviderProblems.clear();
	fDispatcher.CreateProviders(&fProviderProblems);
	// The utilities exist before the first request, as they do in the running host.
	Require(Session::Get().GetUtilsBoss() != nil, "no utilities boss");
}

UIDRef HostSession::NewWorkspace(const std::string& name)
{
	return MakeWorkspace(name);
}

UIDRef HostSession::NewText(const UIDRef& workspace)
{
	return MakeText(workspace);
}

UIDRef HostSession::NewSwatch(const UIDRef& workspace, const std::string& name)
{
	return MakeSwatch(workspace, name);
}

InterfacePtr<IErrorStringService> HostSession::QueryErrorStringService() const
{
	Session& session = Session::Get();
	for (ClassID bossClass : session.GetClassIDs()) {
		for (const auto& pair : session.FindClass(bossClass)->interfaces) {
			const ImplementationRecord* record = session.FindImplementation(pair.second);
			if (pair.first == IID_IERRORSTRINGSERVICE && record != nil && record->plugin == GetPluginID()) {
				return InterfacePtr<IErrorStringService>(
					static_cast<IErrorStringService*>(session.CreateBoss(bossClass, IID_IERRORSTRINGSERVICE)));
			}
		}
	}
	return InterfacePtr<IErrorStringService>();
}

InterfacePtr<IScript> HostSession::ScriptOf(const UIDRef& object) const
{
	return InterfacePtr<IScript>(object, IID_ISCRIPT);
}

}  // namespace host
