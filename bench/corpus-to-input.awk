# Turns the solver corpus into velquor-solve input: one line of five "RE+IMi" coefficients per equation.
BEGIN { FS = "\t" }
/^#/ { next }
{
    n = split($2, v, " ")
    line = ""
    for (k = 1; k < n; k += 2) {
        im = v[k + 1]
        sign = (substr(im, 1, 1) == "-") ? "" : "+"
        line = line (k > 1 ? " " : "") v[k] sign im "i"
    }
    print line
}
