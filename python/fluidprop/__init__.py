"""Thermodynamic and transport properties of eleven fluids from the equations
of the fluidprop program, solved to the rounding of the equation, for single
states or NumPy arrays of states.

    >>> import fluidprop
    >>> argon = fluidprop.Fluid("argon")
    >>> s = argon.state(P=10.0, T=120.0)
    >>> round(s.D, 3), s.phase_name
    (30.525, 'supercritical liquid')

Units, throughout (the program's metric units):

    P      MPa                 T      K                  D      mol/L
    E, H   J/mol               S, CV, CP  J/(mol K)      SOUND  m/s
    VISC   micro-Pa s          COND   W/(m K)            DIEL   dimensionless

E is the internal energy, H the enthalpy, S the entropy, CV and CP the
isochoric and isobaric heat capacities, SOUND the speed of sound, VISC the
viscosity, COND the thermal conductivity, DIEL the dielectric constant, Q
the quality of a two-phase state (the vapour's mole fraction). For
mass units use ``fluid.molar_mass`` (g/mol): D * M / 1000 is g/cm3, E / M is
J/g.

Array calls loop in C++ with the GIL released, on every core by default
(``threads=`` to choose, or the environment variable FLUIDPROP_THREADS);
the results are bit for bit those of one thread, in the input order, and
Ctrl-C stops a call within a fraction of a second (KeyboardInterrupt). An
element outside the range of the equation gives NaN with its message in
``notices``, never an exception. A call with scalars only raises
``fluidprop.Error`` with the reason in plain words (the value, the limit and
its unit).

A ``Fluid`` can be pickled (it is rebuilt by its name or the absolute path
of its file in the receiving process) and so sent to ``multiprocessing``,
``concurrent.futures`` or Dask workers; ``copy.copy`` and
``copy.deepcopy`` give the fluid itself, which is immutable.

Errors of the library are ``fluidprop.Error``, a ``ValueError``; its
``kind`` says what went wrong: "unknown_fluid", "file" (a coefficient file
that cannot be read: ``fluidprop.FileError``, which is also an ``OSError``),
"out_of_range" or "invalid_input". Inputs are real numbers or arrays of
them: strings, complex numbers, booleans and masked arrays with masked
elements are a ``TypeError``.
"""

import collections
import enum
import numbers
import operator
import os
import pathlib

import numpy as np

from . import _core

__all__ = ["Fluid", "State", "Saturation", "Equilibrium", "CriticalPoint", "Phase", "Status",
           "Error", "FileError", "COLUMNS", "UNITS", "fluid_names", "default_threads",
           "__version__"]

__version__ = _core.version

Error = _core.Error
FileError = _core.FileError

#: The columns of a state: the report's, in the program's order, then Q.
COLUMNS = _core.COLUMNS

#: The unit of each column.
UNITS = {"P": "MPa", "T": "K", "D": "mol/L", "E": "J/mol", "H": "J/mol", "S": "J/(mol K)",
         "CV": "J/(mol K)", "CP": "J/(mol K)", "SOUND": "m/s", "VISC": "micro-Pa s",
         "COND": "W/(m K)", "DIEL": "1", "Q": "1"}

_PT, _DT, _PD = 0, 1, 2  # the given quantities of a state call (_core's codes)
_BY_T, _BY_P = 0, 1      # and of a saturation call


def fluid_names():
    """The eleven fluids of the menu, in menu order ("para-hydrogen", ...)."""
    return _core.fluid_names()


def default_threads():
    """The threads of an array call without ``threads=``: the positive
    integer in the environment variable FLUIDPROP_THREADS, else every core."""
    return _core.default_threads()


def _threads(threads):
    """The threads argument of the compiled loops: 0 (the default) for None."""
    if threads is None:
        return 0
    if isinstance(threads, bool):
        raise TypeError("threads must be a positive integer or None, not bool")
    n = operator.index(threads)
    if n < 1:
        raise ValueError("threads must be at least 1, not %d" % n)
    return n


