#!/usr/bin/env python3
"""Writes the hand-made seed inputs of the fuzz targets into fuzz/corpus/<target>/.

Each target reads a few leading bytes of choices (see its source) before the text; the seeds
spell those choices out. Run by hand after changing a target's input layout; the files it writes
are committed, and libFuzzer's own findings are added beside them."""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")

# Characters above 127 reach the targets as one byte each (see FuzzInput::restAsText): the byte
# whose value modulo 24 is the character's index in the target's table.
SPECIAL = {"∞": 0x80, "\u202f": 0x81, "\u00a0": 0x82, "π": 0x83, "α": 0x84, "Α": 0x85,
           "·": 0x86, "−": 0x87, "é": 0x88}


def text_bytes(text):
    return bytes(SPECIAL[c] if ord(c) >= 128 else ord(c) for c in text)


def write(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# number_text: separators pair, precision, reader flags, base pick, writer flags, mode, capacity.
# Reader flags: 1 grouping, 2 invariant separators, 4 infinity, 8 NaN. Mode: 1 complex,
# 2 zero-terminated.
NUMBERS = [
    ("plain", 0, 15, 0, "1.5"), ("negative_small", 0, 15, 0, "-0.000123"),
    ("grouped", 0, 15, 1, "1'234'567.891"), ("exponent", 0, 15, 0, "1e+99"),
    ("exponent_big", 0, 15, 0, "9.99e9223372036854775807"), ("tiny", 0, 15, 0, "1e-999999999999"),
    ("infinity", 0, 15, 4, "∞"), ("infinity_word", 0, 15, 4, "-inf"), ("nan", 0, 15, 8, "NaN"),
    ("comma", 1, 15, 1, "1.234,5"), ("spaces", 0, 15, 0, "  12  "), ("two_points", 0, 15, 0, "1.2.3"),
    ("empty", 0, 15, 0, ""), ("exponent_only", 0, 15, 0, "e5"), ("exponent_open", 0, 15, 0, "1e"),
    ("narrow_space", 2, 15, 1, "1\u202f000,25"), ("round_up", 0, 2, 0, "9.99999"),
    ("long", 0, 250, 0, "3.14159265358979323846264338327950288419716939937510582097494459"),
]
for name, pair, precision, flags, text in NUMBERS:
    write("number_text", name, bytes([pair, precision, flags, 0, 0, 2, 40]) + text_bytes(text))
COMPLEX = [("complex", "1+2i"), ("imaginary", "-i"), ("complex_exponents", "3.5e-3-2.1e4i"),
           ("unit", "i"), ("imaginary_first", "2i+1"), ("complex_bad", "1+i+i")]
for name, text in COMPLEX:
    write("number_text", name, bytes([0, 15, 0, 0, 0, 1, 40]) + text_bytes(text))
write("number_text", "fixed_grouped_writer", bytes([0, 15, 0, 0, 0x41 | 0x80, 0, 10]) + b"1e300")

# integer_text: separators pair, width, base pick (0 default, 1 ten, 2 two, 3 eight, 4 sixteen,
# 7 seven: refused), flags (1 grouping, 2 invariant, 4..32 writer, 64 scaled, 128 terminated),
# exponent for the scaled reader, capacity.
INTEGERS = [
    ("decimal", 40, 0, 0, 0, "255"), ("hex", 40, 4, 0, 0, "FF"), ("hex_lower", 40, 4, 16, 0, "ff"),
    ("grouped", 40, 1, 1 | 4, 0, "1'000'000"), ("whole_exponent", 40, 1, 0, 0, "1.5e3"),
    ("fraction", 40, 1, 0, 0, "1.5"), ("binary", 40, 2, 0, 0, "101"), ("octal", 40, 3, 0, 0, "777"),
    ("signs", 40, 0, 0, 0, "+ 12 "), ("minus", 40, 0, 0, 0, "-1"), ("refused_base", 40, 7, 0, 0, "1"),
    ("too_wide", 3, 0, 0, 0, "123456789012345678901234567890"),
    ("scaled", 40, 1, 64, 3, "1.25"), ("scaled_fraction", 40, 1, 64, 0xFE, "125"),
    ("sci_writer", 40, 1, 32, 0, "1000"),
]
for name, width, base, flags, e, text in INTEGERS:
    write("integer_text", name, bytes([0, width, base, flags, e, 30]) + text_bytes(text))

# formula: separators pair, choice byte (type in bits 0-1: real, complex, integer, fraction;
# precision in bits 2-3; width in bits 4-5; 64 grouping; 128 variables), capacity.
FORMULAS = [
    ("arithmetic", 0, "1+2*3"), ("sqrt", 0, "sqrt(2)"), ("sine", 0, "sin(pi/4)"),
    ("power", 0, "2^100"), ("factorial", 0, "fact(20)"), ("binomial", 0, "ncr(10;3)"),
    ("gcd", 0, "gcd(12;18)"), ("variables", 128, "x*y+n"), ("self_reference", 128, "z+1"),
    ("broken_variable", 128, "α+1"), ("division_by_zero", 0, "1/0"), ("open_paren", 0, "((1)"),
    ("powmod", 2, "powmod(2;100;7)"), ("logx", 0, "logx(2;8)"), ("root", 0, "root(3;27)"),
    ("complex_sqrt", 1, "sqrtc(-4)"), ("round", 0, "round(2.5;0)"), ("mod", 2, "17 mod 5"),
    ("overflow", 0, "1e999999999*10"), ("signs", 0, "-(-(-1))"), ("fraction", 3, "1/3+1/6"),
    ("complex_power", 1, "(1+i)^10"), ("integer_overflow", 2, "2^200"), ("grouped", 64, "1'000*2"),
    ("degrees", 0, "sind(30)+cosg(100)"), ("hyperbolic", 1, "asinh(3)+acosh(0.5)"),
    ("long_gcd", 0, "gcd(1e999999999;6)"), ("long_binomial", 0, "ncr(1e9;5e8)"),
    ("pi_greek", 0, "π*2"), ("unknown_name", 0, "foo(1)"), ("separator_outside", 0, "1;2"),
]
for name, choice, text in FORMULAS:
    write("formula", name, bytes([0, choice, 60]) + text_bytes(text))

# linear_csv: block size - 1, solve choice (1 solve; type in bits 1-2; digits 5 + bits 3.. % 20),
# then the file's bytes.
CSV = [
    ("two", 1, b"a1;a2;b\r\n1;1;2\r\n1;-1;0\r\n"),
    ("three_no_last_newline", 1, b"a1;a2;a3;b\r\n1;0;0;1\r\n0;1;0;2\r\n0;0;1;3"),
    ("formulas", 1 | 6, b"a1;a2;b\r\n1/2;1/3;1\r\n1/4;1/5;2\r\n"),
    ("complex", 1 | 2, b"a1;a2;b\r\ni;1;1+i\r\n1;-i;0\r\n"),
    ("singular", 1, b"a1;a2;b\r\n1;1;2\r\n2;2;4\r\n"),
    ("bad_header", 0, b"a1;b\r\n1;2\r\n"), ("binary", 0, b"a1;a2;b\r\n1;\x00;2\r\n"),
    ("latin1", 0, b"a1;a2;b\r\n\xe9;1;2\r\n1;1;1\r\n"), ("extra_fields", 1, b"a1;a2;b\n1;2;3;4;5\n1\n"),
    ("small_scale", 1, b"a1;a2;b\r\n1e-11;0;1e-11\r\n0;1;1\r\n"),
    ("no_header", 1, b"2;1;5\r\n1;-1;1\r\n"),
    ("extra_equation", 1, b"a1;a2;b\r\n1;0;1\r\n0;1;1\r\n1;1;5\r\n"),
    ("cr_only", 1, b"a1;a2;b\r2;1;5\r1;-1;1\r"),
]
for name, solve, data in CSV:
    write("linear_csv", name, bytes([255, solve]) + data)
write("linear_csv", "tiny_blocks", bytes([0, 0]) + CSV[0][2])


def settings_file(lines):
    return b"\xff\xfe" + "".join(line + "\r\n" for line in lines).encode("utf-16-le")


write("settings", "defaults", settings_file([
    "[options]", "language = (automatic)", "decimal_separator = (automatic)",
    "thousands_separator = (automatic)", "thousands_sep_sci_calc = 0",
    "thousands_sep_equations = 0", "thousands_sep_prime_nums = 0", "[scientific_calculator]",
    "angle_type = rad", "number_type = real", "decimal_precision = 0",
    "output_number_base = 10", "use_lower_case_hex = 0", "[hints]", "show_welcome_hint = 1"]))
write("settings", "chosen", settings_file([
    "[options]", "language = German", "decimal_separator = comma", "thousands_separator = point",
    "thousands_sep_sci_calc = 1", "thousands_sep_equations = 1", "thousands_sep_prime_nums = 1",
    "[scientific_calculator]", "angle_type = gon", "number_type = cplx",
    "decimal_precision = 99999999999999999999999", "output_number_base = 16",
    "use_lower_case_hex = 1", "variable00 = x;2.5", "variable01 = αβ;x*2", "variable02 = empty;",
    "variable99 = last", "[hints]", "show_welcome_hint = 0"]))
write("settings", "unknown_choices", settings_file([
    "[options]", "language = Klingon", "decimal_separator = ???", "[scientific_calculator]",
    "number_type", "variable0", "variable1 =", "variableX = 1"]))
write("settings", "no_bom", "[options]\r\nlanguage = German\r\n".encode("utf-16-le"))
write("settings", "odd_length", settings_file(["[options]"]) + b"\x41")
write("settings", "zero_inside", settings_file(["[options]", "language = Ger\0man"]))
write("settings", "utf8", "\ufeff[options]\nlanguage = German\n".encode("utf-8"))
write("settings", "utf8_no_bom", "[options]\r\nlanguage = German\r\nvariable00 = \u03b1;1\r\n".encode("utf-8"))
write("settings", "utf16be", "\ufeff[options]\r\nlanguage = German\r\n".encode("utf-16-be"))
write("settings", "cut", settings_file(["[options]", "language = German", "variable00 = x;(1+2"])[:-9])

# cli: command (0 calc, 1 equation, 2 poly, 3 primes, 4 factors, 5 linear), then the arguments
# separated by a zero byte, then two zero bytes and standard input.
CLI = [
    ("calc", 0, ["1+1", "sqrt(2)"], ""), ("calc_stdin", 0, ["--digits", "30"], "pi\n2^0.5\n"),
    ("calc_options", 0, ["--type", "cplx", "--group", "--display", "sci", "(1+i)^5"], ""),
    ("calc_separators", 0, ["--decimal-separator", ",", "--thousands-separator", ".", "1,5"], ""),
    ("calc_vars", 0, ["--var", "x=2", "--var", "y=x^2", "x*y"], ""),
    ("calc_rational", 0, ["--type", "rat", "--display", "mixed", "7/3"], ""),
    ("calc_hex", 0, ["--type", "uint", "--base", "16", "--lower-hex", "255"], ""),
    ("calc_json", 0, ["--json", "--lang", "de", "1/0"], ""),
    ("equation", 1, ["1", "0", "-2"], ""), ("poly", 2, ["--help"], ""),
    ("primes", 3, ["97"], ""), ("primes_next", 3, ["--next", "1000"], ""),
    ("factors", 4, ["360"], ""), ("factors_range", 4, ["1000000000000000", "10"], ""),
    ("linear", 5, [], "a1;a2;b\r\n1;1;2\r\n1;-1;0\r\n"),
    ("linear_type", 5, ["--type", "rat", "--digits", "20"], "a1;a2;b\n1/2;1;1\n1;1;2\n"),
]
for name, command, args, stdin in CLI:
    write("cli", name, bytes([command]) + "\0".join(args).encode() + b"\0\0" + stdin.encode())
