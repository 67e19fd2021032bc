// The compiled half of the Python module: the library's calls over arrays of
// states, looped in C++ with the GIL released. The Python half
// (fluidprop/__init__.py) broadcasts the inputs, shapes and names the
// results and carries the user documentation.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fluidprop/fluidprop.h"

namespace py = pybind11;
namespace fp = fluidprop;

namespace {

// The columns of a state, in the order of the rows of a values array: the
// report's twelve, then the quality.
constexpr int kColumns = 13;  // P T D E H S CV CP SOUND VISC COND DIEL Q
// The array call of states takes its rows from the library's batch block.
static_assert(kColumns == fp::StateBlock::kColumns);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr signed char kNoState = -1;  // phase code of an element without a state

// The two given quantities of a state call (fluidprop::Given's order).
enum Given { kPT = 0, kDT = 1, kPD = 2 };
static_assert(static_cast<int>(fp::Given::PT) == kPT && static_cast<int>(fp::Given::DT) == kDT &&
              static_cast<int>(fp::Given::PD) == kPD);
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
// column k), a phase code, status flags and a notice each, the notices as indices into
// texts shared by the whole call (an element costs the same few bytes with
// or without a notice). put and fail touch only the raw buffers and the
// text table, so they run without the GIL, on any thread.
struct Block {
  explicit Block(py::ssize_t n)
      : values({static_cast<py::ssize_t>(kColumns), n}), phase(n), status(n), notice(n), n(n) {
    v = values.mutable_data();
    p = phase.mutable_data();
    st = status.mutable_data();
  }
  // Element i: the state's columns, or NaN and the error's message.
  void put(py::ssize_t i, const fp::State& s, fp::TextCache& texts) {
    double c[kColumns];
    columns_of(s, c);
    for (int k = 0; k < kColumns; ++k) v[k * n + i] = c[k];
    p[i] = static_cast<signed char>(s.phase);
    st[i] = s.status;
    notice[i] = s.notice.empty() ? -1 : texts.index_of(s.notice.c_str());
  }
  void fail(py::ssize_t i, const fp::Error& e, fp::TextCache& texts) {
    for (int k = 0; k < kColumns; ++k) v[k * n + i] = kNaN;
    p[i] = kNoState;
    st[i] = 0;
    notice[i] = texts.index_of(e.what());
  }
  // (values, phases, notices as a NumPy object array, status flags); needs
  // the GIL.
  py::tuple result(const std::vector<std::string>& texts) {
    return py::make_tuple(values, phase, notice_array(notice, texts), status);
  }
  // The notices as str objects, one object per distinct text.
  static py::array notice_array(const std::vector<std::int32_t>& notice,
                                const std::vector<std::string>& texts) {
    const std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(notice.size())};
    py::array out(py::dtype("O"), shape);
    auto** data = static_cast<PyObject**>(out.mutable_data());
    std::vector<py::str> text_objects(texts.begin(), texts.end());
    const py::str empty("");
    for (std::size_t i = 0; i < notice.size(); ++i) {
      PyObject* text = notice[i] < 0 ? empty.ptr() : text_objects[notice[i]].ptr();
      Py_INCREF(text);
      Py_XDECREF(data[i]);
      data[i] = text;
    }
    return out;
  }

  py::array_t<double> values;
  py::array_t<signed char> phase;
  py::array_t<std::uint32_t> status;
  std::vector<std::int32_t> notice;
  py::ssize_t n;
  double* v;
  signed char* p;
  std::uint32_t* st;
};

// Whether Python has a signal pending (Ctrl-C): asked between chunks by
// the calling thread, which takes the GIL for it.
bool no_signal_pending() {
  py::gil_scoped_acquire gil;
  return PyErr_CheckSignals() == 0;
}

// element(i, texts) for i in [0, n) on `threads` threads (0: the
// library's default) with the GIL released. A signal handler that raises
// (KeyboardInterrupt on Ctrl-C) stops the loop within a chunk and its
// exception is raised here.
template <class Element>
void for_each_element(py::ssize_t n, unsigned threads, fp::TextTable& texts, Element element) {
  bool done;
  {
    py::gil_scoped_release release;
    done = fp::parallel_for(
        static_cast<std::size_t>(n), threads,
        [&](std::size_t begin, std::size_t end) {
          fp::TextCache cache(texts);
          for (std::size_t i = begin; i < end; ++i) element(static_cast<py::ssize_t>(i), cache);
        },
        no_signal_pending);
  }
  if (!done) throw py::error_already_set();
}

