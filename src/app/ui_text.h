#pragma once
// Every text the user interface shows comes from one table of numbered slots, filled once at
// start-up in English or German. Texts keep "&&" for a shown ampersand, "\r\n" for line breaks
// and "%s" / "%d" placeholders for the formatter of text_buffer.h.
#include <cstdint>

namespace orv {

inline constexpr int kTextSlotCount = 168;

// The slots the code names; the rest are reached through tables (menus, messages, controls).
enum TextSlot : int {
  kSlotNumberTooLong = 24,            // "<Number is too long for fixed-point notation>"
  kSlotNoPrimeFactors = 32,           // "Number has no prime factors!"
  kSlotDivisorPrefix = 33,            // "D "
  kSlotIsPrime = 42,                  // " is a prime number."
  kSlotIsNotPrime = 43,               // " is not a prime number."
  kSlotPrimesFrom = 44,               // "Prime numbers from "
  kSlotTo = 45,                       // " to "
  kSlotNextPrime = 46,                // "Next prime number:"
  kSlotPrimeCount = 47,               // "Number of prime numbers:"
  kSlotEquationPrompt = 78,           // "Enter the coefficients of the equation %s."
  kSlotNoRealSolutions = 80,          // "The equation has no real solutions."
  kSlotUnsolvableSystem = 88,         // "Equation system is unsolvable!"
  kSlotOneParameter = 89,             // "... The parameter variable %s is freely selectable."
  kSlotParameters = 90,               // "... The parameter variables %s are freely selectable."
  kSlotPolynomialInstructions = 96,   // "Enter the coefficients of the polynomials Pi(x) = %s ..."
  kSlotRemainder = 97,                // "Remainder"
  kSlotErrorTitle = 108,              // "Error"
  kSlotUnknownError = 138,            // "Unknown error %s occurred!"
  kSlotFirstFormulaError = 140,       // formula error 10200; the other codes follow in order
};

// The language setting; the active language is English or German once a language is selected.
enum UiLanguage : std::uint32_t {
  kLanguageAutomatic = 1,
  kLanguageEnglish = 2,
  kLanguageGerman = 3,
};

// The operating system's user default language identifier; only its primary language (the low
// ten bits, 7 for German) is used. The Windows layer installs GetUserDefaultLangID; the
// portable build and the tests install their own. Without one the language is English.
using DefaultLanguageQuery = std::uint16_t (*)();
void setDefaultLanguageQuery(DefaultLanguageQuery query);

// Fills every slot from the table of the setting (1 automatic, 2 English, 3 German; any other
// value counts as automatic) and makes that language active.
void selectLanguage(std::uint32_t setting);

// kLanguageEnglish or kLanguageGerman; 0 before any language was selected.
std::uint32_t activeLanguage();

// The text of a slot; "???" for a slot that holds none (before selection, or out of range).
const char16_t* uiText(int slot);

// The rows of the two languages, in slot order (kept in ui_text_tables.cpp).
struct UiTextRow {
  int slot;
  const char16_t* english;
  const char16_t* german;
};
extern const UiTextRow kUiTextRows[];
extern const int kUiTextRowCount;

}  // namespace orv