class Phase(enum.IntEnum):
    """Where a state lies; the codes of ``State.phase`` (NONE: no state).

    By the critical point of the equation itself (``equation_critical_point``):
    below its temperature Tc and pressure Pc a single-phase state is liquid
    or vapour, an input inside the equation's liquid-vapour equilibrium is
    TWO_PHASE; from Tc up a state is SUPERCRITICAL (P >= Pc) or
    SUPERCRITICAL_GAS (P < Pc), below Tc at or above Pc SUPERCRITICAL_LIQUID.
    The saturation calls give SATURATED_LIQUID and SATURATED_VAPOUR.
    """
    NONE = -1
    LIQUID = 0
    VAPOUR = 1
    SUPERCRITICAL = 2
    SATURATED_LIQUID = 3
    SATURATED_VAPOUR = 4
    TWO_PHASE = 5
    SUPERCRITICAL_GAS = 6
    SUPERCRITICAL_LIQUID = 7

    def __str__(self):
        return _PHASE_TEXT[self.value]


#: The flags of ``State.status``: what a state's values are worth.
Status = enum.IntFlag("Status", {name.upper().replace("-", "_"): bit
                                 for name, bit in _core.STATUS_FLAGS.items()})
Status.__doc__ = """The flags of ``State.status``, per element for an array call:
TWO_PHASE (a mixture: Q is its quality, CV, CP, SOUND, VISC, COND, DIEL
NaN), SOLVER_FELL_BACK (the Newton solve missed, a bracketing search found
the state, as exact), NO_VISCOSITY, NO_CONDUCTIVITY, NO_DIELECTRIC (the
fluid's data carry no such correlation: NaN), NO_SOUND_SPEED (SOUND NaN),
AT_CRITICAL_POINT (a saturation at the equation's critical point),
DIALOGUE_NOTICE (the dialogue's saturation: ``notices`` holds its solver's
message)."""


# Phase names by code; code -1 (no state) indexes the last, empty, name.
_PHASE_TEXT = np.array(list(_core.PHASE_NAMES) + [""])


class State:
    """The properties of one state, or of an array of states.

    Attributes P, T, D, E, H, S, CV, CP, SOUND, VISC, COND, DIEL, Q (units in
    ``fluidprop.UNITS``) are floats for a scalar call and NumPy float arrays of
    the broadcast shape of the inputs for an array call. VISC, COND and DIEL
    are NaN for a fluid whose data carry no such correlation (see
    ``Fluid.columns`` and ``status``); every column is NaN for an element
    without a state. Q is the quality of a two-phase state (0..1; E, H, S
    are then the mixture's, CV, CP, SOUND and the transport properties NaN),
    0 and 1 for the phases of a saturation, NaN for a single phase.

    ``phase``: a ``Phase`` (scalar call) or an int8 array of its codes, -1 for
    an element without a state; ``phase_name`` the same as text ("liquid",
    "vapour", "two-phase", "supercritical", "supercritical gas",
    "supercritical liquid", "saturated liquid", "saturated vapour", "").

    ``status``: a ``Status`` (scalar call) or a uint32 array of its flags, 0
    for an element without a state.

    ``notices``: for an element without a state the reason (the value, the
    limit and its unit, or the input that is not valid); for the dialogue's
    saturation its solver's failure message; "" otherwise. A str for a
    scalar call, an object array of str for an array call.

    Also readable as a mapping: ``s["CP"]``, ``s.keys()``, ``dict(s.items())``
    (``len`` is not defined: ``shape`` and ``P.size`` say how many states).
    """
    __slots__ = COLUMNS + ("phase", "notices", "status")

    def __init__(self, values, phase, notices, status):
        for name, value in zip(COLUMNS, values):
            object.__setattr__(self, name, value)
        object.__setattr__(self, "phase", phase)
        object.__setattr__(self, "notices", notices)
        object.__setattr__(self, "status", status)

    def __setattr__(self, name, value):
        raise AttributeError("State is read-only")

    @property
    def phase_name(self):
        if isinstance(self.phase, Phase):
            return str(self.phase)
        return _PHASE_TEXT[self.phase]

    @property
    def ok(self):
        """True where the element has a state (its phase is not NONE)."""
        return self.phase != Phase.NONE

    @property
    def shape(self):
        """The shape of the arrays; () for a scalar call."""
        return np.shape(self.P)

    def keys(self):
        return COLUMNS + ("phase", "notices", "status")

    def items(self):
        return [(k, getattr(self, k)) for k in self.keys()]

    def __getitem__(self, key):
        if key not in self.keys():
            raise KeyError(key)
        return getattr(self, key)

    def __iter__(self):
        return iter(self.keys())

    def __repr__(self):
        if self.shape == ():
            cols = ", ".join("%s=%r" % (k, getattr(self, k)) for k in COLUMNS)
            return "State(%s, phase=%s, notices=%r)" % (cols, self.phase_name, self.notices)
        return "State(shape=%r, columns=%s)" % (self.shape, ", ".join(COLUMNS))


