// The host's TextAttributeAccess on text script objects (kTextScriptObjectBoss): the text holds
// its attribute bosses, one current attribute per attribute class. Superseded attributes stay
// held, as in the host's undo history, so that a test can undo what a request applied and find
// the text's earlier attributes as they were.
#include <cstdio>
#include <map>
#include <vector>

#include "CPMUnknown.h"
#include "HostClasses.h"
#include "HostObjects.h"
#include "ObjectModel.h"
#include "TextAttributeAccess.h"
#include "host/Testing.h"

namespace host {

namespace {

class TextAttributes;

uint64_t& AppliedCount()
{
	static uint64_t count = 0;
	return count;
}

// The live texts by boss, for the host's undo and the tests' read-back.
std::map<const IPMUnknown*, TextAttributes*>& LiveTexts()
{
	static std::map<const IPMUnknown*, TextAttributes*> texts;
	return texts;
}

class TextAttributes : public CPMUnknown<TextAttributeAccess> {
public:
	explicit TextAttributes(IPMUnknown* boss) : CPMUnknown<TextAttributeAccess>(boss)
	{
		LiveTexts()[boss] = this;
	}

	virtual ~TextAttributes()
	{
		LiveTexts().erase(fBoss);
		UndoSince(0);
	}

	IPMUnknown* QueryTextAttribute(int32 which, ClassID attrClass, PMIID iid) const override
	{
		char call[96];
		std::snprintf(call, sizeof call, "TextAttributeAccess::QueryTextAttribute(%d, 0x%X, 0x%X)", static_cast<int>(which),
			static_cast<unsigned>(attrClass), static_cast<unsigned>(iid));
		calllog::Record(call);
		if (faults::Hit("TextAttributeAccess::QueryTextAttribute"))
			return nil;
		return QueryHeld(attrClass, iid);
	}

	ErrorCode ApplyTextAttribute(IPMUnknown* attribute) override
	{
		if (auto code = faults::HitAsError("TextAttributeAccess::ApplyTextAttribute"))
			return *code;
		if (attribute == nil)
			return kFailure;
		const ClassID attrClass = GetClass(attribute);
		char call[64];
		std::snprintf(call, sizeof call, "TextAttributeAccess::ApplyTextAttribute(0x%X)", static_cast<unsigned>(attrClass));
		calllog::Record(call);
		attribute->AddRef();
		fHistory.push_back({attrClass, attribute, ++AppliedCount()});
		return kSuccess;
	}

	// The current attribute of attrClass queried for iid, with one reference, or nil.
	IPMUnknown* QueryHeld(ClassID attrClass, PMIID iid) const
	{
		for (auto held = fHistory.rbegin(); held != fHistory.rend(); ++held) {
			if (held->attrClass == attrClass)
				return held->attribute->QueryInterface(iid);
		}
		return nil;
	}

	// Gives up the attributes applied after mark, the latest first.
	void UndoSince(uint64_t mark)
	{
		while (!fHistory.empty() && fHistory.back().applied > mark) {
			const IPMUnknown* attribute = fHistory.back().attribute;
			fHistory.pop_back();
			attribute->Release();
		}
	}

private:
	struct Held {
		ClassID attrClass;
		IPMUnknown* attribute;  // referenced
		uint64_t applied;
	};
	std::vector<Held> fHistory;  // in the order applied
};

}  // namespace

HOST_IMPLEMENTATION(TextAttributes, kTextAttributeAccessImpl)

uint64_t TextAttributeMark()
{
	return AppliedCount();
}

void UndoTextAttributesSince(uint64_t mark)
{
	for (const auto& text : LiveTexts())
		text.second->UndoSince(mark);
}

IPMUnknown* QueryHeldTextAttribute(const UIDRef& text, ClassID attrClass, PMIID iid)
{
	const auto found = LiveTexts().find(FindBoss(text));
	return found == LiveTexts().end() ? nil : found->second->QueryHeld(attrClass, iid);
}

}  // namespace host
