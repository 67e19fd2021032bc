// The compiled half of the Python module: the library's calls over arrays of
// states, looped in C++ with the GIL released. The Python half
// (fluidprop/__init__.py) broadcasts the inputs, shapes and names the
// results and carries the user documentation.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <chrono>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "fluidprop/fluidprop.h"

namespace py = pybind11;
namespace fp = fluidprop;

namespace {

// The columns of a state, in the order of the rows of a values array: the
// report's twelve, then the quality.
constexpr int kColumns = 13;  // P T D E H S CV CP SOUND VISC COND DIEL Q
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr signed char kNoState = -1;  // phase code of an element without a state

// The two given quantities of a state call.
enum Given { kPT = 0, kDT = 1, kPD = 2 };
// The given quantity of a saturation call.
enum By { kByT = 0, kByP = 1 };

using Array = py::array_t<double, py::array::c_style | py::array::forcecast>;

fp::State solve(const fp::Fluid& f, int given, double a, double b) {
  switch (given) {
    case kPT: return f.state_pt(a, b);
    case kDT: return f.state_dt(a, b);
    default: return f.state_pd(a, b);
  }
}

// The equation's equilibrium, or (dialogue) the dialogue's correlation.
fp::Saturation saturate(const fp::Fluid& f, int by, double x, bool dialogue) {
  if (dialogue) return by == kByT ? f.dialogue_saturation_t(x) : f.dialogue_saturation_p(x);
  return by == kByT ? f.saturation_t(x) : f.saturation_p(x);
}

void check_given(int given) {
  if (given != kPT && given != kDT && given != kPD)
    throw py::value_error("given must be 0 (P, T), 1 (D, T) or 2 (P, D)");
}

void check_by(int by) {
  if (by != kByT && by != kByP) throw py::value_error("by must be 0 (T) or 1 (P)");
}

// The columns of a state, NaN for a property the fluid's data lack.
void columns_of(const fp::State& s, double out[kColumns]) {
  out[0] = s.P;
  out[1] = s.T;
  out[2] = s.D;
  out[3] = s.E;
  out[4] = s.H;
  out[5] = s.S;
  out[6] = s.CV;
  out[7] = s.CP;
  out[8] = s.SOUND;
  out[9] = s.VISC.value_or(kNaN);
  out[10] = s.COND.value_or(kNaN);
  out[11] = s.DIEL.value_or(kNaN);
  out[12] = s.Q;
}

// One state as Python values: (tuple of the columns, phase code, notice,
// status flags).
py::tuple state_tuple(const fp::State& s) {
  double v[kColumns];
  columns_of(s, v);
  py::tuple values(kColumns);
  for (int k = 0; k < kColumns; ++k) values[k] = py::float_(v[k]);
  return py::make_tuple(values, static_cast<int>(s.phase), s.notice, s.status);
}

// The results of n states: a values block of kColumns rows of n (row k =
// column k), a phase code, a notice and status flags each. put and fail touch only the
// raw buffers and std strings, so they run without the GIL.
struct Block {
  explicit Block(py::ssize_t n)
      : values({static_cast<py::ssize_t>(kColumns), n}), phase(n), status(n), notices(n), n(n) {
    v = values.mutable_data();
    p = phase.mutable_data();
    st = status.mutable_data();
  }
  // Element i: the state's columns, or NaN and the error's message.
  void put(py::ssize_t i, const fp::State& s) {
    double c[kColumns];
    columns_of(s, c);
    for (int k = 0; k < kColumns; ++k) v[k * n + i] = c[k];
    p[i] = static_cast<signed char>(s.phase);
    st[i] = s.status;
    notices[i] = s.notice;
  }
  void fail(py::ssize_t i, const fp::Error& e) {
    for (int k = 0; k < kColumns; ++k) v[k * n + i] = kNaN;
    p[i] = kNoState;
    st[i] = 0;
    notices[i] = e.what();
  }
  // (values, phases, notices as a NumPy object array, status flags); needs
  // the GIL.
  py::tuple result() {
    return py::make_tuple(values, phase, notice_array(notices), status);
  }
  static py::array notice_array(const std::vector<std::string>& notices) {
    const std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(notices.size())};
    py::array out(py::dtype("O"), shape);
    auto** data = static_cast<PyObject**>(out.mutable_data());
    const py::str empty("");
    for (std::size_t i = 0; i < notices.size(); ++i) {
      py::object text = notices[i].empty() ? py::object(empty) : py::str(notices[i]);
      Py_XDECREF(data[i]);
      data[i] = text.release().ptr();
    }
    return out;
  }

