// Noise classes of the adaptive Hampel passes. A pass record (AHPARAM)
// holds its current class as ten flags LN01 .. VHN2 (class 1 VLN1 .. class 10
// VHN2), of which exactly one is set once the pass has started. An outlier
// (smoothed residual above smoothed threshold) reclassifies the pass from the
// size of its residual and gets the class's noise suppression filter; any
// other sample keeps the class and gets its intermediate or its detail
// preserving filter by the class's switching constant (the lowest class
// passes the sample through instead of the latter).
#pragma once
#include <cstdint>

#include "library/MAIN.h"

namespace ADAPTIVE {

// The level filter DPF01 (LEVELFILTER index 2) exists in the record, but no
// class applies it: class VLN1 passes the sample through instead.
inline constexpr int UNUSEDLEVELFILTER = 2;

// Sets exactly one of the ten flags from the estimate NOISEEST: the first
// class c whose threshold it is strictly below (thresholds in class order,
// not required to ascend), else VHN2. A NaN estimate gives VHN2.
void NOISELEVELESTIMATION(double NOISEEST, double TLN01, double TLN02, double TLN1, double TLN2,
                          double TMN1, double TMN2, double THN1, double THN2, double TVHN,
                          bool& VLN1, bool& VLN2, bool& LN1, bool& LN2, bool& MN1, bool& MN2,
                          bool& HN1, bool& HN2, bool& VHN1, bool& VHN2);

// Filters output index OUTSIGINDEX of the pass's signal buffer X into YF,
// writes its aperture into K (the filter's window size, 0 when passed
// through) and may reclassify ADHAMP. Reads YRESF and THF at that index; the
// buffer itself is never changed. Level filter sizes outside 0..255: 201.
// VALUEUSED false says that the caller replaces YF[OUTSIGINDEX] before
// anything reads it: a filter value that cannot stop the program
// (FILTERATQUIET) is then left uncomputed, YF keeping what it held; the
// class and K come out as ever.
void NOISEDEPENDFILTECG(const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& YF,
                        const MAIN::ARRAYOFSIGNAL& YRESF, const MAIN::ARRAYOFSIGNAL& THF,
                        MAIN::ARRAYOFAPERT& K, MAIN::AHPARAM& ADHAMP, std::int16_t OUTSIGINDEX,
                        std::int16_t LSIGNAL, bool VALUEUSED = true);

// Stores the ten class flags into the record, in class order.
void ADHAMPFLAGINIT(MAIN::AHPARAM& ADHAMP, bool VLN1, bool VLN2, bool LN1, bool LN2, bool MN1,
                    bool MN2, bool HN1, bool HN2, bool VHN1, bool VHN2);
// The start of every pass: class VLN1.
void ADHAMPFLAGSTART(MAIN::AHPARAM& ADHAMP);

// ARROFFLAGS[SIGINDEX] flags 1..10 := the ten values in class order.
void WRITEFLAGS(std::int16_t SIGINDEX, bool VLN1, bool VLN2, bool LN1, bool LN2, bool MN1,
                bool MN2, bool HN1, bool HN2, bool VHN1, bool VHN2, MAIN::ARRAYOFFLAGS& ARROFFLAGS);
// The same with the current class of a pass record.
void WRITEFLAGS(std::int16_t SIGINDEX, const MAIN::AHPARAM& ADHAMP, MAIN::ARRAYOFFLAGS& ARROFFLAGS);

// The very-low-noise fallback at index SIGINDEX. Where the earlier pass
// stored class VLN1 or VLN2 (FLAGS[SIGINDEX] flag 1 or 2), the later pass's
// output, statistics and aperture (YF2, YRES2, YRESF2, TH2, THF2, K2) become
// the earlier pass's (YF1, YRES, YRESF, TH, THF, K1) and SECPASS := false;
// otherwise they stay and SECPASS := true.
void ALTSECPASSFLT(std::int16_t SIGINDEX, const MAIN::ARRAYOFFLAGS& FLAGS,
                   const MAIN::ARRAYOFSIGNAL& YF1, MAIN::ARRAYOFSIGNAL& YF2,
                   const MAIN::ARRAYOFSIGNAL& YRES, const MAIN::ARRAYOFSIGNAL& YRESF,
                   const MAIN::ARRAYOFSIGNAL& TH, const MAIN::ARRAYOFSIGNAL& THF,
                   MAIN::ARRAYOFSIGNAL& YRES2, MAIN::ARRAYOFSIGNAL& YRESF2,
                   MAIN::ARRAYOFSIGNAL& TH2, MAIN::ARRAYOFSIGNAL& THF2,
                   const MAIN::ARRAYOFAPERT& K1, MAIN::ARRAYOFAPERT& K2, bool& SECPASS);

// The narrow fallback of the sivorn program: only the output and the
// aperture (YF2, K2) become the earlier pass's; the later pass keeps its own
// statistics everywhere. SECPASS as above.
void ALTSECPASSFLT(std::int16_t SIGINDEX, const MAIN::ARRAYOFFLAGS& FLAGS,
                   const MAIN::ARRAYOFSIGNAL& YF1, MAIN::ARRAYOFSIGNAL& YF2,
                   const MAIN::ARRAYOFAPERT& K1, MAIN::ARRAYOFAPERT& K2, bool& SECPASS);

}  // namespace ADAPTIVE
