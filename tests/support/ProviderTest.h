// ProviderTest: the fixture of every provider test. Each test starts a fresh host with the
// module loaded and one workspace, arranges its data, calls BeginAudit, and then makes the
// requests under test; TearDown checks that every reference taken since BeginAudit was given
// back. A test that never calls BeginAudit fails. Once the test and its fixture are gone, the
// host starts afresh, which frees everything the test made (the companion's data it changed
// too), and the blocks of host memory then live must be those live after the first start: a
// block that the module or a stand-in never freed fails the test.
//
// Take the references a test body holds in locals after BeginAudit (or keep them in members of
// the fixture): a local that holds a reference across BeginAudit gives it back when the body
// ends, after the snapshot and before the check, and unbalances the audit.
#pragma once

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "HostSession.h"
#include "IScript.h"
#include "InterfacePtr.h"
#include "host/Testing.h"

class ProviderTest : public ::testing::Test {
protected:
	ProviderTest();
	~ProviderTest() override;
	void SetUp() override;
	void TearDown() override;

	// Call after arranging the data, before the requests under test. It also clears the call log,
	// which then holds the calls of the requests under test alone.
	void BeginAudit();

	host::HostSession& Host() const { return *fHost; }
	// The provider boss's provider; fails the test when the module made none.
	IScriptProvider* ProviderOf(ClassID providerBoss) const;
	// The script object of a persistent object, with one reference.
	InterfacePtr<IScript> ScriptOf(const UIDRef& object) const { return fHost->ScriptOf(object); }

	UIDRef fWorkspace;

private:
	host::HostSession* fHost;
	// Taken before the derived fixture makes its members, whose blocks are gone by the check.
	long long fBlocksAtStart;
	std::unique_ptr<host::RefAudit> fAudit;
	uint64_t fTextAttributeMark = 0;
};
