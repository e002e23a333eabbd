#pragma once
// The About box's built-in texts. The addresses are settings of the build, kept here and
// nowhere else.
#include <array>

namespace orv {

inline constexpr char16_t kAuthorName[] = u"Brannoch";
inline constexpr char16_t kEmailAddress[] = u"mail@orvandel.example";
inline constexpr char16_t kHomepageText[] = u"orvandel.example";  // on the homepage button
inline constexpr char16_t kHomepageUrl[] = u"https://orvandel.example/";
inline constexpr char16_t kDonationUrl[] = u"https://orvandel.example/donate";

// "yyyy-mm-dd hh:mm:ss" from the compiler's __DATE__ ("Mmm dd yyyy", day padded with a space)
// and __TIME__ ("hh:mm:ss").
using BuildStamp = std::array<char16_t, 20>;
constexpr BuildStamp buildStampOf(const char* date, const char* time) {
  constexpr const char* kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  int month = 0;
  for (int m = 0; m < 12; ++m)
    if (date[0] == kMonths[3 * m] && date[1] == kMonths[3 * m + 1] && date[2] == kMonths[3 * m + 2])
      month = m + 1;
  BuildStamp s{};
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char16_t>(date[7 + i]);
  s[4] = u'-';
  s[5] = static_cast<char16_t>(u'0' + month / 10);
  s[6] = static_cast<char16_t>(u'0' + month % 10);
  s[7] = u'-';
  s[8] = date[4] == ' ' ? u'0' : static_cast<char16_t>(date[4]);
  s[9] = static_cast<char16_t>(date[5]);
  s[10] = u' ';
  for (int i = 0; i < 8; ++i) s[11 + i] = static_cast<char16_t>(time[i]);
  s[19] = 0;
  return s;
}

}  // namespace orv
