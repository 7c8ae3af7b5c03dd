// The IDs of ParvolineScriptModel: plug-in, classes, interfaces, implementations, error codes and
// script IDs. Plain macros, so that the resource definitions use the same names through the C
// preprocessor.
#pragma once

#define kParvoPrefix 0x00118000
#define kParvoPluginID kParvoPrefix
#define kParvoPluginName "ParvolineScriptModel"

// Error codes.
#define kParvoPrefsRequestFailedError (kParvoPrefix + 0x01)
#define kParvoRuleDataNoHolderError (kParvoPrefix + 0x02)
// The error-string table among the resource definitions.
#define kParvoErrorStringTableID 1000

// Interfaces.
#define IID_IPARVOSCRIPTDATAPROXY (kParvoPrefix + 0x02)

// Implementations.
#define kParvoStyleScriptProviderImpl (kParvoPrefix + 0x03)
#define kParvoRuleScriptProviderImpl (kParvoPrefix + 0x04)
#define kParvoPrefsScriptProviderImpl (kParvoPrefix + 0x05)
#define kParvoTextScriptProvider50Impl (kParvoPrefix + 0x06)
#define kRiloScrptErrorStringServiceImpl (kParvoPrefix + 0x07)
#define kParvoTextScriptProvider60Impl (kParvoPrefix + 0x09)
#define kParvoRuleDataScriptProviderImpl (kParvoPrefix + 0x0A)
#define kParvoRuleDataProxyScriptImpl (kParvoPrefix + 0x0B)
#define kParvoScriptDataProxyImpl (kParvoPrefix + 0x0C)

// Classes. The rule-data proxy boss shares its number with its script implementation.
#define kParvoRuleDataProxyBoss (kParvoPrefix + 0x0B)
#define kParvoStyleScriptProviderBoss (kParvoPrefix + 0x10)
#define kParvoRuleScriptProviderBoss (kParvoPrefix + 0x11)
#define kParvoPrefsScriptProviderBoss (kParvoPrefix + 0x12)
#define kParvoTextScriptProvider50Boss (kParvoPrefix + 0x13)
#define kParvoTextScriptProvider60Boss (kParvoPrefix + 0x14)
#define kParvoRuleDataScriptProviderBoss (kParvoPrefix + 0x15)
#define kParvoErrorStringServiceBoss (kParvoPrefix + 0x16)

// Object types.
#define c_ParvoStyle 'qvSt'
#define c_ParvoRule 'qvRl'
#define c_ParvoPrefs 'qvpr'
#define c_ParvoRuleData 'ctdo'

// Properties of the workspace and the preferences object.
#define p_ParvoPrefs 'pqvp'
#define p_ParvoCurrentStyle 'pqvc'
#define p_ParvoQvch 'qvch'
#define p_ParvoTewr 'tewr'
#define p_ParvoQvtc 'qvtc'
#define p_ParvoQvhc 'qvhc'
#define p_ParvoQvlc 'qvlc'
#define p_ParvoQvwr 'qvwr'
#define p_ParvoQvsc 'qvsc'
#define p_ParvoQvvr 'qvvr'

// Properties of a style: the name, the minimum, maximum and step of the thirteen attributes, and
// the six write-only values.
#define p_Name 'pnam'
#define p_ParvoMinFS 'mifs'
#define p_ParvoMaxFS 'mafs'
#define p_ParvoStepFS 'sifs'
#define p_ParvoMinLE 'mile'
#define p_ParvoMaxLE 'male'
#define p_ParvoStepLE 'sile'
#define p_ParvoMinTR 'mitr'
#define p_ParvoMaxTR 'matr'
#define p_ParvoStepTR 'sitr'
#define p_ParvoMinHS 'mihs'
#define p_ParvoMaxHS 'mahs'
#define p_ParvoStepHS 'sihs'
#define p_ParvoMinSB 'misb'
#define p_ParvoMaxSB 'masb'
#define p_ParvoStepSB 'sisb'
#define p_ParvoMinSA 'misa'
#define p_ParvoMaxSA 'masa'
#define p_ParvoStepSA 'sisa'
#define p_ParvoMinWS 'miws'
#define p_ParvoMaxWS 'maws'
#define p_ParvoStepWS 'siws'
#define p_ParvoMinLS 'mils'
#define p_ParvoMaxLS 'mals'
#define p_ParvoStepLS 'sils'
#define p_ParvoMinGS 'migs'
#define p_ParvoMaxGS 'mags'
#define p_ParvoStepGS 'sigs'
#define p_ParvoMinAL 'mial'
#define p_ParvoMaxAL 'maal'
#define p_ParvoStepAL 'sial'
#define p_ParvoMinTF 'mitf'
#define p_ParvoMaxTF 'matf'
#define p_ParvoStepTF 'sitf'
#define p_ParvoMinMF 'mimf'
#define p_ParvoMaxMF 'mamf'
#define p_ParvoStepMF 'simf'
#define p_ParvoMinBF 'mibf'
#define p_ParvoMaxBF 'mabf'
#define p_ParvoStepBF 'sibf'
#define p_ParvoCwsi 'cwsi'
#define p_ParvoCwsx 'cwsx'
#define p_ParvoClsi 'clsi'
#define p_ParvoClsx 'clsx'
#define p_ParvoCgsi 'cgsi'
#define p_ParvoCgsx 'cgsx'

// Properties of a rule.
#define p_ParvoAdjustments 'tral'
#define p_ParvoRuleObjects 'trsl'
#define p_ParvoLineCount 'trlc'

// The adjustment kinds 0 to 7, as enumerators.
#define e_ParvoAdjustmentKind 'trAK'
#define en_ParvoAdjustSpaceBefore 'trsb'
#define en_ParvoAdjustSpaceAfter 'trsa'
#define en_ParvoAdjustLeading 'trld'
#define en_ParvoAdjustFontSize 'trfs'
#define en_ParvoAdjustTracking 'trtr'
#define en_ParvoAdjustWordSpacing 'trws'
#define en_ParvoAdjustLetterSpacing 'trls'
#define en_ParvoAdjustGlyphScaling 'trgs'

// Properties of a rule-data item, and the kinds of its value as enumerators.
#define p_ParvoRuleDataType 'ptdp'
#define p_ParvoRuleDataValue 'ptrd'
#define e_ParvoValueKind 'teVK'
#define en_ParvoValueBoolean 'tebo'
#define en_ParvoValueString 'test'
#define en_ParvoValueInt16 'teis'
#define en_ParvoValueInt32 'teit'
#define en_ParvoValueReal 'terl'
#define en_ParvoValueFile 'tefl'

// Properties of text: its character and paragraph copyfit attributes.
#define p_ParvoCharAttr 'qvCh'
#define p_ParvoParaAttr 'qvPa'
