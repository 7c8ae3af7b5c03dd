// What the run-time library's own files share and nothing outside it sees: the state of a boss,
// the registry of live bosses, and the making and freeing of bosses.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "host/Session.h"

namespace host {

// A boss's parts and counts. The Boss owns it; the live registry points at it.
struct Boss::State {
	struct Part {
		PMIID iid;
		IPMUnknown* object;
		DestroyProc destroy;
	};

	Boss* self = nil;
	ClassID bossClass = kInvalidClass;
	Database* database = nil;
	UID uid = kInvalidUID;
	uint64_t serial = 0;
	int32 refs = 1;      // the creation's reference until the boss is complete
	bool dying = false;  // its implementations are being destroyed: nothing frees it again
	bool sessionHeld = false;  // the session holds one reference (the utilities boss)
	UIDRef parent;
	std::vector<Part> parts;  // in creation order
};

namespace internal {

// Every boss alive, by serial number.
std::map<uint64_t, Boss::State*>& LiveBosses();
Boss::State* StateOf(const Boss* boss);
uint64_t NextSerial();
// A boss's last reference was given back (FreeInReferenceOrder watches for it).
void NoteUnheld(uint64_t serial);
// Releases of a boss that held no reference, in order (its class and UID).
void CountOverRelease(const Boss::State& state);
const std::vector<std::pair<ClassID, UID>>& OverReleases();

// A boss of bossClass holding one reference, or nil when the class is unknown, an
// implementation is not registered or a create function answers nil (what was made is freed).
Boss* MakeBoss(ClassID bossClass, Database* db, UID uid);
// Destroys the boss's implementations, newest first, and the boss.
void FreeBoss(Boss* boss);
// Frees the bosses of serials that are still alive, each only once nothing holds it any more
// (freeing one gives back what it held); bosses that stay held are leaked or in a cycle and go
// newest first.
void FreeInReferenceOrder(const std::vector<uint64_t>& serials);

}  // namespace internal
}  // namespace host