  py::array_t<double> values;
  py::array_t<signed char> phase;
  py::array_t<std::uint32_t> status;
  std::vector<std::string> notices;
  py::ssize_t n;
  double* v;
  signed char* p;
  std::uint32_t* st;
};

void same_length(const Array& a, const Array& b) {
  if (a.ndim() != 1 || b.ndim() != 1 || a.size() != b.size())
    throw py::value_error("the two inputs must be 1-d arrays of one length");
}

// n states from two 1-d arrays: a failed element is NaN with its message.
py::tuple states(const fp::Fluid& f, int given, const Array& a, const Array& b) {
  check_given(given);
  same_length(a, b);
  const py::ssize_t n = a.size();
  const double* x = a.data();
  const double* y = b.data();
  Block out(n);
  {
    py::gil_scoped_release release;
    for (py::ssize_t i = 0; i < n; ++i) {
      try {
        out.put(i, solve(f, given, x[i], y[i]));
      } catch (const fp::Error& e) {
        out.fail(i, e);
      }
    }
  }
  return out.result();
}

// Both saturated phases at n temperatures or pressures: (liquid, vapour).
py::tuple saturations(const fp::Fluid& f, int by, const Array& x, bool dialogue) {
  check_by(by);
  if (x.ndim() != 1) throw py::value_error("the input must be a 1-d array");
  const py::ssize_t n = x.size();
  const double* in = x.data();
  Block liquid(n), vapour(n);
  {
    py::gil_scoped_release release;
    for (py::ssize_t i = 0; i < n; ++i) {
      try {
        const fp::Saturation s = saturate(f, by, in[i], dialogue);
        liquid.put(i, s.liquid);
        vapour.put(i, s.vapour);
      } catch (const fp::Error& e) {
        liquid.fail(i, e);
        vapour.fail(i, e);
      }
    }
  }
  return py::make_tuple(liquid.result(), vapour.result());
}

// The equation's own equilibrium at n temperatures or pressures: a values
// block of 4 rows of n (P, T, D_liquid, D_vapour; NaN where there is none)
// and the notices (the error's message there, "" elsewhere).
py::tuple equilibria(const fp::Fluid& f, int by, const Array& x) {
  check_by(by);
  if (x.ndim() != 1) throw py::value_error("the input must be a 1-d array");
  const py::ssize_t n = x.size();
  const double* in = x.data();
  py::array_t<double> values({static_cast<py::ssize_t>(4), n});
  double* v = values.mutable_data();
  std::vector<std::string> notices(n);
  {
    py::gil_scoped_release release;
    for (py::ssize_t i = 0; i < n; ++i) {
      try {
        const fp::Equilibrium e = by == kByT ? f.equilibrium_t(in[i]) : f.equilibrium_p(in[i]);
        v[i] = e.P;
        v[n + i] = e.T;
        v[2 * n + i] = e.D_liquid;
        v[3 * n + i] = e.D_vapour;
      } catch (const fp::Error& e) {
        for (int k = 0; k < 4; ++k) v[k * n + i] = kNaN;
        notices[i] = e.what();
      }
    }
  }
  return py::make_tuple(values, Block::notice_array(notices));
}

py::array_t<double> pressure_functions(const fp::Fluid& f, const Array& D, const Array& T,
                                       int selector) {
  same_length(D, T);
  const py::ssize_t n = D.size();
  py::array_t<double> out(n);
  const double* d = D.data();
  const double* t = T.data();
  double* r = out.mutable_data();
  {
    py::gil_scoped_release release;
    for (py::ssize_t i = 0; i < n; ++i) r[i] = f.pressure_function(d[i], t[i], selector);
  }
  return out;
}