void same_length(const Array& a, const Array& b) {
  if (a.ndim() != 1 || b.ndim() != 1 || a.size() != b.size())
    throw py::value_error("the two inputs must be 1-d arrays of one length");
}

// n states from two 1-d arrays by the library's batch call, straight into
// the arrays of the result: a failed element is NaN with its message.
py::tuple states(const fp::Fluid& f, int given, const Array& a, const Array& b, unsigned threads) {
  check_given(given);
  same_length(a, b);
  const py::ssize_t n = a.size();
  const double* x = a.data();
  const double* y = b.data();
  Block out(n);
  fp::TextTable texts;
  bool done;
  {
    py::gil_scoped_release release;
    done = fp::states_into(f, static_cast<fp::Given>(given), x, y, static_cast<std::size_t>(n),
                           {out.v, out.p, nullptr, out.notice.data(), out.st}, texts, threads,
                           no_signal_pending);
  }
  if (!done) throw py::error_already_set();
  return out.result(texts.take());
}

// Both saturated phases at n temperatures or pressures: (liquid, vapour).
py::tuple saturations(const fp::Fluid& f, int by, const Array& x, bool dialogue,
                      unsigned threads) {
  check_by(by);
  if (x.ndim() != 1) throw py::value_error("the input must be a 1-d array");
  const py::ssize_t n = x.size();
  const double* in = x.data();
  Block liquid(n), vapour(n);
  fp::TextTable texts;
  for_each_element(n, threads, texts, [&](py::ssize_t i, fp::TextCache& cache) {
    try {
      const fp::Saturation s = saturate(f, by, in[i], dialogue);
      liquid.put(i, s.liquid, cache);
      vapour.put(i, s.vapour, cache);
    } catch (const fp::Error& e) {
      liquid.fail(i, e, cache);
      vapour.fail(i, e, cache);
    }
  });
  const std::vector<std::string> shared = texts.take();
  return py::make_tuple(liquid.result(shared), vapour.result(shared));
}

// The equation's own equilibrium at n temperatures or pressures: a values
// block of 4 rows of n (P, T, D_liquid, D_vapour; NaN where there is none)
// and the notices (the error's message there, "" elsewhere).
py::tuple equilibria(const fp::Fluid& f, int by, const Array& x, unsigned threads) {
  check_by(by);
  if (x.ndim() != 1) throw py::value_error("the input must be a 1-d array");
  const py::ssize_t n = x.size();
  const double* in = x.data();
  py::array_t<double> values({static_cast<py::ssize_t>(4), n});
  double* v = values.mutable_data();
  std::vector<std::int32_t> notice(n, -1);
  fp::TextTable texts;
  for_each_element(n, threads, texts, [&](py::ssize_t i, fp::TextCache& cache) {
    try {
      const fp::Equilibrium e = by == kByT ? f.equilibrium_t(in[i]) : f.equilibrium_p(in[i]);
      v[i] = e.P;
      v[n + i] = e.T;
      v[2 * n + i] = e.D_liquid;
      v[3 * n + i] = e.D_vapour;
    } catch (const fp::Error& e) {
      for (int k = 0; k < 4; ++k) v[k * n + i] = kNaN;
      notice[i] = cache.index_of(e.what());
    }
  });
  return py::make_tuple(values, Block::notice_array(notice, texts.take()));
}

py::array_t<double> pressure_functions(const fp::Fluid& f, const Array& D, const Array& T,
                                       int selector, unsigned threads) {
  same_length(D, T);
  const py::ssize_t n = D.size();
  py::array_t<double> out(n);
  const double* d = D.data();
  const double* t = T.data();
  double* r = out.mutable_data();
  fp::TextTable unused;
  for_each_element(n, threads, unused, [&](py::ssize_t i, fp::TextCache&) {
    r[i] = f.pressure_function(d[i], t[i], selector);
  });
  return out;
}

