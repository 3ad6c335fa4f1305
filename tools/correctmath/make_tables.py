# Writes math/CorrectMathTables.h, the tables of the fast first step of math/CorrectMath.cpp,
# from mpmath at 400 bits (python3-mpmath):  python3 tools/correctmath/make_tables.py
import os

import mpmath as mp
mp.mp.prec = 400
def d(v): return float(mp.mpf(v))
def dd(v):
    v = mp.mpf(v); h = float(v); l = float(v - mp.mpf(h)); return h, l
def hx(f): return float.hex(f) if f != 0 else "0.0"
def round_bits(v, bits):
    m, e = mp.frexp(v); s = mp.nint(m * 2**bits); return float(mp.ldexp(s, e - bits))
out = []
out.append("// Tables of the fast first step of math/CorrectMath.cpp: each entry a double-double,")
out.append("// hi the double nearest to the value and lo the double nearest to value - hi, made at")
out.append("// 400 bits (|value - hi - lo| <= 2^-106·|value|). tests/engine/ComplexTest.cpp")
out.append("// recomputes every entry in ball arithmetic.")
out.append("#pragma once\n\nnamespace correct::detail {\n")
out.append("struct TableEntry {\n    double hi, lo;\n};\n")
pi2 = mp.pi/2
p1 = round_bits(pi2, 42)
p2 = round_bits(pi2 - p1, 42)
p3 = d(pi2 - p1 - p2)
res = pi2 - p1 - p2 - p3
out.append("// π/2 = kHalfPi1 + kHalfPi2 + kHalfPi3 + ρ, the first two with at most 42 significant")
out.append("// bits, |ρ| < 2^%d." % int(mp.floor(mp.log(abs(res),2))+1))
out.append("constexpr double kHalfPi1 = %s;" % hx(p1))
out.append("constexpr double kHalfPi2 = %s;" % hx(p2))
out.append("constexpr double kHalfPi3 = %s;" % hx(p3))
for name, v in [("kHalfPi", mp.pi/2), ("kPi", mp.pi), ("kLn2", mp.log(2)), ("kInvLn2", 1/mp.log(2))]:
    h, l = dd(v)
    out.append("constexpr TableEntry %s{%s, %s};" % (name, hx(h), hx(l)))
out.append("constexpr double kTwoOverPi = %s;\n" % hx(d(2/mp.pi)))
out.append("// sin(j/256) and cos(j/256), j = 0 … 202.")
out.append("constexpr TableEntry kSinTable[203] = {")
out += ["    {%s, %s}," % tuple(map(hx, dd(mp.sin(mp.mpf(j)/256)))) for j in range(203)]
out.append("};\nconstexpr TableEntry kCosTable[203] = {")
out += ["    {%s, %s}," % tuple(map(hx, dd(mp.cos(mp.mpf(j)/256)))) for j in range(203)]
out.append("};\n\n// atan(i/128), i = 0 … 128.")
out.append("constexpr TableEntry kAtanTable[129] = {")
out += ["    {%s, %s}," % tuple(map(hx, dd(mp.atan(mp.mpf(i)/128)))) for i in range(129)]
out.append("};\n")
out.append("// For i = 181 … 362 (m·256 rounded, m in [2^-1/2, 2^1/2]): r_i = 256/i rounded to 14 bits")
out.append("// (exactly 1 for i = 256), and -ln r_i.")
out.append("constexpr double kLogReciprocal[182] = {")
rs = [round_bits(mp.mpf(256)/i, 14) for i in range(181, 363)]
out += ["    %s," % hx(r) for r in rs]
out.append("};\nconstexpr TableEntry kLogTable[182] = {")
out += ["    {%s, %s}," % tuple(map(hx, dd(-mp.log(mp.mpf(r))))) for r in rs]
out.append("};\n\n// 2^(j/128), j = 0 … 127.")
out.append("constexpr TableEntry kExp2Table[128] = {")
out += ["    {%s, %s}," % tuple(map(hx, dd(mp.mpf(2)**(mp.mpf(j)/128)))) for j in range(128)]
out.append("};\n\n} // namespace correct::detail")
open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "math", "CorrectMathTables.h"), "w").write("\n".join(out)+"\n")
print(p1, p2, p3, res)
