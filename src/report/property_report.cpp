/*
 * Prints a table of state points as fixed-width lines in metric or engineering units.
 * property_report writes the heading, then walk_table drives a visitor that reports failed density
 * solves, evaluates the properties of each row and writes them. The column set, taken from the
 * fluid for the chosen units, decides what is evaluated, which values enter a line and which
 * format prints them, so these three must change together. row_records gives a line as strings
 * instead of printing it.
 */
#include "report/property_report.h"

#include "report/messages.h"
#include "report/units.h"
#include "state/state.h"

namespace fluidprop::detail {

namespace {

// The blank record before a heading and after a report.
void blank_line(Console& c) {
  // A function-local static, so the text is parsed at the first call only; the heading formats do
  // the same.
  static const FormatText kBlank("(' ')");
  write_format(c, kBlank);
}

// The names and units are spaced to stand over the fields of metric_row_format, and are the same
// for every column set, even one that leaves VISC, COND or DIEL out.
void metric_heading(Console& c) {
  static const FormatText kNames(
      "(3X,'P',5X,'T',6X,'DEN',5X,'E',6X,'H',6X,'S',4X,'CV',4X,     "
      "'CP',3X,'SOUND',2X,'VISC',2X,'COND',2X,'DIEL')");
  static const FormatText kUnits(
      "(3X,'MPA',3X,'K',6X,'MOL/L',2X,'=== J/MOL ==',2X,'==== ',    "
      "'J/MOL-K ===',2X,'M/S',3X,'PA-S',1X,'MW/M-K',2X,'==',/,61X,'E+6')");
  blank_line(c);
  write_format(c, kNames);
  write_format(c, kUnits);
}

void engineering_heading(Console& c) {
  static const FormatText kNames(
      "(3X,'P',5X,'T',7X,'DENS',3X,'E',8X,'H',5X,'S',5X,'CV',       "
      "4X,'CP',2X,'SOUND',1X,'VISC',2X,'COND',2X,'DIEL')");
  static const FormatText kUnits(
      "(3X,'PSIA',2X,'F',7X,'LB/',3X,'==== BTU/ ===',1X,'======',   "
      "' BTU/ =====',2X,'F/S',3X,'LB/',2X,'BTU/',2X,'==',/,17X,'CU FT',  "
      "6X,'LB',14X,'LB-F',13X,'FT-S',1X,'FT-HR-F',/,62X,'E+5')");
  blank_line(c);
  write_format(c, kNames);
  write_format(c, kUnits);
}

// The result-line formats, parsed once: [column set] in metric and in
// engineering units.
const FormatText& metric_row_format(Columns cols) {
  // The index is the numeric value of Columns, so the entries must keep the enumerators' order:
  // nine properties alone, then with DIEL, with VISC and COND, and with all three. In the second,
  // 13X fills the place of the absent VISC and COND.
  static const FormatText kFormats[4] = {
      FormatText("(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0)"),
      FormatText("(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0,13X,F8.5)"),
      FormatText("(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0,F6.1,F6.1)"),
      FormatText("(F8.3,F7.2,F7.3,2F7.0,F6.1,F5.1,F6.1,F6.0,F6.1,F6.1,F8.5)")};
  return kFormats[static_cast<int>(cols)];
}

const FormatText& engineering_row_format(Columns cols) {
  // Same order as the metric set. Here 11X is exactly the width of F5.2 and F6.4 (5 + 6), so DIEL
  // stands in the same place with or without them.
  static const FormatText kFormats[4] = {
      FormatText("(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0)"),
      FormatText("(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0,11X,F8.5)"),
      FormatText("(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0,F5.2,F6.4)"),
      FormatText("(F8.1,F7.2,F7.3,2F7.1,3F6.3,F6.0,F5.2,F6.4,F8.5)")};
  return kFormats[static_cast<int>(cols)];
}

}  // namespace

bool prints_transport(Columns cols) {
  return cols == Columns::VISC_COND || cols == Columns::VISC_COND_DIEL;
}

bool prints_dielectric(Columns cols) {
  return cols == Columns::DIEL_ONLY || cols == Columns::VISC_COND_DIEL;
}

// Uses the same two tests as line_values, so a field that is printed is also one the evaluator was
// asked for.
PropertySet property_set(Columns cols) { return {prints_transport(cols), prints_dielectric(cols)}; }

void write_heading(Console& c, bool metric) {
  if (metric)
    metric_heading(c);
  else
    engineering_heading(c);
}

namespace {

// The values of a result line in print order: the nine properties of
// shown, then DIEL, or VISC and cond (and DIEL), as the column set has
// them. Returns their number.
int line_values(const Properties& shown, double cond, Columns cols, FormatValue v[12]) {
  const double nine[9] = {shown.P, shown.T, shown.D,  shown.E,    shown.H,
                          shown.S, shown.CV, shown.CP, shown.SOUND};
  // At most 9 + 2 + 1 = 12 values, the size the callers give v; DIEL alone makes 10.
  int n = 0;
  for (double x : nine) v[n++] = x;
  if (prints_transport(cols)) {
    v[n++] = shown.VISC;
    // cond is passed separately because its scale depends on the units, while the other values are
    // taken from shown as they are.
    v[n++] = cond;
  }
  if (prints_dielectric(cols)) v[n++] = shown.DIEL;
  return n;
}

}  // namespace

// The row in the chosen units: metric as computed (conductivity in mW/(m K)),
// engineering converted property by property.
void write_row(Console& c, double wm, const Properties& row, Columns cols, bool metric) {
  FormatValue v[12];
  if (metric) {
    const int n = line_values(row, row.COND * 1000.0, cols, v);
    write_format(c, metric_row_format(cols), v, n);
    return;
  }
  // Only this branch uses wm; the metric one has returned.
  const Properties en = engineering_row(row, wm);
  const int n = line_values(en, en.COND, cols, v);
  write_format(c, engineering_row_format(cols), v, n);
}

// shown must already be in the units asked for, since engineering_row is not called here. Only the
// metric conductivity is still scaled: 0.0256 is printed as 25.6.
std::vector<std::string> row_records(const Properties& shown, Columns cols, bool metric) {
  FormatValue v[12];
  const int n = line_values(shown, metric ? shown.COND * 1000.0 : shown.COND, cols, v);
  return format_records(metric ? metric_row_format(cols) : engineering_row_format(cols), v, n);
}

namespace {

// Prints the heading, then each solve's failure message and each row.
struct PrintingVisitor : TableVisitor {
  PrintingVisitor(Console& c, const Coefficients& f, bool metric)
      : c(c), f(f), metric(metric), cols(metric ? f.metric_columns : f.engineering_columns),
        compute(f, property_set(cols)) {}
  void solved(const DensitySolution& s, double P, double T) override {
    // A failure is reported and the walk goes on; this visitor does not stop it.
    if (s.failed()) write_message(c, failure_message(s, P, T));
  }
  void row(double P, double D, double T) override {
    write_row(c, f.WM(), compute(P, D, T), cols, metric);
  }
  Console& c;
  const Coefficients& f;
  bool metric;
  Columns cols;
  // Must stay declared after cols: members are initialised in order of declaration, and compute is
  // built from cols.
  PropertyEvaluator compute;
};

}  // namespace

// Any non-zero IUNITS selects metric. P, D, T and TFINAL are not read here, only handed on to
// walk_table.
void property_report(Console& c, const Coefficients& f, double& P, double& D, double& T, int IUNITS,
                     int ITABLE, int ISAT, int ILV, double& TFINAL, double TINCR) {
  const bool metric = (IUNITS != 0);
  // Has to precede the walk, which prints its rows as it goes.
  write_heading(c, metric);
  PrintingVisitor printer(c, f, metric);
  walk_table(f, P, D, T, ITABLE, ISAT, ILV, TFINAL, TINCR, printer);
  blank_line(c);
}

}  // namespace fluidprop::detail
