// velquor._velquor: libvelquor's answers as numpy arrays. One equation at a time, or a
// batch solved on the companion's worker threads with the GIL released, each thread
// writing its rows straight into the result arrays. The Python package (velquor/__init__.py) puts the friendly face
// on these.
#include "velquor/velquor.h"

#include "cli/Workers.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace py = pybind11;

namespace {

// The rows of one answer in the batch arrays: roots (4, NaN beyond the count), bounds,
// multiplicities (0 beyond), how each was decided (-1 beyond), the degree, the status.
struct Rows {
    std::complex<double>* roots;
    double* bounds;
    std::int32_t* multiplicities;
    std::int8_t* decided;
    std::int8_t* degrees;
    std::int8_t* statuses;

    void Put(std::size_t i, const velquor_answer& a) const
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (int k = 0; k < 4; ++k) {
            const bool used = k < a.count;
            roots[4 * i + k] = used ? std::complex<double>(a.roots[k].value.re, a.roots[k].value.im)
                                    : std::complex<double>(nan, nan);
            bounds[4 * i + k] = used ? a.roots[k].bound : nan;
            multiplicities[4 * i + k] = used ? a.roots[k].multiplicity : 0;
            decided[4 * i + k] = static_cast<std::int8_t>(used ? a.roots[k].decided : -1);
        }
        degrees[i] = static_cast<std::int8_t>(a.degree);
        statuses[i] = static_cast<std::int8_t>(a.status);
    }
};

// solve(i, answer) for every i below n on up to `threads` threads (0: one per core), the
// calling one among them, each row answered into a velquor_answer of its own call.
template <typename Solve>
void ForEachRow(std::size_t n, int threads, const Solve& solve)
{
    Workers workers(Workers::For(n, threads, 256));
    workers.Run(n, [&](std::size_t i) {
        velquor_answer answer;
        solve(i, answer);
    });
}

py::dict Arrays(std::size_t n, Rows& rows)
{
    py::array_t<std::complex<double>> roots({n, std::size_t{4}});
    py::array_t<double> bounds({n, std::size_t{4}});
    py::array_t<std::int32_t> multiplicities({n, std::size_t{4}});
    py::array_t<std::int8_t> decided({n, std::size_t{4}});
    py::array_t<std::int8_t> degrees(n);
    py::array_t<std::int8_t> statuses(n);
    rows = {roots.mutable_data(), bounds.mutable_data(), multiplicities.mutable_data(), decided.mutable_data(),
            degrees.mutable_data(), statuses.mutable_data()};
    py::dict out;
    out["roots"] = roots;
    out["bounds"] = bounds;
    out["multiplicities"] = multiplicities;
    out["decided"] = decided;
    out["degrees"] = degrees;
    out["statuses"] = statuses;
    return out;
}

// One answer as a dict of plain values.
py::dict AnswerDict(const velquor_answer& a)
{
    py::dict out;
    out["status"] = a.status;
    out["degree"] = a.degree;
    out["message"] = std::string(a.message);
    py::list roots;
    for (int k = 0; k < a.count; ++k) {
        const velquor_root& r = a.roots[k];
        roots.append(py::make_tuple(std::complex<double>(r.value.re, r.value.im), r.bound, r.multiplicity,
                                    r.decided, std::string(r.exact)));
    }
    out["roots"] = roots;
    return out;
}

py::dict Solve(py::array_t<std::complex<double>, py::array::c_style | py::array::forcecast> coefficients,
               unsigned flags)
{
    if (coefficients.ndim() != 1 || coefficients.shape(0) != 5) throw py::value_error("five coefficients A to E");
    velquor_complex c[5];
    for (int k = 0; k < 5; ++k) c[k] = {coefficients.data()[k].real(), coefficients.data()[k].imag()};
    velquor_answer a;
    {
        py::gil_scoped_release release;
        velquor_solve_flags(c, flags, &a);
    }
    return AnswerDict(a);
}

