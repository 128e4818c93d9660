// Small helpers of the window-filter tests: a window from a list of samples
// and the first n samples of a window as a vector for comparisons.
#pragma once
#include <initializer_list>
#include <vector>

#include "library/MAIN.h"

namespace testwin {

inline MAIN::ARRAYOFSCAN make(std::initializer_list<double> samples) {
  MAIN::ARRAYOFSCAN W;
  long i = 0;
  for (double x : samples) W[++i] = x;
  return W;
}

inline MAIN::ARRAYOFSCAN make(const std::vector<double>& samples) {
  MAIN::ARRAYOFSCAN W;
  long i = 0;
  for (double x : samples) W[++i] = x;
  return W;
}

inline std::vector<double> head(const MAIN::ARRAYOFSCAN& W, int n) {
  std::vector<double> v;
  for (int i = 1; i <= n; ++i) v.push_back(W[i]);
  return v;
}

}  // namespace testwin
