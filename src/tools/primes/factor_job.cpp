/*
 * Factors job.count consecutive integers, starting at job.number, or lists their divisors, and
 * sends the results to the page as short pieces of text. factorIntegers runs the loop and passes
 * each finished number to one FactorOutput, which formats and reports it. runFactorJob runs that
 * loop as the body of a worker. Values are pairs of 64-bit limbs, low limb first.
 */
#include "tools/primes/factor_job.h"

#include "app/app_error.h"
#include "app/text_buffer.h"
#include "app/ui_text.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_text.h"
#include "tools/primes/factors.h"
#include "tools/primes/heap_mark.h"
#include "tools/primes/job_end.h"

namespace orv {
namespace {

class FactorOutput {
 public:
  explicit FactorOutput(const FactorJob& job)
      : job_(job),
        estimate_(textLengthEstimate(job.outputFlags)),
        factors_(heapTextBuffer(estimate_ + 20)),
        divisors_(heapTextBuffer(estimate_ + 10)) {}

  void writeFactors(const Limb* y, const Factorization& f) {
    // A negative count marks a factorization without a usable list, so no line is begun.
    if (f.count < 0) {
      raiseAppError(kAppErrInternal);
      return;
    }
    TextBuffer& head = start(factors_);
    appendBigUnsigned(head, y, job_.outputFlags);
    appendText(head, u" = ");
    send(head);
    if (f.count == 0) {
      TextBuffer& none = start(factors_);
      appendText(none, uiText(kSlotNoPrimeFactors));
      send(none);
    }
    for (std::int64_t i = 0; i < f.count; ++i) {
      TextBuffer& piece = start(factors_);
      appendBigUnsigned(piece, f.primes[i], job_.outputFlags);
      // An exponent of 1 is left out, so 12 appears as "2^2 * 3". The exponent is widened to two
      // limbs because the formatter takes numbers in that form.
      if (f.exponents[i] >= 2) {
        const Limb exponent[2] = {f.exponents[i], 0};
        appendChar(piece, u'^');
        appendBigUnsigned(piece, exponent, job_.outputFlags);
      }
      if (i + 1 < f.count) appendText(piece, u" * ");
      send(piece);
    }
    TextBuffer& end = start(factors_);
    appendText(end, u"\r\n");
    send(end);
  }

  // After a stop: the lines so far are whole, the note ends the run.
  void writeStopped() {
    TextBuffer& note = start(factors_);
    appendText(note, uiText(kSlotStoppedNote));
    appendText(note, u"\r\n");
    send(note);
  }

  void writeDivisors(const Limb* y, const DivisorList& list) {
    TextBuffer& head = start(divisors_);
    appendText(head, uiText(kSlotDivisorPrefix));
    appendBigUnsigned(head, y, job_.outputFlags);
    appendText(head, u" = { ");
    send(head);
    for (std::int64_t i = 0; i < list.count; ++i) {
      TextBuffer& piece = start(divisors_);
      // Each divisor takes two limbs, so divisor i starts at values + 2 * i.
      appendBigUnsigned(piece, list.values + 2 * i, job_.outputFlags);
      if (i + 1 < list.count) appendText(piece, u", ");
      send(piece);
    }
    TextBuffer& end = start(divisors_);
    appendText(end, u" }");
    if (job_.countDivisors) appendFormat(end, u"  [%d]", static_cast<std::int32_t>(list.count));
    appendText(end, u"\r\n");
    send(end);
  }

 private:
  // Only the length is reset and the storage is reused, so a buffer holds one piece at a time and
  // must be sent before the next start.
  static TextBuffer& start(TextBuffer& buffer) {
    buffer.length = 0;
    return buffer;
  }
  void send(TextBuffer& piece) {
    finish(piece);
    reportProgress(job_.page, piece.text);
  }

  // Kept as a reference, so the job has to outlive this object.
  const FactorJob& job_;
  std::int64_t estimate_;
  TextBuffer factors_;
  TextBuffer divisors_;
};

// y as the argument of error 3101, in the output's base and grouping.
void raiseTooManyFactors(const Limb* y, TextFlags flags) {
  HeapMark mark;
  TextBuffer argument = heapTextBuffer(textLengthEstimate(flags));
  appendBigUnsigned(argument, y, flags);
  finish(argument);
  raiseAppError(kAppErrTooManyFactors, argument.text);
}

}  // namespace

void factorIntegers(const FactorJob& job) {
  HeapMark mark;
  FactorOutput out(job);
  Limb y[2] = {job.number[0], job.number[1]};
  Factorization factors;
  // The list writes into storage supplied by the job and is reused for each number.
  DivisorList list{0, job.divisorStorage};
  for (std::uint64_t i = 0; i < job.count; ++i) {
    const FactorOutcome outcome = factorize(factors, y, computationCancel());
    takeArithmeticError(kAppErrFactorOverflow);
    if (factors.count < 0) raiseTooManyFactors(y, job.outputFlags);
    if (outcome != FactorOutcome::kComplete || jobEndRequested()) {
      // The loop also ends here for reasons other than a stop request; only a request adds the
      // note.
      if (computationCancel().requested()) out.writeStopped();
      break;
    }
    if (!job.divisors) {
      out.writeFactors(y, factors);
    } else {
      listDivisors(list, factors);
      if (list.count < 0) {
        raiseTooManyFactors(y, job.outputFlags);
        break;
      }
      out.writeDivisors(y, list);
    }
    // Leaving before the increment means that a run whose last number is 2^128 - 1 does not raise
    // the overflow error.
    if (i + 1 == job.count) break;
    // Past 2^128 - 1 the value becomes 0 with error 200, reported after the next factorization.
    addWord(y, y, 1);
  }
}

void runFactorJob(const FactorJob& job) {
  runWorkerBody(job.page, [&job] { factorIntegers(job); });
}

}  // namespace orv