class Saturation:
    """Both saturated phases: ``liquid`` and ``vapour``, each a ``State``.

    ``Fluid.saturation``: both at the pressure of the equation's equilibrium.
    ``Fluid.dialogue_saturation``: the vapour at the vapour-pressure
    correlation's pressure, the liquid 1.0E-5 MPa above it, as the dialogue
    reports them. Elements outside the saturation range are NaN in both,
    with the range in both ``notices``.
    """
    __slots__ = ("liquid", "vapour")

    def __init__(self, liquid, vapour):
        self.liquid = liquid
        self.vapour = vapour

    def __repr__(self):
        return "Saturation(liquid=%r, vapour=%r)" % (self.liquid, self.vapour)


class Equilibrium:
    """The equation of state's own liquid-vapour equilibrium (see
    ``Fluid.equilibrium``): ``P`` MPa, ``T`` K, ``D_liquid`` and
    ``D_vapour`` mol/L, floats for a scalar call, NumPy float arrays of the
    input's shape for an array call (NaN where there is no equilibrium);
    ``notices`` "" or, for such an element, the reason (a str, or an object
    array of str).
    """
    __slots__ = ("P", "T", "D_liquid", "D_vapour", "notices")

    def __init__(self, P, T, D_liquid, D_vapour, notices):
        for name, value in zip(self.__slots__, (P, T, D_liquid, D_vapour, notices)):
            object.__setattr__(self, name, value)

    def __setattr__(self, name, value):
        raise AttributeError("Equilibrium is read-only")

    @property
    def ok(self):
        """True where the element has an equilibrium."""
        return ~np.isnan(self.P) if np.ndim(self.P) else not np.isnan(self.P)

    @property
    def shape(self):
        return np.shape(self.P)

    def __repr__(self):
        if self.shape == ():
            return "Equilibrium(P=%r, T=%r, D_liquid=%r, D_vapour=%r)" % (
                self.P, self.T, self.D_liquid, self.D_vapour)
        return "Equilibrium(shape=%r)" % (self.shape,)


#: The critical point of the equation itself: P MPa, T K, D mol/L.
CriticalPoint = collections.namedtuple("CriticalPoint", ["P", "T", "D"])


def _is_path(name):
    """Whether the library reads a Fluid name as a coefficient file's path."""
    tail = name[-4:]
    for c in " -_\t":
        tail = tail.replace(c, "")
    return "/" in name or (len(name) >= 4 and tail.lower() == ".cof")


def _is_real(v):
    """A real number, not a bool (Decimal and Fraction are; complex is not)."""
    if isinstance(v, (bool, np.bool_)):
        return False
    return isinstance(v, numbers.Real) or (isinstance(v, numbers.Number)
                                           and not isinstance(v, numbers.Complex))


