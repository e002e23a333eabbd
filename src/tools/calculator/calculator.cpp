/*
 * Evaluates what is typed on the calculator page, keeps the result as limbs and writes it out in
 * the chosen notation. prepareCalculation gathers a job from the page, runCalculation works from
 * that job alone, applyCalculation brings the outcome back to the page, and completeCalculation
 * displays it. The number type, precision and integer width are global, so they are stored beside
 * the result and put back before it is formatted. Changing the notation therefore formats the
 * stored value again and evaluates nothing.
 */
#include "tools/calculator/calculator.h"

#include <algorithm>

#include "app/app_error.h"
#include "app/settings.h"
#include "app/text_buffer.h"
#include "app/ui_text.h"
#include "formula/formula.h"
#include "formula/formula_error.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/conversions.h"
#include "numbers/decimal/number_text.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_text.h"
#include "numbers/integer/rational.h"

namespace orv {

namespace {


std::int64_t integerDigitsFor(NumberType type) {
  if (type == NumberType::UnsignedInteger) return 20000;
  if (type == NumberType::Rational) return 10000;
  return 1;
}

// Puts the context back to what the stored result was computed in.
void applyResultContext(const CalculatorPage& state) {
  setNumberType(state.resultType);
  decSetPrecision(state.resultPrecision);
  gInteger = state.resultWidth;
}

}  // namespace

// Sets the three globals a calculation depends on. For a digit count out of range it records an
// arithmetic error and returns false; the number type has changed by then, while precision and
// width have not.
bool applyCalculatorSettings(const CalculatorSettings& settings) {
  setNumberType(settings.numberType);
  if (settings.digitCount < 1 || settings.digitCount + 1 >= kDecMaxDigits) {
    recordArithmeticError(kErrInvalidArgument);
    return false;
  }
  // Two digits more than are shown, which runCalculation rounds away at the end. The check above
  // keeps the sum within kDecMaxDigits.
  decSetPrecision(settings.digitCount + 2);
  return setIntegerWidthFromDigits(integerDigitsFor(settings.numberType));
}

// Each stored value is checked on its own, and one that does not fit leaves its field at the
// default of CalculatorSettings. A digit count that is too large is the exception: it is cut to
// kCalculatorMaxDigits.
CalculatorSettings calculatorSettingsFrom(const Settings& stored) {
  CalculatorSettings s;
  const auto type = static_cast<NumberType>(stored.numberType);
  if (type == NumberType::Complex || type == NumberType::UnsignedInteger || type == NumberType::Rational)
    s.numberType = type;
  if (stored.angleUnit >= kAngleDegrees && stored.angleUnit <= kAngleGrads)
    s.angleUnit = static_cast<int>(stored.angleUnit);
  if (stored.decimalPrecision >= 1) s.digitCount = std::min(stored.decimalPrecision, kCalculatorMaxDigits);
  const std::int64_t base = stored.outputBase;
  if (base == 2 || base == 8 || base == 16) s.outputBase = static_cast<int>(base);
  s.lowerCaseHex = stored.lowerCaseHex;
  s.groupDigits = stored.groupCalculator;
  return s;
}

int outputBaseOf(const CalculatorSettings& settings) {
  const int b = settings.outputBase;
  return b == 2 || b == 8 || b == 16 ? b : 10;
}

// Compares the totals only, not the positions: "2*(3+(4" gains two parentheses, while ")(" is
// balanced by count and stays as it is. Returns how many were added.
int appendMissingParentheses(std::u16string& input) {
  const auto open = std::count(input.begin(), input.end(), u'(');
  const auto close = std::count(input.begin(), input.end(), u')');
  if (open <= close) return 0;
  input.append(static_cast<std::size_t>(open - close), u')');
  return static_cast<int>(open - close);
}

// Marks the angle unit in the formula text itself by a letter behind each function that takes or
// gives a plain angle: in degrees, sin(30) becomes sind(30). For other units the text is returned
// unchanged.
std::u16string withAngleUnit(const std::u16string& input, int angleUnit) {
  if (angleUnit != kAngleDegrees && angleUnit != kAngleGrads) return input;
  const char16_t suffix = angleUnit == kAngleDegrees ? u'd' : u'g';
  FormulaContext context;
  context.text = input.c_str();
  std::u16string out;
  // Everything in input before this index is already in out.
  std::uint64_t copied = 0;
  std::uint64_t position = 0;
  FormulaToken token;
  for (;;) {
    position = nextToken(context, position, token);
    // An invalid token ends the marking too; the text from there on is copied as typed.
    if (token.code == kFtEnd || token.code == kFtInvalid) break;
    const bool plainAngle =
        (token.code >= kFnSin && token.code <= kFnAtan) || token.code == kFnArg;
    if (!plainAngle) continue;
    const std::uint64_t end = token.start + token.length;
    out.append(input, copied, end - copied);
    out.push_back(suffix);
    copied = end;
  }
  out.append(input, copied, std::u16string::npos);
  return out;
}

namespace {

struct Evaluation {
  std::uint32_t error = 0;
  std::uint64_t position = 0;
  bool inexact = false;
  int side = 0;  // of the result, for its rounding to digits
};

// The variables passed to the evaluator point into the strings of list, and the context into
// input, so both must stay unchanged until evaluateFormula returns. The outcome is copied from the
// context, which ends with this call.
Evaluation evaluateInto(Limb* result, const std::u16string& input,
                        const std::vector<CalculatorVariable>& list, std::int64_t digits) {
  std::vector<FormulaVariable> variables(list.size());
  for (std::size_t i = 0; i < list.size(); ++i)
    variables[i] = FormulaVariable{list[i].name.c_str(), list[i].value.c_str(), nullptr};
  FormulaContext context;
  context.text = input.c_str();
  // Set whatever the page's own grouping is: the text of ans comes from the display and can
  // contain group separators.
  context.flags = TextFlag::GroupDigits;
  context.variableCount = static_cast<std::int64_t>(variables.size());
  context.variables = variables.data();
  context.result = result;
  context.resultDigits = digits;
  evaluateFormula(context);
  return Evaluation{context.error, context.errorPosition, context.inexact != 0, context.resultSide};
}

}  // namespace

CalculationJob prepareCalculation(const CalculatorPage& state, const std::u16string& input,
                                  const std::vector<CalculatorVariable>& store) {
  return CalculationJob{state.settings, input, calculationVariables(state.answerText, store)};
}

// Evaluates the job and reports errors itself. The returned flags are separate: valueWritten says
// that there is a value to store, ok that no error was met on the way.
CalculationResult runCalculation(const CalculationJob& job) {
  CalculationResult out;
  out.numberType = job.settings.numberType;
  if (!applyCalculatorSettings(job.settings)) {
    takeArithmeticError(kAppErrCalculation);
    return out;
  }
  HeapMark mark;
  // valSize() is read under the first number type, but a second evaluation as reals writes to the
  // same buffer. It is therefore at least as large as a stored result, whose size is the same for
  // every type.
  const std::size_t bytes = std::max<std::size_t>(kStoredResultBytes, valSize());
  Limb* result = reinterpret_cast<Limb*>(heapAllocate(bytes));
  const std::int64_t digits = job.settings.digitCount;
  Evaluation e = evaluateInto(result, job.input, job.variables, digits);
  // Any error of a rational calculation except a stop leads here, a mistyped formula included.
  // Only success as reals changes the reported number type; otherwise the settings of the job are
  // applied again.
  if (e.error != 0 && e.error != kFormulaStopped && job.settings.numberType == NumberType::Rational) {
    // Functions without exact values (sin, ln, ...) are worked out as reals instead.
    setNumberType(NumberType::Real);
    const Evaluation real = evaluateInto(result, job.input, job.variables, digits);
    if (real.error == 0)
      out.numberType = NumberType::Real;
    else
      applyCalculatorSettings(job.settings);
    // The outcome as reals replaces the first one even when it failed, so the message and its
    // position come from the second evaluation.
    e = real;
  }
  out.ok = e.error == 0;
  if (e.error == kFormulaStopped) {
    raiseAppError(kAppErrStopped);
  } else if (e.error != 0) {
    char16_t text[kFormulaErrorTextCapacity + 1];
    formulaErrorText(e.error, e.position, text);
    raiseAppError(kAppErrFormula, text);
  } else {
    out.valueWritten = true;
    out.inexact = e.inexact;
    out.storedResult.assign(kStoredResultBytes / sizeof(Limb), 0);
    const NumberType type = currentNumberType();
    if (type == NumberType::Real || type == NumberType::Complex) {
      // Brings the value from the working precision down to the digits asked for. With digitCount
      // 3, 1.2345 is stored as 1.23 and counts as rounded, while 1.5 stays equal and does not.
      valRoundDigits(out.storedResult.data(), result, digits, e.side);
      // Infinities and NaN come through rounding unchanged.
      const auto lost = [](const Limb* rounded, const Limb* x) {
        return !decIsSpecial(x) && decCompare(rounded, x) != 0;
      };
      const Limb* stored = out.storedResult.data();
      out.rounded = lost(stored, result) ||
                    (type == NumberType::Complex && lost(cplxImag(stored), cplxImag(result)));
    } else {
      valCopy(out.storedResult.data(), result);
    }
    // The context the value was computed in, which after a second evaluation is no longer that of
    // the job. applyResultContext sets it again before the value is formatted.
    out.type = type;
    out.precision = gDecimal.precisionDigits;
    out.width = gInteger;
    // An error still pending here clears ok but not valueWritten, so applyCalculation stores the
    // value all the same.
    if (arithmeticError() != 0) out.ok = false;
  }
  takeArithmeticError(kAppErrCalculation);
  return out;
}

// Takes over a number type changed by the calculation, so that the page goes on in reals once a
// rational formula needed them, and flags the settings as changed.
void applyCalculation(CalculatorPage& state, const CalculationResult& result) {
  if (result.numberType != state.settings.numberType) {
    state.settings.numberType = result.numberType;
    state.settingsChanged = true;
  }
  // After a failed or stopped calculation the page keeps its previous result together with the
  // context that belongs to it.
  if (!result.valueWritten) return;
  state.resultInexact = result.inexact;
  state.resultRounded = result.rounded;
  state.storedResult = result.storedResult;
  state.resultType = result.type;
  state.resultPrecision = result.precision;
  state.resultWidth = result.width;
}

// Runs the whole path from input to stored result, but shows nothing; that is left to
// completeCalculation.
bool calculate(CalculatorPage& state, const std::u16string& input,
               const std::vector<CalculatorVariable>& store) {
  const CalculationResult result = runCalculation(prepareCalculation(state, input, store));
  applyCalculation(state, result);
  return result.ok;
}

// Starts each new result in default notation. Formatting also sets answerText, the value of ans in
// the next calculation, and resultShown then lets the notation toggles work.
void completeCalculation(CalculatorPage& state) {
  state.displayMode = kDisplayDefault;
  showStoredResult(state);
  state.answerDefined = true;
  state.resultShown = true;
}

namespace {

bool isOne(const Limb* a) { return bigLength(a) == 1 && a[0] == 1; }

// Says whether automatic notation would show x with an exponent, which toggleFixedScientific uses
// to skip a mode that changes nothing. With 10 digits, exponents from -3 to 9 stay fixed.
// Infinities and NaN have no exponent to judge.
bool decWouldBeScientific(const Limb* x, std::int64_t digitCount) {
  if (decIsSpecial(x)) return false;
  const std::int64_t e = decExponent(x);
  return e < -3 || e >= digitCount;
}

TextFlags notationFlags(int mode) {
  if (mode == kDisplayFixed) return TextFlag::FixedNotation | TextFlag::StripTrailingZeros;
  if (mode == kDisplayScientific)
    return TextFlag::ScientificNotation | TextFlag::StripTrailingZeros;
  // No flag leaves the choice to automatic notation.
  return 0;
}

// Writes a real or complex value; automatic notation uses the digit count as its upper bound.
void formatDecimalValue(TextBuffer& out, const Limb* x, bool complex, TextFlags flags,
                        std::int64_t digitCount) {
  // The bounds are shared by all number output, so they are saved here and restored below, also
  // after a failed format.
  const std::int64_t lower = gNumberText.fixedLower;
  const std::int64_t upper = gNumberText.fixedUpper;
  gNumberText.fixedLower = -4;
  gNumberText.fixedUpper = digitCount;
  if (complex) {
    const std::int64_t n = cplxFormat(out.text, out.capacity, x, flags);
    out.length = n;
    // cplxFormat signals a lack of room by an arithmetic error; a length beyond the capacity turns
    // that into the overflow showStoredResult tests for.
    if (arithmeticError() == kErrBufferTooSmall) out.length = out.capacity + 1;
  } else {
    decFormat(out, x, flags);
  }
  gNumberText.fixedLower = lower;
  gNumberText.fixedUpper = upper;
}

// A fraction as a mixed number, whole part and remainder grouped as the plain fraction is.
void formatMixedFraction(TextBuffer& out, const Limb* a, TextFlags grouping) {
  ScratchMark mark;
  Limb* q = bigScratch();
  Limb* r = bigScratch();
  divMod(q, r, ratNumerator(a), ratDenominator(a));
  // The sign is kept in a[0], apart from the numerator, and goes before both parts: -7/3 gives
  // "-2-1/3". When the whole part is zero only the second sign is written, so -1/3 gives "0-1/3".
  const bool negative = a[0] == 1 && !bigIsZero(ratNumerator(a));
  const TextFlags f = grouping | TextFlag::NoTerminator;
  if (negative && !bigIsZero(q)) appendChar(out, u'-');
  formatUnsigned(out, q, f);
  appendChar(out, negative ? u'-' : u'+');
  formatUnsigned(out, r, f);
  appendChar(out, u'/');
  formatUnsigned(out, ratDenominator(a), f);
}

}  // namespace

// Rebuilds resultBox, answerText and digitsShown from the stored value in the current display
// mode. The stored value itself is not changed, so a mode whose text is too long can be followed
// by one that fits.
void showStoredResult(CalculatorPage& state) {
  applyResultContext(state);
  const CalculatorSettings& s = state.settings;
  std::vector<char16_t> storage(static_cast<std::size_t>(kAnswerCapacity) + 1);
  TextBuffer out = makeTextBuffer(storage.data(), kAnswerCapacity);
  const TextFlags grouping = s.groupDigits ? TextFlag::GroupDigits : 0;
  const Limb* x = state.storedResult.data();
  state.digitsShown = -1;
  bool ellipsis = false;
  // An error left from earlier would otherwise be taken for a lack of room in this output.
  clearArithmeticError();
  switch (state.resultType) {
    case NumberType::UnsignedInteger: {
      const int base = outputBaseOf(s);
      TextFlags f = grouping | TextFlag::NoTerminator;
      if (base != 10) {
        appendText(out, base == 2 ? u"0y" : base == 8 ? u"0t" : u"0x");
        // The base goes into the flag word as its own number.
        f |= static_cast<TextFlags>(base);
        if (s.lowerCaseHex) f |= TextFlag::LowerCaseHex;
      } else if (state.displayMode == kDisplayScientific) {
        f |= TextFlag::ScientificNotation | TextFlag::StripTrailingZeros;
      }
      // Counting starts behind the prefix, so 0xff has two digits. Letters count because they are
      // hexadecimal digits, and group separators do not.
      const std::int64_t before = out.length;
      formatUnsigned(out, x, f);
      // In scientific notation digitsShown stays -1, meaning no count.
      if (state.displayMode != kDisplayScientific) {
        std::int64_t count = 0;
        for (std::int64_t i = before; i < std::min(out.length, out.capacity); ++i)
          if (isFormulaDigit(out.text[i]) || isFormulaLetter(out.text[i])) ++count;
        state.digitsShown = count;
      }
      break;
    }
    case NumberType::Real:
    case NumberType::Complex:
      formatDecimalValue(out, x, state.resultType == NumberType::Complex,
                         grouping | notationFlags(state.displayMode), s.digitCount);
      break;
    case NumberType::Rational:
      if (state.displayMode == kDisplayMixed) {
        formatMixedFraction(out, x, grouping);
        ellipsis = true;
      } else if (state.displayMode == kDisplayDefault) {
        out.length = formatRational(out.text, out.capacity, x, grouping);
        if (arithmeticError() == kErrBufferTooSmall) out.length = out.capacity + 1;
      } else {
        ScratchMark mark;
        Limb* value = decAllocate();
        Limb* rounded = decAllocate();
        const int side = rationalToDec(value, x);
        // value may already be shorter than the exact fraction, as for 1/3; side hands what the
        // conversion knows of the rest to this second rounding.
        decRoundDigitsFrom(rounded, value, s.digitCount, side);
        formatDecimalValue(out, rounded, false, grouping | notationFlags(state.displayMode),
                           s.digitCount);
      }
      break;
  }
  // Must come before the general overflow case, which would replace the cut fraction by the
  // message.
  if (overflowed(out) && ellipsis) {
    finish(out);  // a mixed fraction is cut with "…" and reported
  } else if (overflowed(out) || arithmeticError() == kErrBufferTooSmall) {
    clearArithmeticError();
    // The message goes to the result box only; an empty answerText keeps it from becoming the
    // value of ans.
    state.answerText.clear();
    state.resultBox = uiText(kSlotNumberTooLong);
    state.digitsShown = -1;
    return;
  }
  const std::int64_t length = std::min(out.length, out.capacity);
  state.answerText.assign(storage.data(), static_cast<std::size_t>(length));
  state.resultBox = state.answerText;
}

// Steps from default to fixed to scientific and back to default, entering at fixed from a mixed
// fraction. Modes that would look like the one before are passed over, as decided for each type
// below.
void toggleFixedScientific(CalculatorPage& state) {
  if (!state.resultShown) return;
  applyResultContext(state);
  int mode = state.displayMode == kDisplayFixed ? kDisplayScientific
             : state.displayMode == kDisplayScientific ? kDisplayDefault
                                                       : kDisplayFixed;
  const Limb* x = state.storedResult.data();
  const std::int64_t digits = state.settings.digitCount;
  switch (state.resultType) {
    case NumberType::UnsignedInteger:
      // An integer in fixed notation looks like the default, so the cycle has two modes. The same
      // holds for a whole fraction below.
      if (mode == kDisplayFixed) mode = kDisplayScientific;
      break;
    case NumberType::Rational:
      if (mode == kDisplayFixed && isOne(ratDenominator(x))) mode = kDisplayScientific;
      break;
    case NumberType::Real:
    case NumberType::Complex: {
      const bool real = decWouldBeScientific(x, digits);
      // A complex value skips a mode only when both parts would get the same automatic notation;
      // otherwise each of the three modes looks different.
      const bool skip = state.resultType == NumberType::Real ||
                        real == decWouldBeScientific(cplxImag(x), digits);
      // With 20 digits, 12.5 is fixed by default and alternates with scientific, while 1e30 is
      // scientific by default and alternates with fixed. The two lines never both act, since they
      // need opposite values of real.
      if (skip && mode == kDisplayFixed && !real) mode = kDisplayScientific;
      if (skip && mode == kDisplayScientific && real) mode = kDisplayDefault;
      break;
    }
  }
  state.displayMode = mode;
  showStoredResult(state);
}

// Turns a mixed fraction back to the default and any other notation into a mixed fraction, except
// for whole numbers, which have no fractional part to split off and go to the default.
void toggleMixedFraction(CalculatorPage& state) {
  if (!state.resultShown || state.resultType != NumberType::Rational) return;
  applyResultContext(state);
  if (state.displayMode == kDisplayMixed)
    state.displayMode = kDisplayDefault;
  else
    state.displayMode =
        isOne(ratDenominator(state.storedResult.data())) ? kDisplayDefault : kDisplayMixed;
  showStoredResult(state);
}

// Sets a mode directly, without the skipping of the toggles. One that does not suit the result
// becomes the default: mixed for reals, anything but scientific for whole fractions, and for
// integers anything but scientific in base 10.
void showInDisplayMode(CalculatorPage& state, int mode) {
  if (!state.resultShown) return;
  const bool whole = state.resultType == NumberType::Rational &&
                     isOne(ratDenominator(state.storedResult.data()));
  switch (state.resultType) {
    case NumberType::UnsignedInteger:
      if (mode != kDisplayScientific || outputBaseOf(state.settings) != 10) mode = kDisplayDefault;
      break;
    case NumberType::Rational:
      if (whole && mode != kDisplayScientific) mode = kDisplayDefault;
      break;
    case NumberType::Real:
    case NumberType::Complex:
      if (mode == kDisplayMixed) mode = kDisplayDefault;
      break;
  }
  state.displayMode = mode;
  showStoredResult(state);
}

// Empties the display and forgets the answer. The stored limbs remain, but with resultShown false
// the toggles no longer reach them; the settings are kept.
void clearAll(CalculatorPage& state) {
  state.resultInexact = false;
  state.displayMode = kDisplayDefault;
  state.answerDefined = false;
  state.answerText.clear();
  state.resultShown = false;
  state.resultBox.clear();
  state.digitsShown = -1;
}

// --- variable store rules -------------------------------------------------------------------

bool isValidVariableName(const std::u16string& name) {
  if (name.empty() || name.size() > static_cast<std::size_t>(kVariableNameCapacity)) return false;
  if (!isFormulaLetter(name[0])) return false;
  for (char16_t c : name)
    if (!isFormulaLetter(c) && !isFormulaDigit(c)) return false;
  // These names already have a meaning in formulas; ans is added by calculationVariables itself.
  return name != u"e" && name != u"i" && name != u"\u03C0" && name != u"pi" && name != u"ans";
}

// Stores a value independently of the separators in use: with "." for groups and "," for decimals,
// "1.234,5" becomes "1234.5". calculationVariables puts the current decimal separator back.
std::u16string storedVariableValue(const std::u16string& typed) {
  std::u16string out;
  for (char16_t c : typed) {
    const char16_t* g = gNumberText.groupSeparator;
    const char16_t* d = gNumberText.decimalSeparator;
    // Tested first, so that a "." used for grouping is dropped and not taken for a decimal point.
    if (c == g[0] || c == g[1] || c == g[2]) continue;
    out.push_back(c == d[0] || c == d[1] || c == d[2] ? u'.' : c);
  }
  return out;
}

// Gives the lowest free name from var00 to var99: with var00 and var02 in the store, var01. Only
// names of exactly this form count as used, and "var" is returned once all hundred are.
std::u16string newVariableName(const std::vector<CalculatorVariable>& store) {
  bool used[100] = {};
  for (const CalculatorVariable& v : store) {
    const std::u16string& n = v.name;
    if (n.size() == 5 && n.compare(0, 3, u"var") == 0 && isFormulaDigit(n[3]) && isFormulaDigit(n[4]))
      used[(n[3] - u'0') * 10 + (n[4] - u'0')] = true;
  }
  for (int k = 0; k < 100; ++k) {
    if (used[k]) continue;
    std::u16string name = u"var";
    name.push_back(static_cast<char16_t>(u'0' + k / 10));
    name.push_back(static_cast<char16_t>(u'0' + k % 10));
    return name;
  }
  return u"var";
}

// Builds the evaluator's list with ans in front. The answer text is passed as displayed, since it
// was formatted with separators already, while stored values still have "." for the decimal
// separator.
std::vector<CalculatorVariable> calculationVariables(const std::u16string& answerText,
                                                     const std::vector<CalculatorVariable>& store) {
  std::vector<CalculatorVariable> list;
  list.reserve(store.size() + 1);
  list.push_back(CalculatorVariable{u"ans", answerText});
  const char16_t separator = gNumberText.decimalSeparator[0];
  for (const CalculatorVariable& v : store) {
    // A copy, so that the store keeps its neutral form.
    CalculatorVariable entry = v;
    std::replace(entry.value.begin(), entry.value.end(), u'.', separator);
    list.push_back(std::move(entry));
  }
  return list;
}

}  // namespace orv
