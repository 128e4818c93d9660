// The PLA-driven adaptive filter. The PLA is the Z-parameter of the noisy
// signal against a pre-filtered copy of it over the edge-frozen window of
// every sample: near 0 where the noise scatters on both sides, near +1 or -1
// at an edge, a slope or an impulse. Edge marking turns a change of sign
// across an edge into one positive bump; a secondary filter smooths the PLA;
// then either hard switching among three fixed filters by |PLA| (FLAG 0) or
// FOSH with its shape chosen from |PLA| (FLAG 1) filters the signal. Spike
// detection finds impulses from two PLA signals and repairs them first.
//
// The routines write their progress lines on the rows of the console
// variant CONSOLE they are given and their dumps under the task label
// MAIN::MASKA, in every call.
#pragma once
#include <cstdint>

#include "adaptive/CONSOLEVARIANT.h"
#include "adaptive/DISPATCH.h"
#include "library/MAIN.h"

namespace ADAPTIVE {

// The PLA Z[1..LSIGNAL] of X against YPREL over PLA.SCANSZ samples: the
// Z-parameter for PLA type 0, the sign Z-parameter for type 1 (another
// type leaves Z as it was). For type 0 with INDEDGE = 1 the PLA is then
// edge-marked with the threshold THRES and dumped as ".pq" (abscissa T).
// PLA.SCANSZ must fit uint8 and the signal (else 201).
void CALCPLA(const MAIN::ARRAYOFSIGNAL& T, const MAIN::ARRAYOFSIGNAL& X,
             const MAIN::ARRAYOFSIGNAL& YPREL, MAIN::ARRAYOFSIGNAL& Z, const MAIN::PLAPARAM& PLA,
             std::int16_t LSIGNAL, std::int16_t INDEDGE, double THRES, CONSOLEVARIANT CONSOLE);

// Edge marking of the PLA Z[1..LSIGNAL] made with a window of SCAN samples,
// threshold TH: with N = SCAN/2 + SCAN/4 + 2, every sample N + 1..LSIGNAL - N
// becomes |Z|, or half the swing across it plus TH where one neighbourhood of
// N samples reaches +TH and the other -TH. The neighbourhoods are read from
// a copy of the PLA taken first, never from the marked values. The first and
// last N samples keep their signed values; LSIGNAL <= 2N changes nothing.
void INDEDGEZPAR(MAIN::ARRAYOFSIGNAL& Z, std::int16_t LSIGNAL, std::int16_t SCAN, double TH);

// The window of the median that gives a repaired spike its values
// (INDSPIKE): spike detection needs a signal of at least this many samples.
inline constexpr std::int16_t SPIKEMEDIANSIZE = 5;

// Spike detection, only when AFLT.PLA.SPDET = 1 (otherwise nothing at all):
// YPREL := XNS pre-filtered, Z and Z1 := its Z-parameter and sign
// Z-parameter PLA, then YPREL := the SPIKEMEDIANSIZE-sample median of XNS. A sample where
// the two PLA signals show the noisy signal below (above) its pre-filtered
// copy is marked in IDSPNEG (IDSPPOS), and XNS within PLA.SCANSZ/2 of the
// lower (higher) sample of the steepest step near it takes the median.
// Appends one line per sample to the spike report MAIN::taskFile(".sd").
void INDSPIKE(const MAIN::ARRAYOFSIGNAL& T, MAIN::ARRAYOFSIGNAL& XNS, MAIN::ARRAYOFSIGNAL& YPREL,
              MAIN::ARRAYOFSIGNAL& Z, MAIN::ARRAYOFSIGNAL& Z1, MAIN::ARROFSP& IDSPPOS,
              MAIN::ARROFSP& IDSPNEG, const MAIN::ADFILTERPARAM& AFLT, std::int16_t LSIGNAL,
              CONSOLEVARIANT CONSOLE);

// Which of the three filters hard switching takes for |PLA| = ABSZ: below
// TH the noise suppression filter, else below TH1 the intermediate one,
// else the detail preserving one.
enum class PLACHOICE : std::uint8_t { NSF, DPF, DPF1 };
PLACHOICE HARDSWITCHCHOICE(double ABSZ, double TH, double TH1);

// The FOSH shape for |PLA| = ABSZ: 1 (the median) above TH1, else 0.4 from
// TH on, else 0 (the mean). Tested in that order, so that thresholds with
// TH > TH1 still give one answer.
double FOSHSHAPE(double ABSZ, double TH, double TH1);

// The PLA-driven filter of X[1..LSIGNAL]: YPREL the pre-filtered signal, Z1
// the PLA (dumped ".pl"), Z its secondary-filtered copy (dumped ".pls"),
// then by AFLT.FLAG: 0 YN, YD and YF the outputs of NSF, DPF and DPF1, YF
// switched per sample, K the chosen filter's window; 1 YF the FOSH of
// AFLT.FLT's window with the shape from |Z|, K that window; any other FLAG
// leaves YF and K as they were. T is the dumps' abscissa.
void ADFILTERING(const MAIN::ARRAYOFSIGNAL& T, const MAIN::ARRAYOFSIGNAL& X,
                 MAIN::ARRAYOFSIGNAL& YN, MAIN::ARRAYOFSIGNAL& YD, MAIN::ARRAYOFSIGNAL& YPREL,
                 MAIN::ARRAYOFSIGNAL& Z, MAIN::ARRAYOFSIGNAL& Z1, MAIN::ARRAYOFSIGNAL& YF,
                 MAIN::ARRAYOFAPERT& K, const MAIN::ADFILTERPARAM& AFLT, std::int16_t LSIGNAL,
                 CONSOLEVARIANT CONSOLE);

// FLAG 1's adaptive FOSH filter: FOSH over AFLT.FLT's window, whatever
// AFLT.FLT's type.
MAIN::FILTERPARAM PLAFOSH(const MAIN::ADFILTERPARAM& AFLT);

// The shortest signal ADFILTERING runs over, its filters' limits checked
// first (201, or 200 for a myriad's K): the prefilter, the Z-parameter
// window, the secondary filter and the filters of its FLAG; spike detection
// adds its SPIKEMEDIANSIZE-sample median.
LENGTHNEED PLAMINLENGTH(const MAIN::ADFILTERPARAM& AFLT);

}  // namespace ADAPTIVE
