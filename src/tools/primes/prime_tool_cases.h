#pragma once
// Cases that the two prime windows and `orvandel primes` / `orvandel factors` must answer with the
// same text: the inputs as a user gives them, the output box's text and the message shown.
// Expected values are worked out by hand.
#include <cstdint>

#include "tools/primes/prime_inputs.h"
#include "tools/primes/prime_search.h"

namespace orv::test {

struct PrimeToolCase {
  PrimePage page;
  std::uint32_t method;  // prime numbers page
  std::uint32_t mode;    // prime numbers page
  bool divisors;         // factors page: "Divisors" instead of "Prime factors"
  bool countDivisors;    // factors page: "Number of divisors"
  bool hex;
  const char* start;
  const char* count;       // the interval size box
  const char16_t* output;  // the output box, lines ended by "\r\n"
  const char16_t* message;  // the error message, empty when none is shown
};

inline constexpr auto kNumbersPage = PrimePage::kPrimeNumbers;
inline constexpr auto kFactorsPage = PrimePage::kPrimeFactors;

inline constexpr PrimeToolCase kPrimeToolCases[] = {
    {kNumbersPage, kPrimeMethodExact, kPrimeModeInterval, false, false, false, "10", "10",
     u"Prime numbers from 10 to 19:\r\n{ 11, 13, 17, 19 }\r\nNumber of prime numbers: 4\r\n", u""},
    {kNumbersPage, kPrimeMethodProbabilistic, kPrimeModeInterval, false, false, false, "1", "3",
     u"Prime numbers from 1 to 3:\r\n{ 2, 3 }\r\nNumber of prime numbers: 2\r\n", u""},
    {kNumbersPage, kPrimeMethodExact, kPrimeModeInterval, false, false, false, "24", "5",
     u"Prime numbers from 24 to 28:\r\n{  }\r\nNumber of prime numbers: 0\r\n", u""},
    {kNumbersPage, kPrimeMethodProbabilistic, kPrimeModeNextPrime, false, false, false, "1000", "",
     u"Next prime number:\r\n1009", u""},
    {kNumbersPage, kPrimeMethodExact, kPrimeModeNextPrime, false, false, true, "FFF1", "",
     u"Next prime number:\r\nFFF1", u""},  // 65521, the largest prime below 2^16
    {kNumbersPage, kPrimeMethodExact, kPrimeModeTest, false, false, false, "97", "",
     u"97 is a prime number.\r\n", u""},
    {kNumbersPage, kPrimeMethodExact, kPrimeModeTest, false, false, true, "ff", "",
     u"FF is not a prime number.\r\n", u""},
    // 10^40 - 1 needs three limbs: too long for the exact method, fine for the probabilistic one.
    {kNumbersPage, kPrimeMethodExact, kPrimeModeTest, false, false, false,
     "9999999999999999999999999999999999999999", "", u"",
     u"\"9999999999999999999999999999999999999999\" is too large for the exact method. The exact "
     u"method takes numbers up to 39 digits (below 2^128); use the probabilistic method for up "
     u"to 1253 digits."},
    {kNumbersPage, kPrimeMethodProbabilistic, kPrimeModeTest, false, false, false,
     "9999999999999999999999999999999999999999", "",
     u"9999999999999999999999999999999999999999 is not a prime number.\r\n", u""},
    {kNumbersPage, kPrimeMethodExact, kPrimeModeTest, false, false, false, "0", "",
     u"0 is not a prime number.\r\n", u""},
    {kNumbersPage, kPrimeMethodExact, kPrimeModeTest, false, false, false, "2^127-1", "",
     u"170141183460469231731687303715884105727 is a prime number.\r\n", u""},
    {kNumbersPage, kPrimeMethodExact, kPrimeModeNextPrime, false, false, false, "0", "", u"",
     u"The start number must be 1 or more: 0 is not a prime number and has no prime factors."},
    {kNumbersPage, kPrimeMethodExact, kPrimeModeInterval, false, false, false, "5", "2147483648",
     u"", u"The interval size \"2147483648\" is not allowed: it must be a whole number from 1 to "
     u"2147483647."},
    {kNumbersPage, kPrimeMethodExact, kPrimeModeInterval, false, false, false, "5", "0", u"",
     u"The interval size \"0\" is not allowed: it must be a whole number from 1 to 2147483647."},
    // The end 2^128 does not fit the exact method's width.
    {kNumbersPage, kPrimeMethodExact, kPrimeModeInterval, false, false, false,
     "340282366920938463463374607431768211455", "2",
     u"Prime numbers from 340282366920938463463374607431768211455",
     u"Overflow in prime number calculation!"},

    {kFactorsPage, 0, 0, false, false, false, "360", "", u"360 = 2^3 * 3^2 * 5\r\n", u""},
    {kFactorsPage, 0, 0, false, false, false, "8", "3", u"8 = 2^3\r\n9 = 3^2\r\n10 = 2 * 5\r\n",
     u""},
    {kFactorsPage, 0, 0, false, false, false, "1", "2",
     u"1 = Number has no prime factors!\r\n2 = 2\r\n", u""},
    {kFactorsPage, 0, 0, true, true, false, "12", "", u"D 12 = { 1, 2, 3, 4, 6, 12 }  [6]\r\n",
     u""},
    {kFactorsPage, 0, 0, true, false, false, "30", "",
     u"D 30 = { 1, 2, 3, 5, 6, 10, 15, 30 }\r\n", u""},
    {kFactorsPage, 0, 0, false, true, false, "12", "", u"12 = 2^2 * 3\r\n", u""},
    {kFactorsPage, 0, 0, false, false, true, "10000", "", u"10000 = 2^10\r\n", u""},
    {kFactorsPage, 0, 0, false, false, false, "0", "", u"",
     u"The start number must be 1 or more: 0 is not a prime number and has no prime factors."},
    {kFactorsPage, 0, 0, false, false, false, "5", "1000001", u"",
     u"The interval size \"1000001\" is not allowed: it must be a whole number from 1 to "
     u"1000000."},
    {kFactorsPage, 0, 0, false, false, false, "1" "0000000000" "0000000000" "0000000000" "000000000",
     "", u"",
     u"\"1000000000000000000000000000000000000000\" is too large. Prime factors and divisors are "
     u"found for numbers up to 39 digits (below 2^128)."},
    // 2 * 3 * 5 * ... * 47, the product of the first 15 primes, has 2^15 divisors.
    {kFactorsPage, 0, 0, true, false, false, "614889782588491410", "", u"",
     u"The number \"614889782588491410\" has too many prime factors or divisors!"},
    // 2^128 - 1 = F0 * F1 * ... * F4 * 641 * 6700417 * 274177 * 67280421310721; its successor
    // does not fit.
    {kFactorsPage, 0, 0, false, false, false, "340282366920938463463374607431768211455", "2",
     u"340282366920938463463374607431768211455 = 3 * 5 * 17 * 257 * 641 * 65537 * 274177 * "
     u"6700417 * 67280421310721\r\n",
     u"Overflow in prime factor calculation!"},
};

}  // namespace orv::test
