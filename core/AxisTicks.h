// The ticks of a linear axis as plotting libraries make them: steps of 1, 2 or 5 times a
// power of ten, and labels with just enough digits that neighbouring ticks read
// differently. Where the range is narrow beside its distance from 0 (its width below a
// thousandth of that distance: a cluster at 1 ± 1e-6) the labels count from an offset, and
// where the steps are below 1e-4 or the numbers reach 1e5 they count in a common power of
// ten; the axis says so ("+1", "×1e-6").
#pragma once

#include <string>
#include <vector>

struct AxisTicks {
    std::vector<double> values;     // the ticks, ascending, within the range
    // Each tick less the offset, to the step's own precision: where the offset is far
    // larger than the step, a value's double is off by a fair part of the step, so a
    // tick is drawn at offset + fromOffset from the offset's position.
    std::vector<double> fromOffset;
    std::vector<std::string> texts; // one label a tick; distinct where the values are
    // What each label's number stands for: offset + number × 10^exponent. offsetText and
    // scaleText are what the axis shows for them ("+1", "-2.5"; "×1e-6"), empty where
    // the labels are the values themselves.
    double offset = 0.0;
    int exponent = 0;
    std::string offsetText;
    std::string scaleText;
};

// About count ticks (at least two where the range allows) in [lo, hi]; none where the
// range is empty or not finite.
AxisTicks MakeAxisTicks(double lo, double hi, int count);

// The value a label stands for on its axis.
double TickValue(const AxisTicks& ticks, const std::string& text);
