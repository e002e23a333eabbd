#!/usr/bin/env python3
"""Writes src/formula/rounding_cases.inc: formulas whose value, worked at P + 2 digits, ends in
...50 or ...49 (the neighbourhoods of half-way points of P digits), with the exact value rounded
once to P digits, halves away from zero. With --complex: complex sums, differences, products
and quotients, for src/formula/complex_rounding_cases.inc.

Operands have at most P + 2 digits. The basic operations are worked exactly with Python's
decimal module; the functions with PARI/GP at P + 60 digits, far beyond the point where the
rounding is decided. Run once: scripts/gen_rounding_cases.py > src/formula/rounding_cases.inc
      scripts/gen_rounding_cases.py --complex > src/formula/complex_rounding_cases.inc
"""
import random
from fractions import Fraction
import subprocess
import sys
sys.set_int_max_str_digits(100000)
from decimal import Decimal, Context, ROUND_HALF_UP, ROUND_HALF_EVEN, getcontext

getcontext().prec = 50000  # exact: every rounding below is explicit

EXTRA = 60  # digits of the reference values beyond P

# name in the formula, name in gp, inverse in gp, range of the target value
FUNCTIONS = [
    ("sqrt", "sqrt", "({})^2", (0.1, 100.0)),
    ("cbrt", "({})^(1/3)", "({})^3", (0.1, 100.0)),
    ("exp", "exp", "log({})", (0.001, 1000.0)),
    ("ln", "log", "exp({})", (-5.0, 5.0)),
    ("log10", "log({})/log(10)", "10^({})", (-5.0, 5.0)),
    ("log2", "log({})/log(2)", "2^({})", (-5.0, 5.0)),
    ("sin", "sin", "asin({})", (0.05, 0.95)),
    ("cos", "cos", "acos({})", (0.05, 0.95)),
    ("tan", "tan", "atan({})", (0.1, 10.0)),
    ("asin", "asin", "sin({})", (0.05, 1.5)),
    ("acos", "acos", "cos({})", (0.05, 3.0)),
    ("atan", "atan", "tan({})", (0.05, 1.5)),
    ("sinh", "sinh", "asinh({})", (0.1, 100.0)),
    ("cosh", "cosh", "acosh({})", (1.1, 100.0)),
    ("tanh", "tanh", "atanh({})", (0.05, 0.95)),
    ("asinh", "asinh", "sinh({})", (0.1, 5.0)),
    ("acosh", "acosh", "cosh({})", (0.1, 5.0)),
    ("atanh", "atanh", "tanh({})", (0.05, 3.0)),
]
POWERS = ["1.5", "2.5", "0.3", "(-1.5)", "3"]
OPERATIONS = ["+", "-", "*", "/"]


def gp_eval(expressions, digits):
    """Each expression at `digits` significant digits, as Decimals."""
    script = ["default(parisizemax, 2000000000);"]
    for e in expressions:
        script.append("default(realprecision, %d); print(%s)" % (digits, e))
    out = subprocess.run(["gp", "-q", "-f", "-D", "linewrap=0"], input="\n".join(script) + "\n",
                         capture_output=True, text=True, check=True).stdout
    values = [line.replace(" E", "E") for line in out.split("\n") if line.strip()]
    assert len(values) == len(expressions), (out[:400], expressions[:3])
    return [Decimal(v) for v in values]


def gp_number(x):
    sign, digits, exponent = x.as_tuple()
    return "(%s%sE%d)" % ("-" if sign else "", "".join(map(str, digits)) + ".", exponent)


def rounded(x, digits, mode=ROUND_HALF_UP):
    return Context(prec=digits, rounding=mode, Emax=10**6, Emin=-10**6).plus(x)


def halfway(p, low, high, rng):
    """A half-way point between two numbers of p digits, within [low, high), or None."""
    for _ in range(100):
        t = Decimal(repr(rng.uniform(float(low), float(high))))
        if t == 0:
            continue
        lead = rounded(t, min(p, 15), ROUND_HALF_EVEN)
        e = lead.adjusted() - p + 1
        more = "".join(rng.choice("0123456789") for _ in range(max(0, p - 15)))
        top = "".join(map(str, lead.as_tuple().digits)).ljust(min(p, 15), "0")[:min(p, 15)]
        m = int(top + more)
        h = Decimal(m).copy_sign(t).scaleb(e) + Decimal(5).copy_sign(t).scaleb(e - 1)
        if low <= h < high:
            return h
    return None


