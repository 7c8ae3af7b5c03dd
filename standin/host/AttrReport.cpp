// The host's IAttrReport on text-attribute bosses (kTextAttrBossBase and the attribute classes
// derived from it): an attribute reports its own class.
#include "CPMUnknown.h"
#include "HostClasses.h"
#include "ObjectModel.h"
#include "TextAttrScriptUtility.h"

namespace host {

namespace {

class AttrReport : public CPMUnknown<IAttrReport> {
public:
	explicit AttrReport(IPMUnknown* boss) : CPMUnknown<IAttrReport>(boss) {}
	virtual ~AttrReport() {}

	ClassID GetAttributeClass() const override { return GetClass(fBoss); }
};

}  // namespace

HOST_IMPLEMENTATION(AttrReport, kAttrReportImpl)

}  // namespace host