def _floats(x, name):
    """x as a float array. Only real numbers are taken: NumPy would read "1"
    as 1.0 and drop the imaginary part of a complex number with a warning
    only, and a masked element would be computed from whatever it holds."""
    if isinstance(x, np.ma.MaskedArray):
        if np.ma.getmaskarray(x).any():
            raise TypeError("%s is a masked array with masked elements: fill them "
                            "(%s.filled(np.nan) gives NaN results there) or leave them out"
                            % (name, name))
        x = np.ma.getdata(x)
    try:
        a = np.asarray(x)
    except (TypeError, ValueError) as e:
        raise type(e)("%s must be a number or an array of numbers, not %r" % (name, x)) from None
    if a.dtype.kind in "iuf" or (a.dtype.kind == "O" and all(_is_real(v) for v in a.flat)):
        return a.astype(float, copy=False)
    what = ("an array of %s" % a.dtype) if isinstance(x, np.ndarray) or a.ndim else \
        type(x).__name__
    raise TypeError("%s must be a real number or an array of real numbers, not %s"
                    % (name, what))


def _state_of(result):
    values, phase, notice, status = result
    return State(values, Phase(phase), notice, Status(status))


def _states_of(result, shape):
    values, phases, notices, status = result
    values = values.reshape((len(COLUMNS),) + shape)
    return State(list(values), phases.reshape(shape), notices.reshape(shape),
                 status.reshape(shape))


def _saturation(fluid, T, P, dialogue, threads):
    """Fluid.saturation (dialogue False) or Fluid.dialogue_saturation."""
    if (T is None) == (P is None):
        raise TypeError("saturation() takes one of T and P")
    by, x = (_BY_T, _floats(T, "T")) if T is not None else (_BY_P, _floats(P, "P"))
    if x.ndim == 0:
        liquid, vapour = _core.saturation(fluid, by, float(x), dialogue)
        return Saturation(_state_of(liquid), _state_of(vapour))
    liquid, vapour = _core.saturations(fluid, by, np.ravel(x), dialogue, _threads(threads))
    return Saturation(_states_of(liquid, x.shape), _states_of(vapour, x.shape))


