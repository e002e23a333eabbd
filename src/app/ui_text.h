#pragma once
// Every text the user interface shows comes from one table of numbered slots, filled once at
// start-up in English or German. Texts keep "&&" for a shown ampersand, "\r\n" for line breaks
// and "%s" / "%d" placeholders for the formatter of text_buffer.h.
#include <cstdint>

namespace orv {

inline constexpr int kTextSlotCount = 209;

// Every slot the code uses, named once; the tables (menu, messages, lists) use these names too.
enum TextSlot : int {
  kSlotOk = 0,                              // "OK"
  kSlotCancel = 1,                          // "Cancel"
  kSlotClose = 2,                           // "Close"
  kSlotStart = 3,                           // "Start"
  kSlotStop = 4,                            // "Stop"
  kSlotMenuOptions = 5,                     // "Options"
  kSlotMenuExit = 6,                        // "Exit"
  kSlotMenuCalculator = 7,                  // "Scientific Calculator"
  kSlotMenuEquations = 8,                   // "Algebraic Equations"
  kSlotMenuLinear = 9,                      // "Systems of Linear Equations"
  kSlotMenuPolynomials = 10,                // "Polynomial Calculation"
  kSlotMenuPrimeNumbers = 11,               // "Prime Numbers"
  kSlotMenuPrimeFactors = 12,               // "Prime Factors && Divisors"
  kSlotMenuShowHelp = 13,                   // "Show Help"
  kSlotMenuAbout = 14,                      // "Info ..."
  kSlotMenuApplication = 15,                // "Application"
  kSlotMenuAlgebra = 16,                    // "Algebra"
  kSlotMenuHelp = 17,                       // "Help"
  kSlotCalculatorTitle = 18,                // "Scientific Calculator"
  kSlotPrecision = 19,                      // "Precision"
  kSlotCalculatorReal = 20,                 // "real"
  kSlotCalculatorRational = 21,             // "rat"
  kSlotCalculatorComplex = 22,              // "cplx"
  kSlotOutputBase = 23,                     // "Output\r\nBase"
  kSlotNumberTooLong = 24,                  // "<Number is too long for fixed-point notation>"
  kSlotFactorsTitle = 25,                   // "Prime factors and divisors"
  kSlotStartLabel = 26,                     // "Start"
  kSlotMode = 27,                           // "Mode"
  kSlotPrimeFactors = 28,                   // "Prime factors"
  kSlotDivisors = 29,                       // "Divisors"
  kSlotNumberOfDivisors = 30,               // "Number of divisors"
  kSlotFactorsInterval = 31,                // "Interval size"
  kSlotNoPrimeFactors = 32,                 // "Number has no prime factors!"
  kSlotDivisorPrefix = 33,                  // "D "
  kSlotPrimesTitle = 34,                    // "Prime numbers"
  kSlotInputOutput = 35,                    // "Input/output"
  kSlotIntervalSize = 36,                   // "Interval size"
  kSlotNextPrimeMode = 37,                  // "Next prime number"
  kSlotPrimeTest = 38,                      // "Prime number test"
  kSlotMethod = 39,                         // "Method"
  kSlotExactMethod = 40,                    // "exact (max. %d to %d decimal digits)"
  kSlotProbabilisticMethod = 41,            // "probabilistic (max. %d decimal digits)"
  kSlotIsPrime = 42,                        // " is a prime number."
  kSlotIsNotPrime = 43,                     // " is not a prime number."
  kSlotPrimesFrom = 44,                     // "Prime numbers from "
  kSlotTo = 45,                             // " to "
  kSlotNextPrime = 46,                      // "Next prime number:"
  kSlotPrimeCount = 47,                     // "Number of prime numbers:"
  kSlotOptionsTitle = 48,                   // "Options"
  kSlotNumberPresentation = 49,             // "Number presentation"
  kSlotSeparators = 50,                     // "Decimal and thousands separator"
  kSlotSeparatorsAutomatic = 51,            // "Automatic selection"
  kSlotPoint = 52,                          // "Point"
  kSlotComma = 53,                          // "Comma"
  kSlotApostrophe = 54,                     // "Apostrophe"
  kSlotNarrowSpace = 55,                    // "Narrow space U+202F"
  kSlotDecimalSeparator = 56,               // "Decimal separator"
  kSlotThousandsSeparator = 57,             // "Thousands separator"
  kSlotThousandsUsedWith = 58,              // "Use thousands separator with"
  kSlotThousandsCalculator = 59,            // "Scientific calculator"
  kSlotThousandsEquations = 60,             // "Equations && polynomials"
  kSlotThousandsPrimes = 61,                // "Prime numbers && factors"
  kSlotLanguageTab = 62,                    // "Language"
  kSlotLanguageGroup = 63,                  // "Language"
  kSlotLanguageAutomatic = 64,              // "Automatic selection"
  kSlotEnglish = 65,                        // "English"
  kSlotGerman = 66,                         // "German"
  kSlotHint = 67,                           // "Hint"
  kSlotRestartNotice = 68,                  // "The change of the language setting will only ..."
  kSlotEquationsTitle = 69,                 // "Solve algebraic equations"
  kSlotDegree = 70,                         // "Degree"
  kSlotEquationsMode = 71,                  // "Mode"
  kSlotEquationsReal = 72,                  // "real"
  kSlotEquationsComplex = 73,               // "complex"
  kSlotResultType = 74,                     // "Result type"
  kSlotApproximation = 75,                  // "Approximation"
  kSlotExactValue = 76,                     // "Exact value"
  kSlotMultiplicity = 77,                   // "Multiplicity"
  kSlotEquationPrompt = 78,                 // "Enter the coefficients of the equation %s."
  kSlotSolve = 79,                          // "Solve"
  kSlotNoRealSolutions = 80,                // "The equation has no real solutions."
  kSlotLinearTitle = 81,                    // "Systems of linear equations"
  kSlotEquationCount = 82,                  // "Equation count"
  kSlotNumberType = 83,                     // "Number type"
  kSlotLinearInstructions = 84,             // "Enter the coefficients ai and the number b for ..."
  kSlotClear = 85,                          // "Clear"
  kSlotLoad = 86,                           // "Load"
  kSlotSaveAs = 87,                         // "Save as"
  kSlotUnsolvableSystem = 88,               // "Equation system is unsolvable!"
  kSlotOneParameter = 89,                   // "... The parameter variable %s is freely selectable."
  kSlotParameters = 90,                     // "... The parameter variables %s are freely ..."
  kSlotCsvFiles = 91,                       // "CSV files"
  kSlotAllFiles = 92,                       // "All files"
  kSlotPolynomialsTitle = 93,               // "Polynomial calculation"
  kSlotPolynomialCount = 94,                // "Polynomial count"
  kSlotMaxDegree = 95,                      // "Max. degree"
  kSlotPolynomialInstructions = 96,         // "Enter the coefficients of the polynomials ..."
  kSlotRemainder = 97,                      // "Remainder"
  kSlotClearPolynomial = 98,                // "Clear %s"
  kSlotClearPolynomials = 99,               // "Clear polynomials"
  kSlotResultTo = 100,                      // "Result → %s"
  kSlotAboutTitle = 101,                    // "About %s"
  kSlotCreationDate = 103,                  // "Creation date: %s"
  kSlotEmail = 105,                         // "E-mail: %s"
  kSlotHomepage = 106,                      // "Homepage\r\n%s"
  kSlotDonate = 107,                        // "Donate"
  kSlotErrorTitle = 108,                    // "Error"
  kSlotAllRight = 109,                      // "All right."
  kSlotInvalidInput = 110,                  // "Invalid input \"%s\" !"
  kSlotCalculationError = 111,              // "Error in mathematical calculation!"
  kSlotDivisionByZero = 112,                // "Division by 0!"
  kSlotTextTooLong = 113,                   // "The text entered is too long!"
  kSlotFileNotFound = 114,                  // "The file \"%s\" was not found!"
  kSlotFileAccess = 115,                    // "Error when accessing file \"%s\"! ..."
  kSlotFormulaError = 116,                  // "Error in mathematical formula: %s"
  kSlotInvalidVariableName = 117,           // "The variable name \"%s\" is invalid. ..."
  kSlotHighestCoefficientZero = 118,        // "The highest coefficient \"%s\" must not be 0!"
  kSlotNotConverged = 119,                  // "Iteration method has not converged!"
  kSlotCoefficientError = 120,              // "Error evaluating coefficient \"%s\": %s"
  kSlotCoefficientNotReal = 121,            // "The coefficient \"%s\" has to be real!"
  kSlotExactOverflow = 122,                 // "Overflow error when solving the equation exactly!"
  kSlotNotRational = 123,                   // "The coefficient \"%s\" is not a rational number ..."
  kSlotCoefficientTooLong = 124,            // "Coefficient \"%s\" has to many characters!"
  kSlotPrimeOverflow = 125,                 // "Overflow in prime number calculation!"
  kSlotFactorOverflow = 126,                // "Overflow in prime factor calculation!"
  kSlotTooManyFactors = 127,                // "The number \"%s\" has to many prime factors or ..."
  kSlotPolynomialCoefficientError = 128,    // "Error evaluating coefficient \"%s\" in ..."
  kSlotPolynomialCoefficientTooLong = 129,  // "The coefficient \"%s\" in polynomial \"%s\" is ..."
  kSlotPolynomialDegree = 130,              // "The maximum polynomial degree of the result ..."
  kSlotPolynomialPower = 131,               // "The polynomial \"%s\" must be an integer ..."
  kSlotLinearCoefficientTooLong = 132,      // "The coefficient in equation %s, column \"%s\" ..."
  kSlotLinearCoefficientError = 133,        // "Error evaluating coefficient in equation %s, ..."
  kSlotVariableCount = 134,                 // "The number of equation variables has to be ..."
  kSlotInternalError = 135,                 // "Internal error!"
  kSlotNotImplemented = 136,                // "Not yet implemented!"
  kSlotStringBufferOverflow = 137,          // "String buffer overflow!"
  kSlotUnknownError = 138,                  // "Unknown error %s occurred!"
  kSlotSeparatorsClash = 139,               // "Decimal and thousands separator must not be ..."
  kSlotFirstFormulaError = 140,             // formula error 10200; the other codes follow in order
  kSlotDigits = 153,                        // "Digits"
  kSlotBase = 154,                          // "Base"
  kSlotTypeRational = 155,                  // "rational"
  kSlotTypeReal = 156,                      // "real"
  kSlotTypeComplex = 157,                   // "complex"
  kSlotVariablesTitle = 158,                // "Calculator variables"
  kSlotVariables = 159,                     // "Variables"
  kSlotVariablesName = 160,                 // "Name"
  kSlotVariablesValue = 162,                // "StringValue"
  kSlotVariablesTakeName = 163,             // "Take name"
  kSlotVariablesAdd = 164,                  // "Add variable"
  kSlotVariablesInsert = 165,               // "Insert variable"
  kSlotVariablesDelete = 166,               // "Delete variable"
  kSlotVariablesAssign = 167,               // "Assign result"
  kSlotSettingsUnreadable = 168,            // "The settings file \"%s\" could not be read ..."
  kSlotSettingsNotKept = 169,               // "The settings file \"%s\" could not be read ..."
  kSlotSettingsSave = 170,                  // "The settings could not be saved to the file ..."
  kSlotSettingsFileUnreadable = 171,        // "the file there could not be read completely ..."
  kSlotVariableNesting = 172,               // "The value of the variable \"%s\" nests ..."
  kSlotCsvHeader = 173,                     // "Line 1 of the file \"%s\" is not the header ..."
  kSlotCsvFieldCount = 174,                 // "Line %s of the file \"%s\" has %s fields ..."
  kSlotCsvTooManyEquations = 175,           // "Line %s of the file \"%s\" is one equation ..."
  kSlotLinearExactLimit = 176,              // "Solving this system exactly needs numerators ..."
  kSlotStoppedNote = 177,                   // "Stopped by the user."
  kSlotRationalNumberFormat = 178,          // "The number at character position %d ... 1/3 ..."
  kSlotDigitCountNote = 179,                // " (%d digits)"
  kSlotPrimeInputUnreadable = 180,          // "\"%s\" is neither a whole number nor a formula ..."
  kSlotPrimeStartEmpty = 181,               // "Enter a start number: ..."
  kSlotExactMethodRange = 182,              // "\"%s\" is too large for the exact method. ..."
  kSlotProbabilisticMethodRange = 183,      // "\"%s\" is too large. The probabilistic method ..."
  kSlotFactorRange = 184,                   // "\"%s\" is too large. Prime factors and divisors ..."
  kSlotIntervalSizeRange = 185,             // "The interval size \"%s\" is not allowed: ..."
  kSlotIntervalSizeEmpty = 186,             // "Enter an interval size: ..."
  kSlotStartZero = 187,                     // "The start number must be 1 or more: ..."
  kSlotGraphMarkRoot = 188,                 // "Root of f%d"
  kSlotGraphMarkMinimum = 189,              // "Minimum of f%d"
  kSlotGraphMarkMaximum = 190,              // "Maximum of f%d"
  kSlotGraphMarkIntersection = 191,         // "Intersection of f%d and f%d"
  kSlotGraphTitle = 192,                    // "Graph"
  kSlotMenuGraph = 193,                     // "Graph"
  kSlotGraphXFrom = 194,                    // "x from"
  kSlotGraphXTo = 195,                      // "x to"
  kSlotGraphYFrom = 196,                    // "y from"
  kSlotGraphYTo = 197,                      // "y to"
  kSlotGraphFit = 198,                      // "Fit"
  kSlotGraphCopy = 199,                     // "Copy"
  kSlotGraphSave = 200,                     // "Save ..."
  kSlotGraphMarks = 201,                    // "Marks (select one to compute it)"
  kSlotGraphCompute = 202,                  // "Compute"
  kSlotGraphPngFiles = 203,                 // "PNG image"
  kSlotGraphSvgFiles = 204,                 // "SVG drawing"
  kSlotGraphFormulas = 205,                 // "Formulas y = f(x)"
  kSlotGraphButton = 206,                   // "Graph" (polynomial and equations windows)
  kSlotGraphPlaneRoots = 207,               // "Roots in the complex plane"
  kSlotGraphDrawing = 208,                  // "Drawing ..."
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
