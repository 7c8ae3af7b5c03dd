// CompanionTest: the fixture of the companion stand-in's tests. Each test gets a bare session
// holding only the host classes the companion extends, the companion installed, and one
// workspace; it arranges its data, calls BeginAudit, and TearDown checks the reference balance.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "InterfacePtr.h"
#include "ParvoCompanionID.h"
#include "UtilsBoss.h"
#include "companion/Companion.h"
#include "host/Session.h"
#include "host/Testing.h"

class CompanionTest : public ::testing::Test {
protected:
	void SetUp() override;
	void TearDown() override;

	// Call after arranging the data, before the calls under test.
	void BeginAudit() { fAudit = std::make_unique<host::RefAudit>(); }

	// The companion's data, all of it, as text: equal before and after means nothing changed.
	std::string Snapshot() const;
	static std::string Describe(const companion::StyleDescription& style);
	static std::string Describe(const companion::RuleDescription& rule);

	UIDRef Ref(UID uid) const { return UIDRef(fWorkspace.GetDataBase(), uid); }
	// A style with distinct values in every field, so that a changed field shows.
	UID AddNumberedStyle(const char* name);

	template <class T>
	static InterfacePtr<T> Utils() { return InterfacePtr<T>(UtilsBoss::QueryUtils<T>()); }
	template <class T>
	InterfacePtr<T> Instantiate(UID uid) const { return InterfacePtr<T>(Ref(uid), T::kDefaultIID); }

	UIDRef fWorkspace;

private:
	std::unique_ptr<host::RefAudit> fAudit;
};
