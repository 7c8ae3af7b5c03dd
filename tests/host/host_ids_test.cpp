// The host's numbers that the plug-in names: interface and class IDs, error codes and the kinds
// of a script value, as the host fixes them. The plug-in, its resource definitions and the host
// stand-in take them from the same headers, so a slip there passes every test that goes through
// the stand-in; against the real host the plug-in would ask for interfaces that are not there or
// answer codes that mean something else. Written from the host's numbers, not from the headers:
// a slip fails the build.
//
// The headers' other numbers (the stand-in's own classes and implementations, its other error
// codes, the object types of its own script objects) are the stand-in's choice and are not
// stated here.
#include "HostErrorCodes.h"
#include "HostIDs.h"
#include "PMTypes.h"
#include "ScriptData.h"

namespace {

// Interfaces: the scripting utilities and error utilities, the reference converter, text
// attribute access, the proxy parent holder and the script object.
static_assert(IID_ISCRIPTUTILS == 0x7715);
static_assert(IID_ISCRIPTERRORUTILS == 0x770C);
static_assert(IID_ISCRIPTREFCONVERTER == 0x16106);
static_assert(IID_ITEXTATTRIBUTEACCESS == 0x277);
static_assert(IID_IPROXYPARENTHOLDER == 0x1004);
static_assert(IID_ISCRIPT == 0x7703);

// The class of the preferences object that the preferences provider defines.
static_assert(kPreferenceObjectBoss == 0x770A);

// Results of a request: success, general failure, and the host's codes that providers return or
// hand to the error utilities.
static_assert(kSuccess == 0);
static_assert(kFailure == 1);
static_assert(kInvalidScriptValueError == 0x770D);
static_assert(kIndexOutOfRangeError == 0x7711);
static_assert(kNoTextAttributeAccessError == 0x7796);

// The kinds of a script value that the rule-data items' value kinds are numbered by.
static_assert(ScriptData::s_boolean == 1);
static_assert(ScriptData::s_string == 2);
static_assert(ScriptData::s_int16 == 3);
static_assert(ScriptData::s_int32 == 4);
static_assert(ScriptData::s_real == 6);
static_assert(ScriptData::s_file == 9);

}  // namespace
