#include "library/FLTSCAN_SLIDE.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "library/FLTSCAN.h"
#include "library/FLTSCAN_SG.h"

namespace FLTSCAN {

using MAIN::ARRAYOFSCAN;
using MAIN::ARRAYOFSIGNAL;

namespace {

// The windows that samples START..L see, by offset b (window b is
// X[b + 1..b + N], that is x[b..b + N - 1]): b runs from FIRST to LAST.
struct WINDOWRUN {
  int N;
  int START;
  int L;
  int FIRST;
  int LAST;
  const double* x;  // x[j - 1] is X[j]
};

// The run of windows of samples START..L, or none where the window-by-
// window path must run: it alone reports sizes outside the arrays, and
// only finite samples are ordered, summed and compared alike on both paths.
std::optional<WINDOWRUN> windowRun(const ARRAYOFSIGNAL& X, int N, int START, int L) {
  if (START < 1 || START > L || L > MAIN::MAXSIGNAL || N < 1 || N > L) return std::nullopt;
  const WINDOWRUN run{N, START, L, static_cast<int>(*windowBase(N, START, L)), L - N,
                      X.data.data()};
  for (int j = run.FIRST; j < run.LAST + N; ++j)
    if (!std::isfinite(run.x[j])) return std::nullopt;
  return run;
}

// Scratch of the module, kept for the whole run like the filters' own:
// VALUES[b - FIRST] is the value of window b, SCALED the samples divided by
// the window size, DEVS a sorted window's absolute deviations, APERTURE a
// window as APER fills it.
double VALUES[MAIN::MAXSIGNAL];
double SCALED[MAIN::MAXSIGNAL];
double DEVS[MAIN::SIZEOFSCAN];
ARRAYOFSCAN APERTURE;
ARRAYOFSCAN ENDMEANS;

// Y[I] := the value of sample I's window, I = START..L. With N <= L the
// offset windowBase gives is I - N / 2 - 1 held within 0..L - N.
void spread(const WINDOWRUN& run, ARRAYOFSIGNAL& Y) {
  double* y = Y.data.data();
  const int h = run.N / 2;
  for (int I = run.START; I <= run.L; ++I)
    y[I - 1] = VALUES[std::clamp(I - h - 1, 0, run.L - run.N) - run.FIRST];
}

// Window b as APER fills it, for the filter to run on as it stands.
ARRAYOFSCAN& apertured(const WINDOWRUN& run, int b) {
  for (int k = 1; k <= run.N; ++k) APERTURE[k] = run.x[b + k - 1];
  return APERTURE;
}

// The length of the prefix of the ascending a[0..n - 1] whose elements e
// have before(e): a binary search whose steps are selections, not
// branches, since sample values leave them unpredictable.
template <class Before>
int prefixLength(const double* a, int n, Before before) {
  if (n == 0) return 0;
  const double* base = a;
  for (int len = n; len > 1;) {
    const int half = len / 2;
    base = before(base[half - 1]) ? base + half : base;
    len -= half;
  }
  return static_cast<int>(base - a) + (before(*base) ? 1 : 0);
}

// The first index of a[0..n - 1], ascending, whose element is not below x,
// and the first whose element is above x (n when there is none).
int firstNotBelow(const double* a, int n, double x) {
  return prefixLength(a, n, [x](double e) { return e < x; });
}
int firstAbove(const double* a, int n, double x) {
  return prefixLength(a, n, [x](double e) { return e <= x; });
}

// Windows up to this size update their order by stepping.
constexpr int SHORTWINDOW = 32;

// The samples of one window in ascending order, v[0..n - 1], with the count
// of its zeros of either sign.
struct SORTEDWINDOW {
  double v[MAIN::SIZEOFSCAN];
  int n = 0;
  int posZeros = 0;
  int negZeros = 0;

  void count(double s, int by) {
    if (s == 0.0) (std::signbit(s) ? negZeros : posZeros) += by;
  }

  void fill(const double* w, int size) {
    n = size;
    std::copy(w, w + n, v);
    std::sort(v, v + n);
    posZeros = negZeros = 0;
    for (int i = 0; i < n; ++i) count(v[i], 1);
  }

  // Where the window holds s, to the bit: of equal zeros, one of s's sign.
  int find(double s) const {
    int p = firstNotBelow(v, n, s);
    if (s == 0.0)
      while (std::signbit(v[p]) != std::signbit(s)) ++p;
    return p;
  }

  // `out` leaves the window and `in` takes its place in the order: the
  // samples between the two places move by one. Short windows step there
  // one sample at a time, long ones search and move the stretch at once.
  void replace(double out, double in) {
    int p = find(out);
    count(out, -1);
    count(in, 1);
    if (n <= SHORTWINDOW) {
      if (in > v[p]) {
        for (; p + 1 < n && v[p + 1] < in; ++p) v[p] = v[p + 1];
      } else {
        for (; p > 0 && v[p - 1] > in; --p) v[p] = v[p - 1];
      }
      v[p] = in;
    } else if (in > v[p]) {
      // v[p + 1..q - 1] are below `in`: one place down, `in` behind them.
      const int q = p + 1 + firstNotBelow(v + p + 1, n - p - 1, in);
      std::copy(v + p + 1, v + q, v + p);
      v[q - 1] = in;
    } else {
      // v[q..p - 1] are above `in`: one place up, `in` before them.
      const int q = firstAbove(v, p, in);
      std::copy_backward(v + q, v + p, v + p + 1);
      v[q] = in;
    }
  }

