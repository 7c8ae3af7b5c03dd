// IDs of the companion copyfitting plug-in (Parvoline) as this plug-in calls it. Plain macros,
// so that the resource definitions can use them too.
#pragma once

// Interfaces.
#define IID_IPARVOSTYLEDATA 0x000BA400
#define IID_IPARVOSTYLELIST 0x000BA401
#define IID_IPARVOPREFSDATA 0x000BA404
#define IID_IPARVOCMDUTILS 0x000BA405
#define IID_IPARVORULE 0x000BA407
#define IID_IPARVOSTYLECMDDATA 0x000BA408
#define IID_IPARVOUTILS 0x000BA409
#define IID_IPARVOATTRMAP 0x000BA40A
#define IID_IPARVORULEITEMS 0x000BA40E

// The copyfit attribute classes that text carries.
#define kParvoCharAttrBoss 0x000BA41D
#define kParvoParaAttrBoss 0x000BA41E

// The companion's persistent objects: copyfit styles, and rules of three kinds.
#define kParvoStyleBoss 0x000BA420
#define kParvoParagraphRuleBoss 0x000BA421
#define kParvoFrameRuleBoss 0x000BA422
#define kParvoStoryRuleBoss 0x000BA423

// The object types under which the companion publishes its rule kinds
// (IParvoUtils::GetRuleClassOfType maps each to its class).
#define c_ParvoParagraphRule 'qvRp'
#define c_ParvoFrameRule 'qvRf'
#define c_ParvoStoryRule 'qvRs'
