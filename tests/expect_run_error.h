// Asserts that a call stops the program with the given run-time error number
// and that its reason mentions the given text.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/rterror.h"

template <class F>
void expectRunError(int code, const std::string& reasonPart, F&& call) {
  try {
    call();
    ADD_FAILURE() << "no run-time error, expected " << code << " (" << reasonPart << ")";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.code, code) << e.what();
    EXPECT_NE(std::string(e.what()).find(reasonPart), std::string::npos)
        << "reason \"" << e.what() << "\" does not mention \"" << reasonPart << "\"";
  }
}