  bool mixedZeros() const { return posZeros > 0 && negZeros > 0; }

  // Whether the order statistic `value` might be a zero of the other sign
  // than the selection on the window itself would return.
  bool ambiguous(double value) const { return value == 0.0 && mixedZeros(); }
};

SORTEDWINDOW SORTED;

// VALUES[b - FIRST] := value(SORTED, b) for every window b of the run, the
// sorted window updated from one window to the next.
template <class Value>
void sortedValues(const WINDOWRUN& run, Value value) {
  SORTED.fill(run.x + run.FIRST, run.N);
  for (int b = run.FIRST;; ++b) {
    VALUES[b - run.FIRST] = value(SORTED, b);
    if (b == run.LAST) break;
    SORTED.replace(run.x[b], run.x[b + run.N]);
  }
}

// The k-th smallest (k from 1) of the absolute deviations d[0..n - 1] of a
// sorted window from its element mi: d[mi - 1] down to d[0] ascend, and so
// do d[mi] up to d[n - 1]. Binary search for how many of the k come from the
// lower run.
double kthDeviation(const double* d, int mi, int n, int k) {
  const double* high = d + mi;  // high[t], t < n - mi: the upper run
  auto low = [&](int t) { return *(high - 1 - t); };  // t < mi: the lower run
  int lo = std::max(0, k - (n - mi));
  int hi = std::min(k, mi);
  while (lo < hi) {
    const int a = (lo + hi) / 2;
    if (low(a) >= high[k - a - 1]) {
      hi = a;
    } else {
      lo = a + 1;
    }
  }
  // The k smallest are low(0..a - 1) and high[0..k - a - 1].
  const int a = lo;
  if (a == 0) return high[k - 1];
  if (a == k) return low(k - 1);
  return std::max(low(a - 1), high[k - a - 1]);
}

// HAMPEL's value from the sorted window and the window's centre XK. Every
// deviation is computed, as MAD computes them.
double hampelValue(const SORTEDWINDOW& S, double XK, double T) {
  const int N = S.n;
  const double MED1 = S.v[N / 2];
  for (int j = 0; j < N; ++j) DEVS[j] = std::fabs(S.v[j] - MED1);
  const double SK = kthDeviation(DEVS, N / 2, N, N / 2 + 1) * MADSCALE;
  const double TH = SK * T;
  return TH >= std::fabs(XK - MED1) ? XK : MED1;
}

// CWM's value: the rank (N + WEIGHT) / 2 among the window and WEIGHT - 1
// more copies of its centre c, which rank with the samples equal to c.
double cwmValue(const SORTEDWINDOW& S, double c, int WEIGHT) {
  const int k = (S.n + WEIGHT) / 2;
  const int extra = WEIGHT - 1;
  const int less = firstNotBelow(S.v, S.n, c);
  const int upTo = firstAbove(S.v, S.n, c);
  if (k <= less) return S.v[k - 1];
  if (k <= upTo + extra) return c;
  return S.v[k - extra - 1];
}

// H_LEM's value: the means of the order statistics paired from both ends,
// in H_LEM's order, and its selection among them.
double hodgesLehmannValue(const SORTEDWINDOW& S) {
  const int N = S.n;
  const int M = N / 2 + 1;
  for (int I = 1; I <= M; ++I) ENDMEANS[I] = (S.v[I - 1] + S.v[N - I]) * 0.5;
  return RANK(ENDMEANS, static_cast<std::int16_t>(M), static_cast<std::int16_t>(M / 2 + 1));
}

// Windows summed side by side: each of LANES sums keeps its own order.
constexpr int LANES = 8;

template <bool WEIGHTED>
inline double term(double c, double v) {
  if constexpr (WEIGHTED) {
    return c * v;
  } else {
    (void)c;
    return v;
  }
}

// VALUES[b - FIRST] := the sum over k = 0..N - 1 of term(C[k], src[b + k]),
// added from 0 in increasing k, for every window b of the run.
template <bool WEIGHTED>
void windowSums(const WINDOWRUN& run, const double* src, const double* C) {
  const int N = run.N;
  int b = run.FIRST;
  for (; b + LANES - 1 <= run.LAST; b += LANES) {
    double s[LANES] = {};
    for (int k = 0; k < N; ++k) {
      const double* p = src + b + k;
      const double c = WEIGHTED ? C[k] : 1.0;
      for (int l = 0; l < LANES; ++l) s[l] = term<WEIGHTED>(c, p[l]) + s[l];
    }
    std::copy(s, s + LANES, VALUES + (b - run.FIRST));
  }
  for (; b <= run.LAST; ++b) {
    double s = 0.0;
    for (int k = 0; k < N; ++k) s = term<WEIGHTED>(WEIGHTED ? C[k] : 1.0, src[b + k]) + s;
    VALUES[b - run.FIRST] = s;
  }
}

// Runs `values` over the windows of samples START..L of X and spreads them
// to Y; false, with nothing written, when the run must go window by window.
template <class Values>
bool slide(const ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, int N, int START, int L, Values values) {
  const std::optional<WINDOWRUN> run = windowRun(X, N, START, L);
  if (!run) return false;
  values(*run);
  spread(*run, Y);
  return true;
}

// slide() over the sorted windows, value(S, b) the filter's value of window
// b from its sorted form S.
template <class Value>
bool slideSorted(const ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, int N, int START, int L, Value value) {
  return slide(X, Y, N, START, L, [&](const WINDOWRUN& run) {
    sortedValues(run, [&](const SORTEDWINDOW& S, int b) { return value(run, S, b); });
  });
}

}  // namespace

bool SLIDELIN(const ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, int N, int STARTINDEX, int LSIGNAL) {
  return slide(X, Y, N, STARTINDEX, LSIGNAL, [&](const WINDOWRUN& run) {
    // Every sample divided once: the same quotient whichever window adds it.
    for (int j = run.FIRST; j < run.LAST + N; ++j) SCALED[j] = run.x[j] / N;
    windowSums<false>(run, SCALED, nullptr);
  });
}

bool SLIDEMED(const ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, int N, int STARTINDEX, int LSIGNAL) {
  return slideSorted(X, Y, N, STARTINDEX, LSIGNAL,
                     [&](const WINDOWRUN& run, const SORTEDWINDOW& S, int b) {
                       const double m = S.v[N / 2];
                       return S.ambiguous(m) ? MED(apertured(run, b), static_cast<std::uint8_t>(N))
                                             : m;
                     });
}

bool SLIDEHAMPEL(const ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, int N, double T, int STARTINDEX,
                 int LSIGNAL) {
  return slideSorted(X, Y, N, STARTINDEX, LSIGNAL,
                     [&](const WINDOWRUN& run, const SORTEDWINDOW& S, int b) {
                       if (S.ambiguous(S.v[N / 2]))
                         return HAMPEL(apertured(run, b), static_cast<std::uint8_t>(N), T);
                       return hampelValue(S, run.x[b + N / 2], T);
                     });
}

bool SLIDECWM(const ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, int N, int WEIGHT, int STARTINDEX,
              int LSIGNAL) {
  if (WEIGHT < 1 || N + WEIGHT - 1 > MAIN::SIZEOFSCAN) return false;
  return slideSorted(X, Y, N, STARTINDEX, LSIGNAL,
                     [&](const WINDOWRUN& run, const SORTEDWINDOW& S, int b) {
                       const double v = cwmValue(S, run.x[b + N / 2], WEIGHT);
                       if (!S.ambiguous(v)) return v;
                       ARRAYOFSCAN& W = apertured(run, b);
                       const auto n = static_cast<std::uint8_t>(N);
                       const auto weight = static_cast<std::uint8_t>(WEIGHT);
                       APER_FOR_CWM(W, n, weight);
                       return CWM(W, n, weight);
                     });
}

bool SLIDEALFA_TR(const ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, int N, int TRIM, int STARTINDEX,
                  int LSIGNAL) {
  if (TRIM < 0 || N <= 2 * TRIM) return false;
  // Zeros of either sign sum alike from +0, so no window needs the sort.
  return slideSorted(X, Y, N, STARTINDEX, LSIGNAL,
                     [&](const WINDOWRUN&, const SORTEDWINDOW& S, int) {
                       double sum = 0.0;
                       for (int i = TRIM; i < N - TRIM; ++i) sum = sum + S.v[i];
                       return sum / static_cast<double>(N - 2 * TRIM);
                     });
}

bool SLIDEH_LEM(const ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, int N, int STARTINDEX, int LSIGNAL) {
  // With zeros of both signs the pairs depend on where the sort put them.
  return slideSorted(X, Y, N, STARTINDEX, LSIGNAL,
                     [&](const WINDOWRUN& run, const SORTEDWINDOW& S, int b) {
                       if (S.mixedZeros())
                         return H_LEM(apertured(run, b), static_cast<std::uint8_t>(N));
                       return hodgesLehmannValue(S);
                     });
}

bool SLIDESAVITZKY(const ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, int N, int STARTINDEX,
                   int LSIGNAL) {
  const int m = N / 2;
  if (N % 2 == 0 || m > SGMAXHALF) return false;
  return slide(X, Y, N, STARTINDEX, LSIGNAL, [&](const WINDOWRUN& run) {
    double C[2 * SGMAXHALF + 1];
    for (int k = 0; k < N; ++k) C[k] = SGWEIGHT(m, k - m);
    windowSums<true>(run, run.x, C);
    const double NORMAL = SGNORMAL(m);
    for (int b = run.FIRST; b <= run.LAST; ++b) VALUES[b - run.FIRST] /= NORMAL;
  });
}

}  // namespace FLTSCAN
