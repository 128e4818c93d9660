/*
 * Checks that entry 19 of the filter name table is HamMyr.
 */
#include <gtest/gtest.h>

#include "library/MAIN.h"

TEST(MainModel, NameTables) { EXPECT_EQ(MAIN::FILTERTYPESTR[19], "HamMyr"); }
