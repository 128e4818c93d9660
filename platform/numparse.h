// Number tokens of the input grammar (parameter file, signal file, console).
// A token is already cut at characters of code 32 or less.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Optional '+'/'-', decimal digits only; nullopt for a wrong form.
// The value is clamped to +-2^62 so that range checks still see it as too big.
std::optional<long long> parseInteger(std::string_view token);

// Optional sign, digits with optional point and digits (or point and digits),
// optional exponent; correctly rounded, locale-free. nullopt for a wrong form
// or a value too large for a double.
std::optional<double> parseReal(std::string_view token);

}  // namespace platform
