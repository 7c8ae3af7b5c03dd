// IDs of the companion stand-in's own classes and implementations (the interface and class IDs
// that the plug-in names are in ParvoCompanionID.h).
#pragma once

#include "PMTypes.h"

namespace companion {

constexpr PluginID kCompanionPluginID = 0x000BA400;

// The non-persistent boss of a modify-style command (IParvoCmdUtils::CreateModifyStyleCmd).
constexpr ClassID kParvoModifyStyleCmdBoss = 0x000BA430;

constexpr ImplementationID kParvoStyleDataImpl = 0x000BA440;
constexpr ImplementationID kParvoStyleListImpl = 0x000BA441;
constexpr ImplementationID kParvoPrefsDataImpl = 0x000BA442;
constexpr ImplementationID kParvoCmdUtilsImpl = 0x000BA443;
constexpr ImplementationID kParvoRuleImpl = 0x000BA444;
constexpr ImplementationID kParvoRuleItemsImpl = 0x000BA445;
constexpr ImplementationID kParvoUtilsImpl = 0x000BA446;
constexpr ImplementationID kParvoAttrMapImpl = 0x000BA447;
constexpr ImplementationID kParvoModifyStyleCmdImpl = 0x000BA448;
constexpr ImplementationID kParvoStyleCmdDataImpl = 0x000BA449;

}  // namespace companion