def ending(y, p):
    """The last two of y's p + 2 digits, rounded halves away from zero, as text."""
    m = rounded(y, p + 2).as_tuple().digits
    m = m + (0,) * (p + 2 - len(m))
    return "%d%d" % (m[p], m[p + 1])


def text(x):
    s = "{:E}".format(x.normalize())
    mantissa, exponent = s.split("E")
    e = int(exponent)
    plain = format(x.normalize(), "f")
    return plain if -6 <= e <= 20 and len(plain) < len(s) + 8 else mantissa + "E" + str(e)


def basic_case(op, p, rng):
    a, b, y = basic_operands(op, p, rng)
    if a is None:
        return None, None
    return "%s%s%s" % (text(a), op, text(b)), y


def basic_operands(op, p, rng):
    """Operands a, b of at most P + 2 digits whose exact a op b lies near a half-way point of
    P digits, and that exact value (None, None, None when none was found)."""
    w = p + 2
    digits = "".join(rng.choice("0123456789") for _ in range(w - 1))
    a = Decimal(rng.choice("123456789") + digits).scaleb(rng.randint(-3, 3) - w + 1)
    exact = Context(prec=4 * w + 40)
    if op == "+":
        h = halfway(p, a * Decimal("1.0001"), a * Decimal("1.3"), rng)
        if h is None:
            return None, None, None
        b = rounded(h - a, w, ROUND_HALF_EVEN)
        y = exact.add(a, b)
    elif op == "-":
        h = halfway(p, a * Decimal("0.7"), a * Decimal("0.9999"), rng)
        if h is None:
            return None, None, None
        b = rounded(a - h, w, ROUND_HALF_EVEN)
        y = exact.subtract(a, b)
    elif op == "*":
        h = halfway(p, Decimal("0.5"), Decimal(50), rng)
        b = rounded(exact.divide(h, a), w, ROUND_HALF_EVEN)
        y = exact.multiply(a, b)
    else:
        h = halfway(p, Decimal("0.5"), Decimal(50), rng)
        b = a
        a = rounded(exact.multiply(h, b), w, ROUND_HALF_EVEN)
        y = Context(prec=w + EXTRA).divide(a, b)
    return a, b, y


def near_halfway(y, p):
    return ending(y, p) in ("50", "49")


def complex_case(op, p, rng):
    """A complex formula of operands of at most P + 2 digits (a sum or difference; a product of
    two complex numbers or by a real or an imaginary one; a quotient by a real), with its exact
    parts, or None."""
    w = p + 2
    exact = Context(prec=4 * w + 40)
    if op in "+-":
        ar, br, yr = basic_operands(op, p, rng)
        ai, bi, yi = basic_operands(op, p, rng)
        if ar is None or ai is None:
            return None
        if rng.random() < 0.5:  # the right operand imaginary: the real part stands alone
            br, yr = Decimal(0), ar
        left = "(%s+%s*i)" % (text(ar), text(ai))
        right = "(%s*i)" % text(bi) if br == 0 else "(%s+%s*i)" % (text(br), text(bi))
        return "%s%s%s" % (left, op, right), yr, yi
    if op == "*" and rng.random() < 0.4:
        return general_product(p, rng)
    a, b, y = basic_operands(op, p, rng)
    if a is None:
        return None
    h = halfway(p, Decimal("0.5"), Decimal(50), rng)
    if op == "*":
        c = rounded(exact.divide(h, b), w, ROUND_HALF_EVEN)  # the other part of the first operand
        z = exact.multiply(c, b)
        if rng.random() < 0.5:  # (a + c i) * b
            return "(%s+%s*i)*%s" % (text(a), text(c), text(b)), y, z
        # (c + a i) * b i = -a b + c b i
        return "(%s+%s*i)*(%s*i)" % (text(c), text(a), text(b)), -y, z
    c = rounded(exact.multiply(h, b), w, ROUND_HALF_EVEN)
    z = Context(prec=w + EXTRA).divide(c, b)
    return "(%s+%s*i)/%s" % (text(a), text(c), text(b)), y, z


def random_operand(w, rng, low=0.1, high=10.0):
    """A number of w digits in [low, high), its sign random."""
    x = rounded(Decimal(repr(rng.uniform(low, high))), w, ROUND_HALF_EVEN)
    x = rounded(x + Decimal(rng.randrange(10**max(0, w - 3))).scaleb(x.adjusted() - w + 1), w,
                ROUND_HALF_EVEN)
    return -x if rng.random() < 0.5 else x