// The plain library loop, for the tests and the benchmark: the states into a
// std::vector, errors kept aside, timed around the loop alone. Returns
// (values of shape (n, 13) or (n, 26) for saturation (liquid, vapour),
// phase codes, notices, seconds). kind: "PT", "DT", "PD", "satT", "satP".
py::tuple cpp_loop(const fp::Fluid& f, const std::string& kind, const Array& a,
                   const Array& b) {
  const bool sat = kind == "satT" || kind == "satP";
  int given = kPT;
  if (kind == "DT") given = kDT;
  else if (kind == "PD") given = kPD;
  else if (!sat && kind != "PT") throw py::value_error("unknown kind " + kind);
  if (!sat) same_length(a, b);
  const std::size_t n = static_cast<std::size_t>(a.size());
  const double* x = a.data();
  const double* y = sat ? nullptr : b.data();
  std::vector<fp::State> rows;
  std::vector<std::pair<std::size_t, std::string>> errors;
  double seconds = 0.0;
  {
    py::gil_scoped_release release;
    rows.reserve(sat ? 2 * n : n);
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < n; ++i) {
      try {
        if (sat) {
          fp::Saturation s = kind == "satT" ? f.saturation_t(x[i]) : f.saturation_p(x[i]);
          rows.push_back(std::move(s.liquid));
          rows.push_back(std::move(s.vapour));
        } else {
          rows.push_back(solve(f, given, x[i], y[i]));
        }
      } catch (const fp::Error& e) {
        errors.emplace_back(i, e.what());
      }
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const std::size_t per = sat ? 2 : 1;
  py::array_t<double> values({static_cast<py::ssize_t>(n),
                              static_cast<py::ssize_t>(per * kColumns)});
  auto v = values.mutable_unchecked<2>();
  py::list phases, notices;
  std::size_t next_row = 0, next_error = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const bool failed = next_error < errors.size() && errors[next_error].first == i;
    py::list phase, notice;
    for (std::size_t j = 0; j < per; ++j) {
      if (failed) {
        for (int k = 0; k < kColumns; ++k) v(i, j * kColumns + k) = kNaN;
        phase.append(kNoState);
        notice.append(errors[next_error].second);
        continue;
      }
      const fp::State& s = rows[next_row++];
      double c[kColumns];
      columns_of(s, c);
      for (int k = 0; k < kColumns; ++k) v(i, j * kColumns + k) = c[k];
      phase.append(static_cast<int>(s.phase));
      notice.append(s.notice);
    }
    if (failed) ++next_error;
    phases.append(sat ? py::object(py::tuple(phase)) : py::object(phase[0]));
    notices.append(sat ? py::object(py::tuple(notice)) : py::object(notice[0]));
  }
  return py::make_tuple(values, phases, notices, seconds);
}

}  // namespace

