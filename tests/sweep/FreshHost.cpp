// The state every run of the sweep starts from (FreshHost.h).
#include "FreshHost.h"

#include <stdexcept>

#include "HostSession.h"
#include "ParvoID.h"
#include "host/Session.h"
#include "host/Strings.h"

namespace sweep {

FreshHost::FreshHost()
{
	host::HostSession::Start();
	fLanguage = host::GetLanguage();
	std::string error;
	if (!program::ReadJsonTree(program::SampleWorkspaceJson(), fDescription, error))
		throw std::runtime_error("the sample workspace: " + error);
	BuildAnew();
}

void FreshHost::BuildAnew()
{
	// The service's boss went with the host that made it; the language outlives a start.
	fErrorStrings.forget();
	fRunner.reset();
	host::SetLanguage(fLanguage);
	fWorkspace = program::BuildWorkspace(fDescription);
	fErrorStrings.reset(static_cast<IErrorStringService*>(
		host::Session::Get().CreateBoss(kParvoErrorStringServiceBoss, IID_IERRORSTRINGSERVICE)));
	fRunner.emplace(host::HostSession::Current(), *fWorkspace, fErrorStrings.get());
}

}  // namespace sweep
