// Abusive calls run first in a child process of the test: a crash or a
// sanitizer's report there ends only the child and fails the test, instead of
// taking the whole test program down. Once a call has survived in the child,
// the test makes it again itself and checks what it did.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

namespace test_support
{

// True when `call` ran to its end in a fresh child process; a failure of the
// test otherwise, with what the child wrote.
template <class Call>
bool SurvivesInChild(Call call)
{
	// A fresh process: no locks or threads of this one carried over.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
	const int nBefore = result->total_part_count();
	EXPECT_EXIT(
	    {
		    call();
		    std::exit(0);
	    },
	    ::testing::ExitedWithCode(0), "");
	for (int i = nBefore; i < result->total_part_count(); ++i)
		if (result->GetTestPartResult(i).failed())
			return false;
	return true;
}

} // namespace test_support
