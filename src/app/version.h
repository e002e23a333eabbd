#pragma once

namespace orv {

// The program's name and version as it shows them (title bars, --version, About box).
inline constexpr char kProductName[] = "Orvandel";
inline constexpr char kVersionNumberText[] = "3.9";
inline constexpr char kVersionText[] = "Orvandel 3.9";
inline constexpr char16_t kVersionText16[] = u"Orvandel 3.9";

}  // namespace orv
