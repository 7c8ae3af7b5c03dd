// The copyfit attribute list: the script value of a text's copyfit attributes ('qvCh', 'qvPa') in
// both directions, a list of pairs {32-bit key, real value}, one per entry of the attribute map.
// Both text providers, the direct one and the one through the host's attribute utility, read and
// write it through these procedures, so that scripts see one value whichever provider serves them.
#pragma once

#include "InterfacePtr.h"
#include "ScriptData.h"
#include "ScriptID.h"

class IParvoAttrMap;
class IScriptRequestData;

namespace ParvoAttrList {

// The companion's attribute class that property id carries, or kInvalidClass for any other id.
ClassID AttrClassOf(const ScriptID& id);

// The entries of map as a copyfit attribute list, in the order of the map's iterator. A nil map
// (the text has no such attribute) gives the empty list.
ScriptData BuildFromMap(const IParvoAttrMap* map);

// Sets the entries of value on map, in list order (a key given twice is set twice, the later pair
// last; items after the second of a pair are ignored). The whole value is checked first: when it
// is not a list of pairs {integer, real}, nothing is set and the answer is the invalid-value code
// recorded for id on data; otherwise every entry is set and the answer is 0 (the map answers
// nothing for an entry it is given).
ErrorCode ReadIntoMap(const ScriptData& value, IScriptRequestData* data, const ScriptID& id, IParvoAttrMap* map);

// The put steps both providers share: the request's value for id read into a new attribute object
// of attrClass. Answers 0 with attribute holding it; otherwise the missing-value or invalid-value
// code recorded for id, or 1 when no attribute object could be made, with attribute left nil.
ErrorCode NewAttributeFromRequest(const ScriptID& id, ClassID attrClass, IScriptRequestData* data,
	InterfacePtr<IParvoAttrMap>& attribute);

}  // namespace ParvoAttrList
