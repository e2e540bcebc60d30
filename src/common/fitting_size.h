#pragma once
// The one search for the largest type size at which a text fits, on paper and on screen alike.
#include <functional>

// From `start` (taken down to a whole number of `step`s) down to `floor`, in steps of `step` points, the first
// size at which `fits` holds; `floor` when none above it does (whether it fits there the caller asks).
double largestFittingSize(double start, double floor, double step, const std::function<bool(double)>& fits);
