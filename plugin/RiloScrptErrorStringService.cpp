// The error-string service of the plug-in's own error codes (kParvoPrefsRequestFailedError,
// kParvoRuleDataNoHolderError). Every answer is the base service's: it finds the texts in the
// plug-in's error-string table among the resource definitions.
#include "ErrorStringService.h"
#include "ParvoID.h"
#include "PlugIn.h"

class RiloScrptErrorStringService : public CErrorStringService {
public:
	explicit RiloScrptErrorStringService(IPMUnknown* boss)
		: CErrorStringService(boss, kParvoPluginID, kParvoErrorStringTableID) {}
	virtual ~RiloScrptErrorStringService() {}
};

CREATE_PMINTERFACE(RiloScrptErrorStringService, kRiloScrptErrorStringServiceImpl)