// The library's one error type in Python: Error, a ValueError, with the
// library's message and its kind as .kind; a coefficient file that cannot
// be read raises FileError, an Error that is also an OSError, as other
// files that cannot be read do. The classes live for the interpreter's life.
PyObject* g_error = nullptr;
PyObject* g_file_error = nullptr;

void define_errors(py::module_& m) {
  g_error = PyErr_NewExceptionWithDoc(
      "fluidprop.Error",
      "An error of the library: str(e) its message, e.kind what went wrong:\n"
      "'unknown_fluid', 'file', 'out_of_range' or 'invalid_input'.",
      PyExc_ValueError, nullptr);
  if (g_error == nullptr) throw py::error_already_set();
  const py::tuple bases = py::make_tuple(py::handle(g_error), py::handle(PyExc_OSError));
  g_file_error = PyErr_NewExceptionWithDoc(
      "fluidprop.FileError",
      "A coefficient file that cannot be read (kind 'file'): an Error and an OSError.",
      bases.ptr(), nullptr);
  if (g_file_error == nullptr) throw py::error_already_set();
  m.attr("Error") = py::handle(g_error);
  m.attr("FileError") = py::handle(g_file_error);
}

const char* kind_name(fp::Error::Kind kind) {
  switch (kind) {
    case fp::Error::Kind::UnknownFluid: return "unknown_fluid";
    case fp::Error::Kind::File: return "file";
    case fp::Error::Kind::OutOfRange: return "out_of_range";
    default: return "invalid_input";
  }
}

// Sets the Python error of e (the translator holds the GIL).
void raise(const fp::Error& e) {
  PyObject* type = e.kind() == fp::Error::Kind::File ? g_file_error : g_error;
  py::object error = py::reinterpret_steal<py::object>(PyObject_CallFunction(type, "s", e.what()));
  if (!error) return;  // the call has set its own error
  if (PyObject_SetAttrString(error.ptr(), "kind", py::str(kind_name(e.kind())).ptr()) != 0) return;
  PyErr_SetObject(type, error.ptr());
}

}  // namespace

PYBIND11_MODULE(_core, m) {
  m.doc() = "Compiled loops of the fluidprop module (internal: use the fluidprop package).";

  define_errors(m);
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const fp::Error& e) {
      raise(e);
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
                             "Whether the fluid's data carry a dielectric correlation.");

  // The calls of the Python Fluid, as functions of the module so that the
  // class carries only its public members.
  m.def("state", [](const fp::Fluid& f, int given, double a, double b) {
    check_given(given);
    return state_tuple(solve(f, given, a, b));
  });
  m.def("states", &states, py::arg("fluid"), py::arg("given"), py::arg("a"), py::arg("b"),
        py::arg("threads") = 0u);
  m.def("saturation", [](const fp::Fluid& f, int by, double x, bool dialogue) {
    check_by(by);
    const fp::Saturation s = saturate(f, by, x, dialogue);
    return py::make_tuple(state_tuple(s.liquid), state_tuple(s.vapour));
  });
  m.def("saturations", &saturations, py::arg("fluid"), py::arg("by"), py::arg("x"),
        py::arg("dialogue"), py::arg("threads") = 0u);
  m.def("equilibrium", [](const fp::Fluid& f, int by, double x) {
    check_by(by);
    const fp::Equilibrium e = by == kByT ? f.equilibrium_t(x) : f.equilibrium_p(x);
    return py::make_tuple(e.P, e.T, e.D_liquid, e.D_vapour);
  });
  m.def("equilibria", &equilibria, py::arg("fluid"), py::arg("by"), py::arg("x"), py::arg("threads") = 0u);
  m.def("equation_critical_point", [](const fp::Fluid& f) {
    const fp::CriticalPoint c = f.equation_critical_point();
    return py::make_tuple(c.P, c.T, c.D);
  });
  m.def("pressure_value", &fp::Fluid::pressure_function);
  m.def("pressure_values", &pressure_functions, py::arg("fluid"), py::arg("D"), py::arg("T"), py::arg("selector"),
        py::arg("threads") = 0u);
  m.def("fluid_names", &fp::fluid_names, "The eleven fluids of the menu, in menu order.");
  m.def("default_threads", &fp::default_threads,
        "Threads of an array call by default: $FLUIDPROP_THREADS, else every core.");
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
