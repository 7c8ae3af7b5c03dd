// The companion's interface and class IDs, as the companion fixes them. The plug-in, its resource
// definitions and the companion stand-in all take them from one header, so a slip there passes
// every test that goes through the stand-in; against the real companion no interface would be
// found. Written from the companion's numbers, not from the header: a slip fails the build.
//
// The header's other numbers (the classes of styles and rules, the object types of the rule
// kinds) are the stand-in's, not the companion's, and are not stated here.
#include "ParvoCompanionID.h"

namespace {

// Interfaces.
static_assert(IID_IPARVOSTYLEDATA == 0xBA400);
static_assert(IID_IPARVOSTYLELIST == 0xBA401);
static_assert(IID_IPARVOPREFSDATA == 0xBA404);
static_assert(IID_IPARVOCMDUTILS == 0xBA405);
static_assert(IID_IPARVORULE == 0xBA407);
static_assert(IID_IPARVOSTYLECMDDATA == 0xBA408);
static_assert(IID_IPARVOUTILS == 0xBA409);
static_assert(IID_IPARVOATTRMAP == 0xBA40A);
static_assert(IID_IPARVORULEITEMS == 0xBA40E);

// The classes of the character and paragraph copyfit attributes, which carry IParvoAttrMap.
static_assert(kParvoCharAttrBoss == 0xBA41D);
static_assert(kParvoParaAttrBoss == 0xBA41E);

}  // namespace