py::dict SolveText(const std::vector<std::string>& coefficients, unsigned flags)
{
    if (coefficients.size() != 5) throw py::value_error("five coefficients A to E");
    const char* texts[5];
    for (int k = 0; k < 5; ++k) texts[k] = coefficients[k].c_str();
    velquor_answer a;
    {
        py::gil_scoped_release release;
        velquor_solve_text_flags(texts, flags, &a);
    }
    return AnswerDict(a);
}

// An (N, 5) array of doubles or of complex doubles, C-contiguous (the package makes it so),
// read in place.
template <typename T, int Flags>
py::dict SolveRows(const py::array_t<T, Flags>& coefficients, int threads)
{
    if (coefficients.ndim() != 2 || coefficients.shape(1) != 5) throw py::value_error("an (N, 5) array is needed");
    const std::size_t n = static_cast<std::size_t>(coefficients.shape(0));
    Rows rows{};
    py::dict out = Arrays(n, rows);
    const T* c = coefficients.data();
    {
        py::gil_scoped_release release;
        ForEachRow(n, threads, [&](std::size_t i, velquor_answer& a) {
            velquor_complex e[5];
            for (int k = 0; k < 5; ++k) e[k] = {std::real(c[5 * i + k]), std::imag(c[5 * i + k])};
            velquor_solve_flags(e, 0, &a);
            rows.Put(i, a);
        });
    }
    return out;
}

py::dict SolveMany(const py::array& coefficients, int threads)
{
    if (py::isinstance<py::array_t<double, py::array::c_style>>(coefficients)) {
        return SolveRows(coefficients.cast<py::array_t<double, py::array::c_style>>(), threads);
    }
    return SolveRows(py::array_t<std::complex<double>, py::array::c_style | py::array::forcecast>::ensure(coefficients),
                     threads);
}

// Texts, N×5 of them flattened row by row; the messages of rows that fail come back too
// (None where a row is answered).
py::dict SolveManyText(const std::vector<std::string>& texts, int threads)
{
    if (texts.size() % 5 != 0) throw py::value_error("five texts per equation");
    const std::size_t n = texts.size() / 5;
    Rows rows{};
    py::dict out = Arrays(n, rows);
    std::vector<std::string> messages(n);
    {
        py::gil_scoped_release release;
        ForEachRow(n, threads, [&](std::size_t i, velquor_answer& a) {
            const char* t[5];
            for (int k = 0; k < 5; ++k) t[k] = texts[5 * i + k].c_str();
            velquor_solve_text_flags(t, 0, &a);
            rows.Put(i, a);
            if (a.status != VELQUOR_OK) messages[i] = a.message;
        });
    }
    py::list list;
    for (const std::string& m : messages) list.append(m.empty() ? py::object(py::none()) : py::object(py::str(m)));
    out["messages"] = list;
    return out;
}

} // namespace

PYBIND11_MODULE(_velquor, m)
{
    m.doc() = "libvelquor's certified roots, as numpy arrays (use the velquor package)";
    m.def("solve", &Solve, py::arg("coefficients"), py::arg("flags") = 0);
    m.def("solve_text", &SolveText, py::arg("coefficients"), py::arg("flags") = 0);
    m.def("solve_many", &SolveMany, py::arg("coefficients"), py::arg("threads") = 0);
    m.def("solve_many_text", &SolveManyText, py::arg("texts"), py::arg("threads") = 0);
    m.def("version", [] { return std::string(velquor_version()); });
    m.attr("EXACT_FORMS") = static_cast<int>(VELQUOR_EXACT_FORMS);
    m.attr("OK") = static_cast<int>(VELQUOR_OK);
    m.attr("NO_SOLUTION") = static_cast<int>(VELQUOR_NO_SOLUTION);
    m.attr("ALL_ZERO") = static_cast<int>(VELQUOR_ALL_ZERO);
    m.attr("INVALID_TEXT") = static_cast<int>(VELQUOR_INVALID_TEXT);
    m.attr("NOT_FINITE") = static_cast<int>(VELQUOR_NOT_FINITE);
    m.attr("INVALID_ARGUMENT") = static_cast<int>(VELQUOR_INVALID_ARGUMENT);
    m.attr("FAILED") = static_cast<int>(VELQUOR_FAILED);
}
