// RefAudit: compares every live boss's reference count with a snapshot, so that a test sees a
// reference that a request took and never gave back, or gave back without taking.
#include <cstdio>

#include "Internal.h"

#include "host/Testing.h"

namespace host {

namespace {

std::string Describe(uint32 bossClass, uint32 uid)
{
	char text[64];
	std::snprintf(text, sizeof text, "boss class 0x%08X, UID %u", static_cast<unsigned>(bossClass),
		static_cast<unsigned>(uid));
	return text;
}

}  // namespace

RefAudit::RefAudit() : fOverReleasesBefore(OverReleaseCount())
{
	for (const auto& live : internal::LiveBosses()) {
		const Boss::State& state = *live.second;
		fBefore[live.first] = {state.bossClass, state.uid.Get(), state.refs};
	}
}

bool RefAudit::Balanced() const
{
	return Report().empty();
}

std::string RefAudit::Report() const
{
	const auto& live = internal::LiveBosses();
	std::string report;
	for (const auto& [serial, before] : fBefore) {
		auto now = live.find(serial);
		if (now == live.end())
			report += Describe(before.bossClass, before.uid) + ": " + std::to_string(before.refs) +
				" references before, freed since\n";
		else if (now->second->refs != before.refs)
			report += Describe(before.bossClass, before.uid) + ": " + std::to_string(before.refs) +
				" references before, " + std::to_string(now->second->refs) + " now\n";
	}
	for (const auto& [serial, state] : live) {
		// The utilities boss, made on first use, is the session's: only references beyond its
		// own are a request's.
		bool onlySessionHeld = state->sessionHeld && state->refs == 1;
		if (fBefore.count(serial) == 0 && !onlySessionHeld)
			report += Describe(state->bossClass, state->uid.Get()) + ": made since, still alive with " +
				std::to_string(state->refs) + " references\n";
	}
	const auto& overReleases = internal::OverReleases();
	for (auto i = static_cast<size_t>(fOverReleasesBefore); i < overReleases.size(); ++i)
		report += Describe(overReleases[i].first, overReleases[i].second.Get()) +
			": released while it held no reference\n";
	return report;
}

}  // namespace host
