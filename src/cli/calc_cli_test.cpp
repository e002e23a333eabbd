#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/ui_text.h"
#include "app/unicode.h"
#include "cli/cli_test_support.h"
#include "tools/calculator/calculator_cases.h"

namespace orv {
namespace {

using CalcRun = test::CliRun;

CalcRun run(std::vector<std::string_view> args, const std::string& input = "") {
  return test::runCliCaptured(args, input);
}

// The calculator's own examples, each as the result box would show it.
TEST(CalcCli, CalculatorExamples) {
  struct Case {
    std::vector<std::string_view> args;
    std::string out;
  };
  const Case cases[] = {
      {{"calc", "sqrt(2"}, "1.414213562\n"},
      {{"calc", "--type", "uint", "--base", "16", "--lower-hex", "255", "ans+1"}, "0xff\n0x100\n"},
      {{"calc", "--type", "uint", "--base", "16", "255"}, "0xFF\n"},
      {{"calc", "--type", "uint", "--base", "2", "5", "ans*2"}, "0y101\n0y1010\n"},
      {{"calc", "--type", "uint", "7/2", "8/2"}, "3 [ ]\n4\n"},
      {{"calc", "--type", "rat", "1/3", "4/2"}, "1/3\n2\n"},
      // sin has no exact value: calculated as a real, and the type stays real afterwards.
      {{"calc", "--type", "rat", "sin(1)", "1/3"}, "0.8414709848\n0.3333333333\n"},
      {{"calc", "--type", "rat", "--display", "mixed", "7/3", "-7/3", "-1/3", "4/2"},
       "2+1/3\n-2-1/3\n0-1/3\n2\n"},
      {{"calc", "1/3"}, "0.3333333333\n"},
      {{"calc", "--digits", "4", "2/3", "ans-0.6667"}, "0.6667\n0\n"},
      {{"calc", "--display", "fixed", "10^20"}, "100000000000000000000\n"},
      {{"calc", "--type", "cplx", "sqrtc(-4;1)", "(1+2i)*(3-i)"}, "-2i\n5+5i\n"},
      {{"calc", "--angle", "deg", "sin(30)+asin(1)"}, "90.5\n"},
      {{"calc", "--angle", "gon", "cos(200)"}, "-1\n"},
      {{"calc", "--var", "x=2", "--var", "y=x+1", "x*3"}, "6\n"},
      {{"calc", "--decimal-separator", ",", "--thousands-separator", ".", "1,5+1.000"}, "1001,5\n"},
      {{"calc", "--group", "1234567"}, "1'234'567\n"},
      {{"calc", "--group", "--thousands-separator", ",", "1234567"}, "1,234,567\n"},
      {{"calc", "--decimal-separator", ",", "1,5"}, "1,5\n"},
      {{"calc", "--", "-2*3"}, "-6\n"},
      {{"calc", "-2*3"}, "-6\n"},
  };
  for (const Case& c : cases) {
    const CalcRun r = run(c.args);
    EXPECT_EQ(r.out, c.out) << c.args.back();
    EXPECT_EQ(r.err, "") << c.args.back();
    EXPECT_EQ(r.status, kExitOk) << c.args.back();
  }
}

// The same table the window tests run: the tool prints what the result box shows.
TEST(CalcCli, SharedCasesPrintWhatTheWindowShows) {
  for (const calculator_cases::Case& c : calculator_cases::kCases) {
    const std::string formula = utf16ToUtf8(c.formula);
    const CalcRun r = run({"calc", "--json", "--type", c.type, formula});
    EXPECT_NE(r.out.find("\"result\":\"" + utf16ToUtf8(c.shown) + "\""), std::string::npos)
        << r.out;
    EXPECT_EQ(r.status, kExitOk) << formula;
  }
}

// --display names the notation shown, whichever the type's default is.
TEST(CalcCli, DisplayOptionChoosesTheNotation) {
  struct Case {
    std::vector<std::string_view> args;
    std::string out;
  };
  const Case cases[] = {
      {{"calc", "--display", "fixed", "255", "1/3", "1e-5"}, "255\n0.3333333333\n0.00001\n"},
      {{"calc", "--display", "sci", "255", "1/3", "2^100"},
       "2.55e+2\n3.333333333e-1\n1.2676506e+30\n"},
      {{"calc", "--display", "mixed", "1/4"}, "0.25\n"},
      {{"calc", "--type", "rat", "--display", "fixed", "1/4", "2^100"},
       "0.25\n1267650600228229401496703205376\n"},
      {{"calc", "--type", "rat", "--display", "sci", "1/4", "2^100"}, "2.5e-1\n1.2676506e+30\n"},
      {{"calc", "--type", "uint", "--display", "fixed", "1200"}, "1200\n"},
      {{"calc", "--type", "uint", "--display", "sci", "1200"}, "1.2e+3\n"},
      {{"calc", "--type", "uint", "--base", "16", "--display", "sci", "255"}, "0xFF\n"},
  };
  for (const Case& c : cases) {
    const CalcRun r = run(c.args);
    EXPECT_EQ(r.out, c.out) << c.args[2];
    EXPECT_EQ(r.status, kExitOk) << c.args[2];
  }
}

TEST(CalcCli, FailuresGoToStandardErrorWithTheStatus) {
  CalcRun r = run({"calc", "2*-3", "1+1"});
  EXPECT_EQ(r.out, "2\n");
  EXPECT_EQ(r.err, "Error in mathematical formula: Syntax error at character position 3!\n");
  EXPECT_EQ(r.status, kExitFailure);
  r = run({"calc", "--lang", "de", "2)"});
  EXPECT_EQ(r.err,
            "Fehler in mathematischer Formel: Die öffnende Klammer für die schließende Klammer "
            "bei Zeichenposition 2 fehlt!\n");
  r = run({"calc", "ans"});  // no answer yet: "ans" has no value
  EXPECT_EQ(r.status, kExitFailure);
  EXPECT_NE(r.err.find("position 1"), std::string::npos);
  EXPECT_EQ(run({"calc", "--type", "uint", "2-3"}).err,
            "Error in mathematical formula: Overflow at character position 4!\n");
  for (std::vector<std::string_view> bad :
       {std::vector<std::string_view>{"calc", "--type", "int", "1"},
        {"calc", "--digits", "0", "1"},
        {"calc", "--digits", "10001", "1"},
        {"calc", "--base", "3", "1"},
        {"calc", "--var", "2x=1", "1"},
        {"calc", "--var", "pi=1", "1"},
        {"calc", "--decimal-separator", "ab", "1"},
        {"calc", "--decimal-separator", ",", "--thousands-separator", ",", "1"},
        // the pair in effect must differ, also when only one of them is given
        {"calc", "--thousands-separator", ".", "1.5"},
        {"calc", "--decimal-separator", "'", "1'5"},
        {"calc", "--decimal-separator", "\n", "1"},
        {"calc", "--thousands-separator", " ", "1"},
        {"calc", "--thousands-separator", "(", "1"},
        {"calc", "--decimal-separator", "-", "1"},
        {"calc", "--thousands-separator", "7", "1"},
        {"calc", "--digits"},
        {"calc", "--frobnicate"}}) {
    r = run(bad);
    EXPECT_EQ(r.status, kExitUsage) << bad[1];
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("orvandel calc: "), std::string::npos);
  }
}

TEST(CalcCli, FormulasFromStandardInputAndJson) {
  const CalcRun lines = run({"calc", "--json"}, "1+1\n\n2*3\r\nsqrt(\n");
  EXPECT_EQ(lines.status, kExitFailure);
  EXPECT_EQ(lines.out,
            "{\"command\":\"calc\",\"input\":\"1+1\",\"code\":0,\"result\":\"2\",\"type\":\"real\","
            "\"inexact\":false,\"fallback\":false}\n"
            "{\"command\":\"calc\",\"input\":\"2*3\",\"code\":0,\"result\":\"6\",\"type\":\"real\","
            "\"inexact\":false,\"fallback\":false}\n"
            "{\"command\":\"calc\",\"input\":\"sqrt()\",\"code\":1007,\"error\":\"Error in "
            "mathematical formula: Syntax error at character position 6!\",\"type\":\"real\"}\n");
  EXPECT_EQ(lines.err, "");
  const CalcRun inexact = run({"calc", "--type", "uint", "--json"}, "7/2\n");
  EXPECT_EQ(inexact.status, kExitOk);
  EXPECT_NE(inexact.out.find("\"result\":\"3\",\"type\":\"uint\",\"inexact\":true"),
            std::string::npos);
  // Formulas as arguments: standard input is not read. sin has no exact value: the rational
  // type falls back to the real one, and says so.
  const CalcRun real = run({"calc", "--type", "rat", "--json", "sin(0)"}, "1+1\n");
  EXPECT_EQ(real.status, kExitOk);
  EXPECT_EQ(real.out,
            "{\"command\":\"calc\",\"input\":\"sin(0)\",\"code\":0,\"result\":\"0\",\"type\":"
            "\"real\",\"inexact\":false,\"fallback\":true}\n");
}

// A value shown is exact only when it is the value computed: 1/3 and sqrt(2) rounded to the
// digit count are not, 1/4 is. A rational too wide for its type is computed as a real, which
// "fallback" says: its sum rounded 10^15000+1 to 10^15000 before the quotient 1 came out.
TEST(CalcCli, JsonSaysWhenTheValueShownIsRounded) {
  struct Case {
    std::vector<std::string_view> args;
    std::string fields;
  };
  const Case cases[] = {
      {{"calc", "--json", "1/4"}, "\"result\":\"0.25\",\"type\":\"real\",\"inexact\":false"},
      {{"calc", "--json", "1/3"}, "\"result\":\"0.3333333333\",\"type\":\"real\",\"inexact\":true"},
      {{"calc", "--json", "--digits", "3", "sqrt(2)"},
       "\"result\":\"1.41\",\"type\":\"real\",\"inexact\":true"},
      {{"calc", "--json", "--type", "complex", "(1+i)/3"}, "\"type\":\"complex\",\"inexact\":true"},
      {{"calc", "--json", "--type", "complex", "(1+i)/4"},
       "\"type\":\"complex\",\"inexact\":false"},
      {{"calc", "--json", "--type", "rat", "1/3"},
       "\"result\":\"1/3\",\"type\":\"rational\",\"inexact\":false,\"fallback\":false"},
      {{"calc", "--json", "--type", "rat", "(10^15000+1)/(10^15000+7)"},
       "\"result\":\"1\",\"type\":\"real\",\"inexact\":false,\"fallback\":true"},
  };
  for (const Case& c : cases) {
    const CalcRun r = run(c.args);
    EXPECT_NE(r.out.find(c.fields), std::string::npos) << r.out;
    EXPECT_EQ(r.status, kExitOk) << r.err;
  }
}

// A zero byte inside a line would cut the formula short: the line is refused by its number and
// the others are computed.
TEST(CalcCli, LinesWithAZeroCharacterAreRefused) {
  const CalcRun r = run({"calc"}, std::string("1+1\0+5\n2*3\n", 11));
  EXPECT_EQ(r.status, kExitFailure);
  EXPECT_EQ(r.out, "6\n");
  EXPECT_EQ(r.err, "orvandel calc: line 1 contains a zero character\n");
}

// Standard input as a terminal gives it: the chunks typed, with Ctrl-C pressed before the chunk
// at interruptAt; a read that Ctrl-C interrupts ends as a failed read does.
class TypedInput : public std::streambuf {
 public:
  TypedInput(std::vector<std::string> chunks, std::size_t interruptAt)
      : chunks_(std::move(chunks)), interruptAt_(interruptAt) {}

