// IDs of the host's own interfaces and classes that plug-ins name. Plain macros, so that the
// resource definitions can use them through the C preprocessor as well.
#pragma once

#define IID_IPMUNKNOWN 0x00000001
#define IID_ISCRIPTPROVIDER 0x00007701
#define IID_IERRORSTRINGSERVICE 0x00007702
#define IID_ISCRIPT 0x00007703
#define IID_ICOMMAND 0x00007704
#define IID_IATTRREPORT 0x00007705
#define IID_ISCRIPTERRORUTILS 0x0000770C
#define IID_ISCRIPTUTILS 0x00007715
#define IID_ISCRIPTREFCONVERTER 0x00016106
#define IID_ITEXTATTRIBUTEACCESS 0x00000277
#define IID_IPROXYPARENTHOLDER 0x00001004

// The host's class of preference objects (the proxies that PrefsScriptProvider hands out).
#define kPreferenceObjectBoss 0x0000770A

// Host implementation that serves IID_IPROXYPARENTHOLDER on proxy bosses.
#define kProxyParentHolderImpl 0x00001004
// Host implementation that serves IID_IATTRREPORT on text-attribute bosses.
#define kAttrReportImpl 0x00007705
// Host base class of text attributes: aggregates IID_IATTRREPORT.
#define kTextAttrBossBase 0x00007790

// Object types of the host's own script objects.
#define c_Document 'docu'
#define c_Text 'ctxt'
#define c_Swatch 'swch'

// Classes of the host's own objects.
#define kDocBoss 0x00007810              // a workspace (document)
#define kTextScriptObjectBoss 0x00007811 // a text script object
#define kSwatchBoss 0x00007812           // a colour swatch of a workspace

// Host implementations that other plug-ins' classes name.
#define kPersistentScriptImpl 0x00007850  // IID_ISCRIPT of persistent objects (styles, rules, ...)
