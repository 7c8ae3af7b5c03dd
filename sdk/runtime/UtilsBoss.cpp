// UtilsBoss: the utility interfaces, served by the session's utilities boss.
#include "UtilsBoss.h"

#include "host/Session.h"
#include "host/Testing.h"

IPMUnknown* UtilsBoss::QueryUtils(PMIID iid)
{
	if (host::faults::Hit(host::faults::QueryUtilsPoint(iid)))
		return nil;
	IPMUnknown* utils = host::Session::Get().GetUtilsBoss();
	if (utils == nil)
		return nil;
	return utils->QueryInterface(iid);
}
