// The benchmark's baseline, built beside the module but not installed with
// it: the plain library loop of Fluid::state_pt into a std::vector<State>,
// timed around the loop alone, with no Python object made per state.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <chrono>
#include <vector>

#include "fluidprop/fluidprop.h"

namespace py = pybind11;
namespace fp = fluidprop;

namespace {

using Array = py::array_t<double, py::array::c_style | py::array::forcecast>;

// Seconds for the states at (P[i], T[i]); an element outside the range is
// caught and passed over, as the module's loop keeps its message.
double state_pt_loop(const fp::Fluid& f, const Array& P, const Array& T) {
  if (P.ndim() != 1 || T.ndim() != 1 || P.size() != T.size())
    throw py::value_error("P and T must be 1-d arrays of one length");
  const py::ssize_t n = P.size();
  const double* p = P.data();
  const double* t = T.data();
  std::vector<fp::State> rows;
  py::gil_scoped_release release;
  rows.reserve(static_cast<std::size_t>(n));
  const auto start = std::chrono::steady_clock::now();
  for (py::ssize_t i = 0; i < n; ++i) {
    try {
      rows.push_back(f.state_pt(p[i], t[i]));
    } catch (const fp::Error&) {
    }
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

PYBIND11_MODULE(_bench, m) {
  m.doc() = "The benchmark's baseline loop (build tree only; not part of fluidprop).";
  py::module_::import("fluidprop._core");  // the Fluid type
  m.def("state_pt_loop", &state_pt_loop, py::arg("fluid"), py::arg("P"), py::arg("T"));
}
