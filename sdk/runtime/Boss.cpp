// Boss: the host's object, an aggregate of implementations counted as a whole.
#include "Internal.h"

#include "host/Testing.h"

namespace host {

namespace {

// Answered only by a Boss, so that Boss::From finds the boss behind any of its interfaces
// without taking a reference and without asking the fault points.
constexpr PMIID kHostBossIID = 0x7FB0550F;

}  // namespace

Boss::Boss(std::unique_ptr<State> state) : fState(std::move(state))
{
	fState->self = this;
	fState->serial = internal::NextSerial();
	internal::LiveBosses()[fState->serial] = fState.get();
}

Boss::~Boss()
{
	internal::LiveBosses().erase(fState->serial);
}

IPMUnknown* Boss::QueryInterface(PMIID iid) const
{
	if (iid == kHostBossIID)
		return const_cast<Boss*>(this);
	if (faults::Hit(faults::QueryInterfacePoint(iid)))
		return nil;
	for (const State::Part& part : fState->parts) {
		if (part.iid == iid) {
			AddRef();
			return part.object;
		}
	}
	if (iid != IID_IPMUNKNOWN)
		return nil;
	AddRef();
	return const_cast<Boss*>(this);
}

void Boss::AddRef() const
{
	++fState->refs;
}

void Boss::Release() const
{
	if (fState->refs == 0) {
		if (!fState->dying)
			internal::CountOverRelease(*fState);
		return;
	}
	if (--fState->refs == 0)
		internal::NoteUnheld(fState->serial);
	if (fState->refs > 0 || fState->database != nil || fState->dying)
		return;
	internal::FreeBoss(fState->self);
}

Boss* Boss::From(const IPMUnknown* anyInterface)
{
	if (anyInterface == nil)
		return nil;
	return static_cast<Boss*>(anyInterface->QueryInterface(kHostBossIID));
}

ClassID Boss::GetClass() const
{
	return fState->bossClass;
}

Database* Boss::GetDatabase() const
{
	return fState->database;
}

UID Boss::GetUID() const
{
	return fState->uid;
}

int32 Boss::GetRefCount() const
{
	return fState->refs;
}

uint64_t Boss::GetSerial() const
{
	return fState->serial;
}

const UIDRef& Boss::GetParent() const
{
	return fState->parent;
}

void Boss::SetParent(const UIDRef& parent)
{
	fState->parent = parent;
}

}  // namespace host