def general_product(p, rng):
    """(a + b i) * (c + d i), d chosen so that a c - b d lies near a half-way point: both
    products of the real part inexact at P + 2 digits."""
    w = p + 2
    exact = Context(prec=4 * w + 40)
    a, b, c = (rounded(Decimal(repr(rng.uniform(0.1, 10.0))), w, ROUND_HALF_EVEN) for _ in range(3))
    a, b, c = (x + Decimal(rng.randrange(10**max(0, w - 3))).scaleb(x.adjusted() - w + 1)
               for x in (a, b, c))
    a, b, c = (rounded(x, w, ROUND_HALF_EVEN) for x in (a, b, c))
    h = halfway(p, exact.multiply(a, c) * Decimal("0.2"), exact.multiply(a, c) * Decimal("0.8"), rng)
    if h is None:
        return None
    d = rounded(exact.divide(exact.subtract(exact.multiply(a, c), h), b), w, ROUND_HALF_EVEN)
    yr = exact.subtract(exact.multiply(a, c), exact.multiply(b, d))
    yi = exact.add(exact.multiply(a, d), exact.multiply(b, c))
    return "(%s+%s*i)*(%s+%s*i)" % (text(a), text(b), text(c), text(d)), yr, yi


def complex_formula(a, b):
    """a + b i as the formula writes it."""
    return "(%s%s%s*i)" % (text(a), "-" if b < 0 else "+", text(abs(b)))


def quotient_parts(a, b, c, d, p):
    """The exact parts of (a + b i) / (c + d i) as Decimals of P + EXTRA digits."""
    fa, fb, fc, fd = (Fraction(x) for x in (a, b, c, d))
    den = fc * fc + fd * fd
    context = Context(prec=p + EXTRA, Emax=10**6, Emin=-10**6)
    parts = ((fa * fc + fb * fd) / den, (fb * fc - fa * fd) / den)
    return [context.divide(Decimal(f.numerator), Decimal(f.denominator)) for f in parts]


def general_quotient(p, rng, kind):
    """(a + b i) / (c + d i) with operands of at most P + 2 digits: "near", a part of the
    quotient near a half-way point; "exact", a part exactly on one (one-digit divisor parts);
    "cancel", a real part whose numerator a c + b d cancels nearly to nothing."""
    w = p + 2
    exact = Context(prec=4 * w + 40)
    if kind == "exact":
        c, d = (Decimal(rng.randint(1, 9) * rng.choice((1, -1))) for _ in range(2))
        h = halfway(p, Decimal("0.5"), Decimal(50), rng)
        if h is None:
            return None
        other = rounded(h * Decimal(repr(rng.uniform(0.2, 2.0))), p + 1, ROUND_HALF_EVEN)
        x, y = (h, other) if rng.random() < 0.5 else (other, h)
        a = exact.subtract(exact.multiply(x, c), exact.multiply(y, d))
        b = exact.add(exact.multiply(x, d), exact.multiply(y, c))
        if len(a.normalize().as_tuple().digits) > w or len(b.normalize().as_tuple().digits) > w:
            return None
    else:
        c, d = random_operand(w, rng), random_operand(w, rng)
        if kind == "cancel":
            a = random_operand(w, rng)
            b = rounded(exact.divide(-exact.multiply(a, c), d), w, ROUND_HALF_EVEN)
        else:
            h = halfway(p, Decimal("0.5"), Decimal(50), rng)
            if h is None:
                return None
            other = random_operand(w, rng, 0.5, 50.0)
            x, y = (h, other) if rng.random() < 0.5 else (other, h)
            a = rounded(exact.subtract(exact.multiply(x, c), exact.multiply(y, d)), w, ROUND_HALF_EVEN)
            b = rounded(exact.add(exact.multiply(x, d), exact.multiply(y, c)), w, ROUND_HALF_EVEN)
    yr, yi = quotient_parts(a, b, c, d, p)
    return "%s/%s" % (complex_formula(a, b), complex_formula(c, d)), yr, yi


