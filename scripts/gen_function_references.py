#!/usr/bin/python3
"""Writes src/numbers/functions/reference_values.inc: reference values of the elementary
functions, computed with mpmath at twice the precision and rounded half away from zero.

Run by hand (python3-mpmath); the tests read only the generated table. A case is marked
`near` when the exact value lies within one unit of the function's guard digits of a rounding
boundary, where a last-digit difference is allowed.
"""
import decimal
import os
import mpmath

PRECISIONS = (16, 50, 500)
LONG = 5000  # a few cases only

def exp_guard(x):
    e = mpmath.floor(mpmath.log10(abs(x))) if x != 0 else -1
    return 4 if e < 2 else int(min(e + 3, 38))

def degrees(x):
    return x * mpmath.pi / 180

def grads(x):
    return x * mpmath.pi / 200

# name -> (mpmath function, guard digits from the arguments)
FUNCTIONS = {
    'sqrt': (mpmath.sqrt, lambda x: 2),
    'cbrt': (lambda x: mpmath.sign(x) * mpmath.cbrt(abs(x)), lambda x: 3),
    'exp': (mpmath.exp, exp_guard),
    'exp10': (lambda x: mpmath.power(10, x), exp_guard),
    'exp2': (lambda x: mpmath.power(2, x), exp_guard),
    'ln': (mpmath.ln, lambda x: 3),
    'log2': (lambda x: mpmath.log(x, 2), lambda x: 3),
    'log10': (mpmath.log10, lambda x: 3),
    'logx': (lambda b, x: mpmath.log(x, b), lambda b, x: 4),
    'power': (mpmath.power, lambda x, y: 5 if abs(y) < 1 else int(min(mpmath.floor(mpmath.log10(abs(y))) + 5, 38))),
    'root': (lambda n, x: mpmath.sign(x) * mpmath.root(abs(x), int(n)), lambda n, x: 5),
    'sin': (mpmath.sin, exp_guard),
    'cos': (mpmath.cos, exp_guard),
    'tan': (mpmath.tan, exp_guard),
    'sind': (lambda x: mpmath.sin(degrees(x)), lambda x: exp_guard(degrees(x))),
    'cosg': (lambda x: mpmath.cos(grads(x)), lambda x: exp_guard(grads(x))),
    'asin': (mpmath.asin, lambda x: 4),
    'acos': (mpmath.acos, lambda x: 4),
    'atan': (mpmath.atan, lambda x: 4),
    'atand': (lambda x: mpmath.atan(x) * 180 / mpmath.pi, lambda x: 2),
    'atan2': (mpmath.atan2, lambda y, x: 4),
    'sinh': (mpmath.sinh, exp_guard),
    'cosh': (mpmath.cosh, exp_guard),
    'tanh': (mpmath.tanh, lambda x: 3),
    'asinh': (mpmath.asinh, lambda x: 3),
    'acosh': (mpmath.acosh, lambda x: 3),
    'atanh': (mpmath.atanh, lambda x: 3),
    'fact': (mpmath.factorial, lambda x: 7 if x < 1 else int(min(mpmath.floor(mpmath.log10(x)) + 7, 38))),
    'ncr': (mpmath.binomial, lambda n, k: 19),
    'npr': (lambda n, k: mpmath.rf(n - k + 1, k), lambda n, k: 19),
}