class Fluid(_core.Fluid):
    """A fluid: ``Fluid("argon")``, or a coefficient file by path.

    Names as the program accepts them, any case, blanks, '-' and '_'
    ignored: the menu names ("argon", "para hydrogen", "nitrogen
    trifluoride", "iso butane", "normal butane", ...), short forms ("Ar",
    "n2", "ch4", "nbutane", ...), the file stems ("METH", "NORB") or the
    menu number ("4"). A str with '/' or ending in ".COF", or any
    ``os.PathLike``, is a coefficient file; its viscosity, conductivity and
    dielectric constant are those its data carry. A path is read as given; the file of a
    fluid by name is looked for in the current directory, then in the
    directory in $FLUIDPROP_DATA, then in the data directories of the build
    and of the installation.

    Raises ``Error`` (kind "unknown_fluid") for an unknown fluid,
    ``FileError`` (an ``Error`` and an ``OSError``, kind "file") for a
    coefficient file that cannot be read (the path and line in the message).

    Constants (attributes): ``name``, ``menu_number``, ``molar_mass`` g/mol,
    ``critical_temperature`` K, ``critical_pressure`` MPa,
    ``critical_density`` mol/L, ``triple_point_temperature`` K,
    ``triple_point_pressure`` MPa, ``min_temperature``,
    ``max_temperature`` K and ``max_pressure`` MPa (the range of the
    equation), ``has_viscosity``, ``has_conductivity``, ``has_transport``,
    ``has_dielectric``, ``columns``,
    ``equation_critical_point``.

    A Fluid is immutable; it may be shared between threads.
    """

    def __init__(self, name_or_path):
        if isinstance(name_or_path, os.PathLike):
            path = os.fspath(name_or_path)
            if not isinstance(path, str):
                raise TypeError("Fluid() takes a str path, not %r" % type(path).__name__)
            super().__init__(path, True)
            self._source = pathlib.Path(os.path.abspath(path))
        elif isinstance(name_or_path, str):
            super().__init__(name_or_path, False)
            # A name as it was given; a path (the library reads a name with
            # '/' or ending in ".COF" as one) by its absolute form, so that a
            # process with another working directory reads the same file.
            self._source = (pathlib.Path(os.path.abspath(name_or_path))
                            if _is_path(name_or_path) else name_or_path)
        else:
            raise TypeError("Fluid() takes a name or a path, not %r"
                            % type(name_or_path).__name__)

    def __repr__(self):
        return "Fluid(%r)" % self.name

    def __reduce__(self):
        return (Fluid, (self._source,))

    def __copy__(self):
        return self

    def __deepcopy__(self, memo):
        return self

    @property
    def columns(self):
        """The columns this fluid's data carry; the others are NaN in its states."""
        absent = set()
        if not self.has_viscosity:
            absent.add("VISC")
        if not self.has_conductivity:
            absent.add("COND")
        if not self.has_dielectric:
            absent.add("DIEL")
        return tuple(c for c in COLUMNS if c not in absent)

    def state(self, *, P=None, D=None, T=None, threads=None):
        """The state at two of P (MPa), D (mol/L) and T (K):
        ``state(P=..., T=...)``, ``state(D=..., T=...)`` or
        ``state(P=..., D=...)``, solved to the rounding of the equation.

        Each input is a number or an array; arrays are broadcast together and
        the result's arrays have the broadcast shape. Returns a ``State``
        (columns P T D E H S CV CP SOUND VISC COND DIEL Q, phase, notices,
        status).

        A density between the saturated densities of the equation's
        equilibrium gives a two-phase state (phase TWO_PHASE, quality Q);
        one exactly at a saturated density is that phase. No single-phase
        state with dP/dD <= 0 is returned.

        Scalar inputs: ``Error`` with the reason for a state outside the
        range (or for an input that is not finite, a density that is not
        positive, a (P, D) without a temperature in range). Array inputs:
        such elements are NaN, phase -1, the reason in ``notices``.

        ``threads``: the threads of an array call (default: every core, or
        $FLUIDPROP_THREADS); the results do not depend on it.
        """
        given = [k for k, v in (("P", P), ("D", D), ("T", T)) if v is not None]
        if len(given) != 2:
            raise TypeError("state() takes two of P, D and T, given: %s"
                            % (", ".join(given) or "none"))
        if P is not None and T is not None:
            code, a, b = _PT, _floats(P, "P"), _floats(T, "T")
        elif D is not None and T is not None:
            code, a, b = _DT, _floats(D, "D"), _floats(T, "T")
        else:
            code, a, b = _PD, _floats(P, "P"), _floats(D, "D")
        if a.ndim == 0 and b.ndim == 0:
            return _state_of(_core.state(self, code, float(a), float(b)))
        a, b = np.broadcast_arrays(a, b)
        return _states_of(_core.states(self, code, np.ravel(a), np.ravel(b), _threads(threads)),
                          a.shape)

    def saturation(self, *, T=None, P=None, threads=None):
        """Both saturated phases of the equation's own equilibrium at T (K,
        from the triple point to the equation's critical point) or at P (MPa,
        from the equilibrium pressure at the triple point to the equation's
        critical pressure): a ``Saturation`` with ``.liquid`` and ``.vapour``
        at one pressure and equal Gibbs energy.

        A scalar outside the range raises ``Error`` with the range; array
        elements outside it are NaN with the reason in ``notices``.
        ``threads`` as for ``state``.
        """
        return _saturation(self, T, P, False, threads)

    def dialogue_saturation(self, *, T=None, P=None, threads=None):
        """The dialogue's saturation: the vapour at the pressure of the
        fluid's vapour-pressure correlation, the liquid 1.0E-5 MPa above it
        (so liquid.P is the higher by that much), each density solved to the
        dialogue's tolerance, from the triple point to the published critical
        point. Its phases differ slightly in Gibbs energy; ``saturation`` is
        the consistent equilibrium. ``threads`` as for ``state``."""
        return _saturation(self, T, P, True, threads)

    def equilibrium(self, *, T=None, P=None, threads=None):
        """The equation of state's own liquid-vapour equilibrium at T (K) or
        at P (MPa): the pressure and the two densities at which liquid and
        vapour have equal pressure and equal Gibbs energy, both from the
        equation itself (``saturation`` gives its two states, with all their
        properties; ``dialogue_saturation`` those of the vapour-pressure
        correlation, as the dialogue reports them). Returns an
        ``Equilibrium`` (P, T, D_liquid, D_vapour; for a call by P, P is the
        given pressure).

        The range: T from the triple-point temperature up to (not including)
        the equation's critical temperature, P from the equilibrium pressure
        at the triple point up to (not including) the equation's critical
        pressure (``equation_critical_point``). P and the densities are within
        about 1e-12 of the exact solution (5e-11 for nitrogen trifluoride), the
        Gibbs energies equal to 1e-10 R T or better; towards the critical
        temperature the densities keep about 1e-15 Tc/(Tc - T). A scalar
        outside the range raises ``Error`` with the range in its message;
        array elements outside it are NaN with the message in ``notices``.
        ``threads`` as for ``state``.
        """
        if (T is None) == (P is None):
            raise TypeError("equilibrium() takes one of T and P")
        by, x = (_BY_T, _floats(T, "T")) if T is not None else (_BY_P, _floats(P, "P"))
        if x.ndim == 0:
            return Equilibrium(*_core.equilibrium(self, by, float(x)), "")
        values, notices = _core.equilibria(self, by, np.ravel(x), _threads(threads))
        values = values.reshape((4,) + x.shape)
        return Equilibrium(*values, notices.reshape(x.shape))

    @property
    def equation_critical_point(self):
        """The critical point of the equation of state itself, where dP/dD
        and d2P/dD2 are both zero: a ``CriticalPoint`` (P MPa, T K, D mol/L),
        the upper end of ``equilibrium``'s range. It need not equal the
        published ``critical_temperature`` and ``critical_pressure``."""
        return CriticalPoint(*_core.equation_critical_point(self))

    def pressure_function(self, D, T, selector, *, threads=None):
        """Low-level access to the equation of state: the 32-term pressure
        function at density D (mol/L) and temperature T (K), exactly the
        library's internal value, by selector:

            1  P, MPa
            2  dP/dD at T, MPa L/mol
            3  dP/dT at D, MPa/K
            4  antiderivative in D of -(dP/dT - R D)/D^2, kJ/(mol K)
            5  antiderivative in D of (P - R D T)/D^2, kJ/mol
            6  antiderivative in D of T d2P/dT2 / D^2, kJ/(mol K)

        The antiderivatives are not zero at D = 0: take the difference with
        the value at D = 0 and the same T (residual entropy, Helmholtz energy,
        minus the residual CV). No range checks: T <= 0 gives 0. D and T are
        numbers or arrays (broadcast together); a float for numbers, else an
        array of the broadcast shape. ``threads`` as for ``state``.
        """
        selector = operator.index(selector)
        if not 1 <= selector <= 6:
            raise ValueError("selector must be 1..6, not %d" % selector)
        D, T = _floats(D, "D"), _floats(T, "T")
        if D.ndim == 0 and T.ndim == 0:
            return _core.pressure_value(self, float(D), float(T), selector)
        D, T = np.broadcast_arrays(D, T)
        return _core.pressure_values(self, np.ravel(D), np.ravel(T), selector,
                                    _threads(threads)).reshape(D.shape)