 protected:
  int_type underflow() override {
    if (next_ == interruptAt_) {
      ++next_;
      std::raise(SIGINT);
      return traits_type::eof();
    }
    if (next_ >= chunks_.size()) return traits_type::eof();
    std::string& c = chunks_[next_++];
    setg(c.data(), c.data(), c.data() + c.size());
    return traits_type::to_int_type(c[0]);
  }

 private:
  std::vector<std::string> chunks_;
  std::size_t next_ = 0;
  std::size_t interruptAt_;
};

CalcRun runTyped(std::vector<std::string_view> args, std::vector<std::string> chunks,
                 std::size_t interruptAt) {
  TypedInput input(std::move(chunks), interruptAt);
  std::ostringstream out, err;
  const int status = test::runCliWithInput(args, input, out, err);
  return {status, out.str(), err.str()};
}

// Ctrl-C ends the tool with 130: the formula running is stopped and printed nowhere, and no
// later formula is computed, whether the formulas are arguments or lines of standard input.
TEST(CalcCli, CtrlCStopsEverythingWithStatus130) {
  // The first Ctrl-C while the tool waits for the next line.
  CalcRun r = runTyped({"calc"}, {"1+1\n", "2+2\n"}, 1);
  EXPECT_EQ(r.out, "2\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, kExitInterrupted);
  // Ctrl-C while a line was being typed: that line is not computed.
  r = runTyped({"calc"}, {"1+1\n3", "+3\n"}, 1);
  EXPECT_EQ(r.out, "2\n");
  EXPECT_EQ(r.status, kExitInterrupted);
#ifndef _WIN32
  // Ctrl-C once the tool has taken over the signal, while the first formula (many seconds
  // without a stop) runs.
  {
    const test::CtrlCOnceListening ctrlC(std::chrono::milliseconds(0));
    r = run({"calc", "gcd(1e999999999;6)", "1+1"});
  }
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, kExitInterrupted);
#endif
}

#ifndef _WIN32
TEST(CalcCliDeathTest, AFolderAsStandardInputIsAReadError) {
  const std::vector<std::string_view> args = {"calc"};
  EXPECT_EXIT(
      {
        if (std::freopen(::testing::TempDir().c_str(), "r", stdin) == nullptr) std::exit(99);
        std::exit(runCli(args, std::cout, std::cerr));
      },
      ::testing::ExitedWithCode(kExitFailure),
      "orvandel calc: the standard input could not be read");
}
#endif

}  // namespace
}  // namespace orv
