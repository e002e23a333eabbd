/*
 * Supplies the fixed wording the command-line tool shows, in the language asked for, and fills
 * run-time values into it. An id is converted straight to a row index, so the rows must stand in
 * the order of the enum, and a compile-time check stops the build when they do not. The lookup
 * picks the column by the language in force at the moment of the call and returns a pointer into
 * constant data. A second function copies that text and puts values such as limits or operands in
 * place of its markers. No state is kept here, so a change of language affects later calls, not
 * texts already fetched.
 */
#include "cli/cli_texts.h"

#include <iterator>

#include "app/ui_text.h"
#include "cli/cli_options.h"

namespace orv {

namespace {

// One text in both languages. With plain pointers to string literals as columns, the table can be
// a constexpr array that the compiler itself reads in rowsInOrder. Long texts are written as
// several adjacent literals, which are joined with nothing between them, so a space or a newline
// at a join has to be part of one of the pieces: in kPrimesMethod the first piece ends in a space
// before "digits; default exact".
struct CliTextRow {
  // Read only by the compile-time check. The lookup goes by position and does not compare this
  // value, so it serves to prove that the row stands where its id expects it.
  CliText id;
  // Must not be null, as must the German column, because cliTextWith builds a std::string from
  // whichever of the two is chosen.
  const char* english;
  // Needs the same number of "%s" markers as the English text, with the same meaning in the same
  // order, because arguments go in by position. For kEquationDigitsForDegree the caller passes the
  // lowest limit, the highest limit and the degree, and both columns take them in that order. A
  // translation that named the degree first would show the lowest limit in its place.
  const char* german;
};

// In the order of CliText.
constexpr CliTextRow kRows[] = {
    {CliText::kToolSummary, "Orvandel, the mathematics workbench on the command line",
     "Orvandel, die Mathematik-Werkbank auf der Kommandozeile"},
    {CliText::kCalcSummary, "scientific calculator: evaluate formulas",
     "wissenschaftlicher Rechner: Formeln berechnen"},
    {CliText::kEquationSummary, "roots of an algebraic equation of degree 1 to 10",
     "Nullstellen einer algebraischen Gleichung vom Grad 1 bis 10"},
    {CliText::kLinearSummary, "solve a system of linear equations loaded from a CSV file",
     "ein lineares Gleichungssystem aus einer CSV-Datei lösen"},
    {CliText::kPrimesSummary, "prime number test, next prime, primes in an interval",
     "Primzahltest, nächste Primzahl, Primzahlen in einem Intervall"},
    {CliText::kFactorsSummary, "prime factors, divisors and their number",
     "Primfaktoren, Teiler und ihre Anzahl"},
    {CliText::kPolySummary,
     "sum, difference, product, quotient with remainder and power of polynomials",
     "Summe, Differenz, Produkt, Quotient mit Rest und Potenz von Polynomen"},
    {CliText::kPlotSummary, "graphs of formulas y = f(x) as SVG, and their roots, extrema and intersections",
     "Graphen von Formeln y = f(x) als SVG, und ihre Nullstellen, Extrema und Schnittpunkte"},
    {CliText::kToolFooter,
     "Without a command, at a terminal, orvandel is the interactive calculator.\n"
     "'orvandel COMMAND --help' describes a command. --lang en|de chooses the language\n"
     "(default: LC_ALL, LC_MESSAGES or LANG).\n"
     "Exit status: 0 success, 1 a computation error, 2 a bad command line or operand,\n"
     "130 interrupted (Ctrl-C).\n"
     "Examples:\n"
     "  orvandel calc --digits 50 'sqrt(2)*pi'\n"
     "  orvandel factors 2^64+1",
     "Ohne Befehl ist orvandel im Terminal der interaktive Rechner.\n"
     "'orvandel BEFEHL --help' beschreibt einen Befehl. --lang en|de wählt die Sprache\n"
     "(Vorgabe: LC_ALL, LC_MESSAGES oder LANG).\n"
     "Rückgabewert: 0 Erfolg, 1 ein Fehler der Berechnung, 2 eine falsche Befehlszeile oder\n"
     "ein falscher Operand, 130 abgebrochen (Strg-C).\n"
     "Beispiele:\n"
     "  orvandel calc --digits 50 'sqrt(2)*pi'\n"
     "  orvandel factors 2^64+1"},
    {CliText::kLabelUsage, "Usage", "Aufruf"},
    {CliText::kLabelOptions, "Options", "Optionen"},
    {CliText::kLabelOptionsWord, "OPTIONS", "OPTIONEN"},
    {CliText::kLabelPositionals, "Operands", "Operanden"},
    {CliText::kLabelSubcommands, "Commands", "Befehle"},
    {CliText::kLabelCommand, "COMMAND", "BEFEHL"},
    {CliText::kLabelRequired, "REQUIRED", "NÖTIG"},
    {CliText::kLabelExcludes, "Excludes", "Schließt aus"},
    {CliText::kLabelNeeds, "Needs", "Braucht"},
    {CliText::kHelpOption, "show this text and exit", "diesen Text zeigen und enden"},
    {CliText::kVersionOption, "show the version and exit", "die Version zeigen und enden"},
    {CliText::kTypeOption, "number type: %s (also cplx, rat, integer); default %s",
     "Zahlentyp: %s (auch cplx, rat, integer); Vorgabe %s"},
    {CliText::kDigitsOption, "significant digits, %s to %s; default %s",
     "signifikante Stellen, %s bis %s; Vorgabe %s"},
    {CliText::kBaseOption, "base of integer results and inputs: %s; default 10",
     "Basis ganzzahliger Ergebnisse und Eingaben: %s; Vorgabe 10"},
    {CliText::kHexOption, "the same as --base 16", "dasselbe wie --base 16"},
    {CliText::kGroupOption, "thousands separators in results",
     "Tausendertrennzeichen in Ergebnissen"},
    {CliText::kJsonOption,
     "JSON Lines: one object a result, with command, input, code, result or error",
     "JSON Lines: ein Objekt je Ergebnis, mit command, input, code, result oder error"},
    {CliText::kLangOption, "language of texts and results: en or de",
     "Sprache der Texte und Ergebnisse: en oder de"},
    {CliText::kCalcFormulas,
     "formulas, calculated in order; without them one a line from standard input",
     "Formeln, der Reihe nach berechnet; ohne sie eine je Zeile von der Standardeingabe"},
    {CliText::kCalcAngle, "angle unit of sin, cos, tan, their inverses and arg; default rad",
     "Winkeleinheit von sin, cos, tan, ihren Umkehrungen und arg; Vorgabe rad"},
    {CliText::kCalcLowerHex, "lower-case hexadecimal digits", "hexadezimale Ziffern klein"},
    {CliText::kCalcDisplay,
     "notation of results: fixed (no exponent), sci (scientific), mixed (2+1/3); default default",
     "Schreibweise der Ergebnisse: fixed (ohne Exponent), sci (wissenschaftlich), mixed (2+1/3);"
     " Vorgabe default"},
    {CliText::kCalcVar, "a variable, repeatable, defined in order",
     "eine Variable, wiederholbar, der Reihe nach definiert"},
    {CliText::kCalcDecimalSeparator, "decimal separator, one character (default .)",
     "Dezimaltrennzeichen, ein Zeichen (Vorgabe .)"},
    {CliText::kCalcThousandsSeparator,
     "thousands separator, one character (default '), not the decimal one",
     "Tausendertrennzeichen, ein Zeichen (Vorgabe '), nicht das Dezimaltrennzeichen"},
    {CliText::kCalcFooter,
     "Prints each result as the calculator's result box shows it; \"[ ]\" after an integer\n"
     "result: a division dropped a remainder. Real and complex values to 10000 digits,\n"
     "unsigned integers to 20000, exact fractions.\n"
     "Operators: + - * / ^ mod, parentheses; ';' separates function arguments.\n"
     "Functions: sqrt cbrt root exp ln log2 log10 logx abs fact ncr npr gcd lcm powmod\n"
     "  trnc frac rond; sin cos tan asin acos atan (suffix d degrees, g grads: sind,\n"
     "  asing), sinh cosh tanh asinh acosh atanh; complex: sqrtc cbrtc rootc arg argd argg\n"
     "  realp imagp and i; the constant pi (π).\n"
     "Numbers: 1.5, 1.5e-3; unsigned integers also 0x1F (hexadecimal), 0t17 (octal),\n"
     "  0y101 (binary). ans is the previous result.\n"
     "At a terminal without formulas: an interactive prompt (help, quit; Ctrl-C stops a\n"
     "calculation, Ctrl-D leaves).\n"
     "Examples:\n"
     "  orvandel calc --digits 50 'sqrt(2)*pi'\n"
     "  orvandel calc --type uint --base 16 255 'ans+1'",
     "Gibt jedes Ergebnis so aus, wie es das Ergebnisfeld des Rechners zeigt; \"[ ]\" hinter\n"
     "einem ganzzahligen Ergebnis: eine Division hat einen Rest verworfen. Reelle und komplexe\n"
     "Werte bis 10000 Stellen, natürliche Zahlen bis 20000, exakte Brüche.\n"
     "Operatoren: + - * / ^ mod, Klammern; ';' trennt Funktionsargumente.\n"
     "Funktionen: sqrt cbrt root exp ln log2 log10 logx abs fact ncr npr gcd lcm powmod\n"
     "  trnc frac rond; sin cos tan asin acos atan (Endung d Grad, g Gon: sind, asing),\n"
     "  sinh cosh tanh asinh acosh atanh; komplex: sqrtc cbrtc rootc arg argd argg realp\n"
     "  imagp und i; die Konstante pi (π).\n"
     "Zahlen: 1.5, 1.5e-3; natürliche Zahlen auch 0x1F (hexadezimal), 0t17 (oktal),\n"
     "  0y101 (binär). ans ist das vorige Ergebnis.\n"
     "Im Terminal ohne Formeln: eine interaktive Eingabe (help, quit; Strg-C hält eine\n"
     "Berechnung an, Strg-D beendet).\n"
     "Beispiele:\n"
     "  orvandel calc --digits 50 'sqrt(2)*pi'\n"
     "  orvandel calc --type uint --base 16 255 'ans+1'"},
    {CliText::kCalcSeparatorsClash, "the decimal and thousands separators must differ",
     "Dezimal- und Tausendertrennzeichen müssen sich unterscheiden"},
    {CliText::kCalcBadVariable, "--var needs NAME=TEXT with a valid variable name, not '%s'",
     "--var braucht NAME=TEXT mit einem gültigen Variablennamen, nicht '%s'"},
    {CliText::kCalcBadSeparator, "invalid value '%s' for %s", "ungültiger Wert '%s' für %s"},
    {CliText::kEquationCoefficients,
     "the coefficients from the highest down, each a formula (an empty one is 0); without them\n"
     "one a line from standard input",
     "die Koeffizienten vom höchsten an, jeder eine Formel (ein leerer ist 0); ohne sie einer je\n"
     "Zeile von der Standardeingabe"},
    {CliText::kEquationComplex, "the same as --type complex", "dasselbe wie --type complex"},
    {CliText::kEquationExact, "exact values of rational coefficients' roots, with multiplicities",
     "exakte Werte der Nullstellen rationaler Koeffizienten, mit Vielfachheiten"},
    {CliText::kEquationNoMultiplicity, "each root once, without its multiplicity",
     "jede Nullstelle einmal, ohne ihre Vielfachheit"},
    {CliText::kEquationFooter,
     "Prints the roots as the equations window shows them, one a line: \"x1 = 1   [2]\";\n"
     "[2] is the multiplicity. Degree 1 to 10 (2 to 11 coefficients).\n"
     "Examples:\n"
     "  orvandel equation --exact 1 -3 2        (x^2 - 3x + 2 = 0)\n"
     "  orvandel equation --type complex 1 0 1  (x^2 + 1 = 0)",
     "Gibt die Nullstellen so aus, wie das Gleichungsfenster sie zeigt, eine je Zeile:\n"
     "\"x1 = 1   [2]\"; [2] ist die Vielfachheit. Grad 1 bis 10 (2 bis 11 Koeffizienten).\n"
     "Beispiele:\n"
     "  orvandel equation --exact 1 -3 2        (x^2 - 3x + 2 = 0)\n"
     "  orvandel equation --type complex 1 0 1  (x^2 + 1 = 0)"},
    {CliText::kEquationCoefficientCount, "give 2 to 11 coefficients (degree 1 to 10)",
     "2 bis 11 Koeffizienten angeben (Grad 1 bis 10)"},
    {CliText::kEquationDigitsForDegree, "--digits must be from %s to %s for degree %s",
     "--digits muss zwischen %s und %s liegen (Grad %s)"},
    {CliText::kEquationDigitsRange, "; the highest by degree: %s", "; die höchste nach Grad: %s"},
    {CliText::kLinearFile,
     "the system as a CSV file, as the window saves it; \"-\" or none: standard input",
     "das System als CSV-Datei, wie das Fenster sie speichert; \"-\" oder keine: Standardeingabe"},
    {CliText::kLinearSave, "also write the loaded system (\".csv\" added without an extension)",
     "das geladene System auch schreiben (ohne Endung mit \".csv\")"},
    {CliText::kLinearFooter,
     "Prints the solution as the linear systems window shows it: \"x1 = 2\" a line, free\n"
     "parameters named r, s, ...; or that the system has no solution. Up to 25 unknowns.\n"
     "The CSV file: a header a1;a2;...;b, then one equation a line.\n"
     "Examples:\n"
     "  orvandel linear system.csv\n"
     "  printf 'a1;a2;b\\n1;1;3\\n1;-1;1\\n' | orvandel linear --type rational",
     "Gibt die Lösung so aus, wie das Fenster für lineare Gleichungssysteme sie zeigt:\n"
     "\"x1 = 2\" je Zeile, freie Parameter r, s, ...; oder dass das System keine Lösung hat.\n"
     "Bis zu 25 Unbekannte. Die CSV-Datei: eine Kopfzeile a1;a2;...;b, dann eine Gleichung\n"
     "je Zeile.\n"
     "Beispiele:\n"
     "  orvandel linear system.csv\n"
     "  printf 'a1;a2;b\\n1;1;3\\n1;-1;1\\n' | orvandel linear --type rational"},
    {CliText::kLinearNameNotUtf8, "the file name is not UTF-8", "der Dateiname ist kein UTF-8"},
    {CliText::kLinearCutFields,
     "fields longer than %s characters were cut on loading; saving onto the file loaded would "
     "lose them",
     "Felder länger als %s Zeichen wurden beim Laden gekürzt; das Speichern in die geladene "
     "Datei würde sie verlieren"},
    {CliText::kPolyOperator,
     "one of + - * / ^ (/ and ^ take two polynomials; for ^ the second is the exponent, 0 to 20)",
     "eines von + - * / ^ (/ und ^ nehmen zwei Polynome; bei ^ ist das zweite der Exponent, 0 bis "
     "20)"},
    {CliText::kPolyPolynomials,
     "2 to 12 polynomials, each its coefficients from the highest degree down separated by ';'\n"
     "(1;2;1 is x^2 + 2x + 1; each a formula, an empty one is 0); without them one a line from\n"
     "standard input",
     "2 bis 12 Polynome, jedes seine Koeffizienten vom höchsten Grad an, durch ';' getrennt\n"
     "(1;2;1 ist x^2 + 2x + 1; jeder eine Formel, ein leerer ist 0); ohne sie eines je Zeile\n"
     "von der Standardeingabe"},
    {CliText::kPolyFooter,
     "Prints the result as the polynomials window's output box shows it: the operation, then\n"
     "the coefficients b20 ... b0 (and the remainder r for /). Degree up to 20.\n"
     "Examples:\n"
     "  orvandel poly '*' '1;1' '1;-1'     ((x + 1)(x - 1))\n"
     "  orvandel poly / '1;0;-1' '1;1'",
     "Gibt das Ergebnis so aus, wie das Ausgabefeld des Polynomfensters es zeigt: die\n"
     "Operation, dann die Koeffizienten b20 ... b0 (und bei / den Rest r). Grad bis 20.\n"
     "Beispiele:\n"
     "  orvandel poly '*' '1;1' '1;-1'     ((x + 1)(x - 1))\n"
     "  orvandel poly / '1;0;-1' '1;1'"},
    {CliText::kPolyTooManyCoefficients, "a polynomial has at most 21 coefficients (degree 20)",
     "ein Polynom hat höchstens 21 Koeffizienten (Grad 20)"},
    {CliText::kPolyCount, "2 to 12 polynomials are needed", "2 bis 12 Polynome sind nötig"},
    {CliText::kPolyTwoOperands, "/ and ^ take exactly two polynomials",
     "/ und ^ nehmen genau zwei Polynome"},
    {CliText::kPlotFormulas,
     "1 to 6 formulas of x, such as sin(x) or x^2/10 (the variable x, the calculator's functions)",
     "1 bis 6 Formeln von x, etwa sin(x) oder x^2/10 (die Variable x, die Funktionen des Rechners)"},
    {CliText::kPlotX, "the x range FROM:TO (numbers or formulas such as -2*pi:2*pi)",
     "der x-Bereich VON:BIS (Zahlen oder Formeln wie -2*pi:2*pi)"},
    {CliText::kPlotY, "the y range FROM:TO; without it the range fits the curves",
     "der y-Bereich VON:BIS; ohne ihn passt sich der Bereich den Kurven an"},
    {CliText::kPlotSvg, "write the picture as an SVG file", "das Bild als SVG-Datei schreiben"},
    {CliText::kPlotSize, "the picture's size in pixels, WIDTHxHEIGHT",
     "die Größe des Bildes in Pixeln, BREITExHÖHE"},
    {CliText::kPlotMarks, "print the roots, extrema and intersections in the view, one a line",
     "die Nullstellen, Extrema und Schnittpunkte im Ausschnitt ausgeben, eine je Zeile"},
    {CliText::kPlotFooter,
     "Draws the picture the graph window shows, from the same drawing list.\n"
     "Examples:\n"
     "  orvandel plot --x -10:10 --svg out.svg 'sin(x)' 'x^2/10'\n"
     "  orvandel plot --x 0:4 --marks --digits 50 'x^2-2'",
     "Zeichnet das Bild, das das Graphenfenster zeigt, aus derselben Zeichenliste.\n"
     "Beispiele:\n"
     "  orvandel plot --x -10:10 --svg out.svg 'sin(x)' 'x^2/10'\n"
     "  orvandel plot --x 0:4 --marks --digits 50 'x^2-2'"},
    {CliText::kPlotBadRange, "the range '%s' is not FROM:TO with FROM below TO",
     "der Bereich '%s' ist nicht VON:BIS mit VON unter BIS"},
    {CliText::kPlotFormulaCount, "1 to 6 formulas are needed", "1 bis 6 Formeln sind nötig"},
    {CliText::kPlotCannotWrite, "cannot write '%s': %s", "'%s' kann nicht geschrieben werden: %s"},
    {CliText::kPrimesTest, "whether N is a prime number", "ob N eine Primzahl ist"},
    {CliText::kPrimesNext, "the smallest prime number greater than N",
     "die kleinste Primzahl größer als N"},
    {CliText::kPrimesInterval, "the primes from N on among COUNT numbers, and their number",
     "die Primzahlen ab N unter COUNT Zahlen und ihre Anzahl"},
    {CliText::kPrimesMethod,
     "exact: proven, up to %s digits; probabilistic: probable-prime tests, up to %s "
     "digits; default exact",
     "exact: bewiesen, bis %s Stellen; probabilistic: Tests auf wahrscheinliche Primzahlen, "
     "bis %s Stellen; Vorgabe exact"},
    {CliText::kPrimesNumbers,
     "N (and COUNT for --interval, up to %s), in base 10 or 16; without them N a line (for "
     "--interval N and COUNT on two lines) from standard input",
     "N (und COUNT bei --interval, bis %s), zur Basis 10 oder 16; ohne sie N je Zeile (bei "
     "--interval N und COUNT auf zwei Zeilen) von der Standardeingabe"},
    {CliText::kPrimesFooter,
     "One of --test, --next and --interval. Prints what the prime numbers window shows:\n"
     "\"97 is a prime number.\", the next prime, or the primes of the interval in braces and\n"
     "their number.\n"
     "Examples:\n"
     "  orvandel primes --test 2305843009213693951\n"
     "  orvandel primes --interval 1000000 100",
     "Eines von --test, --next und --interval. Gibt aus, was das Primzahlfenster zeigt:\n"
     "\"97 ist eine Primzahl.\", die nächste Primzahl oder die Primzahlen des Intervalls in\n"
     "Klammern und ihre Anzahl.\n"
     "Beispiele:\n"
     "  orvandel primes --test 2305843009213693951\n"
     "  orvandel primes --interval 1000000 100"},
    {CliText::kPrimesModeNeeded, "exactly one of --test, --next and --interval is needed",
     "genau eines von --test, --next und --interval ist nötig"},
    {CliText::kPrimesOperandCount, "--test and --next take N, --interval N and COUNT",
     "--test und --next nehmen N, --interval N und COUNT"},
    {CliText::kFactorsDivisors, "also the divisors: \"D 360 = { 1, 2, ... }\"",
     "auch die Teiler: \"D 360 = { 1, 2, ... }\""},
    {CliText::kFactorsCount, "with --divisors, their number after them: \"[24]\"",
     "bei --divisors ihre Anzahl dahinter: \"[24]\""},
    {CliText::kFactorsNumbers,
     "N, up to %s digits, and COUNT consecutive numbers from N on (default 1, up to %s); "
     "without them a number a line from standard input",
     "N, bis %s Stellen, und COUNT aufeinanderfolgende Zahlen ab N (Vorgabe 1, bis %s); "
     "ohne sie eine Zahl je Zeile von der Standardeingabe"},
    {CliText::kFactorsFooter,
     "Prints a line a number as the prime factors window shows it: \"360 = 2^3 * 3^2 * 5\".\n"
     "Examples:\n"
     "  orvandel factors 2^64+1\n"
     "  orvandel factors --divisors --count 360",
     "Gibt eine Zeile je Zahl aus, wie das Primfaktorenfenster sie zeigt:\n"
     "\"360 = 2^3 * 3^2 * 5\".\n"
     "Beispiele:\n"
     "  orvandel factors 2^64+1\n"
     "  orvandel factors --divisors --count 360"},
    {CliText::kFactorsOperandCount, "N and an optional COUNT are needed",
     "N und optional COUNT sind nötig"},
    {CliText::kTryHelp, "try '%s'", "siehe '%s'"},
    {CliText::kUnknownOption, "unknown option '%s'", "unbekannte Option '%s'"},
    {CliText::kUnknownArgument, "unknown argument '%s'", "unbekanntes Argument '%s'"},
    {CliText::kNeedsOneOf, "needs one of %s, not '%s'", "braucht eines von %s, nicht '%s'"},
    {CliText::kNeedsValue, "%s needs a value", "%s braucht einen Wert"},
    {CliText::kIsNeeded, "%s is needed", "%s ist nötig"},
    {CliText::kDigitsRange, "needs a number from %s to %s, not '%s'",
     "braucht eine Zahl von %s bis %s, nicht '%s'"},
    {CliText::kNotUtf8, "arguments must be UTF-8", "Argumente müssen UTF-8 sein"},
    {CliText::kZeroCharacter, "line %s contains a zero character",
     "Zeile %s enthält ein Nullzeichen"},
    {CliText::kInputUnreadable, "the standard input could not be read",
     "die Standardeingabe konnte nicht gelesen werden"},
    {CliText::kOutputUnwritable, "the output could not be written",
     "die Ausgabe konnte nicht geschrieben werden"},
    {CliText::kInteractiveWelcome, "type a formula, help or quit",
     "eine Formel, help oder quit eingeben"},
    {CliText::kInteractiveHelp,
     "A formula a line, calculated as the calculator's \"=\" does; ans is the previous result.\n"
     "Operators + - * / ^ mod; functions such as sqrt, ln, sin, fact, gcd (see\n"
     "'orvandel calc --help'). Up and down arrows: the history. Ctrl-C stops a calculation,\n"
     "quit, exit or Ctrl-D leave.\n",
     "Eine Formel je Zeile, berechnet wie mit \"=\" im Rechner; ans ist das vorige Ergebnis.\n"
     "Operatoren + - * / ^ mod; Funktionen wie sqrt, ln, sin, fact, gcd (siehe\n"
     "'orvandel calc --help'). Pfeile hoch und runter: der Verlauf. Strg-C hält eine\n"
     "Berechnung an, quit, exit oder Strg-D beenden.\n"},
    {CliText::kInteractiveInterrupted, "stopped", "angehalten"},
};

// Tells whether position and id agree over the whole table. It takes two tests: the loop finds a
// row that is out of place, and the count at the end finds a table that stops too early. Being
// constexpr, it can be evaluated by the assertion below and costs nothing when the tool runs.
constexpr bool rowsInOrder() {
  // A row that is swapped, repeated or left out before the end shows up here, since id and index
  // then differ. If the kToolFooter row at index 8 were deleted, kLabelUsage, whose value is 9,
  // would move up to index 8 and the result would be false.
  for (std::size_t i = 0; i < std::size(kRows); ++i)
    if (static_cast<std::size_t>(kRows[i].id) != i) return false;
  // The loop alone would accept a table whose last rows are missing, because the remaining ones
  // still match. The last enumerator has the value 93, counted from 0, so 94 rows are required.
  // The last enumerator is named here by hand: an id added after kInteractiveInterrupted has to
  // take its place in this line, while one added before it needs only its row at the matching
  // spot.
  return static_cast<std::size_t>(CliText::kInteractiveInterrupted) + 1 == std::size(kRows);
}
// Turns a wrong order into a build error. Without it a misplaced row would make cliText return the
// wording of a different id, with nothing at run time to notice it. To add or move a text, change
// the enum in the header and the table in the same way, at the same place.
static_assert(rowsInOrder(), "the rows follow CliText");

}  // namespace

// Finds the text by index, without a search through the ids. The pointer refers to a string
// literal, so it stays valid until the program ends and the caller must not free it. The language
// is read at each call: declareEquationCommand fetches its help texts while it declares the
// options, so the language has to be settled before that, whereas an error text fetched in
// runEquation follows the language in force at that later time.
const char* cliText(CliText id) {
  // The cast yields the position in the table, 0 for kToolSummary up to 93 for
  // kInteractiveInterrupted. The index is not tested at run time, so id has to be one of the
  // declared enumerators and not a number cast to the type.
  const CliTextRow& row = kRows[static_cast<int>(id)];
  // Only German is asked for, and any other language falls back to English. A third language would
  // need a column in CliTextRow and a branch of its own here.
  return cliLanguage() == kLanguageGerman ? row.german : row.english;
}

// Fills the markers by position and without printf: "%s" is the only sequence with a meaning, and
// the values arrive as strings, so runEquation converts its numbers with std::to_string first. A
// caller should pass as many values as the text has markers, because an omitted b or c still takes
// its turn in the loop with its default.
std::string cliTextWith(CliText id, const std::string& a, const std::string& b,
                        const std::string& c) {
  // The replacements change the length of the text, so they work on a copy; the literal in the
  // table is constant and serves every later call.
  std::string text = cliText(id);
  // The list holds addresses, so the loop visits the three parameters without copying them, which
  // a list of std::string values would do. Its order is the order in which the markers are filled,
  // and the strings outlive the loop because they belong to the caller's call.
  for (const std::string* argument : {&a, &b, &c}) {
    // The search goes byte by byte, which also suits the German texts: in UTF-8 each byte of an
    // umlaut or of ß is above 0x7F, so none can be mistaken for '%' or 's'. The result is a byte
    // offset, the unit that replace expects.
    const std::size_t at = text.find("%s");
    // With no marker left, the remaining values are dropped without an error, which lets texts
    // with one or two markers share this function. The test has to come before the replacement,
    // since npos lies beyond the end of the text and replace would throw std::out_of_range.
    if (at == std::string::npos) break;
    // The 2 is the length of the marker; the value may be shorter or longer, and the rest of the
    // text moves along. Take kNeedsOneOf in English with "10, 16" and "8": the first marker is at
    // offset 13, the six characters put there move the second one to 26, and the text becomes
    // "needs one of 10, 16, not '8'". The third pass finds no marker and ends the loop.
    text.replace(at, 2, *argument);
  }
  // A text without markers arrives here unchanged after a single search. Three passes fill at most
  // three markers, so a text with a fourth one would need another parameter and another entry in
  // the loop's list.
  return text;
}

}  // namespace orv