# Arguments spread across each domain: tiny, near 1, near the reduction thresholds, large,
# negative, near multiples of pi/2.
GENERAL = ['1e-30', '0.001', '0.3', '0.9999999', '1', '1.0000001', '2', '3.1622776', '7.25', '123.456', '1e30']
ARGUMENTS = {
    'sqrt': GENERAL + ['0.0399', '2.5e-7', '9.99e99'],
    'cbrt': GENERAL + ['-27.5', '0.0079', '6.4e-5'],
    'exp': ['0.0911607784', '0.273482335', '2.27901946', '-0.00497516543', '1e-30', '0.001', '0.0049', '0.3', '1', '-1', '2.3', '-2.31', '11.5', '-123.456', '1000.5', '-40000.25'],
    'exp10': ['0.5', '-3.25', '17.000001'],
    'exp2': ['0.5', '-3.25', '100.125'],
    'ln': GENERAL + ['0.5', '1.2', '1.01', '0.99', '1e-4000', '1.09544511', '0.912870929',
                     '1.00498756', '0.99503719', '3.16227766', '3.16227767'],
    'log2': ['8', '0.1', '3'],
    'log10': ['1000', '2', '0.003'],
    'sin': ['1e-30', '0.001', '0.5', '0.7853981', '0.7853982', '1', '1.5707963', '1.5707964', '3.1415926', '-2.5', '6.2831853', '100', '-12345.678', '1e15'],
    'cos': ['1e-30', '0.001', '0.5', '0.7853981', '1', '1.5707963', '1.5707964', '3.1415926', '-2.5', '100', '1e15'],
    'tan': ['0.001', '0.5', '1', '1.5707963', '-3', '100'],
    'sind': ['30', '45', '-60', '89.999', '1000000.5'],
    'cosg': ['50', '99.999', '-250.5'],
    'asin': ['1e-30', '0.001', '0.5', '-0.7071', '0.9999999'],
    'acos': ['1e-30', '0.5', '-0.5', '0.9999999', '-0.9999999'],
    'atan': ['1e-30', '0.001', '0.01', '0.0011', '0.05', '0.1195', '0.5', '-0.7', '0.97', '1', '1.05', '-2', '1e30'],
    'atand': ['1', '0.5', '-3'],
    'sinh': ['1e-30', '0.001', '0.49', '0.5', '-1', '3', '-25.5', '1000.5'],
    'cosh': ['1e-30', '0.5', '-1', '3', '1000.5'],
    'tanh': ['1e-30', '0.001', '0.09', '0.1', '-0.5', '1', '10', '-40'],
    'asinh': ['1e-30', '0.001', '0.099', '0.1', '-0.5', '1', '100', '-1e30'],
    'acosh': ['1', '1.0000001', '1.09', '1.1', '2', '100', '1e30'],
    'atanh': ['1e-30', '0.001', '0.0099', '0.01', '-0.5', '0.9999999'],
    'fact': ['0', '1', '5', '20', '69', '70', '100', '165', '300', '1000', '2500'],
}
ARGUMENTS2 = {
    'logx': [('2', '8'), ('10', '2'), ('0.5', '7'), ('7.5', '1e-20')],
    'power': [('2', '0.5'), ('-2', '3'), ('10', '-2.5'), ('0.99', '1000'), ('1.0001', '-12345'), ('123.456', '7.89')],
    'root': [('3', '-27'), ('5', '2'), ('7', '1e-30'), ('2', '1e30')],
    'atan2': [('1', '-1'), ('-2', '-3'), ('0.5', '7')],
    'ncr': [('10', '7'), ('0.5', '2'), ('-2.5', '5'), ('100', '50'), ('1000', '3')],
    'npr': [('5', '2'), ('7.5', '4'), ('50', '30')],
}
# The arc tangent on both sides of the precision where its second stage starts.
EXTRA_CASES = [('atan', '0.0011', 69), ('atan', '0.0011', 70), ('atan', '0.12', 69),
               ('atan', '0.12', 70), ('atan', '-3.7', 69), ('atan', '-3.7', 70)]
LONG_CASES = [('exp', '1'), ('ln', '2'), ('sin', '1'), ('atan', '0.5'), ('sqrt', '2'), ('asinh', '0.5'), ('cos', '1.5707963')]

def reference(name, args, p):
    fn, guard = FUNCTIONS[name]
    mpmath.mp.dps = 2 * p + 30
    xs = [mpmath.mpf(a) for a in args]
    v = fn(*xs)
    g = guard(*xs)
    if v == 0:
        return '0', False
    decimal.getcontext().prec = 2 * p + 40
    d = decimal.Decimal(mpmath.libmp.to_str(mpmath.mpf(v)._mpf_, 2 * p + 20))
    e = d.adjusted()
    scaled = abs(d).scaleb(p - 1 - e)  # p digits before the point
    frac = scaled - scaled.to_integral_value(rounding=decimal.ROUND_FLOOR)
    near = abs(frac - decimal.Decimal('0.5')) < decimal.Decimal(10) ** -g
    rounded = scaled.to_integral_value(rounding=decimal.ROUND_HALF_UP)
    digits = format(rounded, 'f')
    if len(digits) > p:  # rounded up to a power of ten
        digits = digits[:p]
        e += 1
    digits = digits.rstrip('0') or '0'
    text = ('-' if d < 0 else '') + digits[0] + ('.' + digits[1:] if len(digits) > 1 else '') + 'e' + str(e)
    return text, bool(near)

def main():
    out = []
    def emit(name, args, p):
        text, near = reference(name, args, p)
        a2 = '"%s"' % args[1] if len(args) > 1 else 'nullptr'
        out.append('    {"%s", %d, "%s", %s, "%s", %s},\n' % (name, p, args[0], a2, text, 'true' if near else 'false'))
    for name in FUNCTIONS:
        for p in PRECISIONS:
            for a in ARGUMENTS.get(name, []):
                emit(name, [a], p)
            for pair in ARGUMENTS2.get(name, []):
                emit(name, list(pair), p)
    for name, a, p in EXTRA_CASES:
        emit(name, [a], p)
    long_out = []
    saved = out
    out = long_out
    for name, a in LONG_CASES:
        emit(name, [a], LONG)
    out = saved
    path = os.path.join(os.path.dirname(__file__), '..', 'src', 'numbers', 'functions', 'reference_values.inc')
    with open(path, 'w') as f:
        f.write('// Generated by scripts/gen_function_references.py (mpmath at twice the precision,\n')
        f.write('// rounded half away from zero); near: within one guard-digit unit of a rounding boundary.\n')
        f.write('// {function, precision, first argument, second argument, value, near}\n')
        f.write('inline constexpr ReferenceCase kReferenceCases[] = {\n')
        f.writelines(out)
        f.write('};\n\n')
        f.write('inline constexpr ReferenceCase kLongReferenceCases[] = {\n')
        f.writelines(long_out)
        f.write('};\n')

main()
