// The registration records of the companion's implementations, one made by each
// implementation's file, and how they are made.
#pragma once

#include "CompanionIDs.h"
#include "PlugIn.h"
#include "host/Session.h"

namespace companion {

template <class T>
host::ImplementationRecord MakeImplementationRecord(ImplementationID id)
{
	return host::ImplementationRecord{kCompanionPluginID, id, PMFactory::Create<T>, PMFactory::Destroy<T>,
		PMFactory::Size<T>, nil, nil, nil};
}

host::ImplementationRecord ParvoStyleDataRecord();
host::ImplementationRecord ParvoStyleListRecord();
host::ImplementationRecord ParvoPrefsDataRecord();
host::ImplementationRecord ParvoCmdUtilsRecord();
host::ImplementationRecord ParvoRuleRecord();
host::ImplementationRecord ParvoRuleItemsRecord();
host::ImplementationRecord ParvoUtilsRecord();
host::ImplementationRecord ParvoAttrMapRecord();
host::ImplementationRecord ModifyStyleCmdRecord();
host::ImplementationRecord ParvoStyleCmdDataRecord();

}  // namespace companion