def complex_more_main():
    """Cases beyond the first table (a second random stream, appended): general quotients
    near, on and around half-way points and after cancellation, and general products at up to
    the largest digit count."""
    rng = random.Random(42)
    for p in list(range(1, 51)) + [100, 1000, 10000]:
        for kind, want in (("near", 2), ("exact", 2), ("cancel", 1)):
            if p == 10000:
                want = 1
            count = 0
            for _ in range(400):
                case = general_quotient(p, rng, kind)
                if case is None:
                    continue
                formula, yr, yi = case
                if kind == "cancel" or near_halfway(yr, p) or near_halfway(yi, p):
                    count += 1
                    print('{u"%s", %d, u"%s", u"%s"},' % (formula, p, text(rounded(yr, p)),
                                                          text(rounded(yi, p))))
                if count >= want:
                    break
    for p in (5000, 9000, 9990, 10000):
        count = 0
        for _ in range(100):
            case = general_product(p, rng)
            if case is None:
                continue
            formula, yr, yi = case
            if near_halfway(yr, p):
                count += 1
                print('{u"%s", %d, u"%s", u"%s"},' % (formula, p, text(rounded(yr, p)),
                                                      text(rounded(yi, p))))
            if count >= 1:
                break


def complex_main():
    rng = random.Random(41)
    print("// Generated by scripts/gen_rounding_cases.py --complex (Python decimal); do not edit.")
    print("// formula, digits, the exact parts rounded once to that many digits")
    for p in list(range(1, 51)) + [1000, 10000]:
        want = 1 if p == 10000 else 2
        for op in OPERATIONS:
            count = 0
            for _ in range(400):
                case = complex_case(op, p, rng)
                if case is None:
                    continue
                formula, yr, yi = case
                if near_halfway(yr, p) or near_halfway(yi, p):
                    count += 1
                    print('{u"%s", %d, u"%s", u"%s"},' % (formula, p, text(rounded(yr, p)),
                                                          text(rounded(yi, p))))
                if count >= want:
                    break
    complex_more_main()


def main():
    rng = random.Random(40)
    precisions = list(range(1, 51)) + [1000, 10000]
    cases = []
    for p in precisions:
        want = 1 if p == 10000 else 2
        for op in OPERATIONS:
            found = {}
            for _ in range(200):
                formula, y = basic_case(op, p, rng)
                if formula is None:
                    continue
                end = ending(y, p)
                if end in ("50", "49") and found.get(end, 0) < want:
                    found[end] = found.get(end, 0) + 1
                    cases.append((formula, p, rounded(y, p)))
                if sum(found.values()) >= 2 * want:
                    break
        entries = [(f, g, inv, r, None) for f, g, inv, r in FUNCTIONS]
        entries += [("^" + y, None, None, (0.2, 50.0), y) for y in POWERS]
        for name, forward, inverse, (low, high), power in entries:
            tries = 8 if p < 1000 else 4
            targets = [halfway(p, low, high, rng) for _ in range(tries * 4)]
            targets = [h for h in targets if h is not None]
            if power is None:
                pre = gp_eval([inverse.format(gp_number(h)) for h in targets], p + 2 + EXTRA)
            else:
                pre = gp_eval(["(%s)^(1/(%s))" % (gp_number(h), power) for h in targets], p + 2 + EXTRA)
            xs = [rounded(x, p + 2, ROUND_HALF_EVEN) for x in pre]
            if power is None:
                call = forward if "{" in forward else forward + "({})"
                ys = gp_eval([call.format(gp_number(x)) for x in xs], p + 2 + EXTRA)
            else:
                ys = gp_eval(["(%s)^(%s)" % (gp_number(x), power) for x in xs], p + 2 + EXTRA)
            found = {}
            for x, y in zip(xs, ys):
                end = ending(y, p)
                if end in ("50", "49") and found.get(end, 0) < want:
                    found[end] = found.get(end, 0) + 1
                    formula = ("(%s)%s" % (text(x), name) if x < 0 else text(x) + name) \
                        if power is not None else "%s(%s)" % (name, text(x))
                    cases.append((formula, p, rounded(y, p)))
        print("P = %d: %d cases" % (p, len(cases)), file=sys.stderr)
    print("// Generated by scripts/gen_rounding_cases.py (Python decimal, PARI/GP); do not edit.")
    print("// formula, digits, the exact value rounded once to that many digits")
    for formula, p, y in cases:
        print('{u"%s", %d, u"%s"},' % (formula, p, text(y)))


if __name__ == "__main__":
    complex_main() if sys.argv[1:] == ["--complex"] else main()
