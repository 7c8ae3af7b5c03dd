// The host's own objects: workspaces (a database of their own with one kDocBoss object), texts
// and swatches of a workspace, the walk from any script object to its workspace, and what tests
// read back from a text's attributes.
#pragma once

#include <cstdint>
#include <string>

#include "IPMUnknown.h"
#include "UID.h"
#include "host/Session.h"

namespace host {

// Each throws std::runtime_error when the host cannot make the object.
UIDRef MakeWorkspace(const std::string& name);
UIDRef MakeText(const UIDRef& workspace);
UIDRef MakeSwatch(const UIDRef& workspace, const std::string& name);
// The name a swatch was made with; empty for anything else.
std::string GetSwatchName(const UIDRef& swatch);
// Forgets the swatch names; the session's objects are about to go.
void ClearHostObjects();

// The boss of ref, or nil; no reference is passed.
Boss* FindBoss(const UIDRef& ref);
// The workspace (kDocBoss) that object belongs to, or nil: a workspace is its own, a persistent
// object goes to its Boss::GetParent, a proxy to its ProxyParentHolder's parent. No reference
// is passed.
Boss* FindWorkspace(const IPMUnknown* object);

// A text keeps every attribute applied to it, superseded ones included, as the host's undo
// history does; its attribute of a class is the last one applied. Attributes applied after a
// mark can be undone, which gives a test its texts back as they were at the mark.
uint64_t TextAttributeMark();
void UndoTextAttributesSince(uint64_t mark);
// The text's current attribute of attrClass queried for iid, with one reference, or nil; asks no
// fault point of the text.
IPMUnknown* QueryHeldTextAttribute(const UIDRef& text, ClassID attrClass, PMIID iid);

}  // namespace host