PYBIND11_MODULE(_core, m) {
  m.doc() = "Compiled loops of the fluidprop module (internal: use the fluidprop package).";

  // Unknown fluid: ValueError; a coefficient file that cannot be read:
  // OSError; a state outside the range or an invalid input: ValueError.
  // Each with the library's message.
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const fp::Error& e) {
      if (e.kind() == fp::Error::Kind::File)
        PyErr_SetString(PyExc_OSError, e.what());
      else
        PyErr_SetString(PyExc_ValueError, e.what());
    }
  });

  py::class_<fp::Fluid>(m, "Fluid")
      .def(py::init([](const std::string& name, bool file) {
             return file ? fp::Fluid::from_file(name) : fp::Fluid(name);
           }),
           py::arg("name_or_path"), py::arg("file") = false)
      .def_property_readonly("name", &fp::Fluid::name, "The fluid's name (\"argon\", ...).")
      .def_property_readonly("menu_number", &fp::Fluid::menu_number,
                             "Menu number 1..11; 0 for a file outside the catalogue.")
      .def_property_readonly("molar_mass", &fp::Fluid::molar_mass, "Molar mass, g/mol.")
      .def_property_readonly("critical_temperature", &fp::Fluid::critical_temperature,
                             "Critical temperature, K.")
      .def_property_readonly("critical_pressure", &fp::Fluid::critical_pressure,
                             "Critical pressure, MPa.")
      .def_property_readonly("critical_density", &fp::Fluid::critical_density,
                             "Critical density, mol/L.")
      .def_property_readonly("triple_point_temperature", &fp::Fluid::triple_point_temperature,
                             "Triple-point temperature, K.")
      .def_property_readonly("triple_point_pressure", &fp::Fluid::triple_point_pressure,
                             "Triple-point pressure, MPa.")
      .def_property_readonly("min_temperature", &fp::Fluid::min_temperature,
                             "Lowest temperature of the equation's range, K.")
      .def_property_readonly("max_temperature", &fp::Fluid::max_temperature,
                             "Highest temperature of the equation's range, K.")
      .def_property_readonly("max_pressure", &fp::Fluid::max_pressure,
                             "Highest pressure of the equation's range, MPa.")
      .def_property_readonly("has_viscosity", &fp::Fluid::has_viscosity,
                             "Whether the fluid's data carry a viscosity correlation.")
      .def_property_readonly("has_conductivity", &fp::Fluid::has_conductivity,
                             "Whether the fluid's data carry a conductivity correlation.")
      .def_property_readonly("has_transport", &fp::Fluid::has_transport,
                             "Whether the fluid's data carry both VISC and COND.")
      .def_property_readonly("has_dielectric", &fp::Fluid::has_dielectric,
                             "Whether the fluid's data carry a dielectric correlation.")
      .def("_state",
           [](const fp::Fluid& f, int given, double a, double b) {
             check_given(given);
             return state_tuple(solve(f, given, a, b));
           })
      .def("_states", &states)
      .def("_saturation",
           [](const fp::Fluid& f, int by, double x, bool dialogue) {
             check_by(by);
             const fp::Saturation s = saturate(f, by, x, dialogue);
             return py::make_tuple(state_tuple(s.liquid), state_tuple(s.vapour));
           })
      .def("_saturations", &saturations)
      .def("_equilibrium",
           [](const fp::Fluid& f, int by, double x) {
             check_by(by);
             const fp::Equilibrium e = by == kByT ? f.equilibrium_t(x) : f.equilibrium_p(x);
             return py::make_tuple(e.P, e.T, e.D_liquid, e.D_vapour);
           })
      .def("_equilibria", &equilibria)
      .def("_equation_critical_point",
           [](const fp::Fluid& f) {
             const fp::CriticalPoint c = f.equation_critical_point();
             return py::make_tuple(c.P, c.T, c.D);
           })
      .def("_pressure_value", &fp::Fluid::pressure_function)
      .def("_pressure_values", &pressure_functions);

  m.def("_cpp_loop", &cpp_loop, py::arg("fluid"), py::arg("kind"), py::arg("a"),
        py::arg("b") = Array(0),
        "Internal, for tests and the benchmark: the plain C++ library loop over\n"
        "1-d arrays; returns (values, phases, notices, seconds in the loop).");
  m.def("fluid_names", &fp::fluid_names, "The eleven fluids of the menu, in menu order.");
  m.attr("version") = fp::version();
  constexpr int kPhases = static_cast<int>(fp::Phase::SupercriticalLiquid) + 1;
  py::tuple phases(kPhases);
  for (int k = 0; k < kPhases; ++k) phases[k] = fp::phase_name(static_cast<fp::Phase>(k));
  m.attr("PHASE_NAMES") = phases;
  py::dict status;
  for (unsigned bit = 0; bit < 32; ++bit)
    for (const std::string& name : fp::status_names(1u << bit)) status[py::str(name)] = 1u << bit;
  m.attr("STATUS_FLAGS") = status;
  m.attr("COLUMNS") = py::make_tuple("P", "T", "D", "E", "H", "S", "CV", "CP", "SOUND", "VISC",
                                     "COND", "DIEL", "Q");
}
